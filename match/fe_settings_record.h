// The front-end settings block: the player's options and unlocks, kept for the
// whole run and stored byte for byte as settings.sgs, so its layout is a file
// format; and the display options of the game object.
#pragma once

#include <cstddef>
#include <cstdint>

struct FrontEndSettings {
  int32_t master_volume;      // master volume level
  int32_t commentary_volume;  // commentary level 0..5
  int32_t sfx_volume;         // sound-effects level 0..5
  int32_t music_volume;       // music level
  uint8_t weather;            // weather option
  uint8_t pitchvariations;    // pitch-variations option
  uint8_t viewcpumatches;     // watch matches between two computer sides
  uint8_t viewcointoss;       // show the coin toss
  uint8_t fieldingdefault;    // default fielding option
  uint8_t disable_music;      // music off
  uint8_t disable_commentary; // commentary off
  uint8_t disable_sfx;        // sound effects off
  uint8_t displayoffsetx;     // display offset, horizontal
  uint8_t displayoffsety;     // display offset, vertical
  uint8_t skilllevel;         // 0 easy, 1 normal, 2 hard
  uint8_t wonknockout;        // 0 locked, 1 won, 2 unlocked for this run only
  uint8_t wonsharjah;         // as wonknockout
  uint8_t wonworldseries;     // as wonknockout
  uint8_t wonworldcup;        // as wonknockout
  uint8_t beataustralia;      // as wonknockout
  uint8_t rewardsindex;       // rewards index
  uint8_t shock;              // controller vibration
  uint8_t resdepth;           // colour depth of the match screen in bits (16 or 32)
  uint8_t resdetail;          // model detail
  int16_t reswidth;           // match screen width
  int16_t resheight;          // match screen height
  uint8_t filtermode;         // texture filter mode
  uint8_t shadows;            // shadow mode
  uint8_t videoscreens;       // stadium video screens on
  uint8_t reserved_43;
  uint8_t texturemode;  // texture format mode: 0 compressed, 1 16-bit, 2 32-bit
  uint8_t antialiasing; // 0 off, or 2, 3 or 4 samples
  uint8_t runradar;     // run radar on
  uint8_t reserved_47;
  char buff[16]; // text, zero-terminated
};
static_assert(sizeof(FrontEndSettings) == 64, "FE_SETTINGS is 64 bytes of settings.sgs: resync the layout");
static_assert(offsetof(FrontEndSettings, weather) == 16 && offsetof(FrontEndSettings, disable_music) == 21 &&
                  offsetof(FrontEndSettings, disable_sfx) == 23 &&
                  offsetof(FrontEndSettings, reswidth) == 36 &&
                  offsetof(FrontEndSettings, filtermode) == 40 &&
                  offsetof(FrontEndSettings, texturemode) == 44 && offsetof(FrontEndSettings, buff) == 48,
              "FE_SETTINGS offsets are a file format: resync the layout");

// Region 25 of the game object: the display options the match's drawing
// reads.  Set at start-up from settings.sgs and by the option actions; not saved.
struct DisplayOptions {
  int32_t filter_mode;      // 0 point, 1 bilinear, 2 trilinear, 3 anisotropic
  int32_t detail_level;     // 0 high, 1 medium, 2 low
  int32_t shadow_mode;      // 0 off, 1 simple, 2 detailed
  int32_t run_radar;        // 1 simple, 0 detailed
  int32_t video_screens;    // stadium video screens: 0 off, 1 on
  int32_t manual_camera;    // 1: the manual camera may be taken, also as a replay camera
  int32_t third_umpire_pip; // the third umpire's picture-in-picture: 0 off, 1 on
};
