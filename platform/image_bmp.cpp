// BMP: Windows bitmaps, 1, 4 and 8 bits with a palette (4 and 8 bits also
// run-length encoded), 16 and 32 bits with or without bit masks (an alpha mask
// in the larger headers), 24 bits; bottom-up or top-down.
#include "platform/d3d8_trace.h"
#include "platform/image_cursor.h"
#include "platform/image_decode.h"

#include <bit>

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

constexpr size_t FILE_HEADER = 14;         // bytes before the bitmap header
constexpr uint32_t HEADER_WITH_ALPHA = 56; // the smallest bitmap header that holds an alpha mask

// A channel mask and how to take an 8-bit value out of a pixel with it.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0; // width of the mask; 0 when the pixel has no such channel
  uint32_t Take(const uint32_t pixel) const { return image_widen((pixel & mask) >> shift, bits); }
};

Channel channel(const uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  c.shift = std::countr_zero(mask);
  c.bits = std::bit_width(mask >> c.shift);
  return c;
}

// The palette indices of a run-length encoded bitmap (bits 4 or 8), rows in
// the file's order.  Pixels the stream passes over (a delta, an early end of
// line or of bitmap) keep index 0.  A run past its row, a move past the
// picture, or data that ends before the end-of-bitmap mark is refused.
bool rle_indices(CImageCursor* const in, const uint32_t bits, const size_t w, const size_t h,
                 std::vector<uint8_t>* const indices) {
  indices->assign(w * h, 0);
  const auto nibble = [](const uint8_t byte, const size_t i) {
    return static_cast<uint8_t>(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
  };
  size_t x = 0, y = 0;
  for (;;) {
    const uint8_t count = in->U8();
    const uint8_t value = in->U8();
    if (in->Error()) return false;
    if (count > 0) { // a run of one index, or of two alternating nibbles
      if (y >= h || count > w - x) return false;
      uint8_t* const out = indices->data() + y * w + x;
      for (size_t i = 0; i < count; ++i) out[i] = bits == 8 ? value : nibble(value, i);
      x += count;
    } else if (value == 0) { // end of line
      x = 0;
      if (++y > h) return false;
    } else if (value == 1) { // end of bitmap
      return true;
    } else if (value == 2) { // delta: right and on by the next two bytes
      x += in->U8();
      y += in->U8();
      if (in->Error() || x > w || y > h) return false;
    } else { // absolute: value indices as stored, padded to a 16-bit boundary
      const size_t bytes = bits == 8 ? value : (value + 1u) / 2u;
      const uint8_t* const p = in->Take(bytes + bytes % 2);
      if (p == nullptr || y >= h || value > w - x) return false;
      uint8_t* const out = indices->data() + y * w + x;
      for (size_t i = 0; i < value; ++i) out[i] = bits == 8 ? p[i] : nibble(p[i / 2], i);
      x += value;
    }
  }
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
  const bool rle = (compression == BI_RLE8 && bits == 8) || (compression == BI_RLE4 && bits == 4);
  if (compression != BI_RGB && !rle && !(compression == BI_BITFIELDS && (bits == 16 || bits == 32))) {
    d3d8_trace("D3DX: BMP compression %u with %u bits is not supported", compression, bits);
    return -1;
  }
  if (rle && topDown) return -1; // the format has run-length bitmaps bottom-up only

  // Masks: after a 40-byte header when given as bit fields, inside the larger
  // headers, whose alpha mask (from 56 bytes on) says which bits are alpha.
  // A 32-bit bitmap without masks keeps alpha in its fourth byte, unless that
  // byte is 0 everywhere (written as unused).
  uint32_t masks[4] = {bits == 16 ? 0x7C00u : 0x00FF0000u, bits == 16 ? 0x03E0u : 0x0000FF00u,
                       bits == 16 ? 0x001Fu : 0x000000FFu, 0};
  const bool alphaByte = bits == 32 && compression == BI_RGB && headerSize <= 40;
  if (alphaByte) masks[3] = 0xFF000000u;
  c.Seek(FILE_HEADER + headerSize);
  if (compression == BI_BITFIELDS) {
    if (headerSize == 40) {
      for (int i = 0; i < 3; ++i) masks[i] = c.U32();
    } else {
      CImageCursor inHeader(data, size);
      inHeader.Seek(FILE_HEADER + 40);
      for (int i = 0; i < 3; ++i) masks[i] = inHeader.U32();
      if (headerSize >= HEADER_WITH_ALPHA) masks[3] = inHeader.U32();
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
  std::vector<uint8_t> indices; // run-length encoded bitmaps only
  const uint8_t* rows = nullptr;
  if (rle) {
    if (!rle_indices(&pixels, bits, w, h, &indices)) return -1;
  } else {
    rows = pixels.Take(stride * h);
    if (rows == nullptr) return -1; // truncated
  }

  const Channel red = channel(masks[0]), green = channel(masks[1]), blue = channel(masks[2]),
                alpha = channel(masks[3]);
  std::vector<uint32_t> argb(w * h);
  bool anyAlpha = false;
  for (size_t y = 0; y < h; ++y) {
    const size_t fileRow = topDown ? y : h - 1 - y;
    const uint8_t* const row = rle ? nullptr : rows + fileRow * stride;
    uint32_t* const out = argb.data() + y * w;
    for (size_t x = 0; x < w; ++x) {
      if (bits <= 8) {
        const size_t bit = x * bits;
        const uint32_t index =
            rle ? indices[fileRow * w + x] : (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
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
        const uint32_t a = alpha.bits != 0 ? alpha.Take(v) : 0xFFu;
        anyAlpha = anyAlpha || (v & masks[3]) != 0;
        out[x] = a << 24 | red.Take(v) << 16 | green.Take(v) << 8 | blue.Take(v);
      }
    }
  }
  bool hasAlpha = alpha.bits != 0;
  if (alphaByte && !anyAlpha) {
    for (uint32_t& p : argb) p |= 0xFF000000u;
    hasAlpha = false;
  }
  image->argb = std::move(argb);
  image->width = static_cast<UINT>(w);
  image->height = static_cast<UINT>(h);
  image->fileType = D3DXIFF_BMP;
  if (bits <= 8) {
    image->fileFormat = D3DFMT_P8;
    image->textureFormat = D3DFMT_X8R8G8B8;
  } else if (bits == 16) {
    const bool rgb555 = masks[0] == 0x7C00 && masks[1] == 0x03E0 && masks[2] == 0x001F;
    const bool rgb565 = masks[0] == 0xF800 && masks[1] == 0x07E0 && masks[2] == 0x001F;
    const bool rgb444 = masks[0] == 0x0F00 && masks[1] == 0x00F0 && masks[2] == 0x000F;
    D3DFORMAT format = rgb565 ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
    if (hasAlpha)
      format = rgb555 && masks[3] == 0x8000   ? D3DFMT_A1R5G5B5
               : rgb444 && masks[3] == 0xF000 ? D3DFMT_A4R4G4B4
                                              : D3DFMT_A8R8G8B8;
    image->fileFormat = image->textureFormat = format;
  } else {
    image->fileFormat = bits == 24 ? D3DFMT_R8G8B8 : hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    image->textureFormat = hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  }
  return 0;
}
