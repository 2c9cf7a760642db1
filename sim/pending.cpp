// Simulation functions whose work is not built yet: empty bodies.
#include "app/game_object.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/sim.h"
#include "sim/sim_internal.h"

void FillDefaultFieldSettings() {}

void ResetKeeper(GameObject*, KeeperState*, FieldPlacement*) {}
int UpdateKeeper(GameObject*, KeeperState*) { return 1; }
void InitFielding() {}
void UpdateFielding() {}
void CheckCelebrationBallToss() {}
void StartFielderMilling(int) {}
void StartPlayerMotion(int, const FieldPlacement*, float, int, uint32_t) {}
void QueuePlayerMotion(int, int, uint32_t) {}

// Built, but their callers are not yet (fielding and the keeper):
// ball_set_position, distance_travelled, set_stadium_collision_mesh,
// stadium_collision_mesh, velocity_change and GiveBallToPlayerHand.
