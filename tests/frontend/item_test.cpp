// Menu items: the option-string grammar, option stepping and wrapping, the
// arrow rules, highlight and colour states, the wobble, and the limits of the
// fixed option storage.
#include "fe_test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

class ItemTest : public ::testing::Test {
protected:
  void SetUp() override { fe_test::enter_data_folder(); }
  CMenuItem item;
  void make(const char* options, uint32_t type, uint32_t state = ITEM_STATE_NORMAL, const char* action = "") {
    item.Create("feg\\quit_y.tga", options, 100, 100, 200, 20, type, state, 0, 0, 0, FONT_DEFAULT, 2, action,
                0, 0, 3, 0, 0, nullptr);
  }
};

TEST_F(ItemTest, OptionGrammar) {
  struct Case {
    const char* options;
    int count;
    int current;
    const char* shown;
  };
  const Case cases[] = {
      {"Off|On|", 2, 0, "Off"},
      {"Off|On", 1, 0, "Off"},
      {"", 0, 0, ""},
      {"Easy|*Normal|Hard|", 3, 1, "Normal"},
      {"1|2|*3|4|5|", 5, 2, "3"},
      {"|||||||", 7, 0, ""},
      {"A|B|*C", 2, 2, ""}, // the star marks the entry after the last "|": nothing stored there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    make(c.options, ITEM_CYCLE);
    EXPECT_EQ(item.GetOptionCount(), c.count);
    EXPECT_EQ(item.GetCyclableTextItem(), c.current);
    EXPECT_STREQ(item.GetButtonText(), c.shown);
  }
}

TEST_F(ItemTest, OverlongOptionsAreClippedNotOverrun) {
  // 30 entries of 40 characters: only 24 entries of 23 characters are kept.
  std::string options;
  for (int i = 0; i < 30; ++i) options += std::string(40, static_cast<char>('a' + i % 26)) + "|";
  options += "*";
  make(options.c_str(), ITEM_CYCLE);
  EXPECT_EQ(item.GetOptionCount(), ITEM_MAX_OPTIONS);
  EXPECT_EQ(item.GetCyclableTextItem(), 0); // a star past the storage falls back to the first entry
  EXPECT_EQ(std::string(item.GetOption(0)), std::string(23, 'a'));
  EXPECT_EQ(std::string(item.GetOption(23)), std::string(23, 'x'));
  EXPECT_STREQ(item.GetOption(24), "");
  item.SetButtonText(std::string(60, 'Z').c_str(), 1);
  EXPECT_EQ(std::string(item.GetButtonText()), std::string(23, 'Z'));
  EXPECT_EQ(std::string(item.GetOption(1)), std::string(23, 'b')); // the neighbour is untouched
  item.SetTextureName("feg\\a_very_long_texture_name.tga");
  EXPECT_EQ(std::string(item.GetTextureName()).size(), 19u);
}

TEST_F(ItemTest, ActivateStepsRightAndWraps) {
  make("a|b|c|", ITEM_CYCLE);
  const char* expected[] = {"b", "c", "a", "b"};
  for (const char* shown : expected) {
    item.Activate();
    EXPECT_STREQ(item.GetButtonText(), shown);
  }
  EXPECT_EQ(item.GetLastDirection(), 1);
}

TEST_F(ItemTest, ArrowsStepBothWaysAndWrap) {
  make("a|b|c|", ITEM_CYCLE_ARROWS);
  const RECT left = item.GetLeftArrowRect();
  const RECT right = item.GetRightArrowRect();
  // Arrows of type 32768 sit just outside the item: (68, 100) and (300, 100), 32 x 32.
  EXPECT_EQ(left.left, 68);
  EXPECT_EQ(right.left, 300);
  item.ClickArrows(left.left + 5, left.top + 5);
  EXPECT_STREQ(item.GetButtonText(), "c"); // left from the first wraps to the last
  EXPECT_EQ(item.GetLastDirection(), 0);
  item.ClickArrows(right.left + 5, right.top + 5);
  EXPECT_STREQ(item.GetButtonText(), "a");
  EXPECT_EQ(item.GetLastDirection(), 1);
  item.ClickArrows(200, 110); // on the body, outside both arrows
  EXPECT_STREQ(item.GetButtonText(), "a");
  EXPECT_EQ(item.GetLastDirection(), -1);
  // The hit rectangle widens over the arrows.
  const RECT hit = item.GetHitRect();
  EXPECT_EQ(hit.left, 68);
  EXPECT_EQ(hit.right, 332);
}

TEST_F(ItemTest, EmptyListNeverLeavesItsStorage) {
  make("", ITEM_CYCLE_ARROWS);
  item.ChangeOption(false);
  item.ChangeOption(false);
  EXPECT_EQ(item.GetCyclableTextItem(), 0);
  EXPECT_STREQ(item.GetButtonText(), "");
}

TEST_F(ItemTest, ArrowGeometryByType) {
  struct Case {
    uint32_t type;
    int rise, inset;
    RECT left, right, hit;
  };
  // Item rectangle (100, 100)-(300, 120).  The hit rectangle takes in the
  // whole of both arrows, which reach below the item's 20 pixels.
  const Case cases[] = {
      {ITEM_PICTURE_ARROWS, 0, 0, {68, 100, 100, 132}, {300, 100, 332, 132}, {68, 100, 332, 132}},
      {ITEM_CYCLE_INSET_ARROWS, -2, 10, {78, 98, 110, 130}, {290, 98, 322, 130}, {78, 98, 322, 130}},
      {ITEM_CYCLE_ARROWS, 4, 0, {68, 104, 100, 136}, {300, 104, 332, 136}, {68, 100, 332, 136}},
      // Cursor marks are 8 x 8; their hit areas reach 4 further out and down.
      {ITEM_CYCLE_CURSORS, 0, 0, {86, 100, 98, 112}, {304, 100, 316, 112}, {86, 100, 316, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    item.Create("", "x|", 100, 100, 200, 20, c.type, 0, 0, 0, 0, FONT_DEFAULT, 2, "", 0, 0, 3, c.rise,
                c.inset, nullptr);
    const RECT l = item.GetLeftArrowRect(), r = item.GetRightArrowRect(), h = item.GetHitRect();
    EXPECT_EQ((std::array<LONG, 4>{l.left, l.top, l.right, l.bottom}),
              (std::array<LONG, 4>{c.left.left, c.left.top, c.left.right, c.left.bottom}));
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}),
              (std::array<LONG, 4>{c.right.left, c.right.top, c.right.right, c.right.bottom}));
    EXPECT_EQ((std::array<LONG, 4>{h.left, h.top, h.right, h.bottom}),
              (std::array<LONG, 4>{c.hit.left, c.hit.top, c.hit.right, c.hit.bottom}));
  }
}

TEST_F(ItemTest, HighlightColoursAndStates) {
  make("", ITEM_PICTURE);
  item.Highlight();
  EXPECT_TRUE(item.IsHighlighted());
  EXPECT_EQ(item.GetState(), ITEM_STATE_HIGHLIGHTED);
  EXPECT_EQ(item.GetQuadColour(), ITEM_COLOUR_GLOW);
  item.Unhighlight();
  EXPECT_EQ(item.GetState(), ITEM_STATE_NORMAL);
  EXPECT_EQ(item.GetQuadColour(), ITEM_COLOUR_IDLE);

  // Disabled: reports highlighted, keeps state 4 and its colour.
  item.SetColour(10, 20, 30, 0);
  item.Disable();
  item.Highlight();
  EXPECT_TRUE(item.IsHighlighted());
  EXPECT_EQ(item.GetState(), ITEM_STATE_DISABLED);
  EXPECT_EQ(item.GetQuadColour(), 0x000A141Eu);

  // Greyed keeps its colour when highlighted, goes idle when unhighlighted.
  item.Enable();
  item.SetColour(192, 192, 192, 126);
  item.Highlight();
  EXPECT_EQ(item.GetQuadColour(), ITEM_COLOUR_GREYED);
  item.Unhighlight();
  EXPECT_EQ(item.GetQuadColour(), ITEM_COLOUR_IDLE);

  // Dimmed: glows when highlighted, never pulses, idle grey afterwards.
  item.SetColour(128, 128, 128, 3);
  item.Highlight();
  MenuMgr()->SetFrameTime(0.05f);
  item.Draw();
  EXPECT_EQ(item.GetQuadColour(), ITEM_COLOUR_GLOW);
  item.Unhighlight();
  item.Draw();
  EXPECT_EQ(item.GetQuadColour(), ITEM_COLOUR_IDLE);
}

TEST_F(ItemTest, FixedStateDrawsWhite) {
  make("", ITEM_PICTURE, ITEM_STATE_FIXED);
  MenuMgr()->SetFrameTime(0.02f);
  item.Draw();
  EXPECT_EQ(item.GetQuadColour() & 0x00FFFFFF, 0x00FFFFFFu);
  item.Highlight();
  EXPECT_EQ(item.GetState(), ITEM_STATE_FIXED);
  item.Draw();
  EXPECT_EQ(item.GetQuadColour() & 0x00FFFFFF, 0x00FFFFFFu);
}

TEST_F(ItemTest, PulseGoesBetween196And255) {
  make("", ITEM_PICTURE);
  item.Highlight();
  MenuMgr()->SetFrameTime(0.0f);
  int lowest = 255, highest = 0;
  for (int i = 0; i < 120; ++i) {
    item.Draw();
    lowest = std::min(lowest, item.GetPulseLevel());
    highest = std::max(highest, item.GetPulseLevel());
  }
  EXPECT_EQ(lowest, 196);
  EXPECT_EQ(highest, 255);
  EXPECT_EQ(item.GetQuadColour() & 0xFF, 0u); // yellow: no blue
}

TEST_F(ItemTest, WobbleShakesAndSettlesHome) {
  make("", ITEM_PICTURE);
  item.Highlight();
  MenuMgr()->SetFrameTime(0.031f);
  const int expected[] = {-1, -2, -3, -2, -1, 0, 1, 2, 3, 2};
  for (const int offset : expected) {
    item.Draw();
    EXPECT_EQ(item.GetWobbleOffset(), offset);
  }
  item.Unhighlight();
  for (int i = 0; i < 10; ++i) item.Draw();
  EXPECT_EQ(item.GetWobbleOffset(), 0);
  // The quad is back on its rectangle: bottom-left corner at (100, 120).
  EXPECT_EQ(item.GetQuad()[0].x, 100.0f);
  EXPECT_EQ(item.GetQuad()[0].y, 120.0f);
}

TEST_F(ItemTest, OffsetIsRelativeToHome) {
  make("a|", ITEM_CYCLE);
  item.SetOffset(5, 0);
  item.SetOffset(5, 0);
  EXPECT_EQ(item.GetQuad()[1].x, 105.0f);
  item.SetOffset(0, 0);
  EXPECT_EQ(item.GetQuad()[1].x, 100.0f);
  EXPECT_EQ(item.GetQuad()[1].y, 100.0f);
}

} // namespace
