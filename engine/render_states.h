// The render-state cache: every 3D draw sets its Direct3D render states and
// stage-0 texture-stage states through these setters, in the engine's own
// modes.  Each remembers the last value it sent and skips the device
// call when nothing changes.  Code that sets states behind the cache's back
// (the player viewer) or a device reset reads them back with
// engine_states_changed.  Global for the device, main thread only; every
// cached value starts at 0.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

// The engine's render modes.  Each keeps the engine's own number, which the
// cache stores, and stands for the Direct3D value its setter sends.
enum class ColourOp : int32_t { // stage 0 COLOROP
  SELECT_ARG1 = 0,
  SELECT_ARG2 = 1,
  ADD = 2,
  MODULATE = 3,
  MODULATE_2X = 4, // MODULATE where the device cannot double (g_canMod2X)
  BLEND_TEXTURE_ALPHA = 6,
};
enum class AlphaOp : int32_t { // stage 0 ALPHAOP
  MODULATE = 0,
  MODULATE_2X = 1, // likewise
  SELECT_ARG1 = 2,
  SELECT_ARG2 = 3,
  BLEND_TEXTURE_ALPHA = 5,
};
enum class AlphaFunc : int32_t { EQUAL = 0, GREATER = 1 };
enum class BlendMode : int32_t { // SRCBLEND and DESTBLEND
  ONE = 0,
  ZERO = 1,
  SRC_COLOUR = 2,
  INV_SRC_COLOUR = 3,
  SRC_ALPHA = 4,
  INV_SRC_ALPHA = 5,
  DEST_COLOUR = 6,
  INV_DEST_COLOUR = 7,
};
enum class ZFunc : int32_t { LESS_EQUAL = 0, ALWAYS = 1, NEVER = 2, LESS = 4 };
enum class FilterMode : int32_t { // magnification, minification, mip filter and anisotropy
  POINT = 0,
  BILINEAR = 1,  // linear, mips by point
  TRILINEAR = 2, // linear, linear mips
  ANISOTROPIC = 3,
};

// The cached values, for diagnostics and tests.  A mode is the number of its
// enumerator above, or the number a read-back gives for a Direct3D value no
// setter sends; on/off values are 0 or 1.
struct EngineStateCache {
  uint8_t lighting;
  int32_t colour_op; // ColourOp; 5 read back for any other operation
  int32_t alpha_op;  // AlphaOp; 4 read back for any but SELECTARG1 and SELECTARG2
  uint8_t alpha_test;
  int32_t alpha_func; // AlphaFunc; 2 read back for any other function
  uint32_t alpha_ref; // 0..255
  uint8_t alpha_blend;
  int32_t blend_source; // BlendMode; 8 read back for any other blend
  int32_t blend_dest;
  uint8_t z_enable;
  uint8_t z_write;
  int32_t z_func;                                              // ZFunc; 3 read back for any other function
  uint32_t cull;                                               // the D3DCULL value
  uint32_t ambient;                                            // packed A8R8G8B8
  int32_t filter_mode;                                         // FilterMode, -1 once forgotten by a read-back
  uint32_t mag_filter, min_filter, mip_filter, max_anisotropy; // D3D values
  uint8_t wrap_v;
  uint8_t hardware_vertex_processing;
  uint32_t shade_mode; // read back only: 0 FLAT, 1 GOURAUD
};

void engine_set_lighting(bool on); // switching it on also sets ColourOp::MODULATE_2X
void engine_set_colour_op(ColourOp mode);
void engine_set_alpha_op(AlphaOp mode);
void engine_set_alphatest(bool on);
void engine_set_alphafunc(AlphaFunc mode);
void engine_set_alpharef(int reference); // 0..255
void engine_set_alphablend(bool on);
void engine_set_blend(BlendMode source, BlendMode destination); // the halves are compared apart
void engine_set_zenable(bool on);
void engine_set_zwrite(bool on);
void engine_set_zfunc(ZFunc mode);
void engine_set_cull_cw();
void engine_set_cull_none();
void engine_set_ambient(float red, float green, float blue, float alpha); // 0..1 each
void engine_set_filter_mode(FilterMode mode);
void engine_set_wrap_v(bool on); // ADDRESSV wrap, else clamp
void engine_set_vertex_processing(bool hardware);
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
