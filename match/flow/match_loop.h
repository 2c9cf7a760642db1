// The in-match loop's entry, its own words and steps, and the hooks a headless
// run uses.
#pragma once

#include "match/flow/tick.h"
#include "match/match.h"

#include <cstdint>

struct GameObject;

// The ball phase (MatchPhase), the live-ball camera and the logic tick are
// the flow record's (game->flow, match/flow_record.h).

// Runs the in-match loop from start_phase: 0 when the delivery ended, 1 when
// cut short (a quit message sets match_abort to MATCH_ABORT_QUIT).
int match_frame_loop(GameObject* game, int start_phase);
// Clears the delivery's state for the next ball.
void reset_for_next_ball(GameObject* game);

// When set, a simulated match (play mode 2) plays each ball through this
// instead of the statistical model (a tool plays it through the loop in ticks).
using SimulatedBallHook = void (*)();
extern SimulatedBallHook simulated_ball_hook;

// True when the ticks since the hit equal ticks + offset and ticks is at least 1.
int tick_is(int ticks, int offset);
int is_edge_not_held(GameObject* game);
int update_ball_in_play(GameObject* game); // one tick of phase 2: the next phase
void update_ball_object(GameObject* game, int tick_ms);
void record_ball_result(GameObject* game);
// The bowler's reaction after the ball (the nets count it as the bowl-back counter).
void bowler_after_ball(GameObject* game);
void apply_stumps_hit(GameObject* game);
void reset_stumps_records(GameObject* game);
int leave_ball_in_play(GameObject* game, int next_phase);
// Poses and advances every animated object once (what drawing the frame does).
void pose_match_objects(GameObject* game);

// The change of ends an over's end asked for (the venue's end word 10 or
// 20), made before the next ball: the stadium and its screens and lights
// turned half round, the pitch, sky, horizon and rope placed for the end,
// the light rig mirrored for the second end and rebuilt, the replay reset.
void end_change(GameObject* game);
// Steps of the match that the loop calls between deliveries.
void on_match_end();
void on_innings_end();
void on_innings_start();
void freeze_players(GameObject* game);
void resume_player_motions(GameObject* game);
// Match scene scripts: one step per tick; each returns 1 on the call that ends it.
int cutscene_walk_off(GameObject* game);
int cutscene_innings_start(GameObject* game, float frame_rate);
int cutscene_third_umpire(GameObject* game);
int cutscene_dismissal(GameObject* game);
int cutscene_milestone(GameObject* game, int phase); // 8 fifty, 9 hundred
// Match frame: the field markers' buffers, made at the start of each
// match-loop call and released at the match's end.
void create_field_marker_buffers(GameObject* game);
void release_field_marker_buffers(GameObject* game);
// One frame: the video-screen picture, then the world, the HUD and the
// third-umpire picture, presented.
void render_match_frame(GameObject* game);
// The overhead inset of the pitch, stumps, batsmen and keeper in the screen
// rectangle (the HUD's fielding view).
void render_overhead_view(int x0, int y0, int x1, int y1);
// Practice nets.
int setup_practice(GameObject* game); // 1
int run_practice(GameObject* game);   // 0 when the user leaves
