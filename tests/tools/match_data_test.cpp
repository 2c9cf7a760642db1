// The match data the builder writes, judged as play through the simulation
// uses it: the captains' fields, the strokes' flight and the computer
// batsmen's appetite for runs.
#include "app/file_load.h"
#include "platform/paths.h"
#include "sim/field_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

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

} // namespace
