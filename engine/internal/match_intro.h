// The lead-in between balls: a short sequence of camera presets while the
// batsmen take their places, the fielders stand about and the bowler walks
// back and tosses the ball.  Main thread only.
#pragma once

#include <cstdint>

struct GameObject;
struct CameraPresetTable;

inline constexpr int INTRO_TICKS = 326; // the lead-in's length

// The sequence's state: kept between calls, back to the start when it ends.
struct MatchIntroState {
  int32_t counter;                      // ticks since the start, 0..325 (jumps for a spin bowler)
  int32_t stage;                        // 1..6
  int32_t ball_kind;                    // 0 not chosen; 1, 2 or 3 from the striker's last ball
  int32_t last_general;                 // the general view's last variant, -1 none
  const CameraPresetTable* stage3_view; // the table chosen at tick 50
  const void* last_bowler;              // the bowler whose card was shown last
  int32_t catcher;                      // the bowler during the toss, else -1
  int32_t release_frame;                // of motion 118: the ball leaves for the hand
  float toss_start[4];                  // physics units
  float toss_velocity[4];
};
extern MatchIntroState match_intro;

// The fixed view that opens the sequence.
extern const CameraPresetTable CAMERA_INTRO;

// The camera table of a stage start (stage 0..4 for the ticks 0, 25, 50, 125,
// 200), given the bowler's spin and the ball kind; null where nothing is
// shown.  `remembered` is the table chosen at stage = 2; pick 0 or 1 chooses
// between the general and the batsman views where the choice is random.
const CameraPresetTable* match_intro_view(int stage, bool spin, int ball_kind,
                                          const CameraPresetTable* remembered, int pick);
