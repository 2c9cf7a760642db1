// What the bowler and his aim marker share with the other simulation modules.
#pragma once

#include "sim/bowler_record.h"
#include "sim/sim.h"

#include <cstdint>

struct GameObject;

// 1 when this delivery's bowler bowls left-arm (his style, with the arm override).
int bowler_bowls_left_arm(const GameObject* game);
// The bowler's kind from his card's style (1..5); 1 without a bowler.
int bowler_kind_of_style(int style);
// Readies both batsmen for the delivery (the striker's stance, the non-striker backing up).
void ready_batsmen(GameObject* game, uint32_t stance_flags, bool ready_striker);

// ---- Aim marker (bowling_marker.cpp).
void UpdateBowlingMarker(GameObject* game);
void BowlingPadInput(GameObject* game);
void StartHumanDelivery(GameObject* game, int type);
int BowlerDeliveryButton(GameObject* game);
int BowlerRunUpButton(GameObject* game);
int AimIsFullAndStraight(GameObject* game);
int BowlerTargetSize(GameObject* game);
void ChooseCpuDelivery(GameObject* game);
int CpuDeliveryDue(GameObject* game, int slot, float rate);
void SetCpuBowlingTarget(GameObject* game, const float* rectangle);
void PlaceCpuMarkerStart(GameObject* game);
void BuildCpuAimPath(GameObject* game);
void SetMarkerScatter(GameObject* game);
void PlaceMarkerStart(GameObject* game);
void place_marker_cursor(GameObject* game);
// The latch of the human's bowling button.
extern int32_t bowl_button_latch;
// Marker rectangles of the computer's choice: [variant / 4][rect] = x0, z0, x1, z1.
extern const float cpu_target_table[16][4][4];
// The launch (bowler.cpp; the per-delivery reset and the tick are in sim.h).
void BowlerSetDeliveryMotion(GameObject* game, BowlerState* bowler);
void BowlerStartRunUp(GameObject* game, BowlerState* bowler);
void BowlerMillAtMark(GameObject* game, BowlerState* bowler);
void BowlerDelivery(GameObject* game, BowlerState* bowler);
void SetBallSurfaceParams(GameObject* game, int kind, int condition);
void BowlerDeliveryVariant(GameObject* game, BowlerState* bowler);
void JudgeWide(GameObject* game, const D3DXVECTOR4* crossing);
void LoadBowlerCaptures(GameObject* game);
