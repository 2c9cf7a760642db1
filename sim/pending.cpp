// Simulation functions whose work is not built yet: empty bodies.
#include "app/game_object.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/sim.h"
#include "sim/sim_internal.h"

uint32_t ProjectBallToStumps(GameObject*, D3DXVECTOR4*) { return 0; }
int JudgeLbw(GameObject*, const D3DXVECTOR4*, const D3DXVECTOR4*, const D3DXVECTOR4*) { return 0; }
void batsman_reset_running_state(GameObject*) {}
int runs_available(const FieldingState*, int) { return 0; }
void batsman_between_balls(int32_t*) {}
void batsman_running_calls() {}
void UmpireSetup() {}
void UpdateUmpire() {}
void UmpireSignal(int, int, int) {}

// Built, but their callers are not yet (fielding, running and the umpires):
// ball_set_position, ball_stumps_test_near, distance_travelled,
// set_stadium_collision_mesh, stadium_collision_mesh, velocity_change,
// batsman_start_run_motion, batsmen_queue_motion and UmpireSignal.
