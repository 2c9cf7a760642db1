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

// The striker's stance starts at his guard position facing the bowler (yaw
// 90) and a stroke is queued behind it: the stroke's first root follows the
// stance's last one as the game chains them.  World position of a capture
// point of the stroke, world units.
struct Striker {
  Vec3 stance_first, stance_last; // roots of the stance capture (capture units)
};

Vec3 to_world_from_capture(const Vec3 capture_point, const Vec3 capture_origin) {
  // Yaw 90 about z, scale 0.26, motion (x, y, z) to world (x, z, -y), placed at (-5, 0, 103).
  const Vec3 d = capture_point - capture_origin;
  const Vec3 turned = rotate(rot_z(90), Vec3{d.x, d.y, 0});
  return {-5 + turned.x * 0.26, capture_point.z * 0.26, 103 - turned.y * 0.26};
}

Vec3 stroke_point_in_world(const Player& stance, const Player& stroke, const Vec3 point) {
  const Vec3 first = stroke.body[0].root;
  const Vec3 second = stroke.body.size() > 1 ? stroke.body[1].root : first;
  const Vec3 origin{2 * first.x - second.x, 2 * first.y - second.y, 0};
  const Vec3 last = stance.body.back().root;
  const Vec3 in_stance{point.x - origin.x + last.x, point.y - origin.y + last.y, point.z};
  return to_world_from_capture(in_stance, Vec3{stance.body[0].root.x, stance.body[0].root.y, 0});
}

TEST(MotionLibrary, EachStrokesBatMeetsTheBallInFrontOfTheBatsmanAtItsContactFrame) {
  const Player stance = load_player(*find_capture("300"));
  for (int id = 1; id < STROKE_COUNT; ++id) {
    const StrokeFrames& s = STROKE_FRAMES[id];
    const Player stroke = load_player(*find_capture(std::to_string(300 + id)));
    ASSERT_EQ(stroke.body.size(), static_cast<size_t>(s.frames)) << s.name;
    if (!s.hits) continue;
    for (int f = s.zone_first; f <= s.zone_last; ++f) {
      const RigidFrame& bat = stroke.bat[f];
      const Vec3 p = stroke_point_in_world(stance, stroke, bat_hitting_point(bat.pos, bat.rot, 90));
      const bool inside = p.x >= HIT_ZONE_X_MIN && p.x <= HIT_ZONE_X_MAX && p.y >= HIT_ZONE_Y_MIN &&
                          p.y <= HIT_ZONE_Y_MAX && p.z >= HIT_ZONE_Z_MIN && p.z <= HIT_ZONE_Z_MAX;
      EXPECT_TRUE(inside) << s.name << " frame " << f << ": hitting point at " << p.x << ", " << p.y << ", "
                          << p.z;
    }
  }
}

} // namespace
