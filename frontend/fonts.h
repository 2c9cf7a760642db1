// The four bitmap fonts of the front end and the .fnt file format: a glyph
// table of the characters 32..127 plus one texture holding the glyph pictures.
#pragma once

#include <cstddef>
#include <cstdint>

struct IDirect3DTexture8;

inline constexpr int FONT_FIRST_CHAR = 32;
inline constexpr int FONT_GLYPH_COUNT = 96; // characters 32..127
inline constexpr int FONT_FILE_SIZE = 3720;

// Font ids: 8, 9 and 10 name their fonts; every other id is the default font.
inline constexpr int FONT_DEFAULT = 4;
inline constexpr int FONT_14 = 8;
inline constexpr int FONT_TITLE = 9;
inline constexpr int FONT_11B = 10;

// One glyph of a .fnt file (36 bytes, little-endian).
struct FEGlyph {
  uint32_t unused;
  int32_t left; // cell in texture pixels; right - left is the advance
  int32_t top;  // not read by the text layout
  int32_t right;
  int32_t bottom; // not read by the text layout
  float uLeft;
  float uRight;
  float vTop;
  float vBottom;
};
static_assert(sizeof(FEGlyph) == 36, "FEGlyph is 36 bytes in .fnt files");
static_assert(offsetof(FEGlyph, uLeft) == 20 && offsetof(FEGlyph, vBottom) == 32,
              "FEGlyph offsets follow the .fnt layout");

// A whole .fnt file as read.
struct FEFont {
  FEGlyph glyphs[FONT_GLYPH_COUNT]; // character c at (c - 32)
  int32_t lineHeight;               // pixels: glyph quad height and line distance
  int32_t extraAdvance;             // pixels added after each glyph
  uint8_t reserved[256];            // not read
};
static_assert(sizeof(FEFont) == FONT_FILE_SIZE, "FEFont is the exact 3,720-byte .fnt file");
static_assert(offsetof(FEFont, lineHeight) == 3456 && offsetof(FEFont, extraAdvance) == 3460,
              "FEFont trailer offsets follow the .fnt layout");

// The glyph of a character, or null outside 32..127.
const FEGlyph* FontGlyph(const FEFont& font, int character);
// The advance of a glyph: its cell width, never negative.
int GlyphWidth(const FEGlyph& glyph);

// Parses a .fnt image of exactly FONT_FILE_SIZE bytes; -1 (font unchanged) for
// another size or for cells and metrics outside +-32767 pixels.
int ParseFontFile(FEFont& font, const void* data, size_t size);
// Writes a font record as the exact bytes of a .fnt file (little-endian).
void SerializeFontFile(const FEFont& font, uint8_t (&out)[FONT_FILE_SIZE]);
// Reads a .fnt file from the front-end pack; -1 leaves font unchanged.
int LoadFontFile(FEFont& font, const char* fileName);

// The four font records.  WinMain calls Init once the front-end pack is open
// and Shutdown after OnShutdown.
class FontManager {
public:
  // Reads the four fonts in their order; one that cannot be read is read again
  // when it is first asked for.
  void Init();
  void Shutdown(); // forgets the fonts
  // Copies the whole record of the id into out and returns out.
  FEFont& GetFont(FEFont& out, int fontId);
  // Reference to the record without a copy.
  const FEFont& Font(int fontId);
  IDirect3DTexture8** GetFontTexture(int fontId) const;
  static const char* TextureName(int fontId);

private:
  FEFont m_fonts[4] = {}; // default, 8, 9, 10
  bool m_bLoaded[4] = {}; // a failed read is retried on the next request
};

// The single font manager; empty until Init.
FontManager* GetFontManager();
