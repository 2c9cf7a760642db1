// Image file decoders behind D3DX: TGA and BMP of our own, PNG through libpng,
// JPEG through libjpeg.  Every file is hostile input: reads are bounded by the
// data's size, dimensions are checked before anything is allocated, and a
// truncated or malformed file is refused (-1), never half-read.
#pragma once

#include "platform/d3dx8.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Neither side of a decoded image may exceed this.
inline constexpr UINT IMAGE_MAX_SIDE = 4096;

struct DecodedImage {
  UINT width = 0;
  UINT height = 0;
  std::vector<uint32_t> argb;               // A8R8G8B8, rows top first
  D3DFORMAT fileFormat = D3DFMT_UNKNOWN;    // the pixels' format in the file
  D3DFORMAT textureFormat = D3DFMT_UNKNOWN; // the texture format D3DX chooses for it
  D3DXIMAGE_FILEFORMAT fileType = D3DXIFF_BMP;
};

// Decodes any supported file, told apart by its first bytes (TGA has no
// signature, so it is tried last).  0, or -1 when the data is not an image
// the decoders accept.
int image_decode(const BYTE* data, size_t size, DecodedImage* image);

int image_decode_tga(const BYTE* data, size_t size, DecodedImage* image);
int image_decode_bmp(const BYTE* data, size_t size, DecodedImage* image);
int image_decode_png(const BYTE* data, size_t size, DecodedImage* image);
int image_decode_jpeg(const BYTE* data, size_t size, DecodedImage* image);

// A channel of the given width (bits) widened to 8 bits by repeating its bits
// from the top, so that 0 stays 0 and the largest value becomes 255 (5 bits:
// (v << 3) | (v >> 2)); a channel wider than 8 keeps its top 8 bits.
inline uint32_t image_widen(const uint32_t value, const int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return (value >> (bits - 8)) & 0xFFu;
  uint32_t out = 0;
  int filled = 0;
  for (; filled < 8; filled += bits) out = out << bits | value;
  return (out >> (filled - 8)) & 0xFFu;
}

// Whether a size is one the decoders accept (1..IMAGE_MAX_SIDE each way).
inline bool image_size_ok(const uint64_t width, const uint64_t height) {
  return width >= 1 && height >= 1 && width <= IMAGE_MAX_SIDE && height <= IMAGE_MAX_SIDE;
}
