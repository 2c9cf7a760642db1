// Motion captures: the CMotion record of the engine's motion table, its three
// kinds of data, and the loaders of binary (.bin) and BVH-style text captures.
//
// Every rotation in a capture is three angles in the order Z, X, Y; the
// joint's matrix is RotY(y) x RotX(x) x RotZ(z) for row vectors (turned about
// Y first).  Binary files hold radians, text files degrees.  Rotations are
// kept as unit quaternions whose quat_to_matrix is that row-vector matrix.
#pragma once

#include "engine/joints.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct TokenReader;

// CMotion types.  Both skeletal types carry the bit MOTION_SKELETAL.
inline constexpr uint32_t MOTION_EMPTY = 0;
inline constexpr uint32_t MOTION_SKELETAL = 256;         // player: leg and shoulder fix-ups
inline constexpr uint32_t MOTION_RIGID = 512;            // one body: the bat
inline constexpr uint32_t MOTION_SKELETAL_KNEES = 768;   // player without the leg fix-ups
inline constexpr uint32_t MOTION_FIVE_PART = 1024;       // five bodies: the stumps
inline constexpr int MOTION_PART_COUNT = 5;              // bodies of a five-part motion
inline constexpr int MOTION_HEADER_BYTES = 14;           // binary header, not interpreted
inline constexpr int MOTION_SKELETAL_FRAME_BYTES = 300;  // root x, y, z and 24 angle triples
inline constexpr int MOTION_RIGID_FRAME_BYTES = 48;      // x, y, z and three angle triples
inline constexpr int MOTION_FIVE_PART_FRAME_BYTES = 120; // five of x, y, z and one angle triple

struct SkeletalMotionData {
  int32_t frame_count;       // n >= 1
  D3DXVECTOR4* roots;        // [n] root positions, capture units, w = 1
  D3DXQUATERNION* rotations; // [n x 24] frame-major, joint-index order
};

struct RigidMotionData {
  int32_t frame_count;
  D3DXVECTOR4* positions;    // [n]
  D3DXQUATERNION* rotations; // [n]
};

struct FivePartMotionData {
  int32_t frame_count;
  D3DXVECTOR4* positions;    // [n x 5] frame-major
  D3DXQUATERNION* rotations; // [n x 5]
};

// One motion: empty (type 0, no data) until loaded.  A record holds one kind
// of data at a time.  Generated blend motions use the same record outside the
// motion table.
struct CMotion {
  uint32_t type;             // MOTION_*
  SkeletalMotionData* skel;  // types 256 and 768
  RigidMotionData* rigid;    // type 512
  FivePartMotionData* parts; // type 1024
};

// The loaders behind motion_load, into fresh data records (freed with the
// matching *_free on success; nothing is left allocated on failure).
int LoadPlayerMotionBVH(SkeletalMotionData** out, uint32_t type, const char* name);
int LoadPlayerMotionBIN(SkeletalMotionData** out, uint32_t type, const char* name);
int LoadRigidMotion(RigidMotionData** out, const char* name);
int LoadFivePartMotion(FivePartMotionData** out, const char* name);

// Parsers over bytes already in memory (what the loaders above call).
int motion_parse_skeletal_bin(SkeletalMotionData** out, uint32_t type, const uint8_t* data, uint32_t size);
int motion_parse_rigid_bin(RigidMotionData** out, const uint8_t* data, uint32_t size);
int motion_parse_five_part_bin(FivePartMotionData** out, const uint8_t* data, uint32_t size);
int motion_parse_skeletal_text(SkeletalMotionData** out, uint32_t type, TokenReader* reader,
                               const char* name);

SkeletalMotionData* skeletal_data_alloc(int frames); // zeroed arrays; null when out of memory
RigidMotionData* rigid_data_alloc(int frames);
FivePartMotionData* five_part_data_alloc(int frames);
void skeletal_data_free(SkeletalMotionData* data); // null is allowed
void rigid_data_free(RigidMotionData* data);
void five_part_data_free(FivePartMotionData* data);

// The unit quaternion of the angles (radians) z, x, y.
void motion_angles_to_quat(D3DXQUATERNION* out, float z, float x, float y);
// The joint fix-ups of a loaded skeletal frame (24 quaternions): unless the
// type is 768 the tibias lose their z turn and the feet their x and z turns
// (y halved when positive, x 0.7 when negative); always each shoulder's x
// twist moves into its dummy joint.
void motion_fix_joints(D3DXQUATERNION* frame, uint32_t type);
