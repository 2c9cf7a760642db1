// The eleven vs.1.1 shaders that skin the players (five lit and five unlit,
// for two to six bones a vertex, and one that draws player shadows in a flat
// colour), their vertex formats and declarations, the constant registers they
// read, and the choice of shader or fixed-function format for every draw.
// The shader texts are resources of the program (RCDATA 113-123).
#pragma once

#include "engine/engine.h"
#include "engine/vertex_record.h"
#include "platform/d3d8.h"

#include <cstdint>

inline constexpr int ENGINE_SHADER_COUNT = 11;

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
// Releases the kept code (engine_close).
void engine_release_vertex_shader_code();
// The shader of a player by bones per vertex and the detail option: 2..6
// bones give 6..2, detail 2 the unlit 11..7; -1 for another count (keep the
// current shader).
int engine_player_shader(int bones, int detail);
// The device handle of shader 2-12, or 0.
DWORD engine_vertex_shader_handle(int id);
