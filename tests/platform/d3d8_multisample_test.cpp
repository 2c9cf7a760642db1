// Multisampling: back buffers and render-target and depth pairs with 2 to 4
// samples, resolved for reading and presenting, switched by Reset and back.
#include "platform/d3d8.h"
#include "platform/d3d8_hooks.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

using test_support::CTestDevice;
using test_support::SCREEN_VERTEX_FVF;
using test_support::ScreenVertex;

namespace {

// A white triangle whose long edge crosses the 32 x 32 target diagonally.
void draw_wedge(IDirect3DDevice8* const dev) {
  const ScreenVertex wedge[3] = {{0.f, 0.f, 0.5f, 1.f, 0xFFFFFFFF, 0.f, 0.f},
                                 {32.f, 0.f, 0.5f, 1.f, 0xFFFFFFFF, 0.f, 0.f},
                                 {0.f, 29.f, 0.5f, 1.f, 0xFFFFFFFF, 0.f, 0.f}};
  dev->SetVertexShader(SCREEN_VERTEX_FVF);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, wedge, sizeof(ScreenVertex)), D3D_OK);
}

// Pixels along the edge that are neither black nor white: only multisampling makes them.
int blended_pixels(CTestDevice& t) {
  int blended = 0;
  for (const uint32_t p : t.Pixels()) {
    const uint32_t green = (p >> 8) & 0xFF;
    if (green > 8 && green < 247) ++blended;
  }
  return blended;
}

} // namespace

TEST(D3D8Multisample, TheObjectOffersTwoToFourSamples) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32));
  for (int type = 0; type <= 16; ++type) {
    const bool offered = type == 0 || (type >= 2 && type <= 4);
    EXPECT_EQ(t.d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, FALSE,
                                                static_cast<D3DMULTISAMPLE_TYPE>(type)),
              offered ? D3D_OK : D3DERR_NOTAVAILABLE)
        << type;
  }
}

TEST(D3D8Multisample, ResetSwitchesTheBackBufferToSamplesAndBack) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32));
  IDirect3DDevice8* const dev = t.device;
  D3DPRESENT_PARAMETERS params = t.params;
  // Refused: samples with a lockable back buffer, or with a swap effect that keeps it.
  params.MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
  params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  EXPECT_EQ(dev->Reset(&params), D3DERR_INVALIDCALL);
  params.Flags = 0;
  params.SwapEffect = D3DSWAPEFFECT_COPY;
  EXPECT_EQ(dev->Reset(&params), D3DERR_INVALIDCALL);
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.MultiSampleType = D3DMULTISAMPLE_5_SAMPLES;
  EXPECT_EQ(dev->Reset(&params), D3DERR_INVALIDCALL);

  for (const D3DMULTISAMPLE_TYPE type :
       {D3DMULTISAMPLE_4_SAMPLES, D3DMULTISAMPLE_NONE, D3DMULTISAMPLE_2_SAMPLES}) {
    SCOPED_TRACE(type);
    params = t.params;
    params.MultiSampleType = type;
    ASSERT_EQ(dev->Reset(&params), D3D_OK);
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DSURFACE_DESC desc = {};
    back->GetDesc(&desc);
    back->Release();
    EXPECT_EQ(desc.MultiSampleType, type);

    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.f, 0);
    draw_wedge(dev);
    const int blended = blended_pixels(t);
    if (type == D3DMULTISAMPLE_NONE)
      EXPECT_EQ(blended, 0);
    else
      EXPECT_GE(blended, 16); // the edge crosses 32 columns
    // Well inside and outside the wedge the picture is the same either way.
    EXPECT_EQ(t.Pixel(4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(t.Pixel(30, 28), 0xFF000000u);
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // Switched off by its render state, the same draw has hard edges again.
    if (type != D3DMULTISAMPLE_NONE) {
      dev->SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, FALSE);
      dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
      draw_wedge(dev);
      EXPECT_EQ(blended_pixels(t), 0);
    }
  }
  EXPECT_EQ(dev->SetRenderState(D3DRS_MULTISAMPLEMASK, 0x1), D3DERR_INVALIDCALL);
}

TEST(D3D8Multisample, TargetsAndDepthSurfacesPairOnlyWithTheirOwnSampleCount) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32));
  IDirect3DDevice8* const dev = t.device;
  IDirect3DSurface8 *target = nullptr, *depth = nullptr, *plainDepth = nullptr, *back = nullptr,
                    *backDepth = nullptr;
  ASSERT_EQ(dev->CreateRenderTarget(32, 32, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_4_SAMPLES, FALSE, &target),
            D3D_OK);
  ASSERT_EQ(dev->CreateDepthStencilSurface(32, 32, D3DFMT_D16, D3DMULTISAMPLE_4_SAMPLES, &depth), D3D_OK);
  ASSERT_EQ(dev->CreateDepthStencilSurface(32, 32, D3DFMT_D16, D3DMULTISAMPLE_NONE, &plainDepth), D3D_OK);
  ASSERT_EQ(dev->GetRenderTarget(&back), D3D_OK);
  ASSERT_EQ(dev->GetDepthStencilSurface(&backDepth), D3D_OK);
  EXPECT_EQ(dev->SetRenderTarget(target, plainDepth), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->SetRenderTarget(back, depth), D3DERR_INVALIDCALL);
  ASSERT_EQ(dev->SetRenderTarget(target, depth), D3D_OK);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.f, 0);
  draw_wedge(dev);
  EXPECT_GE(blended_pixels(t), 16); // read through the resolve

  // Copied out, the target shows its resolved picture.
  IDirect3DSurface8* image = nullptr;
  ASSERT_EQ(dev->CreateImageSurface(32, 32, D3DFMT_X8R8G8B8, &image), D3D_OK);
  ASSERT_EQ(dev->CopyRects(target, nullptr, 0, image, nullptr), D3D_OK);
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(image->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[4 * 32 + 4], 0xFFFFFFFFu);
  image->UnlockRect();

  ASSERT_EQ(dev->SetRenderTarget(back, backDepth), D3D_OK);
  for (IDirect3DSurface8* s : {image, backDepth, back, plainDepth, depth, target}) s->Release();
}
