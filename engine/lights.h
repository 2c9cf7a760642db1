// The light rig's operations: the built-in rig, light files, the presets.
#pragma once

#include "engine/lights_record.h"
#include "platform/d3dx8_math.h"

// Sets the built-in rig, every derived value and daylight mode.
void lights_default(LightRig* rig);
// A light file (configs\lights\<name>.opt in configs.dat): 0, the reader's
// negative result when it cannot be opened, or -1 for a short or damaged file;
// the rig is unchanged on failure.
int lights_load(LightRig* rig, const char* name);
void lights_rebuild(LightRig* rig); // after ends changes
void lights_set_a(LightRig* rig, const D3DXVECTOR4* ambient, const D3DXVECTOR4* colours,
                  const D3DXVECTOR4* directions); // three colours and three directions
void lights_set_b(LightRig* rig, const D3DXVECTOR4* ambient, const D3DXVECTOR4* colours,
                  const D3DXVECTOR4* directions);
void lights_set_sky(LightRig* rig, const D3DXVECTOR4* colour);                     // colour C
void lights_set_ground(LightRig* rig, const D3DXVECTOR4* colour);                  // colour D
void lights_set_shadow(LightRig* rig, int darkness, const D3DXVECTOR4* direction); // darkness byte / 256
void lights_set_second_shadow(LightRig* rig, int byte, const D3DXVECTOR4* direction);
// Light 0..3 of the preset record; direction components beyond +-3.14 flip sign.
void lights_set_preset_light(PresetLights* preset, int light, float red, float green, float blue, float x,
                             float y, float z);
