// Skeletons and poses: the bind pose of a player mesh read from the skeleton
// pack, the bone matrices of a pose, and the points the simulation reads from
// a posed player (hand ends, held-ball hand turns, a batsman's body points).
//
// Bind points are in the mesh's space (z up, world scale).  A bone matrix
// takes a bind-space vertex about its joint and through its ancestors' turns
// (row vectors); the root translation is applied after it.
#pragma once

#include "engine/joints.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct cmodel;
struct TokenReader;

inline constexpr char SKELETON_PACK[] = "models/players/skeletons.dat";
inline constexpr float SKELETON_SCALE = 0.26f;    // skeleton units to world units
inline constexpr float BOWLER_HAND_SCALE = 1.1f;  // hand ends of the bowler (type 5921)
inline constexpr float PLAYER_HAND_SCALE = 0.85f; // hand ends of every other player
inline constexpr float HAND_END_DROP = 0.7f;      // taken off the scaled hand end's z
inline constexpr float HEAD_END_SCALE = 1.7f;

// The batsman's body points, in the order of the model's point array.
enum BodyPoint : int {
  BODY_PELVIS, // root's bind position carried by the bone of back
  BODY_NECK,
  BODY_HEAD_TOP, // the head end carried by the bone of head
  BODY_LHUMERUS,
  BODY_LRADIUS,
  BODY_LHAND,
  BODY_RHUMERUS,
  BODY_RRADIUS,
  BODY_RHAND,
  BODY_RFEMUR,
  BODY_RTIBIA,
  BODY_RFOOT,
  BODY_LFEMUR,
  BODY_LTIBIA,
  BODY_LFOOT,
  BODY_POINT_COUNT,
};

// The skeleton of one mesh: bind data written once at load, pose fields at
// every pose and replay frame.
struct Skeleton {
  D3DXVECTOR4 root_copy;         // root position of the latest pose, for the object
  int32_t pose_state;            // the controller's state word at the latest pose
  D3DXVECTOR4 root;              // world root of the current pose
  D3DXMATRIX local[JOINT_COUNT]; // joint turns of the pose; joint 0 includes yaw and the turn into the world
  D3DXMATRIX inverse_bind[JOINT_COUNT]; // translation by minus the joint's bind position
  D3DXMATRIX bind[JOINT_COUNT];         // translation by the joint's bind position
  D3DXVECTOR4 lhand_end;                // bind-space end of the left hand
  D3DXVECTOR4 rhand_end;
  D3DXVECTOR4 head_end; // offset of the head's end site from the head joint, w = 1
};

// What skinned drawing needs of one posed player.
struct PlayerDrawBlock {
  D3DXMATRIX light_directions; // light set A's direction matrix
  D3DXMATRIX light_colours;    // light set A's colour matrix
  D3DXMATRIX skin_world;       // root translation x object world
  D3DXMATRIX world;            // the object's world matrix
  int32_t posed;               // 1 once posed
  D3DXMATRIX shadow_light;     // root translation x planar shadow x world
  D3DXMATRIX bones[JOINT_COUNT];
};

// Reads a skeleton entry ("skeletons\skeleton.bvh") of the skeleton pack: 24,
// or a negative value with the skeleton unchanged when the entry is missing,
// does not name each of the 24 joints once, or a joint's offset is not three
// numbers.  The model type chooses the hand-end scale.
int LoadSkeleton(Skeleton* skeleton, int model_type, const char* entry);
// The same over an open token reader.
int skeleton_parse(Skeleton* skeleton, int model_type, TokenReader* reader);
// Identity turns at the origin: a skeleton posed in its bind pose.
void skeleton_reset_pose(Skeleton* skeleton);
// A joint's bind position (mesh space).
D3DXVECTOR4 skeleton_bind_position(const Skeleton* skeleton, int joint);

// Sets of joints as bits by JointIndex; a set that is posed holds every parent of its joints.
constexpr uint32_t joint_bit(const int joint) { return 1u << joint; }
inline constexpr uint32_t JOINTS_ALL = (1u << JOINT_COUNT) - 1;
// The chains from the root to both hands: all a hand point or a held ball reads.
inline constexpr uint32_t JOINTS_TO_HANDS =
    joint_bit(JOINT_ROOT) | joint_bit(JOINT_BACK) | joint_bit(JOINT_LSHOULDERJ) |
    joint_bit(JOINT_LDUMMY_SHO) | joint_bit(JOINT_LHUMERUS) | joint_bit(JOINT_LRADIUS) |
    joint_bit(JOINT_LHAND) | joint_bit(JOINT_RSHOULDERJ) | joint_bit(JOINT_RDUMMY_SHO) |
    joint_bit(JOINT_RHUMERUS) | joint_bit(JOINT_RRADIUS) | joint_bit(JOINT_RHAND);

// The joints the simulation reads of a posed player: the chains to the hands,
// and every joint of a batsman who keeps body points.
uint32_t pose_joints_read(const cmodel* model);

// The 24 bone matrices of the skeleton's current pose, parents first.
void pose_bone_matrices(D3DXMATRIX* out, const Skeleton* skeleton);
// The bone matrices of the joints in a set only (the root always); the others are not written.
void pose_bone_matrices_of(D3DXMATRIX* out, const Skeleton* skeleton, uint32_t joints);
// World points of the hand ends (left, right) from bones of a pose.
void skeleton_hand_points(const Skeleton* skeleton, const D3DXMATRIX* bones, D3DXVECTOR4* left,
                          D3DXVECTOR4* right);
// The 15 BodyPoint world points from bones of a pose.
void skeleton_body_points(const Skeleton* skeleton, const D3DXMATRIX* bones, D3DXVECTOR4* out);

// Hand points, held-ball hand turns and body points (when wanted: the
// striker) written into the model, and the draw block for skinned drawing.
void pose_player(cmodel* model, const D3DXMATRIX* world, PlayerDrawBlock* block, int wanted);
