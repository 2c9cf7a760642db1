// The wicket-keeper (object 15): his takes by the ball's height and lateral
// distance, the edge takes by him or a slip, the slips' reactions and the
// stumping.  ResetKeeper and UpdateKeeper are the match loop's (sim.h); this
// header holds what the other simulation modules and the tests use.
//
// Lifetime of the shared take values: zeroed by every ResetKeeper, written at
// the release (the keeper's own take) and read during the delivery.
#pragma once

#include "platform/d3dx8_math.h"
#include "sim/capture_tables.h"

#include <cstdint>

struct GameObject;
struct KeeperState;

inline constexpr int KEEPER_TAKE_DIVE_MISS = keeper_row(KM_KEEPER_DIVE_MISS);
inline constexpr int KEEPER_TAKE_WATCH = keeper_row(KM_KEEPER_WATCH_BALL);
inline constexpr int KEEPER_STUMPING_NONE = -99;
inline constexpr int KEEPER_STUMPING_READY = 99;
inline constexpr int KEEPER_LOOKAHEAD_STEPS = 250; // ticks a look-ahead copy of the ball is followed

// Keeper modes (KeeperState::iMode).
enum KeeperMode : int32_t {
  KEEP_MODE_READY = 0,
  KEEP_MODE_RELEASE = 1,
  KEEP_MODE_CHOOSE = 3,
  KEEP_MODE_GET_READY = 4,
  KEEP_MODE_WAIT = 5,
  KEEP_MODE_DONE = 6, // the take runs
  KEEP_MODE_PLAYED = 7,
  KEEP_MODE_STUMPING = 8,
};

// A take chosen from a table: the capture (its keeper_row), its catch frame,
// 1 for a take with the hands, and the stumping it prepares (the row of
// KM_STUMPING_LOW, _WAIST or _CHEST and its frame) or -1.
struct KeeperTake {
  int32_t take;
  int32_t catch_frame;
  int32_t flag;
  int32_t stumping_capture;
  int32_t stumping_frame;
};

// The keeper's own take for a ball reaching him `lateral` to his side at `height` (world units).
KeeperTake keeper_take_for(float lateral, float height);
// The edge take for a catch point: the take, its frames and flag (no stumping).
KeeperTake keeper_edge_take_for(float lateral, float height);
// The follow-on (motion base + index) after an edge take.
void keeper_edge_follow_on(int take, int flag, int32_t* base, int32_t* index);

// The edge take of the keeper or a slip for a take point and the taker's
// position: fills the record's capture, frames, follow-up state and mirror;
// the side (+1 or -1) the edge flies to from the taker.
int keeper_choose_take(KeeperState* keeper, const D3DXVECTOR4* point, const D3DXVECTOR4* object_position);
// 1 when the step P0 -> P1 crosses the plane normal . X = distance; the crossing in out (w 1).
int KeeperPathPlaneIntersect(D3DXVECTOR4* out, const D3DXVECTOR4* p0, const D3DXVECTOR4* p1,
                             const D3DXVECTOR4* normal, float distance);
// The position class of the close fielder who reacts beside an edge taker; -1 nobody.
int keeper_reacting_class(int edge_target, int side);
// A slip fielder's reaction: catch_side_knee where he stands, then clapping.
void KeeperQueueTakeMotion(GameObject* game, int object, uint32_t flags);
// 1 while his take with the gloves is still to come or runs, the ball free.
int KeeperTakeUnderWay(const GameObject* game);
// The 49 keeper captures into motions 600..648.
void LoadKeeperCaptures(GameObject* game);

// Shared take values of the current delivery.
extern int32_t keeper_take;            // capture of the keeper's own take
extern int32_t keeper_follow_on_index; // his take's follow-on motion, base + index
extern int32_t keeper_follow_on_base;
extern float keeper_time_scale; // frames per tick that bring the catch frame onto the ball
