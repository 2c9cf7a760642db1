/*
 * Checks how motion captures are parsed and loaded: ZXY angle triples becoming quaternions, the
 * rigid frame's turn order, the leg and shoulder fix-ups, text captures read by joint name,
 * refusal of damaged files, five-part sections, a second load into a full record, and the mapping
 * from paths to motion indices. one_frame builds a one-frame binary with skeletal_bin and parses
 * it straight from memory, and turn then judges each resulting quaternion by where it sends a
 * point. The MotionFiles tests instead write bytes into a scratch folder with put and hand the
 * returned path to motion_load. Those tests reset RootPath in SetUp before any load.
 */
#include "app/file_load.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/internal/angles.h"
#include "sim/capture_tables.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using engine_test::memory_reader;
using engine_test::near_point;
using engine_test::skeletal_bin;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// Degrees to radians, pi / 180; the binary captures built here carry radians.
constexpr float kDeg = 0.017453292f;

// A turn is judged by where it sends a point, not by its components, since q and -q give the same
// turn but differ in every component.
D3DXVECTOR4 turn(const D3DXQUATERNION& q, const D3DXVECTOR4& p) {
  D3DXMATRIX m;
  quat_to_matrix(&m, &q);
  D3DXVECTOR4 out;
  vec_transform(&out, &m, &p);
  return out;
}

// True when the squared length is within 1e-5 of 1, so a fix-up that edits components must leave
// the quaternion normalised.
bool unit(const D3DXQUATERNION& q) {
  return std::fabs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1.0f) < 1e-5f;
}

// One frame with the root at (1, 2, 3) and one joint's angles in degrees.
SkeletalMotionData* one_frame(const uint32_t type, const int joint, const float z, const float x,
                              const float y) {
  // Only the chosen joint gets angles; for every other joint the callback returns early, leaving
  // whatever skeletal_bin put there.
  const std::string bytes = skeletal_bin(
      1, [](int) { return D3DXVECTOR4(1, 2, 3, 1); },
      [=](int, const int j, float* const zxy) {
        if (j != joint) return;
        zxy[0] = z * kDeg;
        zxy[1] = x * kDeg;
        zxy[2] = y * kDeg;
      });
  SkeletalMotionData* data = nullptr;
  // EXPECT rather than ASSERT because gtest's ASSERT macros need a void function; callers must
  // check the returned pointer themselves.
  EXPECT_EQ(motion_parse_skeletal_bin(&data, type, reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<uint32_t>(bytes.size())),
            1);
  return data;
}

// Capture files in a scratch folder named by the game's relative paths.
class MotionFiles : public ::testing::Test {
protected:
  // RootPath is set before each test, so no root prefix left by another test changes how the paths
  // given to motion_load are read.
  void SetUp() override { std::strcpy(RootPath, ".\\"); }
  // Returns the path in the backslash form the game passes to motion_load; a failed write is only
  // a failed expectation, and the path still comes back.
  std::string put(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(write_host_file(m_scratch.at(name), bytes));
    return m_scratch.path() + "\\" + name;
  }
  ScratchFolder m_scratch{"motions"};
};

// A skeletal text capture: the joints in the order given, each frame's
// numbers from values.
std::string skeletal_text(const std::vector<std::string>& joints, const std::string& frames_line,
                          const std::string& frames) {
  // Every joint gets a zero offset and three channels, Z X Y; the frame lines from reversed_frame
  // also start with the root's three position numbers.
  std::string text = "HIERARCHY\n";
  for (size_t i = 0; i < joints.size(); ++i)
    text +=
        std::string(i == 0 ? "ROOT " : "JOINT ") + joints[i] + "\n{\n OFFSET 0 0 0\n CHANNELS 3 Z X Y\n}\n";
  // The frames line is taken whole so that cases can write odd forms such as "Frames : 1" or a
  // count too large for the text.
  return text + "MOTION\n" + frames_line + "\nFrame Time: 0.04\n" + frames;
}

// The root first, then the engine's joints from last to first, so file order differs from engine
// order and the parser has to map each joint by name.
std::vector<std::string> all_joints_reversed() {
  std::vector<std::string> names;
  names.push_back("root");
  for (int j = JOINT_COUNT - 1; j >= 1; --j) names.push_back(g_Joints[j].name);
  return names;
}

// One frame of numbers for the reversed joint list: the root, then joint
// (24 - k)'s angles as k, 2k, 3k degrees.
std::string reversed_frame(const int bias) {
  std::string frame = "1 2 3 ";
  // The bias goes on the first two angles only: with bias 300, k = 2 gives 302, 304 and 6 degrees.
  for (int k = 0; k < JOINT_COUNT; ++k)
    frame +=
        std::to_string(k + bias) + " " + std::to_string(2 * k + bias) + " " + std::to_string(3 * k) + " ";
  return frame + "\n";
}

} // namespace

TEST(MotionAngles, ZXYMeansTurnedAboutYThenXThenZ) {
  struct Case {
    float z, x, y;
    D3DXVECTOR4 point, expected;
  } const cases[] = {
      {90, 0, 0, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {0, 90, 0, {0, 1, 0, 1}, {0, 0, 1, 1}},
      {0, 0, 90, {0, 0, 1, 1}, {1, 0, 0, 1}},
      {90, 90, 0, {0, 1, 0, 1}, {0, 0, 1, 1}},  // Z first would give (-1, 0, 0)
      {90, 0, 90, {0, 0, 1, 1}, {0, 1, 0, 1}},  // Z first would give (1, 0, 0)
      {0, 90, 90, {1, 0, 0, 1}, {0, 1, 0, 1}},  // X first would give (0, 0, -1)
      {270, 0, 0, {1, 0, 0, 1}, {0, -1, 0, 1}}, // radians are not wrapped, the turn is the same
  };
  // JOINT_BACK is used because neither the leg nor the shoulder fix-ups tested below touch it.
  // Trace for (90, 90, 0) on (0, 1, 0): Y does nothing, X 90 gives (0, 0, 1), and Z 90 leaves that
  // alone.
  for (const Case& c : cases) {
    SkeletalMotionData* const data = one_frame(MOTION_SKELETAL_KNEES, JOINT_BACK, c.z, c.x, c.y);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(
        near_point(turn(data->rotations[JOINT_BACK], c.point), c.expected.x, c.expected.y, c.expected.z))
        << c.z << " " << c.x << " " << c.y;
    // The root position goes through untouched by the angle conversion.
    EXPECT_TRUE(near_point(data->roots[0], 1, 2, 3));
    EXPECT_TRUE(unit(data->rotations[JOINT_BACK]));
    skeletal_data_free(data);
  }
}

TEST(MotionAngles, RigidFramesTurnByTheThirdTripleFirst) {
  // M1 a quarter turn about Z, M2 about X, M3 none: M3 x M2 x M1 takes (0, 1, 0)
  // about X to (0, 0, 1), which Z leaves; M1 first would give (-1, 0, 0).
  std::string bytes(MOTION_HEADER_BYTES, 'H');
  // Three position floats, then three angle triples; the first has its quarter turn in slot one
  // (Z), the second in slot two (X).
  const float frame[12] = {5, 6, 7, 90 * kDeg, 0, 0, 0, 90 * kDeg, 0, 0, 0, 0};
  const uint32_t count = 1;
  // After MOTION_HEADER_BYTES of filler come a 4-byte frame count in host byte order and twelve
  // floats per frame.
  bytes.append(reinterpret_cast<const char*>(&count), 4);
  bytes.append(reinterpret_cast<const char*>(frame), sizeof frame);
  RigidMotionData* data = nullptr;
  ASSERT_EQ(motion_parse_rigid_bin(&data, reinterpret_cast<const uint8_t*>(bytes.data()),
                                   static_cast<uint32_t>(bytes.size())),
            1);
  EXPECT_TRUE(near_point(data->positions[0], 5, 6, 7));
  EXPECT_TRUE(near_point(turn(data->rotations[0], D3DXVECTOR4(0, 1, 0, 1)), 0, 0, 1));
  rigid_data_free(data);
}

TEST(MotionFixUps, LegTurnsGoUnlessTheTypeKeepsTheKnees) {
  struct Case {
    int joint;
    float z, x, y;
  } const cases[] = {
      {JOINT_LTIBIA, 30, 20, 10},
      {JOINT_RTIBIA, -25, 40, 0},
      {JOINT_LFOOT, 30, 20, 40},  // y >= 0: halved
      {JOINT_RFOOT, 10, 15, -40}, // y < 0: x 0.7
  };
  for (const Case& c : cases) {
    D3DXQUATERNION raw;
    motion_angles_to_quat(&raw, c.z * kDeg, c.x * kDeg, c.y * kDeg);
    SkeletalMotionData* const knees = one_frame(MOTION_SKELETAL_KNEES, c.joint, c.z, c.x, c.y);
    SkeletalMotionData* const fixed = one_frame(MOTION_SKELETAL, c.joint, c.z, c.x, c.y);
    const D3DXQUATERNION kept = knees->rotations[c.joint];
    const D3DXQUATERNION got = fixed->rotations[c.joint];
    // With MOTION_SKELETAL_KNEES only x and z are compared with the raw quaternion.
    EXPECT_FLOAT_EQ(kept.x, raw.x) << c.joint;
    EXPECT_FLOAT_EQ(kept.z, raw.z) << c.joint;
    // Without the knees type, z is dropped for all four leg joints.
    EXPECT_FLOAT_EQ(got.z, 0.0f) << c.joint;
    const bool foot = c.joint == JOINT_LFOOT || c.joint == JOINT_RFOOT;
    // A foot also loses x and has y scaled, 0.5 when the raw y component is non-negative and 0.7
    // when it is negative; a tibia keeps x and y.
    const float x = foot ? 0.0f : raw.x;
    const float y = foot ? raw.y * (raw.y >= 0 ? 0.5f : 0.7f) : raw.y;
    EXPECT_FLOAT_EQ(got.x, x) << c.joint;
    EXPECT_FLOAT_EQ(got.y, y) << c.joint;
    // w is recomputed from the kept components so the length stays 1, with the raw w's sign.
    EXPECT_NEAR(got.w, std::copysign(std::sqrt(1 - x * x - y * y), raw.w), 1e-6f) << c.joint;
    skeletal_data_free(knees);
    skeletal_data_free(fixed);
  }
}

TEST(MotionFixUps, TheShoulderTwistMovesIntoTheDummyAsAUnitTurn) {
  for (const uint32_t type : {MOTION_SKELETAL, MOTION_SKELETAL_KNEES}) {
    // The left shoulder turned 40 degrees about X and 30 about Z.
    D3DXQUATERNION raw;
    motion_angles_to_quat(&raw, 30 * kDeg, 40 * kDeg, 0);
    SkeletalMotionData* const data = one_frame(type, JOINT_LSHOULDERJ, 30, 40, 0);
    const D3DXQUATERNION shoulder = data->rotations[JOINT_LSHOULDERJ];
    const D3DXQUATERNION dummy = data->rotations[JOINT_LDUMMY_SHO];
    // Under both types the twist about X leaves the shoulder, which stays unit length.
    EXPECT_FLOAT_EQ(shoulder.x, 0.0f);
    EXPECT_TRUE(unit(shoulder));
    // The dummy had no turn: it becomes the twist (s, 0, 0, c) itself.
    EXPECT_NEAR(dummy.x, raw.x, 1e-6f);
    EXPECT_NEAR(dummy.w, std::sqrt(1 - raw.x * raw.x), 1e-6f);
    EXPECT_TRUE(unit(dummy));
    // The other side had nothing to move.
    EXPECT_TRUE(near_point(turn(data->rotations[JOINT_RDUMMY_SHO], D3DXVECTOR4(1, 2, 3, 1)), 1, 2, 3));
    skeletal_data_free(data);
  }
}

TEST(MotionText, ReadsJointsInHierarchyOrderAndDegreesLikeTheBinaryForm) {
  const std::string text =
      skeletal_text(all_joints_reversed(), "Frames: 2", reversed_frame(0) + reversed_frame(300));
  TokenReader reader = memory_reader(text);
  SkeletalMotionData* data = nullptr;
  ASSERT_EQ(motion_parse_skeletal_text(&data, MOTION_SKELETAL_KNEES, &reader, "test"), 2);
  const std::vector<std::string> order = all_joints_reversed();
  for (int f = 0; f < 2; ++f) {
    EXPECT_TRUE(near_point(data->roots[f], 1, 2, 3));
    for (int k = 0; k < JOINT_COUNT; ++k) {
      // Rotations are stored per frame in engine joint order, f * JOINT_COUNT + joint, whatever
      // order the file lists them in.
      const int joint = joint_from_name(order[k].c_str());
      if (joint == JOINT_LSHOULDERJ || joint == JOINT_RSHOULDERJ || joint == JOINT_LDUMMY_SHO ||
          joint == JOINT_RDUMMY_SHO)
        continue; // the shoulder fix-up changes these
      // 300 degrees more is the same turn: each angle is wrapped first.
      D3DXQUATERNION expected;
      // Built from unwrapped radians: for k = 2 and f = 1 that is 302, 304 and 6 degrees. The
      // result is compared by turned points, because wrapping may flip the quaternion's sign.
      motion_angles_to_quat(&expected, (k + 300.0f * f) * kDeg, (2 * k + 300.0f * f) * kDeg, 3 * k * kDeg);
      const D3DXQUATERNION got = data->rotations[f * JOINT_COUNT + joint];
      const D3DXVECTOR4 p(0.3f, -0.5f, 0.8f, 1);
      const D3DXVECTOR4 a = turn(got, p), b = turn(expected, p);
      EXPECT_TRUE(near_point(a, b.x, b.y, b.z, 1e-3f)) << order[k] << " frame " << f;
    }
  }
  skeletal_data_free(data);

  // "Frames" apart from its colon: the count is the second token after it.
  const std::string apart = skeletal_text(all_joints_reversed(), "Frames : 1", reversed_frame(0));
  TokenReader other = memory_reader(apart);
  ASSERT_EQ(motion_parse_skeletal_text(&data, MOTION_SKELETAL, &other, "test"), 1);
  skeletal_data_free(data);
}

TEST_F(MotionFiles, CorruptCapturesAreRefusedAndLeaveTheRecordEmpty) {
  const std::string good = skeletal_bin(
      3, [](int f) { return D3DXVECTOR4(f, 0, 0, 1); }, nullptr);
  std::string huge = good;
  // All four count bytes 0xFF give 4294967295 frames, which must be refused rather than allocated.
  huge[MOTION_HEADER_BYTES] = huge[MOTION_HEADER_BYTES + 1] = huge[MOTION_HEADER_BYTES + 2] =
      huge[MOTION_HEADER_BYTES + 3] = '\xFF';
  std::string zero = good;
  std::memset(&zero[MOTION_HEADER_BYTES], 0, 4);
  std::vector<std::string> missing = all_joints_reversed();
  // Dropping the last listed joint leaves one fewer than JOINT_COUNT.
  missing.pop_back();
  std::vector<std::string> repeated = all_joints_reversed();
  // The second listed name appears twice.
  repeated.back() = repeated[1];
  std::vector<std::string> unknown = all_joints_reversed();
  unknown.back() = "tail";
  const std::string frame = reversed_frame(0);
  struct Case {
    const char* what;
    uint32_t type;
    std::string file; // ".bin" names are binary
    std::string bytes;
  } const cases[] = {
      {"shorter than a header", MOTION_SKELETAL, "a.bin", good.substr(0, 10)},
      {"no frames", MOTION_SKELETAL, "b.bin", zero},
      {"frame count past the file", MOTION_SKELETAL, "c.bin", good.substr(0, good.size() - 1)},
      {"frame count of four billion", MOTION_SKELETAL, "d.bin", huge},
      {"missing file", MOTION_SKELETAL, "never_written.bin", ""},
      {"rigid frame count past the file", MOTION_RIGID, "e.bin",
       good.substr(0, MOTION_HEADER_BYTES + 4 + 47)},
      {"five-part frame count past the file", MOTION_FIVE_PART, "f.bin",
       good.substr(0, MOTION_HEADER_BYTES + 4 + 119)},
      {"23 joints", MOTION_SKELETAL, "g.bvh", skeletal_text(missing, "Frames: 1", frame)},
      {"a joint twice", MOTION_SKELETAL, "h.bvh", skeletal_text(repeated, "Frames: 1", frame)},
      {"an unknown joint", MOTION_SKELETAL, "i.bvh", skeletal_text(unknown, "Frames: 1", frame)},
      {"frames cut short", MOTION_SKELETAL, "j.bvh",
       skeletal_text(all_joints_reversed(), "Frames: 2", frame + frame.substr(0, frame.size() / 2))},
      {"a count the text cannot hold", MOTION_SKELETAL, "k.bvh",
       skeletal_text(all_joints_reversed(), "Frames: 100000000", frame)},
      {"a word among the numbers", MOTION_SKELETAL, "l.bvh",
       skeletal_text(all_joints_reversed(), "Frames: 1", "1 2 three" + frame.substr(5))},
      {"no MOTION", MOTION_SKELETAL, "m.bvh", "HIERARCHY ROOT root { OFFSET 0 0 0 }"},
      {"a type the loader does not know", 300, "n.bin", good},
  };
  for (const Case& c : cases) {
    // Empty bytes stand for a file never written, so only the path is formed.
    const std::string name = c.bytes.empty() ? m_scratch.path() + "\\" + c.file : put(c.file, c.bytes);
    CMotion motion = {};
    testing::internal::CaptureStdout();
    // A refusal returns -1, prints "error" followed by the path, and leaves the record empty with
    // all three data pointers null.
    EXPECT_EQ(motion_load(&motion, c.type, name.c_str()), -1) << c.what;
    EXPECT_NE(testing::internal::GetCapturedStdout().find("error " + name), std::string::npos) << c.what;
    EXPECT_EQ(motion.type, MOTION_EMPTY) << c.what;
    EXPECT_EQ(motion.skel, nullptr) << c.what;
    EXPECT_EQ(motion.rigid, nullptr) << c.what;
    EXPECT_EQ(motion.parts, nullptr) << c.what;
  }
}

TEST_F(MotionFiles, FivePartSectionsMustAgreeAndTheBailsStayUp) {
  // Each section has its own MOTION header; each frame line has six numbers, and the third is z.
  const auto section = [](const int frames, const float z) {
    std::string s = "MOTION\nFrames: " + std::to_string(frames) + "\nFrame Time: 0.04\n";
    for (int f = 0; f < frames; ++f) s += "1 2 " + std::to_string(z) + " 0 0 0\n";
    return s;
  };
  std::string text;
  for (int part = 0; part < MOTION_PART_COUNT; ++part) text += section(2, 1.0f);
  CMotion motion = {};
  ASSERT_EQ(motion_load(&motion, MOTION_FIVE_PART, put("stumps.txt", text).c_str()), 2);
  // The first two parts come out at z 2.5 whatever the file says, while the rest keep the file's
  // 1.0.
  for (int f = 0; f < 2; ++f)
    for (int part = 0; part < MOTION_PART_COUNT; ++part)
      EXPECT_FLOAT_EQ(motion.parts->positions[f * MOTION_PART_COUNT + part].z, part < 2 ? 2.5f : 1.0f)
          << part;
  motion_free(&motion);

  struct Case {
    const char* what;
    int counts[5];
  } const cases[] = {
      {"a later section longer", {2, 2, 2, 3, 2}},
      {"a later section shorter", {3, 3, 1, 3, 3}},
      {"four sections", {2, 2, 2, 2, 0}},
  };
  // Here sections disagree on frame count, or one is missing; a count of 0 leaves that section
  // out.
  for (const Case& c : cases) {
    std::string bad;
    for (const int count : c.counts)
      if (count > 0) bad += section(count, 3.0f);
    testing::internal::CaptureStdout();
    // motion was freed above, so the record is empty and only the bad sections cause the -1.
    EXPECT_EQ(motion_load(&motion, MOTION_FIVE_PART, put("bad.txt", bad).c_str()), -1) << c.what;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(motion.parts, nullptr) << c.what;
  }
}

TEST_F(MotionFiles, ARecordHoldingDataRefusesASecondLoad) {
  const std::string first = put("first.bin", skeletal_bin(
                                                 2, [](int) { return D3DXVECTOR4(7, 0, 0, 1); }, nullptr));
  const std::string second = put("second.bin", skeletal_bin(
                                                   5, [](int) { return D3DXVECTOR4(9, 0, 0, 1); }, nullptr));
  CMotion motion = {};
  ASSERT_EQ(motion_load(&motion, MOTION_SKELETAL, first.c_str()), 2);
  testing::internal::CaptureStdout();
  // While the record holds data, a load is refused for every type, and the first capture's frames
  // remain.
  for (const uint32_t type : {MOTION_SKELETAL, MOTION_SKELETAL_KNEES, MOTION_RIGID, MOTION_FIVE_PART})
    EXPECT_EQ(motion_load(&motion, type, second.c_str()), -1) << type;
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(motion.type, MOTION_SKELETAL);
  EXPECT_EQ(motion_frames(&motion), 2);
  EXPECT_FLOAT_EQ(motion.skel->roots[1].x, 7.0f);
  // Freeing succeeds once; after that, and on null, it returns -1.
  EXPECT_EQ(motion_free(&motion), 0);
  EXPECT_EQ(motion_free(&motion), -1);
  EXPECT_EQ(motion_free(nullptr), -1);
}

TEST(MotionNames, PathsMapToTheirBanks) {
  struct Case {
    const char* path;
    int index;
  } const cases[] = {
      {"captures\\batsman\\shots\\stance_0.bin", 300},
      {"captures\\batsman\\movement\\stance_0.bin", 430},
      {"captures\\batsman\\shots\\Stance_0.bin", -1},
      {"captures\\batsman\\shots\\stance_0", -1},
      {"captures\\batsman\\shots\\revsweep_0.bin", 399},
      {"captures\\bowler\\appeal_fast_edge_out.bin", 100},
      {"captures\\fielder\\walk_loop.bin", 125},
      {"captures\\bowler\\turn_for_stumps1.bin", 127},
      {"captures\\batsman\\movement\\run_dive_getup_pt2_0.bin", 442},
      {"captures\\keeper\\appeal\\appeal_one_hand.bin", 600},
      {"captures\\keeper\\catch_side_chest.bin", 611}, // row 632 names the same file: the first wins
      {"captures\\keeper\\stumping\\stumping_chest.bin", 648},
      {"captures\\fielder\\milling\\chatting.bin", 200},
      {"captures\\fielder\\catch_running_in_celebrate.bin", 293},
      {"captures\\fielder\\catch_side_chest.bin", 240},
      {"captures\\keeper\\milling\\chatting.bin", -1},
      {"", -1},
  };
  // Matching is exact: case-sensitive, and the ".bin" extension is required.
  for (const Case& c : cases) EXPECT_EQ(GetMotionIndex(c.path), c.index) << c.path;
  EXPECT_EQ(GetMotionIndex(nullptr), -1);

  // Every catalogued path resolves to its own index, but for the repeated keeper row.
  ASSERT_EQ(motion_catalogue_count(), 101 + KEEPER_CAPTURE_COUNT + FIELDER_CAPTURE_COUNT);
  char path[MOTION_PATH_MAX + 1];
  for (int i = 0; i < motion_catalogue_count(); ++i) {
    const int index = motion_catalogue_entry(i, path);
    // Index 632 names the same file as 611, so the lookup finds 611 first.
    EXPECT_EQ(GetMotionIndex(path), index == 632 ? 611 : index) << path;
  }
  // An entry past the end gives -1.
  EXPECT_EQ(motion_catalogue_entry(motion_catalogue_count(), path), -1);
}
