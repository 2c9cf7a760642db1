// The practice nets: one person bats (or bowls) delivery after delivery in a
// net, with no fielders; a ball that reaches the side or back net bounces off
// it, a bar on the HUD shows the ball coming towards the batsman's timing
// zone, and the next ball is called with a button.  The ball, batsmen,
// bowler and contact are the match's; the match loop's ball update and
// per-ball reset take their nets variants while theGAME()->flow.nets is set.
#pragma once

#include "match/practice_squad.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct BallState;
struct GameObject;

// While the nets run the flow record's nets word (game->flow.nets) is 1.

// ---- The net (world units; the ball's physics position x 100).
inline constexpr float NETS_LEFT_X = -23.915f; // inside while x lies strictly between the side nets
inline constexpr float NETS_RIGHT_X = 23.105f;
inline constexpr float NETS_BACK_Z = 142.552f; // inside while z lies below the back net
inline constexpr float NETS_HEIGHT = 27.328f;  // a ball at or above it passes over
// What a ball keeps of its step when it drops off the net (and its spin dies).
inline constexpr float NETS_BOUNCE_KEEP = 0.04793278f;

enum NetsWall : int32_t {
  NETS_WALL_NONE = 0,
  NETS_WALL_SIDE = 1,
  NETS_WALL_BACK = 7,
};

inline constexpr int BOWL_BACK_REACTED = 300; // the bowler's reaction after the ball is queued
inline constexpr int BOWL_BACK_READY = 200;   // the next ball may be called from here

// The nets' words.  Cleared by setup_practice; the delivery words are
// cleared again when the next ball is called.
struct PracticeNetsState {
  int32_t nets_wall;         // NetsWall: the net the last step hit
  D3DXVECTOR4 nets_step;     // world units: that step (predicted minus current position)
  int32_t ball_stepped;      // 1 once the ball's physics has stepped in this delivery
  int32_t practice_done;     // 1: this delivery's progress display has finished
  int32_t bowl_back_counter; // 0 until the bowler's reaction after the ball; then BOWL_BACK_REACTED
};
extern PracticeNetsState practice_state;

// ---- The nets, run by the match request dispatcher.
// setup_practice and run_practice are declared in match/match_loop.h.
int practice_tick(GameObject* game, int advance); // one logic tick of the delivery; 1
// The next ball: the bowler has the ball again and the delivery starts afresh.
void practice_next_ball(GameObject* game);
void practice_progress_update(GameObject* game); // the HUD's progress while practice_done is 0
// 1 when the ball's next step of dt crosses the net (recording the net and
// the step), else 0.  The ball update calls it after the physics step.
int nets_collision(const BallState* ball, float dt);
void nets_bounce(BallState* ball); // off the net nets_collision recorded
void render_practice_frame(GameObject* game);
// Poses and advances the nets' players and props once (what drawing does).
void pose_practice_objects(GameObject* game);
// The shadow target, the cursor, rope, bracket and arrow models, the pitch and the nets.
void unload_practice_models(GameObject* game);
void exit_practice(); // back to the front end at the page the nets were started from
// The set-up of the squad, the cards and the controllers; a test or a tool
// runs it without the world.  0, or -1 when db\practice.ctm was missing or
// damaged (the squad is then left as it was).
int setup_practice_side(GameObject* game);
