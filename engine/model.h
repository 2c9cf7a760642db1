// Model slots: the 42 cmodel records of the engine's model table.  A slot
// holds a skinned player (four levels of detail and a shadow mesh, each with
// its skeleton) or a list of static parts.  Loading, unloading and drawing
// fill the mesh fields; posing writes the skeleton, the hand points and the
// parts' rigid-body states.
#pragma once

#include "engine/lights.h"
#include "engine/skeleton.h"
#include "platform/d3d8.h"
#include "platform/d3dx8_math.h"

#include <cstddef>
#include <cstdint>

struct ID3DXMesh;

// mmode: the model type.
inline constexpr int MMODE_SKINNED = 0x1000;
inline constexpr int MMODE_STATIC = 0x2000;
inline constexpr int MMODE_STADIUM = 0x8000; // with MMODE_STATIC
inline constexpr int MMODE_BATSMAN = 5920;
inline constexpr int MMODE_BOWLER = 5921;
inline constexpr int MMODE_KEEPER = 5922;
inline constexpr int MMODE_FIELDER = 5923;
inline constexpr int MMODE_UMPIRE = 5924;
inline constexpr int MMODE_SKY = 9729;
inline constexpr int MMODE_HORIZON = 9730;
inline constexpr int MMODE_ROPE = 9732;
inline constexpr int MMODE_CURSOR = 9733;
inline constexpr int MMODE_FLOODLIGHTS = 9734;
inline constexpr int MMODE_BALL = 10000;
inline constexpr int MMODE_BAT = 10001;
inline constexpr int MMODE_STUMPS = 10002;
inline constexpr int MMODE_VIDEO_SCREEN = 10003;
inline constexpr int MMODE_PITCH = 11779;

inline constexpr int MODEL_LEVELS = 4;          // levels of detail, 0 the finest
inline constexpr int MODEL_LEVEL_LOADED = 4097; // SkinnedLevel::mode once loaded
inline constexpr int BATSMAN_BODY_POINTS = 15;  // joint points of a batsman model

// Part-list modes: static parts, or parts placed by their rigid-body states
// (the controller's state word: playing, or paused while a replay plays them).
inline constexpr int PARTS_STATIC = 4096;
inline constexpr int PARTS_ANIMATED = 4097;
inline constexpr int PARTS_REPLAYED = 4098;

// 20 bytes, in files and in memory.
struct ModelSubset {
  uint32_t texture_id;
  uint32_t first_triangle;
  uint32_t triangle_count;
  uint32_t min_index;
  uint32_t vertex_count;
};
static_assert(sizeof(ModelSubset) == 20, "a model subset is five u32, as in the model files");

// One skinned mesh with the skeleton it is bound to.
struct SkinnedLevel {
  int32_t mode;                     // MODEL_LEVEL_LOADED once loaded, else 0
  IDirect3DVertexBuffer8* vertices; // 68-byte vertices (16 for the shadow mesh)
  IDirect3DIndexBuffer8* indices;   // 16-bit triangle list
  ModelSubset* subsets;             // [subset_count]
  int32_t subset_count;
  int32_t vertex_count;
  int32_t triangle_count;
  int32_t bones_per_vertex; // 2..6
  Skeleton skeleton;
};

// Where a part of a bat or of the stumps stands, written by posing.
struct RigidBodyState {
  D3DXVECTOR4 pivot;    // offset drawn about (the stumps' parts)
  D3DXVECTOR4 position; // world units for the bat, part units for the stumps
  D3DXMATRIX rotation;
};

struct BtsStrip {
  int16_t triangle_count; // k: triangle j uses indices j, j + 1, j + 2
  uint16_t* indices;      // [k + 2]
};

// A run of one subset's faces in the mesh's order, with the box round the
// vertices it uses (model units, before the part list's scale): a part is
// drawn run by run, and a run the camera cannot see is left out.
struct FaceRun {
  uint32_t first_face;
  uint32_t face_count;
  uint32_t first_vertex; // the lowest vertex the run uses
  uint32_t vertex_span;  // from the lowest to the highest, inclusive
  float low[3], high[3];
};

// A mesh's runs, subset by subset, made once as the part loads.
struct PartRuns {
  int32_t subset_count;
  int32_t* first_run; // [subset_count + 1]: subset j's runs are first_run[j] up to first_run[j + 1]
  FaceRun* runs;      // [first_run[subset_count]]
  uint32_t stride;    // bytes a vertex
};

struct ModelPart {
  int16_t vertex_count; // .bts geometry
  int16_t strip_count;
  D3DXVECTOR4* bts_vertices; // [vertex_count], w = 1
  BtsStrip* bts_strips;      // [strip_count]
  RigidBodyState* rigid;     // bat part 0 and the five stumps parts; else null
  uint8_t alpha;             // drawn with alpha blending
  ID3DXMesh* mesh;           // null: the part is skipped when drawn
  int32_t subset_count;
  PartRuns* runs; // from the mesh as it loads; null: each subset drawn whole
};

struct ModelPartList {
  int32_t mode; // PARTS_*; 0 while nothing is loaded
  int32_t count;
  ModelPart* parts; // [count]
  float scale;      // uniform, applied before the object's world matrix
};

// One model slot.  Empty (mmode 0) until loaded.
struct cmodel {
  D3DXMATRIX local;            // the ball's orientation; identity for other static models
  D3DXVECTOR4 position;        // world; kept current by the object code
  int32_t mmode;               // MMODE_*
  D3DXVECTOR4 hand_points[2];  // left, right: world points at the ends of the hands
  D3DXMATRIX hand_matrices[2]; // left, right: hand turns while the ball is held
  D3DXMATRIX held_ball;        // copy of the holding hand's matrix
  SkinnedLevel* level;         // the level being drawn (and posed)
  ModelPartList* part_list;    // the part list being drawn or loaded into
  int32_t level_index;         // 0..3
  SkinnedLevel* levels;        // [MODEL_LEVELS] in one block
  SkinnedLevel* shadow_level;
  ModelPartList parts;
  LightRig* lights;          // the engine's rig
  D3DXVECTOR4* joint_points; // [BATSMAN_BODY_POINTS], batsman models only
  int32_t texture_base;      // first texture slot of the model's subsets
};

// The skeleton being posed: the current level's, or null.
inline Skeleton* model_skeleton(cmodel* const model) {
  return model != nullptr && model->level != nullptr ? &model->level->skeleton : nullptr;
}
