/*
 * Exercises skeleton parsing, loading a skeleton from a packed archive, and posing. The tests
 * cover bind-pose points for each model type, the refusal of malformed hierarchies, bone matrices
 * against plain products, the hands-only partial pose, and a player pose that fills its draw
 * block. The helpers in the anonymous namespace do the shared work: they parse the shared test
 * skeleton text and reset its pose, build Z and X rotations from degrees, and recompute every bone
 * as inverse bind × local × bind × parent bone. That lets posing results be compared bit for bit.
 * Tests that change RootPath set it back to ".\\" at their end.
 */
#include "app/file_load.h"
#include "app/pack_archive.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/motion.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using engine_test::memory_reader;
using engine_test::near_point;
using engine_test::test_skeleton_text;

namespace {

// Parses the text for the given model type, then resets the pose. A parse that does not report
// JOINT_COUNT only records a failure: the skeleton is still returned, and later checks run on
// whatever was filled.
Skeleton parsed(const int mmode, const std::string& text = test_skeleton_text()) {
  Skeleton skeleton = {};
  TokenReader reader = memory_reader(text);
  EXPECT_EQ(skeleton_parse(&skeleton, mmode, &reader), JOINT_COUNT);
  skeleton_reset_pose(&skeleton);
  return skeleton;
}

D3DXMATRIX turn_z(const float degrees) {
  D3DXMATRIX m;
  // 0.017453292 is pi / 180, turning degrees into the radians D3DX expects.
  D3DXMatrixRotationZ(&m, degrees * 0.017453292f);
  return m;
}

D3DXMATRIX turn_x(const float degrees) {
  D3DXMATRIX m;
  D3DXMatrixRotationX(&m, degrees * 0.017453292f);
  return m;
}

// The bones as the plain products make them: inverse bind x turn x bind, then
// x the parent's bone.
void bones_by_products(D3DXMATRIX* const out, const Skeleton& s) {
  // The root has no parent, so its bone lacks the trailing parent factor. Each later joint
  // multiplies by out[parent], which must already be written, so the loop relies on
  // g_JointComposeOrder listing every parent before its children.
  out[JOINT_ROOT] = s.inverse_bind[JOINT_ROOT] * s.local[JOINT_ROOT] * s.bind[JOINT_ROOT];
  for (const int8_t j : g_JointComposeOrder)
    out[j] = s.inverse_bind[j] * s.local[j] * s.bind[j] * out[joint_parent_index(j)];
}

// Each of the 16 elements may differ from the identity by at most 1e-6.
bool is_identity(const D3DXMATRIX& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(m.m[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f) return false;
  return true;
}

} // namespace

// The test skeleton in the skeleton's file units: the left hand at (40, 0, 10),
// its end 2 further along x; points reach mesh space turned a quarter about Z
// ((x, y, z) to (-y, x, z)) and scaled by 0.26.
TEST(Skeleton, BindPointsAndHandEndsByModelType) {
  // Worked number: for 5921, hand_x is 2.2, so the left hand end lies at y = 42.2 × 0.26 = 10.972
  // and z = 9.3 × 0.26 = 2.418.
  struct Case {
    int mmode;
    float hand_x; // the end offset 2 scaled, in skeleton units
  } const cases[] = {{5921, 2.2f}, {5920, 1.7f}, {5923, 1.7f}};
  for (const Case& c : cases) {
    const Skeleton s = parsed(c.mmode);
    EXPECT_TRUE(near_point(s.lhand_end, 0, (40 + c.hand_x) * 0.26f, 9.3f * 0.26f)) << c.mmode;
    EXPECT_TRUE(near_point(s.rhand_end, 0, -(40 + c.hand_x) * 0.26f, 9.3f * 0.26f)) << c.mmode;
    // The head end uses the factor 1.7 for all three model types, unlike the hand ends.
    EXPECT_TRUE(near_point(s.head_end, 0, 0, 4 * 1.7f * 0.26f)) << c.mmode;
  }
  const Skeleton s = parsed(5920);
  // Bind position of the left hand: the skeleton's (40, 0, 10) turned to (0, 40, 10) and scaled by
  // 0.26 gives (0, 10.4, 2.6).
  EXPECT_TRUE(near_point(skeleton_bind_position(&s, JOINT_LHAND), 0, 10.4f, 2.6f));
  EXPECT_TRUE(near_point(skeleton_bind_position(&s, JOINT_RFOOT), 0, -1.3f, -11.7f));
  EXPECT_TRUE(near_point(skeleton_bind_position(&s, JOINT_HEAD), 0, 0, 10.4f));
  // The inverse bind's translation row holds the negated bind position, here -10.4 in y.
  EXPECT_FLOAT_EQ(s.inverse_bind[JOINT_LHAND].m[3][1], -10.4f);
}

TEST(Skeleton, AHierarchyWithoutEachJointOnceIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    std::string text;
  } const cases[] = {
      {"a joint missing", test_skeleton_text("ltibia")},
      {"the root missing", test_skeleton_text("root")},
      {"a joint twice", test_skeleton_text(nullptr, "rhumerus")},
      {"an offset of two numbers", "ROOT root { OFFSET 1 2 } JOINT back { OFFSET 0 0 10 }"},
      {"an offset cut off", "ROOT root { OFFSET 1"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    Skeleton skeleton;
    // Filling with 0x5A before taking the copy makes any byte a failing parse writes show up in
    // the memcmp that follows.
    std::memset(&skeleton, 0x5A, sizeof skeleton);
    const Skeleton before = skeleton;
    TokenReader reader = memory_reader(c.text);
    EXPECT_LT(skeleton_parse(&skeleton, 5920, &reader), 0) << c.what;
    EXPECT_EQ(std::memcmp(&skeleton, &before, sizeof skeleton), 0) << c.what;
  }
  // Names of neither joints nor end sites are passed over.
  std::string extra = test_skeleton_text();
  // Inserts an unknown joint just before MOTION. parsed() still checks for JOINT_COUNT, and the
  // left hand must keep its bind position.
  extra.insert(extra.find("MOTION"), "JOINT tail\n{\n OFFSET 9 9 9\n}\n");
  const Skeleton with_extra = parsed(5920, extra);
  EXPECT_TRUE(near_point(skeleton_bind_position(&with_extra, JOINT_LHAND), 0, 10.4f, 2.6f));
}

TEST(Skeleton, LoadsItsEntryFromTheSkeletonPack) {
  // Builds a one-entry pack in memory and writes it as models/players/skeletons.dat inside a
  // scratch folder. RootPath is then pointed there, with a trailing backslash, so LoadSkeleton
  // reads from that folder.
  const test_support::ScratchFolder scratch("skeletons");
  const std::string text = test_skeleton_text();
  const std::vector<PackSource> files = {
      {"skeletons\\skeleton.bvh", reinterpret_cast<const uint8_t*>(text.data()),
       static_cast<uint32_t>(text.size())},
  };
  std::vector<uint8_t> pack, table;
  ASSERT_EQ(pack_build(files.data(), files.size(), 1, &pack, &table), 0);
  ASSERT_TRUE(test_support::write_host_file(scratch.at("models/players/skeletons.dat"),
                                            std::string(pack.begin(), pack.end())));
  std::snprintf(RootPath, sizeof RootPath, "%s\\", scratch.path().c_str());

  Skeleton skeleton = {};
  EXPECT_EQ(LoadSkeleton(&skeleton, 5921, "skeletons\\skeleton.bvh"), JOINT_COUNT);
  EXPECT_TRUE(near_point(skeleton.lhand_end, 0, 42.2f * 0.26f, 9.3f * 0.26f));
  const Skeleton before = skeleton;
  // A name the pack does not hold fails and leaves every byte of the loaded skeleton as it was.
  EXPECT_LT(LoadSkeleton(&skeleton, 5921, "skeletons\\bl8k_new.bvh"), 0);
  EXPECT_EQ(std::memcmp(&skeleton, &before, sizeof skeleton), 0);
  std::strcpy(RootPath, ".\\");
}

TEST(Pose, TurnsOfNoJointGiveIdentityBones) {
  const Skeleton s = parsed(5920);
  D3DXMATRIX bones[JOINT_COUNT];
  // After skeleton_reset_pose the local turns are identities, so each inverse bind × I × bind ×
  // parent collapses to the identity, parent by parent.
  pose_bone_matrices(bones, &s);
  for (int j = 0; j < JOINT_COUNT; ++j) EXPECT_TRUE(is_identity(bones[j])) << j;
}

// Headless posing builds only the chains to the hands: their bones must have
// the bits of the whole pose's, and both the bits of the plain products,
// whatever the turns.
TEST(Pose, TheHandsAloneGetTheBonesOfTheWholePose) {
  struct Case {
    const char* what;
    float step;               // degrees between the joints' turns
    bool mirrored;            // quaternions (x, y, z, w) as (-x, y, -z, w): exact zeros become -0
    void (*touch)(Skeleton*); // a turn made otherwise, or null
  } const cases[] = {
      {"bind pose", 0, false, nullptr},
      {"bind pose mirrored", 0, true, nullptr},
      {"every joint turned", 37.5f, false, nullptr},
      {"every joint turned, mirrored", 37.5f, true, nullptr},
      {"quarter turns", 90, false, nullptr},
      {"quarter turns, mirrored", 90, true, nullptr},
      {"a turn that also moves", 37.5f, false, [](Skeleton* s) { s->local[JOINT_LRADIUS].m[3][1] = 0.25f; }},
      {"a turn with a -0 below it", 37.5f, false,
       [](Skeleton* s) { s->local[JOINT_RHUMERUS].m[3][2] = -0.0f; }},
      {"a turn that is not finite", 37.5f, false,
       [](Skeleton* s) { s->local[JOINT_LSHOULDERJ].m[1][2] = INFINITY; }},
  };
  for (const Case& c : cases) {
    Skeleton s = parsed(5920);
    for (int j = 0; j < JOINT_COUNT; ++j) {
      D3DXQUATERNION q;
      // Joint j gets the angles step·j, step·j/2 and -step, converted to radians, so no two joints
      // share a turn unless step is 0.
      motion_angles_to_quat(&q, c.step * j * 0.017453292f, c.step * 0.5f * j * 0.017453292f,
                            -c.step * 0.017453292f);
      if (c.mirrored) q = D3DXQUATERNION(-q.x, q.y, -q.z, q.w);
      quat_to_matrix(&s.local[j], &q);
    }
    // The back also gets a Z turn multiplied on after its quaternion turn. This makes one local
    // matrix a product rather than a pure rotation.
    s.local[JOINT_BACK] = s.local[JOINT_BACK] * turn_z(c.step);
    if (c.touch != nullptr) c.touch(&s);
    D3DXMATRIX expected[JOINT_COUNT], bones[JOINT_COUNT], hands[JOINT_COUNT];
    bones_by_products(expected, s);
    pose_bone_matrices(bones, &s);
    pose_bone_matrices_of(hands, &s, JOINTS_TO_HANDS);
    for (int j = 0; j < JOINT_COUNT; ++j) {
      // memcmp compares bits, so a -0 against +0 or a different rounding order fails. Posing must
      // reproduce the plain products exactly, even for the non-finite and -0 cases.
      EXPECT_EQ(std::memcmp(&bones[j], &expected[j], sizeof bones[j]), 0) << c.what << ", joint " << j;
      // Only joints in the JOINTS_TO_HANDS mask are compared for the hands-only pose; the other
      // entries of hands are never read.
      if (JOINTS_TO_HANDS & joint_bit(j)) {
        EXPECT_EQ(std::memcmp(&hands[j], &expected[j], sizeof hands[j]), 0)
            << c.what << ", hands, joint " << j;
      }
    }
  }
}

// The back turned a quarter about Z and the left upper arm a quarter about X:
// the hand first swings about the shoulder's line, then the whole arm about the back.
TEST(Pose, BonesComposeChildBeforeParent) {
  // Worked number: a 90° Z turn of the back maps the hand (0, 10.4, 2.6) to (-10.4, 0, 2.6).
  // Adding the 90° X turn of the humerus brings it to (-5.2, 0, 7.8), which puts the shoulder
  // pivot at (0, 5.2, 2.6) in bind space. The moved case adds the root (1, 2, 3) to every point.
  struct Case {
    const char* what;
    float back_z, humerus_x;
    D3DXVECTOR4 root;
    D3DXVECTOR4 hand, hand_end, head_top, pelvis;
  } const cases[] = {
      {"bind pose",
       0,
       0,
       {0, 0, 0, 1},
       {0, 10.4f, 2.6f, 1},
       {0, 10.842f, 2.418f, 1},
       {0, 0, 12.168f, 1},
       {0, 0, 0, 1}},
      {"back turned",
       90,
       0,
       {0, 0, 0, 1},
       {-10.4f, 0, 2.6f, 1},
       {-10.842f, 0, 2.418f, 1},
       {0, 0, 12.168f, 1},
       {0, 0, 0, 1}},
      {"back and arm turned",
       90,
       90,
       {0, 0, 0, 1},
       {-5.2f, 0, 7.8f, 1},
       {-5.382f, 0, 8.242f, 1},
       {0, 0, 12.168f, 1},
       {0, 0, 0, 1}},
      {"moved",
       0,
       0,
       {1, 2, 3, 1},
       {1, 12.4f, 5.6f, 1},
       {1, 12.842f, 5.418f, 1},
       {1, 2, 15.168f, 1},
       {1, 2, 3, 1}},
  };
  for (const Case& c : cases) {
    Skeleton s = parsed(5920);
    // The two locals are set outright; a turn of 0 gives the identity, as in the bind-pose case.
    s.local[JOINT_BACK] = turn_z(c.back_z);
    s.local[JOINT_LHUMERUS] = turn_x(c.humerus_x);
    s.root = c.root;
    D3DXMATRIX bones[JOINT_COUNT];
    pose_bone_matrices(bones, &s);
    D3DXVECTOR4 left, right, body[BODY_POINT_COUNT];
    skeleton_hand_points(&s, bones, &left, &right);
    skeleton_body_points(&s, bones, body);
    EXPECT_TRUE(near_point(body[BODY_LHAND], c.hand.x, c.hand.y, c.hand.z)) << c.what;
    EXPECT_TRUE(near_point(left, c.hand_end.x, c.hand_end.y, c.hand_end.z)) << c.what;
    EXPECT_TRUE(near_point(body[BODY_HEAD_TOP], c.head_top.x, c.head_top.y, c.head_top.z)) << c.what;
    EXPECT_TRUE(near_point(body[BODY_PELVIS], c.pelvis.x, c.pelvis.y, c.pelvis.z)) << c.what;
  }
}

TEST(Pose, PlayerPoseFillsTheModelAndTheDrawBlock) {
  engine_test::EngineTables tables;
  cmodel* const model = engine_test::make_player_model(3, 5920);
  model->level->skeleton.root = D3DXVECTOR4(1, 2, 3, 1);
  LightRig& rig = tables.engine().lights;
  // The shadow matrix element 0.5 and the direction matrix element 7 are markers, so the daylight
  // checks can tell that the rig's matrices reached the block.
  mat_identity(&rig.shadow_matrix);
  rig.shadow_matrix.m[1][1] = 0.5f;
  rig.a.direction_matrix.m[0][1] = 7.0f;
  D3DXMATRIX world;
  mat_identity(&world);
  PlayerDrawBlock block = {};

  struct Case {
    const char* what;
    int mode, ends;
    // Worked number: changing ends from 0 to 1 flips the signs of the expected x and z, from
    // (-0.20267, 0.81390) to (0.20267, -0.81390).
    float x, z; // where (0, 5, 0) falls on the plane y = 0.1
  } const cases[] = {
      {"floodlit", 1, 0, -0.20267f, 0.81390f},
      {"floodlit, ends changed", 1, 1, 0.20267f, -0.81390f},
  };
  for (const Case& c : cases) {
    rig.light_mode = c.mode;
    rig.ends = c.ends;
    // The root goes back to the origin for each floodlit case, so only the light decides where the
    // shadow falls.
    model->level->skeleton.root = D3DXVECTOR4(0, 0, 0, 1);
    pose_player(model, &world, &block, 1);
    D3DXVECTOR4 shadow;
    const D3DXVECTOR4 p(0, 5, 0, 1);
    vec_transform(&shadow, &block.shadow_light, &p);
    // Divides by w to land the projected point on the plane.
    const D3DXVECTOR4 on_plane(shadow.x / shadow.w, shadow.y / shadow.w, shadow.z / shadow.w, 1);
    EXPECT_TRUE(near_point(on_plane, c.x, 0.1f, c.z, 1e-4f)) << c.what;
  }
  rig.light_mode = 0;
  model->level->skeleton.root = D3DXVECTOR4(1, 2, 3, 1);
  pose_player(model, &world, &block, 1);
  EXPECT_EQ(block.posed, 1);
  EXPECT_FLOAT_EQ(block.skin_world.m[3][2], 3.0f);
  EXPECT_FLOAT_EQ(block.shadow_light.m[1][1], 0.5f) << "the rig's shadow matrix in daylight";
  EXPECT_FLOAT_EQ(block.light_directions.m[0][1], 7.0f);
  // These are the bind-pose hand end and hand plus the root (1, 2, 3): 10.842 + 2 = 12.842 and
  // 2.418 + 3 = 5.418.
  EXPECT_TRUE(near_point(model->hand_points[0], 1, 12.842f, 5.418f));
  EXPECT_TRUE(near_point(model->joint_points[BODY_LHAND], 1, 12.4f, 5.6f));
  EXPECT_TRUE(near_point(model->level->skeleton.root_copy, 1, 2, 3));
}
