// Simulation functions whose work is not built yet: empty bodies.
#include "sim/sim.h"

void FillDefaultFieldSettings() {}
void LoadConfigs() {}
void build_shot_tables() {}
void free_shot_tables() {}
