// What the offscreen picture tools share: a window and a Direct3D device to
// draw on without a display, and the drawn screen written as a PNG file.
#pragma once

#include "app/global.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace offscreen_tool {

inline LRESULT CALLBACK window_proc(const HWND window, const UINT message, const WPARAM wParam,
                                    const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// A width x height window of the class and a windowed device with a 16-bit
// depth buffer on it, made the game's own; null when either cannot be made.
inline IDirect3DDevice8* open_device(const char* const window_class, const UINT width, const UINT height,
                                     IDirect3D8** const d3d_out, D3DPRESENT_PARAMETERS* const params_out) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = window_proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = window_class;
  RegisterClassA(&windowClass);
  const HWND window =
      CreateWindowExA(0, window_class, "Wendmoor", WS_POPUP | WS_VISIBLE, 0, 0, static_cast<int>(width),
                      static_cast<int>(height), nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  IDirect3D8* const d3d = Direct3DCreate8(D3D_SDK_VERSION);
  D3DPRESENT_PARAMETERS params = {};
  params.BackBufferWidth = width;
  params.BackBufferHeight = height;
  params.BackBufferFormat = D3DFMT_X8R8G8B8;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.Windowed = TRUE;
  params.EnableAutoDepthStencil = TRUE;
  params.AutoDepthStencilFormat = D3DFMT_D16;
  IDirect3DDevice8* device = nullptr;
  if (window == nullptr || d3d == nullptr ||
      FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                               D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device)))
    return nullptr;
  Global::SetD3D(d3d);
  *Global::GetDevicePtr() = device;
  *d3d_out = d3d;
  if (params_out != nullptr) *params_out = params;
  return device;
}

// The screen's X8R8G8B8 pixels as an RGB PNG; 0, or -1 when it cannot be written.
inline int write_png(const char* const path, const std::vector<uint32_t>& pixels, const UINT width,
                     const UINT height) {
  FILE* const file = std::fopen(path, "wb");
  if (file == nullptr) return -1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return -1;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  for (UINT y = 0; y < height; ++y) {
    for (UINT x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      row[x * 3 + 0] = static_cast<png_byte>(p >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 ? 0 : -1;
}

} // namespace offscreen_tool
