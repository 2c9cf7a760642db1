// The data set's skeletons, captures and blend configuration through the
// engine's own loaders, and its strokes posed as the game poses them: every
// capture the game names loads, every blend names known captures, and the bat
// stays in the batsman's hands.
#include "app/file_load.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "sim/capture_tables.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using engine_test::EngineTables;

namespace {

struct Capture {
  int index;
  std::string path;
  uint32_t type;
};

// The umpires' and the stumps' captures, named by their own banks.
const char* const kUmpire[] = {
    "idle_stand_loop_test",
    "duck_to_avoid_ball",
    "move_to_side_of_crease",
    "toss_pebble",
    "sidestep_ball",
    "repair_wicket",
    "signals\\out1",
    "signals\\out2",
    "signals\\wide",
    "signals\\wide2",
    "signals\\no_ball",
    "signals\\third_umpire",
    "signals\\four",
    "signals\\six",
    "signals\\byes",
    "signals\\leg_byes",
    "signals\\not_out_shake_head",
};
const char* const kStumps[] = {
    "slightly_out_of_position_left",
    "slightly_out_of_position_middle",
    "slightly_out_of_position_right",
    "knocked_out_left",
    "knocked_out_middle",
    "knocked_out_right",
    "wheel_left",
    "wheel_middle",
    "wheel_right",
    "pinned_back_left",
    "pinned_back_middle",
    "pinned_back_right",
    "splayed_left",
    "splayed_right",
    "splayed_right",
};

int bat_offset(const int index) {
  if ((index >= 300 && index <= 330) || index == 399) return MOTION_SHOT_BAT_OFFSET;
  if (index >= 400 && index <= 442) return MOTION_BATSMAN_BAT_OFFSET;
  return 0;
}

// Every capture the game loads, with the motion index it goes to.
std::vector<Capture> library() {
  std::vector<Capture> out;
  char path[MOTION_PATH_MAX + 1];
  for (int i = 0; i < motion_catalogue_count(); ++i) {
    const int index = motion_catalogue_entry(i, path);
    out.push_back({index, path, MOTION_SKELETAL});
    if (const int offset = bat_offset(index)) {
      std::string bat = path;
      bat.replace(bat.size() - 6, 6, "_1.bin");
      out.push_back({index + offset, bat, MOTION_RIGID});
    }
  }
  for (int k = 0; k < 17; ++k)
    out.push_back({650 + k, std::string("captures\\umpire\\") + kUmpire[k] + ".bin", MOTION_SKELETAL});
  for (int k = 0; k < 15; ++k)
    out.push_back({700 + k, std::string("captures\\stumps\\") + kStumps[k] + ".bin", MOTION_FIVE_PART});
  return out;
}

class EngineLibrary : public ::testing::Test {
protected:
  void SetUp() override { std::strcpy(RootPath, ".\\"); }

  // Loads the library into the motion table; the frames of each, or -1.
  void load_all() {
    testing::internal::CaptureStdout();
    for (const Capture& c : library()) {
      CMotion* const motion = cmotion_raw(c.index);
      if (motion->type != MOTION_EMPTY) continue; // a file named twice
      m_frames.push_back({c.path, motion_load(motion, c.type, c.path.c_str())});
    }
    m_stdout = testing::internal::GetCapturedStdout();
  }

  test_support::ScopedWorkingFolder m_data{WENDMOOR_DATA_DIR}; // the game runs in its data folder
  EngineTables m_tables;
  std::vector<std::pair<std::string, int>> m_frames;
  std::string m_stdout;
};

} // namespace

TEST_F(EngineLibrary, SkeletonsAndEveryCaptureLoadWithoutAnError) {
  for (const char* const entry :
       {"skeletons\\skeleton.bvh", "skeletons\\skeleton_x.bvh", "skeletons\\bl8k_new.bvh"})
    for (const int mmode : {MMODE_BATSMAN, MMODE_BOWLER}) {
      Skeleton skeleton = {};
      EXPECT_EQ(LoadSkeleton(&skeleton, mmode, entry), JOINT_COUNT) << entry;
    }
  load_all();
  EXPECT_EQ(m_stdout.find("error"), std::string::npos) << m_stdout;
  for (const auto& [path, frames] : m_frames) EXPECT_GE(frames, 4) << path;
}

TEST_F(EngineLibrary, EveryBlendPairResolves) {
  std::vector<MBCFG> table(MBCFG_TABLE_SIZE);
  const int records = LoadMBCFG(table.data());
  EXPECT_GE(records, 0);
  for (int k = 1; k <= records; ++k) {
    EXPECT_GE(table[k].from, 0) << "record " << k << " to " << table[k].to;
    EXPECT_GE(table[k].to, 0) << "record " << k << " from " << table[k].from;
    EXPECT_TRUE(table[k].mode >= 0 && table[k].mode <= 2) << "record " << k;
  }
}

// Each stroke with its bat, posed frame by frame as the game poses it: a hand
// holds the handle.  The bat's frame has its origin at the grip
// and its x axis down the blade; the handle runs from 5.5 capture units above
// the grip to 1.8 below it.
TEST_F(EngineLibrary, PosedBatsStayInTheHands) {
  load_all();
  engine_test::make_player_model(INDEX_BATSMAN_1, MMODE_BATSMAN);
  cmodel* const model = &m_tables.engine().models[INDEX_BATSMAN_1];
  ASSERT_EQ(LoadSkeleton(&model->level->skeleton, MMODE_BATSMAN, "skeletons\\skeleton.bvh"), JOINT_COUNT);
  CObject* const batsman = engine_test::bind(INDEX_BATSMAN_1);
  engine_test::make_bat_model(INDEX_BAT_1);
  CObject* const bat = engine_test::bind(INDEX_BAT_1);
  const D3DXVECTOR4 guard(-5, 0, 103, 1);
  for (const Capture& c : library()) {
    if (bat_offset(c.index) != MOTION_SHOT_BAT_OFFSET || c.type != MOTION_SKELETAL) continue;
    CMotion* const body = cmotion_raw(c.index);
    CMotion* const stick = cmotion_raw(c.index + bat_offset(c.index));
    ASSERT_EQ(cobject_start_motion_at(batsman, bat, 0, &guard, 90, body, stick, ANIM_PLAY), 0) << c.path;
    float worst = 0;
    int worst_frame = 0;
    for (int f = 0; f < motion_frames(body); ++f) {
      cobject_set_frame(INDEX_BATSMAN_1, f);
      cobject_animate_ex(batsman, bat, 0);
      pose_player_compute(model);
      const D3DXVECTOR4 grip = bat->part_position;
      const D3DXVECTOR4 blade(bat->part_rotation.m[0][0] * 0.26f, bat->part_rotation.m[0][1] * 0.26f,
                              bat->part_rotation.m[0][2] * 0.26f, 0);
      float nearest = 1e9f;
      for (const D3DXVECTOR4& hand : model->hand_points) {
        const D3DXVECTOR4 d(hand.x - grip.x, hand.y - grip.y, hand.z - grip.z, 0);
        const float along = std::clamp((d.x * blade.x + d.y * blade.y + d.z * blade.z) /
                                           (blade.x * blade.x + blade.y * blade.y + blade.z * blade.z),
                                       -5.5f, 1.8f);
        const float ex = d.x - along * blade.x, ey = d.y - along * blade.y, ez = d.z - along * blade.z;
        nearest = std::min(nearest, std::sqrt(ex * ex + ey * ey + ez * ez));
      }
      if (nearest > worst) {
        worst = nearest;
        worst_frame = f;
      }
    }
    EXPECT_LT(worst, 0.5f) << c.path << ": no hand on the handle at frame " << worst_frame;
  }
}

// Every player capture posed as the game poses it (the root's height squeezed
// and lifted, the body turned into the world): no ankle goes below the ground.
TEST_F(EngineLibrary, PosedFeetStayAboveTheGround) {
  load_all();
  engine_test::make_player_model(INDEX_BOWLER, MMODE_BOWLER);
  cmodel* const model = &m_tables.engine().models[INDEX_BOWLER];
  ASSERT_EQ(LoadSkeleton(&model->level->skeleton, MMODE_BOWLER, "skeletons\\skeleton.bvh"), JOINT_COUNT);
  Skeleton* const skeleton = &model->level->skeleton;
  CObject* const player = engine_test::bind(INDEX_BOWLER);
  const D3DXVECTOR4 at(0, 0, 0, 1);
  for (const Capture& c : library()) {
    CMotion* const body = cmotion_raw(c.index);
    if (c.type != MOTION_SKELETAL || body->skel == nullptr) continue;
    cobject_start_motion_at(player, nullptr, 0, &at, 0, body, nullptr, ANIM_PLAY);
    float lowest = 1e9f;
    int lowest_frame = 0;
    for (int f = 0; f < motion_frames(body); ++f) {
      cobject_set_frame(INDEX_BOWLER, f);
      cobject_animate_ex(player, nullptr, 0);
      D3DXMATRIX bones[JOINT_COUNT];
      pose_bone_matrices(bones, skeleton);
      for (const int foot : {JOINT_LFOOT, JOINT_RFOOT}) {
        const D3DXVECTOR4 bind = skeleton_bind_position(skeleton, foot);
        D3DXVECTOR4 ankle;
        vec_transform(&ankle, &bones[foot], &bind);
        if (ankle.y + skeleton->root.y < lowest) {
          lowest = ankle.y + skeleton->root.y;
          lowest_frame = f;
        }
      }
    }
    EXPECT_GE(lowest, 0.0f) << c.path << " frame " << lowest_frame;
  }
}
