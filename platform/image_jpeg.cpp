// JPEG through libjpeg.  Errors come back through a jump out of the library;
// a file that ends early (which libjpeg only warns about, filling the rest
// grey) is refused too.
#include "platform/d3d8_trace.h"
#include "platform/image_decode.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace {

struct JpegErrors {
  jpeg_error_mgr manager; // first: libjpeg sees this record as its error manager
  std::jmp_buf jump;
  bool truncated;
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX] = {};
  (*info->err->format_message)(info, text);
  d3d8_trace("D3DX: JPEG refused: %s", text);
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void jpeg_message(j_common_ptr info, const int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
    reinterpret_cast<JpegErrors*>(info->err)->truncated = true;
}

// Only plain C data is changed between the jump point and a jump back to it.
int decode(const BYTE* const data, const size_t size, DecodedImage* const image) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_fail;
  errors.manager.emit_message = jpeg_message;
  errors.truncated = false;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return -1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !image_size_ok(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return -1;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || errors.truncated) {
    jpeg_destroy_decompress(&info);
    return -1;
  }
  const JDIMENSION width = info.output_width;
  image->argb.resize(static_cast<size_t>(width) * info.output_height);
  JSAMPARRAY row =
      (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, width * 3, 1);
  while (info.output_scanline < info.output_height) {
    uint32_t* const out = image->argb.data() + static_cast<size_t>(info.output_scanline) * width;
    if (jpeg_read_scanlines(&info, row, 1) != 1 || errors.truncated) break;
    for (JDIMENSION x = 0; x < width; ++x)
      out[x] = 0xFF000000u | static_cast<uint32_t>(row[0][x * 3]) << 16 |
               static_cast<uint32_t>(row[0][x * 3 + 1]) << 8 | row[0][x * 3 + 2];
  }
  const bool complete = info.output_scanline == info.output_height && !errors.truncated;
  if (complete) jpeg_finish_decompress(&info);
  image->width = info.output_width;
  image->height = info.output_height;
  jpeg_destroy_decompress(&info);
  return complete && !errors.truncated ? 0 : -1;
}

} // namespace

int image_decode_jpeg(const BYTE* const data, const size_t size, DecodedImage* const image) {
  DecodedImage decoded;
  if (decode(data, size, &decoded) != 0) {
    d3d8_trace("D3DX: JPEG refused (truncated or corrupt)");
    return -1;
  }
  decoded.fileType = D3DXIFF_JPG;
  decoded.fileFormat = decoded.textureFormat = D3DFMT_X8R8G8B8;
  *image = std::move(decoded);
  return 0;
}
