// Drawing on the offscreen device: pre-transformed quads with textures,
// blending and the texture stage, transformed lines and lit triangles,
// depth, culling, index buffers, render targets, state blocks, and the same
// picture with the GL state cache on and off.
#include "platform/d3d8.h"
#include "platform/d3d8_hooks.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <thread>

using test_support::colours_near;
using test_support::CTestDevice;
using test_support::screen_quad;
using test_support::SCREEN_VERTEX_FVF;
using test_support::ScreenVertex;

namespace {

struct ColourVertex {
  float x, y, z;
  D3DCOLOR colour;
};
constexpr DWORD COLOUR_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

struct LitVertex {
  float x, y, z;
  float nx, ny, nz;
};
constexpr DWORD LIT_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_NORMAL;

// Fixture for every test: SetUp opens a 64 x 48 offscreen device and sets the states each test
// starts from, and TearDown turns the state cache and texture widening back on. Those two switches
// are set through free functions that take no device, so a test that left either one off would
// change every test after it.
class DrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal assertion in SetUp skips the test body. The 64 x 48 size is what the pixel
    // coordinates in every test are measured against.
    ASSERT_TRUE(t.Open(64, 48));
    dev = t.device;
    // The front end's frame states.
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Culling is off, so screen quads draw whatever their winding. The culling test sets its own
    // mode for each case.
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Depth is off by default. The depth test turns it on itself, and screen vertices with any z
    // still land.
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetVertexShader(SCREEN_VERTEX_FVF);
    // Untouched pixels read back as opaque black, 0xFF000000, which many expectations compare
    // against.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.f, 0);
  }
  void TearDown() override {
    d3d8_set_state_cache(true);
    d3d8_set_texture_widening(true);
  }

  // Draws a w x h screen rectangle at (x, y) in one flat diffuse colour, as a two-triangle strip.
  // The fatal assertion inside this void helper only leaves the helper, so a test that calls it
  // goes on to its own checks.
  void quad(const float x, const float y, const float w, const float h, const D3DCOLOR colour) {
    ScreenVertex v[4];
    screen_quad(v, x, y, w, h, colour);
    ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex)), D3D_OK);
  }

  // A managed texture whose top level is filled with the bytes given, row after row.
  IDirect3DTexture8* texture(const D3DFORMAT format, const UINT w, const UINT h, const void* bytes,
                             const UINT bytesPerPixel) {
    IDirect3DTexture8* tex = nullptr;
    // One mip level, no usage flags, managed pool. A failed creation leaves tex null, and callers
    // ASSERT_NE on the result.
    EXPECT_EQ(dev->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &tex), D3D_OK);
    if (tex == nullptr) return nullptr;
    D3DLOCKED_RECT locked = {};
    EXPECT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Copies row by row because the locked Pitch can be wider than w * bytesPerPixel, while the
    // source rows are tightly packed. For example, a 2 x 2 A8R8G8B8 source takes 8 bytes a row
    // whatever the pitch.
    for (UINT y = 0; y < h; ++y)
      std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch,
                  static_cast<const BYTE*>(bytes) + y * w * bytesPerPixel, w * bytesPerPixel);
    EXPECT_EQ(tex->UnlockRect(0), D3D_OK);
    return tex;
  }

  // Owns the device. dev is only a borrowed pointer to it, set in SetUp and never released here.
  CTestDevice t;
  IDirect3DDevice8* dev = nullptr;
};

TEST_F(DrawTest, APreTransformedQuadCoversExactlyItsPixels) {
  // With w 4 and h 3 the quad should fill x 10..13 and y 20..22. The scan reaches two pixels past
  // each edge, so an off-by-one on any side shows.
  quad(10, 20, 4, 3, 0xFFFFFFFF);
  for (UINT y = 18; y < 25; ++y)
    for (UINT x = 8; x < 16; ++x) {
      const bool inside = x >= 10 && x < 14 && y >= 20 && y < 23;
      EXPECT_EQ(t.Pixel(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
    }
}

TEST_F(DrawTest, ATexturedAlphaBlendedQuadLandsTexelForTexel) {
  // 2 x 2 texels: opaque red, half-transparent green / opaque blue, transparent white.
  const uint32_t texels[] = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00FFFFFF};
  // Two texels a side, stretched over a 4 x 4 quad, so each texel covers a 2 x 2 block of pixels.
  IDirect3DTexture8* const tex = texture(D3DFMT_A8R8G8B8, 2, 2, texels, 4);
  ASSERT_NE(tex, nullptr);
  // A grey background makes blending visible: the transparent white texel must leave it untouched,
  // and the half-transparent green must mix with it.
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF202020, 1.f, 0);
  dev->SetTexture(0, tex);
  // White diffuse alpha 0xFF under MODULATE passes each texel's colour and alpha through
  // unchanged. ARG1 is left at its default, the texture.
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  quad(10, 20, 4, 4, 0xFFFFFFFF); // each texel covers 2 x 2 pixels
  // Green over grey at alpha 128/255: 0x20 * 127/255 + 0xFF * 128/255 = 0x8F.
  const struct {
    UINT x, y;
    uint32_t colour;
  } expected[] = {
      {10, 20, 0xFFFF0000}, {11, 21, 0xFFFF0000}, {12, 20, 0xFF108F10}, {13, 21, 0xFF108F10},
      {10, 22, 0xFF0000FF}, {11, 23, 0xFF0000FF}, {12, 22, 0xFF202020}, {13, 23, 0xFF202020},
      {9, 20, 0xFF202020},  {14, 20, 0xFF202020}, {10, 19, 0xFF202020}, {10, 24, 0xFF202020},
  };
  // A tolerance of 1 per channel allows for rounding in the blend.
  for (const auto& e : expected)
    EXPECT_TRUE(colours_near(t.Pixel(e.x, e.y), e.colour, 1))
        << e.x << "," << e.y << " " << std::hex << t.Pixel(e.x, e.y);
  tex->Release();
}

TEST_F(DrawTest, TextureStageOperationsCombineTextureAndDiffuse) {
  // Mid grey: 0x80 in each channel. The cases are worked from this value.
  const uint32_t grey = 0xFF808080;
  IDirect3DTexture8* const tex = texture(D3DFMT_A8R8G8B8, 1, 1, &grey, 4);
  ASSERT_NE(tex, nullptr);
  const struct {
    DWORD op, arg1, arg2;
    bool bound;
    D3DCOLOR diffuse;
    uint32_t expected;
  } cases[] = {
      {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, 0xFF00FF80, 0xFF008040},
      {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, 0xFF00FF80, 0xFF00FF80},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, 0xFF00FF00, 0xFF808080},
      {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, 0xFF00FF00, 0xFF00FF00},
      {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, 0xFF0080FF, 0xFF80FFFF},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, true, 0, 0xFF7F7F7F},
      // Without a texture the texture argument drops out, as Windows drivers do.
      {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, false, 0xFF00FF80, 0xFF00FF80},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, false, 0xFF336699, 0xFF336699},
      {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, true, 0xFF336699, 0xFF336699},
  };
  for (const auto& c : cases) {
    // Clearing before each case stops a pixel left over from the previous case from passing.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
    // An unbound texture is the case the rows marked false check.
    dev->SetTexture(0, c.bound ? tex : nullptr);
    ASSERT_EQ(dev->SetTextureStageState(0, D3DTSS_COLOROP, c.op), D3D_OK);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
    // A tolerance of 2 allows for the rounding in MODULATE and its doubling.
    quad(4, 4, 2, 2, c.diffuse);
    EXPECT_TRUE(colours_near(t.Pixel(4, 4), c.expected, 2))
        << "op " << c.op << " arg1 " << c.arg1 << ": " << std::hex << t.Pixel(4, 4);
  }
  tex->Release();
}

TEST_F(DrawTest, TexturesOfEveryFormatDrawTheirTexels) {
  // One texel each, written by hand in the format's own bits.
  const struct {
    D3DFORMAT format;
    uint32_t bits;
    UINT bytes;
    uint32_t expected; // A8R8G8B8 after alpha-blending onto black is not used: blending off
  } cases[] = {
      {D3DFMT_R5G6B5, 0xF800, 2, 0xFFFF0000},   // red 31
      {D3DFMT_R5G6B5, 0x07E0, 2, 0xFF00FF00},   // green 63
      {D3DFMT_X1R5G5B5, 0x001F, 2, 0xFF0000FF}, // blue 31, alpha bit clear but unused
      {D3DFMT_A1R5G5B5, 0xFC00, 2, 0xFFFF0000}, // alpha 1, red 31
      {D3DFMT_A4R4G4B4, 0xF0F0, 2, 0xFF00FF00}, // alpha 15, green 15
      {D3DFMT_X8R8G8B8, 0x00123456, 4, 0xFF123456}, {D3DFMT_A8R8G8B8, 0xFF654321, 4, 0xFF654321},
  };
  // Both the colour and the alpha come straight from the texture. Blending is off from the
  // fixture, so alpha never touches the pixel.
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  for (const auto& c : cases) {
    IDirect3DTexture8* const tex = texture(c.format, 1, 1, &c.bits, c.bytes);
    ASSERT_NE(tex, nullptr);
    D3DSURFACE_DESC desc = {};
    // The level must report the format it was created with, whatever it is stored as.
    ASSERT_EQ(tex->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Format, c.format);
    dev->SetTexture(0, tex);
    quad(2, 2, 2, 2, 0xFFFFFFFF);
    EXPECT_EQ(t.Pixel(2, 2), c.expected) << "format " << c.format << ": " << std::hex << t.Pixel(2, 2);
    // The texture is unbound before Release, so the stage never refers to a released texture.
    dev->SetTexture(0, nullptr);
    tex->Release();
  }
}

// 16-bit textures are held by GL at 8 bits a channel; the sampler must read
// the same texels either way, so every filter and stage operation the match
// draws with gives the same pixels as the texture's own bits.
TEST_F(DrawTest, SixteenBitTexturesWidenedDrawTheSamePixelsAsTheirOwnBits) {
  constexpr UINT SIZE = 32; // texels a side of level 0; level 1 is half that
  // Only 16-bit formats are listed, the ones that can be held widened.
  const D3DFORMAT formats[] = {D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                               D3DFMT_X4R4G4B4};
  // Anisotropy and mirrored or bordered addressing sample otherwise in Mesa.
  const struct {
    DWORD filter, mipFilter, colourOp, address;
    bool blend;
  } draws[] = {
      {D3DTEXF_POINT, D3DTEXF_POINT, D3DTOP_MODULATE2X, D3DTADDRESS_WRAP, false},
      {D3DTEXF_LINEAR, D3DTEXF_POINT, D3DTOP_MODULATE2X, D3DTADDRESS_WRAP, false},
      {D3DTEXF_LINEAR, D3DTEXF_LINEAR, D3DTOP_MODULATE, D3DTADDRESS_CLAMP, true},
      {D3DTEXF_LINEAR, D3DTEXF_NONE, D3DTOP_SELECTARG1, D3DTADDRESS_WRAP, true},
      {D3DTEXF_ANISOTROPIC, D3DTEXF_LINEAR, D3DTOP_MODULATE2X, D3DTADDRESS_WRAP, false},
      {D3DTEXF_LINEAR, D3DTEXF_POINT, D3DTOP_MODULATE2X, D3DTADDRESS_MIRROR, false},
      {D3DTEXF_POINT, D3DTEXF_NONE, D3DTOP_SELECTARG1, D3DTADDRESS_BORDER, true},
  };
  // Every 16-bit value a channel can take, in no order: a fixed LCG.
  uint32_t seed = 12345;
  // The fixed seed gives both pictures of a format identical texels. Only the high 16 bits are
  // returned, because the low bits of such a generator repeat with short periods.
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<uint16_t>(seed >> 16);
  };
  // 32 x 32 = 1024 values for level 0, then 16 x 16 = 256 for level 1 right after, 1280 in all.
  std::vector<uint16_t> bits(SIZE * SIZE + SIZE * SIZE / 4);
  for (uint16_t& b : bits) b = next();
  // Builds the texture with widening on or off, draws every row of draws and returns the back
  // buffer's pixels after each draw. It returns an empty vector if creation failed, which the size
  // assertions below catch.
  const auto picture = [&](const D3DFORMAT format, const bool widened) {
    // The switch is set before the texture is created and filled, so the whole texture is made
    // under one setting.
    d3d8_set_texture_widening(widened);
    IDirect3DTexture8* tex = nullptr;
    EXPECT_EQ(dev->CreateTexture(SIZE, SIZE, 2, 0, format, D3DPOOL_MANAGED, &tex), D3D_OK);
    if (tex == nullptr) return std::vector<std::vector<uint32_t>>{};
    const uint16_t* from = bits.data();
    // side goes 32 then 16, and from moves on by side values each row. Level 1 therefore reads the
    // 256 values that follow level 0's 1024.
    for (UINT level = 0, side = SIZE; level < 2; ++level, side /= 2) {
      D3DLOCKED_RECT locked = {};
      EXPECT_EQ(tex->LockRect(level, &locked, nullptr, 0), D3D_OK);
      for (UINT y = 0; y < side; ++y, from += side)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, from, side * 2);
      tex->UnlockRect(level);
    }
    dev->SetTexture(0, tex);
    std::vector<std::vector<uint32_t>> pictures;
    for (const auto& d : draws) {
      dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF3A7F21, 1.f, 0);
      dev->SetTextureStageState(0, D3DTSS_MAGFILTER, d.filter);
      dev->SetTextureStageState(0, D3DTSS_MINFILTER, d.filter);
      dev->SetTextureStageState(0, D3DTSS_MIPFILTER, d.mipFilter);
      // Anisotropy only counts for the anisotropic row. It is set every time so each row starts
      // from the same stage state.
      dev->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, 4);
      dev->SetTextureStageState(0, D3DTSS_ADDRESSU, d.address);
      dev->SetTextureStageState(0, D3DTSS_ADDRESSV, d.address);
      // The border colour only shows in the BORDER row, where texcoords outside 0..1 sample it.
      dev->SetTextureStageState(0, D3DTSS_BORDERCOLOR, 0x80FF8000);
      dev->SetTextureStageState(0, D3DTSS_COLOROP, d.colourOp);
      dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
      dev->SetRenderState(D3DRS_ALPHABLENDENABLE, d.blend);
      dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
      dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
      // A receding floor: magnified near the bottom, minified to level 1 at the top.
      const ScreenVertex v[4] = {{24.3f, 1.2f, 0.5f, 0.1f, 0xFF4080C0, 0.1f, 0.f},
                                 {40.7f, 1.2f, 0.5f, 0.1f, 0xFFC08040, 7.3f, 0.f},
                                 {-2.6f, 47.9f, 0.5f, 1.f, 0xFFFFFFFF, 0.1f, 0.93f},
                                 {66.1f, 47.9f, 0.5f, 1.f, 0xFF7F9FBF, 7.3f, 0.93f}};
      EXPECT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex)), D3D_OK);
      pictures.push_back(t.Pixels());
    }
    dev->SetTexture(0, nullptr);
    tex->Release();
    // Leaves widening at its default for the next call and the next test.
    d3d8_set_texture_widening(true);
    return pictures;
  };
  for (const D3DFORMAT format : formats) {
    // Each format's unwidened pictures are taken first, then the widened ones, each with a fresh
    // texture.
    const std::vector<std::vector<uint32_t>> own = picture(format, false), widened = picture(format, true);
    ASSERT_EQ(own.size(), std::size(draws));
    ASSERT_EQ(widened.size(), std::size(draws));
    for (size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(own[i], widened[i]) << "format " << format << ", draw " << i;
      std::vector<uint32_t> colours = own[i];
      // After sorting, std::unique counts the distinct colours. More than 100 proves the draw
      // really sampled the random texels, so two equal pictures can't both be just the clear
      // colour.
      std::sort(colours.begin(), colours.end());
      EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 100)
          << "format " << format << ", draw " << i << ": the texture was drawn";
    }
  }
}

// Both of a 16-bit texture's GL copies take a new lock's texels: the widened
// one and the one in its own bits that mirrored addressing samples.
TEST_F(DrawTest, ARelockedSixteenBitTextureDrawsItsNewTexelsThroughEitherCopy) {
  // Pure red and pure green in R5G6B5 bits.
  const uint16_t red = 0xF800, green = 0x07E0; // R5G6B5
  IDirect3DTexture8* const tex = texture(D3DFMT_R5G6B5, 1, 1, &red, 2);
  ASSERT_NE(tex, nullptr);
  dev->SetTexture(0, tex);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  // Wrap, then mirror, then wrap again. Drawing switches between the texture's two copies and
  // back, so each copy is drawn both before and after the relock.
  const DWORD addresses[] = {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_WRAP};
  for (const DWORD address : addresses) {
    dev->SetTextureStageState(0, D3DTSS_ADDRESSU, address);
    quad(2, 2, 2, 2, 0xFFFFFFFF);
    EXPECT_EQ(t.Pixel(2, 2), 0xFFFF0000u) << "address " << address;
  }
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // One texel at offset 0 is enough, since the texture is 1 x 1.
  std::memcpy(locked.pBits, &green, 2);
  tex->UnlockRect(0);
  for (const DWORD address : addresses) {
    dev->SetTextureStageState(0, D3DTSS_ADDRESSU, address);
    quad(2, 2, 2, 2, 0xFFFFFFFF);
    EXPECT_EQ(t.Pixel(2, 2), 0xFF00FF00u) << "address " << address;
  }
  // Addressing goes back to wrap so stage 0 is left as other draws expect.
  dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  dev->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(DrawTest, AlphaTestDiscardsFragmentsAtOrBelowTheReference) {
  // Alphas 0x80 and 0x81: one exactly at the reference and one just above it.
  const uint32_t texels[] = {0x80FFFFFF, 0x81FFFFFF};
  IDirect3DTexture8* const tex = texture(D3DFMT_A8R8G8B8, 2, 1, texels, 4);
  ASSERT_NE(tex, nullptr);
  dev->SetTexture(0, tex);
  dev->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  // With GREATER, alpha 0x80 fails and 0x81 passes. The default stage with white diffuse leaves
  // each texel's alpha as it is.
  dev->SetRenderState(D3DRS_ALPHAREF, 0x80);
  dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  quad(0, 0, 2, 1, 0xFFFFFFFF);
  // The discarded pixel keeps the black clear colour.
  EXPECT_EQ(t.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(t.Pixel(1, 0), 0xFFFFFFFFu);
  tex->Release();
}

TEST_F(DrawTest, CullingFollowsDirect3DsWindingOnScreen) {
  // Clockwise on screen (y down) is what Direct3D keeps by default.
  const ScreenVertex clockwise[] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                    {20, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                                    {0, 20, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  // Swapping the last two vertices reverses the winding. Pixel (3, 3) lies inside both triangles,
  // since 3 + 3 < 20.
  const ScreenVertex anticlockwise[] = {clockwise[0], clockwise[2], clockwise[1]};
  const struct {
    DWORD cull;
    bool cwDrawn, ccwDrawn;
  } cases[] = {{D3DCULL_CCW, true, false}, {D3DCULL_CW, false, true}, {D3DCULL_NONE, true, true}};
  for (const auto& c : cases) {
    dev->SetRenderState(D3DRS_CULLMODE, c.cull);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
    dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(ScreenVertex));
    EXPECT_EQ(t.Pixel(3, 3) == 0xFFFFFFFFu, c.cwDrawn) << "cull " << c.cull;
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
    dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, anticlockwise, sizeof(ScreenVertex));
    EXPECT_EQ(t.Pixel(3, 3) == 0xFFFFFFFFu, c.ccwDrawn) << "cull " << c.cull;
  }
}

TEST_F(DrawTest, TransformedLinesGoThroughTheMatricesAndTheViewport) {
  dev->SetVertexShader(COLOUR_VERTEX_FVF);
  // Clip y = 0.5 is a quarter of the way down; x from -1 to 1 spans the target.
  const ColourVertex line[] = {{-1.f, 0.5f, 0.5f, 0xFF00FF00}, {1.f, 0.5f, 0.5f, 0xFF00FF00}};
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(ColourVertex)), D3D_OK);
  EXPECT_EQ(t.Pixel(5, 12), 0xFF00FF00u);
  EXPECT_EQ(t.Pixel(40, 12), 0xFF00FF00u);
  // The rows above and below stay black, so the line is one pixel thick and not off by a row.
  EXPECT_EQ(t.Pixel(40, 11), 0xFF000000u);
  EXPECT_EQ(t.Pixel(40, 13), 0xFF000000u);

  // A world translation of half the height moves it to three quarters down.
  D3DMATRIX world = {};
  world._11 = world._22 = world._33 = world._44 = 1.f;
  // _42 is the y translation in Direct3D's row-vector matrices. Moving by -0.5 takes clip y from
  // 0.5 to 0, and 0 maps to screen row 24.
  world._42 = -0.5f;
  dev->SetTransform(D3DTS_WORLD, &world);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(ColourVertex)), D3D_OK);
  EXPECT_EQ(t.Pixel(40, 24), 0xFF00FF00u);
  EXPECT_EQ(t.Pixel(40, 12), 0xFF000000u);
}

TEST_F(DrawTest, DepthTestKeepsTheNearerQuadWhicheverComesFirst) {
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);
  // LESSEQUAL with a clear to 1.0: the far quad at 0.75 passes over an empty buffer but fails
  // against the near quad's 0.25.
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  for (const bool nearFirst : {true, false}) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.f, 0);
    ScreenVertex nearQuad[4], farQuad[4];
    screen_quad(nearQuad, 0, 0, 8, 8, 0xFFFF0000);
    screen_quad(farQuad, 0, 0, 8, 8, 0xFF0000FF);
    for (int i = 0; i < 4; ++i) {
      nearQuad[i].z = 0.25f;
      farQuad[i].z = 0.75f;
    }
    // Both orders are drawn, so the test fails if the result only depends on which quad came last.
    const ScreenVertex* first = nearFirst ? nearQuad : farQuad;
    const ScreenVertex* second = nearFirst ? farQuad : nearQuad;
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, first, sizeof(ScreenVertex));
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, second, sizeof(ScreenVertex));
    EXPECT_EQ(t.Pixel(4, 4), 0xFFFF0000u) << nearFirst;
  }
}

TEST_F(DrawTest, ScreenVerticesOutsideTheDepthRangeStillDraw) {
  // The front end puts its elements at z 10 and its fade at z -100.
  for (const float z : {10.f, -100.f}) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
    ScreenVertex v[4];
    screen_quad(v, 0, 0, 4, 4, 0xFFFFFFFF);
    // Both z values lie outside 0..1. Depth is off from the fixture, so these quads must not be
    // clipped by depth.
    for (ScreenVertex& vertex : v) vertex.z = z;
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
    EXPECT_EQ(t.Pixel(1, 1), 0xFFFFFFFFu) << z;
  }
}

TEST_F(DrawTest, VertexAndIndexBuffersDrawAndOutOfRangeIndicesAreRefused) {
  IDirect3DVertexBuffer8* vb = nullptr;
  // Room for exactly 4 screen vertices.
  ASSERT_EQ(dev->CreateVertexBuffer(4 * sizeof(ScreenVertex), 0, SCREEN_VERTEX_FVF, D3DPOOL_MANAGED, &vb),
            D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
  // Fills x 20..25 and y 20..25? No: fills x 20..25 and y 10..15, a 6 x 6 square at (20, 10),
  // which the checks below read at its corners and one pixel past the right edge.
  screen_quad(reinterpret_cast<ScreenVertex*>(data), 20, 10, 6, 6, 0xFF00FFFF);
  ASSERT_EQ(vb->Unlock(), D3D_OK);
  // One byte more than the buffer holds is refused.
  EXPECT_EQ(vb->Lock(0, 4 * sizeof(ScreenVertex) + 1, &data, 0), D3DERR_INVALIDCALL);

  IDirect3DIndexBuffer8* ib = nullptr;
  ASSERT_EQ(dev->CreateIndexBuffer(8 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
  ASSERT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
  // The first six indices draw the quad. Index 4 at position 6 is one the buffer cannot serve,
  // which the later draws use.
  const WORD indices[] = {0, 1, 2, 2, 1, 3, 4, 0};
  std::memcpy(data, indices, sizeof indices);
  ASSERT_EQ(ib->Unlock(), D3D_OK);

  dev->SetStreamSource(0, vb, sizeof(ScreenVertex));
  dev->SetIndices(ib, 0);
  // The arguments are min index 0, 4 vertices, start index 0 and 2 triangles, so only indices 0..5
  // are read.
  ASSERT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  EXPECT_EQ(t.Pixel(20, 10), 0xFF00FFFFu);
  EXPECT_EQ(t.Pixel(25, 15), 0xFF00FFFFu);
  EXPECT_EQ(t.Pixel(26, 15), 0xFF000000u);
  // Index 4 names a fifth vertex the buffer does not have.
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 5, 1), D3DERR_INVALIDCALL);
  // Past the end of the index buffer, and past the end of the vertex buffer.
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 6, 1), D3DERR_INVALIDCALL);
  // Starting at vertex 1, a two-triangle strip needs vertices 1..4, but only 0..3 exist. Starting
  // at 0 fits exactly.
  EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL);
  ASSERT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);

  // Indices all in range draw; a base vertex that moves one past the end, or
  // an index written afterwards, is refused again.
  ASSERT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
  // The last two indices are now 3 and 0, both in range.
  const WORD inRange[] = {0, 1, 2, 2, 1, 3, 3, 0};
  std::memcpy(data, inRange, sizeof inRange);
  ASSERT_EQ(ib->Unlock(), D3D_OK);
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  // A base vertex of 1 adds 1 to every index, so index 3 becomes 4, past the end.
  dev->SetIndices(ib, 1);
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
  dev->SetIndices(ib, 0);
  // Locks only the third index, two bytes in, and writes 9 there. The check must see a partial
  // write made after earlier draws passed.
  ASSERT_EQ(ib->Lock(2 * sizeof(WORD), sizeof(WORD), &data, 0), D3D_OK);
  const WORD pastTheEnd = 9;
  std::memcpy(data, &pastTheEnd, sizeof pastTheEnd);
  ASSERT_EQ(ib->Unlock(), D3D_OK);
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);

  // The stream and indices are unbound before the buffers are released.
  dev->SetStreamSource(0, nullptr, 0);
  dev->SetIndices(nullptr, 0);
  vb->Release();
  ib->Release();
}

TEST_F(DrawTest, ALitTriangleTakesAmbientAndDirectionalLight) {
  dev->SetVertexShader(LIT_VERTEX_FVF);
  dev->SetRenderState(D3DRS_LIGHTING, TRUE);
  // Ambient 0x20 per channel, times a material ambient of 1, gives the grey added to every lit
  // vertex.
  dev->SetRenderState(D3DRS_AMBIENT, 0xFF202020);
  D3DMATERIAL8 material = {};
  material.Diffuse = {1.f, 1.f, 1.f, 1.f};
  material.Ambient = {1.f, 1.f, 1.f, 1.f};
  dev->SetMaterial(&material);
  D3DLIGHT8 light = {};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1.f, 0.f, 0.f, 1.f};
  // Normalised, the direction becomes (0, 0, 1). The facing normal (0, 0, -1) gives N · -L = 1, so
  // red 0xFF plus ambient 0x20 clamps to 0xFF: 0xFFFF2020. The away normal gives a negative dot,
  // clamped to 0.
  light.Direction = {0.f, 0.f, 2.f}; // not normalised: Direct3D normalises it
  ASSERT_EQ(dev->SetLight(0, &light), D3D_OK);
  ASSERT_EQ(dev->LightEnable(0, TRUE), D3D_OK);
  // Facing the light (normal against its direction): red plus the ambient grey.
  const LitVertex facing[] = {{-1, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1}};
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, facing, sizeof(LitVertex)), D3D_OK);
  EXPECT_TRUE(colours_near(t.Pixel(2, 2), 0xFFFF2020, 1)) << std::hex << t.Pixel(2, 2);
  // Turned away: the ambient only.
  const LitVertex away[] = {{-1, 1, 0.5f, 0, 0, 1}, {1, 1, 0.5f, 0, 0, 1}, {-1, -1, 0.5f, 0, 0, 1}};
  // Drawn over the first triangle without a clear. The same pixels must now show only the ambient.
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, away, sizeof(LitVertex)), D3D_OK);
  EXPECT_TRUE(colours_near(t.Pixel(2, 2), 0xFF202020, 1)) << std::hex << t.Pixel(2, 2);
  EXPECT_EQ(dev->LightEnable(0, FALSE), D3D_OK);
  light.Type = D3DLIGHT_POINT;
  // A point light is refused.
  EXPECT_EQ(dev->SetLight(1, &light), D3DERR_INVALIDCALL);
}

TEST_F(DrawTest, ARenderTargetTextureIsDrawnIntoAndThenDrawnWith) {
  IDirect3DTexture8* target = nullptr;
  ASSERT_EQ(dev->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3D_OK);
  IDirect3DSurface8* level = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
  IDirect3DSurface8* back = nullptr;
  IDirect3DSurface8* depth = nullptr;
  ASSERT_EQ(dev->GetRenderTarget(&back), D3D_OK);
  ASSERT_EQ(dev->GetDepthStencilSurface(&depth), D3D_OK);
  // No depth surface goes with the texture level.
  ASSERT_EQ(dev->SetRenderTarget(level, nullptr), D3D_OK);
  D3DVIEWPORT8 viewport = {};
  // Setting a target resets the viewport to the target's size, 8 wide here.
  dev->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 8u);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.f, 0);
  quad(0, 0, 4, 8, 0xFFFF0000); // left half red
  // Pixel reads the current target: (7, 7) shows the target's green clear, not the back buffer's
  // black.
  EXPECT_EQ(t.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(t.Pixel(7, 7), 0xFF00FF00u);
  // A texture level that is not a render target cannot be one.
  EXPECT_EQ(dev->SetRenderTarget(level, back), D3DERR_INVALIDCALL);

  // The back buffer and its depth surface go back together, as they were.
  ASSERT_EQ(dev->SetRenderTarget(back, depth), D3D_OK);
  dev->SetTexture(0, target);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  // An 8 x 8 quad maps the 8 x 8 target texel for texel. Pixel 30 takes the red left half, and
  // pixel 37 takes the green right half.
  quad(30, 30, 8, 8, 0xFFFFFFFF);
  EXPECT_EQ(t.Pixel(30, 30), 0xFFFF0000u);
  EXPECT_EQ(t.Pixel(37, 37), 0xFF00FF00u);
  dev->SetTexture(0, nullptr);
  level->Release();
  back->Release();
  depth->Release();
  target->Release();
}

TEST_F(DrawTest, RenderTargetAndDepthSurfacesTakeOnlyTheirOwnKindOfFormat) {
  const struct {
    const char* what;
    // All cases are 8 high. The render-target cases pass TRUE for lockable, which is what makes
    // the multisampled case a refusal.
    bool depth; // CreateDepthStencilSurface, else CreateRenderTarget
    UINT width;
    D3DFORMAT format;
    D3DMULTISAMPLE_TYPE samples;
    HRESULT result;
  } cases[] = {
      {"colour target", false, 16, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, D3D_OK},
      {"16-bit colour target", false, 16, D3DFMT_R5G6B5, D3DMULTISAMPLE_NONE, D3D_OK},
      {"depth format as a target", false, 16, D3DFMT_D16, D3DMULTISAMPLE_NONE, D3DERR_INVALIDCALL},
      {"lockable multisampled target", false, 16, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_2_SAMPLES,
       D3DERR_INVALIDCALL},
      {"eight samples", true, 16, D3DFMT_D16, D3DMULTISAMPLE_8_SAMPLES, D3DERR_INVALIDCALL},
      {"empty target", false, 0, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, D3DERR_INVALIDCALL},
      {"depth surface", true, 16, D3DFMT_D16, D3DMULTISAMPLE_NONE, D3D_OK},
      {"colour format as depth", true, 16, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, D3DERR_INVALIDCALL},
      {"oversized depth", true, 4097, D3DFMT_D16, D3DMULTISAMPLE_NONE, D3DERR_INVALIDCALL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IDirect3DSurface8* surface = nullptr;
    const HRESULT result = c.depth ? dev->CreateDepthStencilSurface(c.width, 8, c.format, c.samples, &surface)
                                   : dev->CreateRenderTarget(c.width, 8, c.format, c.samples, TRUE, &surface);
    EXPECT_EQ(result, c.result);
    // A surface comes back exactly when the call succeeds, so a failed call must leave the pointer
    // null.
    EXPECT_EQ(surface != nullptr, c.result == D3D_OK);
    if (surface != nullptr) surface->Release();
  }

  // A pair made this way is drawn into, depth test included.
  IDirect3DSurface8 *target = nullptr, *depth = nullptr, *back = nullptr, *backDepth = nullptr;
  ASSERT_EQ(dev->CreateRenderTarget(16, 8, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, TRUE, &target), D3D_OK);
  ASSERT_EQ(dev->CreateDepthStencilSurface(16, 8, D3DFMT_D16, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
  ASSERT_EQ(dev->GetRenderTarget(&back), D3D_OK);
  ASSERT_EQ(dev->GetDepthStencilSurface(&backDepth), D3D_OK);
  ASSERT_EQ(dev->SetRenderTarget(target, depth), D3D_OK);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.f, 0);
  // The red quad covers only the left half of the 16 x 8 pair. The far corner keeps the blue
  // clear, which shows the pair, not the back buffer, was drawn into.
  quad(0, 0, 8, 8, 0xFFFF0000);
  EXPECT_EQ(t.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(t.Pixel(15, 7), 0xFF0000FFu);
  ASSERT_EQ(dev->SetRenderTarget(back, backDepth), D3D_OK);
  backDepth->Release();
  back->Release();
  depth->Release();
  target->Release();
}

TEST_F(DrawTest, ImageSurfacesCopyIntoTheBackBuffer) {
  IDirect3DSurface8* image = nullptr;
  ASSERT_EQ(dev->CreateImageSurface(4, 2, D3DFMT_X8R8G8B8, &image), D3D_OK);
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(image->LockRect(&locked, nullptr, 0), D3D_OK);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] =
          0x00100000u * (x + 1) + y;
  ASSERT_EQ(image->UnlockRect(), D3D_OK);
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  // Columns 1..2 and rows 0..1 of the image.
  const RECT source = {1, 0, 3, 2};
  const POINT at = {50, 40};
  ASSERT_EQ(dev->CopyRects(image, &source, 1, back, &at), D3D_OK);
  // (50, 40) takes image (1, 0) = 0x200000, and (51, 41) takes (2, 1) = 0x300001. Column 52 lies
  // past the two copied columns and stays black.
  EXPECT_EQ(t.Pixel(50, 40), 0xFF200000u);
  EXPECT_EQ(t.Pixel(51, 41), 0xFF300001u);
  EXPECT_EQ(t.Pixel(52, 40), 0xFF000000u);
  const POINT outside = {63, 47};
  // A 2 x 2 copy at (63, 47) would run past the 64 x 48 back buffer.
  EXPECT_EQ(dev->CopyRects(image, &source, 1, back, &outside), D3DERR_INVALIDCALL);
  back->Release();
  image->Release();
}

TEST_F(DrawTest, ATextureFilledOnAnotherThreadDraws) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(dev->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  // The movie decoder fills its texture away from the drawing thread.
  std::thread filler([tex] {
    D3DLOCKED_RECT locked = {};
    // If the lock fails the thread returns, and the colour check after it fails.
    if (tex->LockRect(0, &locked, nullptr, 0) != D3D_OK) return;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] = 0xFF4080C0;
    tex->UnlockRect(0);
  });
  // Joining before SetTexture makes the whole fill happen before any draw.
  filler.join();
  dev->SetTexture(0, tex);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  quad(0, 0, 2, 2, 0xFFFFFFFF);
  EXPECT_EQ(t.Pixel(1, 1), 0xFF4080C0u);
  dev->SetTexture(0, nullptr);
  tex->Release();
}

// While the decoder's thread holds the texture locked and is half way through
// a frame, the drawing thread goes on with the last whole frame.
TEST_F(DrawTest, ATextureLockedOnAnotherThreadDrawsItsLastWholeContents) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(dev->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  const auto fill = [](const D3DLOCKED_RECT& locked, const int x, const int y, const uint32_t colour) {
    reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] = colour;
  };
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // All four texels are made red, and the first draw confirms them before the other thread starts.
  for (int i = 0; i < 4; ++i) fill(locked, i % 2, i / 2, 0xFFC00000);
  ASSERT_EQ(tex->UnlockRect(0), D3D_OK);
  dev->SetTexture(0, tex);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  quad(0, 0, 2, 2, 0xFFFFFFFF);
  ASSERT_EQ(t.Pixel(0, 0), 0xFFC00000u);

  // halfWritten tells the drawing thread that the decoder holds the lock with one texel changed.
  // finish holds the decoder there until the draw during the lock is done.
  std::promise<void> halfWritten, finish;
  std::thread decoder([&] {
    D3DLOCKED_RECT frame = {};
    if (tex->LockRect(0, &frame, nullptr, 0) != D3D_OK) {
      // The signal is also sent on failure, so the drawing thread never waits forever.
      halfWritten.set_value();
      return;
    }
    fill(frame, 0, 0, 0xFF00C000);
    halfWritten.set_value();
    // The lock stays held across the drawing thread's draw and checks.
    finish.get_future().wait();
    for (int i = 1; i < 4; ++i) fill(frame, i % 2, i / 2, 0xFF00C000);
    tex->UnlockRect(0);
  });
  halfWritten.get_future().wait();
  quad(0, 0, 2, 2, 0xFFFFFFFF);
  EXPECT_EQ(t.Pixel(0, 0), 0xFFC00000u) << "the half-written frame is not drawn";
  // Texel (1, 1) was not yet written either. The whole last frame is expected, not a mix.
  EXPECT_EQ(t.Pixel(1, 1), 0xFFC00000u);
  finish.set_value();
  decoder.join();
  // Once the decoder has unlocked, the new frame is drawn.
  quad(0, 0, 2, 2, 0xFFFFFFFF);
  EXPECT_EQ(t.Pixel(0, 0), 0xFF00C000u);
  EXPECT_EQ(t.Pixel(1, 1), 0xFF00C000u);
  dev->SetTexture(0, nullptr);
  tex->Release();
}

// A frame that changes states between draws, as the front end and the HUD do.
void draw_scene(IDirect3DDevice8* const dev, IDirect3DTexture8* const tex) {
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.f, 0);
  for (int i = 0; i < 6; ++i) {
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, i % 2);
    dev->SetRenderState(D3DRS_SRCBLEND, i % 3 == 0 ? D3DBLEND_SRCALPHA : D3DBLEND_ONE);
    dev->SetRenderState(D3DRS_DESTBLEND, i % 3 == 0 ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
    dev->SetTexture(0, i % 2 ? tex : nullptr);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, i % 3 == 1 ? D3DTOP_MODULATE2X : D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, i % 2 ? D3DTEXF_LINEAR : D3DTEXF_POINT);
    dev->SetTextureStageState(0, D3DTSS_ADDRESSV, i % 2 ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP);
    dev->SetRenderState(D3DRS_ZENABLE, i >= 3);
    ScreenVertex v[4];
    screen_quad(v, 4.f + i * 7, 3.f + i * 5, 20, 12, 0x80FFFFFF - i * 0x00200010);
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
  }
}

TEST_F(DrawTest, TheStateCacheChangesNothingOnScreen) {
  const uint32_t texels[] = {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xFFFFFFFF};
  IDirect3DTexture8* const tex = texture(D3DFMT_A8R8G8B8, 2, 2, texels, 4);
  ASSERT_NE(tex, nullptr);
  d3d8_set_state_cache(true);
  draw_scene(dev, tex);
  draw_scene(dev, tex); // the second time most states are already set
  // Only the second draw of each pair is compared, the one where the cache finds states already
  // set.
  const std::vector<uint32_t> cached = t.Pixels();
  d3d8_set_state_cache(false);
  draw_scene(dev, tex);
  draw_scene(dev, tex);
  const std::vector<uint32_t> uncached = t.Pixels();
  d3d8_set_state_cache(true);
  EXPECT_EQ(cached, uncached);
  // Index 8 * 64 + 10 is pixel (10, 8), inside the first quad, which spans x 4..23 and y 3..14.
  EXPECT_NE(cached[static_cast<size_t>(8) * 64 + 10], 0xFF102030u); // the scene drew something
  dev->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(DrawTest, ProgramsAreCompiledOncePerCombinationOfStates) {
  quad(0, 0, 2, 2, 0xFFFFFFFF);
  // The count after the first draw is the baseline. A second draw with only its position and
  // colour changed must reuse the program.
  const size_t first = d3d8_program_count(dev);
  quad(2, 2, 2, 2, 0xFF00FF00);
  EXPECT_EQ(d3d8_program_count(dev), first);
  dev->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  dev->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  quad(2, 2, 2, 2, 0xFF00FF00);
  // Alpha testing with GREATER needs one more program.
  EXPECT_EQ(d3d8_program_count(dev), first + 1);
  // Blending is GL state, not shader text.
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  quad(2, 2, 2, 2, 0xFF00FF00);
  EXPECT_EQ(d3d8_program_count(dev), first + 1);
}

// The program in use goes too: the state cache must not think it still bound.
TEST_F(DrawTest, ForgottenProgramsAreMadeAgainAndDrawTheSame) {
  const uint32_t texels[] = {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xFFFFFFFF};
  IDirect3DTexture8* const tex = texture(D3DFMT_A8R8G8B8, 2, 2, texels, 4);
  ASSERT_NE(tex, nullptr);
  draw_scene(dev, tex);
  const std::vector<uint32_t> before = t.Pixels();
  ASSERT_GT(d3d8_program_count(dev), 0u);
  // Forgetting drops every program, the bound one included.
  d3d8_forget_programs(dev);
  EXPECT_EQ(d3d8_program_count(dev), 0u);
  draw_scene(dev, tex);
  // The rebuilt programs must draw the same frame.
  EXPECT_EQ(t.Pixels(), before);
  EXPECT_GT(d3d8_program_count(dev), 0u);
  dev->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(DrawTest, StateBlocksCaptureAndApplyWhatTheyHold) {
  DWORD token = 0;
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  // D3DSBT_ALL captures every state, SRCBLEND at SRCALPHA among them.
  ASSERT_EQ(dev->CreateStateBlock(D3DSBT_ALL, &token), D3D_OK);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  ASSERT_EQ(dev->ApplyStateBlock(token), D3D_OK);
  DWORD value = 0;
  dev->GetRenderState(D3DRS_SRCBLEND, &value);
  EXPECT_EQ(value, DWORD(D3DBLEND_SRCALPHA));
  dev->GetTextureStageState(0, D3DTSS_COLOROP, &value);
  // COLOROP comes back to MODULATE, the value it held when captured, undoing the SELECTARG2 set
  // after.
  EXPECT_EQ(value, DWORD(D3DTOP_MODULATE));

  // A recorded block holds only what was set while recording, and recording leaves the device alone.
  DWORD recorded = 0;
  ASSERT_EQ(dev->BeginStateBlock(), D3D_OK);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->GetRenderState(D3DRS_DESTBLEND, &value);
  // During recording the device keeps DESTBLEND at ZERO. The set only goes into the block.
  EXPECT_EQ(value, DWORD(D3DBLEND_ZERO));
  ASSERT_EQ(dev->EndStateBlock(&recorded), D3D_OK);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR);
  ASSERT_EQ(dev->ApplyStateBlock(recorded), D3D_OK);
  dev->GetRenderState(D3DRS_DESTBLEND, &value);
  EXPECT_EQ(value, DWORD(D3DBLEND_INVSRCALPHA));
  dev->GetRenderState(D3DRS_SRCBLEND, &value);
  // SRCBLEND was set after recording and is not in the block, so applying leaves it as DESTCOLOR.
  EXPECT_EQ(value, DWORD(D3DBLEND_DESTCOLOR));
  // Capturing takes the device's current values into the held states only.
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  ASSERT_EQ(dev->CaptureStateBlock(recorded), D3D_OK);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  ASSERT_EQ(dev->ApplyStateBlock(recorded), D3D_OK);
  dev->GetRenderState(D3DRS_DESTBLEND, &value);
  // Capture stored ONE for the block's only state, so applying overrides the ZERO set in between.
  EXPECT_EQ(value, DWORD(D3DBLEND_ONE));

  EXPECT_EQ(dev->DeleteStateBlock(recorded), D3D_OK);
  // A deleted token is refused.
  EXPECT_EQ(dev->ApplyStateBlock(recorded), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->DeleteStateBlock(token), D3D_OK);
}

TEST_F(DrawTest, TheStateTableAcceptsRefusesAndKeepsDefaults) {
  const struct {
    D3DRENDERSTATETYPE state;
    DWORD value;
    D3DStateSupport support;
    HRESULT expected;
  } cases[] = {
      {D3DRS_CULLMODE, D3DCULL_CW, D3D_STATE_SUPPORTED, D3D_OK},
      {D3DRS_ZFUNC, D3DCMP_ALWAYS, D3D_STATE_SUPPORTED, D3D_OK},
      {D3DRS_ZENABLE, D3DZB_USEW, D3D_STATE_SUPPORTED, D3DERR_INVALIDCALL},
      {D3DRS_SRCBLEND, 14, D3D_STATE_SUPPORTED, D3DERR_INVALIDCALL},
      {D3DRS_FOGENABLE, FALSE, D3D_STATE_DEFAULT_ONLY, D3D_OK},
      {D3DRS_FOGENABLE, TRUE, D3D_STATE_DEFAULT_ONLY, D3DERR_INVALIDCALL},
      {D3DRS_ZVISIBLE, 0, D3D_STATE_REFUSED, D3DERR_INVALIDCALL},
      {static_cast<D3DRENDERSTATETYPE>(5), 0, D3D_STATE_REFUSED, D3DERR_INVALIDCALL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(d3d8_render_state_support(c.state), c.support) << c.state;
    EXPECT_EQ(dev->SetRenderState(c.state, c.value), c.expected) << c.state << " = " << c.value;
  }
  DWORD fog = 7;
  dev->GetRenderState(D3DRS_FOGENABLE, &fog);
  // The fog value stays FALSE, not 7 and not the refused TRUE.
  EXPECT_EQ(fog, DWORD(FALSE)); // a refused value is not stored
  EXPECT_EQ(dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X), D3D_OK);
  EXPECT_EQ(dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BUMPENVMAP), D3DERR_INVALIDCALL);
  // Stage 1 takes only DISABLE for COLOROP, but it does take TEXCOORDINDEX 1, which stage 0
  // refuses.
  EXPECT_EQ(dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE), D3D_OK);
  EXPECT_EQ(dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1), D3D_OK);
  EXPECT_EQ(dev->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(d3d8_stage_state_support(1, D3DTSS_COLOROP), D3D_STATE_DEFAULT_ONLY);
  EXPECT_EQ(d3d8_stage_state_support(0, D3DTSS_MAGFILTER), D3D_STATE_SUPPORTED);
}

} // namespace
