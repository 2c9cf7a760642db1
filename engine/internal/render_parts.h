// What the engine core and the object drawing call of the renderers, the
// shadows and the device reset, with the headers of the render-state cache,
// the textures, the model slots, the vertex shaders, the appearance, the
// camera director and the replay history they also call.  Engine-private.
#pragma once

#include "engine/appearance.h"
#include "engine/camera_director.h"
#include "engine/internal/render_states.h"
#include "engine/internal/vertex_shaders.h"
#include "engine/models.h"
#include "engine/replay_history.h"
#include "engine/textures.h"
#include "platform/d3dx8_math.h"

struct cmodel;
struct CObject;
struct SkinnedLevel;
struct PlayerDrawBlock;

// Whether the device has hardware vs.1.1 vertex shaders (1 or 0), read by engine_init.
int engine_hardware_shaders();
// Renderers and shadows.
int create_shadow_quad();
void release_shadow_quad();
int draw_shadow_quad(const D3DXMATRIX* world);
int render_skinned_player(SkinnedLevel* level, PlayerDrawBlock* block, int texture_base);
int render_static_model(cmodel* model, const D3DXMATRIX* world);
int render_stadium(cmodel* model, const D3DXMATRIX* world);
int render_object_shadow(int target_slot, cmodel* model, const D3DXVECTOR4* position,
                         const D3DXVECTOR4* light, const D3DXMATRIX* world);
int render_player_shadow(int target_slot, cmodel* model, PlayerDrawBlock* block, const D3DXVECTOR4* light);
// Device reset: 0, or -2.
int Resize3DEnvironment();
