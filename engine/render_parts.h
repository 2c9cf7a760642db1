// What the engine core and the object drawing call of the render-state
// cache, the textures, the model slots, the renderers, the vertex shaders,
// the device reset, the appearance, the camera director and the replay
// history.  Engine-private.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct cmodel;
struct CObject;
struct SkinnedLevel;
struct PlayerDrawBlock;
enum class AlphaOp : int32_t;
enum class BlendMode : int32_t;

// The device's abilities read by engine_init: hardware transform and
// lighting, and hardware vs.1.1 vertex shaders (1 or 0).
int engine_hardware_tnl();
int engine_hardware_shaders();
// Render-state cache.
void engine_states_changed(); // reads the device's states back into the cache
void engine_set_alpha_op(AlphaOp mode);
void engine_set_blend(BlendMode source, BlendMode destination);
// Textures.
int texture_load(int set_id, int slot, int first_slot, const char* name); // 0, or -1
void texture_release_all();
void texture_release_render_target(int slot);
int texture_set(int slot); // negative: none
// Model slots.
int UnloadModel(cmodel* model); // 0, or -1 for an empty or unknown type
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
// Vertex shaders: 0, -1 (assembly failed), -2 (creation failed).
int engine_create_vertex_shaders(int hardware);
void engine_release_vertex_shader_code();
// Device reset: 0, or -2.
int Resize3DEnvironment();
// Appearance: which player the skinned renderer draws.
void SetDrawnPlayer(int object);
// Camera director: the object followed by the current shot (-1 none), and
// whether the shot rides on an object.
int camera_followed_object();
int camera_rides_on(int object);
// Replay history: the object's pose into the record frame.
void replay_record(CObject* object);
