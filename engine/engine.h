// Face of the 3D engine, animation and cameras.  The records it works on are
// declared in the headers included here; what is private to the engine stays
// in its other headers.
#pragma once

#include "engine/anim.h"          // ac, AnimItem: controller states, item flags, sampling modes
#include "engine/engine_record.h" // Engine: region 1 of the game object
#include "engine/mbcfg.h"         // MBCFG: blend entries
#include "engine/motion.h"        // CMotion and its data
#include "engine/motion_names.h"  // motion banks
#include "engine/objects.h"       // CObject, ObjectIndex, point selectors

#include "engine/camera_director.h" // shot queue, presets and play cameras

#include <cstdint>

struct GameObject;
struct PlayerViewerState;

// ---- Engine core: every call takes the game object, whose first region is the engine.
int engine_init(GameObject* game);   // builds the engine, its tables and the pads; 0
void engine_close(GameObject* game); // releases everything engine_init made (and the pads)
int engine_update(GameObject* game); // one pass: both pads polled, a tick of the engine clock; 0
// What one call of the match's message pump did.
enum EnginePumpResult : int {
  ENGINE_PUMP_IDLE = 0,         // nothing waiting, the device fine: the caller lets the sound engine dispatch
  ENGINE_PUMP_MESSAGE = 1,      // a window message handled, or the device lost or just reset
  ENGINE_PUMP_RESET_FAILED = 2, // the device could not be reset
  ENGINE_PUMP_QUIT = 3,         // the quit message: it stays queued, and the caller ends the match
};
// The match's message pump; an EnginePumpResult.  Loops call it while it gives
// ENGINE_PUMP_MESSAGE, and a loop that gets ENGINE_PUMP_QUIT returns at once.
int engine_message_pump(GameObject* game);
int engine_load_texture_set(GameObject* game, int set_id, int slot, int first_slot,
                            const char* name);                                                    // 0 or -1
int engine_set_camera(GameObject* game, float x, float y, float z, float ax, float ay, float az); // 0
int engine_bind_object(GameObject* game, int object, int model_slot); // controller freed, object bound; 0
int engine_set_object_transform(GameObject* game, int object, float x, float y, float z, float ax, float ay,
                                float az);
int engine_draw_object(GameObject* game, int object); // 1 when the object or its model is missing
int engine_free_all_motions(GameObject* game);        // empties the motion table; slots that held data
// Pads (0, 1; 99 either; negative none).
int engine_pad_not_held(GameObject* game, int pad, int button); // 1 for a negative pad
int engine_pad_analog(GameObject* game, int pad, int code);     // the value x 0.128; 0 for pad 99
int engine_pad_pressed(GameObject* game, int pad, int button);  // went down this frame
int engine_pad_pressed_any(GameObject* game, int button);       // pad 0 or pad 1 went down
int engine_pad_axis_rose(GameObject* game, int pad);            // stick x rose since the last frame
int engine_pad_axis_fell(GameObject* game, int pad);

// ---- Scene objects.  Bad indices trace and fall back to object 0 and motion 200.
CObject* GetCObject(int index);
CMotion* GetCMotion(int index);
CObject* cobject_raw(int index); // null outside the table
CMotion* cmotion_raw(int index);
int object_index_of(const void* record, const void* table, int record_size);
int cobject_index(const CObject* object);         // its ObjectIndex, or -1
int cobject_init(CObject* object, cmodel* model); // bound, zero transform, fresh replay buffers; 0
void cobject_free_replay(CObject* object);
// Position, angles (radians, each wrapped by one step of 6.28) and world matrix; 0.
int cobject_set_transform(CObject* object, float x, float y, float z, float ax, float ay, float az);
// A player's place without a motion to put him there: position, the model's
// position and root copy.  His world matrix becomes the identity, since a
// skinned draw already stands the pose at its root.
void cobject_stand_player_at(CObject* object, float x, float y, float z);
void set_bit_flag(uint32_t* word, uint32_t mask, int on); // on 1 sets, else clears
int test_bit_flag(uint32_t word, uint32_t mask);
int cobject_is_skinned(int index);
int is_batsman_object(int index); // 3 and 4

// ---- Motion-frame queries.
int cobject_motion_index(int index); // the current item's motion; -1 outside the table
int cobject_has_valid_motion(int index);
int checkFrame(int index, int motion,
               int frame);          // current item plays motion at frame (FRAME_ANY, FRAME_BEFORE_LAST)
int motion_frame_count(int motion); // skeletal frames of a table motion; 0 for none
void cobject_set_frame(int index, int frame);
void cobject_stop_item(int index);            // current item plays through; nearest sampling, speed 1
void cobject_stop_item_if_skinned(int index); // the flag change only, players only

// ---- Random picks (vu0_random).
int random_pick(int count, ...);         // one of count ints; -1 when count < 1
int random_pick_or_zero(int count, ...); // the same, 0 when count < 1
int random_permille();                   // 0..1000
float math_cos(float angle);
float math_sin(float angle);

// ---- Predictions: point `which` (POINT_*) of an object at a future frame; 1,
// or 0 with (0, 0, 0, 1).  The controller and the pose are left as they were.
int predictPos(int index, int motion, int frame, D3DXVECTOR4* out, int which);     // from the current item on
int predictPosNext(int index, int motion, int frame, D3DXVECTOR4* out, int which); // from the next item on
int predictPosEval(CObject* object, int frame, D3DXVECTOR4* out, int which);       // in the current item

// ---- Facing: a world vector written at each pose.
void object_set_facing(int index, const D3DXVECTOR4* facing);
const D3DXVECTOR4* object_facing(int index);
float object_heading(int index); // atan2(z, x), radians

// ---- Path blending, objects 0..29: bends an animation so that point `which`
// reaches a target at (end motion, end frame), spread from (start motion, start frame).
void path_blend_start(int index, const D3DXVECTOR4* target, int which, int start_motion, int start_frame,
                      int end_motion, int end_frame);
void path_blend_start_z(int index, float target_z, int which, int start_motion, int start_frame,
                        int end_motion,
                        int end_frame);  // along z only
void path_blend_scale_frames(int index); // spread over frames / the controller's speed
void path_blend_clear(int index);
void path_blend_clear_all();
void path_blend_update_all();                      // once per tick
const D3DXVECTOR4* path_blend_override(int index); // the correction posing adds, or null
int path_blend_state(int index);                   // 0 idle, 1-2 waiting, 3 blending, 4 done

// ---- Markers and drawing.
void place_fielding_cursor(const D3DXVECTOR4* marker, const D3DXVECTOR4* cursor,
                           int mode); // mode 2+: smoothed
void draw_floodlights();
int cobject_draw(CObject* object, LightRig* lights, CEngineCamera* camera); // 0, 1 without a model
int cobject_select_lod(CObject* object, const CEngineCamera* camera);       // players' level 0..3, else -1

// ---- Motions.
// Loads a capture into an empty record: its frame count, or -1 ("error <name>").
int motion_load(CMotion* motion, uint32_t type, const char* name);
int motion_free(CMotion* motion);         // 0, or -1 for null or no data
int motion_frames(const CMotion* motion); // frames of its data; 0 when empty
int GetMotionIndex(const char* name);     // the index of a capture path, or -1
int motion_catalogue_count();             // names GetMotionIndex knows
int motion_catalogue_entry(int entry,
                           char* path); // entry i's index and path (MOTION_PATH_MAX + 1); -1 past the end
const MBCFG* mbcfg_find(const MBCFG* table, int from, int to); // first record of the pair, else entry 0

// ---- Animation controller.
// Replaces the object's animation with one item at a world (or motion-space)
// position turned by yaw degrees; 0, or -1.  The partner is not started.
int cobject_start_motion_at(CObject* object, CObject* partner, uint32_t id, const D3DXVECTOR4* world_position,
                            float yaw, CMotion* motion, CMotion* second, uint32_t flags);
int cobject_start_motion(CObject* object, CObject* partner, uint32_t id, const D3DXVECTOR4* motion_position,
                         float yaw, CMotion* motion, CMotion* second, uint32_t flags);
// Queues a motion, joined as the blend entry says (null: no in-between); 0, or -1 for another motion type.
int cobject_queue_motion(CObject* object, CObject* partner, CMotion* motion, CMotion* second, uint32_t flags,
                         const MBCFG* entry);
void cobject_set_motion_origin(CObject* object, CObject* partner, const D3DXVECTOR4* world_position,
                               float yaw);
void cobject_move_motion_to(CObject* object, float dx, float dz); // the list moves on the ground
int ac_init(ac* controller, uint32_t id, const D3DXVECTOR4* position, float yaw, CMotion* motion,
            CMotion* second, uint32_t flags);
int AddAnimationItem(ac* controller, CMotion* motion, CMotion* second, uint32_t flags, const MBCFG* entry);
int ac_set_state(ac* controller, int value); // a state or command (AC_*); -1 for null
int ac_set_speed(ac* controller, float speed);
int ac_set_sampling(ac* controller, int mode);
void ac_command(ac* controller); // applies a pending command
void ac_advance(ac* controller); // one tick; none while the match state is above 12 unless forced
int ac_free_items(ac* controller);

// ---- Posing: samples the controller into the model, then advances it one tick.
int cobject_animate(CObject* object,
                    CObject* partner); // partner: the batsman's bat, or null; -1 without controller
int cobject_animate_ex(CObject* object, CObject* partner, int advance); // advance 0: pose only
int ac_animate(CObject* object, CObject* partner, ac* controller);
int ac_apply_pose(CObject* object, CObject* partner, ac* controller, int advance);
void pose_player_compute(cmodel* model); // hand points, held-ball turns and body points, no drawing
// Set by a world that draws nothing (the tools and benchmarks that play in
// ticks): posing then samples only the joints the simulation reads
// (pose_joints_read); the other turns of the skeletons keep older poses.
extern int32_t pose_headless;
void skeleton_copy_root(cmodel* model);
float wrap_degrees(float degrees); // into (-180, 180], truncated to 1e-4 degree
float wrap_radians(float radians);
float matrix_yaw(const D3DXMATRIX* matrix); // heading of a rotation about Z

// The text the HUD shows as the current replay camera's name: the replay
// control and the manual camera point it at their texts.  Null: none.
extern const char* camera_label;

// ---- The match introduction (the camera director is engine/camera_director.h).
int UpdateMatchIntro(
    GameObject* game); // one tick of the lead-in between balls; 1 when it has ended (skipped or finished)
void mirror_stadium(GameObject* game); // the ground and objects 0, 35, 36 turned for the other end

// ---- Grounds and match assets used by the match set-up.
int LoadThirdUmpireBoard(GameObject* game, int lamp_state); // lamp state 30 off, 31 red, 32 green; 0 or -1
void UnloadThirdUmpireBoard(GameObject* game);
int LoadStumpModels(GameObject* game);                // 0
int LoadSkyTextures(GameObject* game, int sky_index); // 0, or -1 for an index outside 0..16
int load_horizon_model(int night);                    // day or night horizon of the recorded ground
int LoadMiscModels(GameObject* game, int marking);    // cursors, rope, bracket and arrow; 0 or -1
// Play starts at the first end: no change of ends asked for, the ground and
// the light rig unmirrored.  Every match and the nets load it with the rope.
void start_at_first_end(GameObject* game);
void UnloadMiscModels(GameObject* game);
// Display mode of the match: stores the size and depth and resets the device; 0.
int engine_resize(int width, int height, int depth);
// The model of player object 3, 4, 5, 6-14, 15, 24 or 25: 0, or -1 for any other object.
int LoadPlayerModels(GameObject* game, int object);

// ---- Front-end player viewer: a 3D batsman drawn into a viewport of a page.
extern int g_playerViewerTeam; // team whose kit the viewer wears; the front end chooses it
int load_player_viewer(GameObject* game, PlayerViewerState* viewer);   // 1
int unload_player_viewer(GameObject* game, PlayerViewerState* viewer); // 1
int set_player_viewer_rect(int left, int top, int right, int bottom);  // 0
int draw_player_viewer(GameObject* game, PlayerViewerState* viewer);   // -1 when not loaded, else 1
// The viewer's face for a team: arguments 3, the team, 0, 0, 0 from the main menu.
int BuildPlayerFace(int object, int team, int face, int number, int skin_tone);
// Object 3's face from (team, face, number, skin tone); the first argument is not read; 1.
int player_viewer_set_face(int screen, int set, int player, int kind, int face);
// 0 a random idle, 1 the looping fidget (restarted); other modes start nothing; 0.
int player_viewer_set_idle(int mode);

// Texture format of later texture loads: 0 TEXTURE_COMPRESSED, 1 TEXTURE_16,
// 2 TEXTURE_32; another value keeps the mode.  The start-up mode is 1.
inline constexpr int TEXTURE_COMPRESSED = 0;
inline constexpr int TEXTURE_16 = 1;
inline constexpr int TEXTURE_32 = 2;
void texture_set_format_mode(int mode);
int texture_get_format_mode();
// Multisample samples (0 none, 2, 3 or 4) kept for the next device reset;
// another value keeps none.
int engine_set_multisample(int samples); // the kept value
int engine_get_multisample();
// 1 when the anti-aliasing level (2..16, else none) is usable at the colour depth (16 or 32).
int engine_check_multisample(int level, int depth);
void engine_d3d_error_name(int32_t code);        // traces "Error = <name>"
const char* engine_d3d_error_text(int32_t code); // the code's name, "Unlisted D3D Error" for others

// ---- Drawing state for the overlays, the match frame and the pages: the
// render-state cache (each setter skips the device call when nothing changes;
// every cached value starts at 0) and the vertex formats.
// The render modes keep the engine's own numbers (what the cache stores) and
// stand for the Direct3D values their setters send.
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
// A switch takes true or false: a number there is a mode meant for another setter.
void engine_set_lighting(int on) = delete;
void engine_set_alphatest(int on) = delete;
void engine_set_alphablend(int on) = delete;
void engine_set_zenable(int on) = delete;
void engine_set_zwrite(int on) = delete;
void engine_set_wrap_v(int on) = delete;
void engine_set_vertex_processing(int hardware) = delete;
// Uncached: the device material from diffuse and ambient colours (4 floats each).
void engine_set_material(const float* diffuse, const float* ambient);
// Uncached: device lights 0-2 as directional lights, light i pointing along the
// negated column i of the direction matrix in the colour of row i of the colour
// matrix; row 3 is the ambient colour (through the cache).
void engine_set_fixed_lights(const D3DXMATRIX* directions, const D3DXMATRIX* colours);

void engine_states_changed(); // reads the device's states back into the cache
void engine_default_states(); // the engine's starting states, after every device reset
// Off: every setter reaches the device (the cache is still kept), so a test
// can show that the cache changes nothing on screen.  On at start.
void engine_state_cache_enable(bool on);

// Engine shader ids: 0, 1 and 13 are fixed-function vertex formats, 2-12 shaders.
enum EngineShaderId : int {
  ENGINE_SHADER_SCREEN = 0,    // XYZRHW, DIFFUSE, TEX1: 2D screen vertices
  ENGINE_SHADER_COLOURED = 1,  // XYZ, DIFFUSE
  ENGINE_SHADER_LIT_6 = 2,     // lit, 6 bones; 3..6 lit 5..2 bones
  ENGINE_SHADER_UNLIT_6 = 7,   // unlit, 6 bones; 8..11 unlit 5..2 bones
  ENGINE_SHADER_SHADOW = 12,   // one bone, flat colour
  ENGINE_SHADER_TEXTURED = 13, // XYZ, DIFFUSE, TEX1
};
// Selects the shader or vertex format of an engine id, with the vertex
// processing its kind needs; 0.
int engine_set_vertex_shader(int id);
// Creates the eleven player shaders again from the kept code (after a reset, or a change of
// display options); the handles they replace are deleted first.  0 or -2.
int engine_recreate_vertex_shaders();
