// The eleven vs.1.1 shaders that skin the players (five lit and five unlit,
// for two to six bones a vertex, and one that draws player shadows in a flat
// colour), their vertex formats and declarations, the constant registers they
// read, and the choice of shader or fixed-function format for every draw.
// The shader texts are resources of the program (RCDATA 113-123).
#pragma once

#include "platform/d3d8.h"

#include <cstddef>
#include <cstdint>

// Engine shader ids: 0, 1 and 13 are fixed-function vertex formats, 2-12 shaders.
enum EngineShaderId : int {
  ENGINE_SHADER_SCREEN = 0,    // XYZRHW, DIFFUSE, TEX1: 2D screen vertices
  ENGINE_SHADER_COLOURED = 1,  // XYZ, DIFFUSE
  ENGINE_SHADER_LIT_6 = 2,     // lit, 6 bones; 3..6 lit 5..2 bones
  ENGINE_SHADER_UNLIT_6 = 7,   // unlit, 6 bones; 8..11 unlit 5..2 bones
  ENGINE_SHADER_SHADOW = 12,   // one bone, flat colour
  ENGINE_SHADER_TEXTURED = 13, // XYZ, DIFFUSE, TEX1
};
inline constexpr int ENGINE_SHADER_COUNT = 11;

// A skinned player vertex: stream 0, registers v0-v6 in this order.  A bone
// index is the bone's first constant register (bone number x 3).
struct SkinnedVertex {
  float position[3];  // v0
  float normal[3];    // v1
  float uv[2];        // v2
  int16_t bones[4];   // v3: bones 1-4
  int16_t bones56[2]; // v4: bones 5-6
  float weights[4];   // v5: weights 1-4
  float weights56[2]; // v6: weights 5-6
};
static_assert(sizeof(SkinnedVertex) == 68, "CUSTOMXFILE vertices are 68 bytes: resync with the declaration");
static_assert(offsetof(SkinnedVertex, bones) == 32 && offsetof(SkinnedVertex, bones56) == 40 &&
                  offsetof(SkinnedVertex, weights) == 44 && offsetof(SkinnedVertex, weights56) == 60,
              "skinned vertex registers moved: resync with SKINNED_DECLARATION");

// A player shadow vertex: v0 the position, v1 two shorts of which the first
// is the bone's first register (the second is not read).
struct ShadowVertex {
  float position[3]; // v0
  int16_t bone[2];   // v1
};
static_assert(sizeof(ShadowVertex) == 16 && offsetof(ShadowVertex, bone) == 12,
              "shadow vertices are 16 bytes: resync with SHADOW_DECLARATION");

extern const DWORD SKINNED_DECLARATION[];
extern const DWORD SHADOW_DECLARATION[];

// Constant registers, each holding one column of a row-vector matrix.
inline constexpr int VS_REG_BONES = 0;             // c0-c71: 24 bones, three registers each
inline constexpr int VS_REG_WORLD_VIEW_PROJ = 72;  // c72-c75 (the shadow's: world x light view x ortho)
inline constexpr int VS_REG_LIGHT_DIRECTIONS = 76; // c76-c78: negated, normalised
inline constexpr int VS_REG_LIGHT_COLOURS = 80;    // c80-c82: red, green, blue rows
inline constexpr int VS_REG_CONSTANTS = 95;        // (0, 0.5, 0.5, 1), or (s, s, s, 1) for shadows

// Assembles the eleven texts (kept for re-creation) and creates the shaders,
// for hardware processing when the flag is set, else for software; 0, -1
// when a text does not assemble, -2 when the device refuses a shader (later
// entries are not made).
int engine_create_vertex_shaders(int hardware);
// Creates all eleven again from the kept code (after a reset, or a change of
// display options); the handles they replace are deleted first.  0 or -2.
int engine_recreate_vertex_shaders();
// Releases the kept code (engine_close).
void engine_release_vertex_shader_code();
// Selects the shader or vertex format of an engine id, with the vertex
// processing its kind needs; 0.
int engine_set_vertex_shader(int id);
// The shader of a player by bones per vertex and the detail option: 2..6
// bones give 6..2, detail 2 the unlit 11..7; -1 for another count (keep the
// current shader).
int engine_player_shader(int bones, int detail);
// The device handle of shader 2-12, or 0.
DWORD engine_vertex_shader_handle(int id);
