// Simulation functions whose work is not built yet: empty bodies.
#include "app/game_object.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/sim.h"
#include "sim/sim_internal.h"

void FillDefaultFieldSettings() {}
void build_shot_tables() {}
void free_shot_tables() {}

void batsman_object_position(const int object, D3DXVECTOR4* const out) {
  *out = D3DXVECTOR4(object == 3 ? -5.0f : -19.0f, 0.0f, object == 3 ? 103.0f : -103.0f, 1.0f);
}
int ball_bat_test(BallState*, float) { return 0; }
void stop_stumps_animations() {}
void batsman_hit_reaction(GameObject*, int) {}
void striker_motion_settle(GameObject*) {}
void pose_striker_at(GameObject*, float) {}
uint32_t ProjectBallToStumps(GameObject*, D3DXVECTOR4*) { return 0; }
int JudgeLbw(GameObject*, const D3DXVECTOR4*, const D3DXVECTOR4*, const D3DXVECTOR4*) { return 0; }
