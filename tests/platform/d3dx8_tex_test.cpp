// D3DX on the offscreen device: textures from image files (sizes, formats,
// colour keys, mip chains, the file layer's path rules), surface loads and
// copies, and the sprite.
#include "platform/d3d8_hooks.h"
#include "platform/d3dx8.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using test_support::colours_near;
using test_support::CTestDevice;
using test_support::ScratchFolder;

namespace {

// An uncompressed 32-bit TGA, bottom row first, of A8R8G8B8 pixels given top row first.
std::string tga32(const unsigned w, const unsigned h, const std::vector<uint32_t>& argb) {
  std::string b(18, '\0');
  b[2] = 2;
  b[12] = static_cast<char>(w);
  b[13] = static_cast<char>(w >> 8);
  b[14] = static_cast<char>(h);
  b[15] = static_cast<char>(h >> 8);
  b[16] = 32;
  b[17] = 8;
  for (unsigned y = h; y-- > 0;)
    for (unsigned x = 0; x < w; ++x) {
      const uint32_t p = argb[y * w + x];
      for (int s = 0; s < 32; s += 8) b.push_back(static_cast<char>(p >> s));
    }
  return b;
}

// An A8R8G8B8 picture of seeded noise; shape(x, texel) may change each texel.
// Null when the texture cannot be made or filled.
template <class Shape>
IDirect3DTexture8* noise_texture(IDirect3DDevice8* const dev, const UINT w, const UINT h, uint32_t seed,
                                 const Shape shape) {
  IDirect3DTexture8* tex = nullptr;
  if (D3DXCreateTexture(dev, w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex) != D3D_OK) return nullptr;
  D3DLOCKED_RECT locked = {};
  if (tex->LockRect(0, &locked, nullptr, 0) != D3D_OK) {
    tex->Release();
    return nullptr;
  }
  for (UINT y = 0; y < h; ++y)
    for (UINT x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] =
          shape(x, seed ^ (seed >> 13));
    }
  tex->UnlockRect(0);
  return tex;
}

// Reads a texture level through a lock, as A8R8G8B8 (the tests use that format).
std::vector<uint32_t> level_pixels(IDirect3DTexture8* const texture, const UINT level) {
  D3DSURFACE_DESC desc = {};
  texture->GetLevelDesc(level, &desc);
  std::vector<uint32_t> out;
  D3DLOCKED_RECT locked = {};
  if (texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK) return out;
  for (UINT y = 0; y < desc.Height; ++y)
    for (UINT x = 0; x < desc.Width; ++x)
      out.push_back(
          reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch)[x]);
  texture->UnlockRect(level);
  return out;
}

class D3DXTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(64, 48));
    dev = t.device;
  }
  // Writes a file into the scratch folder and returns its game path, with a
  // backslash and the name in other letters than on disk.
  std::string file(const std::string& name, const std::string& bytes, const std::string& gameName) {
    EXPECT_TRUE(test_support::write_host_file(folder.at(name), bytes));
    return folder.path() + "\\" + gameName;
  }

  CTestDevice t;
  IDirect3DDevice8* dev = nullptr;
  ScratchFolder folder{"d3dx"};
};

TEST_F(D3DXTest, ATextureFromATgaFileDrawsAsABlendedQuadInPlace) {
  // Opaque red and half-transparent white over blue, green and clear black.
  const std::string path =
      file("quad.tga", tga32(2, 2, {0xFFFF0000, 0x80FFFFFF, 0xFF00FF00, 0x00000000}), "QUAD.tga");
  IDirect3DTexture8* tex = nullptr;
  D3DXIMAGE_INFO info = {};
  ASSERT_EQ(D3DXCreateTextureFromFileExA(dev, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN,
                                         D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, &info,
                                         nullptr, &tex),
            D3D_OK);
  EXPECT_EQ(info.Width, 2u);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_TGA);
  D3DSURFACE_DESC desc = {};
  tex->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);

  // The front end's frame states.
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.f, 0);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  dev->SetVertexShader(test_support::SCREEN_VERTEX_FVF);
  dev->SetTexture(0, tex);
  test_support::ScreenVertex v[4];
  test_support::screen_quad(v, 30, 20, 8, 8, 0xFFFFFFFF);
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]), D3D_OK);
  const struct {
    UINT x, y;
    uint32_t colour;
  } expected[] = {
      {30, 20, 0xFFFF0000}, {33, 23, 0xFFFF0000}, // red, texel (0, 0) over 4 x 4 pixels
      {34, 20, 0xFF8080FF}, {37, 23, 0xFF8080FF}, // white at 128/255 over blue
      {30, 24, 0xFF00FF00}, {33, 27, 0xFF00FF00}, // green
      {34, 24, 0xFF0000FF}, {37, 27, 0xFF0000FF}, // clear: the blue shows
      {29, 20, 0xFF0000FF}, {38, 27, 0xFF0000FF}, {30, 19, 0xFF0000FF}, {30, 28, 0xFF0000FF},
  };
  for (const auto& e : expected)
    EXPECT_TRUE(colours_near(t.Pixel(e.x, e.y), e.colour, 1))
        << e.x << "," << e.y << ": " << std::hex << t.Pixel(e.x, e.y);
  EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  dev->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(D3DXTest, AnImageLoadsIntoEachTextureFormatWithTheRoundedBits) {
  // A8R8G8B8 7F 80 40 C0, worked by hand into each format (channels rounded to the nearest level).
  const std::string picture = tga32(1, 1, {0x7F8040C0});
  const struct {
    D3DFORMAT format;
    uint32_t bits;
    UINT bytes;
  } cases[] = {
      {D3DFMT_R5G6B5, 0x8217, 2},   {D3DFMT_X1R5G5B5, 0xC117, 2},     {D3DFMT_A1R5G5B5, 0x4117, 2},
      {D3DFMT_A4R4G4B4, 0x784B, 2}, {D3DFMT_X8R8G8B8, 0xFF8040C0, 4}, {D3DFMT_A8R8G8B8, 0x7F8040C0, 4},
  };
  for (const auto& c : cases) {
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(dev, picture.data(), static_cast<UINT>(picture.size()), 1,
                                                  1, 1, 0, c.format, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                                  D3DX_FILTER_NONE, 0, nullptr, nullptr, &tex),
              D3D_OK)
        << c.format;
    D3DSURFACE_DESC desc = {};
    tex->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, c.format);
    D3DLOCKED_RECT locked = {};
    ASSERT_EQ(tex->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    uint32_t bits = 0;
    std::memcpy(&bits, locked.pBits, c.bytes);
    tex->UnlockRect(0);
    EXPECT_EQ(bits, c.bits) << "format " << c.format << ": " << std::hex << bits;
    tex->Release();
  }
}

TEST_F(D3DXTest, SizesRoundUpToPowersOfTwoAndTheImageIsScaledToFill) {
  const std::string path = file("odd.tga", tga32(3, 5, std::vector<uint32_t>(15, 0xFF804020)), "odd.tga");
  const struct {
    UINT width, height, expectedWidth, expectedHeight;
  } cases[] = {{D3DX_DEFAULT, D3DX_DEFAULT, 4, 8}, {0, 0, 4, 8}, {16, 2, 16, 2}, {5, 9, 8, 16}};
  for (const auto& c : cases) {
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileExA(dev, path.c_str(), c.width, c.height, 1, 0, D3DFMT_A8R8G8B8,
                                           D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr,
                                           &tex),
              D3D_OK);
    D3DSURFACE_DESC desc = {};
    tex->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, c.expectedWidth);
    EXPECT_EQ(desc.Height, c.expectedHeight);
    // A uniform image scales to the same colour everywhere.
    for (const uint32_t p : level_pixels(tex, 0)) EXPECT_EQ(p, 0xFF804020u);
    tex->Release();
  }
}

TEST_F(D3DXTest, WithoutAFilterTheImageSitsTopLeftOnTransparentBlack) {
  const std::string path = file("three.tga", tga32(3, 1, {0xFF112233, 0xFF445566, 0xFF778899}), "three.tga");
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileExA(dev, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8,
                                         D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, nullptr,
                                         nullptr, &tex),
            D3D_OK);
  EXPECT_EQ(level_pixels(tex, 0), (std::vector<uint32_t>{0xFF112233, 0xFF445566, 0xFF778899, 0x00000000}));
  tex->Release();
}

TEST_F(D3DXTest, TheColourKeyMakesMatchingPixelsTransparentBlack) {
  // The front end's key: opaque black becomes clear.
  const std::string path = file("key.tga", tga32(2, 1, {0xFF000000, 0xFF010000}), "key.tga");
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileExA(dev, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_UNKNOWN,
                                         D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFF000000,
                                         nullptr, nullptr, &tex),
            D3D_OK);
  EXPECT_EQ(level_pixels(tex, 0), (std::vector<uint32_t>{0x00000000, 0xFF010000}));
  tex->Release();
}

TEST_F(D3DXTest, MipLevelsAverageTheLevelAbove) {
  // Columns of black and white: every mip level below is mid grey.
  std::vector<uint32_t> stripes;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) stripes.push_back(x % 2 ? 0xFFFFFFFF : 0xFF000000);
  const std::string path = file("stripes.tga", tga32(4, 4, stripes), "Stripes.TGA");
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileExA(dev, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                         D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_BOX,
                                         0, nullptr, nullptr, &tex),
            D3D_OK);
  ASSERT_EQ(tex->GetLevelCount(), 3u);
  EXPECT_EQ(level_pixels(tex, 0), stripes);
  for (const uint32_t p : level_pixels(tex, 1)) EXPECT_TRUE(colours_near(p, 0xFF808080, 1)) << std::hex << p;
  for (const uint32_t p : level_pixels(tex, 2)) EXPECT_TRUE(colours_near(p, 0xFF808080, 1)) << std::hex << p;
  tex->Release();
}

TEST_F(D3DXTest, FilesThatCannotBeReadAreRefused) {
  IDirect3DTexture8* tex = reinterpret_cast<IDirect3DTexture8*>(1);
  EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileA(dev, (folder.path() + "\\missing.tga").c_str(), &tex)));
  EXPECT_EQ(tex, nullptr);
  const std::string cut = tga32(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF)).substr(0, 40);
  EXPECT_EQ(D3DXCreateTextureFromFileA(dev, file("cut.tga", cut, "cut.tga").c_str(), &tex),
            D3DXERR_INVALIDDATA);
  EXPECT_EQ(tex, nullptr);
  // No escape from the data root.
  EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileA(dev, "..\\..\\etc\\passwd", &tex)));
  EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileA(dev, "/etc/passwd", &tex)));
}

TEST_F(D3DXTest, SurfacesLoadFromImagesAndFromEachOther) {
  // A picture in memory into an image surface in the back buffer's format, as the loading pictures are.
  const std::string picture = tga32(2, 2, {0xFF000000, 0xFF102030, 0xFF405060, 0xFF708090});
  IDirect3DSurface8* image = nullptr;
  ASSERT_EQ(dev->CreateImageSurface(2, 2, D3DFMT_X8R8G8B8, &image), D3D_OK);
  D3DXIMAGE_INFO info = {};
  ASSERT_EQ(D3DXLoadSurfaceFromFileInMemory(image, nullptr, nullptr, picture.data(),
                                            static_cast<UINT>(picture.size()), nullptr, D3DX_FILTER_NONE,
                                            0xFF000000, &info),
            D3D_OK);
  EXPECT_EQ(info.Height, 2u);
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(image->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  const auto* const row0 = static_cast<const uint32_t*>(locked.pBits);
  const auto* const row1 =
      reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.pBits) + locked.Pitch);
  // The key's transparent black has no alpha to keep in X8R8G8B8.
  EXPECT_EQ(row0[0] & 0x00FFFFFF, 0u);
  EXPECT_EQ(row0[1] & 0x00FFFFFF, 0x102030u);
  EXPECT_EQ(row1[1] & 0x00FFFFFF, 0x708090u);
  image->UnlockRect();

  // Into the back buffer, doubled with the point filter, then back out of it.
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  const RECT into = {10, 10, 14, 14};
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(back, nullptr, &into, image, nullptr, nullptr, D3DX_FILTER_POINT, 0),
            D3D_OK);
  EXPECT_EQ(t.Pixel(12, 10), 0xFF102030u);
  EXPECT_EQ(t.Pixel(13, 13), 0xFF708090u);
  EXPECT_EQ(t.Pixel(14, 13), 0xFF000000u);
  IDirect3DSurface8* copy = nullptr;
  ASSERT_EQ(dev->CreateImageSurface(1, 1, D3DFMT_A8R8G8B8, &copy), D3D_OK);
  const RECT from = {10, 12, 11, 13};
  ASSERT_EQ(D3DXLoadSurfaceFromSurface(copy, nullptr, nullptr, back, nullptr, &from, D3DX_FILTER_NONE, 0),
            D3D_OK);
  ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(*static_cast<const uint32_t*>(locked.pBits), 0xFF405060u);
  copy->UnlockRect();
  const RECT outside = {60, 40, 70, 50};
  EXPECT_EQ(D3DXLoadSurfaceFromSurface(copy, nullptr, nullptr, back, nullptr, &outside, D3DX_FILTER_NONE, 0),
            D3DERR_INVALIDCALL);
  copy->Release();
  back->Release();
  image->Release();
}

TEST_F(D3DXTest, SpritesDrawScaledTintedAndPutTheStatesBack) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(D3DXCreateTexture(dev, 2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] = 0xFFFFFFFF;
  tex->UnlockRect(0);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);

  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(dev, &sprite), D3D_OK);
  ASSERT_EQ(sprite->Begin(), D3D_OK);
  // The loading screen's progress bar: the texture stretched to 10 x 3 pixels, tinted yellow.
  const D3DXVECTOR2 scale(5.f, 1.5f), at(20.f, 10.f);
  ASSERT_EQ(sprite->Draw(tex, nullptr, &scale, nullptr, 0.f, &at, 0xFFFFDD00), D3D_OK);
  ASSERT_EQ(sprite->End(), D3D_OK);
  EXPECT_EQ(t.Pixel(20, 10), 0xFFFFDD00u);
  EXPECT_EQ(t.Pixel(29, 12), 0xFFFFDD00u);
  EXPECT_EQ(t.Pixel(30, 12), 0xFF000000u);
  EXPECT_EQ(t.Pixel(29, 13), 0xFF000000u);
  EXPECT_EQ(t.Pixel(19, 10), 0xFF000000u);
  DWORD value = 0;
  dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
  EXPECT_EQ(value, DWORD(FALSE));
  dev->GetRenderState(D3DRS_ZENABLE, &value);
  EXPECT_EQ(value, DWORD(TRUE));

  // Turned a quarter about its top-left corner at (40, 10): it lies to the left of x 40 (y down).
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
  const D3DXVECTOR2 corner(0.f, 0.f), two(2.f, 2.f), place(40.f, 10.f);
  ASSERT_EQ(sprite->Draw(tex, nullptr, &two, &corner, 3.14159265f / 2.f, &place, 0xFFFFFFFF), D3D_OK);
  EXPECT_EQ(t.Pixel(38, 11), 0xFFFFFFFFu);
  EXPECT_EQ(t.Pixel(41, 11), 0xFF000000u);

  // A sprite outlives its device without harm.
  IDirect3DDevice8* const device = dev;
  t.device = nullptr;
  while (device->Release() > 0) {
  }
  EXPECT_EQ(sprite->Begin(), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite->Release(), 0u);
  tex->Release();
}

// The sprite samples a texel-aligned picture without filtering, which must
// draw exactly what the linear filter draws; off the texel grid it filters.
TEST_F(D3DXTest, SpritesDrawTheTexelsALinearFilterDraws) {
  constexpr UINT kW = 16, kH = 8;
  IDirect3DTexture8* const tex =
      noise_texture(dev, kW, kH, 12345, [](UINT, uint32_t texel) { return texel; });
  ASSERT_NE(tex, nullptr);
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(dev, &sprite), D3D_OK);

  struct Case {
    const char* what;
    float scale, x, y;
  };
  const Case cases[] = {
      {"unscaled on whole pixels", 1.f, 5.f, 7.f},
      {"scaled", 1.5f, 5.f, 7.f},
      {"between pixels", 1.f, 5.5f, 7.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reference: the sprite's quad drawn by hand with the linear filter.
    struct Vertex {
      float x, y, z, rhw;
      D3DCOLOR colour;
      float u, v;
    };
    const float w = kW * c.scale, h = kH * c.scale, x0 = c.x - 0.5f, y0 = c.y - 0.5f;
    const Vertex quad[4] = {{x0, y0, 0.5f, 1.f, 0xC0FFE0FF, 0.f, 0.f},
                            {x0 + w, y0, 0.5f, 1.f, 0xC0FFE0FF, 1.f, 0.f},
                            {x0, y0 + h, 0.5f, 1.f, 0xC0FFE0FF, 0.f, 1.f},
                            {x0 + w, y0 + h, 0.5f, 1.f, 0xC0FFE0FF, 1.f, 1.f}};
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF406080, 1.f, 0);
    ASSERT_EQ(sprite->Begin(), D3D_OK); // the sprite's states, then its filters by hand
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    dev->SetTexture(0, tex);
    ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
    dev->SetTexture(0, nullptr);
    ASSERT_EQ(sprite->End(), D3D_OK);
    const std::vector<uint32_t> expected = t.Pixels();

    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF406080, 1.f, 0);
    ASSERT_EQ(sprite->Begin(), D3D_OK);
    const D3DXVECTOR2 scale(c.scale, c.scale), at(c.x, c.y);
    ASSERT_EQ(sprite->Draw(tex, nullptr, &scale, nullptr, 0.f, &at, 0xC0FFE0FF), D3D_OK);
    DWORD filter = 0;
    dev->GetTextureStageState(0, D3DTSS_MAGFILTER, &filter);
    EXPECT_EQ(filter, DWORD(D3DTEXF_LINEAR)); // the sprite's own filter is back for the next draw
    ASSERT_EQ(sprite->End(), D3D_OK);
    const std::vector<uint32_t> drawn = t.Pixels();
    ASSERT_EQ(drawn.size(), expected.size());
    int differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_NE(drawn[7 * 64 + 5], 0xFF406080u); // the picture was drawn at all
  }
  sprite->Release();
  tex->Release();
}

// A texel-aligned sprite tinted in alpha alone is drawn from a copy of its
// picture with the alpha applied: the pixels must be those of the tinted
// quad on the general path, for every alpha the copy may round.
TEST_F(D3DXTest, SpritesTintedInAlphaAloneDrawTheTintedPixels) {
  constexpr UINT kW = 48, kH = 40; // noise: nearly every alpha value
  IDirect3DTexture8* const tex = noise_texture(dev, kW, kH, 4242, [](UINT, uint32_t texel) { return texel; });
  ASSERT_NE(tex, nullptr);
  D3DSURFACE_DESC desc = {};
  ASSERT_EQ(tex->GetLevelDesc(0, &desc), D3D_OK);
  const float w = static_cast<float>(desc.Width), h = static_cast<float>(desc.Height);
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(dev, &sprite), D3D_OK);
  const DWORD alphas[] = {1, 63, 64, 127, 128, 191, 192, 254};
  for (const DWORD alpha : alphas) {
    SCOPED_TRACE(alpha);
    const D3DCOLOR colour = (alpha << 24) | 0xFFFFFF;
    struct Vertex {
      float x, y, z, rhw;
      D3DCOLOR colour;
      float u, v;
    };
    const float x0 = 5.f - 0.5f, y0 = 7.f - 0.5f;
    const Vertex quad[4] = {{x0, y0, 0.5f, 1.f, colour, 0.f, 0.f},
                            {x0 + w, y0, 0.5f, 1.f, colour, 1.f, 0.f},
                            {x0, y0 + h, 0.5f, 1.f, colour, 0.f, 1.f},
                            {x0 + w, y0 + h, 0.5f, 1.f, colour, 1.f, 1.f}};
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF406080, 1.f, 0);
    test_support::keep_frame_on_general_path(dev);
    ASSERT_EQ(sprite->Begin(), D3D_OK); // the sprite's states, the tinted quad by hand
    dev->SetTexture(0, tex);
    ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
    dev->SetTexture(0, nullptr);
    ASSERT_EQ(sprite->End(), D3D_OK);
    const std::vector<uint32_t> expected = t.Pixels();
    test_support::end_frame_without_depth(dev);
    std::vector<uint32_t> drawn;

    // The first draw goes tinted (by the fast path, which at some alphas
    // rounds a few pixels otherwise), the second from the copy: the general path's pixels.
    for (int time = 0; time < 2; ++time) {
      dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF406080, 1.f, 0);
      ASSERT_EQ(sprite->Begin(), D3D_OK);
      const D3DXVECTOR2 at(5.f, 7.f);
      ASSERT_EQ(sprite->Draw(tex, nullptr, nullptr, nullptr, 0.f, &at, colour), D3D_OK);
      ASSERT_EQ(sprite->End(), D3D_OK);
      drawn = t.Pixels();
      test_support::end_frame_without_depth(dev);
      ASSERT_EQ(drawn.size(), expected.size());
      int differing = 0;
      for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i] ? 1 : 0;
      if (time == 1) {
        EXPECT_EQ(differing, 0);
      }
    }
    if (alpha >= 63) {
      EXPECT_NE(drawn[27 * 64 + 29], 0xFF406080u); // the picture was drawn at all
    }
  }
  // New pixels in the picture are drawn, not the copy of the old ones.
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (UINT y = 0; y < desc.Height; ++y)
    for (UINT x = 0; x < desc.Width; ++x)
      reinterpret_cast<uint32_t*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x] = 0xFFFF0000u;
  tex->UnlockRect(0);
  for (int time = 0; time < 2; ++time) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
    ASSERT_EQ(sprite->Begin(), D3D_OK);
    const D3DXVECTOR2 at(5.f, 7.f);
    ASSERT_EQ(sprite->Draw(tex, nullptr, nullptr, nullptr, 0.f, &at, 0xFEFFFFFF), D3D_OK);
    ASSERT_EQ(sprite->End(), D3D_OK);
    EXPECT_EQ(t.Pixels()[27 * 64 + 29] & 0xFFFFFF, 0xFE0000u) << "draw " << time;
  }
  sprite->Release();
  tex->Release();
}

// Texel-aligned sprites may be drawn by the software rasteriser's fast 2D
// path; every sprite must still draw the general path's pixels, which a
// depth-tested draw earlier in the frame holds the rasteriser to.
TEST_F(D3DXTest, SpritesDrawTheSamePixelsOnTheFastPathAndTheGeneralPath) {
  constexpr UINT kW = 48, kH = 40;
  IDirect3DTexture8* const tex = noise_texture(dev, kW, kH, 777, [](const UINT x, uint32_t texel) {
    if (x < 6) texel &= 0x00FFFFFF;  // see-through columns, as pictures have
    if (x > 40) texel |= 0xFF000000; // and opaque ones
    return texel;
  });
  ASSERT_NE(tex, nullptr);
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(dev, &sprite), D3D_OK);

  struct Case {
    const char* what;
    float x, y, scale;
    D3DCOLOR colour;
    bool wrap;          // the caller asks for wrapped addressing after Begin
    const RECT* source; // a part of the picture, or all of it
  };
  const RECT part = {5, 3, 29, 19};
  const Case cases[] = {
      {"white", 5, 7, 1.f, 0xFFFFFFFF, false, nullptr},
      {"tinted and see-through", 5, 7, 1.f, 0xC0FFE040, false, nullptr},
      {"part of the picture", 9, 2, 1.f, 0x80FFFFFF, false, &part},
      {"wrapped", 5, 7, 1.f, 0xFFFFFFFF, true, nullptr},
      {"wrapped and tinted", 5, 7, 1.f, 0xC0FFE040, true, nullptr},
      {"stretched", 5, 7, 1.5f, 0xFFFFFFFF, false, nullptr},
      {"between pixels", 5.5f, 7.25f, 1.f, 0xC0FFE040, false, nullptr},
  };
  const auto draw = [&](const Case& c, const bool general) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF406080, 1.f, 0);
    if (general) test_support::keep_frame_on_general_path(dev);
    EXPECT_EQ(sprite->Begin(), D3D_OK);
    if (c.wrap) {
      dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
      dev->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    }
    const D3DXVECTOR2 scale(c.scale, c.scale), at(c.x, c.y);
    EXPECT_EQ(sprite->Draw(tex, c.source, &scale, nullptr, 0.f, &at, c.colour), D3D_OK);
    EXPECT_EQ(sprite->End(), D3D_OK);
    std::vector<uint32_t> pixels = t.Pixels();
    test_support::end_frame_without_depth(dev);
    return pixels;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint32_t> general = draw(c, true), fast = draw(c, false);
    ASSERT_EQ(fast.size(), general.size());
    int differing = 0;
    for (size_t i = 0; i < fast.size(); ++i) differing += fast[i] != general[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    const size_t inside = static_cast<size_t>(c.y + 8) * 64 + static_cast<size_t>(c.x + 8);
    EXPECT_NE(fast[inside], 0xFF406080u); // the picture was drawn at all
  }
  sprite->Release();
  tex->Release();
}

} // namespace
