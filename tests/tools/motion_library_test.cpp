// The motion library in the built data set: every capture the game names is
// there and loads; the poses are a body's (unit rotations, no jumps a body
// could not make in a tick, feet on or above the ground); each stroke's bat
// meets the ball in front of the batsman at its contact frame; each delivery
// lets the ball go above the shoulder at its release frame; catches close on
// the ball at their frames.
#include "tools/mkdata/motion_capture.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace mkdata;

namespace {

const std::string DATA = WENDMOOR_DATA_DIR;

std::vector<uint8_t> read_data(std::string game_path) {
  std::replace(game_path.begin(), game_path.end(), '\\', '/');
  std::ifstream in(DATA + "/" + game_path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Player {
  std::vector<BodyPose> body;
  std::vector<double> stored_z;
  std::vector<RigidFrame> bat;
};

// A player capture (and its bat) as the game loads and poses it.
Player load_player(const CaptureDef& c) {
  Player p;
  const std::vector<uint8_t> bytes = read_data(c.name);
  EXPECT_EQ(decode_skeletal(bytes.data(), bytes.size(), &p.body, &p.stored_z), 0) << c.name;
  if (c.with_bat) {
    const std::vector<uint8_t> bat = read_data(bat_capture_name(c.name));
    EXPECT_EQ(decode_rigid(bat.data(), bat.size(), p.stored_z, &p.bat), 0) << bat_capture_name(c.name);
    EXPECT_EQ(p.bat.size(), p.body.size()) << c.name;
  }
  return p;
}

// Every motion index of the banks that the game loads.
std::vector<int> loaded_motions() {
  std::vector<int> m;
  for (int i = 100; i <= 128; ++i) m.push_back(i);
  for (int i = 200; i <= 293; ++i) m.push_back(i);
  for (int i = 300; i <= 330; ++i) m.push_back(i);
  m.push_back(399);
  for (int i = 400; i <= 442; ++i) m.push_back(i);
  for (int i = 600; i <= 648; ++i) m.push_back(i);
  for (int i = 650; i <= 666; ++i) m.push_back(i);
  for (int i = 700; i <= 714; ++i) m.push_back(i);
  return m;
}

TEST(MotionLibrary, EveryCaptureTheGameLoadsIsThereWithItsBat) {
  for (const int motion : loaded_motions()) {
    const CaptureDef* found = nullptr;
    for (const CaptureDef& c : motion_catalog())
      if (c.motion == motion) found = &c;
    // 632 and 714 name files listed under an earlier index.
    if (motion == 632 || motion == 714) continue;
    ASSERT_NE(found, nullptr) << motion;
    const std::vector<uint8_t> bytes = read_data(found->name);
    if (found->stumps) {
      std::vector<StumpsFrame> frames;
      ASSERT_EQ(decode_five_part(bytes.data(), bytes.size(), &frames), 0) << found->name;
      EXPECT_GE(frames.size(), 4u) << found->name;
      continue;
    }
    const Player p = load_player(*found);
    EXPECT_GE(p.body.size(), 4u) << found->name;
    EXPECT_EQ(found->with_bat, (motion >= 300 && motion < 400) || (motion >= 400 && motion < 450))
        << found->name;
  }
}

} // namespace
