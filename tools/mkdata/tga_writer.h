// Uncompressed true-colour TGA files of a canvas, as the game's texture and
// loading-picture loaders read them: 32-bit BGRA with 8 alpha bits, or 16-bit
// A1R5G5B5 (alpha bit set where the canvas alpha is 128 or more).  Rows are
// stored bottom-up, the format's default origin.
#pragma once

#include "tools/mkdata/canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mkdata {

enum TgaDepth { TGA_16 = 16, TGA_32 = 32 };

std::vector<uint8_t> encode_tga(const Canvas& canvas, TgaDepth depth);

// Writes the file, creating its folders; 0, or -1 with the reason on stderr.
int write_tga(const std::string& path, const Canvas& canvas, TgaDepth depth);

} // namespace mkdata
