// The data set's player meshes as the game loads them: every triangle is
// wound with its front, the side (b - a) x (c - a) points to and the one the
// game's culling keeps, out along its vertices' normals.  A body part wound
// the other way is drawn inside out: seen from behind, a player shows the
// inside of his face and seems to look the other way.
#include "app/game_object.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/model_files.h"
#include "engine/objects.h"
#include "match/fe_settings.h"
#include "tests/engine/ground_device_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct WindingCount {
  int triangles = 0;
  int inward = 0;
  std::string first_inward; // "triangle N of subset (material) M"
};

WindingCount count_winding(const SkinnedLevel& level) {
  WindingCount out;
  BYTE* vertex_bytes = nullptr;
  BYTE* index_bytes = nullptr;
  if (level.vertices->Lock(0, 0, &vertex_bytes, D3DLOCK_READONLY) != D3D_OK) return out;
  if (level.indices->Lock(0, 0, &index_bytes, D3DLOCK_READONLY) != D3D_OK) {
    level.vertices->Unlock();
    return out;
  }
  const auto* const v = reinterpret_cast<const SkinnedVertex*>(vertex_bytes);
  const auto* const index = reinterpret_cast<const uint16_t*>(index_bytes);
  for (int s = 0; s < level.subset_count; ++s) {
    const ModelSubset& subset = level.subsets[s];
    for (uint32_t t = subset.first_triangle; t < subset.first_triangle + subset.triangle_count; ++t) {
      const SkinnedVertex &a = v[index[3 * t]], &b = v[index[3 * t + 1]], &c = v[index[3 * t + 2]];
      float u[3], w[3], normal[3];
      for (int k = 0; k < 3; ++k) {
        u[k] = b.position[k] - a.position[k];
        w[k] = c.position[k] - a.position[k];
        normal[k] = a.normal[k] + b.normal[k] + c.normal[k];
      }
      const float front[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                              u[0] * w[1] - u[1] * w[0]};
      const float along = front[0] * normal[0] + front[1] * normal[1] + front[2] * normal[2];
      ++out.triangles;
      if (along < 0) {
        if (out.inward++ == 0)
          out.first_inward =
              "triangle " + std::to_string(t) + " of material " + std::to_string(subset.texture_id);
      }
    }
  }
  level.indices->Unlock();
  level.vertices->Unlock();
  return out;
}

using PlayerMeshWindingTest = GroundDeviceTest;

// Batsman, bowler, fielder, keeper and umpire, each at its four levels of
// detail.
TEST_F(PlayerMeshWindingTest, EveryPlayerMeshFacesOutAtEveryLevel) {
  struct Kind {
    int object;
    const char* name;
  };
  const Kind kinds[] = {{INDEX_BATSMAN_1, "batsman"},
                        {INDEX_BOWLER, "bowler"},
                        {6, "fielder"},
                        {INDEX_KEEPER, "keeper"},
                        {INDEX_UMPIRE_1, "umpire"}};
  const uint8_t detail = FE_SETTINGS.resdetail;
  FE_SETTINGS.resdetail = 0; // the four levels 8k, 4k, 2k, 1k
  for (const Kind& kind : kinds) {
    ASSERT_EQ(LoadPlayerModels(theGAME(), kind.object), 0) << kind.name;
    const cmodel& model = theGAME()->engine.models[kind.object];
    ASSERT_NE(model.levels, nullptr) << kind.name;
    for (int l = 0; l < MODEL_LEVELS; ++l) {
      SCOPED_TRACE(testing::Message() << kind.name << " level " << l);
      const SkinnedLevel& level = model.levels[l];
      ASSERT_EQ(level.mode, MODEL_LEVEL_LOADED);
      const WindingCount count = count_winding(level);
      EXPECT_EQ(count.triangles, level.triangle_count);
      EXPECT_EQ(count.inward, 0) << "of " << count.triangles << " triangles, the first "
                                 << count.first_inward;
    }
  }
  FE_SETTINGS.resdetail = detail;
}

} // namespace
