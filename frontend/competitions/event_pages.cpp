// The event pages between matches: the knockout bracket, the Sharjah table,
// the Test series, and the group tables of the World Cup and World Series.
#include "frontend/competitions/competition_layout.h"
#include "frontend/competitions/competitions.h"

#include "frontend/fe_actions.h"
#include "frontend/menu_manager.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The roles the event pages share: the emblem, the badges of the next match
// and the pieces of its panel.
enum EventSprite {
  // Roles start at 0 and are shared by every event page, so each page's layout must give these
  // roles to the sprites they name.
  EMBLEM,
  BADGE_1,
  BADGE_2,
  NEXT_PANEL_1,
  NEXT_PANEL_2,
  // The help bar takes FE_BAR_PIECES consecutive roles from HELP_BAR, one per piece, so FAINT_1 is
  // the first role after them.
  HELP_BAR,
  FAINT_1 = HELP_BAR + FE_BAR_PIECES, // the pictures drawn faint, as the emblem is
  FAINT_2,
  FAINT_3,
};

// The two badges of the next fixture; a team outside 0..19 leaves a badge as it was.
void set_fixture_badges(CMenuScreen& page) {
  // g.match is clamped to FIXTURES_MAX - 1, so a count past the end still reads a valid row (the
  // last one).
  const int fixture = std::min<int>(g.match, FIXTURES_MAX - 1);
  for (int side = 0; side < 2; ++side) {
    const int team = g.fixture_teams[fixture][side];
    // The page must hold both badge roles, because the sprite found is used without a check.
    if (team < TEAM_COUNT) page.FindSprite(side == 0 ? BADGE_1 : BADGE_2)->SetName(team_badge(team));
  }
}

// Whether the current fixture has two different teams.
bool next_match_exists() {
  // A fixture counts only while g.match is below g.fixture_count. A row whose two entries name the
  // same team counts as no match.
  const int fixture = std::min<int>(g.match, FIXTURES_MAX - 1);
  return g.match < g.fixture_count && g.fixture_teams[fixture][0] != g.fixture_teams[fixture][1];
}

// A role the page lacks is skipped silently; x is forwarded with the text.
void set_text(CMenuScreen& page, const int role, const int x, const char* const text) {
  if (CFEText* const element = page.FindText(role)) element->SetText(x, text);
}
void set_block(CMenuScreen& page, const int role, const int x, const char* const text) {
  if (CFETextBlock* const element = page.FindTextBlock(role)) element->SetText(x, text);
}

// The venue of the current fixture at one of the four English grounds; ""
// for any other ground.
const char* english_venue() {
  // Only ground numbers 6 to 9 have a phrase here; any other ground gives "".
  switch (g.fixture_ground[std::min<int>(g.match, FIXTURES_MAX - 1)]) {
  case 6:
    return "at Lords";
  case 7:
    return "at The Oval";
  case 8:
    return "at Nottingham";
  case 9:
    return "at Leeds";
  default:
    return "";
  }
}

// The table pages' lines: a team's code and its four figures (played, won,
// lost, points) a line.
constexpr int TABLE_COLUMNS = 4;
enum TableBlock { CODE_1 };
enum TableNumber { FIGURE_1 };
constexpr NumberDef table_figure(const int x, const int y, const int width, const int z, const int line,
                                 const int column, const int value = 0) {
  // Every figure is 14 pixels high in font 4, colour 7. value defaults to 0, and the World Series
  // page passes -1.
  return NumberDef{.rect = FERect(x, y, width, 14),
                   .value = value,
                   .font = 4,
                   .colourIndex = 7,
                   .z = z,
                   .role = FIGURE_1 + TABLE_COLUMNS * line + column};
}

// Standings row `row` on the table's line `line`.
void table_row(CMenuScreen& page, const int row, const int line, const int x) {
  // standings_order maps the table position to a team. A team index past the table leaves that
  // line as it was.
  const int team = standings_order[row];
  if (team >= TEAM_COUNT) return;
  set_block(page, CODE_1 + line, x, team_code[team]);
  // Lost is derived as played minus won, so any game not won counts as lost. For example, 5 played
  // and 3 won shows 2 lost.
  const int values[TABLE_COLUMNS] = {standings_played[team], standings_won[team],
                                     standings_played[team] - standings_won[team], standings_points[team]};
  // All four figure roles of the line must exist, because FindNumber is used unchecked.
  for (int c = 0; c < TABLE_COLUMNS; ++c)
    page.FindNumber(FIGURE_1 + TABLE_COLUMNS * line + c)->SetValue(values[c]);
}

// The next match's panel: its two pieces, the badges and, when the page has one, the help bar.
void offset_next_match(CMenuScreen& page, const bool help_bar, const int dx, const int dy) {
  // The two panel pieces and both badges get the same offset, so they move as one block. The help
  // bar follows only when the page has one.
  for (const int s : {NEXT_PANEL_1, BADGE_1, BADGE_2, NEXT_PANEL_2}) page.FindSprite(s)->SetOffset(dx, dy);
  if (help_bar)
    for (int piece = 0; piece < FE_BAR_PIECES; ++piece) page.FindSprite(HELP_BAR + piece)->SetOffset(dx, dy);
}

} // namespace

// ---- Knockout bracket ------------------------------------------------------------------------------

namespace {
// The bracket's names: quarter-finalists, semi-finalists, finalists; then the venue.
enum KnockoutBlock {
  // Roles 0 to 7 are the quarter-finalists, 8 to 11 the semi-finalists, 12 and 13 the finalists,
  // and 14 is the venue line.
  KO_QUARTER = 0,
  KO_SEMI = KO_QUARTER + 8,
  KO_FINALIST = KO_SEMI + 4,
  KO_VENUE = KO_FINALIST + 2
};
} // namespace

void CMSKnockout::Init() {
  // The panel's top-left is (50, 74), so panel_badge places the badges at x 71 and 200, y 99,
  // under its heading.
  static constexpr auto SPRITES = fe_rows<SpriteDef>(
      fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM), FE_FRM1, FE_FRM2, FE_FRM3, FE_FRM4,
      fe_still("feg\\ko_titl1.tga", 52, 0, 256, 128, 2), fe_still("feg\\ko_titl2.tga", 308, 0, 128, 64, 2),
      fe_still("feg\\ko_crt1.tga", 64, 229, 256, 256, 4), fe_still("feg\\ko_crt2.tga", 320, 229, 256, 256, 4),
      fe_help_bar({.x = 119, .y = 235, .middle = 96, .z = 5, .role = HELP_BAR}),
      fe_still("feg\\nextmtc1.tga", 50, 74, 256, 128, 5, NEXT_PANEL_1),
      panel_badge("feg\\tb_aus.tga", 50, 74, 0, 5, BADGE_1),
      panel_badge("feg\\tb_ban.tga", 50, 74, 1, 5, BADGE_2), FE_FRM3B, FE_FRM4B, FE_FRM5, FE_FRM6,
      fe_still("feg\\nextmtc2.tga", 306, 74, 64, 128, 5, NEXT_PANEL_2));
  // These four y values serve both halves of the bracket, through i % 4.
  static constexpr int ROW_Y[4] = {264, 294, 407, 437};
  std::vector<TextBlockDef> blocks;
  // Quarter-finalists 0 to 3 sit in the left column at x 86 in font 10. Places 4 to 7 sit on the
  // right at x 364 in font 4.
  for (int i = 0; i < 8; ++i)
    blocks.push_back({.rect = FERect(i < 4 ? 86 : 364, ROW_Y[i % 4], 100, 11),
                      .font = i < 4 ? 10 : 4,
                      .colourIndex = 1,
                      .z = 5,
                      .role = KO_QUARTER + i});
  // Semi-finalists 0 and 1 sit at x 112 and the other two at x 362, at y 336 or 366.
  for (int i = 0; i < 4; ++i)
    blocks.push_back({.rect = FERect(i < 2 ? 112 : 362, 336 + 30 * (i % 2), 100, 11),
                      .font = 4,
                      .colourIndex = 1,
                      .z = 5,
                      .role = KO_SEMI + i});
  // Both finalists share x 234 and differ only in y (348 and 411).
  for (int i = 0; i < 2; ++i)
    blocks.push_back({.rect = FERect(234, i == 0 ? 348 : 411, 100, 11),
                      .font = 4,
                      .colourIndex = 1,
                      .z = 5,
                      .role = KO_FINALIST + i});
  // The venue line is at z 6, one above the bracket names.
  blocks.push_back(
      {.rect = FERect(137, 240, 136, 11), .font = 4, .colourIndex = 1, .z = 6, .role = KO_VENUE});
  // The buttons are staggered down the column, one for each EventButton, all at z 3.
  static constexpr MenuItemDef BUTTONS[] = {
      event_button(EVENT_PLAY, 313, 70, 3),        event_button(EVENT_SCORECARD, 347, 93, 3),
      event_button(EVENT_STATISTICS, 393, 119, 3), event_button(EVENT_FIXTURES, 431, 145, 3),
      event_button(EVENT_RECORDS, 400, 170, 3),    event_button(EVENT_SAVE, 431, 196, 3),
      event_button(EVENT_QUIT, 473, 222, 3),
  };
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES, .textBlocks = blocks});
  // The badges can be scaled and the emblem coloured only after fe_build_layout has created their
  // sprites.
  fit_panel_badges(*this, {BADGE_1, BADGE_2});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSKnockout::FillBracket() {
  // A quarter-final place not yet drawn keeps what it showed.
  for (int i = 0; i < 8; ++i) {
    // A quarter-final slot holding an index past the team table is skipped, so its block keeps its
    // earlier text.
    const uint8_t team = g.knockout_quarter_finalists[i];
    if (team >= TEAM_COUNT) continue;
    CFETextBlock* const block = FindTextBlock(KO_QUARTER + i);
    block->SetText(i < 4 ? 86 : 364, team_name_short[team]);
    // After the text is set, the block is aligned at x 147 on the left or x 496 on the right.
    block->AlignAt(i < 4 ? 147 : 496, 1);
  }
  for (int i = 0; i < 4; ++i) {
    const uint8_t team = g.knockout_semi_finalists[i];
    CFETextBlock* const block = FindTextBlock(KO_SEMI + i);
    // Unlike the quarter-finals, a semi-final slot with no team is cleared to " ".
    block->SetText(i < 2 ? 112 : 362, team < TEAM_COUNT ? team_name_short[team] : " ");
    block->AlignAt(i < 2 ? 163 : 477, 1);
  }
  for (int i = 0; i < 2; ++i) {
    const uint8_t team = g.knockout_finalists[i];
    CFETextBlock* const block = FindTextBlock(KO_FINALIST + i);
    // A finalist slot with no team is likewise cleared to " ", and both names align at x 317.
    block->SetText(234, team < TEAM_COUNT ? team_name_short[team] : " ");
    block->AlignAt(317, 1);
  }
}

void CMSKnockout::Refresh() {
  if (g.tmnt_stage > KO_FINAL) return; // the hand-off to the winner page follows
  // Between rounds the panel is empty rather than showing the match just played.
  const bool next = next_match_exists();
  // Badges are renamed only for a real fixture. Otherwise both are pushed out by FE_HIDE_OFFSET on
  // x while the panel pieces stay in place.
  if (next) set_fixture_badges(*this);
  for (const int badge : {BADGE_1, BADGE_2}) FindSprite(badge)->SetOffset(next ? 0 : FE_HIDE_OFFSET, 0);
  FillBracket();
  CFETextBlock* const venue = FindTextBlock(KO_VENUE);
  // Only the final stage changes the wording. Centring after SetText centres the new text.
  venue->SetText(137, g.tmnt_stage == KO_FINAL ? "Final at Dhaka" : "at Dhaka");
  venue->Centre();
}

void CMSKnockout::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMSEventPage::Update(x, y, mask, mouseMode);
  // The help bar's middle piece is stretched three times wide every frame, after the shared Update
  // has run.
  FindSprite(HELP_BAR + FE_BAR_MIDDLE)->SetScale(3.0f, 1.0f);
}

void CMSKnockout::TransitionOut() {
  CMenuScreen::TransitionOut();
  // Only when FadeOut() returns false are the names blanked. The loop stops before KO_VENUE, so
  // the venue line keeps its text.
  if (MenuMgr()->FadeOut()) return;
  for (int block = KO_QUARTER; block < KO_VENUE; ++block) FindTextBlock(block)->SetText(664, " ");
}

const char* CMSKnockout::NextPage() { return g.tmnt_stage > KO_FINAL ? "KNOCKOUTWINNER" : nullptr; }
// The scorecard is always in the refused list. Statistics and records join it during the
// quarter-finals. The shared code blocks them only while g.match is 0.
bool CMSKnockout::Refused(const int button) {
  return button == EVENT_SCORECARD ||
         (g.tmnt_stage == KO_QUARTER_FINALS && (button == EVENT_STATISTICS || button == EVENT_RECORDS));
}

// ---- Sharjah table -------------------------------------------------------------------------------

namespace {
// The panel is built at x 662 and 918. Refresh's -600 offset brings it to x 62 and 318.
constexpr int PANEL_AWAY = 600; // the next-match panel is built this far right of its place
enum SharjahText { SH_FIXTURE_1 };
} // namespace

void CMSSharjah::Init() {
  // The badges and panel pieces share the panel corner (662, 267), so one offset moves them
  // together.
  static constexpr SpriteDef SPRITES[] = {
      fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM),
      FE_FRM1,
      FE_FRM2,
      fe_still("feg\\shrj_bg1.tga", 0, 352, 256, 128, 1),
      fe_still("feg\\shrj_bg2.tga", 256, 352, 256, 128, 1),
      fe_still("feg\\sh_title.tga", 52, 0, 256, 128, 2),
      fe_still("feg\\shrj_1.tga", 88, 78, 256, 256, 1),
      fe_still("feg\\shrj_2.tga", 344, 78, 64, 256, 1),
      fe_still("feg\\shjh_ty1.tga", 420, 112, 128, 256, 1),
      panel_badge("feg\\tb_aus.tga", 662, 267, 0, 5, BADGE_1),
      panel_badge("feg\\tb_ban.tga", 662, 267, 1, 5, BADGE_2),
      fe_still("feg\\nextmtc1.tga", 662, 267, 256, 128, 5, NEXT_PANEL_1),
      FE_FRM3,
      FE_FRM3B,
      fe_still("feg\\nextmtc2.tga", 918, 267, 64, 128, 5, NEXT_PANEL_2),
      fe_still("feg\\shrj_bg3.tga", 512, 352, 128, 128, 1),
      fe_still("feg\\shjh_ty2.tga", 548, 240, 64, 128, 1),
  };
  std::vector<TextBlockDef> blocks;
  std::vector<TextDef> texts;
  std::vector<NumberDef> numbers;
  // The four table lines lie at y 97, 111, 125 and 139. Figures sit 22 pixels apart from x 279,
  // each 19 wide except the points column at 25.
  for (int r = 0; r < 4; ++r) {
    const int y = 97 + 14 * r;
    blocks.push_back(
        {.rect = FERect(221, y, 59, 14), .font = 4, .colourIndex = 1, .z = 3, .role = CODE_1 + r});
    for (int c = 0; c < TABLE_COLUMNS; ++c)
      numbers.push_back(table_figure(279 + 22 * c, y, c < TABLE_COLUMNS - 1 ? 19 : 25, 3, r, c));
  }
  // Six fixture lines, 14 pixels apart from y 183.
  for (int i = 0; i < 6; ++i)
    texts.push_back({.rect = FERect(92, 183 + 14 * i, 272, 14),
                     .font = 4,
                     .colourIndex = 1,
                     .z = 3,
                     .role = SH_FIXTURE_1 + i});
  // Hit areas for the first four buttons. HITS is static, so the pointers stored below stay valid
  // after Init returns.
  static constexpr RECT HITS[] = {FERect(84, 441, 90, 20), FERect(192, 441, 95, 20), FERect(299, 441, 90, 20),
                                  FERect(394, 441, 95, 20)};
  // The array is not constexpr because hitRect and labelColour are changed before the build.
  MenuItemDef buttons[] = {
      event_button(EVENT_PLAY, 84, 441, 3),        event_button(EVENT_SCORECARD, 192, 441, 3),
      event_button(EVENT_STATISTICS, 299, 441, 3), event_button(EVENT_SAVE, 394, 441, 3),
      event_button(EVENT_QUIT, 498, 441, 3),
  };
  for (int i = 0; i < 4; ++i) buttons[i].hitRect = &HITS[i];
  // Label colour 4 replaces event_button's default of 2 on every button, including quit.
  for (MenuItemDef& b : buttons) b.labelColour = 4;
  fe_build_layout(
      *this,
      {.buttons = buttons, .texts = texts, .sprites = SPRITES, .numbers = numbers, .textBlocks = blocks});
  fit_panel_badges(*this, {BADGE_1, BADGE_2});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSSharjah::Refresh() {
  if (g.tmnt_stage != SH_TABLE) return; // the hand-off to the final follows
  if (next_match_exists()) {
    // The panel comes into view by undoing PANEL_AWAY. With no next match it is pushed down by
    // FE_HIDE_OFFSET while x stays at its built place, 600 to the right.
    offset_next_match(*this, false, -PANEL_AWAY, 0);
    set_fixture_badges(*this);
  } else {
    offset_next_match(*this, false, 0, FE_HIDE_OFFSET);
  }
  // Most wins first; a row only moves ahead on strictly more wins.
  int order[4] = {0, 1, 2, 3};
  // This is a swap sort that keeps index order among ties. For wins {1, 3, 3, 0} the order becomes
  // rows 1, 2, 0, 3.
  for (int i = 0; i < 4; ++i)
    for (int j = i; j < 4; ++j)
      if (g.sharjah_table[order[j]].won > g.sharjah_table[order[i]].won) std::swap(order[i], order[j]);
  for (int p = 0; p < 4; ++p) {
    const SharjahRow& row = g.sharjah_table[order[p]];
    // A row whose team index is out of range shows " " for its code, but its figures are still
    // written.
    set_block(*this, CODE_1 + p, 223, row.team < TEAM_COUNT ? team_code[row.team] : " ");
    // Played is won plus lost, and points are two per win. So 3 won and 1 lost gives 4 played and
    // 6 points.
    const int values[TABLE_COLUMNS] = {row.won + row.lost, row.won, row.lost, 2 * row.won};
    for (int c = 0; c < TABLE_COLUMNS; ++c) FindNumber(FIGURE_1 + TABLE_COLUMNS * p + c)->SetValue(values[c]);
  }
  char line[96];
  // Fixtures 0 to 5 use the mixed-case names, without grounds. A fixture out of range or undecided
  // shows as " ".
  for (int f = 0; f < 6; ++f) {
    FixtureLine(line, sizeof line, f, team_name_mixed, false);
    set_text(*this, SH_FIXTURE_1 + f, 97, line);
  }
}

const char* CMSSharjah::NextPage() { return g.tmnt_stage != SH_TABLE ? "SHARJAHFINAL" : nullptr; }
bool CMSSharjah::Refused(const int button) { return button == EVENT_SCORECARD || button == EVENT_STATISTICS; }

// ---- Test series --------------------------------------------------------------------------------

namespace {
constexpr int TS_LINES = 5;
enum TestSeriesText { TS_NAME_1, TS_NAME_2, TS_LINE_1 };
// Refresh sets this and OnSelect reads it. So the choice made at TS_OVER depends on a refresh
// having run after the last result.
uint8_t g_tsSeriesLevel = 0; // the sides were level at the last refresh

// One side's two innings of a Test: "345, 210-5 dec".
void FormatTestInnings(char* const buffer, const std::size_t size, const int runs1, const int runs2,
                       const int wickets1, const int wickets2, const int declared1, const int declared2) {
  FormatScoreText(buffer, size, runs1, runs2, wickets1, wickets2, declared1, declared2);
}

// Counts only the first g.num_tests fixtures, clamped to 0..FIXTURES_MAX. A team1 win counts -1
// and a team2 win +1. With winners team1, team2, team1 the count is -1, so team1 leads.
int series_leader_over_all() {
  int count = 0;
  const int n = std::clamp<int>(g.num_tests, 0, FIXTURES_MAX);
  for (int i = 0; i < n; ++i) {
    if (g.fixture_winner[i] == g.team1) --count;
    if (g.fixture_winner[i] == g.team2) ++count;
  }
  // Returns -1 when both have equal wins, including when neither has any.
  return count < 0 ? g.team1 : count > 0 ? g.team2 : -1;
}
} // namespace

void CMSTestSeries::Init() {
  static constexpr SpriteDef SPRITES[] = {
      fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM),
      FE_FRM1,
      FE_FRM2,
      fe_still("feg\\ts_scr1.tga", 214, 256, 256, 256, 1),
      fe_still("feg\\ts_scr2.tga", 470, 256, 128, 256, 1),
      fe_still("feg\\ts_title.tga", 52, 0, 256, 128, 2),
      fe_still("feg\\ts_v.tga", 287, 102, 64, 64, 3),
      fe_still("feg\\tb_aus.tga", 124, 60, 128, 128, 4, BADGE_1),
      fe_still("feg\\tb_ban.tga", 378, 60, 128, 128, 4, BADGE_2),
      FE_FRM3,
      FE_FRM3B,
  };
  // Two team names in font 9, then five result lines at y 310, 330, 345, 365 and 385.
  static constexpr TextDef TEXTS[] = {
      {.rect = FERect(87, 204, 209, 23), .font = 9, .colourIndex = 2, .z = 3, .role = TS_NAME_1},
      {.rect = FERect(345, 204, 209, 23), .font = 9, .colourIndex = 2, .z = 3, .role = TS_NAME_2},
      {.rect = FERect(264, 310, 400, 14), .font = 4, .colourIndex = 1, .z = 3, .role = TS_LINE_1},
      {.rect = FERect(264, 330, 400, 14), .font = 4, .colourIndex = 1, .z = 3, .role = TS_LINE_1 + 1},
      {.rect = FERect(264, 345, 400, 14), .font = 4, .colourIndex = 1, .z = 3, .role = TS_LINE_1 + 2},
      {.rect = FERect(264, 365, 400, 14), .font = 4, .colourIndex = 1, .z = 3, .role = TS_LINE_1 + 3},
      {.rect = FERect(264, 385, 400, 14), .font = 4, .colourIndex = 1, .z = 3, .role = TS_LINE_1 + 4},
  };
  // The scorecard button keeps its usual picture but triggers "GoToTSScoreCard". This page has no
  // fixtures or records buttons.
  MenuItemDef buttons[] = {
      event_button(EVENT_PLAY, 85, 309, 3),
      event_button("feg\\ts_scrcd.tga", 85, 335, "GoToTSScoreCard", 3, EVENT_SCORECARD),
      event_button(EVENT_STATISTICS, 85, 361, 3),
      event_button(EVENT_SAVE, 82, 387, 3),
      event_button(EVENT_QUIT, 85, 413, 3),
  };
  for (MenuItemDef& b : buttons) b.labelColour = 4;
  fe_build_layout(*this, {.buttons = buttons, .texts = TEXTS, .sprites = SPRITES});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSTestSeries::TransitionOut() {
  CMenuScreen::TransitionOut();
  // As on the knockout page, the lines are blanked only when FadeOut() returns false.
  if (MenuMgr()->FadeOut()) return;
  for (int i = 0; i < TS_LINES; ++i) set_text(*this, TS_LINE_1 + i, 312, " ");
}

void CMSTestSeries::Refresh() {
  // Once the series is over, the play button shows a different picture. OnSelect then gives it a
  // different meaning.
  FindButton(EVENT_PLAY)->SetTextureName(g.tmnt_stage == TS_OVER ? "feg\\wc_cont.tga" : "feg\\ts_nxtmh.tga");
  for (int side = 0; side < 2; ++side) {
    CFEText* const name = FindText(side == 0 ? TS_NAME_1 : TS_NAME_2);
    // Names come from g.ts_teams, while badges come from g.team1 and g.team2. A badge index past
    // the table leaves the old badge.
    name->SetText(87, fe_team_text(team_name_at, g.ts_teams[side], " "));
    name->Centre();
    const int badge_team = side == 0 ? g.team1 : g.team2;
    if (badge_team < TEAM_COUNT) FindSprite(side == 0 ? BADGE_1 : BADGE_2)->SetName(team_badge(badge_team));
  }
  char lines[TS_LINES][128];
  // Every line starts as " ", so a line left unfilled is drawn blank at x 264.
  for (auto& line : lines) std::snprintf(line, sizeof line, " ");
  const int w1 = tests_won(g.team1);
  const int w2 = tests_won(g.team2);
  if (g.match == 0) {
    if (g.match_finished == 0) {
      std::snprintf(lines[0], sizeof lines[0], "1st TEST at %s",
                    g.fixture_ground[0] < GROUND_COUNT ? ground_name[g.fixture_ground[0]] : "");
    } else {
      char* const outcome = lines[0];
      const int leader = series_leader_over_all();
      // A level series sends the play button straight to the main menu.
      g_tsSeriesLevel = leader < 0;
      if (leader == g.team1)
        std::snprintf(outcome, sizeof lines[0], "%s won the series %d-%d", team_code[g.team1 % TEAM_COUNT],
                      w1, w2);
      else if (leader == g.team2)
        std::snprintf(outcome, sizeof lines[0], "%s won the series %d-%d", team_code[g.team2 % TEAM_COUNT],
                      w2, w1);
      else
        std::snprintf(outcome, sizeof lines[0], "The Series was drawn %d-%d", w1, w2);
    }
  } else {
    // This writes g: a match number past g.num_tests is cut back to it.
    if (g.match > g.num_tests) g.match = g.num_tests;
    static const char* const ORDINAL[] = {"1st", "2nd", "3rd", "4th", "5th"};
    const int n = g.match;
    if (n >= 1 && n <= 5 && g.fixture_ground[n - 1] < GROUND_COUNT)
      std::snprintf(lines[0], sizeof lines[0], "%s TEST at %s", ORDINAL[n - 1],
                    ground_name[g.fixture_ground[n - 1]]);
    // a is the side that batted first. Without a follow-on, a's second innings is slot 2 and b's
    // is slot 3; with one, the two slots swap.
    const int a = g.bat_first != 0 ? g.team2 : g.team1;
    const int b = a == g.team1 ? g.team2 : g.team1;
    const int a2 = g.follow_on ? 3 : 2;
    const int b2 = g.follow_on ? 2 : 3;
    char innings[64];
    FormatTestInnings(innings, sizeof innings, g.game_score[0], g.game_score[a2], g.game_wickets[0],
                      g.game_wickets[a2], g.declared[0], g.declared[a2]);
    std::snprintf(lines[1], sizeof lines[1], "%s %s", team_code[a % TEAM_COUNT], innings);
    FormatTestInnings(innings, sizeof innings, g.game_score[1], g.game_score[b2], g.game_wickets[1],
                      g.game_wickets[b2], g.declared[1], g.declared[b2]);
    std::snprintf(lines[2], sizeof lines[2], "%s %s", team_code[b % TEAM_COUNT], innings);
    build_result_text(lines[3], sizeof lines[3], a % TEAM_COUNT, b % TEAM_COUNT, g.game_score, g.game_wickets,
                      g.follow_on, g.early_score);
    // During the series, the standing comes from test_series_leader, while the wins shown come
    // from tests_won.
    const int leader = test_series_leader();
    g_tsSeriesLevel = leader < 0;
    if (leader == g.team1)
      std::snprintf(lines[4], sizeof lines[4], "%s leads the series %d-%d", team_code[g.team1 % TEAM_COUNT],
                    w1, w2);
    else if (leader == g.team2)
      std::snprintf(lines[4], sizeof lines[4], "%s leads the series %d-%d", team_code[g.team2 % TEAM_COUNT],
                    w2, w1);
    else
      std::snprintf(lines[4], sizeof lines[4], "The Series is tied %d-%d", w1, w2);
  }
  for (int i = 0; i < TS_LINES; ++i) {
    CFEText* const line = FindText(TS_LINE_1 + i);
    // Blank lines sit at x 264 and filled ones at x 312.
    line->SetText(std::strcmp(lines[i], " ") == 0 ? 264 : 312, lines[i]);
  }
}

bool CMSTestSeries::Refused(const int button) {
  return button == EVENT_SCORECARD || button == EVENT_STATISTICS;
}

// This replaces the shared selection so that the play button can end the series.
void CMSTestSeries::OnSelect(int, int) {
  if (!m_bSelectLatch) return;
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    if (!item->IsHighlighted()) continue;
    const int i = item->GetRole();
    if (i == EVENT_QUIT) {
      MenuMgr()->ShowDialog("", FE_DIALOG_KIND_ITEM, nullptr);
    } else if (i == EVENT_PLAY && g.tmnt_stage == TS_OVER) {
      // At TS_OVER a level series returns to the main menu. Otherwise the winner page follows.
      if (g_tsSeriesLevel)
        GoToMainMenu();
      else
        MenuMgr()->GoToScreen("TESTSERIESWINNER", 0);
    } else if (!(Refused(i) && g.match == 0)) {
      PressItem(item, 0, 0);
    }
  }
  m_bSelectLatch = 0;
  // Clearing the latch and requesting a refresh keep the shared cycle going.
  m_bRefresh = 1;
}

// ---- Group tables ------------------------------------------------------------------------------------

CMSTablePage::CMSTablePage(const char* const title, const int stage, const char* const next, const int rows,
                           const int refused)
    : m_szTitle(title), m_iStage(stage), m_szNext(next), m_iRows(rows), m_iRefused(refused) {}

namespace {

// The World Cup uses code roles 0 to 11, so the venue block takes role 12.
constexpr int VENUE = CODE_1 + 12; // a text block, after the most lines a table has
// Roles of the plain texts. The Super Six uses FIXTURE_1 up to FIXTURE_1 + 8.
enum TableText { TITLE_LINE, SCORE, RESULT, WS_VENUE, FIXTURE_1 };

// The last match's panel: its title, then the score and the result lines, each a step down and in.
constexpr std::array<TextDef, 3> last_match_lines(const int y, const char* const title) {
  // The title line carries its text from the build. The score and result lines start empty and
  // step 4 pixels in and 14 down each.
  return {TextDef{.rect = FERect(110, y, 296, 14),
                  .text = title,
                  .font = 4,
                  .colourIndex = 1,
                  .z = 3,
                  .role = TITLE_LINE},
          TextDef{.rect = FERect(114, y + 14, 296, 14), .font = 4, .colourIndex = 1, .z = 3, .role = SCORE},
          TextDef{.rect = FERect(118, y + 28, 296, 14), .font = 4, .colourIndex = 1, .z = 3, .role = RESULT}};
}

// Fills the last match's score and result lines; before the first match they show `blank`.
void show_last_match(CMenuScreen& page, const char* const blank) {
  // Both lines are filled even before the first match; they are simply not shown then.
  char score[96];
  char result[128];
  LastMatchLines(score, sizeof score, result, sizeof result);
  set_text(page, SCORE, 114, g.match == 0 ? blank : score);
  // When blank, the result line moves to x 114 to match the score line.
  set_text(page, RESULT, g.match == 0 ? 114 : 118, g.match == 0 ? blank : result);
}

// World Cup group page.
void build_world_cup(CMenuScreen& page) {
  // The next-match panel's corner is (279, 288). The two map halves are faint sprites.
  static constexpr auto SPRITES = fe_rows<SpriteDef>(
      fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM), FE_FRM1, FE_FRM2, FE_FRM3,
      fe_still("feg\\grp_stgs.tga", 52, 0, 256, 128, 2), fe_still("feg\\gs_01.tga", 101, 110, 256, 128, 2),
      fe_still("feg\\gs_02.tga", 357, 110, 64, 128, 2), fe_still("feg\\gs_03.tga", 101, 238, 256, 64, 2),
      fe_still("feg\\gs_04.tga", 357, 238, 64, 64, 2),
      fe_still("feg\\map_1.tga", 64, 128, 256, 256, 4, FAINT_1),
      fe_still("feg\\map_2.tga", 320, 128, 256, 256, 4, FAINT_2),
      fe_still("feg\\wc_trphy.tga", 422, 23, 128, 256, 5),
      fe_still("feg\\nextmtc1.tga", 279, 288, 256, 128, 5, NEXT_PANEL_1),
      panel_badge("feg\\tb_aus.tga", 279, 288, 0, 5, BADGE_1),
      panel_badge("feg\\tb_ban.tga", 279, 288, 1, 5, BADGE_2),
      fe_help_bar({.x = 348, .y = 454, .middle = 96, .z = 2, .role = HELP_BAR}), FE_FRM3B,
      fe_still("feg\\nextmtc2.tga", 535, 288, 64, 128, 5, NEXT_PANEL_2));
  // The figure rows use these y values, which differ slightly from the code blocks' 130 + 14 * r.
  static constexpr int ROW_Y[6] = {129, 144, 158, 172, 186, 200};
  std::vector<TextBlockDef> blocks;
  for (int k = 0; k < 2; ++k)
    for (int r = 0; r < 6; ++r)
      blocks.push_back({.rect = FERect(k == 0 ? 109 : 262, 130 + 14 * r, 59, 14),
                        .font = 4,
                        .colourIndex = 1,
                        .z = 3,
                        .role = CODE_1 + 6 * k + r});
  blocks.push_back({.rect = FERect(348, 459, 160, 13), .font = 4, .colourIndex = 1, .z = 3, .role = VENUE});
  static constexpr auto TEXTS = last_match_lines(232, "Group Match");
  std::vector<NumberDef> numbers;
  // Figures run 20 pixels apart from x 162 for group 0 and x 315 for group 1. So group 1's points
  // column sits at x 375.
  for (int k = 0; k < 2; ++k)
    for (int r = 0; r < 6; ++r)
      for (int c = 0; c < TABLE_COLUMNS; ++c)
        numbers.push_back(table_figure(162 + 153 * k + 20 * c, ROW_Y[r], 19, 3, 6 * k + r, c));
  static constexpr MenuItemDef BUTTONS[] = {
      event_button(EVENT_PLAY, 114, 298, 5),       event_button(EVENT_SCORECARD, 94, 324, 5),
      event_button(EVENT_STATISTICS, 131, 350, 5), event_button(EVENT_FIXTURES, 101, 377, 5),
      event_button(EVENT_SAVE, 131, 401, 5),       event_button(EVENT_RECORDS, 101, 428, 5),
      event_button(EVENT_QUIT, 173, 453, 5),
  };
  fe_build_layout(
      page,
      {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = numbers, .textBlocks = blocks});
  fit_panel_badges(page, {BADGE_1, BADGE_2});
  // The emblem and both map halves are coloured the same way.
  for (const int s : {EMBLEM, FAINT_1, FAINT_2}) fe_colour_emblem(page.FindSprite(s));
}

void refresh_world_cup(CMenuScreen& page) {
  // Nothing is shown unless the game is a World Cup in its group stage, even if this page is up.
  if (g.tmnt_mode != TMNT_WORLDCUP || g.tmnt_stage != WC_GROUPS) return;
  CFETextBlock* const venue = page.FindTextBlock(VENUE);
  // A next match shows the panel, help bar, badges and venue. Otherwise all of them, venue
  // included, move down by FE_HIDE_OFFSET.
  if (next_match_exists()) {
    offset_next_match(page, true, 0, 0);
    venue->SetOffset(0, 0);
    set_fixture_badges(page);
    venue->SetText(414, english_venue());
    venue->Centre();
  } else {
    offset_next_match(page, true, 0, FE_HIDE_OFFSET);
    venue->SetOffset(0, FE_HIDE_OFFSET);
  }
  show_last_match(page, "  ");
  for (int k = 0; k < 2; ++k) {
    // build_group_standings(k) returns group k's team count. At most six rows are filled, and
    // lines beyond that count keep their earlier text.
    const int n = build_group_standings(k);
    for (int r = 0; r < 6 && r < n; ++r) table_row(page, r, 6 * k + r, k == 0 ? 107 : 260);
  }
}

// Super Six page.
void build_super_six(CMenuScreen& page) {
  // This panel's corner is (79, 62). The help bar sits under it at (148, 228).
  static constexpr auto SPRITES = fe_rows<SpriteDef>(
      fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM), FE_FRM1, FE_FRM2, FE_FRM3,
      fe_still("feg\\super_6.tga", 52, 0, 256, 128, 2), fe_still("feg\\fixtur9a.tga", 79, 253, 256, 256, 3),
      fe_still("feg\\fixtur9c.tga", 335, 253, 64, 256, 1),
      fe_still("feg\\map_1.tga", 64, 128, 256, 256, 4, FAINT_1),
      fe_still("feg\\map_2.tga", 320, 128, 256, 256, 4, FAINT_2),
      fe_still("feg\\wc_sm_1.tga", 447, 13, 128, 256, 5), fe_still("feg\\group_1.tga", 392, 207, 128, 128, 2),
      fe_still("feg\\group_2.tga", 520, 207, 32, 128, 2),
      fe_still("feg\\nextmtc1.tga", 79, 62, 256, 128, 5, NEXT_PANEL_1),
      panel_badge("feg\\tb_aus.tga", 79, 62, 0, 5, BADGE_1),
      panel_badge("feg\\tb_ban.tga", 79, 62, 1, 5, BADGE_2), FE_FRM3B,
      fe_still("feg\\nextmtc2.tga", 335, 62, 64, 128, 5, NEXT_PANEL_2),
      fe_help_bar({.x = 148, .y = 228, .middle = 96, .z = 2, .role = HELP_BAR}));
  std::vector<TextBlockDef> blocks;
  for (int r = 0; r < 6; ++r)
    blocks.push_back(
        {.rect = FERect(396, 226 + 14 * r, 59, 14), .font = 4, .colourIndex = 1, .z = 3, .role = CODE_1 + r});
  blocks.push_back({.rect = FERect(214, 234, 100, 13), .font = 4, .colourIndex = 1, .z = 3, .role = VENUE});
  // Nine fixture lines with uneven gaps of 16 or 17 pixels.
  static constexpr int LINE_Y[9] = {273, 289, 306, 322, 338, 354, 370, 386, 402};
  std::vector<TextDef> texts;
  for (int f = 0; f < 9; ++f)
    texts.push_back({.rect = FERect(106, LINE_Y[f], 256, 14),
                     .font = 4,
                     .colourIndex = 1,
                     .z = 6,
                     .role = FIXTURE_1 + f});
  std::vector<NumberDef> numbers;
  // One six-line table at x 456. Figures are 20 pixels apart at z 4.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < TABLE_COLUMNS; ++c)
      numbers.push_back(table_figure(456 + 20 * c, 226 + 14 * r, 19, 4, r, c));
  // The Super Six column has no fixtures button.
  static constexpr MenuItemDef BUTTONS[] = {
      event_button(EVENT_PLAY, 414, 319, 5),       event_button(EVENT_SCORECARD, 395, 345, 5),
      event_button(EVENT_STATISTICS, 433, 371, 5), event_button(EVENT_RECORDS, 420, 396, 5),
      event_button(EVENT_SAVE, 411, 422, 5),       event_button(EVENT_QUIT, 443, 449, 5),
  };
  fe_build_layout(
      page,
      {.buttons = BUTTONS, .texts = texts, .sprites = SPRITES, .numbers = numbers, .textBlocks = blocks});
  fit_panel_badges(page, {BADGE_1, BADGE_2});
  for (const int s : {EMBLEM, FAINT_1, FAINT_2}) fe_colour_emblem(page.FindSprite(s));
}

void refresh_super_six(CMenuScreen& page) {
  // Nothing is shown outside the Super Six stage.
  if (g.tmnt_stage != WC_SUPER_SIX) return;
  const int n = build_group_standings(0);
  // The table reads group 0, and its lines start at x 399.
  for (int r = 0; r < 6 && r < n; ++r) table_row(page, r, r, 399);
  CFETextBlock* const venue = page.FindTextBlock(VENUE);
  if (next_match_exists()) {
    offset_next_match(page, true, 0, 0);
    set_fixture_badges(page);
    venue->SetText(214, english_venue());
    venue->AlignAt(231, 1);
  } else {
    offset_next_match(page, true, 0, FE_HIDE_OFFSET);
    // Here the venue is cleared to " " rather than moved off, while the panel itself is hidden by
    // offset.
    venue->SetText(64, " ");
  }
  char line[96];
  for (int f = 0; f < 9; ++f) {
    // Fixtures 0 to 8 use the short mixed-case names and add " at " with the ground.
    FixtureLine(line, sizeof line, f, team_name_short_mixed, true);
    set_text(page, FIXTURE_1 + f, 89, line);
  }
}

// World Series table page.
void build_world_series(CMenuScreen& page) {
  // The emblem here is at z 2. Both badges start with the same picture until set_fixture_badges
  // renames them.
  static constexpr auto SPRITES = fe_rows<SpriteDef>(
      fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 2, EMBLEM), FE_FRM1, FE_FRM2, FE_FRM3,
      fe_still("feg\\ws_til_1.tga", 52, 0, 256, 128, 2), fe_still("feg\\ws_til_2.tga", 308, 0, 32, 64, 2),
      fe_still("feg\\ws_bg_1.tga", 125, 113, 256, 256, 1, FAINT_1),
      fe_still("feg\\ws_bg_2.tga", 381, 113, 128, 256, 1, FAINT_2),
      fe_still("feg\\ws_bg_3.tga", 381, 369, 128, 64, 1, FAINT_3),
      fe_still("feg\\wsbg_1.tga", 128, 76, 256, 256, 2), fe_still("feg\\wsbg_2.tga", 64, 100, 64, 128, 2),
      fe_still("feg\\ws_trphy.tga", 385, 16, 256, 256, 2),
      fe_still("feg\\nextmtc1.tga", 62, 245, 256, 128, 5, NEXT_PANEL_1),
      panel_badge("feg\\tb_aus.tga", 62, 245, 0, 5, BADGE_1),
      panel_badge("feg\\tb_aus.tga", 62, 245, 1, 5, BADGE_2),
      fe_help_bar({.x = 116, .y = 419, .middle = 96, .z = 5, .role = HELP_BAR}),
      fe_still("feg\\acb1.tga", 128, 74, 128, 64, 5), fe_still("feg\\acb2.tga", 128, 138, 128, 32, 5),
      FE_FRM3B, fe_still("feg\\nextmtc2.tga", 318, 245, 64, 128, 5, NEXT_PANEL_2));
  std::vector<TextBlockDef> blocks;
  for (int r = 0; r < 5; ++r)
    blocks.push_back(
        {.rect = FERect(237, 96 + 14 * r, 59, 14), .font = 4, .colourIndex = 1, .z = 3, .role = CODE_1 + r});
  static constexpr auto TEXTS = fe_rows<TextDef>(
      last_match_lines(181, "Round 1"),
      TextDef{.rect = FERect(125, 424, 145, 14), .font = 4, .colourIndex = 1, .z = 6, .role = WS_VENUE});
  std::vector<NumberDef> numbers;
  // Every figure is built with the value -1.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < TABLE_COLUMNS; ++c)
      numbers.push_back(table_figure(297 + 20 * c, 96 + 14 * r, 19, 3, r, c, -1));
  static constexpr MenuItemDef BUTTONS[] = {
      event_button(EVENT_PLAY, 416, 272, 3),       event_button(EVENT_SCORECARD, 397, 298, 3),
      event_button(EVENT_STATISTICS, 436, 324, 3), event_button(EVENT_FIXTURES, 404, 350, 3),
      event_button(EVENT_SAVE, 436, 376, 3),       event_button(EVENT_RECORDS, 400, 402, 3),
      event_button(EVENT_QUIT, 477, 428, 3),
  };
  fe_build_layout(
      page,
      {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = numbers, .textBlocks = blocks});
  fit_panel_badges(page, {BADGE_1, BADGE_2});
  // Here the emblem is set to full white instead of fe_colour_emblem, which only the three faint
  // pictures get.
  page.FindSprite(EMBLEM)->SetColour(255, 255, 255, 255);
  for (const int s : {FAINT_1, FAINT_2, FAINT_3}) fe_colour_emblem(page.FindSprite(s));
  // After the build, every number on the page is set back to -1.
  for (int i = 0; i < page.GetNumberCount(); ++i) page.GetNumber(i)->SetValue(-1);
}

void refresh_world_series(CMenuScreen& page) {
  if (g.tmnt_stage != WS_ROUND_ROBIN) return;
  const int n = build_group_standings(0);
  // Filled rows are limited by the standings count, the five lines and g.group_size.
  for (int r = 0; r < n && r < 5 && r < g.group_size; ++r) table_row(page, r, r, 239);
  const int next = std::min<int>(g.match, FIXTURES_MAX - 1);
  // The venue changes only when the ground is in range. Otherwise the line keeps its old text.
  if (g.fixture_ground[next] < GROUND_COUNT) {
    char venue[48];
    std::snprintf(venue, sizeof venue, "at %s", ground_name[g.fixture_ground[next]]);
    set_text(page, WS_VENUE, 125, venue);
    page.FindText(WS_VENUE)->Centre();
  }
  show_last_match(page, " ");
  // Badges are renamed even when there is no next match, before the panel may be hidden.
  set_fixture_badges(page);
  const bool shown = next_match_exists();
  // Both the panel and the venue are hidden by moving them 1000 pixels on both axes, not by
  // FE_HIDE_OFFSET.
  offset_next_match(page, true, shown ? 0 : 1000, shown ? 0 : 1000);
  page.FindText(WS_VENUE)->SetOffset(shown ? 0 : 1000, shown ? 0 : 1000);
}

} // namespace

void CMSTablePage::Init() {
  // Twelve rows choose the World Cup layout and the Super Six stage its own. Anything else gets
  // the World Series layout.
  if (m_iRows == 12)
    build_world_cup(*this);
  else if (m_iStage == WC_SUPER_SIX)
    build_super_six(*this);
  else
    build_world_series(*this);
}

void CMSTablePage::Refresh() {
  // This must match Init's choice, because each refresh looks up roles that only its own layout
  // builds.
  if (m_iRows == 12)
    refresh_world_cup(*this);
  else if (m_iStage == WC_SUPER_SIX)
    refresh_super_six(*this);
  else
    refresh_world_series(*this);
}

void CMSTablePage::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMSEventPage::Update(x, y, mask, mouseMode);
  // The World Series shows every frame what g holds; the World Cup pages on their flag.
  if (m_iRows == 5 && !MenuMgr()->IsTransitionRunning() && NextPage() == nullptr) Refresh();
  // The help bar's middle piece is stretched each frame, as on the knockout page.
  FindSprite(HELP_BAR + FE_BAR_MIDDLE)->SetScale(3.0f, 1.0f);
}

// The hand-off fires as soon as the tournament stage differs from the stage this page was made
// for.
const char* CMSTablePage::NextPage() { return g.tmnt_stage != m_iStage ? m_szNext : nullptr; }
bool CMSTablePage::Refused(const int button) {
  // On the Super Six page only the scorecard is refused. The other table pages also refuse
  // statistics and records.
  if (m_iStage == WC_SUPER_SIX) return button == EVENT_SCORECARD;
  return button == EVENT_SCORECARD || button == EVENT_STATISTICS || button == EVENT_RECORDS;
}
