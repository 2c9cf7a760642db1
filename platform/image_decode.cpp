// Telling image files apart by their first bytes.
#include "platform/image_decode.h"

#include <cstring>

int image_decode(const BYTE* const data, const size_t size, DecodedImage* const image) {
  if (data == nullptr || image == nullptr) return -1;
  static const BYTE PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Each decoder fills this local image, which reaches *image only when the decoder returns 0, so
  // a refused file leaves the caller's image as it was.
  DecodedImage decoded;
  int result = -1;
  // Every length test comes before its comparison, so a short buffer is never read past its end;
  // two bytes 'B','M' already pick the BMP decoder.
  if (size >= 8 && std::memcmp(data, PNG_SIGNATURE, 8) == 0)
    result = image_decode_png(data, size, &decoded);
  else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    result = image_decode_jpeg(data, size, &decoded);
  else if (size >= 2 && data[0] == 'B' && data[1] == 'M')
    result = image_decode_bmp(data, size, &decoded);
  else if (size >= 4 && std::memcmp(data, "DDS ", 4) == 0)
    result = -1; // compressed textures are not supported
  else
    result = image_decode_tga(data, size, &decoded);
  if (result == 0) *image = std::move(decoded);
  return result;
}
