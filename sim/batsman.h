// The two batsmen (scene objects 3 striker and 4 non-striker, with bats 19
// and 20): their records, the striker's per-tick state machine, the shots
// (tables, start, timing, classification, mis-hits), the computer's choice,
// the bat-ball contact, the motion helpers and the human controls.
#pragma once

#include "platform/d3dx8_math.h"
#include "sim/batsman_record.h"
#include "sim/sim_codes.h"

#include <cstdint>

struct BattingCardEntry;
struct ShotAttributes;
struct GameObject;
struct BallState;

// The position of a batsman's scene object (3 striker, 4 non-striker), world units.
void batsman_object_position(int object, D3DXVECTOR4* out);
// 1 when the record's batsman bats left-handed.
int batsman_is_left_handed(const BatsmanState* record);
