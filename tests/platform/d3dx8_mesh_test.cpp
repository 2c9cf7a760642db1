// Meshes from text .x files: what a load gives (vertices split by normals,
// polygons as fans, materials, frames), OptimizeInplace's sort and table,
// DrawSubset in pixels, and a table of damaged files that are refused.
#include "platform/d3d8_hooks.h"
#include "platform/d3dx8.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using test_support::CTestDevice;

namespace {

// A unit cube: four-sided faces with a normal each, texture coordinates per
// vertex, the top and bottom in the second material (a named one referred to).
const char* const CUBE = R"(xof 0302txt 0032
// a comment
template Unused { <11111111-2222-3333-4444-555555555555> DWORD n; }
Material Top {
  0.0;1.0;0.0;1.0;;
  8.0;
  0.5;0.5;0.5;;
  0.0;0.0;0.0;;
  TextureFilename { "gfx\\top.tga"; }
}
Mesh Cube {
  8;
  0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;,
  0;0;1;, 1;0;1;, 1;1;1;, 0;1;1;;
  6;
  4;0,3,2,1;, 4;4,5,6,7;, 4;0,1,5,4;, 4;2,3,7,6;, 4;1,2,6,5;, 4;0,4,7,3;;
  MeshNormals {
    6;
    0;0;-1;, 0;0;1;, 0;-1;0;, 0;1;0;, 1;0;0;, -1;0;0;;
    6;
    4;0,0,0,0;, 4;1,1,1,1;, 4;2,2,2,2;, 4;3,3,3,3;, 4;4,4,4,4;, 4;5,5,5,5;;
  }
  MeshTextureCoords {
    8;
    0;0;, 1;0;, 1;1;, 0;1;, 0;0;, 1;0;, 1;1;, 0;1;;
  }
  MeshMaterialList {
    2;
    6;
    0, 0, 1, 1, 0, 0;;
    Material Sides {
      1.0;0.0;0.0;1.0;;
      4.0;
      0.0;0.0;0.0;;
      0.1;0.2;0.3;;
      TextureFilename { "gfx\\side.tga"; }
    }
    { Top }
  }
  Unused { 7; }
}
)";

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

HRESULT load(IDirect3DDevice8* const device, const std::string& text, ID3DXMesh** const mesh,
             ID3DXBuffer** const materials = nullptr, DWORD* const count = nullptr,
             ID3DXBuffer** const adjacency = nullptr) {
  return D3DXLoadMeshFromXInMemory(reinterpret_cast<const BYTE*>(text.data()),
                                   static_cast<DWORD>(text.size()), D3DXMESH_MANAGED, device, adjacency,
                                   materials, count, mesh);
}

class MeshTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(t.Open(64, 48)); }
  CTestDevice t;
};

} // namespace

TEST_F(MeshTest, ACubeLoadsWithSplitVerticesFansAndItsMaterials) {
  ID3DXMesh* mesh = nullptr;
  ID3DXBuffer *materials = nullptr, *adjacency = nullptr;
  DWORD count = 0;
  ASSERT_EQ(load(t.device, CUBE, &mesh, &materials, &count, &adjacency), D3D_OK);
  // Only blocks present in the file appear in the format: the normals and texture coordinates add
  // NORMAL and TEX1 to XYZ, while the frames test's meshes without them load as XYZ alone.
  EXPECT_EQ(mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
  EXPECT_EQ(mesh->GetNumFaces(), 12u);    // six quads, two triangles each
  EXPECT_EQ(mesh->GetNumVertices(), 24u); // each corner once per normal it meets
  // Two materials come out although Top is declared outside the mesh, because the list's { Top }
  // reference pulls it in after the inline Sides.
  ASSERT_EQ(count, 2u);
  // Entries are in list order, so Sides is at index 0 and the referenced Top is at index 1. A
  // material's lines are face colour RGBA, power, specular RGB and emissive RGB, so Sides'
  // Emissive.b is the 0.3 that ends its last colour line.
  const D3DXMATERIAL* const m = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
  EXPECT_EQ(m[0].MatD3D.Diffuse.r, 1.f);
  EXPECT_FLOAT_EQ(m[0].MatD3D.Emissive.b, 0.3f);
  EXPECT_EQ(m[0].MatD3D.Power, 4.f);
  EXPECT_STREQ(m[0].pTextureFilename, "gfx\\side.tga"); // the file escapes its backslash
  EXPECT_EQ(m[1].MatD3D.Diffuse.g, 1.f);
  EXPECT_STREQ(m[1].pTextureFilename, "gfx\\top.tga");

  // Vertices carry their face's normal and their own texture coordinates.
  BYTE* data = nullptr;
  ASSERT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
  const MeshVertex* const v = reinterpret_cast<const MeshVertex*>(data);
  // Each of the 24 split copies keeps its corner's uv from the file. Those uvs (0,0), (1,0),
  // (1,1), (0,1) repeat so that u equals x at every corner; for example, corner 5 at (1,0,1) has u
  // 1. The squared length is compared, which is also 1 for a unit normal.
  for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
    const float length =
        v[i].normal[0] * v[i].normal[0] + v[i].normal[1] * v[i].normal[1] + v[i].normal[2] * v[i].normal[2];
    EXPECT_FLOAT_EQ(length, 1.f) << i;
    EXPECT_EQ(v[i].uv[0], v[i].position[0]) << i; // this cube's u is its x
  }
  mesh->UnlockVertexBuffer();

  // The first quad (0, 3, 2, 1) becomes the fan (0, 3, 2), (0, 2, 1).
  ASSERT_EQ(mesh->LockIndexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
  // Indices are 16-bit because the mesh is loaded without D3DXMESH_32BIT. This pointer is kept
  // while data is reused for the vertex lock, so both buffers stay locked together until the
  // unlocks below.
  const uint16_t* const index = reinterpret_cast<const uint16_t*>(data);
  ASSERT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, reinterpret_cast<BYTE**>(&data)), D3D_OK);
  const MeshVertex* const vertices = reinterpret_cast<const MeshVertex*>(data);
  // Corners 0, 3, 2, 1 sit at (0,0), (0,1), (1,1), (1,0), so the fan (0,3,2), (0,2,1) yields these
  // six x,y pairs, all on the face whose normal is (0,0,-1).
  const float expected[6][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(vertices[index[k]].position[0], expected[k][0]) << k;
    EXPECT_EQ(vertices[index[k]].position[1], expected[k][1]) << k;
    EXPECT_EQ(vertices[index[k]].normal[2], -1.f) << k;
  }
  mesh->UnlockVertexBuffer();
  mesh->UnlockIndexBuffer();

  // Closed: every edge meets another face, across the split vertices.
  ASSERT_EQ(adjacency->GetBufferSize(), 12u * 3 * sizeof(DWORD));
  const DWORD* const adjacent = static_cast<const DWORD*>(adjacency->GetBufferPointer());
  for (DWORD i = 0; i < 36; ++i) EXPECT_LT(adjacent[i], 12u) << i;
  EXPECT_EQ(adjacent[2], 1u); // the two halves of the first quad share their diagonal

  adjacency->Release();
  materials->Release();
  mesh->Release();
}

TEST_F(MeshTest, OptimizeInplaceSortsFacesByAttributeAndBuildsTheTable) {
  ID3DXMesh* mesh = nullptr;
  ID3DXBuffer* adjacency = nullptr;
  ASSERT_EQ(load(t.device, CUBE, &mesh, nullptr, nullptr, &adjacency), D3D_OK);
  // Before optimising, the mesh has no attribute table. Starting size at 99 shows that the call
  // writes 0 rather than leaving the value untouched.
  DWORD size = 99;
  ASSERT_EQ(mesh->GetAttributeTable(nullptr, &size), D3D_OK);
  EXPECT_EQ(size, 0u);
  std::vector<DWORD> adjacencyOut(36), faceRemap(12);
  ID3DXBuffer* vertexRemap = nullptr;
  // Sorting by attribute puts material 0 first. The file gives quads 0, 1, 4 and 5 material 0,
  // which are triangles 0-3 and 8-11; these become faces 0-7, and quads 2 and 3 (triangles 4-7)
  // follow as faces 8-11. Each range uses only its own split vertices: 4 quads × 4 = 16 and 2
  // quads × 4 = 8.
  ASSERT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE,
                                  static_cast<const DWORD*>(adjacency->GetBufferPointer()),
                                  adjacencyOut.data(), faceRemap.data(), &vertexRemap),
            D3D_OK);
  ASSERT_EQ(mesh->GetAttributeTable(nullptr, &size), D3D_OK);
  ASSERT_EQ(size, 2u);
  D3DXATTRIBUTERANGE table[2];
  mesh->GetAttributeTable(table, &size);
  // Sides: faces 0, 1 and 4, 5 of the file (quads 0, 1, 4, 5) come first, then top and bottom.
  EXPECT_EQ(table[0].AttribId, 0u);
  EXPECT_EQ(table[0].FaceStart, 0u);
  EXPECT_EQ(table[0].FaceCount, 8u);
  EXPECT_EQ(table[0].VertexStart, 0u);
  EXPECT_EQ(table[0].VertexCount, 16u);
  EXPECT_EQ(table[1].AttribId, 1u);
  EXPECT_EQ(table[1].FaceStart, 8u);
  EXPECT_EQ(table[1].FaceCount, 4u);
  EXPECT_EQ(table[1].VertexStart, 16u);
  EXPECT_EQ(table[1].VertexCount, 8u);
  // faceRemap[new] = old face, so new faces 4-7 came from the file's triangles 8-11.
  const std::vector<DWORD> expectedRemap = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7};
  EXPECT_EQ(faceRemap, expectedRemap);
  // The vertex remap holds one DWORD for each of the 24 vertices.
  EXPECT_EQ(vertexRemap->GetBufferSize(), 24u * sizeof(DWORD));
  // The adjacency follows the faces: the first quad's halves still meet.
  EXPECT_EQ(adjacencyOut[2], 1u);
  // Rebuilding adjacency from the reordered mesh with epsilon 0 must match the output, which shows
  // adjacencyOut is already in the new face numbering.
  std::vector<DWORD> regenerated(36);
  ASSERT_EQ(mesh->GenerateAdjacency(0.f, regenerated.data()), D3D_OK);
  EXPECT_EQ(regenerated, adjacencyOut);

  // Attributes follow the sort; changing them drops the table.
  DWORD* attributes = nullptr;
  // Faces 7 and 8 straddle the boundary that table[1].FaceStart marks.
  ASSERT_EQ(mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes), D3D_OK);
  EXPECT_EQ(attributes[7], 0u);
  EXPECT_EQ(attributes[8], 1u);
  mesh->UnlockAttributeBuffer();
  // A lock without D3DLOCK_READONLY is enough to clear the table, even when nothing is written.
  ASSERT_EQ(mesh->LockAttributeBuffer(0, &attributes), D3D_OK);
  mesh->UnlockAttributeBuffer();
  mesh->GetAttributeTable(nullptr, &size);
  EXPECT_EQ(size, 0u);
  vertexRemap->Release();
  adjacency->Release();
  mesh->Release();
}

TEST_F(MeshTest, DrawSubsetDrawsOnlyItsOwnFacesBeforeAndAfterOptimising) {
  // Two squares side by side in clip space: the left one material 1, the right one material 0.
  const std::string text = R"(xof 0302txt 0032
Mesh {
  8;
  -0.75;-0.5;0.5;, -0.25;-0.5;0.5;, -0.25;0.5;0.5;, -0.75;0.5;0.5;,
  0.25;-0.5;0.5;, 0.75;-0.5;0.5;, 0.75;0.5;0.5;, 0.25;0.5;0.5;;
  2;
  4;0,1,2,3;, 4;4,5,6,7;;
  MeshMaterialList { 2; 2; 1, 0;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
  }
}
)";
  ID3DXMesh* mesh = nullptr;
  ASSERT_EQ(load(t.device, text, &mesh), D3D_OK);
  IDirect3DDevice8* const dev = t.device;
  // With lighting off, materials and lights play no part, and both subsets are expected to draw
  // white, so only which pixels change tells the subsets apart. Culling and depth are off so that
  // neither winding nor depth hides a square.
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  // The second pass sorts by attribute, which moves the right square (material 0) to the front;
  // each subset must still find its own faces.
  for (const bool optimised : {false, true}) {
    SCOPED_TRACE(optimised ? "optimised" : "as loaded");
    if (optimised) {
      ASSERT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }
    for (const DWORD subset : {0u, 1u}) {
      // The target is cleared to opaque black before each subset so that pixels from the previous
      // draw cannot pass the checks.
      dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
      ASSERT_EQ(mesh->DrawSubset(subset), D3D_OK);
      // Left square over columns 8..23, right over 40..55.
      EXPECT_EQ(t.Pixel(16, 24), subset == 1 ? 0xFFFFFFFFu : 0xFF000000u);
      EXPECT_EQ(t.Pixel(48, 24), subset == 0 ? 0xFFFFFFFFu : 0xFF000000u);
      // Column 32 is clip x 0, in the gap between the squares, and row 24 is clip y 0.
      EXPECT_EQ(t.Pixel(32, 24), 0xFF000000u);
    }
    EXPECT_EQ(mesh->DrawSubset(2), D3D_OK); // no such faces: nothing drawn
  }
  // DrawSubset leaves the mesh's buffers and format set.
  DWORD fvf = 0;
  // GetVertexShader reports the FVF that DrawSubset set, which is only XYZ because this mesh has
  // neither normals nor texture coordinates.
  dev->GetVertexShader(&fvf);
  EXPECT_EQ(fvf, static_cast<DWORD>(D3DFVF_XYZ));
  mesh->Release();
}

TEST_F(MeshTest, FramesPlaceTheirMeshesAndMeshesMerge) {
  const std::string text = R"(xof 0303txt 0032
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
  Frame Child {
    FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,1,0, 0,0,0,1;; }
    Mesh { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;; }
  }
}
Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;
  MeshMaterialList { 1; 1; 0;; Material { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } }
}
)";
  ID3DXMesh* mesh = nullptr;
  DWORD count = 0;
  ID3DXBuffer* materials = nullptr;
  // This text uses a 0303 header rather than 0302. The framed mesh has no material list, while the
  // top-level one has a list and no frame, so it is placed untransformed.
  ASSERT_EQ(load(t.device, text, &mesh, &materials, &count), D3D_OK);
  EXPECT_EQ(mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ));
  EXPECT_EQ(mesh->GetNumFaces(), 2u);
  ASSERT_EQ(count, 2u); // the mesh without a list gets a white material of its own
  const D3DXMATERIAL* const m = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
  EXPECT_EQ(m[0].MatD3D.Diffuse.r, 1.f);
  EXPECT_EQ(m[1].MatD3D.Diffuse.r, 0.f);
  EXPECT_EQ(m[1].MatD3D.Diffuse.b, 1.f);
  BYTE* data = nullptr;
  ASSERT_EQ(mesh->LockVertexBuffer(D3DLOCK_READONLY, &data), D3D_OK);
  // The format is XYZ only, so vertex k's x is at p[3k], and p[3] is the framed mesh's second
  // vertex.
  const float* const p = reinterpret_cast<const float*>(data);
  // (1, 0, 0): turned a quarter about z by the child, then moved 10 along x by the root.
  EXPECT_FLOAT_EQ(p[0], 10.f);
  EXPECT_FLOAT_EQ(p[1], 1.f);
  EXPECT_FLOAT_EQ(p[3], 9.f); // (0, 1, 0) becomes (-1, 0, 0) + 10
  mesh->UnlockVertexBuffer();
  DWORD* attributes = nullptr;
  mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes);
  EXPECT_EQ(attributes[0], 0u); // materials and faces in file order: the framed mesh first
  EXPECT_EQ(attributes[1], 1u);
  mesh->UnlockAttributeBuffer();
  materials->Release();
  mesh->Release();
}

TEST_F(MeshTest, ALaterMaterialListReplacesAnEarlierOne) {
  const std::string text = R"(xof 0302txt 0032
Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;
  MeshMaterialList { 2; 1; 1;; Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; } Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; } }
  MeshMaterialList { 1; 1; 0;; Material { 0;0;1;1;; 0; 0;0;0;; 0;0;0;; } }
}
)";
  ID3DXMesh* mesh = nullptr;
  ID3DXBuffer* materials = nullptr;
  DWORD count = 0;
  // Only the last MeshMaterialList counts: its single blue material applies, even though the first
  // list declared two.
  ASSERT_EQ(load(t.device, text, &mesh, &materials, &count), D3D_OK);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer())[0].MatD3D.Diffuse.b, 1.f);
  materials->Release();
  mesh->Release();
}

TEST_F(MeshTest, LoadsThroughTheFileLayer) {
  test_support::ScratchFolder folder("mesh");
  ASSERT_TRUE(test_support::write_host_file(folder.at("Models/cube.x"), CUBE));
  ID3DXMesh* mesh = nullptr;
  DWORD count = 0;
  // The file is written as Models/cube.x but opened with backslashes and a different case, so the
  // test expects the lookup to match names whatever their case.
  const std::string path = folder.path() + "\\MODELS\\Cube.X";
  ASSERT_EQ(D3DXLoadMeshFromX(path.c_str(), D3DXMESH_MANAGED, t.device, nullptr, nullptr, &count, &mesh),
            D3D_OK);
  EXPECT_EQ(count, 2u);
  mesh->Release();
  // mesh still holds the pointer released after the first load, so a null here shows that the
  // failed call writes its output.
  EXPECT_EQ(D3DXLoadMeshFromX((folder.path() + "\\none.x").c_str(), D3DXMESH_MANAGED, t.device, nullptr,
                              nullptr, &count, &mesh),
            D3DERR_NOTFOUND);
  EXPECT_EQ(mesh, nullptr);
}

TEST_F(MeshTest, DamagedFilesAreRefused) {
  const std::string cube = CUBE;
  // Only the first match is replaced. A pattern that is not found fails the test and returns the
  // cube unchanged, so a typo cannot quietly turn a case into the intact file.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = cube;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  // This builds forty nested Frame openings, none of them closed.
  std::string deep = "xof 0302txt 0032\n";
  for (int i = 0; i < 40; ++i) deep += "Frame {\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"header only", "xof 0302txt 0032"},
      {"binary", replaced("txt ", "bin ")},
      {"compressed", replaced("txt ", "tzip")},
      {"unknown version", replaced("0302", "0500")},
      {"cut in the vertices", cube.substr(0, cube.find("1;1;1;"))},
      {"cut in a material", cube.substr(0, cube.find("8.0;"))},
      {"vertex count past the data", replaced("Mesh Cube {\n  8;", "Mesh Cube {\n  80000;")},
      {"huge vertex count", replaced("Mesh Cube {\n  8;", "Mesh Cube {\n  4294967295;")},
      {"count not a number", replaced("Mesh Cube {\n  8;", "Mesh Cube {\n  -8;")},
      {"index out of range", replaced("4;0,3,2,1;", "4;0,3,2,8;")},
      {"face of two vertices", replaced("4;0,3,2,1;", "2;0,3;")},
      {"face too large", replaced("4;0,3,2,1;", "99;0,3,2,1;")},
      {"normal index out of range", replaced("4;5,5,5,5;", "4;5,5,5,6;")},
      {"normal faces of the wrong size", replaced("4;5,5,5,5;", "3;5,5,5;")},
      {"fewer normal faces", replaced("    6;\n    4;0,0,0,0;", "    5;\n    4;0,0,0,0;")},
      {"texture coordinates short", replaced("MeshTextureCoords {\n    8;", "MeshTextureCoords {\n    7;")},
      {"material index out of range", replaced("0, 0, 1, 1, 0, 0;;", "0, 0, 2, 1, 0, 0;;")},
      {"more face materials than faces", replaced("    2;\n    6;", "    2;\n    7;")},
      {"more materials than counted", replaced("    2;\n    6;", "    1;\n    6;")},
      {"fewer materials than counted", replaced("    2;\n    6;", "    3;\n    6;")},
      {"reference to no material", replaced("{ Top }", "{ Bottom }")},
      {"unknown template", replaced("Unused { 7; }", "Mystery { 7; }")},
      {"unknown template inside a material",
       replaced("TextureFilename { \"gfx\\\\top", "Strange { \"gfx\\\\top")},
      {"unterminated string", replaced("\"gfx\\\\side.tga\"", "\"gfx\\\\side.tga")},
      {"unbalanced braces", cube.substr(0, cube.rfind('}'))},
      {"stray character", replaced("0;0;0;, 1;0;0;,", "0;0;0;, 1;0;!;,")},
      {"no faces", "xof 0302txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 0;; }\n"},
      {"frames too deep", deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The outputs start non-null and non-zero, so the checks show that a refused load writes null
    // and 0 rather than leaving them as they were.
    ID3DXMesh* mesh = reinterpret_cast<ID3DXMesh*>(1);
    DWORD count = 7;
    EXPECT_EQ(load(t.device, c.text, &mesh, nullptr, &count), D3DXERR_INVALIDDATA);
    EXPECT_EQ(mesh, nullptr);
    EXPECT_EQ(count, 0u);
  }
}

TEST_F(MeshTest, EveryCutOfAGoodFileIsRefusedOrLoadsWhole) {
  const std::string cube = CUBE;
  // CUBE ends with a brace and a newline, so end is size - 2. The loop stops short of the full
  // size, which leaves exactly one accepted length: everything up to and including the last brace.
  // Every shorter prefix, starting from empty, must be refused.
  const size_t end = cube.rfind('}');
  for (size_t length = 0; length < cube.size(); ++length) {
    ID3DXMesh* mesh = nullptr;
    const HRESULT hr = load(t.device, cube.substr(0, length), &mesh);
    if (length <= end) {
      EXPECT_EQ(hr, D3DXERR_INVALIDDATA) << length;
    } else {
      EXPECT_EQ(hr, D3D_OK) << length;
    }
    if (mesh != nullptr) mesh->Release();
  }
}
