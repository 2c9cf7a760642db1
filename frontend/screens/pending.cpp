// Front-end screen functions whose work is not built yet: empty bodies
// returning their neutral value.
#include "frontend/screens/screens.h"
