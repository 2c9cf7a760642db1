/*
 * Turns a canvas into the bytes of an uncompressed true-colour TGA and saves them. encode_tga
 * builds the 18-byte header, then appends the pixels from the bottom row up. write_tga first
 * checks that the size fits the header's two-byte width and height fields, and only then encodes
 * and writes.
 */
#include "tools/mkdata/tga_writer.h"

#include "tools/mkdata/mkdata.h"

#include <cstdio>

namespace mkdata {

std::vector<uint8_t> encode_tga(const Canvas& canvas, const TgaDepth depth) {
  const int width = canvas.width(), height = canvas.height();
  const uint8_t header[18] = {
      0, // no image id
      0, // no colour map
      2, // uncompressed true colour
      0,
      0,
      0,
      0,
      0, // colour map: first entry, length, entry size (none)
      0,
      0,
      0,
      0, // x and y origin
      static_cast<uint8_t>(width & 0xFF),
      static_cast<uint8_t>(width >> 8),
      static_cast<uint8_t>(height & 0xFF),
      static_cast<uint8_t>(height >> 8),
      static_cast<uint8_t>(depth),
      static_cast<uint8_t>(depth == TGA_32 ? 8 : 1), // alpha bits; origin bottom left
  };
  std::vector<uint8_t> out(header, header + 18);
  // depth / 8 gives 4 bytes a pixel for TGA_32 and 2 for TGA_16; a 640 x 480 picture at 32 bits
  // reserves 18 + 1,228,800 bytes.
  out.reserve(18 + static_cast<size_t>(width) * height * (depth / 8));
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      const Rgba p = canvas.pixel(x, y);
      if (depth == TGA_32) {
        out.push_back(p.b), out.push_back(p.g), out.push_back(p.r), out.push_back(p.a);
      } else {
        // Each channel keeps its top five bits (r = 200 gives 25, in bits 10 to 14), and bit 15
        // holds the alpha; the word is stored low byte first.
        const uint16_t texel = static_cast<uint16_t>((p.a >= 128 ? 0x8000 : 0) | ((p.r >> 3) << 10) |
                                                     ((p.g >> 3) << 5) | (p.b >> 3));
        out.push_back(static_cast<uint8_t>(texel & 0xFF)), out.push_back(static_cast<uint8_t>(texel >> 8));
      }
    }
  return out;
}

int write_tga(const std::string& path, const Canvas& canvas, const TgaDepth depth) {
  // Sizes above 65535 would be cut short when split into the header's two bytes.
  if (canvas.width() <= 0 || canvas.height() <= 0 || canvas.width() > 0xFFFF || canvas.height() > 0xFFFF) {
    std::fprintf(stderr, "mkdata: %s: a TGA is 1 to 65535 pixels each way\n", path.c_str());
    return -1;
  }
  const std::vector<uint8_t> bytes = encode_tga(canvas, depth);
  return write_file(path, bytes.data(), bytes.size());
}

} // namespace mkdata
