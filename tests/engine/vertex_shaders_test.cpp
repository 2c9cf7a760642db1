// The players' vertex shaders against a reference skinning written from the
// shaders' description: on the CPU (the token interpreter) and on GL, for
// every shader, over a generated mesh; one skinned player drawn on the
// offscreen device and its pixels read back; the choice of shader and vertex
// processing; re-creation after a reset.
#include "engine/internal/vertex_shaders.h"

#include "app/global.h"
#include "engine/internal/render_states.h"
#include "platform/crt.h"
#include "platform/d3d8_hooks.h"
#include "platform/d3d8_vertex_shader.h"
#include "platform/d3dx8.h"
#include "platform/win32_module.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using test_support::CTestDevice;

namespace {

// SetUp opens the device, installs it globally, marks the render states changed and creates the
// shaders with argument 1, which must return 0. TearDown releases the kept shader code so each
// test starts without it.
class VertexShadersTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(64, 48));
    *Global::GetDevicePtr() = t.device;
    engine_states_changed();
    ASSERT_EQ(engine_create_vertex_shaders(1), 0);
  }
  void TearDown() override {
    engine_release_vertex_shader_code();
    *Global::GetDevicePtr() = nullptr;
  }
  CTestDevice t;
};

float random_float(const float low, const float high) {
  // Divides crt_rand by 32767, giving values from low to high. Each test seeds with crt_srand, so
  // its scene and mesh repeat exactly.
  return low + (high - low) * static_cast<float>(crt_rand()) / 32767.f;
}

// What the shaders are uploaded: 24 bones, the camera, three lights.
struct Scene {
  D3DXMATRIX bones[24];
  D3DXMATRIX worldViewProjection;
  D3DXVECTOR3 toLight[3]; // negated, normalised light directions
  float colour[3][3];     // per light, r g b
  float ambient[3];
  float shadow = 0.6f; // the shadow shader's grey

  void Randomise() {
    for (D3DXMATRIX& bone : bones) {
      D3DXMATRIX turn, move;
      D3DXMatrixRotationYawPitchRoll(&turn, random_float(-3, 3), random_float(-3, 3), random_float(-3, 3));
      D3DXMatrixTranslation(&move, random_float(-2, 2), random_float(-2, 2), random_float(-2, 2));
      // The translation is multiplied after the turn, so with row vectors each bone turns a point
      // first and then moves it.
      D3DXMatrixMultiply(&bone, &turn, &move);
    }
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye(0.5f, 2.f, -12.f), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 0.9f, 4.f / 3.f, 1.f, 100.f);
    D3DXMatrixMultiply(&worldViewProjection, &view, &projection);
    for (int i = 0; i < 3; ++i) {
      D3DXVECTOR3 d(random_float(-1, 1), random_float(-1, 1), random_float(-1, 1));
      D3DXVec3Normalize(&toLight[i], &d);
      for (float& c : colour[i]) c = random_float(0.f, 0.4f);
    }
    for (float& a : ambient) a = random_float(0.f, 0.3f);
  }

  // Registers as the renderers upload them: each holds a column of a row-vector matrix.
  void Upload(IDirect3DDevice8* const device) const {
    float c[VS_CONSTANTS][4] = {};
    for (int b = 0; b < 24; ++b)
      for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 4; ++k) c[VS_REG_BONES + 3 * b + row][k] = bones[b].m[k][row];
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) c[VS_REG_WORLD_VIEW_PROJ + row][k] = worldViewProjection.m[k][row];
    for (int i = 0; i < 3; ++i) {
      c[VS_REG_LIGHT_DIRECTIONS + i][0] = toLight[i].x;
      c[VS_REG_LIGHT_DIRECTIONS + i][1] = toLight[i].y;
      c[VS_REG_LIGHT_DIRECTIONS + i][2] = toLight[i].z;
      // There is one colour register per channel: lanes 0 to 2 hold the three lights, and lane 3
      // holds the ambient, set below.
      for (int rgb = 0; rgb < 3; ++rgb) c[VS_REG_LIGHT_COLOURS + rgb][i] = colour[i][rgb];
    }
    for (int rgb = 0; rgb < 3; ++rgb) c[VS_REG_LIGHT_COLOURS + rgb][3] = ambient[rgb];
    // The constants register; the reference colour of the unlit shaders is 0.5 in every channel.
    const float constants[4] = {0.f, 0.5f, 0.5f, 1.f};
    std::memcpy(c[VS_REG_CONSTANTS], constants, sizeof constants);
    // All VS_CONSTANTS registers are sent from 0 in one call, so registers not filled above are
    // zero.
    device->SetVertexShaderConstant(0, c, VS_CONSTANTS);
  }
};

// A direction turned by a matrix's 3 x 3 part (row vector).
D3DXVECTOR3 turn(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  // Ignores the translation row, as a normal must.
  return D3DXVECTOR3(v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
                     v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
                     v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]);
}

// The reference: the description of the shaders in plain maths.
struct Expected {
  D3DXVECTOR4 position;
  float colour[4];
};

// Blends position and normal over the first `bones` influences: four from bones and weights, any
// further ones from bones56 and weights56. The normal is not renormalised. A lit colour is ambient
// plus each light's colour × max(n·l, 0) with alpha 1; an unlit colour is 0.5 in all four
// channels.
Expected skin(const Scene& scene, const SkinnedVertex& v, const int bones, const bool lit) {
  D3DXVECTOR3 position(0, 0, 0), normal(0, 0, 0);
  for (int k = 0; k < bones; ++k) {
    const int reg = k < 4 ? v.bones[k] : v.bones56[k - 4];
    const float weight = k < 4 ? v.weights[k] : v.weights56[k - 4];
    const D3DXMATRIX& m = scene.bones[reg / 3];
    D3DXVECTOR4 p;
    const D3DXVECTOR3 at(v.position[0], v.position[1], v.position[2]);
    D3DXVec3Transform(&p, &at, &m);
    position += D3DXVECTOR3(p.x, p.y, p.z) * weight;
    const D3DXVECTOR3 n(v.normal[0], v.normal[1], v.normal[2]);
    normal += turn(n, m) * weight;
  }
  Expected e;
  // D3DXVec3Transform takes w as 1, giving the clip-space position with its w.
  D3DXVec3Transform(&e.position, &position, &scene.worldViewProjection);
  for (int rgb = 0; rgb < 3; ++rgb) {
    float sum = scene.ambient[rgb];
    for (int i = 0; i < 3; ++i)
      sum += scene.colour[i][rgb] * std::max(D3DXVec3Dot(&normal, &scene.toLight[i]), 0.f);
    e.colour[rgb] = lit ? sum : 0.5f;
  }
  e.colour[3] = lit ? 1.f : 0.5f;
  return e;
}

// A generated player-sized mesh: every vertex with its own bones (register
// numbers) and weights summing to 1.
std::vector<SkinnedVertex> generated_mesh(const int count) {
  std::vector<SkinnedVertex> mesh(count);
  for (SkinnedVertex& v : mesh) {
    // Zeroing first also clears padding, so every vertex's bytes are fully set.
    std::memset(&v, 0, sizeof v);
    for (float& f : v.position) f = random_float(-1.5f, 1.5f);
    D3DXVECTOR3 n(random_float(-1, 1), random_float(-1, 1), random_float(-1, 1));
    D3DXVec3Normalize(&n, &n);
    v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
    v.uv[0] = random_float(0, 1);
    v.uv[1] = random_float(0, 1);
    float weights[6], total = 0.f;
    // Six weights from 0.05 to 1 are normalised to sum to 1. A shader using fewer bones sees a
    // partial sum, and the reference reads the same partial set.
    for (float& w : weights) total += (w = random_float(0.05f, 1.f));
    for (int k = 0; k < 6; ++k) {
      // A register number from 0 to 69 in steps of 3; a vertex may repeat a bone.
      const int16_t reg = static_cast<int16_t>(3 * (crt_rand() % 24));
      (k < 4 ? v.bones[k] : v.bones56[k - 4]) = reg;
      (k < 4 ? v.weights[k] : v.weights56[k - 4]) = weights[k] / total;
    }
  }
  return mesh;
}

// The tolerance is 2e-3 absolute plus 2e-4 of the expected value.
bool near(const float a, const float b) { return std::fabs(a - b) <= 2e-3f + 2e-4f * std::fabs(b); }

// Finds the RCDATA resource in the test executable and assembles it with the given flags. It
// records a failure and returns no tokens when the resource is missing or assembly fails.
std::vector<DWORD> resource_tokens(const WORD resource, const DWORD flags) {
  const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCE(resource), RT_RCDATA);
  EXPECT_NE(found, nullptr) << resource;
  if (found == nullptr) return {};
  ID3DXBuffer *code = nullptr, *errors = nullptr;
  const HRESULT hr = D3DXAssembleShader(LockResource(LoadResource(nullptr, found)),
                                        SizeofResource(nullptr, found), flags, nullptr, &code, &errors);
  EXPECT_EQ(hr, D3D_OK) << resource << ": "
                        << (errors ? static_cast<const char*>(errors->GetBufferPointer()) : "");
  std::vector<DWORD> tokens;
  if (code != nullptr) {
    const DWORD* const p = static_cast<const DWORD*>(code->GetBufferPointer());
    // The buffer size in bytes divided by 4 gives the DWORD token count.
    tokens.assign(p, p + code->GetBufferSize() / 4);
    code->Release();
  }
  if (errors != nullptr) errors->Release();
  return tokens;
}

struct ShaderCase {
  int id;
  WORD resource;
  int bones;
  bool lit;
};
// Ids 2 to 6 are lit with 6 down to 2 bones, and ids 7 to 11 are their unlit counterparts.
const ShaderCase SHADERS[] = {{2, 121, 6, true},   {3, 119, 5, true},  {4, 117, 4, true},  {5, 115, 3, true},
                              {6, 113, 2, true},   {7, 122, 6, false}, {8, 120, 5, false}, {9, 118, 4, false},
                              {10, 116, 3, false}, {11, 114, 2, false}};

} // namespace

TEST_F(VertexShadersTest, EverySkinningShaderMatchesTheReferenceOnTheCpuAndOnGl) {
  crt_srand(77);
  Scene scene;
  scene.Randomise();
  scene.Upload(t.device);
  float constants[VS_CONSTANTS][4];
  // Reading the registers back lets the CPU interpreter run on exactly what the device holds.
  ASSERT_EQ(t.device->GetVertexShaderConstant(0, constants, VS_CONSTANTS), D3D_OK);
  const std::vector<SkinnedVertex> mesh = generated_mesh(200);
  VsDeclaration declaration;
  ASSERT_EQ(vs_parse_declaration(SKINNED_DECLARATION, 16, declaration, nullptr), 0);
  // The stride must equal the struct size, or vs_read_vertex would read fields from the wrong
  // offsets.
  EXPECT_EQ(declaration.stride, sizeof(SkinnedVertex));

  for (const ShaderCase& s : SHADERS) {
    SCOPED_TRACE(s.id);
    // The texts are sound even checked fully, though they are made with the check skipped.
    const std::vector<DWORD> tokens = resource_tokens(s.resource, 0);
    VsProgram program;
    ASSERT_EQ(vs_decode(tokens.data(), tokens.size(), program, nullptr, nullptr), 0);
    std::vector<VsOutput> gl;
    // Runs the device's shader over the whole mesh on GL, giving one output per vertex in mesh
    // order.
    ASSERT_EQ(d3d8_capture_vertex_shader(t.device, engine_vertex_shader_handle(s.id), mesh.data(),
                                         static_cast<UINT>(mesh.size()), sizeof(SkinnedVertex), gl),
              D3D_OK);
    for (size_t i = 0; i < mesh.size(); ++i) {
      const Expected e = skin(scene, mesh[i], s.bones, s.lit);
      float inputs[VS_INPUTS][4];
      vs_read_vertex(declaration, reinterpret_cast<const BYTE*>(&mesh[i]), inputs);
      VsOutput cpu;
      vs_execute(program, constants, inputs, cpu);
      const float* const expectedPosition = &e.position.x;
      for (int c = 0; c < 4; ++c) {
        EXPECT_PRED2(near, cpu.position[c], expectedPosition[c]) << "vertex " << i << " position " << c;
        EXPECT_PRED2(near, gl[i].position[c], expectedPosition[c]) << "vertex " << i << " position " << c;
        EXPECT_PRED2(near, cpu.diffuse[c], e.colour[c]) << "vertex " << i << " colour " << c;
        EXPECT_PRED2(near, gl[i].diffuse[c], e.colour[c]) << "vertex " << i << " colour " << c;
      }
      // Texture coordinates pass through unchanged, so exact equality is required.
      EXPECT_EQ(cpu.texcoord[0][0], mesh[i].uv[0]);
      EXPECT_EQ(gl[i].texcoord[0][1], mesh[i].uv[1]);
    }
  }
}

TEST_F(VertexShadersTest, TheShadowShaderUsesOneBoneAndItsFlatColour) {
  crt_srand(5);
  Scene scene;
  scene.Randomise();
  scene.Upload(t.device);
  // Overwriting the constants register makes the flat colour come from the grey, with alpha 1.
  const float grey[4] = {scene.shadow, scene.shadow, scene.shadow, 1.f};
  t.device->SetVertexShaderConstant(VS_REG_CONSTANTS, grey, 1);
  std::vector<ShadowVertex> mesh(50);
  for (ShadowVertex& v : mesh) {
    for (float& f : v.position) f = random_float(-1.f, 1.f);
    v.bone[0] = static_cast<int16_t>(3 * (crt_rand() % 24));
    v.bone[1] = static_cast<int16_t>(crt_rand()); // never read
  }
  std::vector<VsOutput> gl;
  ASSERT_EQ(d3d8_capture_vertex_shader(t.device, engine_vertex_shader_handle(ENGINE_SHADER_SHADOW),
                                       mesh.data(), static_cast<UINT>(mesh.size()), sizeof(ShadowVertex), gl),
            D3D_OK);
  for (size_t i = 0; i < mesh.size(); ++i) {
    D3DXVECTOR4 p;
    const D3DXVECTOR3 at(mesh[i].position[0], mesh[i].position[1], mesh[i].position[2]);
    // Only bone[0] is applied; x and w of the clip position are compared.
    D3DXVec3Transform(&p, &at, &scene.bones[mesh[i].bone[0] / 3]);
    D3DXVECTOR4 expected;
    D3DXVec4Transform(&expected, &p, &scene.worldViewProjection);
    EXPECT_PRED2(near, gl[i].position[0], expected.x) << i;
    EXPECT_PRED2(near, gl[i].position[3], expected.w) << i;
    EXPECT_FLOAT_EQ(gl[i].diffuse[0], scene.shadow);
    EXPECT_FLOAT_EQ(gl[i].diffuse[3], 1.f);
  }
}

TEST_F(VertexShadersTest, ASkinnedPlayerDrawsWhereAndInTheColourTheReferenceGives) {
  crt_srand(11);
  Scene scene;
  scene.Randomise();
  // Bones that keep the player on the screen: turns about the vertical, spread on a grid.
  for (int b = 0; b < 24; ++b) {
    D3DXMATRIX turn, move;
    D3DXMatrixRotationY(&turn, b * 0.3f);
    // The bones spread over a 6 × 4 grid one unit apart, centred on the origin, each turned 0.3
    // radians further about Y.
    D3DXMatrixTranslation(&move, (b % 6) * 1.f - 2.5f, (b / 6) * 1.f - 1.5f, 0.f);
    D3DXMatrixMultiply(&scene.bones[b], &turn, &move);
  }
  D3DXMATRIX view, projection;
  const D3DXVECTOR3 eye(0.5f, 1.f, -8.f), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, 0.9f, 4.f / 3.f, 1.f, 100.f);
  D3DXMatrixMultiply(&scene.worldViewProjection, &view, &projection);
  scene.Upload(t.device);

  // A square for each bone, around its origin and facing the camera once
  // the bone has turned it, so that it is one colour; two weights of the same bone.
  std::vector<SkinnedVertex> vertices;
  std::vector<WORD> indices;
  std::vector<D3DXVECTOR3> middles;
  for (int b = 0; b < 24; ++b) {
    D3DXMATRIX inverse;
    // Vertices are stored in the bone's own space, through the inverse, so the bone carries them
    // back to a 0.8-wide square around its origin.
    D3DXMatrixInverse(&inverse, nullptr, &scene.bones[b]);
    const D3DXVECTOR3 middle(scene.bones[b].m[3][0], scene.bones[b].m[3][1], scene.bones[b].m[3][2]);
    middles.push_back(middle);
    const WORD first = static_cast<WORD>(vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
      SkinnedVertex v = {};
      const D3DXVECTOR3 normal(0, 0, -1);
      // The normal is turned by the inverse so that the bone turns it back to (0, 0, -1), towards
      // the camera at z = -8. All four corners share that normal, so each square lights evenly.
      const D3DXVECTOR3 local = turn(normal, inverse);
      v.normal[0] = local.x, v.normal[1] = local.y, v.normal[2] = local.z;
      const D3DXVECTOR3 world =
          middle + D3DXVECTOR3((corner & 1) ? 0.4f : -0.4f, (corner & 2) ? -0.4f : 0.4f, 0.f);
      D3DXVECTOR4 position;
      D3DXVec3Transform(&position, &world, &inverse);
      v.position[0] = position.x, v.position[1] = position.y, v.position[2] = position.z;
      // Both weights use the same bone and sum to 1, so the blend reproduces that bone exactly.
      v.bones[0] = v.bones[1] = static_cast<int16_t>(3 * b);
      v.weights[0] = 0.75f;
      v.weights[1] = 0.25f;
      vertices.push_back(v);
    }
    // Two triangles per square, sharing corners 1 and 2.
    for (const WORD k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<WORD>(first + k));
  }
  IDirect3DDevice8* const dev = t.device;
  IDirect3DVertexBuffer8* vb = nullptr;
  IDirect3DIndexBuffer8* ib = nullptr;
  ASSERT_EQ(dev->CreateVertexBuffer(static_cast<UINT>(vertices.size() * sizeof(SkinnedVertex)), 0, 0,
                                    D3DPOOL_MANAGED, &vb),
            D3D_OK);
  ASSERT_EQ(
      dev->CreateIndexBuffer(static_cast<UINT>(indices.size() * 2), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib),
      D3D_OK);
  BYTE* data = nullptr;
  vb->Lock(0, 0, &data, 0);
  std::memcpy(data, vertices.data(), vertices.size() * sizeof(SkinnedVertex));
  vb->Unlock();
  ib->Lock(0, 0, &data, 0);
  std::memcpy(data, indices.data(), indices.size() * 2);
  ib->Unlock();

  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.f, 0);
  // Culling and depth testing are off so every square draws whatever its winding or depth.
  engine_set_cull_none();
  engine_set_zenable(false);
  // By the choice table below, 2 bones at detail 0 select shader 6, the lit two-bone shader.
  engine_set_vertex_shader(engine_player_shader(2, 0));
  dev->SetStreamSource(0, vb, sizeof(SkinnedVertex));
  dev->SetIndices(ib, 0);
  ASSERT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vertices.size()), 0,
                                      static_cast<UINT>(indices.size() / 3)),
            D3D_OK);
  const auto channel = [](const float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  for (int b = 0; b < 24; ++b) {
    const Expected e = skin(scene, vertices[4 * b], 2, true);
    D3DXVECTOR4 clip;
    D3DXVec3Transform(&clip, &middles[b], &scene.worldViewProjection);
    // Maps normalised device coordinates onto the 64×48 target: x = (ndc + 1) × 32 and y = (1 -
    // ndc) × 24, with y flipped.
    const UINT x = static_cast<UINT>((clip.x / clip.w + 1.f) * 32.f);
    const UINT y = static_cast<UINT>((1.f - clip.y / clip.w) * 24.f);
    ASSERT_TRUE(x < 64 && y < 48) << "bone " << b;
    const uint32_t expected =
        0xFF000000u | channel(e.colour[0]) << 16 | channel(e.colour[1]) << 8 | channel(e.colour[2]);
    EXPECT_TRUE(test_support::colours_near(t.Pixel(x, y), expected, 3))
        << "bone " << b << " at " << x << "," << y << ": " << std::hex << t.Pixel(x, y) << " expected "
        << expected;
  }
  EXPECT_EQ(t.Pixel(0, 0), 0xFF000000u); // between and around the squares nothing is drawn
  dev->SetStreamSource(0, nullptr, 0);
  dev->SetIndices(nullptr, 0);
  vb->Release();
  ib->Release();
}

TEST_F(VertexShadersTest, ShadersAndFormatsAreChosenWithTheirVertexProcessing) {
  struct Choice {
    int bones, detail, expected;
  };
  // Detail 0 and 1 pick the lit ids and detail 2 the unlit ones for the same bone count; 1 or 7
  // bones give -1.
  for (const Choice& c : {Choice{2, 0, 6}, Choice{6, 1, 2}, Choice{4, 2, 9}, Choice{6, 2, 7},
                          Choice{2, 2, 11}, Choice{1, 0, -1}, Choice{7, 2, -1}})
    EXPECT_EQ(engine_player_shader(c.bones, c.detail), c.expected)
        << c.bones << " bones, detail " << c.detail;

  IDirect3DDevice8* const dev = t.device;
  DWORD current = 0;
  const struct {
    int id;
    DWORD fvf;
  } formats[] = {{0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1},
                 {1, D3DFVF_XYZ | D3DFVF_DIFFUSE},
                 {13, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1}};
  // Ids 0, 1 and 13 are fixed-function formats, so the device's current shader reads back as that
  // FVF.
  for (const auto& f : formats) {
    engine_set_vertex_shader(f.id);
    dev->GetVertexShader(&current);
    EXPECT_EQ(current, f.fvf) << f.id;
  }
  for (int id = 2; id <= 12; ++id) {
    // Every id from 2 to 12 has a created shader handle that becomes the device's current shader.
    EXPECT_NE(engine_vertex_shader_handle(id), 0u) << id;
    engine_set_vertex_shader(id);
    dev->GetVertexShader(&current);
    EXPECT_EQ(current, engine_vertex_shader_handle(id)) << id;
  }
  engine_set_vertex_shader(14); // no such id: left as it is
  dev->GetVertexShader(&current);
  EXPECT_EQ(current, engine_vertex_shader_handle(12));

  // Made for software processing, a shader switches the device to it; a format back to hardware.
  engine_release_vertex_shader_code();
  ASSERT_EQ(engine_create_vertex_shaders(0), 0);
  // 11 shaders match ids 2 to 12.
  EXPECT_EQ(d3d8_vertex_shader_count(dev), 11u); // the first set was replaced, not kept beside
  DWORD software = 0;
  engine_set_vertex_shader(4);
  dev->GetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, &software);
  EXPECT_EQ(software, DWORD(TRUE));
  engine_set_vertex_shader(0);
  dev->GetRenderState(D3DRS_SOFTWAREVERTEXPROCESSING, &software);
  EXPECT_EQ(software, DWORD(FALSE));
}

TEST_F(VertexShadersTest, AResetTakesTheShadersAndRecreationBringsThemBack) {
  IDirect3DDevice8* const dev = t.device;
  const DWORD before = engine_vertex_shader_handle(4);
  D3DPRESENT_PARAMETERS params = t.params;
  // A reset drops every vertex shader on this device, so the old handle is refused.
  ASSERT_EQ(dev->Reset(&params), D3D_OK);
  EXPECT_EQ(d3d8_vertex_shader_count(dev), 0u);
  EXPECT_EQ(dev->SetVertexShader(before), D3DERR_INVALIDCALL);
  ASSERT_EQ(engine_recreate_vertex_shaders(), 0);
  EXPECT_EQ(d3d8_vertex_shader_count(dev), 11u);
  EXPECT_EQ(dev->SetVertexShader(engine_vertex_shader_handle(4)), D3D_OK);
  // Re-created again without a reset, the old handles go rather than pile up.
  ASSERT_EQ(engine_recreate_vertex_shaders(), 0);
  EXPECT_EQ(d3d8_vertex_shader_count(dev), 11u);
  // Without the kept code there is nothing to re-create from.
  engine_release_vertex_shader_code();
  // With the code released, re-creation gives -2, as does creation without a device.
  EXPECT_EQ(engine_recreate_vertex_shaders(), -2);
}

TEST(VertexShadersWithoutDevice, CreationFailsAndSelectionDoesNothing) {
  *Global::GetDevicePtr() = nullptr;
  EXPECT_EQ(engine_create_vertex_shaders(1), -2);
  // With no device, selecting a shader returns 0.
  EXPECT_EQ(engine_set_vertex_shader(4), 0);
  engine_release_vertex_shader_code();
}
