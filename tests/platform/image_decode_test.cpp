// The image decoders behind D3DX: every format from a small file written
// here, and truncated or corrupt files refused without a crash.
#include "platform/image_decode.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<BYTE>;

void put16(Bytes& b, const unsigned v) {
  b.push_back(static_cast<BYTE>(v));
  b.push_back(static_cast<BYTE>(v >> 8));
}
void put32(Bytes& b, const uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

Bytes tga_header(const BYTE type, const BYTE mapType, const unsigned mapLength, const BYTE mapBits,
                 const unsigned w, const unsigned h, const BYTE depth, const BYTE descriptor) {
  Bytes b = {0, mapType, type};
  put16(b, 0); // first map entry
  put16(b, mapLength);
  b.push_back(mapBits);
  put16(b, 0);
  put16(b, 0);
  put16(b, w);
  put16(b, h);
  b.push_back(depth);
  b.push_back(descriptor);
  return b;
}

Bytes join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A BMP with a 40-byte header; pixels as stored (rows padded by the caller).
Bytes bmp(const int32_t w, const int32_t h, const unsigned bits, const uint32_t compression,
          const Bytes& extra, const Bytes& pixels, const uint32_t colours = 0) {
  Bytes b = {'B', 'M'};
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(extra.size());
  put32(b, offset + static_cast<uint32_t>(pixels.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, 40);
  put32(b, static_cast<uint32_t>(w));
  put32(b, static_cast<uint32_t>(h));
  put16(b, 1);
  put16(b, bits);
  put32(b, compression);
  put32(b, static_cast<uint32_t>(pixels.size()));
  put32(b, 2835);
  put32(b, 2835);
  put32(b, colours);
  put32(b, 0);
  return join(join(b, extra), pixels);
}

Bytes png(const std::vector<uint32_t>& argb, const unsigned w, const unsigned h, const bool alpha) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  std::vector<BYTE> source;
  for (const uint32_t p : argb) {
    source.push_back(static_cast<BYTE>(p));
    source.push_back(static_cast<BYTE>(p >> 8));
    source.push_back(static_cast<BYTE>(p >> 16));
    if (alpha) source.push_back(static_cast<BYTE>(p >> 24));
  }
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, source.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, source.data(), 0, nullptr));
  out.resize(size);
  return out;
}

Bytes jpeg(const BYTE r, const BYTE g, const BYTE b, const unsigned w, const unsigned h) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<BYTE> row;
  for (unsigned x = 0; x < w; ++x) row.insert(row.end(), {r, g, b});
  while (info.next_scanline < h) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

struct Case {
  std::string name;
  Bytes file;
  UINT width, height;
  std::vector<uint32_t> argb; // top row first
  D3DFORMAT textureFormat;
  D3DXIMAGE_FILEFORMAT type;
  size_t tailSlack; // bytes at the end a decoder may do without (PNG's end chunk, JPEG's end marker)
};

std::vector<Case> cases() {
  std::vector<Case> c;
  // TGA, 32 bits with 8 alpha bits, bottom row first: blue, clear white / red, half green.
  c.push_back({"tga32 bottom-up",
               join(tga_header(2, 0, 0, 0, 2, 2, 32, 0x08),
                    {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0x80}),
               2,
               2,
               {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00FFFFFF},
               D3DFMT_A8R8G8B8,
               D3DXIFF_TGA,
               0});
  c.push_back({"tga24 top-down",
               join(tga_header(2, 0, 0, 0, 2, 1, 24, 0x20), {0x56, 0x34, 0x12, 0, 0, 0xFF}),
               2,
               1,
               {0xFF123456, 0xFFFF0000},
               D3DFMT_X8R8G8B8,
               D3DXIFF_TGA,
               0});
  // 16 bits, one alpha bit: clear red, opaque green.
  c.push_back({"tga16",
               join(tga_header(2, 0, 0, 0, 2, 1, 16, 0x21), {0x00, 0x7C, 0xE0, 0x83}),
               2,
               1,
               {0x00FF0000, 0xFF00FF00},
               D3DFMT_A1R5G5B5,
               D3DXIFF_TGA,
               0});
  // Run-length: a run of two reds, then one raw blue.
  c.push_back(
      {"tga32 rle",
       join(tga_header(10, 0, 0, 0, 3, 1, 32, 0x28), {0x81, 0, 0, 0xFF, 0xFF, 0x00, 0xFF, 0, 0, 0xFF}),
       3,
       1,
       {0xFFFF0000, 0xFFFF0000, 0xFF0000FF},
       D3DFMT_A8R8G8B8,
       D3DXIFF_TGA,
       0});
  c.push_back({"tga grey",
               join(tga_header(3, 0, 0, 0, 2, 1, 8, 0x20), {0x00, 0x80}),
               2,
               1,
               {0xFF000000, 0xFF808080},
               D3DFMT_X8R8G8B8,
               D3DXIFF_TGA,
               0});
  // Colour-mapped: two 24-bit entries, indices 1 then 0.
  c.push_back({"tga mapped",
               join(tga_header(1, 1, 2, 24, 2, 1, 8, 0x20), {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 1, 0}),
               2,
               1,
               {0xFF665544, 0xFF332211},
               D3DFMT_X8R8G8B8,
               D3DXIFF_TGA,
               0});
  // BMP, 24 bits, bottom row first, rows padded to 8 bytes: white, black / red, green.
  c.push_back({"bmp24",
               bmp(2, 2, 24, 0, {}, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}),
               2,
               2,
               {0xFFFF0000, 0xFF00FF00, 0xFFFFFFFF, 0xFF000000},
               D3DFMT_X8R8G8B8,
               D3DXIFF_BMP,
               0});
  // 8 bits with a palette of three, indices 2, 0, 1.
  c.push_back(
      {"bmp8",
       bmp(3, 1, 8, 0, {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0, 0x70, 0x80, 0x90, 0}, {2, 0, 1, 0}, 3),
       3,
       1,
       {0xFF908070, 0xFF302010, 0xFF605040},
       D3DFMT_X8R8G8B8,
       D3DXIFF_BMP,
       0});
  c.push_back({"bmp32 top-down",
               bmp(1, -1, 32, 0, {}, {0x56, 0x34, 0x12, 0x00}),
               1,
               1,
               {0xFF123456},
               D3DFMT_X8R8G8B8,
               D3DXIFF_BMP,
               0});
  // 16 bits as 5-6-5 bit fields: full green, full blue.
  Bytes masks;
  put32(masks, 0xF800);
  put32(masks, 0x07E0);
  put32(masks, 0x001F);
  c.push_back({"bmp16 565",
               bmp(2, 1, 16, 3, masks, {0xE0, 0x07, 0x1F, 0x00}),
               2,
               1,
               {0xFF00FF00, 0xFF0000FF},
               D3DFMT_R5G6B5,
               D3DXIFF_BMP,
               0});
  // 1 bit, nine pixels over two bytes: 1 0 1 0 0 0 0 1 | 1.
  c.push_back({"bmp1",
               bmp(9, 1, 1, 0, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, {0xA1, 0x80, 0, 0}, 2),
               9,
               1,
               {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
                0xFFFFFFFF, 0xFFFFFFFF},
               D3DFMT_X8R8G8B8,
               D3DXIFF_BMP,
               0});
  const std::vector<uint32_t> rgba = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF};
  c.push_back({"png rgba", png(rgba, 2, 2, true), 2, 2, rgba, D3DFMT_A8R8G8B8, D3DXIFF_PNG, 12});
  c.push_back({"png rgb",
               png({0xFF102030, 0xFF405060}, 2, 1, false),
               2,
               1,
               {0xFF102030, 0xFF405060},
               D3DFMT_X8R8G8B8,
               D3DXIFF_PNG,
               12});
  c.push_back({"jpeg", jpeg(0x80, 0x40, 0xC0, 16, 8), 16, 8, std::vector<uint32_t>(128, 0xFF8040C0),
               D3DFMT_X8R8G8B8, D3DXIFF_JPG, 2});
  return c;
}

bool near(const uint32_t a, const uint32_t b, const int tolerance) {
  for (int s = 0; s < 32; s += 8)
    if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance)
      return false;
  return true;
}

TEST(ImageDecode, EveryFormatDecodesToTheHandWorkedPixels) {
  for (const Case& c : cases()) {
    DecodedImage image;
    ASSERT_EQ(image_decode(c.file.data(), c.file.size(), &image), 0) << c.name;
    EXPECT_EQ(image.width, c.width) << c.name;
    EXPECT_EQ(image.height, c.height) << c.name;
    EXPECT_EQ(image.textureFormat, c.textureFormat) << c.name;
    EXPECT_EQ(image.fileType, c.type) << c.name;
    ASSERT_EQ(image.argb.size(), c.argb.size()) << c.name;
    const int tolerance = c.type == D3DXIFF_JPG ? 3 : 0; // JPEG is lossy
    for (size_t i = 0; i < c.argb.size(); ++i)
      EXPECT_TRUE(near(image.argb[i], c.argb[i], tolerance))
          << c.name << " pixel " << i << ": " << std::hex << image.argb[i] << " not " << c.argb[i];
  }
}

TEST(ImageDecode, EveryTruncatedFileIsRefusedAndLeavesTheImageAlone) {
  for (const Case& c : cases()) {
    for (size_t length = 0; length + c.tailSlack < c.file.size(); ++length) {
      DecodedImage image;
      image.width = 77;
      const Bytes prefix(c.file.begin(), c.file.begin() + static_cast<ptrdiff_t>(length));
      EXPECT_EQ(image_decode(prefix.data(), prefix.size(), &image), -1) << c.name << " cut at " << length;
      EXPECT_EQ(image.width, 77u) << c.name;
      EXPECT_TRUE(image.argb.empty()) << c.name;
    }
  }
}

TEST(ImageDecode, CorruptHeadersAndDataAreRefused) {
  const struct {
    const char* name;
    Bytes file;
  } corrupt[] = {
      {"tga zero width", join(tga_header(2, 0, 0, 0, 0, 1, 32, 0), Bytes(4, 0))},
      {"tga larger than the limit",
       join(tga_header(2, 0, 0, 0, IMAGE_MAX_SIDE + 1, 1, 8, 0), Bytes(5000, 0))},
      {"tga depth 17", join(tga_header(2, 0, 0, 0, 1, 1, 17, 0), Bytes(4, 0))},
      {"tga image type 4", join(tga_header(4, 0, 0, 0, 1, 1, 32, 0), Bytes(4, 0))},
      {"tga index past the map", join(tga_header(1, 1, 2, 24, 1, 1, 8, 0), {1, 2, 3, 4, 5, 6, 2})},
      {"tga run past the last pixel", join(tga_header(10, 0, 0, 0, 2, 1, 32, 0), {0x82, 1, 2, 3, 4})},
      {"bmp two planes",
       [] {
         Bytes b = bmp(1, 1, 24, 0, {}, {1, 2, 3, 0});
         b[26] = 2;
         return b;
       }()},
      {"bmp run-length", bmp(1, 1, 8, 1, Bytes(8, 0), {0, 0, 0, 0}, 2)},
      {"bmp 300 colours", bmp(1, 1, 8, 0, Bytes(1200, 0), {0, 0, 0, 0}, 300)},
      {"bmp index past the palette", bmp(1, 1, 8, 0, {1, 2, 3, 0}, {5, 0, 0, 0}, 1)},
      {"bmp pixels past the end",
       [] {
         Bytes b = bmp(1, 1, 24, 0, {}, {1, 2, 3, 0});
         b[10] = 0xF0; // pixel offset
         return b;
       }()},
      {"bmp huge height", bmp(1, -2000000000, 24, 0, {}, {1, 2, 3, 0})},
      {"png with broken image data",
       [] {
         Bytes b = png({0xFF102030, 0xFF405060}, 2, 1, false);
         for (size_t i = 0; i + 8 < b.size(); ++i)
           if (std::memcmp(&b[i], "IDAT", 4) == 0) b[i + 6] ^= 0xFF;
         return b;
       }()},
      {"jpeg with no frame", {0xFF, 0xD8, 0xFF, 0xD9}},
      {"dds", {'D', 'D', 'S', ' ', 0, 0, 0, 0}},
      {"nothing", {}},
  };
  for (const auto& c : corrupt) {
    DecodedImage image;
    EXPECT_EQ(image_decode(c.file.data(), c.file.size(), &image), -1) << c.name;
    EXPECT_TRUE(image.argb.empty()) << c.name;
  }
}

} // namespace
