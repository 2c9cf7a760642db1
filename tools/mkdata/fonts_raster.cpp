/*
 * Wraps FreeType so that one FontRaster holds a library and a face from a fixed DejaVu path at one
 * pixel size, with metrics rounded to whole pixels. The constructor does all the loading, and ok()
 * reports whether the face opened. Every query and draw returns zero or does nothing when it did
 * not. advance and draw_glyph reload the glyph for each call, and text_width, draw_text and
 * draw_centred build on them one character at a time.
 */
#include "tools/mkdata/fonts_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace mkdata {
namespace {
// Indexed by FontFace, so this order must match the enum: sans, sans bold, condensed bold.
const char* const kFaceFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
};
} // namespace

struct FontRaster::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ascender = 0;
  int descender = 0;
};

FontRaster::FontRaster(const FontFace face, const int pixelSize) : m_impl(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&m_impl->library) != 0) {
    m_impl->library = nullptr;
    return;
  }
  if (FT_New_Face(m_impl->library, kFaceFiles[face], 0, &m_impl->face) != 0) {
    std::fprintf(stderr, "mkdata: cannot open the font %s\n", kFaceFiles[face]);
    m_impl->face = nullptr;
    return;
  }
  FT_Set_Pixel_Sizes(m_impl->face, 0, static_cast<FT_UInt>(pixelSize));
  const FT_Size_Metrics& metrics = m_impl->face->size->metrics;
  // FreeType metrics are 26.6 fixed point, so adding 63 before the shift rounds up: 10.25 px (656)
  // gives 11. The descender is negative in FreeType, hence the negation below.
  m_impl->ascender = static_cast<int>((metrics.ascender + 63) >> 6);
  m_impl->descender = static_cast<int>((-metrics.descender + 63) >> 6);
}

FontRaster::~FontRaster() {
  // The face belongs to the library, so it is released first.
  if (m_impl->face != nullptr) FT_Done_Face(m_impl->face);
  if (m_impl->library != nullptr) FT_Done_FreeType(m_impl->library);
}

bool FontRaster::ok() const { return m_impl->face != nullptr; }
int FontRaster::ascender() const { return m_impl->ascender; }
int FontRaster::line_height() const { return m_impl->ascender + m_impl->descender; }

int FontRaster::advance(const char character) const {
  if (!ok() || FT_Load_Char(m_impl->face, static_cast<unsigned char>(character), FT_LOAD_DEFAULT) != 0)
    return 0;
  // Adding 32 rounds the 26.6 advance to the nearest pixel: 7.5 px (480) gives 8.
  return static_cast<int>((m_impl->face->glyph->advance.x + 32) >> 6);
}

int FontRaster::text_width(const std::string& text) const {
  int width = 0;
  for (const char c : text) width += advance(c);
  return width;
}

void FontRaster::draw_glyph(Canvas& canvas, const char character, const int x, const int baseline,
                            const Rgba colour, const int clipLeft, const int clipRight) const {
  // FT_LOAD_RENDER fills the slot with an 8-bit coverage bitmap.
  if (!ok() || FT_Load_Char(m_impl->face, static_cast<unsigned char>(character), FT_LOAD_RENDER) != 0) return;
  const FT_GlyphSlot slot = m_impl->face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned row = 0; row < bitmap.rows; ++row)
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int px = x + slot->bitmap_left + static_cast<int>(column);
      // bitmap_top counts up from the baseline, so subtracting it gives the top row's canvas y.
      const int py = baseline - slot->bitmap_top + static_cast<int>(row);
      if (clipRight > clipLeft && (px < clipLeft || px >= clipRight)) continue;
      // Rows are pitch bytes apart, which can be more than the bitmap width.
      const uint8_t coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
      if (coverage != 0) canvas.blend_pixel(px, py, colour, coverage / 255.0f);
    }
}

void FontRaster::draw_text(Canvas& canvas, const std::string& text, const int x, const int y,
                           const Rgba colour) const {
  int pen = x;
  for (const char c : text) {
    draw_glyph(canvas, c, pen, y + ascender(), colour);
    pen += advance(c);
  }
}

void FontRaster::draw_centred(Canvas& canvas, const std::string& text, const int boxX, const int boxY,
                              const int boxWidth, const int boxHeight, const Rgba colour,
                              const Rgba shadow) const {
  // Halving is integer: a 30-pixel text in a 44-pixel box starts 7 pixels in.
  const int x = boxX + (boxWidth - text_width(text)) / 2;
  const int y = boxY + (boxHeight - line_height()) / 2;
  // The shadow is drawn first, one pixel down and right, so the main text covers it.
  if (shadow.a > 0) draw_text(canvas, text, x + 1, y + 1, shadow);
  draw_text(canvas, text, x, y, colour);
}

} // namespace mkdata
