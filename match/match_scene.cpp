/*
 * Holds the scene's per-object draw flags and level-of-detail overrides in file-scope tables and
 * checks every index against them, and supplies the pieces the match's cut scenes are built from.
 * Objects are moved by starting or queuing motions, and a batsman's bat plays the matching bat
 * motion alongside its batsman. A motion plays only when its data has frames, but the draw flag
 * and the object's scene_motion are set regardless, so the next queued blend is looked up from
 * that motion. Pavilion positions, the captain's object and the stumps' break motion are derived
 * from the ground, the cards and the impact.
 */
#include "match/match_scene.h"

#include "app/game_object.h"
#include "app/input.h"
#include "engine/engine.h"
#include "match/teams.h"
#include "sim/capture_tables.h"

#include <algorithm>

namespace {

// One draw flag per scene object; 1 means drawn and animated.
int s_animate[INDEX_COUNT];

// While set is 0, get_lod_override reports -1 for the slot, whatever level holds.
struct LodOverride {
  int32_t set;
  int32_t level;
};
LodOverride s_lod[LOD_OVERRIDES];

// By ground index: x, z of the pavilion at the normal ends.
constexpr float PAVILION_POINTS[GROUND_COUNT][2] = {
    {423.8f, 710.0f},   {-441.3f, -722.0f}, {-78.7f, 852.2f},  {-818.4f, -124.2f}, {781.1f, 14.4f},
    {-224.9f, -797.9f}, {140.7f, 871.2f},   {-369.0f, 940.5f}, {54.0f, -828.2f},   {116.3f, -801.5f},
    {67.1f, -804.5f},   {636.2f, -490.0f},  {803.5f, 916.7f},  {1007.4f, -377.6f}, {-152.1f, -835.8f},
    {1038.2f, 285.3f},  {215.7f, -857.3f},  {694.5f, 453.5f},  {-403.9f, -808.9f}, {651.8f, 729.9f},
    {-176.4f, 929.1f},  {-95.4f, -830.8f},
};

// Every draw-flag access goes through this check, so an out-of-range object neither writes nor
// reads outside s_animate.
bool in_table(const int object) { return object >= 0 && object < INDEX_COUNT; }

// A batsman's bat follows him: object 3 with bat 19, object 4 with bat 20.
CObject* partner_of(const int object) {
  if (object == INDEX_BATSMAN_1) return GetCObject(INDEX_BAT_1);
  if (object == INDEX_BATSMAN_2) return GetCObject(INDEX_BAT_2);
  return nullptr;
}

// Returns the motion only when its data exists and has at least one frame, so callers skip motions
// that are absent or empty.
CMotion* loaded(const int motion) {
  CMotion* const m = cmotion_raw(motion);
  return m != nullptr && motion_frames(m) > 0 ? m : nullptr;
}

} // namespace

void set_object_animate_flag(const int object, const int value) {
  if (in_table(object)) s_animate[object] = value;
}
void animate_object_on(const int object) { set_object_animate_flag(object, 1); }
void animate_object_off(const int object) { set_object_animate_flag(object, 0); }
int get_object_animate_flag(const int object) { return in_table(object) ? s_animate[object] : 0; }
int is_object_animated(const int object) { return get_object_animate_flag(object) == 1 ? 1 : 0; }

// Fills every flag with value, then sets the fixed scenery back to 1, so clearing all flags with 0
// still leaves the stadium, pitch, sky, stumps, horizon, screen, arrow and bracket drawn.
void set_all_object_animate_flags(const int value) {
  std::fill(s_animate, s_animate + INDEX_COUNT, value);
  for (const int fixed : {INDEX_STADIUM, INDEX_PITCH, INDEX_SKY, INDEX_STUMPS_NEAR, INDEX_STUMPS_FAR,
                          INDEX_HORIZON, INDEX_VIDEO_SCREEN, INDEX_ARROW, INDEX_BRACKET})
    s_animate[fixed] = 1;
}

void set_lod_override(const int object, const int level) {
  if (object >= 0 && object < LOD_OVERRIDES) s_lod[object] = {1, level};
}
void clear_lod_override(const int object) {
  if (object >= 0 && object < LOD_OVERRIDES) s_lod[object] = {0, 0};
}
void clear_lod_overrides() { std::fill(s_lod, s_lod + LOD_OVERRIDES, LodOverride{0, 0}); }
int get_lod_override(const int object) {
  return object >= 0 && object < LOD_OVERRIDES && s_lod[object].set ? s_lod[object].level : -1;
}

// Out-of-range grounds use row 0. When ends_swapped is 1 the stored point is returned as it is; at
// 0 or 2 both x and z are negated, so ground 0 gives (-423.8, 0, -710.0).
D3DXVECTOR4 get_scripted_point(const int ground) {
  const int g = ground >= 0 && ground < GROUND_COUNT ? ground : 0; // a damaged save's ground
  const float x = PAVILION_POINTS[g][0];
  const float z = PAVILION_POINTS[g][1];
  if (theGAME()->match_display.ends_swapped == 1) return D3DXVECTOR4(x, 0.0f, z, 1.0f);
  return D3DXVECTOR4(-x, 0.0f, -z, 1.0f);
}

void cutscene_start_motion(const int object, const int motion, const uint32_t flags,
                           const D3DXVECTOR4* const position, const float yaw) {
  // The flag and scene_motion are set even when the motion has no frames, so the object stays
  // drawn and a later queued blend starts from this motion.
  set_object_animate_flag(object, 1);
  CObject* const record = GetCObject(object);
  path_blend_clear(object);
  CMotion* const body = loaded(motion);
  if (body != nullptr) {
    CObject* const partner = partner_of(object);
    // A batsman's bat plays the motion MOTION_BATSMAN_BAT_OFFSET further on; all other objects
    // pass no partner.
    cobject_start_motion_at(record, partner, static_cast<uint32_t>(motion), position, yaw, body,
                            partner != nullptr ? loaded(motion + MOTION_BATSMAN_BAT_OFFSET) : nullptr, flags);
  }
  record->scene_motion = motion;
}

void cutscene_queue_motion(const int object, const int motion, const uint32_t flags, const MBCFG* blend) {
  set_object_animate_flag(object, 1);
  CObject* const record = GetCObject(object);
  // With no blend given, the engine's mbcfg table supplies the blend from the previous scene
  // motion to this one, looked up before scene_motion is overwritten.
  if (blend == nullptr) blend = mbcfg_find(theGAME()->engine.mbcfg, record->scene_motion, motion);
  record->scene_motion = motion;
  CMotion* const body = loaded(motion);
  if (body == nullptr) return;
  CObject* const partner = partner_of(object);
  cobject_queue_motion(record, partner, body,
                       partner != nullptr ? loaded(motion + MOTION_BATSMAN_BAT_OFFSET) : nullptr, flags,
                       blend);
}

// Starts the walk loop at (x, z) facing yaw, queues repeats more cycles, then jumps to
// start_frame; repeats 2 gives three cycles in all.
void cutscene_walk_in(const int object, const float x, const float z, const float yaw, const int start_frame,
                      const int repeats) {
  const D3DXVECTOR4 at(x, 0.0f, z, 1.0f);
  cutscene_start_motion(object, BOWLER_MOTION_WALK_LOOP, 4, &at, yaw);
  for (int i = 0; i < repeats; ++i) cutscene_queue_motion(object, BOWLER_MOTION_WALK_LOOP, 4, nullptr);
  cobject_set_frame(object, start_frame);
}

// Picks the bowler if his player has the captain bit, else the first of the ten fielder placements
// whose player has it, else the first fielder object.
int choose_captain_object(GameObject* const game) {
  if (game->bowler.card != nullptr && (card_player(*game->bowler.card)->captaincy & PLAYER_CAPTAIN))
    return INDEX_BOWLER;
  for (int i = 0; i < 10; ++i) {
    const BowlingCardEntry* const card = game->placements[i].card;
    if (card != nullptr && (card_player(*card)->captaincy & PLAYER_CAPTAIN)) return INDEX_FIELDER_FIRST + i;
  }
  return INDEX_FIELDER_FIRST;
}

// speed times 12.8 selects the band. At or below 60 the plain motion is used. At or above 80 the
// impact picks an offset of 0, 9, 6, 3 or 12. In between, an impact of 7 or more adds 9. Speed 5
// gives 64, the middle band, so impact 8 returns stump+9.
int choose_stumps_motion(const int stump, const int impact, const float speed) {
  const float v = speed * 12.8f;
  if (v <= 60.0f) return stump;
  if (v >= 80.0f) {
    if (impact < 5) return stump;
    if (impact == 5) return stump + 9;
    if (impact == 6) return stump + 6;
    if (impact == 7) return stump + 3;
    return stump + 12;
  }
  return impact >= 7 ? stump + 9 : stump;
}

int human_pads_connected() {
  if (g.team_controller[0] >= 0 && !always_true()) return 0;
  if (g.team_controller[1] < 0) return 1;
  return always_true();
}

// Zeroing each fade's step together with its level leaves every HUD fade stopped at nothing.
void clear_hud_scene_fades(GameObject* const game) {
  HudOverlay& hud = game->hud;
  hud.caption_panel_step = hud.caption_panel_alpha = 0;
  hud.meter_alpha_step = hud.meter_alpha = 0;
  hud.menu_fade_step = hud.menu_fade_level = 0;
  hud.fielder_map_step = hud.fielder_map_alpha = 0;
}
