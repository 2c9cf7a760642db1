// The page base: element limits and the z-sorted draw list, pointer routing
// (hover by z, a press acting once, arrow items), focus of typing boxes, and
// the keyboard mode with its key-repeat filter.
#include "fe_test_env.h"

#include <gtest/gtest.h>

namespace {

class ScreenTest : public ::testing::Test {
protected:
  // Each test starts with the menu manager's frame time at 0.02 s; this is the frame time the
  // keyboard-mode repeat filter counts with, and the keyboard test changes it along the way.
  void SetUp() override {
    fe_test::enter_data_folder();
    MenuMgr()->SetFrameTime(0.02f);
  }
  CMenuScreen page;
  // Adds a menu item with no picture, bound to the given action, with every other setting fixed;
  // it returns null once the page's button count from BeginInit is used up.
  CMenuItem* button(int x, int y, int w, int h, int z, uint32_t type = ITEM_PICTURE, const char* options = "",
                    const char* action = "") {
    return page.AddMenuItem("", options, x, y, w, h, type, 0, 0, 0, 0, FONT_DEFAULT, 2, action, 0, 0, z, 0, 0,
                            nullptr);
  }
};

TEST_F(ScreenTest, AddsStopAtTheChosenCapacityAndTheLimits) {
  // The counts asked for are 2 buttons and 1 text, 100 sprites, none for the fourth kind, none for
  // text blocks, and 9 text entries.
  page.BeginInit(2, 1, 100, 0, 0, 9);
  EXPECT_NE(button(0, 0, 10, 10, 1), nullptr);
  EXPECT_NE(button(0, 0, 10, 10, 1), nullptr);
  // The third add is refused because BeginInit reserved room for only two buttons.
  EXPECT_EQ(button(0, 0, 10, 10, 1), nullptr);
  EXPECT_EQ(page.GetButtonCount(), 2);
  RECT r;
  SetRect(r, 0, 0, 10, 10);
  for (int i = 0; i < 50; ++i) page.AddSprite("feg\\cursor.tga", &r, 32, 0, SPRITE_STILL, 0, 0, 1, nullptr);
  // Fifty sprites are offered against a request of 100, and the count stops at FE_MAX_SPRITES, so
  // the request is capped by the fixed limit.
  EXPECT_EQ(page.GetSpriteCount(), FE_MAX_SPRITES);
  // Nothing was reserved for this kind of element, so the add returns null rather than growing the
  // page.
  EXPECT_EQ(page.AddNumber(&r, 1, FONT_DEFAULT, 1, 1), nullptr);
  for (int i = 0; i < 9; ++i) page.AddTextEntry(r, 5, FONT_DEFAULT, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(page.GetTextEntryCount(), FE_MAX_TEXT_ENTRIES);
}

// The z passed to AddText picks the kind of element, as traced here: z 150 becomes a text block at
// z 1, z 97 stays a text at z 97, and z 98 becomes a text block at z 0.
TEST_F(ScreenTest, AddTextChoosesTextOrBlockByZ) {
  page.BeginInit(0, 2, 0, 0, 2, 0);
  RECT r;
  SetRect(r, 10, 10, 100, 20);
  CFEElement* const block = page.AddText(&r, "Block", FONT_DEFAULT, 1, 150);
  CFEElement* const text = page.AddText(&r, "Text", FONT_DEFAULT, 1, 97);
  CFEElement* const low = page.AddText(&r, "Low", FONT_DEFAULT, 1, 98);
  EXPECT_EQ(block, page.GetTextBlock(0));
  EXPECT_EQ(block->GetZ(), 1);
  EXPECT_EQ(text, page.GetText(0));
  EXPECT_EQ(text->GetZ(), 97);
  EXPECT_EQ(low, page.GetTextBlock(1));
  EXPECT_EQ(low->GetZ(), 0);
}

TEST_F(ScreenTest, DrawListIsSortedByZ) {
  page.BeginInit(4, 0, 3, 0, 0, 0);
  const int zs[] = {5, -200, 3, 5};
  for (const int z : zs) button(0, 0, 10, 10, z);
  RECT r;
  SetRect(r, 0, 0, 10, 10);
  for (const int z : {0, 9, 3}) page.AddSprite("", &r, 32, 0, SPRITE_STILL, 0, 0, z, nullptr);
  page.BuildDrawList();
  // The start lies below every z used (the lowest is -200), so the first element always passes.
  int previous = -1000;
  int count = 0;
  // The draw list ends with a null entry; its seven entries are the four buttons and three
  // sprites.
  for (CFEElement* const* e = page.GetDrawList(); *e != nullptr; ++e, ++count) {
    EXPECT_GE((*e)->GetZ(), previous);
    previous = (*e)->GetZ();
  }
  EXPECT_EQ(count, 7);
}

// With overlapping items, the highest z under the pointer takes the highlight, and between equal z
// the item added later wins.
TEST_F(ScreenTest, TheHighestZUnderThePointerWinsAndOnEqualZTheLater) {
  page.BeginInit(3, 0, 0, 0, 0, 0);
  CMenuItem* const low = button(100, 100, 100, 50, 2);
  CMenuItem* const high = button(120, 110, 100, 50, 4);
  CMenuItem* const same = button(130, 120, 100, 50, 4);
  page.Update(150, 140, 0, 1); // over all three
  EXPECT_FALSE(low->IsHighlighted());
  EXPECT_FALSE(high->IsHighlighted());
  EXPECT_TRUE(same->IsHighlighted());
  page.Update(125, 115, 0, 1); // over low and high only
  EXPECT_TRUE(high->IsHighlighted());
  EXPECT_FALSE(same->IsHighlighted());
  page.Update(105, 105, 0, 1);
  EXPECT_TRUE(low->IsHighlighted());
  EXPECT_FALSE(high->IsHighlighted());
  // The left edge x 100 of a rectangle starting at 100 does not count as inside, so nothing is
  // highlighted.
  page.Update(100, 105, 0, 1); // on the edge: outside
  EXPECT_FALSE(low->IsHighlighted());
  EXPECT_EQ(page.GetHighlightedItem(), nullptr);
}

TEST_F(ScreenTest, APressActsOnceWhileHeld) {
  page.BeginInit(1, 0, 0, 0, 0, 0);
  CMenuItem* const item = button(100, 100, 100, 20, 2, ITEM_CYCLE, "a|b|c|");
  // This first update without a press puts the pointer over the item; a later press then acts on
  // the highlighted item.
  page.Update(150, 110, 0, 1);
  // Five frames of a held press step the cycle only once, from a to b; a release (581) is needed
  // before the next press counts.
  for (int i = 0; i < 5; ++i) page.Update(150, 110, FE_BUTTON_SELECT, 1);
  EXPECT_STREQ(item->GetButtonText(), "b");
  page.Update(150, 110, 0, 1);
  page.Update(150, 110, FE_BUTTON_SELECT, 1);
  EXPECT_STREQ(item->GetButtonText(), "c");
  // A press with nothing under the pointer does nothing.
  page.Update(10, 10, 0, 1);
  page.Update(10, 10, FE_BUTTON_SELECT, 1);
  EXPECT_STREQ(item->GetButtonText(), "c");
}

// The item spans x 100..300, with 32-pixel arrows on each side of it; only the arrows highlight
// the item and take a press.
TEST_F(ScreenTest, ArrowItemsHighlightOnlyOverTheirArrows) {
  page.BeginInit(1, 0, 0, 0, 0, 0);
  CMenuItem* const item = button(100, 100, 200, 20, 2, ITEM_CYCLE_ARROWS, "a|b|c|");
  page.Update(200, 110, 0, 1); // the body
  EXPECT_FALSE(item->IsHighlighted());
  page.Update(200, 110, FE_BUTTON_SELECT, 1);
  EXPECT_STREQ(item->GetButtonText(), "a");
  page.Update(200, 110, 0, 1);
  page.Update(310, 110, 0, 1); // the right arrow (300..332)
  EXPECT_TRUE(item->IsHighlighted());
  EXPECT_EQ(item->GetArrow(1)->GetColour(), 0xFFFFFF00u); // yellow, opaque
  EXPECT_EQ(item->GetArrow(0)->GetColour(), 0xFFFFFFFFu);
  page.Update(310, 110, FE_BUTTON_SELECT, 1);
  EXPECT_STREQ(item->GetButtonText(), "b");
  page.Update(80, 110, 0, 1);
  page.Update(80, 110, FE_BUTTON_SELECT, 1); // the left arrow (68..100)
  EXPECT_STREQ(item->GetButtonText(), "a");
  page.Update(200, 110, 0, 1);
  EXPECT_FALSE(item->IsHighlighted());
  EXPECT_EQ(item->GetArrow(0)->GetColour(), 0x7FFFFFFFu); // idle: white at transparency 128
}

// Below the 15-pixel label, the arrows still answer down through row 131; row 133 is outside, so
// the last click leaves a unchanged.
TEST_F(ScreenTest, ArrowsAnswerOverTheirWholePictureBelowAShortItem) {
  page.BeginInit(1, 0, 0, 0, 0, 0);
  // A 15-pixel label with 32 x 32 arrows at (68..100) and (300..332), rows 100..132.
  CMenuItem* const item = button(100, 100, 200, 15, 2, ITEM_CYCLE_ARROWS, "a|b|c|");
  const struct {
    int x, y;
    const char* shown;
  } clicks[] = {{310, 104, "b"}, {310, 128, "c"}, {80, 128, "b"}, {80, 131, "a"}, {80, 133, "a"}};
  // Each click is a release frame followed by a press frame, because a press held across frames
  // acts only once.
  for (const auto& click : clicks) {
    SCOPED_TRACE(testing::Message() << click.x << "," << click.y);
    page.Update(click.x, click.y, 0, 1);
    page.Update(click.x, click.y, FE_BUTTON_SELECT, 1);
    EXPECT_STREQ(item->GetButtonText(), click.shown);
  }
}

// This test uses the shared OPTIONS page of a fresh manager, so that the bound action can start a
// real transition; the page is emptied again at the end.
TEST_F(ScreenTest, ClickingOutsideTheArrowsCallsNothing) {
  CMenuManager* const m = fe_test::fresh_manager();
  CMenuScreen* const options = m->GetScreen("OPTIONS");
  options->BeginInit(1, 0, 0, 0, 0, 0);
  CMenuItem* const item =
      options->AddMenuItem("", "a|b|", 100, 100, 200, 20, ITEM_CYCLE_ARROWS, 0, 0, 0, 0, FONT_DEFAULT, 2,
                           "MainMenuToGameModes", 0, 0, 2, 0, 0, nullptr);
  item->ClickArrows(200, 110);
  // A click on the body, away from both arrows, leaves -1 as the last direction and does not run
  // the bound action.
  EXPECT_EQ(item->GetLastDirection(), -1);
  EXPECT_FALSE(m->IsTransitionRunning());
  item->ClickArrows(310, 110);
  EXPECT_TRUE(m->IsTransitionRunning()); // the bound action ran
  fe_test::settle();
  options->FreeElements();
}

// A press inside a box moves the typing focus to that box, and a press outside every box clears
// the focus.
TEST_F(ScreenTest, SelectMovesTypingFocus) {
  page.BeginInit(0, 0, 0, 0, 0, 2);
  RECT a, b;
  SetRect(a, 100, 100, 100, 12);
  SetRect(b, 100, 200, 100, 12);
  CFETextEntry* const first = page.AddTextEntry(a, 10, FONT_DEFAULT, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0);
  CFETextEntry* const second = page.AddTextEntry(b, 10, FONT_DEFAULT, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0);
  page.Update(150, 105, FE_BUTTON_SELECT, 1);
  EXPECT_EQ(page.GetFocusedEntry(), first);
  page.OnChar('k');
  page.Update(150, 205, FE_BUTTON_SELECT, 1);
  EXPECT_EQ(page.GetFocusedEntry(), second);
  EXPECT_FALSE(first->IsHighlighted());
  page.Update(5, 5, FE_BUTTON_SELECT, 1);
  EXPECT_EQ(page.GetFocusedEntry(), nullptr);
  page.OnChar('z'); // no focus: dropped
  char text[16];
  first->GetText(text, sizeof(text));
  EXPECT_STREQ(text, "k");
  second->GetText(text, sizeof(text));
  // The second box was never typed into, and it reads back as a single space.
  EXPECT_STREQ(text, " ");
}

// Typing '\r' ends typing, so c and d are dropped; the box takes characters again only after a
// fresh release and press on it.
TEST_F(ScreenTest, ReturnEndsTypingUntilTheBoxIsClickedAgain) {
  page.BeginInit(0, 0, 0, 0, 0, 1);
  RECT a;
  SetRect(a, 100, 100, 100, 12);
  CFETextEntry* const box = page.AddTextEntry(a, 10, FONT_DEFAULT, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0);
  page.Update(150, 105, FE_BUTTON_SELECT, 1);
  for (const char c : {'a', 'b', '\r', 'c', 'd'}) page.OnChar(c);
  char text[16];
  box->GetText(text, sizeof(text));
  EXPECT_STREQ(text, "ab");
  page.Update(150, 105, 0, 1);
  page.Update(150, 105, FE_BUTTON_SELECT, 1);
  page.OnChar('e');
  box->GetText(text, sizeof(text));
  EXPECT_STREQ(text, "abe");
}

TEST_F(ScreenTest, KeyboardModeMovesTheHighlightAndRepeats) {
  page.BeginInit(3, 0, 0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) button(100, 100 + i * 30, 50, 20, 2);
  const auto highlighted = [this] {
    for (int i = 0; i < page.GetButtonCount(); ++i)
      if (page.GetButton(i)->IsHighlighted()) return i;
    return -1;
  };
  // These are the mask bits for "previous" and "next"; the last argument 0 to Update selects
  // keyboard mode instead of pointer routing.
  constexpr int PREVIOUS = 4, NEXT = 8;
  // Each 0.1 s frame lasts as long as a changed mask must hold before it is taken (716), so the
  // changes in the next steps are taken at once.
  MenuMgr()->SetFrameTime(0.1f);
  // "previous" with nothing highlighted ends on the last button.
  page.Update(0, 0, PREVIOUS, 0);
  EXPECT_EQ(highlighted(), 2);
  page.Update(0, 0, 0, 0);
  // A frame with an empty mask does not clear the highlight, so it is cleared here before testing
  // "next".
  page.UnhighlightAll();
  page.Update(0, 0, NEXT, 0); // "next" with nothing highlighted takes the first
  EXPECT_EQ(highlighted(), 0);
  page.Update(0, 0, 0, 0);
  // A held "next": once at once, again after more than 2.0 s, then at every
  // frame that passes 0.1 s (frames of 0.125 s here).
  MenuMgr()->SetFrameTime(0.125f);
  page.Update(0, 0, NEXT, 0);
  EXPECT_EQ(highlighted(), 1);
  // Sixteen frames of 0.125 s make exactly 2.0 s, which is not more than 2.0 s, so no repeat fires
  // yet.
  for (int i = 0; i < 16; ++i) page.Update(0, 0, NEXT, 0); // 2.0 s held
  EXPECT_EQ(highlighted(), 1);
  page.Update(0, 0, NEXT, 0); // 2.125 s
  EXPECT_EQ(highlighted(), 2);
  page.Update(0, 0, NEXT, 0);
  // "Next" from the last of the three buttons goes around to the first.
  EXPECT_EQ(highlighted(), 0); // wrapped
  page.Update(0, 0, NEXT, 0);
  EXPECT_EQ(highlighted(), 1);
  // A change needs 0.1 s of changed masks before it is taken.
  page.Update(0, 0, 0, 0); // 0.125 s since the last taken mask
  MenuMgr()->SetFrameTime(0.02f);
  page.Update(0, 0, NEXT | PREVIOUS, 0); // taken: previous moves, then next waits for its latch
  EXPECT_EQ(highlighted(), 0);
  page.Update(0, 0, 0, 0); // 0.02 s: too soon, nothing changes
  page.Update(0, 0, PREVIOUS, 0);
  EXPECT_EQ(highlighted(), 0);
}

} // namespace
