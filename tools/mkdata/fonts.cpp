// The four front-end fonts: glyph tables (.fnt) and their atlases, rasterised
// from DejaVu.  Each atlas holds white glyphs with coverage alpha in a grid of
// 16 columns by 6 rows for the characters 32..127; font_11 and font_11b share
// one atlas (regular above, bold below).
#include "frontend/fonts.h"
#include "tools/mkdata/fonts_raster.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/tga_writer.h"

#include <algorithm>
#include <cstdio>

namespace {

using mkdata::Canvas;
using mkdata::FontRaster;

constexpr int kColumns = 16;
constexpr int kRows = 6;
constexpr int kSetGap = 2; // pixels between two glyph sets of one atlas

struct FontSetup {
  const char* fntName;
  mkdata::FontFace face;
  int pixelSize;
  int extraAdvance;
  bool outline = false; // a dark edge round each glyph: the pages write white titles on white
};

struct AtlasLayout {
  const char* tgaName;
  int width, height;
  FontSetup sets[2];
  int setCount;
};

const AtlasLayout kAtlases[] = {
    {"feg/font_11.tga",
     256,
     256,
     {{"feg/font_11.fnt", mkdata::FACE_SANS, 11, 1}, {"feg/font_11b.fnt", mkdata::FACE_SANS_BOLD, 11, 1}},
     2},
    {"feg/font_14.tga", 256, 128, {{"feg/font_14.fnt", mkdata::FACE_SANS_BOLD, 14, 1}, {}}, 1},
    {"feg/font_til.tga", 512, 256, {{"feg/titlefont.fnt", mkdata::FACE_CONDENSED_BOLD, 22, 1, true}, {}}, 1},
};

// Rasterises one glyph set at atlas row top and fills its glyph table.
int build_set(Canvas& atlas, const FontSetup& setup, const int top, FEFont& font, int& usedHeight) {
  const FontRaster raster(setup.face, setup.pixelSize);
  if (!raster.ok()) return -1;
  const int lineHeight = raster.line_height();
  int cellWidth = 1;
  for (int c = FONT_FIRST_CHAR; c < FONT_FIRST_CHAR + FONT_GLYPH_COUNT - 1; ++c)
    cellWidth = std::max(cellWidth, raster.advance(static_cast<char>(c)));
  if (cellWidth * kColumns > atlas.width() || top + lineHeight * kRows > atlas.height()) {
    std::fprintf(stderr, "mkdata: %s does not fit its atlas\n", setup.fntName);
    return -1;
  }
  font = FEFont{};
  font.lineHeight = lineHeight;
  font.extraAdvance = setup.extraAdvance;
  const float texWidth = static_cast<float>(atlas.width());
  const float texHeight = static_cast<float>(atlas.height());
  for (int i = 0; i < FONT_GLYPH_COUNT; ++i) {
    const int c = FONT_FIRST_CHAR + i;
    // DEL has no picture of its own: it shows as a blank.
    const bool blank = c == ' ' || c == 127;
    const int advance = std::max(1, raster.advance(blank ? ' ' : static_cast<char>(c)));
    FEGlyph& glyph = font.glyphs[i];
    glyph.left = (i % kColumns) * cellWidth;
    glyph.top = top + (i / kColumns) * lineHeight;
    glyph.right = glyph.left + advance;
    glyph.bottom = glyph.top + lineHeight;
    glyph.uLeft = static_cast<float>(glyph.left) / texWidth;
    glyph.uRight = static_cast<float>(glyph.right) / texWidth;
    glyph.vTop = static_cast<float>(glyph.top) / texHeight;
    glyph.vBottom = static_cast<float>(glyph.bottom) / texHeight;
    if (!blank && setup.outline)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx != 0 || dy != 0)
            raster.draw_glyph(atlas, static_cast<char>(c), glyph.left + dx,
                              glyph.top + raster.ascender() + dy, mkdata::rgba(20, 40, 28), glyph.left,
                              glyph.right);
    if (!blank)
      raster.draw_glyph(atlas, static_cast<char>(c), glyph.left, glyph.top + raster.ascender(),
                        mkdata::rgba(255, 255, 255), glyph.left, glyph.right);
  }
  usedHeight = lineHeight * kRows;
  return 0;
}

} // namespace

MKDATA_WRITER(frontend_fonts, STAGE_FILES) {
  for (const AtlasLayout& layout : kAtlases) {
    // Transparent white: glyph colour comes from the vertices, shape from alpha.
    Canvas atlas(layout.width, layout.height, mkdata::rgba(255, 255, 255, 0));
    int top = 0;
    for (int s = 0; s < layout.setCount; ++s) {
      FEFont font;
      int used = 0;
      if (build_set(atlas, layout.sets[s], top, font, used) != 0) return 1;
      top += used + kSetGap;
      static uint8_t bytes[FONT_FILE_SIZE];
      SerializeFontFile(font, bytes);
      if (mkdata::write_file(ctx.root + layout.sets[s].fntName, bytes, sizeof(bytes)) != 0) return 1;
    }
    if (mkdata::write_tga(ctx.root + layout.tgaName, atlas, mkdata::TGA_32) != 0) return 1;
  }
  return 0;
}
