// Pixel formats of the Direct3D stand-in: sizes, the GL formats that hold
// them, and conversion to and from 32-bit A8R8G8B8.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>

enum D3DFormatKind : uint8_t {
  FORMAT_KIND_COLOR, // a texture, image or render-target format
  FORMAT_KIND_DEPTH, // a depth(-stencil) format
};

struct D3DFormatInfo {
  D3DFORMAT format;
  const char* name;
  D3DFormatKind kind;
  uint8_t bytes;       // bytes per pixel
  bool alpha;          // carries alpha; without it, alpha reads as 1
  bool display;        // usable as a display mode and back-buffer format
  uint32_t glInternal; // GL internal format (render targets and textures)
  uint32_t glFormat;   // GL client format of the locked bytes (0: converted through A8R8G8B8)
  uint32_t glType;     // GL client type of the locked bytes
};

// The format's description, or null when the stand-in does not handle it.
const D3DFormatInfo* d3d_format_info(D3DFORMAT format);

// The internal format a GL texture of the format is made with: the 32-bit
// formats ask for unsized RGBA, so Mesa keeps their bytes in the order they
// are uploaded (B, G, R, A), the order its software rasteriser's fast 2D path
// draws into and samples from; a sized RGBA8 is stored R, G, B, A.
// Renderbuffers take only sized formats (glInternal).
uint32_t d3d_texture_internal(const D3DFormatInfo& info);

// Bytes of one row of a surface (rows are packed, no padding).
inline UINT d3d_format_pitch(const D3DFormatInfo& info, const UINT width) { return width * info.bytes; }

// One pixel in the format to A8R8G8B8 (alpha 0xFF for formats without alpha),
// and back (rounded to the nearest level).
uint32_t d3d_pixel_to_argb(const D3DFormatInfo& info, const BYTE* pixel);
void d3d_argb_to_pixel(const D3DFormatInfo& info, uint32_t argb, BYTE* pixel);

// A row of pixels to and from A8R8G8B8.
void d3d_row_to_argb(const D3DFormatInfo& info, const BYTE* row, UINT width, uint32_t* out);
void d3d_argb_to_row(const D3DFormatInfo& info, const uint32_t* argb, UINT width, BYTE* row);
