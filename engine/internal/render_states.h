// The render-state cache behind the engine's render-state setters
// (engine.h): every 3D draw sets its Direct3D render states and stage-0
// texture-stage states through them, in the engine's own mode numbers.  Each remembers the last value it sent
// and skips the device call when nothing changes.  Code that sets states behind the cache's back (the player
// viewer) or a device reset reads them back with engine_states_changed.  Global for the device, main thread
// only; every cached value starts at 0.
#pragma once

#include "engine/engine.h"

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

const EngineStateCache& engine_state_cache();
