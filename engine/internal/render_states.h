// The render-state cache behind the engine's render-state setters
// (engine.h): every 3D draw sets its Direct3D render states and stage-0
// texture-stage states through them, in the engine's own modes.  Each remembers the last value it sent
// and skips the device call when nothing changes.  Code that sets states behind the cache's back (the player
// viewer) or a device reset reads them back with engine_states_changed.  Global for the device, main thread
// only; every cached value starts at 0.
#pragma once

#include "engine/engine.h"

#include <cstdint>

// The cached values, for diagnostics and tests.  A mode is the number of its
// enumerator (engine.h), or the number a read-back gives for a Direct3D value
// no setter sends; on/off values are 0 or 1.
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

const EngineStateCache& engine_state_cache();
