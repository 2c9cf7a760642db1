// The walk-out's team sheet: which side it shows first by the home ground,
// its frame and title, the eleven names in the order of the side's first
// innings, names that fill their field, and the sheet drawn by the HUD in its
// scene mode.
#include "app/game_object.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "match/teams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kAustralia = 0; // at home at grounds 0..4
constexpr int kEngland = 2;   // at home at grounds 6..9
constexpr int kSharjah = 21;  // nobody's home

// The quads of a drawn frame and the highest alpha among them.
int s_sheet_quads = 0;
int s_sheet_alpha = 0;
void count_sheet_quad(const OverlayDrawCall& call) {
  ++s_sheet_quads;
  s_sheet_alpha = std::max(s_sheet_alpha, static_cast<int>(call.vertices[0].colour >> 24));
}

class TeamSheet : public ::testing::Test {
protected:
  void SetUp() override {
    m_saved = g;
    m_teams[0] = team_table[kAustralia];
    m_teams[1] = team_table[kEngland];
    m_hud = theGAME()->hud;
    // Each side's players named by side and squad index; team1 bats first.
    for (const int team : {kAustralia, kEngland})
      for (int i = 0; i < CARD_ROWS + 1; ++i)
        std::snprintf(team_table[team].players[i].name, sizeof team_table[team].players[i].name,
                      "%c.Player%d", team == kAustralia ? 'A' : 'E', i);
    g.team1 = kAustralia;
    g.team2 = kEngland;
    g.bat_first = 0;
    // Innings 0's cards: the batting side in reverse squad order, the fielding side from squad 1.
    for (int i = 0; i < CARD_ROWS; ++i) {
      g.batting_card[0][i].player_ref = make_player_ref(kAustralia, CARD_ROWS - 1 - i);
      g.bowling_card[0][i].player_ref = make_player_ref(kEngland, i + 1);
    }
    teamsheet_create();
  }
  void TearDown() override {
    teamsheet_free();
    set_overlay_draw_observer(nullptr);
    team_table[kAustralia] = m_teams[0];
    team_table[kEngland] = m_teams[1];
    theGAME()->hud = m_hud;
    g = m_saved;
  }
  static std::string row(const int i) { return teamsheet_menu()->items[i]->text; }

  GameState m_saved;
  TeamRecord m_teams[2];
  HudOverlay m_hud{};
};

TEST_F(TeamSheet, TheHomeSideComesFirstInItsFrameAndTheOtherSideSecond) {
  const InGameMenu* const sheet = teamsheet_menu();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->item_count, CARD_ROWS);
  EXPECT_EQ(FirstSelectableInGameMenuItem(sheet), -1) << "nothing to choose";
  EXPECT_EQ(sheet->layout.panel_x, 5);
  EXPECT_EQ(sheet->layout.panel_height, 9);
  EXPECT_EQ(sheet->items[0]->style, 75);
  const struct {
    int ground;
    int first, second;
  } cases[] = {{0, kAustralia, kEngland}, {6, kEngland, kAustralia}, {kSharjah, kAustralia, kEngland}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ground);
    g.ground = static_cast<int16_t>(c.ground);
    teamsheet_fill();
    EXPECT_STREQ(sheet->title, team_name_caps[c.first]);
    EXPECT_EQ(sheet->flags, c.first == g.team1 ? 50u : 52u) << "framed in the side's style, no cursor";
    teamsheet_fill_other();
    EXPECT_STREQ(sheet->title, team_name_caps[c.second]);
    EXPECT_EQ(sheet->flags, c.second == g.team1 ? 50u : 52u);
  }
}

TEST_F(TeamSheet, EachSideIsListedInItsFirstInningsOrder) {
  g.ground = 0;
  teamsheet_fill(); // the side batting first: its batting card
  EXPECT_EQ(row(0), "A.Player10");
  EXPECT_EQ(row(10), "A.Player0");
  teamsheet_fill_other(); // the side fielding first: the bowling card
  EXPECT_EQ(row(0), "E.Player1");
  EXPECT_EQ(row(10), "E.Player11");
  // A name that fills its field has no terminator in the team file: the row ends with the field.
  std::memcpy(team_table[kEngland].players[1].name, "E.Longfieldname1", 16);
  teamsheet_fill_other();
  EXPECT_EQ(row(0), "E.Longfieldname1");
}

TEST_F(TeamSheet, TheHudDrawsTheSheetInItsSceneModeAsItFadesIn) {
  g.ground = 0;
  HudOverlay* const hud = &theGAME()->hud;
  hud->enabled = 1;
  teamsheet_fade_in();
  teamsheet_fill();
  EXPECT_EQ(hud->mode, 2);
  s_sheet_quads = 0;
  set_overlay_draw_observer(count_sheet_quad);
  DrawHud(hud, nullptr);
  EXPECT_EQ(hud->menu_fade_level, 10) << "the fade moves with each drawn frame";
  EXPECT_GT(s_sheet_quads, 11) << "the panel and its rows";
  teamsheet_fade_out();
  for (int frame = 0; frame < 2; ++frame) DrawHud(hud, nullptr);
  s_sheet_alpha = 0;
  DrawHud(hud, nullptr);
  EXPECT_EQ(hud->menu_fade_level, 0);
  EXPECT_EQ(s_sheet_alpha, 0) << "faded out";
}

} // namespace
