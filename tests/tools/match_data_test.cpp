// The match data the builder writes, judged as play through the simulation
// uses it: the captains' fields, the strokes' flight and the computer
// batsmen's appetite for runs.
#include "app/file_load.h"
#include "app/game_object.h"
#include "platform/paths.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/field_settings.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"
#include "tests/support/clean_hit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

class ShippedMatchData : public ::testing::Test {
protected:
  void SetUp() override {
    path_allow_root(WENDMOOR_DATA_DIR);
    std::snprintf(RootPath, sizeof RootPath, "%s\\", WENDMOOR_DATA_DIR);
  }
  void TearDown() override { std::strcpy(RootPath, ".\\"); }
};

// Degrees off the straight line down the ground, as the striker (at z 103)
// sees a point.
float angle_from_striker(const D3DXVECTOR4& p) {
  return std::fabs(std::atan2(p.x, 103.0f - p.z)) * 57.29578f;
}

// The bowler fields the straight ball, so no captain stands a fielder of the
// ring in front of him: mid-off and mid-on stand wide enough to leave the
// straight drive a way past the three of them.
TEST_F(ShippedMatchData, NoFielderOfTheRingStandsInTheBowlersLine) {
  InitFieldSettings();
  const FieldPositionRecord* const table = field_positions();
  for (int kind = 0; kind < FIELD_KINDS; ++kind)
    for (int folder = 0; folder < FIELD_FOLDERS; ++folder)
      for (int preset = 0; preset < FIELD_NAMED_PRESETS; ++preset) {
        if (!FieldPresetOffered(kind, folder, preset)) continue;
        const int8_t* const field = FieldSettingBlock(preset, folder, kind);
        for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) {
          const FieldPositionRecord& p = table[field[i]];
          if ((p.flags & FIELD_OUTSIDE_CIRCLE) != 0 || p.position.z > -100.0f) continue;
          EXPECT_GT(angle_from_striker(p.position), 12.0f)
              << "kind " << kind << " folder " << folder << " preset " << preset << ": "
              << GetFieldPositionName(p.name) << " at " << p.position.x << ", " << p.position.z;
        }
      }
}

// Ticks a cleanly timed hit of this aim takes to run `distance` from where
// the bat met the ball (physics units), with the game's own ball physics; -1
// when it stops short.
int ticks_to_run(const ShotAim& aim, const D3DXVECTOR4& at, const int file, const int condition,
                 const float distance) {
  BallState ball = test_support::launch_clean_hit(aim, at, file, condition);
  for (int tick = 1; tick < 1500 && std::hypot(ball.vel.x, ball.vel.z) > 0.01f; ++tick) {
    ball_update(&ball, BALL_TICK_DT);
    if (100.0f * std::hypot(ball.pos.x - at.x, ball.pos.z - at.z) >= distance) return tick;
  }
  return -1;
}

// A cleanly struck drive keeps its pace past the first bounce and runs
// through the ring (about 400 from the bat) before a fielder there could
// cover the ground to it, from nearly every point between shin and hip height
// where the bat may meet the ball: an attacking stroke well before, a
// controlled drive before he could walk in to it.  Hit flat into the turf
// they lost most of their speed at the first bounces from one point in three
// and every drive in front of square was fielded.
TEST_F(ShippedMatchData, DrivesRunThroughTheRing) {
  LoadConfigs();
  constexpr float RING = 400.0f;
  const struct {
    int type;
    float widest;    // degrees off straight: the type's strokes hit in front of square
    int before_tick; // a ring fielder covers about 90 by tick 50, 115 by 60
  } kinds[] = {{2, 180.0f, 50}, {1, 60.0f, 60}};
  for (const auto& k : kinds) {
    int strokes = 0;
    for (int shot = 1; shot < SHOT_ID_COUNT; ++shot) {
      const ShotAttributes& record = shot_attributes[shot];
      const ShotAim& aim = record.aim[0][2];
      const float off_straight = std::fabs(aim.Direction - 2048.0f) / 4096.0f * 360.0f;
      if (record.Type != k.type || aim.Power <= 0.0f || off_straight > k.widest) continue;
      ++strokes;
      for (const int file : {0, 2})
        for (int condition = 1; condition < PITCH_CONDITION_COUNT; ++condition) {
          int through = 0, hits = 0;
          for (float y = 0.1f; y < 0.42f; y += 0.05f)
            for (const float z : {0.9f, 1.0f, 1.1f}) {
              const int t = ticks_to_run(aim, D3DXVECTOR4(0.15f, y, z, 1.0f), file, condition, RING);
              through += t > 0 && t < k.before_tick;
              ++hits;
            }
          EXPECT_GE(through * 7, hits * 6) << shot_file_names[shot] << " file " << file << " condition "
                                           << condition << ": " << through << " of " << hits;
        }
    }
    EXPECT_GE(strokes, k.type == 2 ? 10 : 3) << "type " << k.type;
  }
}

} // namespace
