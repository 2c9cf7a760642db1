/*
 * Builds engine state for tests that run without a device. EngineTables allocates zeroed object,
 * model, motion and blend tables inside the game's engine, and its destructor frees them along
 * with whatever tests stored in them. The fill_ helpers write synthetic motions straight into
 * CMotion records, and skeletal_bin encodes a binary skeletal capture. test_skeleton_text produces
 * hierarchy text, and make_player_model parses that text into each level of a model slot; the bat
 * and stumps slots get rigid parts instead. Every model slot helper first frees what the slot
 * held, so a test can rebuild a slot. All memory comes from mem_calloc, so free_model and
 * motion_free can release it.
 */
#include "tests/engine/engine_fixture.h"

#include "app/game_object.h"
#include "app/services.h"
#include "app/vector_math.h"
#include "engine/internal/angles.h"
#include "engine/internal/motion_sample.h"

#include <cmath>
#include <cstring>

namespace engine_test {

namespace {

// One joint's name and the three offset values written after OFFSET for it.
struct Offset {
  const char* name;
  float x, y, z;
};

// The order here is the order joints appear in the text. Only the first entry is written as ROOT.
const Offset kOffsets[] = {
    {"root", 0, 0, 0},         {"back", 0, 0, 10},      {"upperback", 0, 0, 10},  {"thorax", 0, 0, 10},
    {"neck", 0, 0, 5},         {"head", 0, 0, 5},       {"lshoulderj", 10, 0, 0}, {"ldummy_sho", 0, 0, 0},
    {"lhumerus", 10, 0, 0},    {"lradius", 10, 0, 0},   {"lhand", 10, 0, 0},      {"lhandend", 2, 0, 0},
    {"rshoulderj", -10, 0, 0}, {"rdummy_sho", 0, 0, 0}, {"rhumerus", -10, 0, 0},  {"rradius", -10, 0, 0},
    {"rhand", -10, 0, 0},      {"rhandend", -2, 0, 0},  {"headend", 0, 0, 4},     {"rhipjoint", -5, 0, 0},
    {"rfemur", 0, 0, -20},     {"rtibia", 0, 0, -20},   {"rfoot", 0, 0, -5},      {"lhipjoint", 5, 0, 0},
    {"lfemur", 0, 0, -20},     {"ltibia", 0, 0, -20},   {"lfoot", 0, 0, -5},
};

// Little-endian: byte i holds bits 8i to 8i+7, so 0x01020304 appends 04 03 02 01.
void put_u32(std::string* out, const uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// memcpy takes the float's raw bits, which are then written as four little-endian bytes.
void put_f32(std::string* out, const float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  put_u32(out, bits);
}

// A part's rigid states are freed before the array that points to them. The record is then zeroed
// so no pointer to freed memory stays in the slot.
void free_model(cmodel* const model) {
  mem_free(model->levels);
  mem_free(model->shadow_level);
  mem_free(model->joint_points);
  if (model->parts.parts != nullptr) {
    for (int i = 0; i < model->parts.count; ++i) mem_free(model->parts.parts[i].rigid);
    mem_free(model->parts.parts);
  }
  std::memset(model, 0, sizeof *model);
}

// Returns an emptied slot that uses the engine's shared lights and an identity local matrix.
cmodel* model_slot(const int slot) {
  Engine& engine = theGAME()->engine;
  cmodel* const model = &engine.models[slot];
  free_model(model);
  model->lights = &engine.lights;
  mat_identity(&model->local);
  return model;
}

// Each part gets its own zeroed rigid state with an identity rotation and a position at the origin
// with w 1. part_list points at the model's own parts block.
cmodel* parts_model(const int slot, const int mmode, const int count) {
  cmodel* const model = model_slot(slot);
  model->mmode = mmode;
  model->parts.count = count;
  model->parts.scale = 1.0f;
  model->parts.mode = PARTS_STATIC;
  model->parts.parts = static_cast<ModelPart*>(mem_calloc(count, sizeof(ModelPart)));
  for (int i = 0; i < count; ++i) {
    RigidBodyState* const rigid = static_cast<RigidBodyState*>(mem_calloc(1, sizeof(RigidBodyState)));
    mat_identity(&rigid->rotation);
    rigid->position = D3DXVECTOR4(0, 0, 0, 1);
    model->parts.parts[i].rigid = rigid;
  }
  model->part_list = &model->parts;
  return model;
}

} // namespace

// Redraw, animation-advance, match state and path blends are reset here so nothing carries over
// from an earlier test. Blend entry 1 holds MBCFG_END, which ends the table after one entry.
EngineTables::EngineTables() {
  Engine& e = engine();
  e.cobject = static_cast<CObject*>(mem_calloc(ENGINE_OBJECT_COUNT, sizeof(CObject)));
  e.object_count = ENGINE_OBJECT_COUNT;
  e.models = static_cast<cmodel*>(mem_calloc(ENGINE_MODEL_COUNT, sizeof(cmodel)));
  e.model_count = ENGINE_MODEL_COUNT;
  e.motions = static_cast<CMotion*>(mem_calloc(ENGINE_MOTION_COUNT, sizeof(CMotion)));
  e.motion_count = ENGINE_MOTION_COUNT;
  e.mbcfg = static_cast<MBCFG*>(mem_calloc(MBCFG_TABLE_SIZE, sizeof(MBCFG)));
  e.mbcfg[0] = {0, -1, -1, 0, 0, 0.0f, 0.0f};
  e.mbcfg[1].index = MBCFG_END;
  e.redraw_pass = 0;
  e.force_anim_advance = 0;
  theGAME()->match_display.match_state = 0;
  path_blend_clear_all();
}

// Controllers and replays are freed per object before the tables go. Pointers and counts are
// zeroed so anything that later walks the tables finds them empty.
EngineTables::~EngineTables() {
  Engine& e = engine();
  for (int i = 0; i < e.object_count; ++i) {
    CObject& object = e.cobject[i];
    if (object.ac != nullptr) {
      ac_free_items(object.ac);
      mem_free(object.ac);
    }
    cobject_free_replay(&object);
  }
  for (int i = 0; i < e.motion_count; ++i) motion_free(&e.motions[i]);
  for (int i = 0; i < e.model_count; ++i) free_model(&e.models[i]);
  mem_free(e.cobject);
  mem_free(e.models);
  mem_free(e.motions);
  mem_free(e.mbcfg);
  e.cobject = nullptr;
  e.models = nullptr;
  e.motions = nullptr;
  e.mbcfg = nullptr;
  e.object_count = e.model_count = e.motion_count = 0;
  path_blend_clear_all();
  theGAME()->match_display.match_state = 0;
}

// Every instance works on the single engine inside theGAME(); copying is deleted.
Engine& EngineTables::engine() { return theGAME()->engine; }

D3DXQUATERNION identity_quat() { return D3DXQUATERNION(0, 0, 0, 1); }

// Degrees are converted to radians and passed as the first angle (z); quat_x passes the second.
D3DXQUATERNION quat_z(const float degrees) {
  D3DXQUATERNION q;
  motion_angles_to_quat(&q, degrees * DEG_TO_RAD, 0, 0);
  return q;
}

D3DXQUATERNION quat_x(const float degrees) {
  D3DXQUATERNION q;
  motion_angles_to_quat(&q, 0, degrees * DEG_TO_RAD, 0);
  return q;
}

// The record is freed first so refilling it does not leak. Rotations are frame-major: frame f,
// joint j sits at f * JOINT_COUNT + j.
void fill_skeletal(CMotion* const motion, const int frames, const RootFn& root, const JointFn& joint) {
  motion_free(motion);
  motion->type = MOTION_SKELETAL;
  motion->skel = skeletal_data_alloc(frames);
  for (int f = 0; f < frames; ++f) {
    motion->skel->roots[f] = root(f);
    for (int j = 0; j < JOINT_COUNT; ++j)
      motion->skel->rotations[f * JOINT_COUNT + j] = joint ? joint(f, j) : identity_quat();
  }
}

// When turn is empty, each frame gets the identity quaternion.
void fill_rigid(CMotion* const motion, const int frames, const RootFn& position,
                const std::function<D3DXQUATERNION(int)>& turn) {
  motion_free(motion);
  motion->type = MOTION_RIGID;
  motion->rigid = rigid_data_alloc(frames);
  for (int f = 0; f < frames; ++f) {
    motion->rigid->positions[f] = position(f);
    motion->rigid->rotations[f] = turn ? turn(f) : identity_quat();
  }
}

// Only the positions come from the callback; every rotation is the identity. Frame f, part k sits
// at f * MOTION_PART_COUNT + k.
void fill_five_part(CMotion* const motion, const int frames,
                    const std::function<D3DXVECTOR4(int frame, int part)>& position) {
  motion_free(motion);
  motion->type = MOTION_FIVE_PART;
  motion->parts = five_part_data_alloc(frames);
  for (int f = 0; f < frames; ++f)
    for (int k = 0; k < MOTION_PART_COUNT; ++k) {
      motion->parts->positions[f * MOTION_PART_COUNT + k] = position(f, k);
      motion->parts->rotations[f * MOTION_PART_COUNT + k] = identity_quat();
    }
}

// The size is MOTION_HEADER_BYTES + 4 + frames * (12 + 12 * JOINT_COUNT). The root's w is not
// written, and when angles is empty every triple is zero.
std::string skeletal_bin(const int frames, const RootFn& root,
                         const std::function<void(int frame, int joint, float* zxy)>& angles) {
  std::string out(MOTION_HEADER_BYTES, 'H');
  put_u32(&out, static_cast<uint32_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const D3DXVECTOR4 p = root(f);
    put_f32(&out, p.x);
    put_f32(&out, p.y);
    put_f32(&out, p.z);
    for (int j = 0; j < JOINT_COUNT; ++j) {
      float zxy[3] = {0, 0, 0};
      if (angles) angles(f, j, zxy);
      for (const float a : zxy) put_f32(&out, a);
    }
  }
  return out;
}

// The reader points into text's buffer, so text must outlive the reader and stay unchanged while
// it is read.
TokenReader memory_reader(const std::string& text) {
  TokenReader reader = {};
  reader.text = text.c_str();
  reader.size = static_cast<uint32_t>(text.size());
  reader.cursor = 0;
  return reader;
}

// Names are compared exactly. If skip and repeat name the same joint, it is left out, because the
// skip test comes first. The trailing MOTION block declares one frame but writes no frame values.
std::string test_skeleton_text(const char* const skip, const char* const repeat) {
  std::string text = "HIERARCHY\n";
  for (const Offset& o : kOffsets) {
    if (skip != nullptr && std::strcmp(skip, o.name) == 0) continue;
    const int copies = repeat != nullptr && std::strcmp(repeat, o.name) == 0 ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      text += std::string(std::strcmp(o.name, "root") == 0 ? "ROOT " : "JOINT ") + o.name + "\n{\n  OFFSET " +
              std::to_string(o.x) + " " + std::to_string(o.y) + " " + std::to_string(o.z) +
              "\n  CHANNELS 3 Zrotation Xrotation Yrotation\n}\n";
    }
  }
  return text + "MOTION\nFrames: 1\nFrame Time: 0.04\n";
}

// Each level gets a fresh reader, because parsing moves the cursor to the end of the text. Joint
// points are allocated only for MMODE_BATSMAN.
cmodel* make_player_model(const int slot, const int mmode) {
  cmodel* const model = model_slot(slot);
  model->mmode = mmode;
  model->levels = static_cast<SkinnedLevel*>(mem_calloc(MODEL_LEVELS, sizeof(SkinnedLevel)));
  const std::string text = test_skeleton_text();
  for (int level = 0; level < MODEL_LEVELS; ++level) {
    TokenReader reader = memory_reader(text);
    skeleton_parse(&model->levels[level].skeleton, mmode, &reader);
    skeleton_reset_pose(&model->levels[level].skeleton);
  }
  model->level = &model->levels[0];
  if (mmode == MMODE_BATSMAN)
    model->joint_points = static_cast<D3DXVECTOR4*>(mem_calloc(BATSMAN_BODY_POINTS, sizeof(D3DXVECTOR4)));
  return model;
}

cmodel* make_bat_model(const int slot) { return parts_model(slot, MMODE_BAT, 1); }

cmodel* make_stumps_model(const int slot) { return parts_model(slot, MMODE_STUMPS, MOTION_PART_COUNT); }

// Object and model share the index; the object is initialised over whatever its record held.
CObject* bind(const int index) {
  CObject* const object = cobject_raw(index);
  cobject_init(object, &theGAME()->engine.models[index]);
  return object;
}

::testing::AssertionResult near_point(const D3DXVECTOR4& actual, const float x, const float y, const float z,
                                      const float tolerance) {
  // w is ignored. Each of x, y and z must lie within the tolerance, inclusive, and a failure
  // prints both points.
  if (std::fabs(actual.x - x) <= tolerance && std::fabs(actual.y - y) <= tolerance &&
      std::fabs(actual.z - z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not (" << x << ", " << y << ", " << z << ")";
}

} // namespace engine_test
