// BMP: Windows bitmaps, uncompressed, 1, 4 and 8 bits with a palette, 16 and
// 32 bits with or without bit masks, 24 bits; bottom-up or top-down.  Run-length
// compressed bitmaps are refused.
#include "platform/d3d8_trace.h"
#include "platform/image_cursor.h"
#include "platform/image_decode.h"

#include <bit>

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;

// A channel mask and how to take an 8-bit value out of a pixel with it.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t top = 0; // largest value under the mask
  uint32_t Take(const uint32_t pixel) const {
    if (top == 0) return 0;
    return (((pixel & mask) >> shift) * 255u + top / 2) / top;
  }
};

Channel channel(const uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  c.shift = std::countr_zero(mask);
  c.top = mask >> c.shift;
  return c;
}

} // namespace

int image_decode_bmp(const BYTE* const data, const size_t size, DecodedImage* const image) {
  CImageCursor c(data, size);
  if (c.U8() != 'B' || c.U8() != 'M') return -1;
  c.U32(); // file size, not trusted
  c.U32(); // reserved
  const uint32_t pixelOffset = c.U32();
  const uint32_t headerSize = c.U32();
  int64_t width = 0, height = 0;
  uint32_t planes = 0, bits = 0, compression = BI_RGB, colours = 0;
  if (headerSize == 12) {
    width = c.U16();
    height = c.U16();
    planes = c.U16();
    bits = c.U16();
  } else if (headerSize >= 40 && headerSize <= 124) {
    width = c.I32();
    height = c.I32();
    planes = c.U16();
    bits = c.U16();
    compression = c.U32();
    c.U32(); // image size
    c.U32(); // pixels per metre
    c.U32();
    colours = c.U32();
    c.U32(); // important colours
  } else {
    return -1;
  }
  if (c.Error() || planes != 1) return -1;
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (!image_size_ok(width, height)) return -1;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return -1;
  if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bits == 16 || bits == 32))) {
    d3d8_trace("D3DX: BMP compression %u is not supported", compression);
    return -1;
  }

  // Masks: after a 40-byte header when given as bit fields, inside the larger headers.
  uint32_t masks[3] = {bits == 16 ? 0x7C00u : 0x00FF0000u, bits == 16 ? 0x03E0u : 0x0000FF00u,
                       bits == 16 ? 0x001Fu : 0x000000FFu};
  c.Seek(14 + headerSize);
  if (compression == BI_BITFIELDS) {
    if (headerSize == 40) {
      for (uint32_t& m : masks) m = c.U32();
    } else {
      CImageCursor inHeader(data, size);
      inHeader.Seek(14 + 40);
      for (uint32_t& m : masks) m = inHeader.U32();
      if (inHeader.Error()) return -1;
    }
  }
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const uint32_t entries = colours != 0 ? colours : (1u << bits);
    if (entries > 256) return -1;
    const size_t entryBytes = headerSize == 12 ? 3 : 4;
    const uint8_t* const p = c.Take(entries * entryBytes);
    if (p == nullptr) return -1;
    palette.resize(entries);
    for (uint32_t i = 0; i < entries; ++i) {
      const uint8_t* const e = p + i * entryBytes;
      palette[i] = 0xFF000000u | static_cast<uint32_t>(e[2]) << 16 | static_cast<uint32_t>(e[1]) << 8 | e[0];
    }
  }
  if (c.Error()) return -1;

  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  const size_t stride = ((w * bits + 31) / 32) * 4;
  CImageCursor pixels(data, size);
  pixels.Seek(pixelOffset);
  const uint8_t* const rows = pixels.Take(stride * h);
  if (rows == nullptr) return -1; // truncated

  const Channel red = channel(masks[0]), green = channel(masks[1]), blue = channel(masks[2]);
  image->argb.resize(w * h);
  for (size_t y = 0; y < h; ++y) {
    const uint8_t* const row = rows + (topDown ? y : h - 1 - y) * stride;
    uint32_t* const out = image->argb.data() + y * w;
    for (size_t x = 0; x < w; ++x) {
      if (bits <= 8) {
        const size_t bit = x * bits;
        const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= palette.size()) return -1;
        out[x] = palette[index];
      } else if (bits == 24) {
        const uint8_t* const p = row + x * 3;
        out[x] = 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
      } else {
        const uint8_t* const p = row + x * (bits / 8);
        const uint32_t v = bits == 16
                               ? static_cast<uint32_t>(p[0] | p[1] << 8)
                               : static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        out[x] = 0xFF000000u | red.Take(v) << 16 | green.Take(v) << 8 | blue.Take(v);
      }
    }
  }
  image->width = static_cast<UINT>(w);
  image->height = static_cast<UINT>(h);
  image->fileType = D3DXIFF_BMP;
  if (bits <= 8) {
    image->fileFormat = D3DFMT_P8;
    image->textureFormat = D3DFMT_X8R8G8B8;
  } else if (bits == 16) {
    const bool r565 = masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
    image->fileFormat = image->textureFormat = r565 ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
  } else {
    image->fileFormat = bits == 24 ? D3DFMT_R8G8B8 : D3DFMT_X8R8G8B8;
    image->textureFormat = D3DFMT_X8R8G8B8;
  }
  return 0;
}
