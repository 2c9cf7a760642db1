// Model slots on the offscreen device: player meshes and their shadow mesh
// in the program's binary formats, static .x parts and .bts geometry, the
// conversion from the authoring axes, mirroring, and a table of damaged files
// per format that must be refused without a trace of them left in the slot.
#include "engine/models.h"

#include "app/file_load.h"
#include "app/global.h"
#include "engine/model_files.h"
#include "engine/textures.h"
#include "platform/d3dx8.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

using test_support::CTestDevice;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// One vertex bound wholly to one bone: both bone slots name it, the first weight is 1, and the
// normal points along +y.
SkinnedVertex skinned(const float x, const float y, const float z, const int16_t bone) {
  SkinnedVertex v = {};
  v.position[0] = x;
  v.position[1] = y;
  v.position[2] = z;
  v.normal[1] = 1.0f;
  v.bones[0] = bone;
  v.bones[1] = bone;
  v.weights[0] = 1.0f;
  return v;
}

// Two triangles over four vertices, one subset each.
PlayerMeshData quad_mesh() {
  PlayerMeshData mesh;
  mesh.bones_per_vertex = 2;
  mesh.indices = {0, 1, 2, 0, 2, 3};
  // Bone registers 0, 3, 6 and 69 are all accepted; the damaged cases show that 4 (between them),
  // 72 and -3 are refused.
  mesh.vertices = {skinned(1, 2, 3, 0), skinned(1, 0, 0, 3), skinned(1, 1, 0, 6), skinned(0, 1, 0, 69)};
  // Subsets give texture id, first triangle, triangle count, then two vertex fields ending in
  // vertex count. Texture 300 covers triangle 0 over 3 vertices, and texture 1 covers triangle 1
  // over all 4.
  mesh.subsets = {{300, 0, 1, 0, 3}, {1, 1, 1, 0, 4}};
  return mesh;
}

ShadowMeshData shadow_mesh() {
  ShadowMeshData mesh;
  mesh.indices = {0, 1, 2};
  mesh.vertices = {{{1, 2, 3}, 0}, {{0, 1, 0}, 3}, {{1, 0, 0}, 69}};
  mesh.subset = {0, 0, 1, 0, 3};
  return mesh;
}

// A text .x quad with four positions, one shared normal (0, 1, 0) and one material per triangle;
// the static mesh test looks for where its (1, 2, 3) lands.
constexpr char kQuadX[] = R"(xof 0302txt 0032
Mesh {
  4;
  1;2;3;, 0;0;0;, 1;0;0;, 0;1;0;;
  2;
  3;0,1,2;, 3;0,2,3;;
  MeshNormals { 1; 0;1;0;; 2; 3;0,0,0;, 3;0,0,0;; }
  MeshTextureCoords { 4; 0;0;, 1;0;, 1;1;, 0;1;; }
  MeshMaterialList { 2; 2; 0, 1;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
  }
}
)";

class ModelsTest : public ::testing::Test {
protected:
  // The 32 by 32 offscreen device becomes the global device and RootPath points at the scratch
  // folder. Slot 5 gets a calloc-zeroed array of levels, so each level's vertices and subsets
  // start null, with level 0 active.
  void SetUp() override {
    ASSERT_TRUE(t.Open(32, 32));
    *Global::GetDevicePtr() = t.device;
    std::snprintf(RootPath, sizeof RootPath, "%s\\", scratch.path().c_str());
    model = &tables.engine().models[5];
    model->levels = static_cast<SkinnedLevel*>(std::calloc(MODEL_LEVELS, sizeof(SkinnedLevel)));
    model->level = &model->levels[0];
    model->mmode = MMODE_BOWLER;
  }
  void TearDown() override {
    // Slot 5 is unloaded before its levels are freed. Slots 0 and 1, which the static and .bts
    // tests fill, are unloaded too.
    UnloadModel(model);
    std::free(model->levels);
    model->levels = nullptr;
    model->level = nullptr;
    model->mmode = 0;
    for (int slot : {0, 1}) {
      UnloadModel(&tables.engine().models[slot]);
      tables.engine().models[slot].mmode = 0;
    }
    std::strcpy(RootPath, ".\\");
    *Global::GetDevicePtr() = nullptr;
  }
  void put(const char* name, const std::string& bytes) {
    ASSERT_TRUE(write_host_file(scratch.at(name), bytes));
  }

  ScratchFolder scratch{"models_test"};
  CTestDevice t;
  engine_test::EngineTables tables;
  cmodel* model = nullptr;
};

TEST_F(ModelsTest, PlayerMeshLoadsTurnedAndScaled) {
  put("p.x", custom_x_file_bytes(quad_mesh()));
  ASSERT_EQ(LoadModel(model, MMODE_BOWLER, "p.x"), 0);
  const SkinnedLevel& level = *model->level;
  EXPECT_EQ(level.mode, MODEL_LEVEL_LOADED);
  EXPECT_EQ(level.triangle_count, 2);
  EXPECT_EQ(level.vertex_count, 4);
  EXPECT_EQ(level.bones_per_vertex, 2);
  ASSERT_EQ(level.subset_count, 2);
  EXPECT_EQ(level.subsets[0].texture_id, 300u);
  BYTE* data = nullptr;
  ASSERT_EQ(level.vertices->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
  const auto* const v = reinterpret_cast<const SkinnedVertex*>(data);
  // Player meshes are turned and scaled by 0.26. So (1, 2, 3) lands at (-0.52, 0.26, 0.78), which
  // is (-y, x, z) times 0.26, and the normal (0, 1, 0) turns to (-1, 0, 0).
  EXPECT_NEAR(v[0].position[0], -0.52f, 1e-5f);
  EXPECT_NEAR(v[0].position[1], 0.26f, 1e-5f);
  EXPECT_NEAR(v[0].position[2], 0.78f, 1e-5f);
  EXPECT_NEAR(v[0].normal[0], -1.0f, 1e-6f);
  EXPECT_NEAR(v[0].normal[1], 0.0f, 1e-6f);
  EXPECT_EQ(v[3].bones[0], 69);
  level.vertices->Unlock();

  // The shadow mesh goes into level 1 because model->level is pointed there; LoadModel fills
  // whichever level is current.
  SkinnedLevel* const shadow = &model->levels[1];
  model->level = shadow;
  put("s.x", shadow_x_file_bytes(shadow_mesh()));
  ASSERT_EQ(LoadModel(model, MMODE_BOWLER, "s.x"), 0);
  EXPECT_EQ(shadow->subset_count, 1);
  ASSERT_EQ(shadow->vertices->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
  const auto* const s = reinterpret_cast<const ShadowVertex*>(data);
  EXPECT_NEAR(s[0].position[0], -0.52f, 1e-5f);
  EXPECT_EQ(s[2].bone[0], 69);
  shadow->vertices->Unlock();
}

TEST_F(ModelsTest, DamagedPlayerFilesAreRefusedAndLeaveNoMesh) {
  // Writes a 16-bit value in host byte order at a byte offset; the cases use it on the header
  // fields at offsets 11, 13, 15 and 17.
  auto at = [](std::string& bytes, const size_t offset, const int16_t value) {
    std::memcpy(&bytes[offset], &value, 2);
  };
  using MeshEdit = std::function<void(PlayerMeshData&)>;
  using ByteEdit = std::function<void(std::string&)>;
  const MeshEdit same = [](PlayerMeshData&) {};
  const ByteEdit keep = [](std::string&) {};
  struct Case {
    const char* what;
    MeshEdit mesh;
    ByteEdit bytes;
  } const cases[] = {
      {"negative triangle count", same, [&](std::string& b) { at(b, 11, -2); }},
      {"vertex count beyond the file", same, [&](std::string& b) { at(b, 13, 30000); }},
      {"seven bones a vertex", same, [&](std::string& b) { at(b, 15, 7); }},
      {"no subsets", same, [&](std::string& b) { at(b, 17, 0); }},
      {"index past the vertices", [](PlayerMeshData& m) { m.indices[4] = 4; }, keep},
      {"bone register past the palette", [](PlayerMeshData& m) { m.vertices[1].bones[1] = 72; }, keep},
      {"bone register between bones", [](PlayerMeshData& m) { m.vertices[2].bones[0] = 4; }, keep},
      {"negative bone register", [](PlayerMeshData& m) { m.vertices[2].bones[0] = -3; }, keep},
      {"subset past the triangles", [](PlayerMeshData& m) { m.subsets[1].triangle_count = 2; }, keep},
      {"subset with wrapping range", [](PlayerMeshData& m) { m.subsets[1].first_triangle = ~0u; }, keep},
      {"subset past the vertices", [](PlayerMeshData& m) { m.subsets[0].vertex_count = 5; }, keep},
      {"texture id past the table", [](PlayerMeshData& m) { m.subsets[0].texture_id = 5000u; }, keep},
      {"cut in the subsets", same, [](std::string& b) { b.resize(b.size() - 7); }},
      {"cut in the vertices", same, [](std::string& b) { b.resize(19 + 12 + 100); }},
      {"cut in the header", same, [](std::string& b) { b.resize(14); }},
      {"unknown magic", same, [](std::string& b) { b[0] = 'X'; }},
  };
  // Each case edits either the mesh before it is written or the bytes after. Every refusal must
  // leave the level with no vertices, no subsets, and no loaded mark.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerMeshData mesh = quad_mesh();
    c.mesh(mesh);
    std::string bytes = custom_x_file_bytes(mesh);
    c.bytes(bytes);
    put("bad.x", bytes);
    EXPECT_LT(LoadModel(model, MMODE_BOWLER, "bad.x"), 0);
    EXPECT_EQ(model->level->vertices, nullptr);
    EXPECT_EQ(model->level->subsets, nullptr);
    EXPECT_NE(model->level->mode, MODEL_LEVEL_LOADED);
  }
  EXPECT_EQ(LoadModel(model, MMODE_BOWLER, "missing.x"), MODEL_ERROR_OPEN);
  EXPECT_EQ(LoadModel(model, MMODE_BOWLER, "no_extension"), 0); // no ".x": nothing is loaded
  EXPECT_EQ(model->level->vertices, nullptr);
}

TEST_F(ModelsTest, DamagedShadowFilesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(ShadowMeshData&)> edit;
    // cut is the number of bytes trimmed from the end after writing: 20 removes the subset, and 30
    // reaches into the vertices.
    size_t cut;
  } const cases[] = {
      {"index past the vertices", [](ShadowMeshData& m) { m.indices[2] = 3; }, 0},
      {"bone register past the palette", [](ShadowMeshData& m) { m.vertices[0].bone_register = 75; }, 0},
      {"subset past the triangles", [](ShadowMeshData& m) { m.subset.triangle_count = 2; }, 0},
      {"no subset", [](ShadowMeshData&) {}, 20},
      {"cut in the vertices", [](ShadowMeshData&) {}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShadowMeshData mesh = shadow_mesh();
    c.edit(mesh);
    std::string bytes = shadow_x_file_bytes(mesh);
    bytes.resize(bytes.size() - c.cut);
    put("bad.x", bytes);
    EXPECT_LT(LoadModel(model, MMODE_BOWLER, "bad.x"), 0);
    EXPECT_EQ(model->level->vertices, nullptr);
  }
}

TEST_F(ModelsTest, StaticMeshesConvertByTypeAndMirrorBack) {
  put("quad.x", kQuadX);
  struct Case {
    int type;
    float x, y, z;    // where the file's (1, 2, 3) lands
    float nx, ny, nz; // where the normal (0, 1, 0) lands
  } const cases[] = {
      {MMODE_PITCH, 1, 3, -2, 0, 0, -1},
      {MMODE_BAT, 0.26f, 0.52f, 0.78f, 0, 1, 0},
      {MMODE_STUMPS, 1, 2, 3, 0, 1, 0},
  };
  // Pitch maps (x, y, z) to (x, z, -y), so its normal turns to (0, 0, -1). Bat keeps the axes but
  // scales by 0.26, as player meshes do, and stumps load as written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Loads into slot 0 with texture base 500; only the bat type gets a rigid copy of its part.
    ASSERT_EQ(engine_load_model(nullptr, 0, 500, "quad.x", c.type), 0);
    const cmodel& m = tables.engine().models[0];
    ASSERT_EQ(m.parts.count, 1);
    EXPECT_EQ(m.parts.mode, PARTS_STATIC);
    EXPECT_EQ(m.parts.scale, 1.0f);
    EXPECT_EQ(m.texture_base, 500);
    EXPECT_EQ(m.parts.parts[0].subset_count, 2);
    EXPECT_EQ(m.parts.parts[0].rigid != nullptr, c.type == MMODE_BAT);
    ID3DXMesh* const mesh = m.parts.parts[0].mesh;
    ASSERT_NE(mesh, nullptr);
    // XYZ, a normal and one texture pair make a 32-byte vertex, which is the stride used below.
    ASSERT_EQ(mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
    BYTE* data = nullptr;
    ASSERT_EQ(mesh->LockVertexBuffer(0, &data), D3D_OK);
    bool found = false;
    // The test does not fix the loaded mesh's vertex order, so every vertex is searched for the
    // expected position.
    for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
      const float* const v = reinterpret_cast<const float*>(data + i * 32);
      if (std::abs(v[0] - c.x) < 1e-5f && std::abs(v[1] - c.y) < 1e-5f && std::abs(v[2] - c.z) < 1e-5f) {
        found = true;
        EXPECT_NEAR(v[3], c.nx, 1e-6f);
        EXPECT_NEAR(v[4], c.ny, 1e-6f);
        EXPECT_NEAR(v[5], c.nz, 1e-6f);
      }
    }
    mesh->UnlockVertexBuffer();
    EXPECT_TRUE(found);
  }

  // Mirroring twice gives the model back.
  ASSERT_EQ(engine_load_model(nullptr, 0, 0, "quad.x", MMODE_PITCH), 0);
  cmodel& m = tables.engine().models[0];
  auto first_vertex = [&m] {
    BYTE* data = nullptr;
    m.parts.parts[0].mesh->LockVertexBuffer(0, &data);
    std::vector<float> v(reinterpret_cast<float*>(data), reinterpret_cast<float*>(data) + 8);
    m.parts.parts[0].mesh->UnlockVertexBuffer();
    return v;
  };
  const std::vector<float> before = first_vertex();
  // Mirroring negates x and z and keeps y; doing it twice must give back exactly the same floats.
  mirror_model(&m.parts);
  const std::vector<float> once = first_vertex();
  EXPECT_FLOAT_EQ(once[0], -before[0]);
  EXPECT_FLOAT_EQ(once[1], before[1]);
  EXPECT_FLOAT_EQ(once[2], -before[2]);
  mirror_model(&m.parts);
  EXPECT_EQ(first_vertex(), before);
  // A file that is absent returns -1 and leaves the part with no mesh.
  EXPECT_EQ(engine_load_model(nullptr, 0, 0, "absent.x", MMODE_PITCH), -1);
  EXPECT_EQ(tables.engine().models[0].parts.parts[0].mesh, nullptr); // skipped when drawn
}

TEST_F(ModelsTest, BtsGeometryGoesToThePartsInOrderAndDamageChangesNothing) {
  put("quad.x", kQuadX);
  // Slot 1 is loaded with type 42550 and then given a second part, which gets alpha 1; .bts
  // geometry goes to the parts in file order.
  ASSERT_EQ(engine_load_model(nullptr, 1, 0, "quad.x", 42550), 0);
  ASSERT_EQ(engine_add_model_part(nullptr, 1, "quad.x"), 0);
  cmodel& stadium = tables.engine().models[1];
  ASSERT_EQ(stadium.parts.count, 2);
  EXPECT_EQ(stadium.parts.parts[1].alpha, 1);
  const std::vector<BtsPartData> good = {
      {{{1, 2, 3, 1}, {0, 0, 0, 1}, {4, 0, 0, 1}}, {{{0, 1, 2}}}},
      {{{5, 5, 5, 1}, {6, 6, 6, 1}, {7, 7, 7, 1}, {8, 8, 8, 1}}, {{{0, 1, 2, 3}}, {{3, 2, 1}}}},
  };
  put("g.bts", bts_file_bytes(good));
  ASSERT_EQ(LoadStadiumBTS(&stadium, "g.bts"), 0);
  EXPECT_EQ(stadium.parts.parts[0].vertex_count, 3);
  // .bts vertices take the pitch conversion, so (1, 2, 3) lands at (1, 3, -2).
  EXPECT_TRUE(engine_test::near_point(stadium.parts.parts[0].bts_vertices[0], 1, 3, -2));
  EXPECT_EQ(stadium.parts.parts[1].strip_count, 2);
  // A strip of four indices makes two triangles.
  EXPECT_EQ(stadium.parts.parts[1].bts_strips[0].triangle_count, 2);
  EXPECT_EQ(stadium.parts.parts[1].bts_strips[1].indices[0], 3);

  using PartsEdit = std::function<void(std::vector<BtsPartData>&)>;
  using ByteEdit = std::function<void(std::string&)>;
  const PartsEdit same = [](std::vector<BtsPartData>&) {};
  const ByteEdit keep = [](std::string&) {};
  struct Case {
    const char* what;
    PartsEdit parts;
    ByteEdit bytes;
  } const cases[] = {
      {"strip index past the vertices", [](auto& p) { p[1].strips[0].indices[3] = 4; }, keep},
      {"too few parts", [](auto& p) { p.pop_back(); }, keep},
      {"cut in a strip", same, [](std::string& b) { b.resize(b.size() - 5); }},
      {"negative vertex count", same, [](std::string& b) { b[14] = '\xff', b[15] = '\xff'; }},
      {"cut in the header", same, [](std::string& b) { b.resize(9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BtsPartData> parts = good;
    c.parts(parts);
    std::string bytes = bts_file_bytes(parts);
    c.bytes(bytes);
    put("bad.bts", bytes);
    // Each damaged file returns -1 and leaves both parts holding the geometry from the good file.
    EXPECT_EQ(LoadStadiumBTS(&stadium, "bad.bts"), -1);
    EXPECT_EQ(stadium.parts.parts[0].vertex_count, 3); // the good geometry stays
    EXPECT_EQ(stadium.parts.parts[1].strip_count, 2);
  }
}

// Every shorter copy of a good player, shadow or .bts file is refused and
// leaves the slot as it was (the sanitizer build checks no read runs past the
// cut).
TEST_F(ModelsTest, EveryCutOfAGoodFileIsRefused) {
  // Player and shadow bytes pass through the same LoadModel call into the same level. The loader
  // therefore tells the formats apart from the file itself, and an unknown first byte is refused.
  for (const std::string& whole : {custom_x_file_bytes(quad_mesh()), shadow_x_file_bytes(shadow_mesh())}) {
    put("whole.x", whole);
    // The whole file must load before its cuts are tried. Unloading afterwards gives every cut an
    // empty slot, so a refusal shows as vertices still null.
    ASSERT_EQ(LoadModel(model, MMODE_BOWLER, "whole.x"), 0);
    UnloadModel(model);
    for (size_t length = 0; length < whole.size(); ++length) {
      SCOPED_TRACE(length);
      put("cut.x", whole.substr(0, length));
      EXPECT_LT(LoadModel(model, MMODE_BOWLER, "cut.x"), 0);
      EXPECT_EQ(model->level->vertices, nullptr);
    }
  }

  put("quad.x", kQuadX);
  ASSERT_EQ(engine_load_model(nullptr, 1, 0, "quad.x", 42550), 0);
  cmodel& stadium = tables.engine().models[1];
  const std::string bts = bts_file_bytes({{{{1, 2, 3, 1}, {0, 0, 0, 1}, {4, 0, 0, 1}}, {{{0, 1, 2}}}}});
  put("whole.bts", bts);
  ASSERT_EQ(LoadStadiumBTS(&stadium, "whole.bts"), 0);
  // The whole .bts file stays loaded, so each cut must leave part 0 with its three vertices.
  for (size_t length = 0; length < bts.size(); ++length) {
    SCOPED_TRACE(length);
    put("cut.bts", bts.substr(0, length));
    EXPECT_EQ(LoadStadiumBTS(&stadium, "cut.bts"), -1);
    EXPECT_EQ(stadium.parts.parts[0].vertex_count, 3);
  }
}

} // namespace
