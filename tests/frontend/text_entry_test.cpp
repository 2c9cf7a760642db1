// The text-entry box: overwrite at the caret, backspace, the length and
// width limits, digit mode, refused characters and focus.
#include "fe_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextEntryTest : public ::testing::Test {
protected:
  void SetUp() override { fe_test::enter_data_folder(); }
  CFETextEntry entry;
  void make(int maxChars, int mode = 0, int width = 214) {
    RECT rect;
    SetRect(rect, 215, 240, width, 12);
    entry.Create(rect, maxChars, FONT_14, 0, mode, 1, 4, 0, 0, 0, 0, 0, 224);
  }
  std::string text() const {
    char buffer[128];
    entry.GetText(buffer, sizeof(buffer));
    return buffer;
  }
  void type(const std::string& keys) {
    for (const char c : keys) entry.OnChar(static_cast<unsigned char>(c));
  }
};

TEST_F(TextEntryTest, TypingOverwriteAndBackspace) {
  make(15);
  EXPECT_EQ(text(), " ");
  type("AB");
  EXPECT_EQ(text(), "AB");
  type("C");
  entry.CaretLeft();
  type("X");
  EXPECT_EQ(text(), "ABX");
  EXPECT_EQ(entry.GetCaretPosition(), entry.GetLength());
  entry.OnChar(8);
  EXPECT_EQ(text(), "AB");
  // Backspace at the start of the typed text does nothing.
  entry.CaretLeft();
  entry.CaretLeft();
  EXPECT_EQ(entry.GetCaretPosition(), 1);
  entry.OnChar(8);
  EXPECT_EQ(text(), "AB");
  // In the middle it removes the character before the caret.
  entry.CaretRight();
  entry.OnChar(8);
  EXPECT_EQ(text(), "B");
}

TEST_F(TextEntryTest, DigitModeAndRefusedCharacters) {
  make(15, TEXT_ENTRY_DIGITS);
  type("7a$");
  EXPECT_EQ(text(), "7");
  make(15);
  // "$", "%" and "+" never, path separators never, characters without a glyph never.
  type("a$b%c+d\\e/f\x01g\xE9i");
  EXPECT_EQ(text(), "abcdefgi");
}

TEST_F(TextEntryTest, LengthLimitRefusesTheSixteenth) {
  make(15);
  type("iiiiiiiiiiiiiiiiiiii");
  EXPECT_EQ(text(), std::string(15, 'i'));
  EXPECT_EQ(entry.GetLength(), 16); // the sentinel and fifteen characters
}

TEST_F(TextEntryTest, WidthLimitRefusesEarlier) {
  make(15, 0, 40);
  type("WWWWWWWWWW");
  const std::string typed = text();
  EXPECT_GT(typed.size(), 0u);
  EXPECT_LT(typed.size(), 10u);
  EXPECT_EQ(typed, std::string(typed.size(), 'W'));
  // A W is taken while the text so far (the hidden blank included) plus its
  // glyph still fits the 40 pixels.
  FEFont font{};
  GetFontManager()->GetFont(font, FONT_14);
  const int w = GlyphWidth(*FontGlyph(font, 'W'));
  int width = GlyphWidth(*FontGlyph(font, ' ')) + font.extraAdvance;
  size_t fits = 0;
  for (; width + w <= 40; ++fits) width += w + font.extraAdvance;
  EXPECT_EQ(typed.size(), fits);
}

TEST_F(TextEntryTest, LongTextAndSmallBuffersAreClipped) {
  make(60); // 60 + 2 stays below 64
  entry.SetText(std::string(200, 'l').c_str());
  EXPECT_GT(entry.GetLength() - 1, 20);
  EXPECT_LE(entry.GetLength() - 1, 60);
  char small[6];
  entry.GetText(small, sizeof(small));
  EXPECT_EQ(std::string(small), "lllll");
  char one[1] = {'x'};
  entry.GetText(one, sizeof(one));
  EXPECT_EQ(one[0], '\0');
}

TEST_F(TextEntryTest, ReturnEndsFocus) {
  make(15);
  entry.Highlight();
  EXPECT_TRUE(entry.IsHighlighted());
  EXPECT_TRUE(entry.IsCaretVisible());
  entry.OnChar(13);
  EXPECT_FALSE(entry.IsHighlighted());
}

} // namespace
