// The fielding side during a delivery: placing the field, predicting the hit
// ball's path, choosing who goes for it, the chase, the take (catch, stop or
// pick-up, with drops), the return throw to either end and the human's
// manual fielding.  The records shared with other modules are FieldingState,
// FieldPlacement and FieldingControl (field_record.h and below); what only the
// fielding code keeps between ticks is FieldingModule below.
#pragma once

#include "sim/ball.h"
#include "sim/field_record.h"

#include <cstdint>

struct GameObject;

// How far ahead the fielding plans (ticks after the hit): no intercept, reach
// test or search for a fielder goes beyond it.
inline constexpr int FIELDING_HORIZON_TICKS = 5000;

// The fielding module's control record (outside the game object).
struct FieldingControl {
  int32_t return_tick; // -1 none
  int32_t bowled_tick; // tick the stumps were broken, -1 none
  int32_t dropped;
  int32_t ready_request;    // set by the bowler in his run-up
  int32_t ball_with_bowler; // set while waiting for the delivery
  int32_t getup_counter;    // -1 none
  int32_t new_match;        // set when a match ends; taken by the loop at its next delivery
  int32_t stumps_count;     // ticks counted after the stumps were hit
  int32_t direct_hit;       // the stumps were broken by a direct throw
  int32_t replay_count;     // the fielding replay word
  int32_t camera_request;
  int32_t menu_flag;
  int32_t reacting_fielder; // close fielder reacting to an edge beside the taker (keeper); -1 none
};
FieldingControl* GetFieldingControl();
FieldingControl* GetFieldingControl2(); // the same record, under the name the menus and the camera use

// What the fielding module keeps for itself.  Reset by InitFielding before
// every ball except where noted.
struct FieldingModule {
  BallState ghost;             // the prediction copy of the ball
  int32_t last_predicted_tick; // highest filled tick of FieldingState::path; -1 none
  float ghost_speed;           // ground speed of the copy after the last prediction
  int32_t throw_pending;       // 1 until the return has been made or a celebration replaced it
  int32_t correction_tick;     // tick at which the ball's vertical speed is steered to the hands
  int32_t in_easy_reach;       // the chosen fielder could reach the meeting point 5 ticks earlier
  int32_t catch_dropped;       // the dropped ball was a catch
  int32_t drop_gather_frame;   // frame of the drop motion at which he re-gathers
  int32_t butter_fingers;      // the computer drops everything this tick
  int32_t slow_throw;          // throws at 4.0 while set (cleared every tick)
  int32_t keeper_waiting;      // the keeper is paused in his take at the stumps
  int32_t bowler_waiting;
  int32_t keeper_broke; // the receiver's take at the stumps has reached the frame that breaks them
  int32_t bowler_broke;
  int32_t map_ball; // 1 from the ball's reset until the match loop's lead-in: the fielder map shows the ball
  // Manual fielding.
  int32_t manual_throw_state; // 0 before the gather, 2 gathered, 3 waiting at the release, 4 end chosen
  int32_t manual_chase_state; // 0 the player steers, 1 the computer runs the approach, 2 a dive met it
  int32_t throw_chosen;
  float camera_distance; // lens of the manual camera, 500..5000
  int32_t gather_seen;
  int32_t throw_ready;
  int32_t action_started;
  float screen_angle;
  int32_t fielder_screen[4];
  int32_t target_screen[4];
  int32_t manual_lock;            // ticks of ignored direction input
  int32_t manual_intercept_found; // a dive met the ball
  // Kept from ball to ball.
  float run_yaw;            // radians: the direction last held
  int32_t standing;         // the chosen fielder plays no run motion
  int32_t remembered_level; // the aggression word the computer's field was set for; -1 none
  D3DXVECTOR4 look_point;   // previous look point of the manual camera
};
FieldingModule* GetFieldingModule();
// Back to the state of a new run (tests: every case starts the same).
void ResetFieldingModule();

// Reach heights: the reach (world units) of a fielder `ticks` ticks ahead at a point `height` high, -1 out of
// reach.
float FielderReachDistance(int ticks, float height);
float AgilityFactor(int rating); // 1.0 .. 0.85 for ratings 0..3, 0.5 otherwise
int CanReachInTime(int object, const D3DXVECTOR4* point, int ticks);
int CanReceiveAtStumps(int object, const D3DXVECTOR4* point, int ticks);

// ---- Placement and per-ball state.
int PresetForSituation(int level); // -1 for an unknown level
int GetFieldSituation();
int GetFieldVariant();
float RemapRange(float value, float from_low, float from_high, float to_low,
                 float to_high); // 0 for an empty or reversed range
void PlaceFieldersForSetting(int force);
void SetupFielderMilling(FieldPlacement* placement, int* counter);
FieldPlacement* GetFieldPlacement(int object);
void SetChosenFielder(int object);
void SetFieldingFrameBudget(int tick); // intercept_tick, at most FIELDING_HORIZON_TICKS
int ManualFieldingActive();
// The camera menus' choices: fielding 0..2 (else the stored one, or 1), batting 0..3 (else 0); applied at
// once.
void SetFieldingCameraVariant(int variant);
void SetBattingCameraVariant(int variant);
int OutsideBoundaryPolygon(int count, const D3DXVECTOR4* polygon, const D3DXVECTOR4* point);

// ---- Prediction and the choice of fielder.
int PredictBallPath(BallState* ghost, int tick); // 1 when the last step was not a free flight
void PredictBallPosition(D3DXVECTOR4* out, const BallState* ball, int ticks);
void SanitizeBall();
void FieldTheBall();
void SelectChasingFielder(int object, int from_tick);
int FindInterceptingFielder(int excluded);
void FielderReachBall();
int IsFielderFree(int object);
void WatchBallTurn(int object, const D3DXVECTOR4* point);

// ---- Takes: the plan of the chosen fielder's action.
void StartFieldingAction(int object, float distance, const D3DXVECTOR4* point, int ticks);
void ChooseFieldingAnimation(int object, int ground, int turn, float height, float yaw, int ticks,
                             float distance);
int CatchDropped(int object, int drop_motion);
float SetMotionSpeedToArrive(int object, int frames, int end_tick, int now);
void PlanFielderIntercept(BallState* ball, int object, int motion, int frame);
void SetThrowVerticalSpeed(BallState* ball, float y_now, float y_target, float y_gather, int tick,
                           int intercept);
void FielderGetUp();
void FielderStopRunning(int object);
int AtCaptureReleaseFrame(int object, int motion);

// ---- Fielder motions.
struct CaptureAttr;
int LoadFielderCaptures();                     // captures loaded
const CaptureAttr* GetCaptureInfo(int motion); // null outside both banks
int FindAnimAttr(int motion);                  // row of the take table, -1 none
int GetAnimAttr2(int motion);                  // drop motion
int GetAnimAttr3(int motion);                  // kind
int GetAnimAttr4(int motion);                  // frame
// Queue with a yaw (degrees) and the blend entry of (last motion, motion).
void QueuePlayerMotionTurned(int object, int motion, float yaw, uint32_t flags);
// Restart where the object stands (point null) or at a point.
void StartPlayerMotionAt(int object, const D3DXVECTOR4* point, float yaw, int motion, uint32_t flags);
float FielderAngleToPoint(int object, const D3DXVECTOR4* point);
// Turn classes of a point seen from a fielder: ahead, to the side or behind,
// on the side the captures are played for or the side they are mirrored for
// (the mirror flag is (class & 2) x 64).
enum TurnClass : int {
  TURN_SIDE_MIRRORED = 10,
  TURN_AHEAD_MIRRORED = 11,
  TURN_SIDE = 12,
  TURN_AHEAD = 13,
  TURN_BEHIND_MIRRORED = 18,
  TURN_SIDE_MIRRORED_2 = 19, // no angle gives it; played as TURN_SIDE_MIRRORED
  TURN_SIDE_2 = 20,          // likewise, as TURN_SIDE
  TURN_BEHIND = 21,
};
int FielderTurnCode(int object, const D3DXVECTOR4* point); // a TurnClass
int TurnCodeOfAngle(float angle);                          // a TurnClass
float HeadingToPoint(const D3DXVECTOR4* from, const D3DXVECTOR4* to);
void StartFielderChase(int object, const D3DXVECTOR4* point, int ticks, int slide_allowed);
void StartFielderDiveOrChase(int object, const D3DXVECTOR4* point, int ticks);
int RandomMillingMotion();
float FacingHeading(int object); // his placement heading, -pi/2 for the bowler

// ---- Throws.
int GetThrowRating(int object);
float ThrowSpeedForRating(int rating);
float ThrowFrames(const D3DXVECTOR4* from, const D3DXVECTOR4* to, const D3DXVECTOR4* velocity);
int ThrowTicksToEnd(const D3DXVECTOR4* point, int object, int from_tick);
void ChooseThrowEnd();
int ThrowBallToStumps(int object, int wanted);
void ThrowBallIn(int from_tick);
void SendKeeperToStumps();
void SendBowlerToStumps();

// ---- Manual fielding.
float PadDirectionToAngle(int pad);
int PadDirectionHeld(int pad);
int PadCompassCode(int pad); // 0 up .. 7 up-left, -1 none
int ManualThrowDirection(int pad);
int FielderNearTarget(int object);
void UpdateManualFielding(); // the human's branch of phase 2
