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

// Whether a size is one the decoders accept (1..IMAGE_MAX_SIDE each way).
inline bool image_size_ok(const uint64_t width, const uint64_t height) {
  return width >= 1 && height >= 1 && width <= IMAGE_MAX_SIDE && height <= IMAGE_MAX_SIDE;
}
