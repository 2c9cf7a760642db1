#include "engine/skeleton.h"
#include "engine/engine.h"

#include "app/tokens.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/internal/lanes.h"
#include "engine/lights.h"
#include "engine/model.h"
#include "engine/world_links.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Floodlit grounds cast players' shadows from this fixed light.
const D3DXVECTOR4 kFloodlightShadow(-0.040768f, -0.985664f, 0.16372f, 0.0f);

bool read_number(TokenReader* const reader, float* const out) {
  char token[TOKEN_MAX + 1];
  const int kind = token_next(token, reader);
  if (kind == TOKEN_END || kind == TOKEN_BRACKET) return false;
  char* end = nullptr;
  const float value = std::strtof(token, &end);
  if (end == token || *end != '\0' || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// The brace and the offset keyword, then three numbers.
bool read_offset(TokenReader* const reader, D3DXVECTOR4* const out) {
  char token[TOKEN_MAX + 1];
  for (int skip = 0; skip < 2; ++skip)
    if (token_next(token, reader) == TOKEN_END) return false;
  float v[3];
  for (float& x : v)
    if (!read_number(reader, &x)) return false;
  *out = D3DXVECTOR4(v[0], v[1], v[2], 1.0f);
  return true;
}

// Skeleton file space to mesh space: a quarter turn about Z, then the scale.
D3DXVECTOR4 to_mesh_space(const D3DXVECTOR4& p) {
  return D3DXVECTOR4(-p.y * SKELETON_SCALE, p.x * SKELETON_SCALE, p.z * SKELETON_SCALE, 1.0f);
}

void translation(D3DXMATRIX* const out, const D3DXVECTOR4& p) {
  mat_identity(out);
  out->m[3][0] = p.x;
  out->m[3][1] = p.y;
  out->m[3][2] = p.z;
}

D3DXVECTOR4 transform_point(const D3DXVECTOR4& p, const D3DXMATRIX& m) {
  D3DXVECTOR4 out;
  const D3DXVECTOR4 in(p.x, p.y, p.z, 1.0f);
  vec_transform(&out, &m, &in);
  out.w = 1.0f;
  return out;
}

// A point carried by a bone of the pose, then by the root translation.
D3DXVECTOR4 carried(const D3DXVECTOR4& p, const D3DXMATRIX& bone, const D3DXVECTOR4& root) {
  D3DXVECTOR4 out = transform_point(p, bone);
  out.x += root.x;
  out.y += root.y;
  out.z += root.z;
  return out;
}

// The upper three rows of a bone, as a turn without translation.
void hand_turn(D3DXMATRIX* const out, const D3DXMATRIX& bone) {
  mat_identity(out);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out->m[r][c] = bone.m[r][c];
}

const int kBodyJoints[BODY_POINT_COUNT] = {
    JOINT_BACK,   JOINT_NECK,     JOINT_HEAD,    JOINT_LHUMERUS, JOINT_LRADIUS,
    JOINT_LHAND,  JOINT_RHUMERUS, JOINT_RRADIUS, JOINT_RHAND,    JOINT_RFEMUR,
    JOINT_RTIBIA, JOINT_RFOOT,    JOINT_LFEMUR,  JOINT_LTIBIA,   JOINT_LFOOT,
};

} // namespace

// Nothing is written until the whole hierarchy has been read.
int skeleton_parse(Skeleton* const skeleton, const int model_type, TokenReader* const reader) {
  D3DXVECTOR4 offsets[JOINT_COUNT];
  bool named[JOINT_COUNT] = {};
  D3DXVECTOR4 hand_ends[2] = {D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 0, 1)};
  D3DXVECTOR4 head_end(0, 0, 0, 1);
  char token[TOKEN_MAX + 1];
  for (;;) {
    const int kind = token_next(token, reader);
    if (kind == TOKEN_END || std::strcmp(token, "MOTION") == 0) break;
    if (std::strcmp(token, "ROOT") != 0 && std::strcmp(token, "JOINT") != 0) continue;
    if (token_next(token, reader) == TOKEN_END) break;
    const int joint = joint_from_name(token);
    const bool left_end = std::strcmp(token, "lhandend") == 0;
    const bool right_end = std::strcmp(token, "rhandend") == 0;
    const bool head = std::strcmp(token, "headend") == 0;
    if (joint < 0 && !left_end && !right_end && !head) continue;
    if (joint >= 0 && named[joint]) {
      trace("LoadSkeleton: joint %s named twice", token);
      return -1;
    }
    D3DXVECTOR4 offset;
    if (!read_offset(reader, &offset)) {
      trace("LoadSkeleton: no offset for %s", token);
      return -1;
    }
    if (joint >= 0) {
      named[joint] = true;
      offsets[joint] = offset;
    } else if (head) {
      head_end =
          D3DXVECTOR4(offset.x * HEAD_END_SCALE, offset.y * HEAD_END_SCALE, offset.z * HEAD_END_SCALE, 1);
    } else {
      const float scale = model_type == 5921 ? BOWLER_HAND_SCALE : PLAYER_HAND_SCALE;
      hand_ends[right_end ? 1 : 0] =
          D3DXVECTOR4(offset.x * scale, offset.y * scale, offset.z * scale - HAND_END_DROP, 1.0f);
    }
  }
  for (int j = 0; j < JOINT_COUNT; ++j)
    if (!named[j]) {
      trace("LoadSkeleton: joint %s missing", g_Joints[j].name);
      return -1;
    }

  // Parents come before children in the compose order, so one pass makes
  // every bind position absolute.
  D3DXVECTOR4 absolute[JOINT_COUNT];
  absolute[JOINT_ROOT] = offsets[JOINT_ROOT];
  for (const int8_t j : g_JointComposeOrder) {
    const D3DXVECTOR4& parent = absolute[joint_parent_index(j)];
    absolute[j] = D3DXVECTOR4(parent.x + offsets[j].x, parent.y + offsets[j].y, parent.z + offsets[j].z, 1);
  }
  for (int side = 0; side < 2; ++side) {
    const D3DXVECTOR4& hand = absolute[side == 0 ? JOINT_LHAND : JOINT_RHAND];
    hand_ends[side] =
        D3DXVECTOR4(hand.x + hand_ends[side].x, hand.y + hand_ends[side].y, hand.z + hand_ends[side].z, 1);
  }
  for (int j = 0; j < JOINT_COUNT; ++j) {
    const D3DXVECTOR4 bind = to_mesh_space(absolute[j]);
    translation(&skeleton->bind[j], bind);
    translation(&skeleton->inverse_bind[j], D3DXVECTOR4(-bind.x, -bind.y, -bind.z, 1.0f));
  }
  skeleton->lhand_end = to_mesh_space(hand_ends[0]);
  skeleton->rhand_end = to_mesh_space(hand_ends[1]);
  skeleton->head_end = to_mesh_space(head_end);
  return JOINT_COUNT;
}

int LoadSkeleton(Skeleton* const skeleton, const int model_type, const char* const entry) {
  if (skeleton == nullptr || entry == nullptr) return -1;
  TokenReader reader;
  const int opened = token_open_pack(&reader, SKELETON_PACK, entry);
  if (opened != 0) {
    trace("LoadSkeleton: no entry %s", entry);
    return opened;
  }
  const int result = skeleton_parse(skeleton, model_type, &reader);
  token_close(&reader);
  return result;
}

void skeleton_reset_pose(Skeleton* const skeleton) {
  skeleton->root = D3DXVECTOR4(0, 0, 0, 1);
  skeleton->root_copy = skeleton->root;
  for (D3DXMATRIX& m : skeleton->local) mat_identity(&m);
}

D3DXVECTOR4 skeleton_bind_position(const Skeleton* const skeleton, const int joint) {
  const D3DXMATRIX& b = skeleton->bind[joint];
  return D3DXVECTOR4(b.m[3][0], b.m[3][1], b.m[3][2], 1.0f);
}

namespace {

constexpr uint32_t ONE_BITS = 0x3F800000u; // 1.0f

uint32_t bits(const float x) { return std::bit_cast<uint32_t>(x); }

// Row and column 3 exactly (+0, +0, +0, 1), as every joint turn made from a
// quaternion and its products with other turns have them.
bool plain_turn(const D3DXMATRIX& m) {
  const uint32_t zeros = bits(m.m[0][3]) | bits(m.m[1][3]) | bits(m.m[2][3]) | bits(m.m[3][0]) |
                         bits(m.m[3][1]) | bits(m.m[3][2]);
  return zeros == 0 && bits(m.m[3][3]) == ONE_BITS;
}

// inverse_bind x local x bind, the turn about the joint, as four rows.  Both
// binds are plain translations (skeleton_parse makes nothing else), so for a
// plain turn the two products keep the turn's rows and put the moved joint
// below them; these are those products' own sums in their order without the
// terms that add an exact zero or multiply by an exact one, so the bits are
// theirs (x + 0 is what they make of a -0).  A value that is not finite would
// have made NaNs of the left-out terms: it takes the products.
void about_joint(Lanes* const rows, const Skeleton* const skeleton, const int j) {
  const D3DXMATRIX& turn = skeleton->local[j];
  if (plain_turn(turn)) {
    const Lanes zero = {};
    const Lanes t0 = lanes_row(turn, 0), t1 = lanes_row(turn, 1), t2 = lanes_row(turn, 2);
    const float(&to)[4] = skeleton->inverse_bind[j].m[3];
    rows[0] = t0 + zero;
    rows[1] = t1 + zero;
    rows[2] = t2 + zero;
    // Lane 3 is a sum of zeros and then the bind's 1.
    rows[3] = ((to[0] * t0 + to[1] * t1 + to[2] * t2) + zero) + lanes_row(skeleton->bind[j], 3);
    // x - x is 0 for a finite x, NaN for anything else.
    const Lanes nan_unless_finite =
        (rows[0] - rows[0]) + (rows[1] - rows[1]) + (rows[2] - rows[2]) + (rows[3] - rows[3]);
    if (nan_unless_finite[0] + nan_unless_finite[1] + nan_unless_finite[2] + nan_unless_finite[3] == 0.0f)
      return;
  }
  const D3DXMATRIX about = skeleton->inverse_bind[j] * turn * skeleton->bind[j];
  for (int r = 0; r < 4; ++r) rows[r] = lanes_row(about, r);
}

} // namespace

void pose_bone_matrices(D3DXMATRIX* const out, const Skeleton* const skeleton) {
  pose_bone_matrices_of(out, skeleton, JOINTS_ALL);
}

void pose_bone_matrices_of(D3DXMATRIX* const out, const Skeleton* const skeleton, const uint32_t joints) {
  Lanes turn[4];
  about_joint(turn, skeleton, JOINT_ROOT);
  lanes_store(&out[JOINT_ROOT], turn);
  for (const int8_t j : g_JointComposeOrder) {
    if (!(joints & joint_bit(j))) continue;
    about_joint(turn, skeleton, j);
    Lanes bone[4];
    lanes_product_rows(bone, turn, out[joint_parent_index(j)]);
    lanes_store(&out[j], bone);
  }
}

void skeleton_hand_points(const Skeleton* const skeleton, const D3DXMATRIX* const bones,
                          D3DXVECTOR4* const left, D3DXVECTOR4* const right) {
  *left = carried(skeleton->lhand_end, bones[JOINT_LHAND], skeleton->root);
  *right = carried(skeleton->rhand_end, bones[JOINT_RHAND], skeleton->root);
}

void skeleton_body_points(const Skeleton* const skeleton, const D3DXMATRIX* const bones,
                          D3DXVECTOR4* const out) {
  for (int k = 0; k < BODY_POINT_COUNT; ++k) {
    const int joint = kBodyJoints[k];
    D3DXVECTOR4 point = skeleton_bind_position(skeleton, joint);
    if (k == BODY_PELVIS) point = skeleton_bind_position(skeleton, JOINT_ROOT);
    // The head end is kept as an offset from the head joint.
    if (k == BODY_HEAD_TOP)
      point += D3DXVECTOR4(skeleton->head_end.x, skeleton->head_end.y, skeleton->head_end.z, 0);
    out[k] = carried(point, bones[joint], skeleton->root);
  }
}

namespace {

void pose_outputs(cmodel* const model, const D3DXMATRIX* const bones, const bool body_points) {
  Skeleton* const skeleton = model_skeleton(model);
  skeleton->root_copy = skeleton->root;
  skeleton_hand_points(skeleton, bones, &model->hand_points[0], &model->hand_points[1]);
  if (pose_ball_in_hand()) {
    hand_turn(&model->hand_matrices[0], bones[JOINT_LHAND]);
    hand_turn(&model->hand_matrices[1], bones[JOINT_RHAND]);
  }
  if (body_points && model->mmode == MMODE_BATSMAN && model->joint_points != nullptr)
    skeleton_body_points(skeleton, bones, model->joint_points);
}

} // namespace

uint32_t pose_joints_read(const cmodel* const model) {
  return model->mmode == MMODE_BATSMAN && model->joint_points != nullptr ? JOINTS_ALL : JOINTS_TO_HANDS;
}

void pose_player_compute(cmodel* const model) {
  if (model_skeleton(model) == nullptr) return;
  // Without drawing only the hands are read, and the batsman's body points.
  const uint32_t joints = pose_joints_read(model);
  D3DXMATRIX bones[JOINT_COUNT];
  pose_bone_matrices_of(bones, model_skeleton(model), joints);
  pose_outputs(model, bones, joints == JOINTS_ALL);
}

void pose_player(cmodel* const model, const D3DXMATRIX* const world, PlayerDrawBlock* const block,
                 const int wanted) {
  Skeleton* const skeleton = model_skeleton(model);
  if (skeleton == nullptr || world == nullptr || block == nullptr) return;
  pose_bone_matrices(block->bones, skeleton);
  pose_outputs(model, block->bones, wanted != 0);

  D3DXMATRIX to_root;
  translation(&to_root, skeleton->root);
  block->skin_world = to_root * *world;
  block->world = *world;
  const LightRig* const rig = model->lights;
  if (rig != nullptr) {
    D3DXMATRIX shadow = rig->shadow_matrix;
    if (rig->light_mode == 1) {
      D3DXVECTOR4 light = kFloodlightShadow;
      if (rig->ends == 1) {
        light.x = -light.x;
        light.z = -light.z;
      }
      mat_planar_shadow(&shadow, &light, 0.0f, 10.0f, 0.0f, 0);
    }
    block->shadow_light = to_root * shadow * *world;
    block->light_directions = rig->a.direction_matrix;
    block->light_colours = rig->a.colour_matrix;
  } else {
    mat_identity(&block->shadow_light);
    mat_identity(&block->light_directions);
    mat_identity(&block->light_colours);
  }
  block->posed = 1;
}

void skeleton_copy_root(cmodel* const model) {
  Skeleton* const skeleton = model_skeleton(model);
  if (skeleton != nullptr) skeleton->root_copy = skeleton->root;
}
