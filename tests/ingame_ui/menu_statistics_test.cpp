// The STATISTICS pages and MATCH CONDITIONS filled from a small match: the
// scorecard's rows and totals, the batting and bowling figures, the
// conditions and the lead, values from a damaged save, and the graph
// selection the graph page reads from the HUD record.
#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "tests/ingame_ui/menu_pages_support.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using menu_pages::item_text;
using menu_pages::same_colour;
using test_support::T1;
using test_support::T2;

// Scorecard items are laid out one row per batting position, after SCORECARD_BATSMAN_FIRST, with
// SCORECARD_COLUMNS_PER_ROW items in each row. Position 3's runs cell is therefore
// SCORECARD_BATSMAN_FIRST + 3 * SCORECARD_COLUMNS_PER_ROW + SCORECARD_RUNS.
std::string scorecard_text(const int position, const ScorecardColumn column) {
  return item_text(GM_SCORECARD, SCORECARD_BATSMAN_FIRST + SCORECARD_COLUMNS_PER_ROW * position + column);
}

// The batting and bowling figures pages use the same row-major indexing and share the FIGURES_*
// columns, so the id alone decides which page's items are read.
std::string figures_text(const GameMenuId id, const int row, const FiguresColumn column) {
  return item_text(id, FIGURES_PLAYER_FIRST + FIGURES_COLUMNS_PER_ROW * row + column);
}

// SetUp writes one innings into the match state g, and every fill function in these tests builds
// its page texts from that state.
class StatisticsPages : public menu_pages::MenuPages {
protected:
  // Innings 0 of a 20-over match, AUSTRALIA batting: the first batsman
  // bowled for 23, the second at the crease with 40, the third with 5; the
  // rest yet to bat.
  void SetUp() override {
    MenuPages::SetUp();
    // Stop here if the base fixture failed, so nothing is written into a match state that was
    // never set up.
    if (HasFatalFailure()) return;
    BattingCardEntry* const card = g.batting_card[0];
    card[0].role = HOW_OUT_BOWLED;
    // The scorecard turns bowler number 9 into the "b J.Eng9" dismissal text for this batsman.
    card[0].bowler_num = 9;
    card[0].runs = 23;
    card[0].balls_faced = 31;
    card[0].fours = 2;
    // The striker and non-striker roles make a batsman read "Not Out" and show in yellow, on both
    // the scorecard and the figures page.
    card[1].role = BAT_STRIKER;
    card[1].runs = 40;
    card[1].balls_faced = 35;
    card[1].fours = 5;
    card[1].sixes = 1;
    card[2].role = BAT_NON_STRIKER;
    card[2].runs = 5;
    card[2].balls_faced = 4;
    // Score, wickets and overs feed the total line, giving "for 1, after 12 overs" and " 78".
    g.game_score[0] = 78;
    g.game_wickets[0] = 1;
    g.game_overs[0] = 12;
    // Only the first fall is set because one wicket is down. The scorecard lists as many falls as
    // there are wickets, so this reads "Fall - 30".
    g.fall_of_wicket[0][0] = 30;
    // The extras 2 + 3 + 1 + 4 add up to the " 10" shown as their total.
    g.leg_byes[0] = 2;
    g.wides[0] = 3;
    g.byes[0] = 1;
    g.no_balls[0] = 4;
  }
};

TEST_F(StatisticsPages, TheScorecardShowsEachBatsmanHisRunsAndHowHeIsOut) {
  FillScorecardMenu();
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_HEADING), "AUSTRALIA")
      << "a limited-overs match heads with the side";
  // The frame flags follow the batting side: 0x32 here, and 0x34 once the other side's innings is
  // shown below.
  EXPECT_EQ(game_menu(GM_SCORECARD)->flags, 0x32u) << "team1's frame, no cursor";

  struct Row {
    int position;
    const char* name;
    const char* runs;
    const char* how_out;
    MenuRgb colour;
  };
  // Runs are right-aligned in three characters (" 23", "  5"). A batsman yet to bat shows his
  // name, and his runs and how-out columns are empty.
  const Row rows[] = {
      {0, "A.Aus0", " 23", "b J.Eng9", MENU_WHITE},
      {1, "B.Aus1", " 40", "Not Out", MENU_YELLOW},
      {2, "C.Aus2", "  5", "Not Out", MENU_YELLOW},
      {3, "D.Aus3", "", "", MENU_WHITE}, // yet to bat: only his name
      {7, "L.Aus11", "", "", MENU_WHITE},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(scorecard_text(r.position, SCORECARD_NAME), r.name) << r.position;
    EXPECT_EQ(scorecard_text(r.position, SCORECARD_RUNS), r.runs) << r.position;
    EXPECT_EQ(scorecard_text(r.position, SCORECARD_HOW_OUT), r.how_out) << r.position;
    // The colour is checked on the row's base item, which is the name cell with no column offset
    // added.
    const InGameMenuItem* const name =
        game_menu_item(GM_SCORECARD, SCORECARD_BATSMAN_FIRST + SCORECARD_COLUMNS_PER_ROW * r.position);
    EXPECT_TRUE(same_colour(name->normal_rgb, r.colour)) << r.position;
  }
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_EXTRAS), "Extras  lb 2, w 3, b 1, nb 4");
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_EXTRAS_TOTAL), " 10");
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_FALL_OF_WICKETS), "Fall - 30");
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_TOTAL_LABEL), "for 1, after 12 overs");
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_TOTAL), " 78");

  // The other side's innings takes the other frame.
  g.bat_first = -1;
  FillScorecardMenu();
  EXPECT_EQ(game_menu(GM_SCORECARD)->flags, 0x34u);
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_HEADING), "ENGLAND");
}

TEST_F(StatisticsPages, TheTotalLineSaysHowTheInningsStands) {
  struct Case {
    int16_t wickets, overs, declared, score;
    int innings;
    const char* label;
    const char* total;
    const char* fall;
  };
  // Traced through the cases: one over is singular. Ten wickets read "all out" even when declared,
  // while "declared" shows only short of ten. The complemented values use ~x = -x - 1, so -4
  // becomes 3 wickets and -201 becomes 200 runs.
  const Case cases[] = {
      {3, 1, 0, 12, 0, "for 3, after 1 over", " 12", "Fall - 1, 2, 3"},
      {10, 45, 0, 231, 0, "all out, after 45 overs", "231", "Fall - 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"},
      {10, 45, 1, 231, 0, "all out, after 45 overs", "231", "Fall - 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"},
      {6, 80, 1, 402, 0, "for 6, declared, after 80 overs", "402", "Fall - 1, 2, 3, 4, 5, 6"},
      {0, 0, 0, 0, 0, "for 0, after 0 overs", "  0", ""},
      // Innings 0 of a match drawn by time holds its wickets and score complemented.
      {-4, 30, 0, -201, 0, "for 3, after 30 overs", "200", "Fall - 1, 2, 3"},
      // Only innings 0 is read that way.
      {2, 7, 0, 55, 1, "for 2, after 7 overs", " 55", "Fall - 1, 2"},
  };
  for (const Case& c : cases) {
    // The fill reads the innings named by game_inning, so it is set before the case's values are
    // written to that innings.
    g.game_inning = static_cast<int16_t>(c.innings);
    g.game_wickets[c.innings] = c.wickets;
    g.game_overs[c.innings] = c.overs;
    g.declared[c.innings] = c.declared;
    g.game_score[c.innings] = c.score;
    // All ten falls are filled, so the list shown reveals how many the fill reads. That equals the
    // wickets, and is 3 for the complemented -4.
    for (int w = 0; w < 10; ++w) g.fall_of_wicket[c.innings][w] = static_cast<int16_t>(w + 1);
    FillScorecardMenu();
    EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_TOTAL_LABEL), c.label) << c.label;
    EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_TOTAL), c.total) << c.label;
    EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_TOTAL_WORD), "TOTAL") << c.label;
    EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_FALL_OF_WICKETS), c.fall) << c.label;
  }
}

TEST_F(StatisticsPages, ATestScorecardIsHeadedWithTheInningsOnOneLine) {
  // Keeps quiet the console output the match driver produces while it starts the innings.
  test_support::QuietStdout quiet;
  // With unlimited overs the scorecard heading carries the innings and the day after the side's
  // name, all on one line.
  test_support::start_fresh_innings(T1, T2, OVERS_UNLIMITED);
  current_innings = 0;
  FillScorecardMenu();
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_HEADING), "AUSTRALIA - 1st Innings - 1st Day");
}

TEST_F(StatisticsPages, TheBattingFiguresShowThoseWhoFacedABall) {
  FillBattingStatsMenu();
  EXPECT_EQ(item_text(GM_BATTING_STATS, FIGURES_HEADING), "Batting Figures for AUSTRALIA");
  EXPECT_EQ(game_menu(GM_BATTING_STATS)->flags, 0x32u);
  struct Row {
    int k;
    const char *name, *balls, *fours, *sixes, *total;
  };
  // Unlike the scorecard, batting figures are not padded ("4", "5"). D.Aus3 has faced no ball, so
  // only his name is filled.
  const Row rows[] = {
      {0, "A.Aus0", "31", "2", "0", "23"},
      {1, "B.Aus1", "35", "5", "1", "40"},
      {2, "C.Aus2", "4", "0", "0", "5"},
      {3, "D.Aus3", "", "", "", ""},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(figures_text(GM_BATTING_STATS, r.k, FIGURES_NAME), r.name);
    EXPECT_EQ(figures_text(GM_BATTING_STATS, r.k, FIGURES_BALLS_OR_OVERS), r.balls) << r.k;
    EXPECT_EQ(figures_text(GM_BATTING_STATS, r.k, FIGURES_FOURS_OR_MAIDENS), r.fours) << r.k;
    EXPECT_EQ(figures_text(GM_BATTING_STATS, r.k, FIGURES_SIXES_OR_RUNS), r.sixes) << r.k;
    EXPECT_EQ(figures_text(GM_BATTING_STATS, r.k, FIGURES_TOTAL_OR_WICKETS), r.total) << r.k;
  }
  // FIGURES_PLAYER_FIRST + FIGURES_COLUMNS_PER_ROW is the first item of row 1, which holds B.Aus1,
  // the striker.
  EXPECT_TRUE(same_colour(
      game_menu_item(GM_BATTING_STATS, FIGURES_PLAYER_FIRST + FIGURES_COLUMNS_PER_ROW)->normal_rgb,
      MENU_YELLOW))
      << "a batsman at the crease";

  // Four-innings matches name the side's innings.
  g.num_innings = 4;
  // With four innings, the side named alternates each innings, and the side's innings number is
  // innings / 2 + 1. For example, innings 3 is ENGLAND's 2nd.
  for (const auto& [innings, heading] :
       std::vector<std::pair<int, std::string>>{{0, "Batting Figures for AUSTRALIA - 1st Innings"},
                                                {1, "Batting Figures for ENGLAND - 1st Innings"},
                                                {2, "Batting Figures for AUSTRALIA - 2nd Innings"},
                                                {3, "Batting Figures for ENGLAND - 2nd Innings"}}) {
    g.game_inning = static_cast<int16_t>(innings);
    FillBattingStatsMenu();
    EXPECT_EQ(item_text(GM_BATTING_STATS, FIGURES_HEADING), heading);
  }
}

// Listed: whoever has bowled, in card order without gaps, a bowler part way
// through his first over and one who has bowled only wides and no-balls among
// them (his runs are in the total: left off, the figures would not add up).
TEST_F(StatisticsPages, TheBowlingFiguresListOnlyThoseWhoBowledWithoutGaps) {
  BowlingCardEntry* const card = g.bowling_card[0];
  // Writes one bowling card entry. balls_overs keeps completed overs above the low four bits and
  // the balls of the current over in those four bits.
  const auto bowled = [&](const int k, const int overs_and_balls, const int maidens, const int runs,
                          const int wickets) {
    card[k].balls_overs = static_cast<uint16_t>(overs_and_balls);
    card[k].maidens = static_cast<int16_t>(maidens);
    card[k].runs = static_cast<int16_t>(runs);
    card[k].wickets = static_cast<int16_t>(wickets);
  };
  // Clearing every card row first means only the entries set below count as having bowled.
  for (int k = 0; k < CARD_ROWS; ++k) bowled(k, 0, 0, 0, 0);
  // (4 << 4) | 3 is four overs and three balls, shown as " 4.3".
  bowled(3, (4 << 4) | 3, 1, 27, 0);
  bowled(6, 0, 0, 5, 0); // five wides and no-balls, no legal ball yet
  bowled(9, 4 << 4, 0, 31, 2);
  // Three balls with no complete over become the fourth listed row (after cards 3, 6 and 9) and
  // are shown as " 0.3".
  bowled(10, 3, 0, 4, 0);
  FillBowlingStatsMenu();
  EXPECT_EQ(figures_text(GM_BOWLING_STATS, 3, FIGURES_BALLS_OR_OVERS), " 0.3") << "half an over";
  // Left over from that fill: a fifth row must not survive.
  bowled(10, 0, 0, 0, 0);
  // The refill, with card 10 now cleared, must blank row 3, which still held card 10's figures
  // from the first fill.
  FillBowlingStatsMenu();

  EXPECT_EQ(item_text(GM_BOWLING_STATS, FIGURES_HEADING), "Bowling Figures For ENGLAND");
  EXPECT_EQ(game_menu(GM_BOWLING_STATS)->flags, 0x34u) << "team2 bowls: its frame";
  struct Row {
    std::string name;
    const char *overs, *maidens, *runs, *wickets;
  };
  // Rows follow card order 3, 6, 9 with no empty rows between them. Overs take four characters and
  // the other figures three. Card 6's name is read from its card entry.
  const Row rows[] = {
      {"D.Eng3", " 4.3", "  1", " 27", "  0"},
      {card_player(card[6])->name, " 0.0", "  0", "  5", "  0"},
      {"I.Eng8", " 4.0", "  0", " 31", "  2"},
      {"", "", "", "", ""},
  };
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(figures_text(GM_BOWLING_STATS, row, FIGURES_NAME), rows[row].name) << row;
    EXPECT_EQ(figures_text(GM_BOWLING_STATS, row, FIGURES_BALLS_OR_OVERS), rows[row].overs) << row;
    EXPECT_EQ(figures_text(GM_BOWLING_STATS, row, FIGURES_FOURS_OR_MAIDENS), rows[row].maidens) << row;
    EXPECT_EQ(figures_text(GM_BOWLING_STATS, row, FIGURES_SIXES_OR_RUNS), rows[row].runs) << row;
    EXPECT_EQ(figures_text(GM_BOWLING_STATS, row, FIGURES_TOTAL_OR_WICKETS), rows[row].wickets) << row;
  }
}

TEST_F(StatisticsPages, MatchConditionsNameTheWeatherPitchAndBall) {
  struct Case {
    int16_t sky, pitch, temperature, rain, ball_age, day, innings;
    const char *weather, *pitch_name, *temperature_name, *rain_name, *ball, *days;
  };
  // A ball_age of 0 reads "New" and any other age reads "N overs old", even "1 overs old". Day and
  // innings are zero-based and shown plus one, so day 3 and innings 2 give "Days 4    Innings 3".
  const Case cases[] = {
      {SKY_SUNNY, PITCH_DAMP, TEMP_HOT, RAIN_NONE, 0, 0, 0, "Sunny", "Damp", "Hot", "No", "New",
       "Days 1    Innings 1"},
      {SKY_NIGHT, PITCH_NORMAL2, TEMP_MILD, RAIN_HIGH, 20, 3, 2, "Night", "Normal", "Mild", "High",
       "20 overs old", "Days 4    Innings 3"},
      {SKY_GREY, PITCH_DRY_WI, TEMP_WARM_HUMID, RAIN_MEDIUM, 1, 1, 1, "Grey", "Dry", "Warm", "Average",
       "1 overs old", "Days 2    Innings 2"},
      // A damaged save: values off the tables name nothing.
      {5, 10, -1, 4, 0, 0, 0, "", "", "", "", "New", "Days 1    Innings 1"},
      {-32768, -1, 32767, -2, 0, 0, 0, "", "", "", "", "New", "Days 1    Innings 1"},
  };
  for (const Case& c : cases) {
    g.sky = c.sky;
    g.pitch = c.pitch;
    g.temperature = c.temperature;
    g.rain = c.rain;
    g.ball_age = c.ball_age;
    g.day = c.day;
    g.game_inning = c.innings;
    FillMatchConditionsMenu();
    EXPECT_EQ(item_text(GM_MATCH_CONDITIONS, MC_WEATHER), c.weather) << c.sky;
    EXPECT_EQ(item_text(GM_MATCH_CONDITIONS, MC_PITCH_TYPE), c.pitch_name) << c.pitch;
    EXPECT_EQ(item_text(GM_MATCH_CONDITIONS, MC_TEMPERATURE), c.temperature_name) << c.temperature;
    EXPECT_EQ(item_text(GM_MATCH_CONDITIONS, MC_RAIN), c.rain_name) << c.rain;
    EXPECT_EQ(item_text(GM_MATCH_CONDITIONS, MC_BALL), c.ball) << c.ball_age;
    EXPECT_EQ(item_text(GM_MATCH_CONDITIONS, MC_DAYS_INNINGS), c.days);
  }
}

TEST_F(StatisticsPages, TheLeadNamesTheSideAhead) {
  // Innings 0 scored 250, and innings 1, with ENGLAND batting, takes each case's score. The lead
  // is the difference: 250 - 190 = 60 to AUSTRALIA and 262 - 250 = 12 to ENGLAND.
  g.num_innings = 4;
  g.game_score[0] = 250;
  g.game_inning = 1;
  current_innings = 1;
  struct Case {
    int16_t second_innings;
    const char* lead;
  };
  const Case cases[] = {
      {250, "Teams are tied"},
      {190, "AUSTRALIA leads by 60"}, // the fielding side is ahead
      {262, "ENGLAND leads by 12"},   // the batting side is ahead
  };
  for (const Case& c : cases) {
    g.game_score[1] = c.second_innings;
    char lead[MENU_ITEM_TEXT_CHARS];
    // FormatLeadText writes into a caller buffer of MENU_ITEM_TEXT_CHARS. The check below expects
    // the fill to put that same text on MC_LEAD.
    FormatLeadText(lead);
    EXPECT_STREQ(lead, c.lead);
    FillMatchConditionsMenu();
    EXPECT_EQ(item_text(GM_MATCH_CONDITIONS, MC_LEAD), c.lead);
  }
}

TEST_F(StatisticsPages, ADamagedSaveNeitherReadsPastTheCardsNorBreaksTheRows) {
  g.game_inning = 9;       // read as the last innings
  g.game_wickets[3] = 500; // more wickets than a side has
  g.game_score[3] = 120;
  // Falls at 100 to 109 show that, with 500 wickets, the list stops after the tenth entry.
  for (int w = 0; w < 10; ++w) g.fall_of_wicket[3][w] = static_cast<int16_t>(100 + w);
  g.batting_card[3][0].role = 200; // no dismissal has that code
  g.batting_card[3][0].runs = 7;
  FillScorecardMenu();
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_FALL_OF_WICKETS),
            "Fall - 100, 101, 102, 103, 104, 105, 106, 107, 108, 109");
  // rfind with a start position of 0 only checks that the label begins with "all out".
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_TOTAL_LABEL).rfind("all out", 0), 0u);
  EXPECT_EQ(scorecard_text(0, SCORECARD_HOW_OUT), "") << "an unknown dismissal leaves no old text behind";
  // The runs are still written even though the dismissal code is unknown.
  EXPECT_EQ(scorecard_text(0, SCORECARD_RUNS), "  7");

  g.game_wickets[3] = -32768; // complemented: still more than ten
  g.game_inning = 3;
  FillScorecardMenu();
  // The most negative count also starts the label with "all out".
  EXPECT_EQ(item_text(GM_SCORECARD, SCORECARD_TOTAL_LABEL).rfind("all out", 0), 0u);
}

TEST_F(StatisticsPages, TheGraphMenusSetWhatTheGraphPageShows) {
  // The graph functions read and write the game object's HUD record, so the test inspects that
  // record directly.
  HudOverlay& hud = theGAME()->hud;
  struct Page {
    void (*show)();
    int page;
  };
  // Each show function sets graph_page to its own number, from 2 to 6, and sets graph_shown to 1.
  const Page pages[] = {{ShowWormGraph, 2},
                        {ShowRunRateGraph, 3},
                        {ShowManhattanGraph, 4},
                        {ShowSpiderGraph, 5},
                        {ShowWagonWheelGraph, 6}};
  for (const Page& p : pages) {
    hud.graph_shown = 0;
    p.show();
    EXPECT_EQ(hud.graph_page, p.page);
    EXPECT_EQ(hud.graph_shown, 1);
    // HideGraph clears only graph_shown and leaves graph_page as it was.
    HideGraph();
    EXPECT_EQ(hud.graph_shown, 0);
    EXPECT_EQ(hud.graph_page, p.page);
  }

  // TEAM COMPARE acts on the worm, run-rate and manhattan pages only.
  struct Compare {
    int page, before, after;
  };
  // Toggling flips graph_both_teams on pages 2 to 4, and leaves it as it was on pages 5 and 6
  // whatever its value.
  const Compare compares[] = {{2, 0, 1}, {3, 1, 0}, {4, 0, 1}, {5, 0, 0}, {6, 1, 1}};
  for (const Compare& c : compares) {
    hud.graph_page = c.page;
    hud.graph_both_teams = c.before;
    ToggleGraphTeamCompare();
    EXPECT_EQ(hud.graph_both_teams, c.after) << c.page;
  }

  hud.graph_innings = 0;
  // SwitchGraphInnings alternates graph_innings between 0 and 1.
  SwitchGraphInnings();
  EXPECT_EQ(hud.graph_innings, 1);
  SwitchGraphInnings();
  EXPECT_EQ(hud.graph_innings, 0);
}

TEST_F(StatisticsPages, ThePlayerRowsFollowTheShownTeam) {
  HudOverlay& hud = theGAME()->hud;
  const auto player_row = [](const int i) {
    // The player rows are shared items, read by index from SHARED_PLAYER_ROW_FIRST.
    return std::string(shared_menu_item(SHARED_PLAYER_ROW_FIRST + i)->text);
  };
  // ResetGraphTeam picks the side batting now and fills the rows from its batting card, in order.
  ResetGraphTeam();
  EXPECT_EQ(hud.graph_team, T1) << "the side batting now";
  EXPECT_EQ(player_row(0), "A.Aus0");
  EXPECT_EQ(player_row(7), "L.Aus11") << "the batting order";

  // Switching teams refills the rows on the spider and wagon-wheel pages only.
  hud.graph_page = 4;
  // On page 4 the team flips, but the rows keep AUSTRALIA's names.
  SwitchGraphTeam();
  EXPECT_EQ(hud.graph_team, T2);
  EXPECT_EQ(player_row(0), "A.Aus0");
  hud.graph_page = 5;
  SwitchGraphTeam();
  EXPECT_EQ(hud.graph_team, T1);
  // On page 5 the second switch returns the team to T2, and this time the rows are refilled from
  // ENGLAND's card.
  SwitchGraphTeam();
  EXPECT_EQ(hud.graph_team, T2);
  EXPECT_EQ(player_row(0), "A.Eng0") << "the side that bowled first, from its card";

  // Selecting a player colours only that row yellow, in both its normal and highlight colours, and
  // every other row white.
  SelectGraphPlayer(4);
  EXPECT_EQ(hud.graph_player, 4);
  for (int i = 0; i < GRAPH_PLAYER_ROWS; ++i) {
    const InGameMenuItem* const row = shared_menu_item(SHARED_PLAYER_ROW_FIRST + i);
    const MenuRgb want = i == 4 ? MENU_YELLOW : MENU_WHITE;
    EXPECT_TRUE(same_colour(row->normal_rgb, want) && same_colour(row->highlight_rgb, want)) << i;
  }
  // An index with no row leaves graph_player at its previous value, 4.
  SelectGraphPlayer(11);
  EXPECT_EQ(hud.graph_player, 4) << "no such row";
}

TEST_F(StatisticsPages, SwitchInningsIsOfferedInUnlimitedMatchesOnly) {
  InGameMenuItem* const item = shared_menu_item(SHARED_SWITCH_INNINGS);
  for (const auto& [overs, selectable] :
       std::vector<std::pair<int, bool>>{{20, false}, {OVERS_UNLIMITED, true}}) {
    g.tmnt_overs = static_cast<int16_t>(overs);
    // EnableTestOnlyItem reads tmnt_overs. A 20-over match makes the item grey and unselectable;
    // unlimited overs make it white and selectable.
    EnableTestOnlyItem();
    EXPECT_EQ(IsInGameMenuItemSelectable(item), selectable ? 1 : 0) << overs;
    EXPECT_TRUE(same_colour(item->normal_rgb, selectable ? MENU_WHITE : MENU_GREY)) << overs;
  }
}

} // namespace
