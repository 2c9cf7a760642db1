#include "match/practice.h"

int32_t practice_nets = 0;
