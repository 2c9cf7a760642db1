// A match state for commentary tests: two invented sides, an innings under
// way, the match sound state reset, every request recorded and the random
// draws scripted.
#pragma once

#include "commentary/commentary.h"
#include "commentary/commentary_paths.h"
#include "commentary/output.h"
#include "sound/sound.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace commentary_test {

// Scripted values in [1, 2]; 1.0 (below every threshold, remainder 0) when the script runs out.
inline std::deque<float> script;
inline float scripted() {
  if (script.empty()) return 1.0f;
  const float v = script.front();
  script.pop_front();
  return v;
}
// The value whose pick of n gives remainder r (M = 1,000,000).
inline float pick_value(const int r, const int n) {
  int k = 0;
  while ((1000000 + k) % n != r) ++k;
  return 1.0f + (static_cast<float>(k) + 0.4f) / 1000000.0f;
}

class CommentaryTest : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::make_test_sides(0, 2);
    test_support::start_fresh_innings(0, 2, 50);
    sound_reset_variables_new_game();
    sound_reset_variables_new_ball();
    MatchSoundState& s = theGAME()->sound;
    s.home_team_id = 0;
    s.away_team_id = 2;
    s.secondary_bowled_time = -1;
    sound_api_fatal_error = 0;
    commentary_ball_reset();
    commentary_forget_variant_kinds();
    for (int32_t& v : primary_comment_specifics) v = 0;
    for (int32_t& v : secondary_comment_specifics) v = 0;
    for (int32_t& v : expert_comment_specifics) v = 0;
    script.clear();
    recorder.requests.clear();
    commentary_set_recorder(&recorder);
    commentary_set_random_source(scripted);
  }
  void TearDown() override {
    commentary_set_recorder(nullptr);
    commentary_set_random_source(nullptr);
    sound_api_fatal_error = 0;
  }
  MatchSoundState& s() { return theGAME()->sound; }
  const std::vector<CommentaryRequest>& said() { return recorder.requests; }
  // The sentence strings said, in order.
  std::vector<std::string> sentences() {
    std::vector<std::string> out;
    for (const CommentaryRequest& r : recorder.requests)
      if (r.kind == CommentaryRequest::SENTENCE || r.kind == CommentaryRequest::STREAM) out.push_back(r.text);
    return out;
  }
  CommentaryRecorder recorder;
};

} // namespace commentary_test
