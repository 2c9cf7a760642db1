// The three overlay bitmap fonts: which characters each has, how wide each
// glyph is, and where the glyphs lie in their font textures.  The layout is
// made here, once, by the same rules that the data builder uses to draw the
// textures (it calls overlay_font), so the two always agree: a few glyphs
// have fixed places, the others take the first free place on their font's
// rows, in character order, one texel apart.
#include "ingame_ui/internal/overlay.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

struct Pin {
  char c;
  int x, y;
};

// What a font is made of; `shelves` are the rows' top edges in texels.
struct FontLayout {
  int entry;
  int texture_width, texture_height;
  int glyph_height;
  const char* chars; // in table order; "\1" first for font 1
  int char_count;
  const uint8_t* widths;
  std::vector<int> shelves;
  std::vector<Pin> pins;
};

// Font 0, the large title face: a-z, A-Z, 0-9, hyphen, full stop.
constexpr char FONT0_CHARS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.";
constexpr uint8_t FONT0_WIDTHS[64] = {13, 13, 11, 13, 12, 8,  13, 13, 6,  6,  12, 6,  19, 13, 12, 13,
                                      13, 9,  11, 9,  13, 12, 17, 12, 12, 10, 14, 14, 13, 15, 12, 12,
                                      15, 15, 7,  7,  14, 11, 18, 15, 15, 13, 15, 14, 13, 12, 15, 14,
                                      20, 14, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 7,  7};

// Font 1, the small mixed-case face: character 1 (a ball) and '!'..'~'.
constexpr char FONT1_CHARS[] = "\1!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                               "abcdefghijklmnopqrstuvwxyz{|}~";
constexpr uint8_t FONT1_WIDTHS[95] = {
    7,  2, 4, 8, 6, 9, 8, 2, 4, 4, 5, 27, 4, 4, 4, 4, 6, 5, 6, 6, 6, 6, 6, 6,  6, 6, 2, 3, 7, 7, 7, 5,
    10, 8, 6, 7, 8, 6, 6, 7, 7, 1, 3, 7,  6, 8, 7, 8, 6, 8, 7, 6, 8, 7, 7, 10, 7, 8, 7, 3, 4, 4, 7, 7,
    4,  6, 6, 5, 6, 6, 4, 6, 6, 2, 3, 6,  2, 9, 6, 6, 6, 6, 5, 5, 4, 6, 6, 8,  6, 6, 5, 5, 2, 5, 7};

// Font 2, the score's capitals and digits.
constexpr char FONT2_CHARS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'-/:;";
constexpr uint8_t FONT2_WIDTHS[41] = {12, 10, 11, 11, 9,  8,  12, 11, 4,  6,  12, 9,  13, 11,
                                      12, 10, 12, 11, 9,  11, 10, 12, 17, 12, 13, 11, 10, 9,
                                      9,  9,  10, 9,  10, 9,  10, 10, 3,  6,  8,  4,  5};

constexpr int FONT1_PLUS_SIZE = 27; // the plus sign is a 27 x 27 symbol

struct BuiltFont {
  std::vector<OverlayGlyph> glyphs;
  std::array<int32_t, 256> map;
  OverlayFont font;
};

class Occupancy {
public:
  Occupancy(const int w, const int h) : m_w(w), m_h(h), m_used(static_cast<size_t>(w * h), 0) {}
  bool free(const int x, const int y, const int w, const int h) const {
    if (x < 0 || y < 0 || x + w > m_w || y + h > m_h) return false;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (m_used[static_cast<size_t>(j * m_w + i)]) return false;
    return true;
  }
  // Marks the glyph and the one-texel gap to its right (rows are spaced by
  // the shelves).
  void take(const int x, const int y, const int w, const int h) {
    for (int j = y; j < std::min(y + h, m_h); ++j)
      for (int i = x; i < std::min(x + w + 1, m_w); ++i) m_used[static_cast<size_t>(j * m_w + i)] = 1;
  }

private:
  int m_w, m_h;
  std::vector<uint8_t> m_used;
};

void build(const FontLayout& layout, Occupancy& occupancy, BuiltFont& out) {
  out.map.fill(-1);
  out.glyphs.assign(static_cast<size_t>(layout.char_count), OverlayGlyph{0, 0, 0, 0});
  std::vector<uint8_t> placed(static_cast<size_t>(layout.char_count), 0);
  const auto height_of = [&](const char c) {
    return c == '+' && layout.chars == FONT1_CHARS ? FONT1_PLUS_SIZE : layout.glyph_height;
  };
  for (int i = 0; i < layout.char_count; ++i) out.map[static_cast<unsigned char>(layout.chars[i])] = i;
  for (const Pin& pin : layout.pins) {
    const int i = out.map[static_cast<unsigned char>(pin.c)];
    const int w = layout.widths[i];
    const int h = height_of(pin.c);
    out.glyphs[static_cast<size_t>(i)] = OverlayGlyph{pin.x, pin.y, w, h};
    placed[static_cast<size_t>(i)] = 1;
    occupancy.take(pin.x, pin.y, w, h);
  }
  for (int i = 0; i < layout.char_count; ++i) {
    if (placed[static_cast<size_t>(i)]) continue;
    const int w = layout.widths[i];
    const int h = height_of(layout.chars[i]);
    for (const int y : layout.shelves) {
      int x = 0;
      while (x + w <= layout.texture_width && !occupancy.free(x, y, w, h)) ++x;
      if (x + w <= layout.texture_width) {
        out.glyphs[static_cast<size_t>(i)] = OverlayGlyph{x, y, w, h};
        occupancy.take(x, y, w, h);
        placed[static_cast<size_t>(i)] = 1;
        break;
      }
    }
  }
  out.font = OverlayFont{layout.entry,
                         1.0f / static_cast<float>(layout.texture_width),
                         1.0f / static_cast<float>(layout.texture_height),
                         layout.char_count,
                         out.glyphs.data(),
                         out.map.data()};
}

struct Fonts {
  BuiltFont f[OVERLAY_FONTS];
  Fonts() {
    Occupancy overlay1(256, 128);
    build(FontLayout{OVL_FONT01,
                     256,
                     128,
                     22,
                     FONT0_CHARS,
                     64,
                     FONT0_WIDTHS,
                     {0, 23, 46, 69},
                     {{'a', 0, 0}, {'W', 146, 46}, {'.', 110, 69}}},
          overlay1, f[0]);
    build(FontLayout{OVL_FONT01,
                     256,
                     128,
                     11,
                     FONT1_CHARS,
                     95,
                     FONT1_WIDTHS,
                     {83, 94, 106, 117},
                     {{'A', 223, 83}, {'I', 40, 94}, {'.', 166, 106}}},
          overlay1, f[1]);
    // The comma shares the full stop's picture.
    f[1].glyphs[static_cast<size_t>(f[1].map[','])] = f[1].glyphs[static_cast<size_t>(f[1].map['.'])];
    Occupancy overlay2(128, 64);
    build(FontLayout{OVL_FONT2,
                     128,
                     64,
                     13,
                     FONT2_CHARS,
                     41,
                     FONT2_WIDTHS,
                     {0, 15, 30, 44},
                     {{'A', 0, 0}, {'I', 93, 0}, {'/', 62, 44}}},
          overlay2, f[2]);
  }
};

const Fonts& fonts() {
  static const Fonts built;
  return built;
}

} // namespace

const OverlayFont& overlay_font(const int font) {
  const int index = font == 0 || font == 1 ? font : 2;
  return fonts().f[index].font;
}

const OverlayGlyph* overlay_glyph(const int font, const unsigned char character) {
  const OverlayFont& f = overlay_font(font);
  const int32_t index = f.map[character];
  return index >= 0 && index < f.glyph_count ? &f.glyphs[index] : nullptr;
}

int MeasureOverlayGlyphs(const char* const text, const int font) {
  if (text == nullptr) return 0;
  int width = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    const OverlayGlyph* const glyph = overlay_glyph(font, static_cast<unsigned char>(*p));
    width += glyph != nullptr ? glyph->width : OVERLAY_NO_GLYPH_WIDTH;
  }
  return width;
}

int MeasureOverlayText(HudOverlay*, const int font, const char* const text) {
  if (text == nullptr) return 0;
  return MeasureOverlayGlyphs(text, font) + static_cast<int>(std::strlen(text));
}
