// The four front-end fonts and the .fnt glyph-table format.
#include "frontend/fonts.h"

#include "app/trace.h"
#include "frontend/texture_manager.h"

#include <cstring>
#include <vector>

namespace {
// Cells and metrics beyond any texture are corrupt; within these bounds the
// text layout's sums of advances cannot overflow.
constexpr int32_t FONT_METRIC_LIMIT = 32767;

// The check is symmetric, from -32767 to 32767.
bool MetricInRange(const int32_t value) { return value >= -FONT_METRIC_LIMIT && value <= FONT_METRIC_LIMIT; }

const char* const kFontFiles[4] = {"feg\\font_11.fnt", "feg\\font_14.fnt", "feg\\titlefont.fnt",
                                   "feg\\font_11b.fnt"};

// Any id other than the three named ones maps to record 0.
int RecordIndex(const int fontId) {
  switch (fontId) {
  case FONT_14:
    return 1;
  case FONT_TITLE:
    return 2;
  case FONT_11B:
    return 3;
  default:
    return 0;
  }
}

// Bytes are read little-endian whatever the host byte order. The float helpers copy the bits
// through memcpy.
uint32_t ReadU32(const uint8_t* const p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t ReadI32(const uint8_t* const p) { return static_cast<int32_t>(ReadU32(p)); }
float ReadF32(const uint8_t* const p) {
  const uint32_t bits = ReadU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}
void WriteU32(uint8_t* const p, const uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}
void WriteI32(uint8_t* const p, const int32_t value) { WriteU32(p, static_cast<uint32_t>(value)); }
void WriteF32(uint8_t* const p, const float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  WriteU32(p, bits);
}
} // namespace

// The file image mirrors FEFont. Each glyph takes sizeof(FEGlyph) bytes holding nine 4-byte
// fields, and the line metrics and reserved bytes sit at their offsetof positions.
void SerializeFontFile(const FEFont& font, uint8_t (&out)[FONT_FILE_SIZE]) {
  for (int i = 0; i < FONT_GLYPH_COUNT; ++i) {
    uint8_t* const g = out + i * sizeof(FEGlyph);
    const FEGlyph& glyph = font.glyphs[i];
    WriteU32(g, glyph.unused);
    WriteI32(g + 4, glyph.left);
    WriteI32(g + 8, glyph.top);
    WriteI32(g + 12, glyph.right);
    WriteI32(g + 16, glyph.bottom);
    WriteF32(g + 20, glyph.uLeft);
    WriteF32(g + 24, glyph.uRight);
    WriteF32(g + 28, glyph.vTop);
    WriteF32(g + 32, glyph.vBottom);
  }
  WriteI32(out + offsetof(FEFont, lineHeight), font.lineHeight);
  WriteI32(out + offsetof(FEFont, extraAdvance), font.extraAdvance);
  std::memcpy(out + offsetof(FEFont, reserved), font.reserved, sizeof(font.reserved));
}

// A character maps to a glyph by subtracting FONT_FIRST_CHAR. Anything outside the table gives
// null, and callers skip such characters.
const FEGlyph* FontGlyph(const FEFont& font, const int character) {
  const int index = character - FONT_FIRST_CHAR;
  if (index < 0 || index >= FONT_GLYPH_COUNT) return nullptr;
  return &font.glyphs[index];
}

// A glyph with right at or before left has width 0, so it neither draws width nor moves the pen
// back.
int GlyphWidth(const FEGlyph& glyph) {
  const int width = glyph.right - glyph.left;
  return width > 0 ? width : 0;
}

// The parse goes into a local record, and the caller's font is replaced only on success; a
// rejected file leaves it untouched. The size must match exactly. Of the glyph fields, only left
// and right are range-checked, since they feed widths.
int ParseFontFile(FEFont& font, const void* const data, const size_t size) {
  if (data == nullptr || size != FONT_FILE_SIZE) return -1;
  const uint8_t* const bytes = static_cast<const uint8_t*>(data);
  FEFont parsed{};
  for (int i = 0; i < FONT_GLYPH_COUNT; ++i) {
    const uint8_t* const g = bytes + i * sizeof(FEGlyph);
    FEGlyph& glyph = parsed.glyphs[i];
    glyph.unused = ReadU32(g);
    glyph.left = ReadI32(g + 4);
    glyph.top = ReadI32(g + 8);
    glyph.right = ReadI32(g + 12);
    glyph.bottom = ReadI32(g + 16);
    glyph.uLeft = ReadF32(g + 20);
    glyph.uRight = ReadF32(g + 24);
    glyph.vTop = ReadF32(g + 28);
    glyph.vBottom = ReadF32(g + 32);
  }
  parsed.lineHeight = ReadI32(bytes + offsetof(FEFont, lineHeight));
  parsed.extraAdvance = ReadI32(bytes + offsetof(FEFont, extraAdvance));
  if (!MetricInRange(parsed.lineHeight) || !MetricInRange(parsed.extraAdvance)) return -1;
  for (const FEGlyph& glyph : parsed.glyphs) {
    if (!MetricInRange(glyph.left) || !MetricInRange(glyph.right)) return -1;
  }
  std::memcpy(parsed.reserved, bytes + offsetof(FEFont, reserved), sizeof(parsed.reserved));
  // The blank draws nothing but still advances the pen by its width.
  FEGlyph& blank = parsed.glyphs[0];
  blank.top = blank.bottom = 0;
  blank.uLeft = blank.uRight = blank.vTop = blank.vBottom = 0.0f;
  font = parsed;
  return 0;
}

int LoadFontFile(FEFont& font, const char* const fileName) {
  std::vector<uint8_t> data;
  if (fe_load_pack_file(fileName, data) != 0) {
    trace("[FE] : font %s cannot be read\n", fileName != nullptr ? fileName : "");
    return -1;
  }
  if (ParseFontFile(font, data.data(), data.size()) != 0) {
    trace("[FE] : font %s is not a %d-byte font with sane metrics (%zu bytes)\n", fileName, FONT_FILE_SIZE,
          data.size());
    return -1;
  }
  return 0;
}

// The manager is created on the first call.
FontManager* GetFontManager() {
  static FontManager manager;
  return &manager;
}

// A font that fails to load keeps an empty record and is marked unloaded, so Font tries again
// later.
void FontManager::Init() {
  for (int i = 0; i < 4; ++i) {
    m_fonts[i] = FEFont{};
    m_bLoaded[i] = LoadFontFile(m_fonts[i], kFontFiles[i]) == 0;
  }
}

void FontManager::Shutdown() {
  for (int i = 0; i < 4; ++i) {
    m_fonts[i] = FEFont{};
    m_bLoaded[i] = false;
  }
  trace("~FontManager()\n");
}

// Each request for an unloaded font reads the file again. On failure the empty record is still
// returned.
const FEFont& FontManager::Font(const int fontId) {
  const int index = RecordIndex(fontId);
  // A font asked for before the front-end pack was open is read on a later request.
  if (!m_bLoaded[index]) m_bLoaded[index] = LoadFontFile(m_fonts[index], kFontFiles[index]) == 0;
  return m_fonts[index];
}

FEFont& FontManager::GetFont(FEFont& out, const int fontId) {
  out = Font(fontId);
  return out;
}

// FONT_11B and unknown ids fall to the default texture.
const char* FontManager::TextureName(const int fontId) {
  switch (fontId) {
  case FONT_14:
    return "feg\\font_14.tga";
  case FONT_TITLE:
    return "feg\\font_til.tga";
  default:
    return "feg\\font_11.tga";
  }
}

IDirect3DTexture8** FontManager::GetFontTexture(const int fontId) const {
  return GetTextureManager()->GetTexture(TextureName(fontId));
}
