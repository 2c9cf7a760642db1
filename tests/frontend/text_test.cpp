// Text lay-out: glyph quads from the font's table, line breaks, the 50
// character limit, the alignment helpers, blocks sized to their text, glyph
// colours, and numbers centred in their box.
#include "fe_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts in the data folder with FONT_14 loaded into font, and advance() measures texts
// against that record; the two number tests reload font with FONT_DEFAULT so their expected widths
// use the font actually drawn.
class TextTest : public ::testing::Test {
protected:
  void SetUp() override {
    fe_test::enter_data_folder();
    GetFontManager()->GetFont(font, FONT_14);
    // Positions below add lineHeight to the top edge, so a font record left at zero height stops
    // the test here.
    ASSERT_GT(font.lineHeight, 0);
  }
  // The advance of a text in font 8, worked out from its glyph table.
  int advance(const std::string& text) const {
    int width = 0;
    // Casting to unsigned char makes bytes above 0x7F look up glyphs 128 to 255 instead of
    // negative indices where char is signed.
    for (const char c : text)
      width += GlyphWidth(*FontGlyph(font, static_cast<unsigned char>(c))) + font.extraAdvance;
    return width;
  }
  // The last two arguments are a width and height, not a right and bottom: the centring checks use
  // 200 and 40 as box widths.
  static RECT rect(int x, int y, int w, int h) {
    RECT r;
    SetRect(r, x, y, w, h);
    return r;
  }
  FEFont font{};
};

// Blanks count among laid-out characters: the 22 here is the caption's full length, spaces
// included.
TEST_F(TextTest, OneLineStartsHalfAPixelIn) {
  CFEText text;
  const RECT r = rect(215, 220, 300, 20);
  const std::string caption = "Enter Save Game Name :";
  text.Create(&r, caption.c_str(), FONT_14, 1, 5);
  EXPECT_EQ(text.GetTextWidth(), advance(caption));
  EXPECT_EQ(text.GetLaidOutChars(), 22);
  // The first quad (BR, BL, TL, ...) of 'E': left edge at 215.5, top at 220.5.
  const CFEVertex* v = text.GetVertices();
  EXPECT_FLOAT_EQ(v[2].x, 215.5f);
  EXPECT_FLOAT_EQ(v[2].y, 220.5f);
  EXPECT_FLOAT_EQ(v[0].x, 215.5f + GlyphWidth(*FontGlyph(font, 'E')));
  EXPECT_FLOAT_EQ(v[0].y, 220.5f + font.lineHeight);
  EXPECT_EQ(v[2].u, FontGlyph(font, 'E')->uLeft);
  // Glyph vertices carry the colour's RGB with alpha 0.
  EXPECT_EQ(v[0].colour, 0x00000000u);
}

TEST_F(TextTest, NewlinesStartAnotherLineAtTheSameX) {
  // Both the two-character sequence backslash-n and a real newline break the line. Neither is laid
  // out, and the width still sums every glyph rather than the widest line.
  for (const char* source : {"AB\\nCD", "AB\nCD"}) {
    SCOPED_TRACE(source);
    CFEText text;
    const RECT r = rect(40, 60, 200, 40);
    text.Create(&r, source, FONT_14, 2, 5);
    EXPECT_EQ(text.GetLaidOutChars(), 4);
    EXPECT_EQ(text.GetTextWidth(), advance("ABCD"));
    // Each character takes six vertices, so offset 12 skips 'A' and 'B'.
    const CFEVertex* c = text.GetVertices() + 12; // third character: 'C'
    EXPECT_FLOAT_EQ(c[2].x, 40.5f);
    EXPECT_FLOAT_EQ(c[2].y, 60.5f + font.lineHeight);
  }
  // A backslash before anything else is an ordinary character.
  CFEText text;
  const RECT r = rect(0, 0, 200, 40);
  text.Create(&r, "a\\b", FONT_14, 2, 5);
  EXPECT_EQ(text.GetLaidOutChars(), 3);
}

TEST_F(TextTest, FiftyCharactersAtMost) {
  CFEText text;
  const RECT r = rect(0, 0, 640, 20);
  const std::string sixty(60, 'x');
  text.Create(&r, sixty.c_str(), FONT_14, 1, 5);
  EXPECT_EQ(text.GetLaidOutChars(), 50);
  EXPECT_EQ(text.GetTextWidth(), advance(std::string(50, 'x')));
}

TEST_F(TextTest, CharactersWithoutAGlyphAreSkipped) {
  CFEText text;
  const RECT r = rect(0, 0, 640, 20);
  // The literal is split because a hex escape runs on through hex digits, so "\x1FB" would be one
  // character and 'B' would be lost.
  text.Create(&r,
              "A\x01\x1F"
              "B\xE9\xFF",
              FONT_14, 1, 5);
  EXPECT_EQ(text.GetLaidOutChars(), 2);
  EXPECT_EQ(text.GetTextWidth(), advance("AB"));
}

TEST_F(TextTest, BlanksTakeSpaceButShowNothing) {
  CFEText text;
  const RECT r = rect(100, 100, 300, 20);
  text.Create(&r, "A B", FONT_14, 1, 5);
  // The blank is the second character, vertices 6 to 11.
  const CFEVertex* blank = text.GetVertices() + 6;
  EXPECT_EQ(blank[0].y, blank[2].y); // zero height
  EXPECT_EQ(blank[0].u, 0.0f);
  EXPECT_EQ(blank[0].v, 0.0f);
  EXPECT_EQ(text.GetTextWidth(), advance("A B"));
}

TEST_F(TextTest, CentreAndAlign) {
  CFEText text;
  const RECT r = rect(100, 100, 200, 20);
  text.Create(&r, "Wide", FONT_14, 1, 5);
  text.Centre();
  // Integer halving of the spare width; with a negative spare in the narrow box below, the start
  // moves left of the box.
  EXPECT_EQ(text.GetStartX(), 100 + (200 - advance("Wide")) / 2);
  // Wider than its box: starts left of it by half the excess.
  const RECT narrow = rect(100, 100, 10, 20);
  CFEText wide;
  wide.Create(&narrow, "WWWWWWWW", FONT_14, 1, 5);
  wide.Centre();
  EXPECT_EQ(wide.GetStartX(), 100 + (10 - advance("WWWWWWWW")) / 2);
  EXPECT_LT(wide.GetStartX(), 100);
  // Mode 2 puts the right end on the given x; mode 1 centres the text on it.
  wide.AlignAt(400, 2);
  EXPECT_EQ(wide.GetStartX() + wide.GetTextWidth(), 400);
  wide.AlignAt(400, 1);
  EXPECT_EQ(wide.GetStartX(), 400 - advance("WWWWWWWW") / 2);
}

TEST_F(TextTest, AbbreviateAndFit) {
  CFETextBlock name;
  const RECT r = rect(10, 10, 100, 20);
  name.Create(&r, "Johnny van der Berg", FONT_14, 1, 1);
  const int wanted = advance("J. vanderBerg");
  // The first word shrinks to an initial with ". " and the other words join without spaces; a
  // smaller width then cuts characters from the end, as does a single word like "Smithson".
  name.AbbreviateName(10, wanted);
  EXPECT_STREQ(name.GetString(), "J. vanderBerg");
  name.AbbreviateName(10, advance("J. vand"));
  EXPECT_STREQ(name.GetString(), "J. vand");
  name.SetText(10, "Smithson");
  name.AbbreviateName(10, advance("Smit"));
  EXPECT_STREQ(name.GetString(), "Smit");
  // Nothing fits: the loop still ends.
  name.FitWidth(10, 0);
  EXPECT_STREQ(name.GetString(), " ");
}

TEST_F(TextTest, BlocksAreSizedToTheirText) {
  CFETextBlock block;
  const RECT r = rect(0, 0, 200, 20);
  block.Create(&r, " ", FONT_14, 1, 1);
  // Both capacities equal six vertices per character plus one spare character: (1+1)×6 = 12 for "
  // ", (10+1)×6 = 66 for "Compressed". A shorter text later keeps the larger capacity, and an
  // empty text becomes " ".
  EXPECT_EQ(block.GetCapacity(), 12);
  block.SetText(0, "Compressed");
  EXPECT_EQ(block.GetCapacity(), 66);
  EXPECT_EQ(block.GetLaidOutChars(), 10);
  block.SetText(0, "16");
  EXPECT_EQ(block.GetCapacity(), 66);
  EXPECT_EQ(block.GetLaidOutChars(), 2);
  block.SetText(0, "");
  EXPECT_STREQ(block.GetString(), " ");
  EXPECT_EQ(block.GetTextWidth(), advance(" "));
}

TEST_F(TextTest, GlyphColours) {
  CFETextBlock block;
  const RECT r = rect(0, 0, 200, 20);
  block.Create(&r, "abcd", FONT_14, 1, 1);
  block.SetColourIndex(4);
  // Four glyphs of six vertices give the 24 checked.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(block.GetVertices()[i].colour, 0x00FF0000u) << i;
  block.SetText(0, "abcd");
  EXPECT_EQ(block.GetVertices()[0].colour, 0x00FF0000u); // the colour stays for later texts
  block.SetGlyphColour(2, 6);
  // Only glyph 2, vertices 12 to 17, takes colour 6; the rest keep colour 4.
  for (int i = 0; i < 24; ++i)
    EXPECT_EQ(block.GetVertices()[i].colour, i / 6 == 2 ? 0x00FFFF00u : 0x00FF0000u) << i;
  // No expectation follows: these calls only have to return without touching the vertices.
  block.SetGlyphColour(-1, 6);
  block.SetGlyphColour(100, 6); // outside the block: ignored
}

TEST_F(TextTest, OffsetsAreRelativeToHome) {
  CFEText text;
  const RECT r = rect(50, 50, 200, 20);
  text.Create(&r, "A", FONT_14, 1, 5);
  text.SetOffset(5, 0);
  // Setting the same offset twice lands once, so offsets replace rather than add.
  text.SetOffset(5, 0);
  EXPECT_FLOAT_EQ(text.GetVertices()[2].x, 55.5f);
  text.SetOffset(0, 0);
  EXPECT_FLOAT_EQ(text.GetVertices()[2].x, 50.5f);
}

TEST_F(TextTest, NumbersShowAtMostFiveCharacters) {
  GetFontManager()->GetFont(font, FONT_DEFAULT);
  CFENumber number;
  const RECT r = rect(600, 0, 40, 20);
  number.Create(&r, 0, FONT_DEFAULT, 1, 3);
  struct Case {
    int value;
    const char* shown;
  };
  for (const Case c :
       {Case{12345, "9999"}, Case{-1, " "}, Case{-3, "-3"}, Case{42, "42"}, Case{-99999, "-9999"}}) {
    number.SetValue(c.value);
    EXPECT_STREQ(number.GetString(), c.shown) << c.value;
  }
  number.SetShortValue(65535);
  EXPECT_STREQ(number.GetString(), "65535");
  number.SetText("ABCDEFG");
  EXPECT_STREQ(number.GetString(), "ABCDE");
  // Five characters at two triangles each.
  EXPECT_EQ(number.GetTriangleCount(), 10);
}

TEST_F(TextTest, NumbersCentreAndAlignRight) {
  GetFontManager()->GetFont(font, FONT_DEFAULT);
  CFENumber number;
  const RECT r = rect(100, 10, 40, 20);
  number.Create(&r, 7, FONT_DEFAULT, 2, 3);
  const int width = advance("7");
  EXPECT_EQ(number.GetTextWidth(), width);
  // Unlike CFEText, a number's vertex 0 is its top-left corner, and the text is also centred
  // vertically in the 20-pixel box.
  EXPECT_FLOAT_EQ(number.GetVertices()[0].x, 100.5f + (40 - width) / 2); // TL first
  EXPECT_FLOAT_EQ(number.GetVertices()[0].y, 10.5f + (20 - font.lineHeight) / 2);
  number.SetAlignment(2);
  // Alignment 2 moves the text by a further half of the spare width less two pixels; the SetValue
  // call that follows lays it out centred again.
  EXPECT_FLOAT_EQ(number.GetVertices()[0].x, 100.5f + (40 - width) / 2 + (40 - width) / 2 - 2);
  number.SetValue(7);
  EXPECT_FLOAT_EQ(number.GetVertices()[0].x, 100.5f + (40 - width) / 2);
  // Wider than the box: centred all the same.
  number.SetText("88888");
  EXPECT_FLOAT_EQ(number.GetVertices()[0].x, 100.5f + (40 - advance("88888")) / 2);
}

} // namespace
