// The texture table: 5,000 records addressed by slot, filled by texture-set
// files (.tex) into consecutive slots from a first slot, by copies of other
// slots (faces, numbers, skins) and by the two render targets (the video
// screen at 2950 and the projected shadows at 2999).  A second table of 30
// set records remembers loaded sets so that a caller frees a set by handle.
// Static for the whole run, main thread only; released by texture_release_all
// when a match's world goes and at shutdown.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>

inline constexpr int TEXTURE_SLOTS = 5000;
inline constexpr int TEXTURE_SETS = 30;
inline constexpr int TEXTURE_SET_FILE_MAX = 5000; // bytes of a .tex file
inline constexpr int TEXTURE_NAME_MAX = 127;      // characters of a slot's entry text

// Fixed slots of the table.
inline constexpr int TEXTURE_SLOT_PITCH = 100;
inline constexpr int TEXTURE_SLOT_SKY = 200;
inline constexpr int TEXTURE_SLOT_BATTING_KIT = 300;
inline constexpr int TEXTURE_SLOT_FIELDING_KIT = 400;
inline constexpr int TEXTURE_SLOT_MISC = 500;
inline constexpr int TEXTURE_SLOT_HORIZON = 600;
inline constexpr int TEXTURE_SLOT_UMPIRE_KIT = 2000;
inline constexpr int TEXTURE_SLOT_FACES = 2200;   // 13 cells
inline constexpr int TEXTURE_SLOT_STAGING = 2213; // 20 sheets
inline constexpr int TEXTURE_SLOT_NUMBERS = 2233; // 13 cells
inline constexpr int TEXTURE_SLOT_SKINS = 2246;   // three tones
inline constexpr int TEXTURE_SLOT_LAMP_RED = 2300;
inline constexpr int TEXTURE_SLOT_LAMP_GREEN = 2400;
inline constexpr int TEXTURE_SLOT_LAMP_OFF = 2500;
inline constexpr int TEXTURE_SLOT_VIDEO_SCREEN = 2950;
inline constexpr int TEXTURE_SLOT_FLOODLIGHTS = 2960;
inline constexpr int TEXTURE_SLOT_BLOB_SHADOW = 2998;
inline constexpr int TEXTURE_SLOT_SHADOW_TARGET = 2999;

struct TextureRecord {
  uint32_t render_target_word;     // 1 while the slot holds a render target
  char name[TEXTURE_NAME_MAX + 1]; // the set-file entry; "" when released
  IDirect3DTexture8* texture;      // null when empty
  IDirect3DSurface8* depth;        // a render target's depth surface
  uint32_t width;                  // of the image file, or the render target
  uint32_t height;
  uint32_t format; // D3DFORMAT the texture was made in
  uint8_t render_target;
};

struct TextureSet {
  int32_t first_slot;
  int32_t result; // the load's count or error
  int32_t in_use;
};

// n textures loaded (0 or -1 without a count), -1 for a file too large or
// unreadable, -2 when an entry is missing or would fall past the table.
int texture_loadTEX(int first_slot, const char* name, int format_mode);
int texture_load(int set_id, int slot, int first_slot, const char* name); // 0, or -1
// A new set record (0..29) holding the first slot and the load's result; -1 when all are in use.
int texture_load_set(int set_id, int slot, int first_slot, const char* name);
void texture_free_set(int set); // 0..29; other values are ignored
void texture_release_all();
void texture_release_slots(int first_slot, int count);
int texture_set(int slot);                     // negative: unbind; an empty slot keeps what is bound; 0
int texture_copy(int destination, int source); // 0, or -1..-5
int texture_create_render_target(int slot, int width, int height); // 0, -1, -2
int texture_set_render_target(int slot);                           // 0, or -1
void texture_release_render_target(int slot);
int texture_is_render_target(int slot);
// The record of a slot, or null outside the table.
const TextureRecord* texture_record(int slot);
// The format the mode's preference list gives on this device (D3DFMT_UNKNOWN when none).
D3DFORMAT texture_choose_format(int format_mode);
// Depth-stencil format of the last device reset (0 when none was found).
uint32_t engine_d3d_get_depth_format();
