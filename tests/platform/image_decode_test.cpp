// The image decoders behind D3DX: every format from a small file written
// here, and truncated or corrupt files (damaged run-length streams among
// them) refused without a crash or a write outside the picture.
#include "platform/image_decode.h"

#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<BYTE>;

// Writes the low 16 bits of v low byte first, the order TGA and BMP headers use: 0x1234 becomes
// 0x34, 0x12, and any bits above 16 are dropped by the casts.
void put16(Bytes& b, const unsigned v) {
  b.push_back(static_cast<BYTE>(v));
  b.push_back(static_cast<BYTE>(v >> 8));
}
// Two little-endian halves, low half first, so 2835 (0x0B13) is stored as 13 0B 00 00.
void put32(Bytes& b, const uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// Builds the 18-byte TGA header: id length, map type, image type, then map start, map length and
// entry bits, x and y origin, width, height, pixel depth and descriptor. The colour map or the
// pixels follow at once.
Bytes tga_header(const BYTE type, const BYTE mapType, const unsigned mapLength, const BYTE mapBits,
                 const unsigned w, const unsigned h, const BYTE depth, const BYTE descriptor) {
  // An id length of 0 means no image id sits between the header and the data.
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

// Takes a by value so temporaries can be passed straight in; returns a followed by b.
Bytes join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A BMP with a 40-byte header, or a larger one (56, 108 or 124 bytes) that
// holds the red, green, blue and alpha masks; extra (masks after a 40-byte
// header, a palette) and pixels as stored (rows padded by the caller).
Bytes bmp(const int32_t w, const int32_t h, const unsigned bits, const uint32_t compression,
          const Bytes& extra, const Bytes& pixels, const uint32_t colours = 0, const uint32_t header = 40,
          const std::array<uint32_t, 4>& masks = {}) {
  // The pixel offset is 14 + header + extra, so the pixels start right after the masks or palette.
  // For bmp24 that is 14 + 40 + 0 = 54, and the file size is 54 + 16 = 70.
  Bytes b = {'B', 'M'};
  const uint32_t offset = 14 + header + static_cast<uint32_t>(extra.size());
  put32(b, offset + static_cast<uint32_t>(pixels.size()));
  put32(b, 0);
  put32(b, offset);
  put32(b, header);
  put32(b, static_cast<uint32_t>(w));
  put32(b, static_cast<uint32_t>(h));
  // The planes field is at byte 26 (14 + size, width, height); the two-planes corrupt case
  // overwrites it there.
  put16(b, 1);
  put16(b, bits);
  put32(b, compression);
  put32(b, static_cast<uint32_t>(pixels.size()));
  put32(b, 2835);
  put32(b, 2835);
  // The number of colours used; 0 leaves the palette size to the bit depth, and bmp8 and bmp1 pass
  // their own counts.
  put32(b, colours);
  put32(b, 0);
  // In the 56-, 108- and 124-byte headers the four masks follow the first 40 bytes, and resize
  // zero-fills the rest of the header. With a 40-byte header, masks must come in through extra
  // instead.
  if (header > 40) {
    for (const uint32_t m : masks) put32(b, m);
    b.resize(14 + header, 0);
  }
  return join(join(b, extra), pixels);
}

// Packs each value as a little-endian 16-bit pixel, as both TGA and BMP store them.
Bytes bytes16(const std::vector<unsigned>& values) {
  Bytes b;
  for (const unsigned v : values) put16(b, v);
  return b;
}

// Four palette entries (blue, green, red, unused): black, red, green, blue.
const Bytes kPalette4 = {0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
// Opaque ARGB black, red, green and blue, the colours of kPalette4's indices 0 to 3.
constexpr uint32_t K = 0xFF000000, R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;

// Uses libpng's simplified writer. BGR and BGRA name bytes in memory order, which is the
// little-endian byte order of an ARGB word, so the loop emits its bytes low first.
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
  // The first call, with no buffer, only reports the size needed; the second writes into a buffer
  // of that size.
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, source.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, source.data(), 0, nullptr));
  // Trims to the size actually written.
  out.resize(size);
  return out;
}

// A one-colour picture, so the lossy round trip should stay within a few levels of r, g and b.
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
  // jpeg_mem_dest allocated the buffer with malloc; it is copied out and then freed.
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
  // The truncation test stops short of these bytes. For PNG, 12 is the empty end chunk (length,
  // type and CRC); for JPEG, 2 is the end marker.
  size_t tailSlack; // bytes at the end a decoder may do without (PNG's end chunk, JPEG's end marker)
};

// Built afresh for each test, so every test gets the same files.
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
  // Descriptor 0x20 puts the top row first. Bytes 56 34 12 are blue, green and red, giving
  // 0xFF123456; with no alpha bits the format has an unused byte.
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
  // Image type 3 is greyscale; each value fills red, green and blue, so 0x80 becomes 0xFF808080.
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
  // A negative height stores rows top first. The fourth byte is 0 and no pixel sets it, so the
  // pixel is opaque and the format has no alpha.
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
  // These masks go in as extra after the 40-byte header, and compression 3 selects bit fields.
  // Pixel 0x07E0 fills only the green mask and 0x001F only the blue one.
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
  // Five-bit channels widen by repeating their top bits, alike in both
  // formats: 1, 2, 3 -> 8, 16, 24 and 30, 17, 31 -> 247, 140, 255.
  const Bytes five = bytes16({1 << 10 | 2 << 5 | 3, 30 << 10 | 17 << 5 | 31});
  // The expected bytes follow v << 3 | v >> 2: 1 gives 8 | 0 = 8, 30 gives 240 | 7 = 247, 17 gives
  // 136 | 4 = 140, and 31 gives 248 | 7 = 255.
  c.push_back({"tga15 top-down",
               join(tga_header(2, 0, 0, 0, 2, 1, 15, 0x20), five),
               2,
               1,
               {0xFF081018, 0xFFF78CFF},
               D3DFMT_X1R5G5B5,
               D3DXIFF_TGA,
               0});
  // Uncompressed 16-bit BMP is read as 5-5-5 with the top bit unused, so these bytes must match
  // the TGA case exactly.
  c.push_back({"bmp16 555 top-down",
               bmp(2, -1, 16, 0, {}, five),
               2,
               1,
               {0xFF081018, 0xFFF78CFF},
               D3DFMT_X1R5G5B5,
               D3DXIFF_BMP,
               0});
  // 32 bits without masks: the fourth byte is alpha when any pixel sets it.
  const Bytes bgra = {0x10, 0x20, 0x30, 0x80, 0x40, 0x50, 0x60, 0x00};
  // The first pixel's 0x80 marks the fourth byte as alpha, so the second pixel's 0 becomes fully
  // clear rather than opaque.
  c.push_back({"bmp32 alpha byte",
               bmp(2, 1, 32, 0, {}, bgra),
               2,
               1,
               {0x80302010, 0x00605040},
               D3DFMT_A8R8G8B8,
               D3DXIFF_BMP,
               0});
  // Alpha masks in the 56-, 108- and 124-byte headers, whichever bits they name.
  c.push_back({"bmp32 v3 alpha mask",
               bmp(2, 1, 32, 3, {}, bgra, 0, 56, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
               2,
               1,
               {0x80302010, 0x00605040},
               D3DFMT_A8R8G8B8,
               D3DXIFF_BMP,
               0});
  // Red's mask picks the lowest byte, so 0x10 becomes red: the pixel reads 0x80102030, the reverse
  // of the v3 case.
  c.push_back({"bmp32 v5 alpha mask, red low",
               bmp(2, 1, 32, 3, {}, bgra, 0, 124, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}),
               2,
               1,
               {0x80102030, 0x00405060},
               D3DFMT_A8R8G8B8,
               D3DXIFF_BMP,
               0});
  // With a zero alpha mask the 0x80 byte is ignored and both pixels are opaque, unlike the
  // mask-less alpha-byte case.
  c.push_back({"bmp32 v4 without alpha mask",
               bmp(2, 1, 32, 3, {}, bgra, 0, 108, {0xFF0000, 0xFF00, 0xFF, 0}),
               2,
               1,
               {0xFF302010, 0xFF605040},
               D3DFMT_X8R8G8B8,
               D3DXIFF_BMP,
               0});
  // The set top bit makes the first pixel opaque (0xFF); the second has it clear, so its alpha is
  // 0.
  c.push_back({"bmp16 v4 one alpha bit",
               bmp(2, 1, 16, 3, {}, bytes16({0x8000 | 1 << 10 | 2 << 5 | 3, 30 << 10 | 17 << 5 | 31}), 0, 108,
                   {0x7C00, 0x03E0, 0x001F, 0x8000}),
               2,
               1,
               {0xFF081018, 0x00F78CFF},
               D3DFMT_A1R5G5B5,
               D3DXIFF_BMP,
               0});
  // Each nibble widens to twice itself: 0x8123 gives alpha 0x88 and colour 11 22 33, and 0x0FED
  // gives alpha 0 and colour FF EE DD.
  c.push_back({"bmp16 v4 4-4-4-4",
               bmp(2, 1, 16, 3, {}, bytes16({0x8123, 0x0FED}), 0, 108, {0x0F00, 0x00F0, 0x000F, 0xF000}),
               2,
               1,
               {0x88112233, 0x00FFEEDD},
               D3DFMT_A4R4G4B4,
               D3DXIFF_BMP,
               0});
  // Run-length, 8 bits, 4 x 3, bottom row first: three absolute indices
  // (padded) and a run of one; a delta over the middle row; a run of two,
  // then the end of the bitmap.  Pixels passed over keep index 0.
  c.push_back({"bmp rle8",
               bmp(4, 3, 8, 1, kPalette4, {0, 3, 2, 3, 1, 0, 1, 2, 0, 0, 0, 2, 1, 1, 2, 3, 0, 1}, 4),
               4,
               3,
               {K, B, B, K, K, K, K, K, G, B, R, G},
               D3DFMT_X8R8G8B8,
               D3DXIFF_BMP,
               0});
  // Run-length, 4 bits, 5 x 2: a run alternating two nibbles and three
  // absolute nibbles, then five absolute nibbles (padded).
  c.push_back(
      {"bmp rle4",
       bmp(5, 2, 4, 2, kPalette4, {2, 0x12, 0, 3, 0x31, 0x20, 0, 0, 0, 5, 0x32, 0x10, 0x30, 0, 0, 1}, 4),
       5,
       2,
       {B, G, R, K, B, R, G, B, R, G},
       D3DFMT_X8R8G8B8,
       D3DXIFF_BMP,
       0});
  // The same words both write the file and are expected back, including a fully clear blue whose
  // colour must survive.
  const std::vector<uint32_t> rgba = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF};
  // The 12 spares the end chunk; see tailSlack.
  c.push_back({"png rgba", png(rgba, 2, 2, true), 2, 2, rgba, D3DFMT_A8R8G8B8, D3DXIFF_PNG, 12});
  c.push_back({"png rgb",
               png({0xFF102030, 0xFF405060}, 2, 1, false),
               2,
               1,
               {0xFF102030, 0xFF405060},
               D3DFMT_X8R8G8B8,
               D3DXIFF_PNG,
               12});
  // 16 x 8 pixels, all the same colour, give 128 expected words.
  c.push_back({"jpeg", jpeg(0x80, 0x40, 0xC0, 16, 8), 16, 8, std::vector<uint32_t>(128, 0xFF8040C0),
               D3DFMT_X8R8G8B8, D3DXIFF_JPG, 2});
  return c;
}

// Compares the four bytes one by one and fails on the first that differs by more than tolerance; a
// tolerance of 0 asks for an exact match.
bool near(const uint32_t a, const uint32_t b, const int tolerance) {
  for (int s = 0; s < 32; s += 8)
    if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tolerance)
      return false;
  return true;
}

TEST(ImageDecode, EveryFormatDecodesToTheHandWorkedPixels) {
  for (const Case& c : cases()) {
    DecodedImage image;
    // ASSERT stops the case here, so a failed decode does not go on to read an empty image.
    ASSERT_EQ(image_decode(c.file.data(), c.file.size(), &image), 0) << c.name;
    EXPECT_EQ(image.width, c.width) << c.name;
    EXPECT_EQ(image.height, c.height) << c.name;
    EXPECT_EQ(image.textureFormat, c.textureFormat) << c.name;
    EXPECT_EQ(image.fileType, c.type) << c.name;
    ASSERT_EQ(image.argb.size(), c.argb.size()) << c.name;
    // Three levels per channel absorb JPEG's rounding; every other format must match exactly.
    const int tolerance = c.type == D3DXIFF_JPG ? 3 : 0; // JPEG is lossy
    for (size_t i = 0; i < c.argb.size(); ++i)
      EXPECT_TRUE(near(image.argb[i], c.argb[i], tolerance))
          << c.name << " pixel " << i << ": " << std::hex << image.argb[i] << " not " << c.argb[i];
  }
}

TEST(ImageDecode, EveryTruncatedFileIsRefusedAndLeavesTheImageAlone) {
  for (const Case& c : cases()) {
    // Written as a sum, so no unsigned subtraction can wrap. Every cut from 0 bytes up to size -
    // tailSlack - 1 is tried.
    for (size_t length = 0; length + c.tailSlack < c.file.size(); ++length) {
      DecodedImage image;
      // A sentinel width: a decoder that fills the image before refusing the file shows up as a
      // changed width.
      image.width = 77;
      // Each prefix is its own vector of exactly length bytes, so nothing past the cut is in the
      // buffer handed over.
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
         // A 24-bit 1 x 1 BMP whose planes field is then overwritten.
         Bytes b = bmp(1, 1, 24, 0, {}, {1, 2, 3, 0});
         // Byte 26 is the low byte of the planes field.
         b[26] = 2;
         return b;
       }()},
      {"bmp rle8 with 4 bits", bmp(2, 1, 4, 1, kPalette4, {2, 1, 0, 1}, 4)},
      {"bmp rle8 top-down", bmp(2, -1, 8, 1, kPalette4, {2, 1, 0, 1}, 4)},
      {"bmp rle8 run past its row", bmp(2, 2, 8, 1, kPalette4, {3, 1, 0, 1}, 4)},
      {"bmp rle8 absolute past its row", bmp(2, 2, 8, 1, kPalette4, {1, 1, 0, 3, 1, 2, 3, 0, 0, 1}, 4)},
      {"bmp rle4 run past its row", bmp(3, 1, 4, 2, kPalette4, {4, 0x12, 0, 1}, 4)},
      {"bmp rle8 delta past the picture", bmp(2, 2, 8, 1, kPalette4, {0, 2, 3, 0, 0, 1}, 4)},
      {"bmp rle8 run below the last row", bmp(2, 1, 8, 1, kPalette4, {0, 0, 1, 1, 0, 1}, 4)},
      {"bmp rle8 lines past the picture", bmp(2, 1, 8, 1, kPalette4, {0, 0, 0, 0, 0, 1}, 4)},
      {"bmp rle8 index past the palette", bmp(2, 1, 8, 1, kPalette4, {2, 4, 0, 1}, 4)},
      {"bmp rle4 with no end", bmp(2, 1, 4, 2, kPalette4, {2, 0x12, 0, 0}, 4)},
      {"bmp 300 colours", bmp(1, 1, 8, 0, Bytes(1200, 0), {0, 0, 0, 0}, 300)},
      {"bmp index past the palette", bmp(1, 1, 8, 0, {1, 2, 3, 0}, {5, 0, 0, 0}, 1)},
      {"bmp pixels past the end",
       [] {
         // A valid 58-byte file (14 + 40 + 4) whose pixel offset is then pointed past its end.
         Bytes b = bmp(1, 1, 24, 0, {}, {1, 2, 3, 0});
         // 0xF0 (240) lies far beyond the 58 bytes.
         b[10] = 0xF0; // pixel offset
         return b;
       }()},
      {"bmp huge height", bmp(1, -2000000000, 24, 0, {}, {1, 2, 3, 0})},
      {"png with broken image data",
       [] {
         // Flips one byte inside the image data of an otherwise valid PNG.
         Bytes b = png({0xFF102030, 0xFF405060}, 2, 1, false);
         // The bound keeps i + 6 inside the vector for every match.
         for (size_t i = 0; i + 8 < b.size(); ++i)
           if (std::memcmp(&b[i], "IDAT", 4) == 0) b[i + 6] ^= 0xFF;
         return b;
       }()},
      {"jpeg with no frame", {0xFF, 0xD8, 0xFF, 0xD9}},
      {"dds", {'D', 'D', 'S', ' ', 0, 0, 0, 0}},
      {"nothing", {}},
  };
  // Each file must be refused with -1 and leave no pixels behind.
  for (const auto& c : corrupt) {
    DecodedImage image;
    EXPECT_EQ(image_decode(c.file.data(), c.file.size(), &image), -1) << c.name;
    EXPECT_TRUE(image.argb.empty()) << c.name;
  }
}

} // namespace
