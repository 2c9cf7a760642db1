// A delivery through the in-match loop with the replay recording on: the
// bowler's request starts it, every posed frame is kept, the hit is placed
// in the recording and the end of the ball leaves it ready to play.
#include "engine/model.h"
#include "engine/replay_history.h"
#include "match/flow/replay.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Seen {
  bool requested = false, recording = false;
  bool appealed = false; // the ball went on to an appeal, a stumping or the third umpire
};
Seen g_seen;

void watch(GameObject* game) {
  delivery::observe(game);
  const ReplayControl& r = game->replay;
  g_seen.requested |= r.replay_record_state == REPLAY_RECORD_REQUESTED;
  g_seen.recording |= r.replay_mode == REPLAY_RECORDING;
  // The ball is left as soon as its play is over: the lead-in to the next is not wanted here.
  if (theGAME()->flow.phase != 2) {
    g_seen.appealed =
        theGAME()->flow.phase == 4 || (theGAME()->flow.phase == 6 && game->in_play.dismissal_scene_kind >= 5);
    theGAME()->flow.phase = 10;
  }
}

class DeliveryRecording : public ::testing::Test {
protected:
  void TearDown() override {
    match_tick_observer = delivery::observe;
    m_world.close();
  }
  delivery::World m_world;
};

} // namespace

TEST_F(DeliveryRecording, TheBallIsRecordedFromTheBowlersRequestToItsEnd) {
  ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 7)) << "the data set is incomplete";
  GameObject* const game = theGAME();
  // This world draws nothing: switch the recording on as a shown match has it.
  replay_headless = 0;
  reset_replay(game);
  match_tick_observer = watch;
  // Balls until one is hit into the field and thrown in, which places the hit
  // in the recording (a ball picked up and held ends before any throw).
  bool placed = false;
  for (int ball = 0; ball < 60 && !placed; ++ball) {
    SCOPED_TRACE(ball);
    g_seen = Seen{};
    m_world.set_bowler(STYLE_RIGHT_ARM_MEDIUM_FAST, ball % 6);
    m_world.bowl();
    const ReplayControl& r = game->replay;
    EXPECT_TRUE(g_seen.requested);
    EXPECT_TRUE(g_seen.recording);
    if (g_seen.appealed) {
      // The decision's scene replays the ball: its recording runs on into it.
      EXPECT_EQ(r.replay_mode, REPLAY_RECORDING);
      continue;
    }
    EXPECT_EQ(r.replay_mode, REPLAY_OFF) << "the end of the ball stops the recording";
    EXPECT_EQ(r.replay_record_state, REPLAY_RECORD_IDLE)
        << "and it does not start again before the next ball";
    EXPECT_GT(r.frame_count, 10);
    EXPECT_EQ(r.last_frame, r.frame_count - 1);
    EXPECT_TRUE(replay_has_frames(game));
    const int hit = game->fielding.hit_replay_frame;
    if (hit < 0) continue;
    placed = true;
    EXPECT_GE(hit, 1) << "the bowler's run-up comes first";
    EXPECT_LT(hit, r.frame_count);
  }
  EXPECT_TRUE(placed) << "no ball was hit into the field";
  const ReplayControl& r = game->replay;
  // The bowler's frames are his run: his first and last recorded roots differ.
  ReplayControl& control = game->replay;
  CObject* const bowler = cobject_raw(INDEX_BOWLER);
  const Skeleton* const skeleton = &bowler->model->level->skeleton;
  control.replay_mode = REPLAY_PLAYING;
  control.frame_a = control.frame_b = 1;
  replay_play(bowler);
  const D3DXVECTOR4 first = skeleton->root;
  control.frame_a = control.frame_b = r.last_frame;
  replay_play(bowler);
  const D3DXVECTOR4 last = skeleton->root;
  control.replay_mode = REPLAY_OFF;
  EXPECT_GT(std::fabs(first.z - last.z) + std::fabs(first.x - last.x), 5.0f);
}
