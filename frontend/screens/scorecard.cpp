/*
 * Shows one innings of the current match, read from the global g, as batting figures, bowling
 * figures or the full scorecard, chosen by the innings and view cycle buttons. Init builds the
 * page from constexpr tables in which each element's role equals its place. Every press runs
 * OnSelect, which refills the texts and numbers with BuildPage and then moves elements with
 * ArrangePage. ArrangePage slides the backgrounds of the view shown down into sight and sends the
 * elements that view does not use off the page by the same offset. TransitionIn resets to the
 * first innings' scorecard only when a load is pending, and TransitionOut blanks the page unless
 * the menu manager is fading out.
 */
#include "frontend/screens/scorecard.h"

#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The caption bar's horizontal scale, applied by ScaleSprites in Init and again after every base
// Update.
constexpr float CAPTION_BAR_SCALE = 6.0f;
constexpr float VIEW_PLATE_SCALE = 1.109375f;
constexpr int SHOWN_DOWN = 500; // brings the backgrounds from y -320 to 180, and sends elements off the page
constexpr int NAME_X = 104;
constexpr int DISMISSAL_X = 220;
// Every text and block that ClearPage blanks is written at this x.
constexpr int OFF_PAGE_X = 664;
// Rows are 14 apart. Example: row 2's name and dismissal sit at y 221 and its figures at y 222.
constexpr int ROW_STEP = 14;

enum Sprite {
  CAPTION_BAR = 0,
  SCORECARD_LEFT,
  SCORECARD_RIGHT,
  FIGURES_LEFT,
  FIGURES_RIGHT,
  INNINGS_PLATE,
  VIEW_PLATE
};

// One header per figure column, in the order FillBattingView and FillBowlingView fill the columns
// 0..3.
constexpr const char* BATTING_HEADERS[4] = {"Balls", "Fours", "Sixes", "Total"};
constexpr const char* BOWLING_HEADERS[4] = {"Overs", "Maidens", "Runs", "Wickets"};
constexpr const char* NO_HEADERS[4] = {" ", " ", " ", " "};
constexpr int HEADER_X[4] = {274, 334, 394, 454};

// Roles follow the Sprite enum; the frame and title sprites carry none of its values.
const SpriteDef SPRITES[] = {
    fe_still("feg\\sc_bar.tga", 102, 131, 223, 32, 1, CAPTION_BAR),
    fe_still("feg\\sc_scr1.tga", 89, -320, 256, 256, 7, SCORECARD_LEFT),
    fe_still("feg\\sc_scr2.tga", 345, -320, 256, 256, 7, SCORECARD_RIGHT),
    fe_still("feg\\sc_bat1.tga", 89, -320, 256, 256, 3, FIGURES_LEFT),
    fe_still("feg\\sc_bat2.tga", 345, -320, 256, 256, 3, FIGURES_RIGHT),
    fe_still("feg\\sc_buton.tga", 370, 110, 128, 32, 0, INNINGS_PLATE),
    fe_still("feg\\sc_buton.tga", 167, 445, 128, 32, 0, VIEW_PLATE),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    fe_still("feg\\sc_title.tga", 52, 0, 256, 128, 1),
    FE_FRM3B,
};

// The generated tables put each row at the place of its role and name it so.
template <class Def, std::size_t N> constexpr void name_rows_by_place(std::array<Def, N>& rows) {
  // The role becomes the index, so the enum value that places an element in a table is also the
  // role it is found by.
  for (std::size_t i = 0; i < N; ++i) rows[i].role = static_cast<int>(i);
}

constexpr TextDef text_def(const int x, const int y, const int width, const int font, const int z) {
  return TextDef{.rect = FERect(x, y, width, 100), .text = " ", .font = font, .colourIndex = 1, .z = z};
}
constexpr std::array<TextDef, CMSScorecard::TEXT_COUNT> make_texts() {
  std::array<TextDef, CMSScorecard::TEXT_COUNT> t{};
  t[CMSScorecard::TOTAL_LINE] = text_def(294, 392, 100, 4, 8);
  t[CMSScorecard::TOTAL_RUNS] = text_def(468, 392, 100, 4, 8);
  t[CMSScorecard::EXTRAS_BREAKDOWN] = text_def(224, 348, 100, 4, 8);
  t[CMSScorecard::FALL_OF_WICKETS] = text_def(104, 370, 100, 4, 8);
  t[CMSScorecard::MATCH_CAPTION] = text_def(136, 108, 302, 8, 4);
  t[CMSScorecard::VENUE_CAPTION] = text_def(104, 135, 192, 8, 4);
  t[CMSScorecard::VIEW_CAPTION] = text_def(104, 154, 385, 8, 4);
  // Dismissal row r sits at y 193 + 14r, beside name row r.
  for (int r = 0; r < CMSScorecard::ROWS; ++r)
    t[CMSScorecard::DISMISSAL_1 + r] = text_def(104, 193 + ROW_STEP * r, 100, 4, 8);
  name_rows_by_place(t);
  return t;
}
constexpr auto TEXTS = make_texts();

constexpr TextBlockDef block_def(const char* const text, const int x, const int y, const int width,
                                 const int height, const int z) {
  return TextBlockDef{.rect = FERect(x, y, width, height), .text = text, .font = 4, .colourIndex = 1, .z = z};
}
constexpr std::array<TextBlockDef, CMSScorecard::BLOCK_COUNT> make_blocks() {
  std::array<TextBlockDef, CMSScorecard::BLOCK_COUNT> b{};
  // The headers start with the batting labels; SetHeaders rewrites them for each view.
  for (int i = 0; i < CMSScorecard::FIGURE_COLUMNS; ++i)
    b[CMSScorecard::HEADER_1 + i] = block_def(BATTING_HEADERS[i], HEADER_X[i], 170, 100, 100, 4);
  b[CMSScorecard::EXTRAS_LABEL] = block_def("Extras", 104, 348, 100, 100, 8);
  // Placeholder text; FillScorecardView writes the sum of the extras over it.
  b[CMSScorecard::EXTRAS_TOTAL] = block_def("Some Text", 468, 348, 100, 100, 8);
  b[CMSScorecard::TOTAL_LABEL] = block_def("TOTAL", 104, 392, 100, 100, 8);
  for (int r = 0; r < CMSScorecard::ROWS; ++r)
    b[CMSScorecard::NAME_1 + r] = block_def(" ", 104, 193 + ROW_STEP * r, 100, 100, 8);
  b[CMSScorecard::INNINGS_LABEL] = block_def("Innings", 382, 90, 74, 10, 5);
  name_rows_by_place(b);
  return b;
}
constexpr auto BLOCKS = make_blocks();

constexpr std::array<NumberDef, CMSScorecard::NUMBER_COUNT> make_numbers() {
  std::array<NumberDef, CMSScorecard::NUMBER_COUNT> n{};
  constexpr int COLUMN_X[CMSScorecard::FIGURE_COLUMNS + 1] = {258, 320, 380, 438, 448};
  // Number FIGURE_1 + column * ROWS + r holds row r of that column, the same sum Figure computes.
  // The fifth column holds a batsman's runs and draws at depth 8 with the scorecard texts; the
  // four figure columns draw at depth 4.
  for (int column = 0; column <= CMSScorecard::FIGURE_COLUMNS; ++column) // the runs' column last
    for (int r = 0; r < CMSScorecard::ROWS; ++r)
      n[CMSScorecard::FIGURE_1 + column * CMSScorecard::ROWS + r] =
          NumberDef{.rect = FERect(COLUMN_X[column], 194 + ROW_STEP * r, 61, 14),
                    .value = 1,
                    .font = 4,
                    .colourIndex = 7,
                    .z = column == CMSScorecard::FIGURE_COLUMNS ? 8 : 4};
  name_rows_by_place(n);
  return n;
}
constexpr auto NUMBERS = make_numbers();

// The option indices of the INNINGS and VIEW cycle buttons are what Innings and ViewShown read.
const MenuItemDef BUTTONS[] = {
    {.options = " 01 | 02 |",
     .x = 394,
     .y = 118,
     .width = 56,
     .height = 15,
     .type = ITEM_CYCLE_ARROWS,
     .font = 4,
     .labelColour = 3,
     .action = "DefaultFunction",
     .z = 4,
     .arrowRise = -4,
     .role = CMSScorecard::INNINGS},
    {.options = "Batting|Bowling|*Scorecard|",
     .x = 191,
     .y = 453,
     .width = 68,
     .height = 15,
     .type = ITEM_CYCLE_ARROWS,
     .font = 4,
     .labelColour = 3,
     .action = "DefaultFunction",
     .z = 4,
     .arrowRise = -3,
     .arrowInset = -6,
     .role = CMSScorecard::VIEW},
    {.texture = "feg\\sc_sum.tga",
     .x = 314,
     .y = 450,
     .width = 128,
     .height = 32,
     .hitHeight = 20,
     .font = 4,
     .labelColour = 2,
     .action = "GoToSummary",
     .z = 4,
     .role = CMSScorecard::SUMMARY},
    fe_back_button(CMSScorecard::BACK),
};

const char* player_name(const uint32_t ref) { return resolve_player_ref(ref)->name; }

// Appends no more than the room left in size, keeping the terminator; buffer must already hold a
// terminated string.
void append(char* const buffer, const std::size_t size, const char* const text) {
  std::strncat(buffer, text, size - std::strlen(buffer) - 1);
}

// An empty result becomes a single space, the text every blank element on this page holds.
void blank_if_empty(char* const buffer, const std::size_t size) {
  if (buffer[0] == '\0' && size > 1) std::snprintf(buffer, size, " ");
}

// The cards of an innings name their players by team and squad index: the
// page points every row at its player again before reading names, so a card
// read from a save shows the right names.
void refresh_player_refs(const int inn) {
  for (BattingCardEntry& row : g.batting_card[inn])
    row.player_ref = make_player_ref(bat_teamnum(inn), row.squad_index);
  for (BowlingCardEntry& row : g.bowling_card[inn])
    row.player_ref = make_player_ref(bowl_teamnum(inn), row.squad_index);
}

} // namespace

void MatchTitleText(char* const buffer, const std::size_t size) {
  // Team numbers out of range give an empty title, shown as a space.
  if (g.team1 < TEAM_COUNT && g.team2 < TEAM_COUNT)
    std::snprintf(buffer, size, "%s vs %s", team_name_mixed[g.team1], team_name_mixed[g.team2]);
  else
    buffer[0] = '\0';
  blank_if_empty(buffer, size);
}

void VenueText(char* const buffer, const std::size_t size) {
  // An unknown ground gives an empty name, so outside a test series the line reads "at ".
  const char* const ground = g.ground >= 0 && g.ground < GROUND_COUNT ? ground_name[g.ground] : "";
  buffer[0] = '\0';
  if (g.tmnt_mode == TMNT_TESTSERIES) {
    // A finished match takes the test number from g.match - 1, an unfinished one from g.match.
    // Only numbers 0..8 get a line; others leave the buffer empty, which then becomes a space.
    const int test = g.match_finished ? g.match - 1 : g.match;
    if (test >= 0 && test < 9) std::snprintf(buffer, size, "%s Test, %s", ordinal_text(test), ground);
  } else {
    std::snprintf(buffer, size, "at %s", ground);
  }
  blank_if_empty(buffer, size);
}

void DismissalText(char* const buffer, const std::size_t size, const int how_out, const int bowler_num,
                   const int fielder_num, const int innings) {
  BowlingCardEntry* const kept = current_bowling_card;
  // The bowler and fielder are looked up while this innings' bowling card is current_bowling_card.
  // innings & 3 keeps the index within 0..3, and the caller's card is put back before returning.
  current_bowling_card = g.bowling_card[innings & 3];
  // A negative number gives an empty name.
  const char* const bowler = bowler_num >= 0 ? player_name(find_bowler_entry(bowler_num)->player_ref) : "";
  // Only the low five bits of fielder_num choose the entry.
  const char* const fielder =
      fielder_num >= 0 ? player_name(find_bowler_entry(fielder_num & 0x1F)->player_ref) : "";
  buffer[0] = '\0';
  switch (how_out) {
  // These two roles are batsmen still in, so they read "Not Out".
  case BAT_STRIKER:
  case BAT_NON_STRIKER:
    std::snprintf(buffer, size, "Not Out");
    break;
  case HOW_OUT_BOWLED:
    std::snprintf(buffer, size, "b %s", bowler);
    break;
  case HOW_OUT_CAUGHT:
    // Example: bowler 3 with fielder 0x23 gives 3 on both sides, so the line is "c & b" followed
    // by the bowler's name.
    if (bowler_num == (fielder_num & 0x1F)) // the fielder's flag bits do not make it another player
      std::snprintf(buffer, size, "c & b %s", bowler);
    else
      std::snprintf(buffer, size, "c %s   b %s", fielder, bowler);
    break;
  case HOW_OUT_RUN_OUT:
    std::snprintf(buffer, size, "Run Out");
    break;
  case HOW_OUT_LBW:
    std::snprintf(buffer, size, "lbw  b %s", bowler);
    break;
  case HOW_OUT_STUMPED:
    std::snprintf(buffer, size, "st %s   b %s", fielder, bowler);
    break;
  // Any other value leaves the buffer empty, which becomes a space.
  default:
    break;
  }
  current_bowling_card = kept;
  blank_if_empty(buffer, size);
}

// ---- The page -----------------------------------------------------------------------------------

void CMSScorecard::Init() {
  fe_build_layout(
      *this,
      {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = NUMBERS, .textBlocks = BLOCKS});
  ScaleSprites();
}

void CMSScorecard::ScaleSprites() {
  FindSprite(CAPTION_BAR)->SetScale(CAPTION_BAR_SCALE, 1.0f);
  FindSprite(VIEW_PLATE)->SetScale(VIEW_PLATE_SCALE, 1.0f);
}

int CMSScorecard::Innings() {
  // The cycle index is clamped to 0..count-1, so a button with no options gives innings 0.
  return std::clamp(FindButton(INNINGS)->GetCyclableTextItem(), 0,
                    std::max(FindButton(INNINGS)->GetOptionCount() - 1, 0));
}
int CMSScorecard::ViewShown() { return FindButton(VIEW)->GetCyclableTextItem(); }

void CMSScorecard::ViewTitleText(char* const buffer, const std::size_t size) {
  const int inn = Innings();
  switch (ViewShown()) {
  case VIEW_BATTING:
    // % TEAM_COUNT keeps the team index inside team_name_mixed.
    std::snprintf(buffer, size, "Batting Figures for %s", team_name_mixed[bat_teamnum(inn) % TEAM_COUNT]);
    break;
  case VIEW_BOWLING:
    std::snprintf(buffer, size, "Bowling Figures for %s", team_name_mixed[bowl_teamnum(inn) % TEAM_COUNT]);
    break;
  case VIEW_SCORECARD:
    std::snprintf(buffer, size, "Scorecard for %s", team_name_mixed[bat_teamnum(inn) % TEAM_COUNT]);
    break;
  // Any other view leaves the buffer untouched; BuildPage empties it first for that case.
  default:
    break;
  }
}

void CMSScorecard::FallOfWicketsText(char* const buffer, const std::size_t size) {
  const int inn = Innings();
  // At most the ten wickets an innings has.
  const int wickets = std::min(innings_wickets(inn), 10);
  buffer[0] = '\0';
  if (wickets > 0) {
    // Example with three wickets that fell at 12, 40 and 41: "Fall - 12,40,41".
    std::snprintf(buffer, size, "Fall - %d", g.fall_of_wicket[inn][0]);
    for (int k = 1; k < wickets; ++k) {
      char entry[16];
      std::snprintf(entry, sizeof entry, ",%d", g.fall_of_wicket[inn][k]);
      append(buffer, size, entry);
    }
  }
  blank_if_empty(buffer, size);
}

void CMSScorecard::InningsTotalText(char* const buffer, const std::size_t size) {
  const int inn = Innings();
  const int wickets = innings_wickets(inn);
  // Examples: 3 wickets after 1 over, not declared, gives "for 3, after 1 over"; 10 wickets after
  // 20 overs gives "all out, after 20 overs".
  if (wickets == 10)
    std::snprintf(buffer, size, "all out");
  else
    std::snprintf(buffer, size, "for %d%s", wickets, g.declared[inn] != 0 ? ", declared" : "");
  char overs[40];
  std::snprintf(overs, sizeof overs, ", after %d over%s", g.game_overs[inn],
                g.game_overs[inn] == 1 ? "" : "s");
  append(buffer, size, overs);
}

void CMSScorecard::ExtrasText(char* const buffer, const std::size_t size) {
  const int inn = Innings();
  // Each count is the shown innings' own.
  std::snprintf(buffer, size, "lb %d, w %d, b %d nb %d", g.leg_byes[inn], g.wides[inn], g.byes[inn],
                g.no_balls[inn]);
  blank_if_empty(buffer, size);
}

void CMSScorecard::SetHeaders(const char* const* const headers) {
  // headers must hold FIGURE_COLUMNS strings.
  for (int i = 0; i < FIGURE_COLUMNS; ++i) FindTextBlock(HEADER_1 + i)->SetText(HEADER_X[i], headers[i]);
}

CFENumber* CMSScorecard::Figure(const int column, const int row) {
  return FindNumber(FIGURE_1 + column * ROWS + row);
}

void CMSScorecard::BlankRow(const int row, const bool dismissal) {
  FindTextBlock(NAME_1 + row)->SetText(NAME_X, " ");
  if (dismissal) {
    FindText(DISMISSAL_1 + row)->SetText(DISMISSAL_X, " ");
    // -1 is the value ClearPage also gives every number when it blanks the page.
    FindNumber(RUNS_1 + row)->SetValue(-1);
  } else {
    // In the figure views the runs column is left alone, because ArrangePage moves it off the page
    // there.
    for (int column = 0; column < FIGURE_COLUMNS; ++column) Figure(column, row)->SetValue(-1);
  }
}

void CMSScorecard::FillBattingView() {
  const int inn = Innings();
  SetHeaders(BATTING_HEADERS);
  int r = 0;
  for (const BattingCardEntry& row : g.batting_card[inn]) {
    // Batsmen who faced no ball are skipped and the rows after them close up, so row r need not be
    // the card's r-th entry.
    if (row.balls_faced == 0) continue;
    FindTextBlock(NAME_1 + r)->SetText(NAME_X, player_name(row.player_ref));
    Figure(0, r)->SetValue(row.balls_faced);
    Figure(1, r)->SetValue(row.fours);
    Figure(2, r)->SetValue(row.sixes);
    Figure(3, r)->SetValue(row.runs);
    ++r;
  }
  // Rows past the last player shown are blanked, so a switch of innings or view leaves no figures
  // behind.
  for (; r < ROWS; ++r) BlankRow(r, false);
}

void CMSScorecard::FillBowlingView() {
  const int inn = Innings();
  SetHeaders(BOWLING_HEADERS);
  int r = 0;
  for (const BowlingCardEntry& row : g.bowling_card[inn]) {
    // Bowlers with no ball bowled are skipped in the same way.
    if (row.balls_overs == 0) continue;
    FindTextBlock(NAME_1 + r)->SetText(NAME_X, player_name(row.player_ref));
    char overs[16];
    // Completed overs above the low four bits, the balls of the over in progress in them.
    std::snprintf(overs, sizeof overs, "%d.%d", static_cast<int16_t>(row.balls_overs) >> 4,
                  row.balls_overs & 0xF);
    // Example: balls_overs 0x53 prints as 5.3. The figure is set as text because it is not a
    // single value.
    Figure(0, r)->SetText(overs);
    Figure(1, r)->SetValue(row.maidens);
    Figure(2, r)->SetValue(row.runs);
    // Only the low seven bits of wickets are shown.
    Figure(3, r)->SetValue(row.wickets & 0x7F);
    ++r;
  }
  for (; r < ROWS; ++r) BlankRow(r, false);
}

void CMSScorecard::FillScorecardView() {
  const int inn = Innings();
  SetHeaders(NO_HEADERS);
  char text[100];
  int r = 0;
  for (const BattingCardEntry& row : g.batting_card[inn]) {
    // Every batsman who has come in gets a row, whether out or not.
    if (row.role == BAT_YET_TO_BAT) continue;
    FindTextBlock(NAME_1 + r)->SetText(NAME_X, player_name(row.player_ref));
    // 255 marks a missing bowler or fielder; passing -1 instead gives an empty name.
    DismissalText(text, sizeof text, row.role, row.bowler_num == 255 ? -1 : row.bowler_num,
                  row.fielder_num == 255 ? -1 : row.fielder_num, inn);
    CFEText* const dismissal = FindText(DISMISSAL_1 + r);
    dismissal->SetText(DISMISSAL_X, text);
    dismissal->AlignAt(454, 2);
    FindNumber(RUNS_1 + r)->SetValue(row.runs);
    ++r;
  }
  for (; r < ROWS; ++r) BlankRow(r, true);
  FallOfWicketsText(text, sizeof text);
  FindText(FALL_OF_WICKETS)->SetText(104, text);
  InningsTotalText(text, sizeof text);
  FindText(TOTAL_LINE)->SetText(294, text);
  FindText(TOTAL_LINE)->AlignAt(450, 2);
  // A negative innings score shows g.abandoned_score instead.
  std::snprintf(text, sizeof text, "%d", innings_score(inn) < 0 ? g.abandoned_score : innings_score(inn));
  FindText(TOTAL_RUNS)->SetText(468, text);
  ExtrasText(text, sizeof text);
  FindText(EXTRAS_BREAKDOWN)->SetText(224, text);
  // The extras total is the sum of the four counts that ExtrasText lists.
  std::snprintf(text, sizeof text, "%d", g.no_balls[inn] + g.byes[inn] + g.wides[inn] + g.leg_byes[inn]);
  FindTextBlock(EXTRAS_TOTAL)->SetText(478, text);
  FindTextBlock(EXTRAS_TOTAL)->AlignAt(478, 1);
}

void CMSScorecard::BuildPage() {
  // With g.match 0 there is no match to show, so the page is blanked instead.
  if (g.match == 0) {
    ClearPage();
    return;
  }
  // Only the innings shown has its player references refreshed.
  refresh_player_refs(Innings());
  // Clearing the page on the way out blanks its fixed labels too: a return
  // from the summary would find them gone.
  for (const int label : {EXTRAS_LABEL, TOTAL_LABEL, INNINGS_LABEL}) {
    const TextBlockDef& def = BLOCKS[label];
    FindTextBlock(label)->SetText(static_cast<int>(def.rect.left), def.text);
  }
  char text[100];
  MatchTitleText(text, sizeof text);
  CFEText* const title = FindText(MATCH_CAPTION);
  title->SetText(64, text);
  title->AlignAt(104, 0);
  VenueText(text, sizeof text);
  FindText(VENUE_CAPTION)->SetText(104, text);
  // ViewTitleText writes nothing for an unknown view, so the buffer is emptied first and then
  // turned into a space.
  text[0] = '\0';
  ViewTitleText(text, sizeof text);
  blank_if_empty(text, sizeof text);
  FindText(VIEW_CAPTION)->SetText(104, text);
  // Any view other than batting or bowling, including an unexpected index, shows the full
  // scorecard.
  switch (ViewShown()) {
  case VIEW_BATTING:
    FillBattingView();
    break;
  case VIEW_BOWLING:
    FillBowlingView();
    break;
  default:
    FillScorecardView();
    break;
  }
}

void CMSScorecard::ArrangePage() {
  // Every element that either view moves is first put back at offset 0, so each view starts from
  // the same layout.
  for (int s = CAPTION_BAR; s <= FIGURES_RIGHT; ++s) FindSprite(s)->SetOffset(0, 0);
  for (int t = TOTAL_LINE; t <= FALL_OF_WICKETS; ++t) FindText(t)->SetOffset(0, 0);
  for (const int b : {HEADER_1, HEADER_2, HEADER_3}) FindTextBlock(b)->SetOffset(0, 0);
  for (int r = 0; r < ROWS; ++r) {
    FindText(DISMISSAL_1 + r)->SetOffset(0, 0);
    FindNumber(RUNS_1 + r)->SetOffset(0, 0);
  }
  const int view = ViewShown();
  if (view == VIEW_BATTING || view == VIEW_BOWLING) {
    // In the figure views their backgrounds slide into sight, and the totals, extras, dismissals
    // and runs used only by the scorecard go off the page.
    FindSprite(FIGURES_LEFT)->SetOffset(0, SHOWN_DOWN);
    FindSprite(FIGURES_RIGHT)->SetOffset(0, SHOWN_DOWN);
    FindTextBlock(TOTAL_LABEL)->SetOffset(0, SHOWN_DOWN);
    for (const int t : {TOTAL_LINE, TOTAL_RUNS, FALL_OF_WICKETS, EXTRAS_BREAKDOWN})
      FindText(t)->SetOffset(0, SHOWN_DOWN);
    FindTextBlock(EXTRAS_LABEL)->SetOffset(0, SHOWN_DOWN);
    FindTextBlock(EXTRAS_TOTAL)->SetOffset(0, SHOWN_DOWN);
    for (int r = 0; r < ROWS; ++r) {
      FindText(DISMISSAL_1 + r)->SetOffset(0, SHOWN_DOWN);
      FindNumber(RUNS_1 + r)->SetOffset(0, SHOWN_DOWN);
    }
  } else if (view == VIEW_SCORECARD) {
    FindSprite(SCORECARD_LEFT)->SetOffset(0, SHOWN_DOWN);
    FindSprite(SCORECARD_RIGHT)->SetOffset(0, SHOWN_DOWN);
    FindTextBlock(EXTRAS_LABEL)->SetOffset(0, 0);
    FindTextBlock(EXTRAS_TOTAL)->SetOffset(0, 0);
    // The scorecard view moves the first three headers off the page.
    FindTextBlock(HEADER_1)->SetOffset(0, 879);
    FindTextBlock(HEADER_2)->SetOffset(0, 880);
    FindTextBlock(HEADER_3)->SetOffset(0, 936);
    FindTextBlock(TOTAL_LABEL)->SetOffset(0, 0);
  }
}

void CMSScorecard::ClearPage() {
  // Every text and block is written at OFF_PAGE_X as a single space, and every number gets -1.
  for (int t = 0; t < GetTextCount(); ++t) GetText(t)->SetText(OFF_PAGE_X, " ");
  for (int b = 0; b < GetTextBlockCount(); ++b) GetTextBlock(b)->SetText(OFF_PAGE_X, " ");
  for (int n = 0; n < GetNumberCount(); ++n) GetNumber(n)->SetValue(-1);
  for (int s = CAPTION_BAR; s <= FIGURES_RIGHT; ++s) FindSprite(s)->SetOffset(0, 0);
  for (int t = TOTAL_LINE; t <= FALL_OF_WICKETS; ++t) FindText(t)->SetOffset(0, 0);
  for (const int b : {HEADER_1, HEADER_2, HEADER_3}) FindTextBlock(b)->SetOffset(0, 0);
  for (int r = 0; r < ROWS; ++r) {
    FindText(DISMISSAL_1 + r)->SetOffset(0, 0);
    FindNumber(RUNS_1 + r)->SetOffset(0, 0);
  }
  // The offsets are then left as ArrangePage sets them for the scorecard view.
  FindSprite(SCORECARD_LEFT)->SetOffset(0, SHOWN_DOWN);
  FindSprite(SCORECARD_RIGHT)->SetOffset(0, SHOWN_DOWN);
  FindTextBlock(HEADER_1)->SetOffset(0, 879);
  FindTextBlock(HEADER_2)->SetOffset(0, 880);
  FindTextBlock(HEADER_3)->SetOffset(0, 936);
  for (const int b : {EXTRAS_LABEL, EXTRAS_TOTAL, TOTAL_LABEL}) FindTextBlock(b)->SetOffset(0, 0);
}

void CMSScorecard::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // The scaling is applied again after the base Update.
  ScaleSprites();
}

void CMSScorecard::OnSelect(const int x, const int y) {
  // A press on any button rebuilds the texts and then re-arranges the page after the base
  // handling.
  CMenuScreen::OnSelect(x, y);
  BuildPage();
  ArrangePage();
}

void CMSScorecard::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // Only a pending load resets the page to the first innings' scorecard; other entries keep the
  // earlier choices.
  if (!fe->IsLoadPending()) return;
  FindButton(INNINGS)->SetCurrentOption(0);
  FindButton(VIEW)->SetCurrentOption(VIEW_SCORECARD);
  BuildPage();
  ArrangePage();
  UnhighlightAll();
  fe->SetLoadPending(0);
  ArrangePage();
}

void CMSScorecard::TransitionOut() {
  CMenuScreen::TransitionOut();
  // When FadeOut returns true the page is left filled; otherwise it is blanked.
  if (MenuMgr()->FadeOut()) return;
  ClearPage();
}
