// A window and a Direct3D device drawing into it, for tests that render on
// the offscreen driver and read the pixels back.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>
#include <vector>

namespace test_support {

class CTestDevice {
public:
  ~CTestDevice() { Close(); }
  // A window of the size and a device over it; windowed unless told otherwise.
  // False (with the reason in the test log) when either cannot be made.
  bool Open(UINT width = 640, UINT height = 480, D3DFORMAT format = D3DFMT_X8R8G8B8, bool windowed = true,
            bool depth = true, DWORD flags = 0);
  void Close();

  // The current render target's pixels (A8R8G8B8, rows top first).
  std::vector<uint32_t> Pixels();
  uint32_t Pixel(UINT x, UINT y);

  HWND window = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  D3DPRESENT_PARAMETERS params = {};
  UINT width = 0;
  UINT height = 0;
};

// A visible pop-up window of the size, on the headless drivers; null on failure.
// Close it with close_test_window, which also drains the message queue.
HWND open_test_window(UINT width, UINT height);
void close_test_window(HWND window);

// The channels of two colours differ by no more than the tolerance.
bool colours_near(uint32_t a, uint32_t b, int tolerance);
// The pixels two pictures of one size differ in; -1 when their sizes differ.
long differing_pixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

// Pre-transformed, coloured, textured vertex (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1).
struct ScreenVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
inline constexpr DWORD SCREEN_VERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Four vertices of a triangle strip covering the pixels [x, x + w) x [y, y + h)
// with texture coordinates 0..1, Direct3D's half-pixel offset applied.
void screen_quad(ScreenVertex* quad, float x, float y, float w, float h, D3DCOLOR colour);

// The software rasteriser's fast 2D path is taken only into a frame without a
// depth buffer: a depth-tested draw that leaves every pixel as it is keeps the
// frame's later draws on the general path.
void keep_frame_on_general_path(IDirect3DDevice8* device);
// Two frames presented without a depth test: the next frame starts without the depth buffer.
void end_frame_without_depth(IDirect3DDevice8* device);

} // namespace test_support
