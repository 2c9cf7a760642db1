// The lead-in between balls: its stage schedule for pace and spin, the view
// chosen at each stage start, and the general view's variants.
#include "engine/internal/match_intro.h"

#include "app/game_object.h"
#include "engine/camera_director.h"
#include "engine/render_camera.h"
#include "match/flow/replay.h"
#include "sim/sim_codes.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MatchIntroTest : public ::testing::Test {
protected:
  void SetUp() override {
    game = theGAME();
    camera.Create();
    tables.engine().camera = &camera;
    game->camera_view = {};
    game->batsmen[0].contact_frame = 5; // the last ball was hit: ball kind 2
    game->bowler.kind = BOWL_FAST;
    match_intro = {0, 1, 0, -1, nullptr, nullptr, -1, 0, {}, {}};
    CameraShotQueue(game);
  }
  void TearDown() override {
    tables.engine().camera = nullptr;
    game->shot_queue = {};
    match_intro = {0, 1, 0, -1, nullptr, nullptr, -1, 0, {}, {}};
    game->batsmen[0].contact_frame = 0;
    game->bowler.kind = 0;
  }
  // Runs the lead-in to its end: the stage at each call, until the call that returns 1.
  std::vector<int> run() {
    std::vector<int> stages;
    for (int call = 0; call < 1000; ++call) {
      if (UpdateMatchIntro(game) == 1) return stages;
      stages.push_back(match_intro.stage);
    }
    ADD_FAILURE() << "the lead-in never ended";
    return stages;
  }

  GameObject* game = nullptr;
  engine_test::EngineTables tables;
  CEngineCamera camera;
};

// The calls each stage lasts, in order.
std::vector<std::pair<int, int>> runs_of(const std::vector<int>& stages) {
  std::vector<std::pair<int, int>> runs;
  for (const int s : stages) {
    if (runs.empty() || runs.back().first != s)
      runs.push_back({s, 1});
    else
      ++runs.back().second;
  }
  return runs;
}

TEST_F(MatchIntroTest, PaceAndSpinRunTheirStagesAndEndReadyForTheNext) {
  struct Case {
    int kind;
    std::vector<std::pair<int, int>> runs; // stage, calls
  } const cases[] = {
      {BOWL_FAST, {{1, 25}, {2, 25}, {3, 75}, {4, 75}, {5, 125}, {6, 1}}},
      {BOWL_SWING, {{1, 25}, {2, 25}, {3, 75}, {4, 75}, {5, 125}, {6, 1}}},
      // Spin skips the first and the fourth stage.
      {BOWL_LEG_SPIN, {{2, 25}, {3, 75}, {5, 125}, {6, 1}}},
      {BOWL_OFF_SPIN, {{2, 25}, {3, 75}, {5, 125}, {6, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    game->bowler.kind = c.kind;
    EXPECT_EQ(runs_of(run()), c.runs);
    EXPECT_EQ(match_intro.stage, 1);
    EXPECT_EQ(match_intro.counter, 0);
    EXPECT_EQ(match_intro.ball_kind, 0);
  }
}

TEST_F(MatchIntroTest, EachStageStartShowsItsViewAndNeverAnEmptyOne) {
  const CameraPresetTable* const general = &CAMERA_GENERAL;
  const CameraPresetTable* const batsman = &CAMERA_BATSMAN;
  const CameraPresetTable* const bowler = &CAMERA_BOWLER;
  const CameraPresetTable* const intro = &CAMERA_INTRO;
  struct Case {
    int s;
    bool spin;
    int ball_kind;
    const CameraPresetTable* remembered;
    int pick;
    const CameraPresetTable* view;
  } const cases[] = {
      {0, false, 2, nullptr, 0, intro},   {0, false, 1, nullptr, 1, intro},
      {0, true, 2, nullptr, 0, nullptr},  {1, false, 2, nullptr, 1, general},
      {1, false, 1, nullptr, 0, bowler},  {1, true, 1, nullptr, 0, intro},
      {2, false, 2, nullptr, 0, batsman}, {2, false, 1, nullptr, 0, general},
      {2, false, 1, nullptr, 1, batsman}, {2, true, 1, nullptr, 1, general},
      {3, false, 2, batsman, 1, general}, {3, false, 1, batsman, 1, general},
      {3, false, 1, general, 1, batsman}, {3, false, 1, general, 0, general},
      {3, true, 2, general, 0, nullptr},  {4, false, 3, nullptr, 0, bowler},
      {4, true, 1, nullptr, 1, bowler},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "s " << c.s << " spin " << c.spin << " kind " << c.ball_kind);
    EXPECT_EQ(match_intro_view(c.s, c.spin, c.ball_kind, c.remembered, c.pick), c.view);
  }
  // A spin bowler never reaches the stage starts that show nothing.
  game->bowler.kind = BOWL_OFF_SPIN;
  std::vector<int> starts;
  for (int call = 0; call < 400 && UpdateMatchIntro(game) == 0; ++call)
    starts.push_back(game->shot_queue.write_index);
  // Stage starts 2, 3 and 5 each queue one shot.
  EXPECT_EQ(starts.front(), 1);
  EXPECT_EQ(starts.back(), 3);
}

TEST_F(MatchIntroTest, TheGeneralViewNeverRepeatsItsVariant) {
  // Ball kind 2 with a pace bowler shows the general view at two stage starts.
  std::vector<int> variants;
  for (int sequence = 0; sequence < 8; ++sequence) {
    for (int call = 0; call < 400; ++call) {
      if (UpdateMatchIntro(game) == 1) break;
      if (call == 25 || call == 125) variants.push_back(match_intro.last_general); // stage starts 2 and 4
    }
  }
  ASSERT_GE(variants.size(), 16u);
  for (size_t i = 1; i < variants.size(); ++i) EXPECT_NE(variants[i], variants[i - 1]) << i;
}

TEST_F(MatchIntroTest, AWorldThatNeverDrawsHasNoLeadIn) {
  replay_headless = 1;
  EXPECT_EQ(UpdateMatchIntro(game), 1);
  EXPECT_EQ(match_intro.counter, 0);
  EXPECT_EQ(game->shot_queue.write_index, 0);
  replay_headless = 0;
}

} // namespace
