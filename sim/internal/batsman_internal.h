// What the batting modules (set-up and update, shots, the computer's choice,
// contact, motions, controls) share; other code uses sim.h and batsman.h.
#pragma once

#include "sim/batsman.h"
#include "sim/capture_tables.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <cstdint>

struct MBCFG;
struct ShotAttributes;

inline constexpr int BATSMAN_MOVEMENT_COUNT = 43;
// Shot directions: a shot table's entries, one per direction bit the stick or
// pad gives (direction_index), then no shot.
enum ShotDirection : int {
  SHOT_DIR_UP_RIGHT,
  SHOT_DIR_LEFT,
  SHOT_DIR_UP,
  SHOT_DIR_DOWN_RIGHT,
  SHOT_DIR_DOWN_LEFT,
  SHOT_DIR_DOWN,
  SHOT_DIR_UP_LEFT,
  SHOT_DIR_RIGHT,
  SHOT_DIR_LEAVE,
  SHOT_DIRECTIONS,
};

// One direction of a shot table: its candidates (front foot, back foot, spin alternative).
struct ShotTableEntry {
  int32_t count;
  ShotAttributes** records; // [count]
  ShotAttributes* best;     // the computer's choice for this direction
  float best_score;
};
struct ShotTable {
  ShotTableEntry entry[SHOT_DIRECTIONS];
};

// Module state of the batting code (not saved).  Per delivery: set by the
// shot start and the computer's choice; the tables live from start-up.
struct BattingGlobals {
  ShotTable* shot_table;         // the table in use (normal or lofted)
  ShotTable* tables[2];          // normal, lofted; null before build_shot_tables
  int32_t shot_dir;              // direction 0..8 of the shot being started
  int32_t shot_foot;             // 0 front, 1 back, 2 spin alternative
  int32_t advance;               // the batsman comes down the pitch
  int32_t cpu_timing;            // the computer's timing grade
  ShotAttributes* best_cpu_shot; // the computer's choice
  int32_t ball_line;             // 0 towards leg, 1 wide of off, 2 at the stumps
  int32_t ball_offset;           // 0 room outside off, 1 into the body, 2 in line
  int32_t ball_length;           // 0 short, 1 good, 2 full
  float shot_speed_bonus;        // 0, or 20 in the super-batsman mode
  int32_t requested_shot;        // the shot id the human asked for (the table picks the record)
};
extern BattingGlobals batting;

// ---- Motions (batsman_motions.cpp).
void load_batsman_shot_captures(GameObject* game);
void load_batsman_captures(GameObject* game);
void batsman_start_run_motion(int object, int index, uint32_t flags, const D3DXVECTOR4* position, float yaw);
void batsman_queue_run_motion(int object, int index, uint32_t flags, const MBCFG* entry);
void batsmen_queue_motion(int index, uint32_t flags, const MBCFG* entry);

// ---- Set-up and update (batsman.cpp).
void batsman_bat_position(GameObject* game, BatsmanState* record);
void batsman_body_capsules(GameObject* game, BatsmanState* record);
void striker_crease_position(D3DXVECTOR4* out);
void nonstriker_crease_position(D3DXVECTOR4* out);
// The striker's animation: pose once (advancing with the one-shot force flag).
void striker_pose_and_advance(GameObject* game);

// ---- Shots (shots.cpp).
int batsman_start_shot(GameObject* game, BatsmanState* striker, int direction);
void grade_shot_timing(GameObject* game, BatsmanState* striker);
void set_shot_timing(GameObject* game, BatsmanState* striker);
void clamp_shot_position_adjust(GameObject* game, BatsmanState* striker);
void clamp_shot_trajectory_adjust(GameObject* game, BatsmanState* striker);
void classify_delivery(GameObject* game, BatsmanState* striker);
void sample_contact_point(GameObject* game, BatsmanState* striker, ShotAttributes* record);
float mishit_probability(BatsmanState* striker);
float shot_difficulty(BatsmanState* striker);
float team_rating(); // by the sides' strengths
float team_strength();
int advance_start_frame(int direction, int lofted);
// The aim entry used for (record, lofted, timing).
const ShotAim* shot_aim(const ShotAttributes* record, int lofted, int timing);
// Queues the shot motion s (with the advance when set) and the lean behind it.
void queue_shot_motion(GameObject* game, BatsmanState* striker, int shot_id);

// ---- The computer (cpu_batting.cpp).
void cpu_choose_and_start_shot(GameObject* game, BatsmanState* striker);
void cpu_choose_shot(GameObject* game, BatsmanState* striker, ShotTableEntry* entry, int runs_this_over);
void evaluate_shot_candidate(GameObject* game, BatsmanState* striker, ShotAttributes* record);
int cpu_will_play(GameObject* game, BatsmanState* striker);
int cpu_no_shot();
int cpu_aggression(const BatsmanState* striker);
int cpu_go_aerial(const BatsmanState* striker);
float cpu_rate_term(const BatsmanState* striker, int runs_this_over);
int cpu_aggression_test(const BatsmanState* striker);
int cpu_go_aerial_test(const BatsmanState* striker);
float cpu_rate_term_test(const BatsmanState* striker);
// The mis-hit a draw u in [0, 1) gives a computer batsman: the outcome and
// his timing grade (2 unless he is late or early); t is the side's rating.
struct CpuMishit {
  int outcome;
  int timing;
};
CpuMishit cpu_mishit(float u, bool marked, bool unlimited, bool spinner, float t);
// How much an unlimited match's batsman on these runs weighs against playing
// a ball he could leave (1 on under 21 runs, less as his score grows).
float cpu_leave_weight(int runs);
// Uniform draw in [0, 1) from the game's random source.
float batting_draw();

// ---- Human controls (batting_input.cpp).
void batsman_input_pad(GameObject* game, BatsmanState* striker);   // Easy
void batsman_input_stick(GameObject* game, BatsmanState* striker); // Normal and Hard
void batsman_shuffle_input(GameObject* game, BatsmanState* striker);
int stick_direction_bits(int x, int y);
int pad_direction_bits(GameObject* game, int pad);
int turn_direction_bits(int bits, int right_handed, int reverse_camera, int hand_swap);
int direction_index(int bits); // a ShotDirection, SHOT_DIR_LEAVE for none
