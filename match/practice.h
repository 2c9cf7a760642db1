// The practice nets: one person bats (or bowls) delivery after delivery in a
// net, with no fielders; a ball that reaches the side or back net bounces off
// it, a bar on the HUD shows the ball coming towards the batsman's timing
// zone, and the next ball is called with a button.  The ball, batsmen,
// bowler and contact are the match's; the match loop's ball update and
// per-ball reset take their nets variants while practice_nets is set.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct BallState;
struct GameObject;

// 1 while the nets run; the sound interface, the ball update and the next-ball
// reset take their nets variants while it is set.
extern int32_t practice_nets;

// ---- The nets squad, db\practice.ctm (a team file; practice_team in match/teams.h).
inline constexpr int PRACTICE_BATSMEN = 2;       // squad 0 right-handed, 1 left-handed at the start
inline constexpr int PRACTICE_FIRST_BOWLER = 9;  // squad index of the bowler the nets open with
inline constexpr int PRACTICE_BOWLERS = 10;      // bowling-card entries 0..9
inline constexpr int PRACTICE_BOWLER_SQUAD = 10; // squad index of bowling-card entry 0
// The bowling style (BowlingStyle) of each bowling-card entry: the practice
// menu takes them in pairs of a type, the left-arm bowler first; a left-arm
// bowler of a spin pair turns the ball the way the pair's right-arm bowler does.
inline constexpr uint8_t PRACTICE_BOWLER_STYLES[PRACTICE_BOWLERS] = {
    4, 5, // swing
    3, 1, // off spin: the chinaman, the off spinner
    2, 0, // leg spin: the slow left-armer, the leg spinner
    6, 7, // medium fast
    8, 9, // fast
};
// The type pairs of the bowling card: entry 2 x pair is the left-arm bowler.
enum PracticeBowlerPair : int {
  NETS_PAIR_SWING = 0,
  NETS_PAIR_OFF_SPIN = 1,
  NETS_PAIR_LEG_SPIN = 2,
  NETS_PAIR_MEDIUM_FAST = 3,
  NETS_PAIR_FAST = 4,
};
// The pair a bowling style belongs to (-1 for a style outside 0..9).
int practice_pair_of_style(int style);
// The HUD's bowler picture (6..11) of a bowling-card entry 0..9; 0 outside.
int practice_picture_of_entry(int entry);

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
