// The .fnt format: exact size, the blank's cleared picture, ids to records and
// textures, and the generated data set's four fonts read from the pack.
#include "fe_test_env.h"

#include "app/pack_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Gives each glyph its own cell: left is i*10 and width is 3 + i%5. 'A' at index 33 thus spans
// 330..336, a width of 6. Every other field is shared by all glyphs.
std::vector<uint8_t> sample_font_bytes() {
  FEFont font{};
  for (int i = 0; i < FONT_GLYPH_COUNT; ++i) {
    FEGlyph& g = font.glyphs[i];
    g.left = i * 10;
    g.right = i * 10 + 3 + i % 5;
    g.top = 7;
    g.bottom = 20;
    g.uLeft = 0.25f;
    g.uRight = 0.5f;
    g.vTop = 0.125f;
    g.vBottom = 0.75f;
  }
  font.lineHeight = 13;
  font.extraAdvance = 1;
  // The buffer is exactly one file long; the vector copies it whole.
  uint8_t bytes[FONT_FILE_SIZE];
  SerializeFontFile(font, bytes);
  return std::vector<uint8_t>(bytes, bytes + FONT_FILE_SIZE);
}

TEST(FontFile, ParsesTheExactLittleEndianLayout) {
  const std::vector<uint8_t> bytes = sample_font_bytes();
  // Hand-check the layout: glyph of 'A' (index 33) right edge at offset 33*36+12.
  int32_t right = 0;
  // memcpy reads the four bytes without relying on the alignment of the vector's data.
  std::memcpy(&right, &bytes[33 * 36 + 12], 4);
  EXPECT_EQ(right, 330 + 3 + 33 % 5);
  int32_t lineHeight = 0;
  // The line height follows the glyph table: 96 glyphs of 36 bytes each end at 3456.
  std::memcpy(&lineHeight, &bytes[3456], 4);
  EXPECT_EQ(lineHeight, 13);

  FEFont font{};
  // 0 means the bytes were accepted.
  ASSERT_EQ(ParseFontFile(font, bytes.data(), bytes.size()), 0);
  EXPECT_EQ(font.lineHeight, 13);
  EXPECT_EQ(font.extraAdvance, 1);
  EXPECT_EQ(GlyphWidth(*FontGlyph(font, 'A')), 3 + 33 % 5);
  // The blank keeps its width but loses its picture.
  const FEGlyph& blank = *FontGlyph(font, ' ');
  EXPECT_EQ(GlyphWidth(blank), 3);
  EXPECT_EQ(blank.top, 0);
  EXPECT_EQ(blank.bottom, 0);
  EXPECT_EQ(blank.uLeft, 0.0f);
  EXPECT_EQ(blank.vBottom, 0.0f);
  EXPECT_EQ(FontGlyph(font, 'A')->vBottom, 0.75f);
}

TEST(FontFile, WrongSizesAreRefusedAndLeaveTheRecord) {
  std::vector<uint8_t> bytes = sample_font_bytes();
  FEFont font{};
  font.lineHeight = 99;
  // Empty input, the glyph table alone, and 3719 bytes are all refused. The unchanged 99 shows
  // that a refused parse writes nothing.
  for (const size_t size : {size_t{0}, size_t{3456}, size_t{3719}}) {
    EXPECT_EQ(ParseFontFile(font, bytes.data(), size), -1) << size;
    EXPECT_EQ(font.lineHeight, 99);
  }
  // One byte too many is refused too, and so is a null pointer even when given the right size.
  bytes.push_back(0);
  EXPECT_EQ(ParseFontFile(font, bytes.data(), bytes.size()), -1);
  EXPECT_EQ(ParseFontFile(font, nullptr, FONT_FILE_SIZE), -1);
  EXPECT_EQ(font.lineHeight, 99);
}

TEST(FontFile, MetricsBeyondAnyTextureAreRefused) {
  // Values like these would overflow the sums of advances of a laid-out text.
  struct Case {
    const char* what;
    void (*corrupt)(FEFont&);
    bool accepted;
  };
  // 32767 is the highest cell edge accepted here. Each other case pushes a single field far out of
  // range.
  const Case cases[] = {
      {"cell edge at the limit", [](FEFont& f) { f.glyphs[33].right = 32767; }, true},
      {"cell edge far right", [](FEFont& f) { f.glyphs[33].right = INT32_MAX; }, false},
      {"cell edge far left", [](FEFont& f) { f.glyphs[40].left = INT32_MIN; }, false},
      {"huge line height", [](FEFont& f) { f.lineHeight = 1 << 30; }, false},
      {"huge negative extra advance", [](FEFont& f) { f.extraAdvance = -(1 << 30); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a font that parsed cleanly, corrupts one field, and serialises it
    // again. So only that one field decides the result.
    const std::vector<uint8_t> good = sample_font_bytes();
    FEFont source{};
    ASSERT_EQ(ParseFontFile(source, good.data(), good.size()), 0);
    c.corrupt(source);
    uint8_t bytes[FONT_FILE_SIZE];
    SerializeFontFile(source, bytes);
    FEFont font{};
    font.lineHeight = 99;
    EXPECT_EQ(ParseFontFile(font, bytes, sizeof(bytes)), c.accepted ? 0 : -1);
    // On acceptance the sample's line height of 13 replaces the 99; on refusal the 99 stays.
    EXPECT_EQ(font.lineHeight, c.accepted ? 13 : 99);
  }
}

TEST(FontFile, CharactersOutsideTheTableHaveNoGlyph) {
  FEFont font{};
  // The table covers characters 32..127. Below, above and negative values get null; 32 and 127 map
  // to the first and last of the 96 glyphs.
  EXPECT_EQ(FontGlyph(font, 31), nullptr);
  EXPECT_EQ(FontGlyph(font, 128), nullptr);
  EXPECT_EQ(FontGlyph(font, -1), nullptr);
  EXPECT_EQ(FontGlyph(font, 32), &font.glyphs[0]);
  EXPECT_EQ(FontGlyph(font, 127), &font.glyphs[95]);
  // A corrupt cell (right before left) never advances backwards.
  font.glyphs[1].left = 20;
  font.glyphs[1].right = 5;
  // Here right minus left is -15, and GlyphWidth clamps it to 0.
  EXPECT_EQ(GlyphWidth(font.glyphs[1]), 0);
}

TEST(FontFile, MissingFilesAreRefused) {
  fe_test::enter_data_folder();
  FEFont font{};
  font.extraAdvance = 7;
  // A missing file returns -1 and leaves extraAdvance untouched.
  EXPECT_EQ(LoadFontFile(font, "feg\\no_such_font.fnt"), -1);
  EXPECT_EQ(font.extraAdvance, 7);
  // A picture is the wrong size for a font.
  EXPECT_EQ(LoadFontFile(font, "feg\\cursor.tga"), -1);
  EXPECT_EQ(font.extraAdvance, 7);
}

TEST(FontManagerIds, IdsChooseRecordsAndTextures) {
  fe_test::enter_data_folder();
  struct Case {
    int id;
    const char* file;
    const char* texture;
  };
  // Ids 0 and 99 fall back to the same record and texture as FONT_DEFAULT. FONT_11B has its own
  // record but draws from font_11.tga.
  const Case cases[] = {
      {FONT_DEFAULT, "feg\\font_11.fnt", "feg\\font_11.tga"},
      {0, "feg\\font_11.fnt", "feg\\font_11.tga"},
      {99, "feg\\font_11.fnt", "feg\\font_11.tga"},
      {FONT_14, "feg\\font_14.fnt", "feg\\font_14.tga"},
      {FONT_TITLE, "feg\\titlefont.fnt", "feg\\font_til.tga"},
      {FONT_11B, "feg\\font_11b.fnt", "feg\\font_11.tga"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    FEFont expected{};
    ASSERT_EQ(LoadFontFile(expected, c.file), 0);
    FEFont copy{};
    GetFontManager()->GetFont(copy, c.id);
    // The manager's copy must match a direct load of the same file byte for byte.
    EXPECT_EQ(std::memcmp(&copy, &expected, sizeof(FEFont)), 0);
    EXPECT_STREQ(FontManager::TextureName(c.id), c.texture);
  }
  // The bold table differs from the regular one it shares a picture with.
  FEFont regular{}, bold{};
  GetFontManager()->GetFont(regular, FONT_DEFAULT);
  GetFontManager()->GetFont(bold, FONT_11B);
  EXPECT_NE(std::memcmp(&regular.glyphs, &bold.glyphs, sizeof(regular.glyphs)), 0);
}

TEST(GeneratedFonts, EveryFontInThePackHasPositiveWidths) {
  fe_test::enter_data_folder();
  g_FEArchive.SetAllowLoose(0); // the packed copies, not the loose ones beside the pack
  for (const char* name :
       {"feg\\font_11.fnt", "feg\\font_14.fnt", "feg\\titlefont.fnt", "feg\\font_11b.fnt"}) {
    SCOPED_TRACE(name);
    FEFont font{};
    ASSERT_EQ(LoadFontFile(font, name), 0);
    EXPECT_GT(font.lineHeight, 8);
    EXPECT_GE(font.extraAdvance, 0);
    EXPECT_GT(GlyphWidth(*FontGlyph(font, ' ')), 0); // the blank's width is the space's advance
    for (int c = 33; c <= 126; ++c) {
      const FEGlyph& g = *FontGlyph(font, c);
      EXPECT_GT(GlyphWidth(g), 0) << static_cast<char>(c);
      // Every printable glyph needs a non-empty u/v box inside the 0..1 range of its texture.
      EXPECT_LT(g.uLeft, g.uRight);
      EXPECT_LT(g.vTop, g.vBottom);
      EXPECT_GE(g.uLeft, 0.0f);
      EXPECT_LE(g.uRight, 1.0f);
      EXPECT_LE(g.vBottom, 1.0f);
      // Each cell is exactly one line tall.
      EXPECT_EQ(g.bottom - g.top, font.lineHeight);
    }
  }
  // Loose files are allowed again for the tests that follow.
  g_FEArchive.SetAllowLoose(1);
}

} // namespace
