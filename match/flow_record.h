// What the folders below the match flow read of it, and what they ask of it:
// region 27 of the game object.  The flow (match/flow/) writes every word
// here; the engine, the simulation, the in-match menus and the sound read
// them, and leave their requests in `requests` for the flow to act on at its
// own point in the tick, instead of including a flow header.
#pragma once

#include <cstdint>

// The phase of the in-match loop around a delivery; each scene phase runs a
// scene script, started afresh when the phase is entered.
enum MatchPhase : int32_t {
  MATCH_PHASE_CAMERA_SEQUENCE = 0, // the camera sequence after a ball
  MATCH_PHASE_WALK_OFF = 1,        // scene: the players leave the field
  MATCH_PHASE_BALL_IN_PLAY = 2,    // the delivery, from the bowler at his mark to the dead ball
  MATCH_PHASE_WALK_OUT = 3,        // scene: the innings' start
  MATCH_PHASE_THIRD_UMPIRE = 4,    // scene: the third umpire's decision
  MATCH_PHASE_DISMISSAL = 6,       // scene: a dismissal or an appeal
  MATCH_PHASE_FIFTY = 8,           // scene: a batsman's fifty
  MATCH_PHASE_HUNDRED = 9,         // scene: a batsman's hundred
  MATCH_PHASE_LEAVE = 10,          // the loop returns at its next pass
};

// What a lower folder asks of the flow; bits of MatchFlow::requests.
enum FlowRequest : uint32_t {
  FLOW_REQUEST_SCENE_RESTART = 0x1, // the next call of any scene starts that scene at its first step
  FLOW_REQUEST_STUMPS_RESET = 0x2,  // the lead-in between balls ended: the stumps stand again, the hit told
};

// The match driver's action request bits (action(request)); several may be combined.
enum ActionRequest : uint32_t {
  START_INNINGS = 0x1,
  END_OF_OVER = 0x2, // no effect of its own
  END_MATCH = 0x4,
  END_INNINGS = 0x8,
  BOWL_ONE_BALL = 0x20,
  NETS_SESSION_0 = 0x800, // practice nets of match_days 0, 1, other
  NETS_SESSION_1 = 0x1000,
  NETS_SESSION_2 = 0x2000,
  WALK_OFF_END_OF_INNINGS = 0x8000,
  WALK_OFF_END_OF_MATCH = 0x10000,
  WALK_OFF_END_OF_DAY = 0x20000,
  WALK_OFF_DECLARATION = 0x40000,
  WALK_OFF_LUNCH = 0x80000,
  WALK_OFF_TEA = 0x100000,
};
inline constexpr uint32_t WALK_OFF_BITS = 0x1F8000;
// The walk-off reason kept for the commentary in the sound region
// (why_are_the_players_walking_off) is the WALK_OFF_ bit of the request: the
// first of end of match, end of day, lunch, tea, end of innings and
// declaration that the request holds; 0 for a request without one.

// Zero at start-up.  `phase` survives between deliveries and matches; the
// nets word lives from the nets' set-up to their end; the rest is rewritten
// by every pass of the loop or scene step that owns it.  Not saved.
struct MatchFlow {
  int32_t phase;            // MatchPhase
  int32_t ball_live_camera; // 1 while the ball is in play with no umpire's signal nor third-umpire picture
                            // pending
  int32_t logic_tick;       // 1 while this pass of the loop runs a logic tick (the video screens step on it)
  int32_t nets; // 1 while the practice nets run: the sound, ball and next-ball reset take their nets variants
  int32_t scene_replay_shown; // 1 while a scene's decision camera or dismissal replay is on the screen
  uint32_t requests;          // FlowRequest bits; each cleared by the flow as it acts on it
};

inline void flow_request(MatchFlow& flow, const uint32_t request) { flow.requests |= request; }
// True when the request was pending; it is cleared.
inline bool flow_take_request(MatchFlow& flow, const uint32_t request) {
  const bool pending = (flow.requests & request) != 0;
  flow.requests &= ~request;
  return pending;
}
