/*
 * Checks the joint tables against one another: each joint code's parent and mirror, the order
 * joints are composed in, lookup by name, and the index-based parent and mirror lookups, with -1
 * returned for anything that is not a joint.
 */
#include "engine/joints.h"

#include <gtest/gtest.h>

TEST(Joints, ParentsAndMirrorsFollowTheCodeRules) {
  // Each row is a code with its expected parent and mirror. Code 0 has no parent and is its own
  // mirror, 768 also mirrors to itself, and 999 is not a joint, so both of its answers are -1.
  struct Case {
    int code, parent, mirror;
  } const cases[] = {
      {513, 256, 514}, {259, 0, 260},      {0, -1, 0},    {1027, 771, 1028},
      {768, 512, 768}, {1538, 1282, 1537}, {999, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joint_parent(c.code), c.parent) << c.code;
    EXPECT_EQ(joint_mirror(c.code), c.mirror) << c.code;
  }
}

TEST(Joints, EveryJointIsComposedAfterItsParent) {
  // Only index 0 starts done. The order therefore may never list it, and must list every other
  // index exactly once, each one after its parent.
  bool done[JOINT_COUNT] = {true};
  for (const int joint : g_JointComposeOrder) {
    const int parent = joint_parent_index(joint);
    ASSERT_GE(parent, 0) << joint;
    EXPECT_TRUE(done[parent]) << joint;
    EXPECT_FALSE(done[joint]) << joint;
    done[joint] = true;
  }
  for (int i = 0; i < JOINT_COUNT; ++i) EXPECT_TRUE(done[i]) << i;
}

TEST(Joints, NamesMatchOnTheirFirstTenCharacters) {
  EXPECT_EQ(joint_from_name("lshoulderj"), JOINT_LSHOULDERJ);
  EXPECT_EQ(joint_from_name("lshoulderjoint"), JOINT_LSHOULDERJ);
  EXPECT_EQ(joint_from_name("ltibia"), JOINT_LTIBIA);
  EXPECT_EQ(joint_from_name("lhandend"), -1);
  EXPECT_EQ(joint_from_name("Root"), -1);
  EXPECT_EQ(joint_from_name(nullptr), -1);
  for (int i = 0; i < JOINT_COUNT; ++i) EXPECT_EQ(joint_mirror_index(joint_mirror_index(i)), i);
}

// The index functions answer from tables: they must agree with the codes,
// and refuse indices outside the skeleton.
TEST(Joints, IndexParentsAndMirrorsAgreeWithTheCodes) {
  for (int i = 0; i < JOINT_COUNT; ++i) {
    const int parent = joint_parent(joint_code(i));
    EXPECT_EQ(joint_parent_index(i), parent < 0 ? -1 : joint_index(parent)) << i;
    EXPECT_EQ(joint_mirror_index(i), joint_index(joint_mirror(joint_code(i)))) << i;
  }
  EXPECT_EQ(joint_parent_index(JOINT_ROOT), -1);
  EXPECT_EQ(joint_parent_index(JOINT_LHAND), JOINT_LRADIUS);
  EXPECT_EQ(joint_mirror_index(JOINT_RFOOT), JOINT_LFOOT);
  for (const int outside : {-1, JOINT_COUNT, 1000}) {
    EXPECT_EQ(joint_parent_index(outside), -1) << outside;
    EXPECT_EQ(joint_mirror_index(outside), -1) << outside;
  }
}
