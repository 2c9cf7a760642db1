// Numbers and short texts of up to five characters, centred in a box.
#include "frontend/fe_number.h"

#include "frontend/fonts.h"
#include "frontend/internal/fe_draw.h"

#include <cstdio>
#include <cstring>

namespace {
// SetValue clamps to this from above, which is four digits.
constexpr int NUMBER_VALUE_CAP = 9999;
// Added to the top edge and to each glyph's left edge before centring.
constexpr float FE_HALF_PIXEL = 0.5f;
} // namespace

CFENumber::CFENumber() = default;

// The decimal form, clipped to the five characters the element shows.
void CFENumber::FormatValue(const int value) {
  char digits[16];
  std::snprintf(digits, sizeof(digits), "%d", value);
  SetChars(digits);
}

void CFENumber::SetChars(const char* const text) { fe_copy_clipped(m_szText, sizeof(m_szText), text); }

CFENumber::~CFENumber() { fe_release_vertex_buffer(m_pVertexBuffer); }

// A null rect keeps m_rBox from an earlier Create; on the first Create that box is empty.
void CFENumber::Create(const RECT* const rect, const int value, const int font, const int colourIndex,
                       const int z) {
  Create(NumberDef{.rect = rect != nullptr ? *rect : m_rBox,
                   .value = value,
                   .font = font,
                   .colourIndex = colourIndex,
                   .z = z});
}

// Replaces any buffer from an earlier Create. Without a device the buffer stays null and Draw
// makes it later. Unlike SetValue, the value here is not capped, and -1 leaves the text empty
// rather than one blank.
void CFENumber::Create(const NumberDef& def) {
  m_rBox = def.rect;
  m_iValue = def.value;
  m_iFont = def.font;
  m_uColour = FEColourRGB(def.colourIndex);
  m_iZ = def.z;
  fe_release_vertex_buffer(m_pVertexBuffer);
  m_pVertexBuffer = fe_create_vertex_buffer(FE_NUMBER_VERTICES);
  if (def.value == -1)
    m_szText[0] = '\0';
  else
    FormatValue(def.value);
  Layout();
}

// Clamps only from above. For -1 it writes a single space, which Layout draws only if FontGlyph
// finds a glyph for it.
void CFENumber::SetValue(int value) {
  if (value > NUMBER_VALUE_CAP) value = NUMBER_VALUE_CAP;
  m_iValue = value;
  if (value == -1)
    std::snprintf(m_szText, sizeof(m_szText), " ");
  else
    FormatValue(value);
  Layout();
}

void CFENumber::SetShortValue(const uint16_t value) {
  m_iValue = value;
  FormatValue(value);
  Layout();
}

void CFENumber::SetText(const char* const text) {
  SetChars(text);
  Layout();
}

// Builds one quad of six vertices per character, placed side by side from the box's left edge,
// then shifts them all to centre the run. m_base keeps the centred positions without the offset,
// so SetOffset can place them again from scratch. A character with no glyph is skipped and adds no
// width.
void CFENumber::Layout() {
  const FEFont& font = GetFontManager()->Font(m_iFont);
  m_iLineHeight = font.lineHeight;
  m_iTextWidth = 0;
  float cursor = static_cast<float>(m_rBox.left);
  const float top = static_cast<float>(m_rBox.top) + FE_HALF_PIXEL;
  const float bottom = top + static_cast<float>(m_iLineHeight);
  int used = 0;
  for (size_t i = 0; m_szText[i] != '\0'; ++i) {
    if (used + 6 > FE_NUMBER_VERTICES) break;
    const FEGlyph* const glyph = FontGlyph(font, static_cast<unsigned char>(m_szText[i]));
    if (glyph == nullptr) continue;
    const int width = GlyphWidth(*glyph);
    const float left = cursor + FE_HALF_PIXEL;
    const float right = left + static_cast<float>(width);
    // TL, BR, BL and TL, TR, BR: two triangles, clockwise on screen.
    const float corners[6][4] = {
        {left, top, glyph->uLeft, glyph->vTop},       {right, bottom, glyph->uRight, glyph->vBottom},
        {left, bottom, glyph->uLeft, glyph->vBottom}, {left, top, glyph->uLeft, glyph->vTop},
        {right, top, glyph->uRight, glyph->vTop},     {right, bottom, glyph->uRight, glyph->vBottom},
    };
    for (int k = 0; k < 6; ++k) {
      m_vertices[used + k] = MakeScreenVertex(corners[k][0], corners[k][1], FE_VERTEX_Z, 1.0f, m_uColour,
                                              corners[k][2], corners[k][3]);
      m_base[(used + k) * 2] = corners[k][0];
      m_base[(used + k) * 2 + 1] = corners[k][1];
    }
    used += 6;
    cursor += static_cast<float>(width + font.extraAdvance);
    m_iTextWidth += width + font.extraAdvance;
  }
  // Uses integer halving: a 40-pixel box holding two 7-pixel glyphs with extraAdvance 1 has a text
  // width of 16, so dx is 12. An odd remainder leaves the extra pixel on the right.
  const float dx = static_cast<float>((RectWidth(m_rBox) - m_iTextWidth) / 2);
  const float dy = static_cast<float>((RectHeight(m_rBox) - m_iLineHeight) / 2);
  for (int k = 0; k < used; ++k) {
    m_base[k * 2] += dx;
    m_base[k * 2 + 1] += dy;
    m_vertices[k].x = m_base[k * 2] + static_cast<float>(m_iOffsetX);
    m_vertices[k].y = m_base[k * 2 + 1] + static_cast<float>(m_iOffsetY);
  }
  // Each drawn character adds two triangles. WriteBuffer still copies all 36 vertices, but Draw
  // uses only this count.
  m_iTriangleCount = used / 3;
  WriteBuffer();
}

// Adds a second shift on top of Layout's centring. With the 40 and 16 above, dx is 10, so the text
// spans 22 to 38, two pixels in from the right edge.
void CFENumber::SetAlignment(const int mode) {
  if (mode != 2) return;
  const float dx = static_cast<float>((RectWidth(m_rBox) - m_iTextWidth) / 2 - 2);
  const int used = m_iTriangleCount * 3;
  for (int k = 0; k < used; ++k) {
    m_base[k * 2] += dx;
    m_vertices[k].x = m_base[k * 2] + static_cast<float>(m_iOffsetX);
  }
  WriteBuffer();
}

void CFENumber::WriteBuffer() {
  if (m_pVertexBuffer == nullptr) return;
  fe_write_vertex_buffer(m_pVertexBuffer, m_vertices, FE_NUMBER_VERTICES);
}

void CFENumber::SetOffset(const int dx, const int dy) {
  m_iOffsetX = dx;
  m_iOffsetY = dy;
  const int used = m_iTriangleCount * 3;
  for (int k = 0; k < used; ++k) {
    m_vertices[k].x = m_base[k * 2] + static_cast<float>(dx);
    m_vertices[k].y = m_base[k * 2 + 1] + static_cast<float>(dy);
  }
  WriteBuffer();
}

// A number created before the device existed has no buffer; it is made and filled here on the
// first draw once the device is there. The draw uses texture alpha only, because m_uColour has
// alpha 0.
void CFENumber::Draw() {
  if (m_iTriangleCount <= 0) return;
  if (m_pVertexBuffer == nullptr && fe_device() != nullptr) {
    m_pVertexBuffer = fe_create_vertex_buffer(FE_NUMBER_VERTICES);
    WriteBuffer();
  }
  fe_draw_buffer(m_pVertexBuffer, *GetFontManager()->GetFontTexture(m_iFont), false, m_iTriangleCount,
                 FE_ALPHA_TEXTURE);
}
