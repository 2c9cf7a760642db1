// The render-state cache: every 3D draw sets its Direct3D render states and
// stage-0 texture-stage states through these setters, in the engine's own
// mode numbers.  Each remembers the last value it sent and skips the device
// call when nothing changes.  Code that sets states behind the cache's back
// (the player viewer) or a device reset reads them back with
// engine_states_changed.  Global for the device, main thread only; every
// cached value starts at 0.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

// The cached values, for diagnostics and tests.  A mode is the engine's number
// (see the setters); on/off values are 0 or 1.
struct EngineStateCache {
  uint8_t lighting;
  int32_t colour_op; // 0 SELECTARG1, 1 SELECTARG2, 2 ADD, 3 MODULATE, 4 MODULATE2X, 6 BLENDTEXTUREALPHA
  int32_t alpha_op;  // 0 MODULATE, 1 MODULATE2X, 2 SELECTARG1, 3 SELECTARG2, 5 BLENDTEXTUREALPHA
  uint8_t alpha_test;
  int32_t alpha_func; // 0 EQUAL, 1 GREATER
  uint32_t alpha_ref; // 0..255
  uint8_t alpha_blend;
  int32_t blend_source; // 0 ONE, 1 ZERO, 2 SRCCOLOR, 3 INVSRCCOLOR, 4 SRCALPHA, 5 INVSRCALPHA,
  int32_t blend_dest;   // 6 DESTCOLOR, 7 INVDESTCOLOR
  uint8_t z_enable;
  uint8_t z_write;
  int32_t z_func;                                              // 0 LESSEQUAL, 1 ALWAYS, 2 NEVER, 4 LESS
  uint32_t cull;                                               // the D3DCULL value
  uint32_t ambient;                                            // packed A8R8G8B8
  int32_t filter_mode;                                         // 0..3, -1 once forgotten by a read-back
  uint32_t mag_filter, min_filter, mip_filter, max_anisotropy; // D3D values
  uint8_t wrap_v;
  uint8_t hardware_vertex_processing;
  uint32_t shade_mode; // read back only: 0 FLAT, 1 GOURAUD
};

void engine_set_lighting(int on);    // switching it on also sets colour operation mode 4
void engine_set_colour_op(int mode); // 4 is MODULATE where the device cannot double (g_canMod2X)
void engine_set_alpha_op(int mode);  // 1 likewise
void engine_set_alphatest(int on);
void engine_set_alphafunc(int mode);
void engine_set_alpharef(int reference); // 0..255
void engine_set_alphablend(int on);
void engine_set_blend(int source, int destination); // the halves are compared apart
void engine_set_zenable(int on);
void engine_set_zwrite(int on);
void engine_set_zfunc(int mode);
void engine_set_cull_cw();
void engine_set_cull_none();
void engine_set_ambient(float red, float green, float blue, float alpha); // 0..1 each
void engine_set_filter_mode(int mode); // 0 point, 1 linear, 2 linear with linear mips, 3 anisotropic
void engine_set_wrap_v(int on);        // ADDRESSV wrap, else clamp
void engine_set_vertex_processing(int hardware);
// Uncached: the device material from diffuse and ambient colours (4 floats each).
void engine_set_material(const float* diffuse, const float* ambient);
// Uncached: device lights 0-2 as directional lights, light i pointing along the
// negated column i of the direction matrix in the colour of row i of the colour
// matrix; row 3 is the ambient colour (through the cache).
void engine_set_fixed_lights(const D3DXMATRIX* directions, const D3DXMATRIX* colours);

// Reads the device's states back into the cache.
void engine_states_changed();
// The engine's starting states, after every device reset.
void engine_default_states();

// Off: every setter reaches the device (the cache is still kept), so a test
// can show that the cache changes nothing on screen.  On at start.
void engine_state_cache_enable(bool on);
const EngineStateCache& engine_state_cache();
