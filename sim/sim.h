// Face of the on-field simulation: ball, batsmen, bowler, keeper, fielders,
// umpires and the tuning files that drive them.
#pragma once

#include "platform/d3dx8_math.h"
#include "sim/tick_events_record.h"

#include <cstdint>

// The delivery's phase, shared by the bowler, batsmen, ball, keeper, umpire
// and match loop.  The values are ordered: a later phase is a larger number.
enum DeliveryPhase : int32_t {
  DELIVERY_PHASE_NONE = 0,         // no delivery under way, or the hit ball is the fielders'
  DELIVERY_PHASE_RELEASED = 3,     // from the release (bowler or keeper's return)
  DELIVERY_PHASE_ON_BAT = 4,       // the ball met the bat
  DELIVERY_PHASE_PAST_STRIKER = 5, // the ball passed the striker
  DELIVERY_PHASE_SETTLED = 6,      // passed him and the keeper's take is over (set by the match loop)
};
extern int32_t delivery_phase; // DeliveryPhase

// Field settings: the custom presets refilled from the defaults (a new match).
void FillDefaultFieldSettings();

// Tuning files: reads every one at start-up (results ignored), then sets
// skill_level to normal and builds the timing zones.
void LoadConfigs();
// The sixteen timing-zone points from the difficulty record in force.
void setup_timing_zones();
// The z of the outer timing zone's start and end lines (world units), as the
// last setup_timing_zones left them.
void timing_zone_span(float* start_z, float* end_z);

// Batting shot tables: the normal and lofted tables, built at start-up and at
// each innings start, freed at shutdown.
void build_shot_tables();
void free_shot_tables();

struct GameObject;
struct MBCFG;
struct BatsmanState;
struct BowlerState;
struct KeeperState;
struct FieldPlacement;

// ---- What the steps tell the sound, the commentary and the HUD: queued in
// the game object's tick events for the match loop to drain.
void raise_tick_event(GameObject* game, const TickEvent& event);
void raise_tick_event(GameObject* game, TickEventKind kind); // an event without a payload

// ---- The actors of a delivery, as the match loop runs them.
// Batsmen: set-up per delivery, then one tick each (the non-striker's does nothing).
void batsman_init(GameObject* game, BatsmanState* striker, BatsmanState* non_striker);
void batsman_take_positions(GameObject* game, BatsmanState* striker);
void batsman_update(GameObject* game, BatsmanState* record);
int bat_ball_contact(GameObject* game, BatsmanState* striker); // 1 when the ball leaves with x velocity >= 0
void mark_random_players();                                    // at each innings start
// 1 when the object's current item plays the motion (at that frame, or any with -1).
int object_motion_at_frame(GameObject* game, int object, int motion, int frame);
// Bowler and his aim marker (bowler.cpp, bowling_marker.cpp).
void ResetBowler(GameObject* game, BowlerState* bowler);
void ResetBowlingMarker(GameObject* game);
void UpdateBowler(GameObject* game, BowlerState* bowler);
int UpdateBowlerSpell(GameObject* game, BowlerState* bowler);
// Keeper, umpires and fielders.
void ResetKeeper(GameObject* game, KeeperState* keeper, FieldPlacement* placement);
int UpdateKeeper(GameObject* game, KeeperState* keeper);
void UmpireSetup();
void UpdateUmpire();
void UmpireSignal(int motion, int duration, int object);
void InitFielding();
void UpdateFielding();
void CheckCelebrationBallToss();
void StartFielderMilling(int object);
// Fielder motions: start where the placement stands (yaw degrees), or queue behind.
void StartPlayerMotion(int object, const FieldPlacement* placement, float yaw, int motion, uint32_t flags);
void QueuePlayerMotion(int object, int motion, uint32_t flags);

// ---- The ball in a player's hand (fielding state), for the scenes and the lead-in.
void GiveBallToPlayer(int object, int hand); // hand 1 the left
void GiveBallToPlayerHand(int object);       // the left when the object's current item is mirrored
// ---- Batsman motions from a bank and index, for the scenes and the player viewer.
void batsman_start_motion(int object, int bank, int index, uint32_t flags, const D3DXVECTOR4* position,
                          float yaw); // at the position (null: where he stands), turned by yaw
void batsman_blend_motion(int object, int bank, int index, uint32_t flags,
                          const MBCFG* entry); // queued with the blend
