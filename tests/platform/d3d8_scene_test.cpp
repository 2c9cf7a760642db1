// What a 3D frame of the game asks of the device at once: three directional
// lights over a material with the doubled texture stage, a skinned shader
// beside fixed-function meshes, a render-target pass in the middle, and the
// same picture with the GL state cache on and off.
#include "platform/d3d8.h"
#include "platform/d3d8_hooks.h"
#include "platform/d3dx8.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using test_support::colours_near;
using test_support::CTestDevice;

namespace {

// Field order matches LIT_FVF: position, normal, then one UV pair, so the stride is 32 bytes.
struct TexturedLitVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
constexpr DWORD LIT_FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// Makes a 1x1 managed A8R8G8B8 texture of one colour; the caller owns the returned reference and
// must Release it.
IDirect3DTexture8* solid_texture(IDirect3DDevice8* const dev, const uint32_t argb) {
  IDirect3DTexture8* tex = nullptr;
  EXPECT_EQ(dev->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT locked = {};
  tex->LockRect(0, &locked, nullptr, 0);
  // A 1x1 level has one texel, so the pitch never matters, and the 32-bit value is copied as it
  // stands.
  std::memcpy(locked.pBits, &argb, 4);
  tex->UnlockRect(0);
  return tex;
}

// A quad over the whole target in clip space, facing the normal given.
void full_quad(IDirect3DDevice8* const dev, const float nx, const float ny, const float nz) {
  // A four-vertex strip draws triangles 0-1-2 and 1-2-3, which together cover the whole square;
  // UVs run 0 to 1 from top left to bottom right.
  const TexturedLitVertex quad[4] = {{-1, 1, 0.5f, nx, ny, nz, 0, 0},
                                     {1, 1, 0.5f, nx, ny, nz, 1, 0},
                                     {-1, -1, 0.5f, nx, ny, nz, 0, 1},
                                     {1, -1, 0.5f, nx, ny, nz, 1, 1}};
  dev->SetVertexShader(LIT_FVF);
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TexturedLitVertex)), D3D_OK);
}

// Clamps each channel to 0..1, scales by 255 and rounds to the nearest whole number, so 0.5 gives
// 127.5, which rounds to 128 (0x80). Alpha is always 0xFF.
uint32_t to_argb(const float r, const float g, const float b) {
  const auto c = [](const float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

} // namespace

// The expected colour is worked out on the CPU: material ambient times global ambient, plus
// material diffuse times the sum of each light's colour scaled by max(-N.L, 0), capped at 1. It is
// then compared with the centre pixel.
TEST(D3D8Scene, ThreeDirectionalLightsAmbientAndMaterialAddUpAsDirect3DDoes) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(16, 16));
  IDirect3DDevice8* const dev = t.device;
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_LIGHTING, TRUE);
  // The vertices carry no colour, and both material sources are D3DMCS_MATERIAL, so only the
  // SetMaterial values feed the lighting.
  dev->SetRenderState(D3DRS_COLORVERTEX, TRUE);
  dev->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
  dev->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);

  // The engine's default light set for players and the stadium's, in its terms.
  const float directions[3][3] = {{-0.266696f, -0.895996f, 0.355057f},
                                  {0.615765f, -0.682866f, 0.393101f},
                                  {-0.749502f, -0.407067f, -0.522057f}};
  const float colours[3][3] = {{0.35f, 0.3f, 0.2f}, {0.2f, 0.25f, 0.1f}, {0.25f, 0.1f, 0.4f}};
  for (DWORD i = 0; i < 3; ++i) {
    D3DLIGHT8 light = {};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {colours[i][0], colours[i][1], colours[i][2], 1.f};
    light.Direction = {directions[i][0], directions[i][1], directions[i][2]};
    light.Falloff = 1.f;
    ASSERT_EQ(dev->SetLight(i, &light), D3D_OK);
    ASSERT_EQ(dev->LightEnable(i, TRUE), D3D_OK);
  }
  // 38/255 per channel is 0x26, the same value D3DRS_AMBIENT gets on the next line.
  const float ambient[3] = {38 / 255.f, 38 / 255.f, 38 / 255.f};
  dev->SetRenderState(D3DRS_AMBIENT, 0xFF262626);

  const struct {
    const char* what;
    float normal[3];
    float diffuse[3]; // material
    float ambient[3];
    bool texture; // a grey 0x80 texture through MODULATE2X, else the lit colour alone
  } cases[] = {
      {"up, white", {0, 1, 0}, {1, 1, 1}, {1, 1, 1}, false},
      {"toward light 2", {0.749502f, 0.407067f, 0.522057f}, {1, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f}, false},
      {"down: ambient only", {0, -1, 0}, {1, 1, 1}, {1, 0.5f, 0}, false},
      {"up, doubled grey texture", {0, 1, 0}, {1, 1, 1}, {1, 1, 1}, true},
  };
  // A 0x80 grey texel: MODULATE2X then scales the lit colour by 2*128/255, about 1.004.
  IDirect3DTexture8* const grey = solid_texture(dev, 0xFF808080);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    D3DMATERIAL8 material = {};
    material.Diffuse = {c.diffuse[0], c.diffuse[1], c.diffuse[2], 1.f};
    material.Ambient = {c.ambient[0], c.ambient[1], c.ambient[2], 1.f};
    dev->SetMaterial(&material);
    dev->SetTexture(0, c.texture ? grey : nullptr);
    // SELECTARG2 passes the lit diffuse colour through untouched, and MODULATE2X multiplies it by
    // the texture and doubles it.
    dev->SetTextureStageState(0, D3DTSS_COLOROP, c.texture ? D3DTOP_MODULATE2X : D3DTOP_SELECTARG2);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    full_quad(dev, c.normal[0], c.normal[1], c.normal[2]);

    float lit[3];
    for (int ch = 0; ch < 3; ++ch) {
      float sum = 0.f;
      for (int i = 0; i < 3; ++i) {
        // The light direction points away from the light, so the dot product is negated. Every
        // light here has a negative y, so "down" (0,-1,0) gets d < 0 from all three and shows
        // ambient only, while "up" gets d = 0.896 from light 0.
        const float d = -(c.normal[0] * directions[i][0] + c.normal[1] * directions[i][1] +
                          c.normal[2] * directions[i][2]);
        sum += colours[i][ch] * std::max(d, 0.f);
      }
      // The cap at 1 is applied before the texture doubling, in the same order the pipeline uses.
      lit[ch] = std::min(c.ambient[ch] * ambient[ch] + c.diffuse[ch] * sum, 1.f);
      if (c.texture) lit[ch] *= 2.f * 128 / 255.f;
    }
    // colours_near with a tolerance of 2 absorbs rounding differences between the GPU and this CPU
    // sum.
    EXPECT_TRUE(colours_near(t.Pixel(8, 8), to_argb(lit[0], lit[1], lit[2]), 2))
        << std::hex << t.Pixel(8, 8) << " expected " << to_argb(lit[0], lit[1], lit[2]);
  }
  // Unbound before Release so stage 0 holds no texture that is about to go away.
  dev->SetTexture(0, nullptr);
  grey->Release();
  // An anisotropic mip filter is accepted (it blends levels linearly).
  EXPECT_EQ(dev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_ANISOTROPIC), D3D_OK);
}

namespace {

// a0.x takes the first bone index from v3. The three dp4 against c[a0.x] to c[a0.x+2] move the
// position by that bone's rows, and w comes from c95.w. oPos is formed through c72 to c75, colour
// is c95.y on every channel, and the UV is copied through.
const char* const SHADER_TEXT = R"(vs.1.1
mov a0.x, v3.x
dp4 r0.x, v0, c[a0.x + 0]
dp4 r0.y, v0, c[a0.x + 1]
dp4 r0.z, v0, c[a0.x + 2]
mov r0.w, c95.w
dp4 oPos.x, r0, c72
dp4 oPos.y, r0, c73
dp4 oPos.z, r0, c74
dp4 oPos.w, r0, c75
mov oD0, c95.yyyy
mov oT0.xy, v2
)";

// Laid out to match SHADER_DECLARATION: float3 in register 0, float2 in register 2, SHORT2 in
// register 3, 24 bytes in all.
struct ShaderVertex {
  float position[3];
  float uv[2];
  int16_t bones[2];
};
const DWORD SHADER_DECLARATION[] = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3),
                                    D3DVSD_REG(2, D3DVSDT_FLOAT2), D3DVSD_REG(3, D3DVSDT_SHORT2),
                                    D3DVSD_END()};

// Four vertices and two triangles. The material list gives face 0 material 0 and face 1 material
// 1, so DrawSubset(0) and DrawSubset(1) each draw one triangle. All normals face -z.
const char* const MESH_TEXT = R"(xof 0302txt 0032
Mesh {
  4; -0.9;-0.9;0.3;, 0.2;-0.9;0.3;, 0.2;0.2;0.7;, -0.9;0.2;0.7;;
  2; 3;0,1,2;, 3;0,2,3;;
  MeshNormals { 1; 0;0;-1;; 2; 3;0,0,0;, 3;0,0,0;; }
  MeshTextureCoords { 4; 0;0;, 1;0;, 1;1;, 0;1;; }
  MeshMaterialList { 2; 2; 0, 1;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; }
  }
}
)";

// One frame: a lit mesh in two subsets, a shaded quad, a pass into a render
// target whose picture is then drawn, with blending and depth in between.
void draw_frame(CTestDevice& t, ID3DXMesh* const mesh, const DWORD shader, IDirect3DTexture8* const tex,
                IDirect3DTexture8* const target, IDirect3DSurface8* const targetDepth) {
  // GetRenderTarget, GetDepthStencilSurface and GetSurfaceLevel each add a reference, which the
  // three Release calls at the end drop.
  IDirect3DDevice8* const dev = t.device;
  IDirect3DSurface8 *back = nullptr, *depth = nullptr, *level = nullptr;
  dev->GetRenderTarget(&back);
  dev->GetDepthStencilSurface(&depth);
  target->GetSurfaceLevel(0, &level);

  // Into the target: the shaded quad alone, on white.
  dev->SetRenderTarget(level, targetDepth);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.f, 0);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetTexture(0, tex);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
  // The top vertices use bone 0 (index 0) and the bottom ones bone 1 (index 3, i.e. c3 to c5), so
  // only the bottom edge follows c4.
  const ShaderVertex quad[4] = {{{-0.5f, 0.5f, 0.5f}, {0, 0}, {0, 3}},
                                {{0.5f, 0.5f, 0.5f}, {1, 0}, {0, 3}},
                                {{-0.5f, -0.5f, 0.5f}, {0, 1}, {3, 0}},
                                {{0.5f, -0.5f, 0.5f}, {1, 1}, {3, 0}}};
  // c4.w is added to y, since v0's w is 1. The bottom edge sits at y -0.25 in the target pass (up)
  // and -0.75 in the scene (down).
  const float up[4] = {0, 1, 0, 0.25f}, down[4] = {0, 1, 0, -0.25f}; // bone 1's second row
  dev->SetVertexShaderConstant(4, up, 1);
  dev->SetVertexShader(shader);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ShaderVertex));
  dev->SetRenderTarget(back, depth);
  // Set after the target pass, so the scene's quad draw uses the lowered bone.
  dev->SetVertexShaderConstant(4, down, 1);

  // The scene.
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.f, 0);
  dev->SetRenderState(D3DRS_LIGHTING, TRUE);
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  // The two subsets flip blending, culling and the magnification filter in opposite directions.
  // The state cache therefore sees real changes within a frame, not just repeats.
  for (DWORD subset = 0; subset < 2; ++subset) {
    // subset doubles as the BOOL: 0 is off, 1 is on.
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, subset);
    dev->SetRenderState(D3DRS_CULLMODE, subset ? D3DCULL_CW : D3DCULL_NONE);
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, subset ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    mesh->DrawSubset(subset);
  }
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  // LESSEQUAL lets the quad pass where its depth equals what is already stored.
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  dev->SetVertexShader(shader);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ShaderVertex));
  // The target's picture, blended over the corner.
  dev->SetTexture(0, target);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // ZERO and SRCCOLOR give dest * texture colour, so the white parts of the target leave the scene
  // as it was.
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  test_support::ScreenVertex corner[4];
  test_support::screen_quad(corner, 40, 30, 20, 16, 0xFFFFFFFF);
  dev->SetVertexShader(test_support::SCREEN_VERTEX_FVF);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corner, sizeof(test_support::ScreenVertex));
  // The usual alpha factors are restored. ALPHABLENDENABLE stays TRUE, and the next frame's subset
  // 0 turns it off.
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // Unbinds the target texture before the next frame renders into its level.
  dev->SetTexture(0, nullptr);
  level->Release();
  depth->Release();
  back->Release();
}

} // namespace

// Each of the two frames is drawn once with the state cache on and once with it off. The final
// back-buffer pixels must match exactly.
TEST(D3D8Scene, TheStateCacheChangesNothingWithShadersMeshesAndTargets) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(64, 48));
  IDirect3DDevice8* const dev = t.device;
  ID3DXBuffer* code = nullptr;
  ASSERT_EQ(D3DXAssembleShader(SHADER_TEXT, static_cast<UINT>(std::strlen(SHADER_TEXT)), 0, nullptr, &code,
                               nullptr),
            D3D_OK);
  DWORD shader = 0;
  ASSERT_EQ(dev->CreateVertexShader(SHADER_DECLARATION, static_cast<const DWORD*>(code->GetBufferPointer()),
                                    &shader, 0),
            D3D_OK);
  code->Release();
  // All 96 registers start at zero, so any row not set below contributes nothing.
  float constants[96][4] = {};
  constants[0][0] = constants[1][1] = constants[2][2] = 1.f; // bone 0: stays
  constants[3][0] = constants[4][1] = constants[5][2] = 1.f; // bone 1: moves along y by frame
  // c72 to c75 form the identity, so oPos equals the bone-moved position.
  for (int i = 0; i < 4; ++i) constants[72 + i][i] = 1.f;
  // c95 = (0, 0.5, 0.5, 1): .y is the grey output colour and .w is the position's w.
  constants[95][1] = constants[95][2] = 0.5f;
  constants[95][3] = 1.f;
  dev->SetVertexShaderConstant(0, constants, 96);

  ID3DXMesh* mesh = nullptr;
  ASSERT_EQ(D3DXLoadMeshFromXInMemory(reinterpret_cast<const BYTE*>(MESH_TEXT),
                                      static_cast<DWORD>(std::strlen(MESH_TEXT)), D3DXMESH_MANAGED, dev,
                                      nullptr, nullptr, nullptr, &mesh),
            D3D_OK);
  // An attribute sort groups each material's faces, so each DrawSubset draws a contiguous range.
  ASSERT_EQ(mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_VERTEXCACHE, nullptr, nullptr, nullptr,
                                  nullptr),
            D3D_OK);
  D3DLIGHT8 light = {};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {0.8f, 0.6f, 0.4f, 1.f};
  light.Direction = {0.3f, -0.2f, 1.f};
  dev->SetLight(0, &light);
  dev->LightEnable(0, TRUE);
  D3DMATERIAL8 material = {};
  // Alpha 0.5 takes effect in subset 1, where blending is on.
  material.Diffuse = material.Ambient = {1.f, 1.f, 1.f, 0.5f};
  dev->SetMaterial(&material);
  dev->SetRenderState(D3DRS_AMBIENT, 0xFF303030);

  // The 0xC0 alpha matters only where blending uses the source alpha.
  IDirect3DTexture8* const tex = solid_texture(dev, 0xC0A06020);
  IDirect3DTexture8* target = nullptr;
  IDirect3DSurface8* targetDepth = nullptr;
  // A render target must live in D3DPOOL_DEFAULT. Its depth surface matches it at 32x32 with no
  // multisampling, since the pair must agree.
  ASSERT_EQ(dev->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3D_OK);
  ASSERT_EQ(dev->CreateDepthStencilSurface(32, 32, D3DFMT_D16, D3DMULTISAMPLE_NONE, &targetDepth), D3D_OK);

  std::vector<uint32_t> pictures[2];
  // The second draw_frame repeats every state already set, which is the case a cache skips.
  for (const bool cache : {true, false}) {
    d3d8_set_state_cache(cache);
    draw_frame(t, mesh, shader, tex, target, targetDepth);
    draw_frame(t, mesh, shader, tex, target, targetDepth); // most states already set the second time
    pictures[cache ? 0 : 1] = t.Pixels();
  }
  // The cache setting is global, so it is switched back on for the tests that follow.
  d3d8_set_state_cache(true);
  EXPECT_EQ(pictures[0], pictures[1]);
  // Something of each part is there: the mesh, the shaded quad, the target's corner.
  EXPECT_NE(t.Pixel(8, 40), 0xFF203040u);
  EXPECT_NE(t.Pixel(44, 30), 0xFF203040u);
  EXPECT_NE(t.Pixel(50, 38), 0xFF203040u);

  targetDepth->Release();
  target->Release();
  tex->Release();
  mesh->Release();
}
