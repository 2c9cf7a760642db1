// The player vertex formats of the mesh files and the skinning shaders: the
// data builder writes them, the loaders and the shaders read them.
#pragma once

#include <cstddef>
#include <cstdint>

// A skinned player vertex: stream 0, registers v0-v6 in this order.  A bone
// index is the bone's first constant register (bone number x 3).
struct SkinnedVertex {
  float position[3];  // v0
  float normal[3];    // v1
  float uv[2];        // v2
  int16_t bones[4];   // v3: bones 1-4
  int16_t bones56[2]; // v4: bones 5-6
  float weights[4];   // v5: weights 1-4
  float weights56[2]; // v6: weights 5-6
};
static_assert(sizeof(SkinnedVertex) == 68, "CUSTOMXFILE vertices are 68 bytes: resync with the declaration");
static_assert(offsetof(SkinnedVertex, bones) == 32 && offsetof(SkinnedVertex, bones56) == 40 &&
                  offsetof(SkinnedVertex, weights) == 44 && offsetof(SkinnedVertex, weights56) == 60,
              "skinned vertex registers moved: resync with SKINNED_DECLARATION");

// A player shadow vertex: v0 the position, v1 two shorts of which the first
// is the bone's first register (the second is not read).
struct ShadowVertex {
  float position[3]; // v0
  int16_t bone[2];   // v1
};
static_assert(sizeof(ShadowVertex) == 16 && offsetof(ShadowVertex, bone) == 12,
              "shadow vertices are 16 bytes: resync with SHADOW_DECLARATION");
