/*
 * Converts pixels between the formats in FORMATS and 32-bit A8R8G8B8, and looks up each format's
 * description. d3d_format_info finds the entry, and the pixel routines switch on its format: they
 * unpack little-endian 16-bit or 32-bit words and widen each channel with expand, or narrow each
 * channel with reduce when packing. The row routines step through packed pixels by the entry's
 * byte size. Depth formats have sizes and GL formats in the table but no conversion: they read as
 * 0 and write nothing.
 */
#include "platform/d3d8_format.h"

#include <epoxy/gl.h>

namespace {

// The locked bytes of the 16-bit and 32-bit formats are what GL takes
// directly on a little-endian host; formats without alpha get alpha 1 through
// the texture swizzle.
const D3DFormatInfo FORMATS[] = {
    {D3DFMT_R5G6B5, "R5G6B5", FORMAT_KIND_COLOR, 2, false, true, GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {D3DFMT_X1R5G5B5, "X1R5G5B5", FORMAT_KIND_COLOR, 2, false, true, GL_RGB5_A1, GL_BGRA,
     GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_A1R5G5B5, "A1R5G5B5", FORMAT_KIND_COLOR, 2, true, true, GL_RGB5_A1, GL_BGRA,
     GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_A4R4G4B4, "A4R4G4B4", FORMAT_KIND_COLOR, 2, true, false, GL_RGBA4, GL_BGRA,
     GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {D3DFMT_X4R4G4B4, "X4R4G4B4", FORMAT_KIND_COLOR, 2, false, false, GL_RGBA4, GL_BGRA,
     GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {D3DFMT_X8R8G8B8, "X8R8G8B8", FORMAT_KIND_COLOR, 4, false, true, GL_RGBA8, GL_BGRA,
     GL_UNSIGNED_INT_8_8_8_8_REV},
    {D3DFMT_A8R8G8B8, "A8R8G8B8", FORMAT_KIND_COLOR, 4, true, true, GL_RGBA8, GL_BGRA,
     GL_UNSIGNED_INT_8_8_8_8_REV},
    {D3DFMT_D16, "D16", FORMAT_KIND_DEPTH, 2, false, false, GL_DEPTH_COMPONENT16, 0, 0},
    {D3DFMT_D16_LOCKABLE, "D16_LOCKABLE", FORMAT_KIND_DEPTH, 2, false, false, GL_DEPTH_COMPONENT16, 0, 0},
    {D3DFMT_D24X8, "D24X8", FORMAT_KIND_DEPTH, 4, false, false, GL_DEPTH_COMPONENT24, 0, 0},
    {D3DFMT_D24S8, "D24S8", FORMAT_KIND_DEPTH, 4, false, false, GL_DEPTH24_STENCIL8, 0, 0},
    {D3DFMT_D32, "D32", FORMAT_KIND_DEPTH, 4, false, false, GL_DEPTH_COMPONENT32, 0, 0},
};

// Widens a channel of the given bit count to 0..255 so that the top level maps to 255. With 5
// bits, 31 gives 248|7 = 255 and 16 gives 128|4 = 132. With 4 bits, 15*17 = 255. A 1-bit channel
// is all or nothing, and any other count passes through unchanged.
uint32_t expand(const uint32_t value, const int bits) {
  switch (bits) {
  case 1:
    return value ? 0xFF : 0;
  case 4:
    return value * 17;
  case 5:
    return (value << 3) | (value >> 2);
  case 6:
    return (value << 2) | (value >> 4);
  default:
    return value;
  }
}

// Narrows an 8-bit channel to `bits` bits, rounded to nearest by adding half of 255 before
// dividing. For 5 bits, 255 gives 8032/255 = 31 and 128 gives 4095/255 = 16.
uint32_t reduce(const uint32_t value8, const int bits) {
  const uint32_t top = (1u << bits) - 1;
  return (value8 * top + 127) / 255;
}

// Little-endian: p[0] is the low byte, matching the lock layout that GL takes directly.
uint16_t read16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void write16(BYTE* p, const uint16_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

} // namespace

// Linear search of the small table; an unknown format yields null rather than a default entry.
const D3DFormatInfo* d3d_format_info(const D3DFORMAT format) {
  for (const D3DFormatInfo& info : FORMATS)
    if (info.format == format) return &info;
  return nullptr;
}

uint32_t d3d_texture_internal(const D3DFormatInfo& info) {
  // Only the X8R8G8B8 and A8R8G8B8 entries match this test.
  return info.glInternal == GL_RGBA8 && info.glFormat == GL_BGRA ? GL_RGBA : info.glInternal;
}

uint32_t d3d_pixel_to_argb(const D3DFormatInfo& info, const BYTE* const pixel) {
  switch (info.format) {
  case D3DFMT_R5G6B5: {
    const uint32_t v = read16(pixel);
    // Red sits in bits 11-15, green in bits 5-10 and blue in bits 0-4. With no alpha bit, alpha is
    // opaque.
    return 0xFF000000u | expand((v >> 11) & 31, 5) << 16 | expand((v >> 5) & 63, 6) << 8 | expand(v & 31, 5);
  }
  case D3DFMT_X1R5G5B5:
  case D3DFMT_A1R5G5B5: {
    const uint32_t v = read16(pixel);
    const uint32_t a = info.alpha ? expand(v >> 15, 1) : 0xFF;
    return a << 24 | expand((v >> 10) & 31, 5) << 16 | expand((v >> 5) & 31, 5) << 8 | expand(v & 31, 5);
  }
  case D3DFMT_A4R4G4B4:
  case D3DFMT_X4R4G4B4: {
    const uint32_t v = read16(pixel);
    const uint32_t a = info.alpha ? expand(v >> 12, 4) : 0xFF;
    return a << 24 | expand((v >> 8) & 15, 4) << 16 | expand((v >> 4) & 15, 4) << 8 | expand(v & 15, 4);
  }
  case D3DFMT_X8R8G8B8:
  case D3DFMT_A8R8G8B8: {
    const uint32_t v = static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8 |
                       static_cast<uint32_t>(pixel[2]) << 16 | static_cast<uint32_t>(pixel[3]) << 24;
    // The bytes B, G, R, A read as one little-endian word already form A8R8G8B8. X8 formats ignore
    // their top byte and return 0xFF.
    return info.alpha ? v : (v | 0xFF000000u);
  }
  default:
    // Depth formats and unlisted formats give 0.
    return 0;
  }
}

void d3d_argb_to_pixel(const D3DFormatInfo& info, const uint32_t argb, BYTE* const pixel) {
  const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  switch (info.format) {
  case D3DFMT_R5G6B5:
    write16(pixel, static_cast<uint16_t>(reduce(r, 5) << 11 | reduce(g, 6) << 5 | reduce(b, 5)));
    break;
  case D3DFMT_X1R5G5B5:
  case D3DFMT_A1R5G5B5: {
    // Alpha below half is transparent, as the colour key and D3DX's conversion agree.
    const uint32_t abit = info.alpha ? (a >= 128 ? 1u : 0u) : 1u;
    write16(pixel, static_cast<uint16_t>(abit << 15 | reduce(r, 5) << 10 | reduce(g, 5) << 5 | reduce(b, 5)));
    break;
  }
  case D3DFMT_A4R4G4B4:
  case D3DFMT_X4R4G4B4: {
    // X4R4G4B4 stores its unused nibble as 15, and X1R5G5B5 stores its bit as 1.
    const uint32_t a4 = info.alpha ? reduce(a, 4) : 15u;
    write16(pixel, static_cast<uint16_t>(a4 << 12 | reduce(r, 4) << 8 | reduce(g, 4) << 4 | reduce(b, 4)));
    break;
  }
  case D3DFMT_X8R8G8B8:
  case D3DFMT_A8R8G8B8: {
    const uint32_t v = info.alpha ? argb : (argb | 0xFF000000u);
    pixel[0] = static_cast<BYTE>(v);
    pixel[1] = static_cast<BYTE>(v >> 8);
    pixel[2] = static_cast<BYTE>(v >> 16);
    pixel[3] = static_cast<BYTE>(v >> 24);
    break;
  }
  default:
    // Depth formats leave the pixel untouched.
    break;
  }
}

void d3d_row_to_argb(const D3DFormatInfo& info, const BYTE* const row, const UINT width,
                     uint32_t* const out) {
  // No bounds check: row must hold width * info.bytes bytes, and out must hold width values.
  for (UINT x = 0; x < width; ++x) out[x] = d3d_pixel_to_argb(info, row + x * info.bytes);
}

void d3d_argb_to_row(const D3DFormatInfo& info, const uint32_t* const argb, const UINT width,
                     BYTE* const row) {
  for (UINT x = 0; x < width; ++x) d3d_argb_to_pixel(info, argb[x], row + x * info.bytes);
}
