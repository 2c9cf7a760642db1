// "FIXTURES": the fixtures of the competition under way, fifteen lines to a
// page; "TSSCORECARD": the match scorecard over the four innings of a Test.
#include "frontend/competitions/competition_layout.h"
#include "frontend/competitions/competitions.h"

#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// BuildFixtures starts a page at fixture 0 when g_fixturesPage is non-zero and at fixture 15
// otherwise, so the two pages together cover fixtures 0 to 29.
constexpr int LINES = 15;
enum Sprite { EMBLEM };
// Roles 0 to 14 are the fixture lines and 15 is the title, which matches the LINES + 1 entries
// that make_blocks fills.
enum Block { LINE_1, TITLE = LINE_1 + LINES };
enum Item { NEXT };

// Indexed by fixture number. fixture_date returns an empty string for any index outside 0 to 29,
// so lines past the table get an empty date.
constexpr const char* FIXTURE_DATES[30] = {
    "May 14th", "May 15th", "May 15th", "May 16th", "May 16th", "May 17th", "May 18th", "May 19th",
    "May 19th", "May 20th", "May 20th", "May 21st", "May 22nd", "May 22nd", "May 23rd", "May 23rd",
    "May 24th", "May 24th", "May 25th", "May 26th", "May 26th", "May 27th", "May 27th", "May 28th",
    "May 29th", "May 29th", "May 30th", "May 30th", "May 31st", "May 31st"};

// Only the first sprite carries a role (EMBLEM), so that Init can find it and colour it.
constexpr SpriteDef SPRITES[] = {
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, EMBLEM),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    FE_FRM4,
    fe_still("feg\\fixtur_7.tga", 96, 133, 256, 64, 4),
    fe_still("feg\\fixtur_8.tga", 352, 133, 256, 64, 4),
    fe_still("feg\\fixtur_5.tga", 96, 138, 256, 256, 3),
    fe_still("feg\\fixtur_6.tga", 352, 138, 256, 256, 3),
    fe_still("feg\\fix_titl.tga", 52, 0, 256, 128, 2),
    FE_FRM3B,
    FE_FRM4B,
    FE_FRM5,
    FE_FRM6,
};

// Fourteen lines down the list, the fifteenth under the next button.
constexpr std::array<TextBlockDef, LINES + 1> make_blocks() {
  std::array<TextBlockDef, LINES + 1> blocks{};
  for (int i = 0; i < LINES; ++i)
    blocks[LINE_1 + i] = TextBlockDef{.rect = FERect(102, i < 14 ? 153 + 16 * i : 376, 443, 16),
                                      .text = " ",
                                      .font = 4,
                                      .colourIndex = 1,
                                      .z = 4,
                                      .role = LINE_1 + i};
  blocks[TITLE] = TextBlockDef{
      .rect = FERect(64, 100, 512, 18), .text = " ", .font = 9, .colourIndex = 2, .z = 4, .role = TITLE};
  return blocks;
}
constexpr auto BLOCKS = make_blocks();

constexpr MenuItemDef BUTTONS[] = {
    {.texture = "feg\\next.tga",
     .x = 463,
     .y = 404,
     .width = 64,
     .height = 32,
     .font = 0,
     .labelColour = 2,
     .action = "ToggleFixturesPage",
     .z = 2,
     .role = NEXT},
    fe_back_button(),
};

// A fixture outside [0, FIXTURES_MAX) leaves the text as " ", which blanks the line. A body that
// begins with a space gets no date prefix, even when dated is set.
void set_line(CMenuScreen& page, const int line, const int fixture, const bool dated) {
  char text[160] = " ";
  if (fixture >= 0 && fixture < FIXTURES_MAX) {
    char body[128];
    FixtureLine(body, sizeof body, fixture, team_name_mixed, true);
    if (dated && body[0] != ' ')
      std::snprintf(text, sizeof text, "%s - %s", fixture_date(fixture), body);
    else
      std::snprintf(text, sizeof text, "%s", body);
  }
  // Every call writes its line, including a blank one, so text left by an earlier page cannot
  // remain.
  page.FindTextBlock(LINE_1 + line)->SetText(104, text);
}

void set_title(CMenuScreen& page, const char* const title) {
  CFETextBlock* const block = page.FindTextBlock(TITLE);
  // Centre is called after SetText, so it acts on the new title.
  block->SetText(104, title);
  block->Centre();
}

} // namespace

const char* fixture_date(const int fixture) {
  // The bound comes from the table's own size, 30, not from FIXTURES_MAX.
  return fixture >= 0 && fixture < static_cast<int>(std::size(FIXTURE_DATES)) ? FIXTURE_DATES[fixture] : "";
}

void CMSFixtures::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES, .textBlocks = BLOCKS});
  // This relies on the EMBLEM role that SPRITES gives to the emblem sprite.
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSFixtures::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // The latch is set again on every update in which the select bit is clear. OnSelect ignores
  // presses while the latch is zero.
  if ((mask & FE_BUTTON_SELECT) == 0) m_bSelectLatch = 1;
}

void CMSFixtures::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  CMenuScreen::OnSelect(x, y);
  // The base handler has run the button's action by now, so the list is rebuilt with whatever page
  // g_fixturesPage holds after it.
  if (FindButton(NEXT)->IsHighlighted()) BuildFixtures();
}

void CMSFixtures::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // The page is reset only when a load is pending. Clearing the flag afterwards means later
  // transitions keep the page currently shown.
  if (!fe->IsLoadPending()) return;
  g_fixturesPage = 1;
  BuildFixtures();
  fe->SetLoadPending(0);
}

void CMSFixtures::BuildFixtures() {
  const int first = g_fixturesPage != 0 ? 0 : LINES;
  switch (g.tmnt_mode) {
  case TMNT_WORLDCUP:
    set_title(*this, "World Cup Fixtures");
    for (int i = 0; i < LINES; ++i) set_line(*this, i, first + i, true);
    break;
  case TMNT_KNOCKOUT: {
    set_title(*this, "Knockout Fixtures");
    // A quarter-final shows 4 lines, a semi-final 2, the final 1, and any other stage 0.
    const int shown = g.tmnt_stage == KO_QUARTER_FINALS ? 4
                      : g.tmnt_stage == KO_SEMI_FINALS  ? 2
                      : g.tmnt_stage == KO_FINAL        ? 1
                                                        : 0;
    // For a stage past the final the title changes but the lines keep their old text.
    if (g.tmnt_stage > KO_FINAL) break;
    // Lines past the stage's fixtures are blanked, whatever an earlier list left there.
    for (int i = 0; i < LINES; ++i) set_line(*this, i, i < shown ? i : -1, false);
    break;
  }
  case TMNT_WORLDSERIES:
    set_title(*this, "World Series Fixtures");
    for (int i = 0; i < LINES; ++i) {
      const int n = first + i;
      set_line(*this, i, n < g.fixture_count ? n : -1, true);
    }
    break;
  default:
    break;
  }
}

// ---- Test-series scorecard ---------------------------------------------------------------------------

void CMSTSScorecard::Init() {
  CMSScorecard::Init();
  // There is one option for each of the four innings, and the caption code reads the chosen index
  // back.
  FindButton(INNINGS)->SetOptions(" 01 | 02 | 03 | 04 |");
}

void CMSTSScorecard::ShowCaption() {
  static const char* const ORDINAL[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th"};
  char text[192];
  ViewTitleText(text, sizeof text);
  std::string caption = text;
  // Example: inn 3 gives 3 & 2 = 2, so " - 2nd Innings". Inns 0 and 1 give " - 1st Innings".
  const int inn = std::clamp(FindButton(INNINGS)->GetCyclableTextItem(), 0, INNINGS_MAX - 1);
  if (g.num_innings > 2) caption += (inn & 2) != 0 ? " - 2nd Innings" : " - 1st Innings";
  // The day is added only for a match of more than one day and only while the innings on view is
  // g.game_inning. Day 0 shows as "1st Day", and the clamp keeps the index inside ORDINAL.
  if (g.match_days > 1 && inn == g.game_inning) {
    caption += " - ";
    caption += ORDINAL[std::clamp<int>(g.day, 0, 8)];
    caption += " Day";
  }
  FindText(VIEW_CAPTION)->SetText(104, caption.c_str());
}

void CMSTSScorecard::TransitionIn() {
  // The flag is read before the base TransitionIn runs, so the caption follows the state at
  // arrival whatever the base call does with the flag.
  const bool building = MenuMgr()->IsLoadPending() != 0;
  CMSScorecard::TransitionIn();
  if (building) ShowCaption();
}

void CMSTSScorecard::OnSelect(const int x, const int y) {
  CMSScorecard::OnSelect(x, y);
  // A select can move the innings item, so the caption is rebuilt after every one.
  ShowCaption();
}

void CMSTSScorecard::TransitionOut() {
  CMSScorecard::TransitionOut();
  // While the fade reports true nothing is reset. Once it is over, the next arrival starts on the
  // first innings and on the scorecard view.
  if (MenuMgr()->FadeOut()) return;
  FindButton(INNINGS)->SetCurrentOption(0);
  FindButton(VIEW)->SetCurrentOption(VIEW_SCORECARD);
}
