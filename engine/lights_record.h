// The light rig embedded in the engine record: two sets of three directional
// lights reduced to a direction matrix and a colour matrix each, the ambient
// colours of sky and horizon and of pitch and rope, and the shadow light.
// Vectors are (x, y, z, 1); the derived matrices are rebuilt whenever their
// inputs change.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

inline constexpr int LIGHT_MODE_DAYLIGHT = 0;
inline constexpr int LIGHT_MODE_FLOODLIT = 1;
inline constexpr int LIGHT_MODE_NO_SHADOWS = 2;

// LightRig::ends.
inline constexpr int LIGHT_ENDS_UNCHANGED = 0; // the teams have not changed ends since the ground loaded
inline constexpr int LIGHT_ENDS_MIRRORED = 1;  // the second end: every direction turned half round
inline constexpr int LIGHT_ENDS_AS_LOADED = 2; // back at the first end

struct LightSet {
  D3DXVECTOR4 directions[3];
  D3DXVECTOR4 colours[3];
  D3DXVECTOR4 ambient;
  D3DXMATRIX direction_matrix; // columns: the negated, normalised directions
  D3DXMATRIX colour_matrix;    // rows: the three colours and the ambient
};

struct LightRig {
  LightSet a;                   // players, ball, bat, stumps, cursor markers
  LightSet b;                   // stadium and every other static model
  D3DXVECTOR4 sky_colour;       // colour C: sky and horizon ambient
  D3DXMATRIX sky_matrix;        // three black lights and ambient C
  D3DXVECTOR4 shadow_direction; // normalised when set
  float shadow_darkness;        // the file's byte / 256
  D3DXMATRIX shadow_matrix;     // planar projection along the shadow light
  D3DXVECTOR4 second_shadow_direction;
  int32_t second_shadow_byte;
  D3DXVECTOR4 ground_colour; // colour D: pitch and rope ambient
  D3DXMATRIX ground_matrix;
  int32_t light_mode; // LIGHT_MODE_*
  int32_t ends;       // LIGHT_ENDS_*: the teams changed ends; mirrored at the second
};

// Four lights set by the light presets and read by no renderer.
struct PresetLight {
  D3DXVECTOR4 direction;
  D3DXVECTOR4 colour; // r, g, b, 128.0
};

struct PresetLights {
  PresetLight lights[4];
  D3DXMATRIX direction_matrix;
  D3DXMATRIX colour_matrix;
};
