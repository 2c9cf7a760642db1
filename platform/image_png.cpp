// PNG through libpng's simplified reader, which bounds every read by the size
// given and reports errors without unwinding through our code.
#include "platform/d3d8_trace.h"
#include "platform/image_decode.h"

#include <png.h>

#include <cstring>

int image_decode_png(const BYTE* const data, const size_t size, DecodedImage* const image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    d3d8_trace("D3DX: PNG refused: %s", png.message);
    return -1;
  }
  if (!image_size_ok(png.width, png.height)) {
    png_image_free(&png);
    return -1;
  }
  const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // BGRA bytes are A8R8G8B8 words on a little-endian host.
  png.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> argb(static_cast<size_t>(png.width) * png.height);
  if (!png_image_finish_read(&png, nullptr, argb.data(), 0, nullptr)) {
    d3d8_trace("D3DX: PNG refused: %s", png.message);
    png_image_free(&png);
    return -1;
  }
  image->width = png.width;
  image->height = png.height;
  image->argb = std::move(argb);
  image->fileType = D3DXIFF_PNG;
  image->fileFormat = image->textureFormat = alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  return 0;
}
