// The match's display and flow words in the game object.
#pragma once

#include <cstdint>

// Region 9 of the game object: the match's display and flow words.  Zero at
// start-up; the partnership counter is cleared per innings and the others are
// rewritten per ball or per request.  Not saved.
struct MatchDisplayState {
  int32_t partnership_index; // wickets fallen in the innings, 0..9
  int32_t over_runs;         // runs of the over in progress
  int32_t shot_point_x;      // the last scoring ball's landing point, graph units
  int32_t shot_point_z;
  uint8_t resumed_from_save; // set by the loader: the first delivery starts in play
  int32_t ends_swapped; // 1 while the ground is mirrored for end 2, 2 after it was mirrored back, 0 before
  int32_t match_state;  // above 12 stops animation and replay recording; 0 from set-up
};
