// Simulation functions whose work is not built yet: empty bodies.
#include "sim/sim.h"

void FillDefaultFieldSettings() {}
