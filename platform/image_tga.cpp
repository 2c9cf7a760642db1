// TGA: true-colour (15, 16, 24, 32 bits), grey (8 bits) and colour-mapped
// (8-bit indices) images, raw or run-length encoded, either origin.
#include "platform/d3d8_trace.h"
#include "platform/image_cursor.h"
#include "platform/image_decode.h"

namespace {

// Values of the low three bits of the type byte; bit 3 (value 8) marks run-length encoding, so
// types 9, 10 and 11 are the encoded forms.
enum TgaType { TGA_MAPPED = 1, TGA_TRUECOLOUR = 2, TGA_GREY = 3 };

// Widens a 5-bit channel: 31 becomes 255 and 16 becomes (16 << 3) | (16 >> 2) = 132.
uint32_t expand5(const uint32_t v) { return image_widen(v, 5); }

// One pixel of the given depth (bits) to A8R8G8B8.
uint32_t tga_pixel(const uint8_t* const p, const int depth, const bool alpha) {
  // Depth 8 copies the grey byte into red, green and blue; any depth not listed is read as 32, and
  // the callers pass only 8, 15, 16, 24 or 32.
  switch (depth) {
  case 8:
    return 0xFF000000u | p[0] * 0x010101u;
  case 15:
  case 16: {
    const uint32_t v = static_cast<uint32_t>(p[0] | (p[1] << 8));
    // Bit 15 gives alpha only for 16-bit pixels whose alpha was asked for; 15-bit pixels are
    // always opaque.
    const uint32_t a = alpha && depth == 16 ? ((v & 0x8000) ? 0xFFu : 0u) : 0xFFu;
    return a << 24 | expand5((v >> 10) & 31) << 16 | expand5((v >> 5) & 31) << 8 | expand5(v & 31);
  }
  case 24:
    return 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
  default: // 32
    return static_cast<uint32_t>(alpha ? p[3] : 0xFF) << 24 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | p[0];
  }
}

} // namespace

int image_decode_tga(const BYTE* const data, const size_t size, DecodedImage* const image) {
  CImageCursor c(data, size);
  const uint8_t idLength = c.U8(), mapType = c.U8(), type = c.U8();
  const uint16_t mapFirst = c.U16(), mapLength = c.U16();
  const uint8_t mapBits = c.U8();
  c.U16(); // x origin
  c.U16(); // y origin
  const uint16_t width = c.U16(), height = c.U16();
  const uint8_t depth = c.U8(), descriptor = c.U8();
  // The cursor returns zeros past the end, so one error check covers the whole 18-byte header.
  if (c.Error()) return -1;
  const int kind = type & 7;
  const bool rle = (type & 8) != 0;
  // The mask 0x0B lets through only bits 0, 1 and 3, and the range test refuses kind 0, an image
  // with no data.
  if ((type & ~0x0B) != 0 || kind < TGA_MAPPED || kind > TGA_GREY || mapType > 1) return -1;
  if (kind == TGA_MAPPED && (mapType != 1 || depth != 8 || mapLength == 0)) return -1;
  if (kind == TGA_TRUECOLOUR && depth != 15 && depth != 16 && depth != 24 && depth != 32) return -1;
  if (kind == TGA_GREY && depth != 8) return -1;
  // The entry size is checked even for unmapped images, because it sets how many bytes of map to
  // skip.
  if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return -1;
  if (!image_size_ok(width, height)) return -1;
  const int alphaBits = descriptor & 0x0F;
  c.Skip(idLength);

  // The colour map, also skipped over when the image does not use it.
  std::vector<uint32_t> palette;
  if (mapType == 1) {
    const size_t entryBytes = (mapBits + 7u) / 8u;
    const uint8_t* const map = c.Take(entryBytes * mapLength);
    if (map == nullptr) return -1;
    if (kind == TGA_MAPPED) {
      palette.resize(mapLength);
      for (size_t i = 0; i < mapLength; ++i)
        palette[i] =
            tga_pixel(map + i * entryBytes, mapBits, mapBits == 32 || (mapBits == 16 && alphaBits > 0));
    }
  }

  const size_t bytes = (depth + 7u) / 8u;
  const size_t pixels = static_cast<size_t>(width) * height;
  // Enough data must be left for the pixels (a run packet stands for at most 128).
  if (rle ? c.Remaining() * 128 < pixels : c.Remaining() < pixels * bytes) return -1;
  const bool alpha = (depth == 32 && alphaBits > 0) || (depth == 16 && alphaBits > 0);
  std::vector<uint32_t> argb(pixels);
  const auto decode = [&](const uint8_t* const p, uint32_t& out) {
    if (kind != TGA_MAPPED) {
      out = tga_pixel(p, depth, alpha);
      return true;
    }
    // Indices count from mapFirst: with mapFirst 16, index 16 is palette[0], and an index below 16
    // or past the map is refused.
    if (p[0] < mapFirst || p[0] - mapFirst >= static_cast<int>(palette.size())) return false;
    out = palette[p[0] - mapFirst];
    return true;
  };
  size_t done = 0;
  while (done < pixels) {
    size_t run = 1;
    bool repeat = false;
    if (rle) {
      const uint8_t header = c.U8();
      // The low seven bits plus one give 1 to 128 pixels; the high bit means one stored pixel
      // repeated, otherwise that many stored pixels follow.
      run = (header & 0x7Fu) + 1;
      repeat = (header & 0x80) != 0;
      if (run > pixels - done) return -1; // a packet past the last pixel
    } else {
      // Unencoded data is read as one raw packet holding every pixel.
      run = pixels;
    }
    if (repeat) {
      const uint8_t* const p = c.Take(bytes);
      uint32_t value = 0;
      if (p == nullptr || !decode(p, value)) return -1;
      for (size_t i = 0; i < run; ++i) argb[done + i] = value;
    } else {
      const uint8_t* const p = c.Take(bytes * run);
      if (p == nullptr) return -1;
      for (size_t i = 0; i < run; ++i)
        if (!decode(p + i * bytes, argb[done + i])) return -1;
    }
    done += run;
  }

  // Stored bottom row first unless the descriptor says top first.
  const bool topFirst = (descriptor & 0x20) != 0, rightToLeft = (descriptor & 0x10) != 0;
  image->width = width;
  image->height = height;
  image->argb.resize(pixels);
  for (size_t y = 0; y < height; ++y) {
    // Bottom-first files are flipped so argb holds rows top first.
    const size_t from = topFirst ? y : height - 1 - y;
    for (size_t x = 0; x < width; ++x)
      image->argb[y * width + x] = argb[from * width + (rightToLeft ? width - 1 - x : x)];
  }
  image->fileType = D3DXIFF_TGA;
  if (kind == TGA_MAPPED) {
    image->fileFormat = D3DFMT_P8;
    // The texture format follows the map's entry size, not the 8-bit index depth.
    image->textureFormat = mapBits == 32 ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  } else if (kind == TGA_GREY) {
    image->fileFormat = D3DFMT_L8;
    image->textureFormat = D3DFMT_X8R8G8B8;
  } else if (depth == 32) {
    image->fileFormat = image->textureFormat = alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  } else if (depth == 24) {
    image->fileFormat = D3DFMT_R8G8B8;
    image->textureFormat = D3DFMT_X8R8G8B8;
  } else {
    // The true-colour depths left here are 15 and 16.
    image->fileFormat = image->textureFormat = alpha ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
  }
  return 0;
}
