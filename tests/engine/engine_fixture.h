// Engine tests without a device: the engine's tables, small synthetic
// motions, a test skeleton with round bind positions, and model slots for a
// player, a bat and the stumps.
#pragma once

#include "app/tokens.h"
#include "engine/engine.h"
#include "engine/model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine_test {

// The engine region's tables (objects, models, motions, blend entries),
// allocated as engine_init does but without pads, camera or device, and
// released with everything tests put into them.
class EngineTables {
public:
  EngineTables();
  ~EngineTables();
  EngineTables(const EngineTables&) = delete;
  EngineTables& operator=(const EngineTables&) = delete;
  Engine& engine();
};

using RootFn = std::function<D3DXVECTOR4(int frame)>;
using JointFn = std::function<D3DXQUATERNION(int frame, int joint)>;

D3DXQUATERNION identity_quat();
// The quaternion of a row-vector turn about Z (then X, then Y order does not
// matter for one axis) by degrees.
D3DXQUATERNION quat_z(float degrees);
D3DXQUATERNION quat_x(float degrees);

// A skeletal motion written straight into a record (type 256, no fix-ups);
// joints default to no turn.
void fill_skeletal(CMotion* motion, int frames, const RootFn& root, const JointFn& joint = nullptr);
void fill_rigid(CMotion* motion, int frames, const RootFn& position,
                const std::function<D3DXQUATERNION(int)>& turn);
void fill_five_part(CMotion* motion, int frames,
                    const std::function<D3DXVECTOR4(int frame, int part)>& position);

// Bytes of a binary skeletal capture: the header, n, then per frame the root
// and 24 angle triples (z, x, y radians) from angles(frame, joint, out[3]).
std::string skeletal_bin(int frames, const RootFn& root,
                         const std::function<void(int frame, int joint, float* zxy)>& angles);

// A token reader over text in memory (no file behind it; never closed).
TokenReader memory_reader(const std::string& text);

// The test skeleton's hierarchy: a spine up z in steps of 10, arms out along
// x in steps of 10 from the back, legs down z in steps of 20 from hips at
// x +-5; hand ends 2 along x, the head end 4 up.  skip names a joint left out;
// repeat names one listed twice.
std::string test_skeleton_text(const char* skip = nullptr, const char* repeat = nullptr);

// Model slot `slot` as a skinned player of the type with the test skeleton
// (four levels, level 0 current); a bat with one rigid part; the stumps with
// five rigid parts.  Freed by EngineTables.
cmodel* make_player_model(int slot, int mmode);
cmodel* make_bat_model(int slot);
cmodel* make_stumps_model(int slot);

// Object i bound to model slot i.
CObject* bind(int index);

// Component checks with a tolerance.
::testing::AssertionResult near_point(const D3DXVECTOR4& actual, float x, float y, float z,
                                      float tolerance = 1e-4f);

} // namespace engine_test
