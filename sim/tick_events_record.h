// The tick's events: what the simulation, the engine's lead-in and the match
// tell the sound, the commentary, the HUD and the in-match settings, in the
// order it happened.  Region 26 of the game object [sim, match].
//
// Who writes: the simulation's steps, the lead-in between balls and the
// match loop's reactions and scenes, through raise_tick_event (sim/sim.h),
// at the moment of the event; they no longer call those subsystems, nor
// write the sound and HUD regions themselves.
// Who reads: drain_tick_events (match/flow/tick.h) hands each event, oldest
// first, to the effect pickers, the crowd, the commentary, the sound state,
// the HUD or the in-match settings, then empties the queue.
// When: the match loop drains right after each step that may raise one,
// where the calls used to be made, and the tick step (flow_tick) once more
// before the sound director's tick, in the match and in the nets.  Order matters: the effect pickers and the
// commentary draw from the simulation's random generator, so a step draws nothing more after raising an event
// whose handler draws, and a handler sees the match as the step left it.  Events that only set a sound byte
// may come before later draws. Cleared: by every drain; zero at start-up. Shape: a kind and a small payload,
// the union member the kind's comment names (units on the members), in a queue bounded by TICK_EVENTS_MAX
// whose count every raise checks: a full queue refuses the event and counts it. A queue, not a field per
// event, because the order is part of the meaning.
#pragma once

#include <cstdint>

struct BattingCardEntry;

enum TickEventKind : int32_t {
  // The live ball (never a look-ahead copy, unless the kind says so).
  TICK_BALL_HEIGHT,       // height: the ball's height as a step starts
  TICK_BALL_TOUCHDOWN,    // in_pitch_strip: the ball meets the ground next step; 1 on the pitch strip
  TICK_BALL_HITS_BATSMAN, // zone: hit zone 1..10
  TICK_BALL_HITS_STANDS,  // hoardings: 1 low and near, the hoardings; 0 the stands
  TICK_BOUNDARY_CROSSED,  // the ball crossed the rope
  TICK_STUMPS_NEAR_MISS,  // the ball passed by the striker's stumps, not in the keeper's hands
  TICK_STUMPS_SWEEP_BITS, // bits: a stumps sweep's LBW bits (0x01, 0x02, 0x08), look-aheads too; merged
  // The batsmen.
  TICK_RUN_ASSIST_LEVEL, // level: the running reset's skill level, for the in-match settings' run assist
  TICK_SHOT_PLAYED,      // the striker plays a stroke that is not a leave or a duck
  TICK_BALL_LENGTH,      // length: 0 pitched short, 2 overpitched
  TICK_HIT_SPEEDS,       // hit: a ball leaving the bat upwards
  TICK_BAT_ON_BALL,      // bat: the bat met the ball
  TICK_BALL_PASSED,      // pass: where the ball passed the striker
  TICK_BALL_MISSED,      // the ball beat the striker (once per ball)
  TICK_BATSMAN_PAT,      // frame: the striker's motion frame while he waits for the ball
  TICK_BATSMAN_WAIT,     // the striker's wait call as the fielder comes in
  TICK_BATSMAN_YES,      // a yes call
  TICK_BATSMAN_NO,       // a no call
  // The bowler and the umpire.
  TICK_BOWLER_RUN_IN, // bowler_kind: the bowler sets off
  TICK_BOWLER_STRIDE, // stride: a frame of the delivery stride
  TICK_WIDE_JUDGED,   // wide: 1 a wide
  TICK_BOWLER_CHANGE, // the computer brings a new bowler on
  TICK_LBW_JUDGED,    // lbw: an LBW appeal was judged
  // The fielders and the keeper.
  TICK_STUMPS_BROKEN_BY_RETURN, // direct_throw: 1 a throw straight at the stumps, 0 by the keeper or bowler
  TICK_KEEPER_GATHERS,          // the keeper takes the return
  TICK_BOWLER_GATHERS,          // the bowler takes the return
  TICK_BALL_FIELDED,            // fielded: the chosen fielder meets the ball
  TICK_CATCH_DROPPED,           // a catchable ball went down
  TICK_FIELDER_CHOSEN,          // the fielding set a fielder's meeting point
  TICK_BOUNDARY_DISTANCE,       // distance: from the nearest fielder as the ball reached the rope
  TICK_EDGE_CATCHER,            // placement: who is placed for the edge (0..8 fielders, 9 the keeper)
  TICK_EDGE_HELD,               // keeper_took: an edge was held; 1 by the keeper, 0 by a fielder
  TICK_KEEPER_TAKE,             // the keeper began his take of the delivery
  // The match loop's reactions.
  TICK_LBW_APPEAL,    // an LBW appeal starts
  TICK_STUMPS_BOWLED, // the delivery broke the stumps
  // The scenes between balls.
  TICK_MILLING_COMMENTARY, // the commentators talk over the players milling before the ball
  TICK_WALK_OUT_APPLAUSE,  // the crowd applauds the fielding side walking out
  TICK_THIRD_UMPIRE_CROWD, // the crowd hears the third umpire's decision
  TICK_END_OF_MATCH_CROWD, // the crowd as the players walk off at the end of the match
  // The HUD.
  TICK_SPEED_CAPTION,    // speed: the delivery's speed for the score panel
  TICK_RUN_RATE_CAPTION, // the score panel's next information lines as the bowler runs in
  TICK_METER_SHOWN,      // the bowling meter fades in from empty
  TICK_METER_VALUE,      // meter_value: the bowling meter's fill, 0..1
  TICK_METER_FADES,      // the bowling meter fades out after a human's release
  TICK_METER_STYLE,      // meter_style: the meter's icon for the bowler kind
  TICK_RUN_RADAR_FADES,  // fade_step: the run radar fades (umpire's signal, introduction)
  TICK_BOWLER_CARD,      // frames: the current bowler's card, shown so long
  TICK_TITLE_BANNER,     // frames: the match title banner shown so long; 0 taken down
  TICK_DISMISSAL_CARD,   // dismissal: the dismissed batsman's card with how he was out
  TICK_BATSMAN_CARD,     // batsman_card: the incoming batsman's card
};

struct TickBatContact {
  int32_t timing;      // timing class: 0 start frame, 2 ideal, 4 end frame
  int32_t shot;        // SHOT_EDGE, SHOT_BAT_PAD or the played shot id
  int32_t six_button;  // the lofted (six) button was held
  int32_t bowler_kind; // BOWL_*
};
struct TickHitSpeeds {
  float speed;        // physics units a tick
  float ground_speed; // along the ground
};
struct TickBallPass {
  float x;      // ground x x 100
  float height; // height x 100
};
struct TickBowlerStride {
  int32_t bowler_kind; // BOWL_*
  int32_t frame;       // the bowler's motion frame
};
struct TickLbwJudgement {
  int32_t bits;  // judgement bits for the sound state's lbw_decision (0x04, 0x10, 0x20)
  int32_t close; // 1 a close call
};
struct TickFielded {
  int32_t catch_held; // the ball was catchable: the fielder holds it
  int32_t dived;      // the fielder dived for it
};
struct TickSpeed {
  float mph; // release speed, miles per hour
  float kmh; // kilometres per hour
};

// The entries are the innings' batting card (match/game_state.h), which
// outlives the queue between a raise and its drain.
struct TickDismissalCard {
  const BattingCardEntry* entry; // the dismissed batsman's line, or null
  int32_t how_out;               // format_dismissal's code
  int32_t bowler;                // the bowler's squad index
  int32_t fielder;               // the fielder byte, as format_dismissal takes it
  int32_t innings;               // 0..3
  int32_t frames;                // drawn frames
};
struct TickBatsmanCard {
  const BattingCardEntry* entry; // the next man in, or null when none is left
  int32_t frames;                // drawn frames
};

struct TickEvent {
  TickEventKind kind;
  union {
    int32_t none; // kinds without a payload
    float height; // ground units
    int32_t in_pitch_strip;
    int32_t zone;
    int32_t hoardings;
    int32_t bits;
    int32_t length;
    TickHitSpeeds hit;
    TickBatContact bat;
    TickBallPass pass;
    int32_t frame;
    int32_t bowler_kind;
    TickBowlerStride stride;
    int32_t wide;
    TickLbwJudgement lbw;
    int32_t direct_throw;
    TickFielded fielded;
    float distance; // ground units x 100
    int32_t placement;
    int32_t keeper_took;
    TickSpeed speed;
    float meter_value;
    int32_t meter_style;
    int32_t fade_step; // added to the alpha each drawn frame
    int32_t frames;    // drawn frames
    int32_t level;     // skill_level
    TickDismissalCard dismissal;
    TickBatsmanCard batsman_card;
  };
};

// At most this many events wait between two drains; a step raises a few.
inline constexpr int TICK_EVENTS_MAX = 32;

struct TickEvents {
  int32_t count;                    // events waiting, 0..TICK_EVENTS_MAX
  TickEvent queue[TICK_EVENTS_MAX]; // oldest first
  int32_t dropped;                  // events refused because the queue was full (a missing drain)
};
