// The motion library in the built data set: every capture the game names is
// there and loads; the poses are a body's (unit rotations, no jumps a body
// could not make in a tick, feet on or above the ground); each stroke's bat
// meets the ball in front of the batsman at its contact frame; each delivery
// lets the ball go above the shoulder at its release frame; catches close on
// the ball at their frames.
#include "app/pack_archive.h"
#include "engine/engine.h"
#include "engine/joints.h"
#include "engine/motion.h"
#include "engine/motion_names.h"
#include "platform/paths.h"
#include "tests/support/scratch_files.h"
#include "tools/mkdata/motion_capture.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace mkdata;

namespace {

const std::string DATA_FOLDER = WENDMOOR_DATA_DIR;

std::vector<uint8_t> read_data(std::string game_path) {
  std::replace(game_path.begin(), game_path.end(), '\\', '/');
  return test_support::read_host_bytes(DATA_FOLDER + "/" + game_path);
}

struct Player {
  std::vector<BodyPose> body;
  std::vector<double> stored_z;
  std::vector<RigidFrame> bat;
};

// The engine keeps a turn as the quaternion whose column matrix is the
// file's row-vector matrix: the inverse of the turn in the usual sense.
Quat from_engine(const D3DXQUATERNION& q) { return conjugate(Quat{q.x, q.y, q.z, q.w}); }

// A player capture (and its bat) read by the engine's own loaders, posed as
// the game poses it (the root's height squeezed and lifted, the bat's height
// measured against the player's).  The data builder's own reader agrees.
Player load_player(const CaptureDef& c) {
  Player p;
  const std::vector<uint8_t> bytes = read_data(c.name);
  SkeletalMotionData* body = nullptr;
  const int frames =
      motion_parse_skeletal_bin(&body, MOTION_SKELETAL, bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_GT(frames, 0) << c.name;
  if (frames <= 0) return p;
  for (int f = 0; f < frames; ++f) {
    BodyPose b;
    const D3DXVECTOR4& root = body->roots[f];
    b.root = {root.x, root.y, posed_root_height(root.z)};
    p.stored_z.push_back(root.z);
    for (int j = 0; j < JOINT_COUNT; ++j) b.local[j] = from_engine(body->rotations[f * JOINT_COUNT + j]);
    p.body.push_back(b);
  }
  skeletal_data_free(body);
  std::vector<BodyPose> ours;
  EXPECT_EQ(decode_skeletal(bytes.data(), bytes.size(), &ours, nullptr), 0) << c.name;
  EXPECT_EQ(ours.size(), p.body.size()) << c.name;
  for (size_t f = 0; f < ours.size() && f < p.body.size(); f += 7)
    for (int j = 0; j < JOINT_COUNT; ++j)
      EXPECT_LT(rotation_angle(conjugate(ours[f].local[j]) * p.body[f].local[j]), 1e-3)
          << c.name << " frame " << f << " joint " << j << ": the builder reads its file as the game does";
  if (c.with_bat) {
    const std::vector<uint8_t> b = read_data(bat_capture_name(c.name));
    RigidMotionData* bat = nullptr;
    const int n = motion_parse_rigid_bin(&bat, b.data(), static_cast<uint32_t>(b.size()));
    EXPECT_EQ(n, frames) << bat_capture_name(c.name);
    for (int f = 0; f < n && f < frames; ++f) {
      const D3DXVECTOR4& at = bat->positions[f];
      p.bat.push_back({{at.x, at.y, at.z - p.stored_z[f] * 0.11 + 1.5}, from_engine(bat->rotations[f])});
    }
    if (n > 0) rigid_data_free(bat);
  }
  return p;
}

// Every capture the game names (its motion-name table: the fixed names, the
// keeper's and the fielders' tables) is a capture of the library at that
// index, in the data set with at least four frames and, for a batsman, his
// bat's capture beside it; and the captures the banks load by their own
// names (umpires, stumps) are there too.
TEST(MotionLibrary, EveryCaptureTheGameNamesIsThereWithItsBat) {
  char path[MOTION_PATH_MAX + 1];
  int named = 0;
  for (int i = 0; i < motion_catalogue_count(); ++i, ++named) {
    const int index = motion_catalogue_entry(i, path);
    const CaptureDef* c = find_capture(path);
    ASSERT_NE(c, nullptr) << path;
    EXPECT_EQ(GetMotionIndex(c->name.c_str()), index == 632 ? 611 : index) << path;
    if (index != 632) {
      EXPECT_EQ(c->motion, index) << path;
    }
    const Player p = load_player(*c);
    EXPECT_GE(p.body.size(), 4u) << path;
    const bool batsman = (index >= 300 && index <= 330) || index == 399 || (index >= 400 && index <= 442);
    EXPECT_EQ(c->with_bat, batsman) << path;
    if (batsman) {
      EXPECT_EQ(p.bat.size(), p.body.size()) << path;
    }
  }
  EXPECT_GE(named, 244); // 101 fixed names, 49 keeper rows, 94 fielder rows
  for (const CaptureDef& c : motion_catalog()) {
    if (c.motion < 650) continue;
    const std::vector<uint8_t> bytes = read_data(c.name);
    if (c.stumps) {
      FivePartMotionData* parts = nullptr;
      EXPECT_GE(motion_parse_five_part_bin(&parts, bytes.data(), static_cast<uint32_t>(bytes.size())), 4)
          << c.name;
      if (parts) five_part_data_free(parts);
    } else {
      EXPECT_GE(load_player(c).body.size(), 4u) << c.name;
    }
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

// A capture started at a point with a yaw: world position of a capture point.
Vec3 placed_in_world(const Vec3 point, const Vec3 first_root, const Vec3 start, const double yaw) {
  const Vec3 d{point.x - first_root.x, point.y - first_root.y, 0};
  const Vec3 m = rotate(rot_z(yaw), d);
  return {start.x + m.x * 0.26, point.z * 0.26, start.z - m.y * 0.26};
}

TEST(MotionLibrary, EachDeliveryLetsTheBallGoAboveTheShoulderAtItsReleaseFrame) {
  struct Mark {
    int kind;
    Vec3 start;
    double yaw;
  };
  const Mark marks[] = {
      {1, {15, 0, -278}, 90}, {2, {10, 0, -142}, -90}, {3, {10, 0, -142}, -90}, {4, {15, 0, -255}, 90}};
  for (const Mark& m : marks) {
    const DeliveryFrames* d = nullptr;
    for (const DeliveryFrames& x : DELIVERY_FRAMES)
      if (x.kind == m.kind) d = &x;
    ASSERT_NE(d, nullptr);
    const Player p = load_player(*find_capture(std::to_string(d->motion)));
    ASSERT_EQ(p.body.size(), static_cast<size_t>(d->frames)) << d->name;
    const BodyPoints at = forward_kinematics(player_skeleton(), p.body[d->release], SKELETON_USE_BOWLER);
    EXPECT_GT(at.hand_point[1].z, at.pos[JOINT_RHUMERUS].z + 15)
        << d->name << ": the hand is up over the shoulder";
    const Vec3 w = placed_in_world(at.hand_point[1], p.body[0].root, m.start, m.yaw);
    EXPECT_NEAR(w.y, d->release_height, 1.0) << d->name;
    EXPECT_NEAR(w.x, d->release_x, 1.5) << d->name;
    EXPECT_NEAR(w.z, d->release_z, 2.5) << d->name << ": released at the crease";
    // The ball is still in the hand on the way up: the hand rises into the release.
    const BodyPoints before =
        forward_kinematics(player_skeleton(), p.body[d->release - 2], SKELETON_USE_BOWLER);
    EXPECT_LT(before.hand_point[1].z, at.hand_point[1].z + 2) << d->name;
  }
}

// Joint rotations of every player capture are unit quaternions, and no joint
// turns between two frames further than a body can in 40 ms; the root moves
// no further than a sprinter.
TEST(MotionLibrary, PosesAreABodysWithoutJumps) {
  constexpr double kMaxJointTurn = 1.75; // radians a frame (100 degrees)
  constexpr double kMaxRootStep = 14.0;  // capture units a frame
  for (const CaptureDef& c : motion_catalog()) {
    if (c.stumps) continue;
    const Player p = load_player(c);
    for (size_t f = 0; f < p.body.size(); ++f) {
      for (int j = 0; j < JOINT_COUNT; ++j) {
        const Quat q = p.body[f].local[j];
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0, 1e-3) << c.name << " frame " << f;
        if (f > 0) {
          const Quat a = p.body[f - 1].local[j];
          EXPECT_LT(rotation_angle(conjugate(a) * q), kMaxJointTurn)
              << c.name << " frame " << f << " joint " << g_Joints[j].name;
        }
      }
      if (f > 0) {
        const Vec3 d = p.body[f].root - p.body[f - 1].root;
        EXPECT_LT(length(d), kMaxRootStep) << c.name << " frame " << f;
      }
    }
  }
}

// No part of a player goes below the ground, and a player who is not
// running, jumping or diving always touches it (a foot, a hand, or lying on it).
TEST(MotionLibrary, FeetStayOnOrAboveTheGround) {
  constexpr double kBelow = -1.0;     // capture units below the ground a sole may press
  constexpr double kOnGround = 2.5;   // a sole this near the ground is on it
  constexpr double kJointDepth = 4.0; // a joint lies this far inside the body
  for (const CaptureDef& c : motion_catalog()) {
    if (c.stumps) continue;
    const Player p = load_player(c);
    for (size_t f = 0; f < p.body.size(); ++f) {
      const BodyPoints b = forward_kinematics(player_skeleton(), p.body[f], SKELETON_USE_PLAYER);
      double lowest = 1e9;
      for (const int side : {0, 1}) {
        Vec3 sole[3];
        sole_points(b, side, sole);
        for (const Vec3& v : sole) {
          EXPECT_GE(v.z, kBelow) << c.name << " frame " << f << (side ? " right" : " left") << " sole";
          lowest = std::min(lowest, v.z);
        }
      }
      // Hands pushing on the ground hold a body up too.
      for (const Vec3& h : b.hand_point) lowest = std::min(lowest, h.z);
      for (int j = 0; j < JOINT_COUNT; ++j) {
        EXPECT_GE(b.pos[j].z, kBelow) << c.name << " frame " << f << " " << g_Joints[j].name;
        // Lying or kneeling, the body itself is on the ground (its joints
        // within a body's half thickness of it).
        lowest = std::min(lowest, b.pos[j].z - kJointDepth);
      }
      if (!c.leaves_ground) {
        EXPECT_LT(lowest, kOnGround) << c.name << " frame " << f << ": both feet off the ground";
      }
    }
  }
}

// How near the ground a posed body comes: its soles, its hands, and its
// joints less a body's half thickness (capture units).
double lowest_point(const BodyPoints& b) {
  constexpr double kJointDepth = 4.0;
  double lowest = 1e9;
  for (const int side : {0, 1}) {
    Vec3 sole[3];
    sole_points(b, side, sole);
    for (const Vec3& v : sole) lowest = std::min(lowest, v.z);
  }
  for (const Vec3& h : b.hand_point) lowest = std::min(lowest, h.z);
  for (int j = 0; j < JOINT_COUNT; ++j) lowest = std::min(lowest, b.pos[j].z - kJointDepth);
  return lowest;
}

// A dive leaves the ground, takes the ball in the air over every frame the
// game may meet it at, and only then comes down.
TEST(MotionLibrary, ADiveTakesTheBallInTheAirBeforeItLands) {
  constexpr double kOnGround = 2.5;
  for (const int motion : {233, 246}) {
    const CaptureFrames* cf = nullptr;
    for (const CaptureFrames& c : CAPTURE_FRAMES)
      if (c.motion == motion) cf = &c;
    ASSERT_NE(cf, nullptr) << motion;
    const Player p = load_player(*find_capture(std::to_string(motion)));
    ASSERT_EQ(p.body.size(), static_cast<size_t>(cf->frames)) << cf->name;
    auto lowest = [&](const int f) {
      return lowest_point(forward_kinematics(player_skeleton(), p.body[f], SKELETON_USE_PLAYER));
    };
    EXPECT_LT(lowest(0), kOnGround) << cf->name << ": starts on his feet";
    for (int f = cf->hold_first - 2; f <= cf->hold_last; ++f)
      EXPECT_GT(lowest(f), kOnGround) << cf->name << " frame " << f << ": on the ground at the take";
    int down = -1;
    for (int f = cf->hold_last + 1; f < cf->frames && down < 0; ++f)
      if (lowest(f) < kOnGround) down = f;
    EXPECT_GT(down, cf->hold_last) << cf->name << ": never lands";
    EXPECT_LT(down, cf->hold_last + 10) << cf->name << ": lands late";
  }
}

// A take closes both hands on the ball at its catch point and holds it there
// over the frames the game may meet the ball at; a throw lets go with the
// arm moving at its release frame.
TEST(MotionLibrary, TakesCloseTheHandsOnTheBallAndThrowsLetGoOnTheSwing) {
  for (const CaptureFrames& cf : CAPTURE_FRAMES) {
    const CaptureDef* c = find_capture(std::to_string(cf.motion));
    ASSERT_NE(c, nullptr) << cf.name;
    EXPECT_NE(c->name.find(cf.name), std::string::npos) << cf.motion << " is " << c->name;
    const Player p = load_player(*c);
    ASSERT_EQ(p.body.size(), static_cast<size_t>(cf.frames)) << cf.name;
    auto hands = [&](const int f) {
      return forward_kinematics(player_skeleton(), p.body[f], SKELETON_USE_PLAYER);
    };
    if (cf.hold_first >= 0 && cf.motion != 636) {
      const Vec3 first = hands(cf.hold_first).hand_point[1];
      for (int f = cf.hold_first; f <= cf.hold_last; ++f) {
        const BodyPoints b = hands(f);
        EXPECT_LT(length(b.hand_point[0] - b.hand_point[1]), 8.0)
            << cf.name << " frame " << f << ": hands apart";
        EXPECT_LT(length(b.hand_point[1] - first), 6.0)
            << cf.name << " frame " << f << ": hands off the ball";
      }
    }
    if (cf.release >= 0) {
      const Vec3 before = hands(cf.release - 1).hand_point[1], after = hands(cf.release + 1).hand_point[1];
      EXPECT_GT(length(after - before), 5.0) << cf.name << ": the arm is still at the release";
    }
  }
}

// The text of an entry of a pack of the data set.
std::string pack_entry(const std::string& pack, const std::string& entry) {
  path_allow_root(DATA_FOLDER.c_str());
  DTArchive archive;
  if (archive.Open((DATA_FOLDER + "/" + pack).c_str(), "rb", 0, 0, nullptr) != 0) return "";
  DTArchiveFile file;
  if (archive.OpenFile(entry.c_str(), &file) != 0) return "";
  std::string text(file.size, '\0');
  archive.ReadFile(text.data(), 1, text.size(), &file);
  archive.CloseFile(&file);
  return text;
}

std::vector<std::string> tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Each skeleton names every joint once, with its offset, and the three end
// sites, before its motion section.
TEST(MotionLibrary, SkeletonPackHoldsTheThreeSkeletonsWithEveryJoint) {
  for (const char* entry :
       {"skeletons\\skeleton.bvh", "skeletons\\skeleton_x.bvh", "skeletons\\bl8k_new.bvh"}) {
    const std::vector<std::string> t = tokens(pack_entry("models/players/skeletons.dat", entry));
    ASSERT_FALSE(t.empty()) << entry;
    int seen[JOINT_COUNT] = {};
    int ends = 0;
    size_t i = 0;
    for (; i < t.size() && t[i] != "MOTION"; ++i) {
      if ((t[i] != "ROOT" && t[i] != "JOINT") || i + 5 >= t.size()) continue;
      const std::string& name = t[i + 1];
      EXPECT_EQ(t[i + 2], "{") << entry << " " << name;
      EXPECT_EQ(t[i + 3], "OFFSET") << entry << " " << name;
      if (name == "lhandend" || name == "rhandend" || name == "headend") {
        ++ends;
        continue;
      }
      const int joint = joint_from_name(name.c_str());
      ASSERT_GE(joint, 0) << entry << ": " << name;
      ++seen[joint];
    }
    EXPECT_LT(i, t.size()) << entry << ": no motion section";
    for (int j = 0; j < JOINT_COUNT; ++j) EXPECT_EQ(seen[j], 1) << entry << ": " << g_Joints[j].name;
    EXPECT_EQ(ends, 3) << entry;
  }
}

// Every record of the blend configuration is ten tokens whose two capture
// names are captures of the library, and the records fit the game's table.
TEST(MotionLibrary, BlendConfigurationJoinsCapturesOfTheLibrary) {
  const std::vector<std::string> t = tokens(pack_entry("captures\\mbc.dat", "mbc\\MBCFG_PC.mbc"));
  int records = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != "Capture") continue;
    ASSERT_LT(i + 9, t.size()) << "a record cut short";
    ++records;
    for (const size_t k : {i + 1, i + 2}) {
      EXPECT_NE(find_capture(t[k]), nullptr) << t[k];
      EXPECT_GE(GetMotionIndex(t[k].c_str()), 0) << t[k];
    }
    const int mode = std::stoi(t[i + 4]), frames = std::stoi(t[i + 6]);
    EXPECT_TRUE(mode >= 0 && mode <= 2) << t[i + 1] << " " << t[i + 2];
    // An overlap reads the frames it overlaps out of the first capture.
    const Player from = load_player(*find_capture(t[i + 1]));
    EXPECT_LT(frames * (mode == 0 ? 0 : 1), static_cast<int>(from.body.size())) << t[i + 1];
  }
  EXPECT_GT(records, 50);
  EXPECT_LE(records, 998);
}

} // namespace

namespace {

const CaptureDef* capture_of_motion(const int motion) {
  for (const CaptureDef& c : motion_catalog())
    if (c.motion == motion) return &c;
  return nullptr;
}

// Ground the pelvis covers from the first frame to frame `to`, and on into
// the capture that follows (one more frame's step), capture units.
double ground_covered(const Player& p, const size_t to) {
  if (p.body.size() < 2 || to >= p.body.size()) return 0;
  const double step = p.body[to].root.x - p.body[to - 1].root.x;
  return p.body[to].root.x - p.body[0].root.x + (to + 1 == p.body.size() ? step : 0);
}

// The runs a hit offers are reckoned on a first run of 94 ticks and 115 to
// 119 for each further one.  The first run from the shot (the start, four
// loops, the turn to the frame where it grounds the bat) takes a little
// longer, 100, so a run judged to the last ticks is lost to the return; each
// further run (the rest of the turn, its second part and five loops) takes
// 119.  A run that ends is started in place of its last loop and grounds the
// bat as late as the turn would: the running captures take those times and
// cover the ground between the creases in them.
TEST(MotionLibrary, RunsBetweenTheWicketsTakeTheTimesTheRunsOfferedAllow) {
  const CaptureDef* start = capture_of_motion(424);
  const CaptureDef* loop = capture_of_motion(421);
  const CaptureDef* turn_1 = capture_of_motion(426);
  const CaptureDef* turn_2 = capture_of_motion(427);
  const CaptureDef* into_crease = capture_of_motion(420);
  ASSERT_TRUE(start && loop && turn_1 && turn_2 && into_crease);
  const Player s = load_player(*start), l = load_player(*loop), t1 = load_player(*turn_1),
               t2 = load_player(*turn_2), in = load_player(*into_crease);
  constexpr int GROUNDED = 14, GROUNDED_INTO_CREASE = 29;
  ASSERT_GT(t1.body.size(), static_cast<size_t>(GROUNDED));
  ASSERT_GT(in.body.size(), static_cast<size_t>(GROUNDED_INTO_CREASE));
  EXPECT_EQ(s.body.size() + 4 * l.body.size() + GROUNDED, 100u);
  EXPECT_EQ(s.body.size() + 3 * l.body.size() + GROUNDED_INTO_CREASE, 100u);
  EXPECT_EQ(t1.body.size() + t2.body.size() + 5 * l.body.size(), 119u);
  // Pelvis from guard to the far end, world units: the creases are 205.5
  // apart and the bat is grounded about 11 ahead of the pelvis.
  const double first = 0.26 * (ground_covered(s, s.body.size() - 1) +
                               4 * ground_covered(l, l.body.size() - 1) + ground_covered(t1, GROUNDED));
  EXPECT_GT(first, 180.0);
  EXPECT_LT(first, 215.0);
  const double ended =
      0.26 * (ground_covered(s, s.body.size() - 1) + 3 * ground_covered(l, l.body.size() - 1) +
              ground_covered(in, GROUNDED_INTO_CREASE));
  EXPECT_GT(ended, 180.0);
  EXPECT_LT(ended, 215.0);
}

} // namespace

namespace {

// The game starts the fast and swing bowlers' follow-throughs with their
// deliveries' yaw (90) where the ball left the bat: the bowler runs on down
// the pitch towards the striker and off its line, never back to his mark.
TEST(MotionLibrary, FollowThroughsCarryTheBowlerOnTowardsTheStriker) {
  for (const int motion : {111, 120}) {
    const CaptureDef* c = capture_of_motion(motion);
    ASSERT_NE(c, nullptr) << motion;
    const Player p = load_player(*c);
    ASSERT_GT(p.body.size(), 10u) << c->name;
    const Vec3 start{0, 0, -100};
    const Vec3 end = placed_in_world(p.body.back().root, p.body[0].root, start, 90);
    EXPECT_GT(end.z, start.z + 30) << c->name << ": on towards the striker";
    EXPECT_GT(std::fabs(end.x - start.x), 10) << c->name << ": off the line of the pitch";
    for (size_t f = 1; f < p.body.size(); ++f)
      EXPECT_GE(placed_in_world(p.body[f].root, p.body[0].root, start, 90).z + 1.0,
                placed_in_world(p.body[f - 1].root, p.body[0].root, start, 90).z)
          << c->name << " frame " << f << ": never back towards his mark";
  }
}

} // namespace
