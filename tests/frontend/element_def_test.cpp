// Element definitions: the positional Creates put every argument into the
// field it names, omitted fields give usable elements, and a page's layout
// tables become its elements in table order.
#include "fe_test_env.h"
#include "frontend/fe_actions.h"
#include "frontend/page_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ElementDefTest : public ::testing::Test {
protected:
  void SetUp() override { fe_test::enter_data_folder(); }
};

// Each edge gets its own check, so a failure names the edge that differs rather than just the
// rectangle.
void ExpectSameRect(const RECT& a, const RECT& b) {
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.bottom, b.bottom);
}

// Compares every field a menu item exposes. The label-presence ASSERT comes first because both
// labels are dereferenced below. Inside this void helper, a failed ASSERT returns only from the
// helper, not from the calling test.
void ExpectSameItem(const CMenuItem& a, const CMenuItem& b) {
  EXPECT_STREQ(a.GetTextureName(), b.GetTextureName());
  ExpectSameRect(a.GetItemRect(), b.GetItemRect());
  ExpectSameRect(a.GetHitRect(), b.GetHitRect());
  ExpectSameRect(a.GetLeftArrowRect(), b.GetLeftArrowRect());
  ExpectSameRect(a.GetRightArrowRect(), b.GetRightArrowRect());
  EXPECT_EQ(a.GetType(), b.GetType());
  EXPECT_EQ(a.GetState(), b.GetState());
  EXPECT_EQ(a.GetZ(), b.GetZ());
  EXPECT_EQ(a.GetCallback(), b.GetCallback());
  EXPECT_EQ(a.GetOptionCount(), b.GetOptionCount());
  EXPECT_EQ(a.GetCyclableTextItem(), b.GetCyclableTextItem());
  ASSERT_EQ(a.GetLabel() != nullptr, b.GetLabel() != nullptr);
  if (a.GetLabel() != nullptr) {
    EXPECT_EQ(a.GetLabel()->GetFont(), b.GetLabel()->GetFont());
    EXPECT_EQ(a.GetLabel()->GetColour(), b.GetLabel()->GetColour());
    EXPECT_STREQ(a.GetLabel()->GetString(), b.GetLabel()->GetString());
  }
}

// Every slot a distinct value, so a swapped pair shows.
TEST_F(ElementDefTest, MenuItemAdapterFillsEachField) {
  // Only the ITEM_CYCLE case gets this hit rectangle. The other cases pass null, so both the null
  // and the non-null hitRect paths go through the comparison.
  const RECT hit = FERect(90, 95, 260, 40);
  struct Case {
    uint32_t type;
    const RECT* hitRect;
  };
  // Each item type is built twice, once by each Create form. Any field that lands in the wrong
  // slot then shows up as a difference.
  for (const Case& c : {Case{ITEM_CYCLE_INSET_ARROWS, nullptr}, Case{ITEM_CYCLE, &hit},
                        Case{ITEM_PICTURE_ARROWS, nullptr}, Case{ITEM_TEXT_LEFT, nullptr}}) {
    SCOPED_TRACE(c.type);
    CMenuItem positional;
    // The def below matches these by position: 150 and 18 are the hit size, FONT_14 and 5 are the
    // label, "GoBackOne" is the action, 6 is z, and -4 and 11 are the arrow rise and inset.
    positional.Create("feg\\quit_y.tga", "A|*B|C|", 101, 102, 203, 24, c.type, ITEM_STATE_HIGHLIGHTED, 9, 150,
                      18, FONT_14, 5, "GoBackOne", 1, 7, 6, -4, 11, c.hitRect);
    CMenuItem defined;
    // Designated initialisers must follow the declaration order of MenuItemDef, so this list also
    // shows the order of its fields.
    defined.Create(MenuItemDef{.texture = "feg\\quit_y.tga",
                               .options = "A|*B|C|",
                               .x = 101,
                               .y = 102,
                               .width = 203,
                               .height = 24,
                               .type = c.type,
                               .state = ITEM_STATE_HIGHLIGHTED,
                               .hitWidth = 150,
                               .hitHeight = 18,
                               .font = FONT_14,
                               .labelColour = 5,
                               .action = "GoBackOne",
                               .z = 6,
                               .arrowRise = -4,
                               .arrowInset = 11,
                               .hitRect = c.hitRect});
    ExpectSameItem(positional, defined);
    // A named action resolves to its own handler. Only an omitted action falls back to
    // DefaultFunction, as checked further down.
    EXPECT_NE(defined.GetCallback(), &DefaultFunction);
  }
}

TEST_F(ElementDefTest, SpriteAdapterFillsEachField) {
  // The {} zeroes the whole record, so each frame name written below is one letter followed by
  // zero bytes.
  FEAnimation record{};
  for (int i = 0; i < 4; ++i) record.frames[i][0] = static_cast<char>('a' + i);
  record.pauseFrame[0] = record.pauseFrame[1] = -1;
  const RECT rect = FERect(30, 40, 64, 32);
  CFESprite positional;
  // By position: size 64, 4 frames, the mode, 10 frames per second, z 7, and the animation record.
  positional.Create("feg\\spin_01.tga", &rect, 64, 4, SPRITE_ANIMATED, 99, 10, 7, &record);
  CFESprite defined(SpriteDef{.texture = "feg\\spin_01.tga",
                              .rect = rect,
                              .size = 64,
                              .frames = 4,
                              .mode = SPRITE_ANIMATED,
                              .framesPerSecond = 10,
                              .z = 7,
                              .animation = &record});
  EXPECT_STREQ(positional.GetName(), defined.GetName());
  ExpectSameRect(positional.GetHomeRect(), defined.GetHomeRect());
  EXPECT_EQ(positional.GetZ(), defined.GetZ());
  // Frames, mode, speed and record show in how the two animate.
  for (int step = 0; step < 6; ++step) {
    // Six steps of 0.15 s come to 0.9 s at 10 frames per second. That crosses several frame
    // changes, and each one is compared on both sprites.
    positional.Animate(0.15f);
    defined.Animate(0.15f);
    EXPECT_EQ(positional.GetFrameClock(), defined.GetFrameClock()) << step;
    EXPECT_STREQ(positional.GetName(), defined.GetName()) << step;
  }
  // A null rectangle keeps the home rectangle, as it always has.
  positional.Create("feg\\cursor.tga", nullptr, 32, 0, SPRITE_STILL, 0, 0, 1, nullptr);
  ExpectSameRect(positional.GetHomeRect(), rect);
}

TEST_F(ElementDefTest, NumberAndTextAdaptersFillEachField) {
  const RECT rect = FERect(50, 60, 120, 16);
  CFENumber numberA, numberB;
  // By position: value 417, the font, colour index 7 and z 4, the same as the NumberDef below.
  numberA.Create(&rect, 417, FONT_11B, 7, 4);
  numberB.Create(NumberDef{.rect = rect, .value = 417, .font = FONT_11B, .colourIndex = 7, .z = 4});
  EXPECT_STREQ(numberA.GetString(), numberB.GetString());
  EXPECT_EQ(numberA.GetZ(), numberB.GetZ());
  // This is an ASSERT so the loop below never indexes past the shorter vertex array. There are
  // three vertices per triangle.
  ASSERT_EQ(numberA.GetTriangleCount(), numberB.GetTriangleCount());
  for (int i = 0; i < numberA.GetTriangleCount() * 3; ++i) {
    EXPECT_EQ(numberA.GetVertices()[i].x, numberB.GetVertices()[i].x);
    EXPECT_EQ(numberA.GetVertices()[i].colour, numberB.GetVertices()[i].colour);
  }

  CFEText textA, textB;
  textA.Create(&rect, "Batting", FONT_TITLE, 3, 8);
  textB.Create(TextDef{.rect = rect, .text = "Batting", .font = FONT_TITLE, .colourIndex = 3, .z = 8});
  CFETextBlock blockA(&rect, "Bowling", FONT_14, 2, 1);
  CFETextBlock blockB(
      TextBlockDef{.rect = rect, .text = "Bowling", .font = FONT_14, .colourIndex = 2, .z = 1});
  // Both pairs are viewed through CFETextBase, so one loop checks the plain text and the text
  // block with the same getters.
  const std::pair<const CFETextBase*, const CFETextBase*> pairs[] = {{&textA, &textB}, {&blockA, &blockB}};
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(a->GetString());
    EXPECT_STREQ(a->GetString(), b->GetString());
    EXPECT_EQ(a->GetFont(), b->GetFont());
    EXPECT_EQ(a->GetColour(), b->GetColour());
    EXPECT_EQ(a->GetZ(), b->GetZ());
    // The text width depends on both the string and the font's glyphs, so equal widths cross-check
    // the font that each form chose.
    EXPECT_EQ(a->GetTextWidth(), b->GetTextWidth());
    ExpectSameRect(a->GetHomeRect(), b->GetHomeRect());
  }
}

TEST_F(ElementDefTest, TextEntryAdapterFillsEachField) {
  const RECT rect = FERect(215, 240, 214, 12);
  CFETextEntry positional, defined;
  positional.Create(rect, 6, FONT_14, 77, TEXT_ENTRY_DIGITS, 3, 4, 88, 99, 10, 20, 30, 224);
  defined.Create(TextEntryDef{.rect = rect,
                              .maxChars = 6,
                              .font = FONT_14,
                              .mode = TEXT_ENTRY_DIGITS,
                              .colourIndex = 3,
                              .secondColour = 4,
                              .red = 10,
                              .green = 20,
                              .blue = 30,
                              .transparency = 224});
  ExpectSameRect(positional.GetRect(), defined.GetRect());
  EXPECT_EQ(positional.GetMaxLength(), defined.GetMaxLength());
  EXPECT_EQ(positional.GetSecondColour(), defined.GetSecondColour());
  EXPECT_EQ(positional.GetLabel()->GetFont(), defined.GetLabel()->GetFont());
  EXPECT_EQ(positional.GetLabel()->GetColour(), defined.GetLabel()->GetColour());
  // "1a2b345678" holds eight digits and two letters. Digit mode drops the letters, and the
  // six-character limit keeps only the first six digits.
  for (CFETextEntry* const entry : {&positional, &defined}) {
    for (const char c : std::string("1a2b345678")) entry->OnChar(c);
    char typed[32];
    entry->GetText(typed, sizeof(typed));
    EXPECT_STREQ(typed, "123456"); // digits only, six at most
  }
}

// What a page leaves out must still give an element that works.
TEST_F(ElementDefTest, OmittedFieldsGiveUsableElements) {
  CMenuItem item;
  // Only position and size are given; every other field is left to its default.
  item.Create(MenuItemDef{.x = 10, .y = 20, .width = 64, .height = 32});
  EXPECT_STREQ(item.GetTextureName(), FE_DEFAULT_TEXTURE);
  EXPECT_EQ(item.GetType(), ITEM_PICTURE);
  EXPECT_EQ(item.GetState(), ITEM_STATE_NORMAL);
  EXPECT_EQ(item.GetCallback(), &DefaultFunction);
  EXPECT_EQ(item.GetLabel(), nullptr);
  // The point (40, 30) lies inside the 10..74 by 20..52 item. So even with no hit size given, the
  // hit area covers the item.
  EXPECT_TRUE(PointInRect(item.GetHitRect(), 40, 30));

  // An empty def must still yield a named, drawable sprite with no animation.
  CFESprite sprite(SpriteDef{});
  EXPECT_STREQ(sprite.GetName(), FE_DEFAULT_TEXTURE);
  EXPECT_EQ(sprite.GetColour(), 0xFFFFFFFFu);
  sprite.Animate(1.0f);
  EXPECT_EQ(sprite.GetFrameClock(), 0.0f); // still

  CFETextEntry entry;
  entry.Create(TextEntryDef{.rect = FERect(0, 0, 400, 12)});
  // Twenty keys leave fifteen characters, so an omitted maxChars still gives a limit of 15.
  for (int i = 0; i < 20; ++i) entry.OnChar('x');
  EXPECT_EQ(entry.GetLength() - 1, 15); // typed characters after the sentinel
}

TEST_F(ElementDefTest, LayoutTablesBuildElementsInTableOrder) {
  // The example of frontend/page_layout.h, as a page writes it.
  static const MenuItemDef kButtons[] = {
      {.texture = "feg\\back.tga",
       .x = 12,
       .y = 12,
       .width = 64,
       .height = 32,
       .action = "GoBackOne",
       .z = 5},
      {.options = "Easy|*Normal|Hard|",
       .x = 250,
       .y = 200,
       .width = 140,
       .height = 20,
       .type = ITEM_CYCLE_ARROWS,
       .action = "ChangeDifficulty",
       .z = 5},
  };
  static const SpriteDef kSprites[] = {
      {.texture = "feg\\cn_bg.tga", .rect = FERect(64, 48, 512, 384), .size = 256},
      {.texture = "feg\\frm1.tga", .rect = FERect(0, 0, 32, 32), .size = 32, .z = 2},
  };
  static const TextDef kTexts[] = {{.rect = FERect(396, 172, 158, 13), .text = "Batting", .z = 3}};
  static const NumberDef kNumbers[] = {{.value = 1}, {.value = 2}, {.value = 3}};
  static const TextBlockDef kBlocks[] = {{.rect = FERect(10, 10, 100, 12), .text = "Long", .z = 7}};
  static const TextEntryDef kEntries[] = {{.rect = FERect(144, 116, 154, 12)}};

  CMenuScreen page;
  // One number too few: the table is cut at the page's capacity.
  page.BeginInit(2, 1, 2, 2, 1, 1);
  page.AddLayout({.buttons = kButtons,
                  .texts = kTexts,
                  .sprites = kSprites,
                  .numbers = kNumbers,
                  .textBlocks = kBlocks,
                  .textEntries = kEntries});
  ASSERT_EQ(page.GetButtonCount(), 2);
  EXPECT_STREQ(page.GetButton(0)->GetTextureName(), "feg\\back.tga");
  // Of "Easy|*Normal|Hard|", the button shows the starred option.
  EXPECT_STREQ(page.GetButton(1)->GetButtonText(), "Normal");
  EXPECT_EQ(page.GetButton(1)->GetType(), ITEM_CYCLE_ARROWS);
  ASSERT_EQ(page.GetSpriteCount(), 2);
  EXPECT_STREQ(page.GetSprite(1)->GetName(), "feg\\frm1.tga");
  EXPECT_EQ(page.GetSprite(1)->GetZ(), 2);
  ASSERT_EQ(page.GetTextCount(), 1);
  EXPECT_STREQ(page.GetText(0)->GetString(), "Batting");
  // The text begins at the left edge of its rectangle, which is 396.
  EXPECT_EQ(page.GetText(0)->GetStartX(), 396);
  ASSERT_EQ(page.GetNumberCount(), 2);
  // Table order is kept: values 1 and 2 fill both slots, and the third entry is dropped.
  EXPECT_EQ(page.GetNumber(0)->GetValue(), 1);
  EXPECT_EQ(page.GetNumber(1)->GetValue(), 2);
  ASSERT_EQ(page.GetTextBlockCount(), 1);
  EXPECT_EQ(page.GetTextBlock(0)->GetZ(), 7); // a block's z as given, not divided
  ASSERT_EQ(page.GetTextEntryCount(), 1);
  EXPECT_EQ(page.GetTextEntry(0)->GetRect().left, 144);
}

} // namespace
