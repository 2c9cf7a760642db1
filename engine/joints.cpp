/*
 * Holds the player skeleton's joint table and compose order, and converts between joint codes,
 * indices, names, parents and mirrors. Code and name lookups scan the 24 rows in order. Parent and
 * mirror lookups by index read a table built at compile time from those codes. Unknown codes,
 * names and out-of-range indices give -1.
 */
#include "engine/joints.h"

#include <cstring>

// Rows are name, code, parent code, mirror code. For example, lhumerus is 1025 = 4 x 256 + 1
// (depth 4, left arm), its parent is 769 (ldummy_sho) and its mirror is 1026 (rhumerus).
constexpr JointInfo g_Joints[] = {
    {"root", 0, -1, 0},
    {"back", 256, 0, 256},
    {"upperback", 512, 256, 512},
    {"thorax", 768, 512, 768},
    {"neck", 1024, 768, 1024},
    {"head", 1280, 1024, 1280},
    {"lshoulderj", 513, 256, 514},
    {"ldummy_sho", 769, 513, 770},
    {"lhumerus", 1025, 769, 1026},
    {"lradius", 1281, 1025, 1282},
    {"lhand", 1537, 1281, 1538},
    {"rshoulderj", 514, 256, 513},
    {"rdummy_sho", 770, 514, 769},
    {"rhumerus", 1026, 770, 1025},
    {"rradius", 1282, 1026, 1281},
    {"rhand", 1538, 1282, 1537},
    {"rhipjoint", 260, 0, 259},
    {"rfemur", 516, 260, 515},
    {"rtibia", 772, 516, 771},
    {"rfoot", 1028, 772, 1027},
    {"lhipjoint", 259, 0, 260},
    {"lfemur", 515, 259, 516},
    {"ltibia", 771, 515, 772},
    {"lfoot", 1027, 771, 1028},
};
static_assert(sizeof(g_Joints) / sizeof(g_Joints[0]) == JOINT_COUNT, "one row per joint index");

// Every joint comes after its parent. For example, 21 (lfemur, parent code 259) follows 20
// (lhipjoint, code 259).
const int8_t g_JointComposeOrder[] = {1,  20, 16, 21, 17, 22, 18, 23, 19, 6, 11, 7,
                                      12, 8,  13, 9,  14, 10, 15, 2,  3,  4, 5};
static_assert(sizeof(g_JointComposeOrder) == JOINT_COMPOSE_ORDER_COUNT, "every joint but the root once");

namespace {

constexpr int index_of_code(const int code) {
  for (int i = 0; i < JOINT_COUNT; ++i)
    if (g_Joints[i].code == code) return i;
  return -1;
}

// Parent and mirror of every joint by index, worked out once: posing asks for
// them for every joint of every player on every tick.
struct JointIndexTables {
  int8_t parent[JOINT_COUNT];
  int8_t mirror[JOINT_COUNT];
};

constexpr JointIndexTables make_index_tables() {
  JointIndexTables t{};
  for (int i = 0; i < JOINT_COUNT; ++i) {
    const int parent = g_Joints[i].parent_code;
    t.parent[i] = static_cast<int8_t>(parent < 0 ? -1 : index_of_code(parent));
    // Every mirror code in the table names a row, so no mirror entry here is -1.
    t.mirror[i] = static_cast<int8_t>(index_of_code(g_Joints[i].mirror_code));
  }
  return t;
}

constexpr JointIndexTables kJointIndex = make_index_tables();

} // namespace

int joint_index(const int code) {
  for (int i = 0; i < JOINT_COUNT; ++i)
    if (g_Joints[i].code == code) return i;
  return -1;
}

int joint_code(const int index) { return index >= 0 && index < JOINT_COUNT ? g_Joints[index].code : -1; }

int joint_mirror(const int code) {
  const int i = joint_index(code);
  return i < 0 ? -1 : g_Joints[i].mirror_code;
}

int joint_parent(const int code) {
  const int i = joint_index(code);
  return i < 0 ? -1 : g_Joints[i].parent_code;
}

int joint_mirror_index(const int index) {
  return index >= 0 && index < JOINT_COUNT ? kJointIndex.mirror[index] : -1;
}

int joint_parent_index(const int index) {
  return index >= 0 && index < JOINT_COUNT ? kJointIndex.parent[index] : -1;
}

// Only the first 10 characters are compared, so "lshoulderjoint" finds index 6. A shorter name
// must match up to its terminator.
int joint_from_name(const char* const name) {
  if (!name) return -1;
  for (int i = 0; i < JOINT_COUNT; ++i)
    if (std::strncmp(g_Joints[i].name, name, JOINT_NAME_MATCH) == 0) return i;
  return -1;
}
