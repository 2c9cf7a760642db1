// Text lay-out from a font's glyph table, the alignment helpers, and the two
// text elements.
#include "frontend/fe_text.h"

#include "frontend/fonts.h"
#include "frontend/internal/fe_draw.h"

#include <algorithm>

namespace {
// Glyph coordinates sit half a pixel in, so texels map to pixel centres.
constexpr float FE_HALF_PIXEL = 0.5f;

// Writes one glyph as six screen vertices and copies each corner's x, y into base (12 floats), so
// later offsets can be reapplied from the unshifted positions. The caller must have room for 6
// vertices and 12 floats at the given pointers.
void PutQuad(CFEVertex* const v, float* const base, const float left, const float top, const float right,
             const float bottom, const uint32_t colour, const float uLeft, const float uRight,
             const float vTop, const float vBottom) {
  // Two triangles, clockwise on screen: BR, BL, TL and TL, TR, BR.
  const float corners[6][4] = {
      {right, bottom, uRight, vBottom}, {left, bottom, uLeft, vBottom}, {left, top, uLeft, vTop},
      {left, top, uLeft, vTop},         {right, top, uRight, vTop},     {right, bottom, uRight, vBottom},
  };
  for (int i = 0; i < 6; ++i) {
    // All six corners share one colour, depth and rhw; only the position and texture coordinate
    // differ per corner.
    v[i] = MakeScreenVertex(corners[i][0], corners[i][1], FE_VERTEX_Z, 1.0f, colour, corners[i][2],
                            corners[i][3]);
    // base holds the position before any page offset; Layout and SetOffset rebuild the vertex x, y
    // from it as base plus offset.
    base[i * 2] = corners[i][0];
    base[i * 2 + 1] = corners[i][1];
  }
}
} // namespace

CFETextBase::~CFETextBase() { fe_release_vertex_buffer(m_pVertexBuffer); }

// The offset is reset to zero here, so a re-created element starts unshifted even if its page had
// moved it. A null text becomes the empty string.
void CFETextBase::Setup(const RECT& rect, const char* const text, const int font, const int colourIndex,
                        const int z) {
  m_rHome = rect;
  m_iFont = font;
  m_uColour = FEColourRGB(colourIndex);
  m_iLineHeight = GetFontManager()->Font(font).lineHeight;
  m_iZ = z;
  m_iOffsetX = m_iOffsetY = 0;
  m_sText = text != nullptr ? text : "";
}

// A real newline, or the two characters backslash and n, ends a line: the cursor returns to x and
// the line top drops by one line height. Newlines use no vertices. m_iTextWidth sums advances over
// every line, not the widest one. For example, glyph widths 7 and 8 with extraAdvance 1 give a
// width of 17.
void CFETextBase::Layout(const int x, const int capacity) {
  const FEFont& font = GetFontManager()->Font(m_iFont);
  m_iLineHeight = font.lineHeight;
  m_iTextWidth = 0;
  m_iStartX = x;
  float cursor = static_cast<float>(x);
  int lineTop = m_rHome.top;
  int used = 0;
  const char* const text = m_sText.c_str();
  for (size_t i = 0; text[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Reading text[i + 1] stays inside the string, because text[i] is not the terminator and so
    // the next character is at most the terminator.
    if (c == '\n' || (c == '\\' && text[i + 1] == 'n')) {
      if (c == '\\') ++i;
      cursor = static_cast<float>(x);
      lineTop += m_iLineHeight;
      continue;
    }
    // The capacity check comes before the glyph lookup, so a full store ends the loop. With
    // capacity 300, at most 50 glyphs are laid out.
    if (used + 6 > capacity) break;
    // Characters without a glyph (outside 32..127) are skipped: no quad, no advance.
    const FEGlyph* const glyph = FontGlyph(font, c);
    if (glyph == nullptr) continue;
    const int width = GlyphWidth(*glyph);
    const float left = cursor + FE_HALF_PIXEL;
    const float right = cursor + static_cast<float>(width) + FE_HALF_PIXEL;
    // A blank gets a zero-height quad with zero texture coordinates, so it draws nothing. It still
    // uses 6 vertices and advances the cursor by its width.
    if (c == ' ') {
      PutQuad(&m_pVertices[used], &m_pBase[used * 2], left, FE_HALF_PIXEL, right, FE_HALF_PIXEL, m_uColour,
              0.0f, 0.0f, 0.0f, 0.0f);
    } else {
      // Every glyph quad spans the whole line height from the line top. The glyph's own top and
      // bottom play no part here.
      const float top = static_cast<float>(lineTop) + FE_HALF_PIXEL;
      PutQuad(&m_pVertices[used], &m_pBase[used * 2], left, top, right,
              top + static_cast<float>(m_iLineHeight), m_uColour, glyph->uLeft, glyph->uRight, glyph->vTop,
              glyph->vBottom);
    }
    used += 6;
    cursor += static_cast<float>(width + font.extraAdvance);
    m_iTextWidth += width + font.extraAdvance;
  }
  // Each glyph is two triangles. For example, 4 glyphs use 24 vertices, which gives 8 triangles
  // and 4 laid-out characters.
  m_iTriangleCount = used / 3;
  // The element stays where its page last placed it.
  for (int i = 0; i < used; ++i) {
    m_pVertices[i].x = m_pBase[i * 2] + static_cast<float>(m_iOffsetX);
    m_pVertices[i].y = m_pBase[i * 2 + 1] + static_cast<float>(m_iOffsetY);
  }
}

// The old buffer is released first. If creation fails, the recorded size is 0 and WriteBuffer
// skips every write.
void CFETextBase::CreateBuffer(const int vertexCount) {
  fe_release_vertex_buffer(m_pVertexBuffer);
  m_pVertexBuffer = fe_create_vertex_buffer(vertexCount);
  m_iBufferVertices = m_pVertexBuffer != nullptr ? vertexCount : 0;
}

// If the laid-out vertices exceed the buffer, nothing is written and the buffer keeps its previous
// contents.
void CFETextBase::WriteBuffer() {
  const int used = m_iTriangleCount * 3;
  if (m_pVertexBuffer != nullptr && used <= m_iBufferVertices)
    fe_write_vertex_buffer(m_pVertexBuffer, m_pVertices, used);
}

// The offset is absolute, not cumulative: each call rebuilds positions from the base copy. For
// example, two calls with dx 5 place the text 5 pixels right, not 10.
void CFETextBase::SetOffset(const int dx, const int dy) {
  m_iOffsetX = dx;
  m_iOffsetY = dy;
  const int used = m_iTriangleCount * 3;
  for (int i = 0; i < used; ++i) {
    m_pVertices[i].x = m_pBase[i * 2] + static_cast<float>(dx);
    m_pVertices[i].y = m_pBase[i * 2 + 1] + static_cast<float>(dy);
  }
  WriteBuffer();
}

// An empty layout draws nothing.
void CFETextBase::Draw() {
  if (m_iTriangleCount <= 0) return;
  // A buffer that could not be made at Create time is built once a device exists.
  if (m_pVertexBuffer == nullptr && fe_device() != nullptr) {
    // The device came after the element: build the buffer now.
    CreateBuffer(BufferCapacity());
    WriteBuffer();
  }
  fe_draw_buffer(m_pVertexBuffer, *GetFontManager()->GetFontTexture(m_iFont), false, m_iTriangleCount,
                 FE_ALPHA_TEXTURE);
}

void CFETextBase::Centre() {
  // The copy keeps the text stable while SetText replaces m_sText. For example, a home rectangle
  // with left 100 and width 200 and a text 60 wide gives x = 100 + 70 = 170. A text wider than the
  // rectangle starts left of it.
  const std::string text = m_sText;
  SetText(m_rHome.left + (RectWidth(m_rHome) - m_iTextWidth) / 2, text.c_str());
}

// Integer halving truncates. For example, mode 1 at x 300 with width 61 starts the text at 270.
void CFETextBase::AlignAt(const int x, const int mode) {
  const std::string text = m_sText;
  switch (mode) {
  case 0:
    SetText(x, text.c_str());
    break;
  case 1:
    SetText(x - m_iTextWidth / 2, text.c_str());
    break;
  case 2:
    SetText(x - m_iTextWidth, text.c_str());
    break;
  default:
    break;
  }
}

// Nothing changes when the text already fits. For example, "Ab Cd Ef" becomes "A. CdEf". A text
// with no blank goes straight to FitWidth.
void CFETextBase::AbbreviateName(const int x, const int maxWidth) {
  if (m_iTextWidth <= maxWidth) return;
  const size_t blank = m_sText.find(' ');
  if (blank != std::string::npos && !m_sText.empty()) {
    std::string shorter;
    shorter += m_sText[0];
    shorter += ". ";
    for (size_t i = blank + 1; i < m_sText.size(); ++i) {
      if (m_sText[i] != ' ') shorter += m_sText[i];
    }
    SetText(x, shorter.c_str());
  }
  FitWidth(x, maxWidth);
}

// Each dropped character triggers a full relayout to get the new width. The loop stops when the
// width fits or the copy is empty.
void CFETextBase::FitWidth(const int x, const int maxWidth) {
  std::string text = m_sText;
  // A block shows an empty text as one blank, which may itself be too wide:
  // the loop ends once nothing is left to drop.
  while (m_iTextWidth > maxWidth && !text.empty()) {
    text.pop_back();
    SetText(x, text.c_str());
  }
}

// ---- CFEText ------------------------------------------------------------------------------------

CFEText::CFEText() {
  // The base class reaches storage only through these pointers, so they must be set before any
  // Layout.
  m_pVertices = m_vertices;
  m_pBase = m_base;
}

CFEText::~CFEText() = default;

int CFEText::BufferCapacity() const { return FE_TEXT_VERTICES; }

void CFEText::Create(const RECT* const rect, const char* const text, const int font, const int colourIndex,
                     const int z) {
  // With a null rect, the current home rectangle is kept; on a fresh element that is the zero
  // RECT.
  Create(TextDef{.rect = rect != nullptr ? *rect : m_rHome,
                 .text = text,
                 .font = font,
                 .colourIndex = colourIndex,
                 .z = z});
}

void CFEText::Create(const TextDef& def) {
  Setup(def.rect, def.text, def.font, def.colourIndex, def.z);
  // Layout stops at 300 vertices, so characters past the 50th glyph are not laid out.
  Layout(m_rHome.left, FE_TEXT_VERTICES);
  CreateBuffer(FE_TEXT_VERTICES);
  WriteBuffer();
}

// Vertices left over from a longer earlier text stay in the array. The triangle count limits what
// is written and drawn.
void CFEText::SetText(const int x, const char* const text) {
  m_sText = text != nullptr ? text : "";
  Layout(x, FE_TEXT_VERTICES);
  WriteBuffer();
}

// ---- CFETextBlock -------------------------------------------------------------------------------

CFETextBlock::CFETextBlock() = default;

CFETextBlock::CFETextBlock(const TextBlockDef& def) { Create(def); }

CFETextBlock::CFETextBlock(const RECT* const rect, const char* const text, const int font,
                           const int colourIndex, const int z) {
  Create(rect, text, font, colourIndex, z);
}

CFETextBlock::~CFETextBlock() = default;

int CFETextBlock::BufferCapacity() const { return m_iCapacity; }

// The vector storage may move, so both raw pointers are re-pointed here. The new storage is
// zero-filled.
void CFETextBlock::Allocate(const int vertices) {
  m_vertices.assign(static_cast<size_t>(vertices), CFEVertex{});
  m_base.assign(static_cast<size_t>(vertices) * 2, 0.0f);
  m_pVertices = m_vertices.data();
  m_pBase = m_base.data();
  m_iCapacity = vertices;
}

void CFETextBlock::Create(const RECT* const rect, const char* const text, const int font,
                          const int colourIndex, const int z) {
  Create(TextBlockDef{.rect = rect != nullptr ? *rect : m_rHome,
                      .text = text,
                      .font = font,
                      .colourIndex = colourIndex,
                      .z = z});
}

void CFETextBlock::Create(const TextBlockDef& def) {
  Setup(def.rect, def.text, def.font, def.colourIndex, def.z);
  // There is one spare quad beyond the character count. For example, "abc" gives 24 vertices.
  m_iVertexCount = 6 * (static_cast<int>(m_sText.size()) + 1);
  Allocate(m_iVertexCount);
  Layout(m_rHome.left, m_iVertexCount);
  CreateBuffer(m_iCapacity);
  WriteBuffer();
}

void CFETextBlock::SetText(const int x, const char* const text) {
  m_sText = text != nullptr && text[0] != '\0' ? text : " ";
  m_iVertexCount = 6 * (static_cast<int>(m_sText.size()) + 1);
  // Storage only grows. A shorter or equal text reuses it after zeroing, and the GPU buffer is
  // recreated only on growth, after Layout so the new buffer receives the new vertices.
  const bool grow = m_iVertexCount > m_iCapacity;
  if (grow) {
    Allocate(m_iVertexCount);
  } else {
    std::fill(m_vertices.begin(), m_vertices.end(), CFEVertex{});
    std::fill(m_base.begin(), m_base.end(), 0.0f);
  }
  Layout(x, m_iVertexCount);
  if (grow) CreateBuffer(m_iCapacity);
  WriteBuffer();
}

// Typing boxes recolour their label every frame: rewrite the buffer only on a change.
void CFETextBlock::SetColourIndex(const int colourIndex) {
  // The loop covers the whole capacity, unused vertices included. After SetText has zeroed the
  // storage, the first call therefore sees a change and rewrites once; later calls with the same
  // colour write nothing.
  m_uColour = FEColourRGB(colourIndex);
  bool changed = false;
  for (int i = 0; i < m_iCapacity; ++i) {
    changed |= m_pVertices[i].colour != m_uColour;
    m_pVertices[i].colour = m_uColour;
  }
  if (changed) WriteBuffer();
}

void CFETextBlock::SetGlyphColour(const int glyphIndex, const int colourIndex) {
  // glyphIndex counts laid-out quads, blanks included, newlines and skipped characters excluded.
  // For example, index 2 covers vertices 12 to 17.
  if (glyphIndex < 0 || (glyphIndex + 1) * 6 > m_iCapacity) return;
  const uint32_t colour = FEColourRGB(colourIndex);
  for (int i = 0; i < 6; ++i) m_pVertices[glyphIndex * 6 + i].colour = colour;
  WriteBuffer();
}
