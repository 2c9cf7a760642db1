// The binary capture files: skeletal player motions (_0), the bat's rigid
// motion (_1) and the stumps' five-part motions, and reading them back the way
// the game loads and poses them (for the data checks and the motion sheet).
//
// Skeletal: a 14-byte header, u32 frames, then per frame the root (x, y, z)
// and three angles (z, x, y, radians) for each of the 24 joints.  The game
// poses the root at z x 0.89 + 1.5 and rebuilds the knees and feet on loading
// (tibias lose their z, feet keep a scaled y alone), so the writer stores the
// root height and the ankle angles that come out right after that.
#pragma once

#include "tools/mkdata/motion_pose.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mkdata {

inline constexpr int CAPTURE_HEADER_SIZE = 14;
inline constexpr int CAPTURE_TYPE_SKELETAL = 256;
inline constexpr int STUMP_PARTS = 5;

// A frame of the stumps: the five parts (two bails, the middle stump, the two
// outer stumps) as positions in part-draw units and turns.
struct StumpsFrame {
  Vec3 pos[STUMP_PARTS];
  Quat rot[STUMP_PARTS];
};

// Root height as stored for a posed height, and back.
double stored_root_height(double posed);
double posed_root_height(double stored);

std::vector<uint8_t> encode_skeletal(const std::vector<BodyPose>& frames);
// The bat's frames; the player's frames give the root heights the game
// measures the bat's height against.
std::vector<uint8_t> encode_rigid(const std::vector<RigidFrame>& bat, const std::vector<BodyPose>& body);
std::vector<uint8_t> encode_five_part(const std::vector<StumpsFrame>& frames);

// Reading back.  Each returns 0, or -1 for a file that is short, long or
// whose frame count does not fit it.  Skeletal frames come out as the game
// poses them (fix-ups made, root height posed); the bat's height is posed
// against the given player's stored root heights.
int decode_skeletal(const uint8_t* data, size_t size, std::vector<BodyPose>* frames,
                    std::vector<double>* stored_root_z);
int decode_rigid(const uint8_t* data, size_t size, const std::vector<double>& stored_root_z,
                 std::vector<RigidFrame>* frames);
int decode_five_part(const uint8_t* data, size_t size, std::vector<StumpsFrame>* frames);

} // namespace mkdata
