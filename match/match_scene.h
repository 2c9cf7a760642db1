// Match scene services shared by the in-match loop, the scenes and the frame:
// the per-object draw flags, the level-of-detail overrides, the motion
// helpers that start and queue scene motions (a batsman's bat follows him),
// the captain's object, the pavilion point, the stumps' reaction to a hit and
// the test of the human sides' controllers.
#pragma once

#include "match/match.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;
struct MBCFG;

inline constexpr int LOD_OVERRIDES = 50;

// Draw flags, one per scene object (1: drawn and animated with the frame);
// zero at start-up, set by the match loop and the scenes.
void animate_object_on(int object);
void animate_object_off(int object);
int is_object_animated(int object);
// Every flag to value, then the ground's fixed objects (stadium, pitch, sky,
// both stumps, horizon, video screen, arrow, bracket) to 1.
void set_all_object_animate_flags(int value);

// Level-of-detail overrides 0..49: -1 when the entry of `object` is not set.
void set_lod_override(int object, int level);
void clear_lod_override(int object);
void clear_lod_overrides();

// The pavilion point of a ground (world units): mirrored through the centre
// unless the ends are swapped; ground 0's for a ground outside the table.
D3DXVECTOR4 get_scripted_point(int ground);

// Scene motions on players (positions world units, yaws degrees; the scenes pass flags 4, or 132 mirrored).
void cutscene_start_motion(int object, int motion, uint32_t flags, const D3DXVECTOR4* position, float yaw);
void cutscene_queue_motion(int object, int motion, uint32_t flags, const MBCFG* blend);
void cutscene_walk_in(int object, float x, float z, float yaw, int start_frame, int repeats);

// 5 for a captain bowling, else the first fielder object whose player
// captains, else 6.
int choose_captain_object(GameObject* game);
// The stumps' reaction (0..14, added to the stumps bank 700) to a hit on
// stump 0..2 at an impact band, by the delivery's speed.
int choose_stumps_motion(int stump, int impact, float speed);
// 1 while the human sides' controllers are present (always, today).
int human_pads_connected();

// The HUD's caption, bowling-meter, menu and fielder-map fade pairs to zero.
void clear_hud_scene_fades(GameObject* game);
