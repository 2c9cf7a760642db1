/*
 * Opens a headless popup window and a Direct3D 8 HAL device on it for rendering tests, and reads
 * the render target back as 32-bit pixels. It also provides colour and frame comparisons and small
 * drawing helpers. Open must succeed before Pixels or Pixel are used. Close releases the device,
 * then the Direct3D object, then destroys the window and drains its messages.
 */
#include "tests/support/d3d_device.h"

#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_support {

namespace {
constexpr const char* CLASS_NAME = "WendmoorD3DTest";

// Passes every message to the default handler, so the window reacts to nothing on its own.
LRESULT CALLBACK test_window_proc(const HWND window, const UINT message, const WPARAM wParam,
                                  const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

HWND open_test_window(const UINT w, const UINT h) {
  // The headless drivers are selected before any window or device exists.
  use_headless_drivers();
  WNDCLASSA windowClass = {};
  windowClass.style = CS_CLASSDC;
  windowClass.lpfnWndProc = test_window_proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = CLASS_NAME;
  RegisterClassA(&windowClass); // already registered by an earlier test is fine
  return CreateWindowExA(0, CLASS_NAME, "Wendmoor", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0,
                         static_cast<int>(w), static_cast<int>(h), nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void close_test_window(const HWND window) {
  if (window != nullptr && IsWindow(window)) DestroyWindow(window);
  // Leave no message behind for the next test.
  MSG msg;
  // The empty loop body is intended: each PeekMessageA call with PM_REMOVE takes one message off
  // the queue until none remain.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  platform_reset_input();
}

// Each failure adds a test failure and returns false at once, leaving anything already created for
// Close to release; Close checks each pointer for null.
bool CTestDevice::Open(const UINT w, const UINT h, const D3DFORMAT format, const bool windowed,
                       const bool depth, const DWORD flags) {
  window = open_test_window(w, h);
  if (window == nullptr) {
    ADD_FAILURE() << "no window";
    return false;
  }
  d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (d3d == nullptr) {
    ADD_FAILURE() << "no Direct3D object";
    return false;
  }
  params = {};
  params.BackBufferWidth = w;
  params.BackBufferHeight = h;
  params.BackBufferFormat = format;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.Windowed = windowed ? TRUE : FALSE;
  params.EnableAutoDepthStencil = depth ? TRUE : FALSE;
  // The D16 format only matters when depth is true.
  params.AutoDepthStencilFormat = D3DFMT_D16;
  params.Flags = flags;
  const HRESULT hr =
      d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                        D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, &params, &device);
  if (FAILED(hr)) {
    ADD_FAILURE() << "CreateDevice failed: 0x" << std::hex << static_cast<uint32_t>(hr);
    return false;
  }
  // The size is recorded only after the device exists.
  width = w;
  height = h;
  return true;
}

void CTestDevice::Close() {
  if (device != nullptr) device->Release();
  device = nullptr;
  if (d3d != nullptr) d3d->Release();
  d3d = nullptr;
  close_test_window(window);
  window = nullptr;
}

std::vector<uint32_t> CTestDevice::Pixels() {
  std::vector<uint32_t> pixels;
  UINT w = 0, h = 0;
  // The read's width and height are discarded; on failure the vector is returned as the read left
  // it.
  if (d3d8_read_render_target(device, pixels, w, h) != 0) ADD_FAILURE() << "render target not readable";
  return pixels;
}

uint32_t CTestDevice::Pixel(const UINT x, const UINT y) {
  std::vector<uint32_t> pixels;
  UINT w = 0, h = 0;
  if (d3d8_read_render_target(device, pixels, w, h) != 0 || x >= w || y >= h) {
    ADD_FAILURE() << "pixel " << x << "," << y << " not readable";
    return 0;
  }
  // Pixels are row-major with w per row. For example, x = 3, y = 2 and w = 640 gives index 1283.
  return pixels[static_cast<size_t>(y) * w + x];
}

bool colours_near(const uint32_t a, const uint32_t b, const int tolerance) {
  // All four bytes are compared, the top one included. For example, 0xFF102030 and 0xFF122030
  // differ by 2 in one channel, so they are near at tolerance 2.
  for (int shift = 0; shift < 32; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

long differing_pixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  // -1 marks frames of different sizes, which are not compared at all.
  if (a.size() != b.size()) return -1;
  long n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

void screen_quad(ScreenVertex* const quad, const float x, const float y, const float w, const float h,
                 const D3DCOLOR colour) {
  // Edges sit half a pixel up and left, the Direct3D 8 rule that puts texel centres on pixel
  // centres for pre-transformed vertices. The corners come in the order a four-vertex triangle
  // strip needs.
  const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
  quad[0] = {l, t, 0.5f, 1.f, colour, 0.f, 0.f};
  quad[1] = {r, t, 0.5f, 1.f, colour, 1.f, 0.f};
  quad[2] = {l, b, 0.5f, 1.f, colour, 0.f, 1.f};
  quad[3] = {r, b, 0.5f, 1.f, colour, 1.f, 1.f};
}

// Draws one triangle whose blend takes none of the source and all of the destination, so no pixel
// changes colour. Depth testing is left on, and the draw itself must succeed.
void keep_frame_on_general_path(IDirect3DDevice8* const device) {
  const struct {
    float x, y, z, rhw;
    D3DCOLOR colour;
  } nothing[3] = {{0, 0, 0.5f, 1, 0}, {1, 0, 0.5f, 1, 0}, {0, 1, 0.5f, 1, 0}};
  device->SetTexture(0, nullptr);
  device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, nothing, sizeof nothing[0]), D3D_OK);
}

void end_frame_without_depth(IDirect3DDevice8* const device) {
  // Presents twice in a row; the result of neither call is checked.
  device->Present(nullptr, nullptr, nullptr, nullptr);
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

} // namespace test_support
