// The joint vocabulary of the player skeleton: 24 joints addressed by index
// (the order of every per-joint array: capture rotations, local matrices,
// bone matrices) or by code (depth x 256 + limb; limb 0 spine, 1 left arm,
// 2 right arm, 3 left leg, 4 right leg).  Shared by the engine and by the
// data builder that authors the skeletons and motions.
#pragma once

#include <cstdint>

inline constexpr int JOINT_COUNT = 24;
inline constexpr int JOINT_NAME_MATCH = 10; // names are matched on their first 10 characters

enum JointIndex : int {
  JOINT_ROOT,
  JOINT_BACK,
  JOINT_UPPERBACK,
  JOINT_THORAX,
  JOINT_NECK,
  JOINT_HEAD,
  JOINT_LSHOULDERJ,
  JOINT_LDUMMY_SHO,
  JOINT_LHUMERUS,
  JOINT_LRADIUS,
  JOINT_LHAND,
  JOINT_RSHOULDERJ,
  JOINT_RDUMMY_SHO,
  JOINT_RHUMERUS,
  JOINT_RRADIUS,
  JOINT_RHAND,
  JOINT_RHIPJOINT,
  JOINT_RFEMUR,
  JOINT_RTIBIA,
  JOINT_RFOOT,
  JOINT_LHIPJOINT,
  JOINT_LFEMUR,
  JOINT_LTIBIA,
  JOINT_LFOOT,
};

struct JointInfo {
  const char* name;
  int16_t code;
  int16_t parent_code; // -1: none (the root)
  int16_t mirror_code;
};

// Indexed by JointIndex.
extern const JointInfo g_Joints[JOINT_COUNT];

// Parents before children: the order in which bone matrices are composed
// (the root, index 0, comes first and is not listed).
inline constexpr int JOINT_COMPOSE_ORDER_COUNT = 23;
extern const int8_t g_JointComposeOrder[JOINT_COMPOSE_ORDER_COUNT];

int joint_index(int code);             // -1 for a code not in the table
int joint_code(int index);             // -1 for an index outside 0..23
int joint_mirror(int code);            // the other side's joint; spine joints are their own; -1 unknown
int joint_parent(int code);            // -1 for the root and for unknown codes
int joint_mirror_index(int index);     // -1 for an index outside 0..23
int joint_parent_index(int index);     // -1 for the root and for an index outside 0..23
int joint_from_name(const char* name); // index, or -1; compares the first 10 characters
