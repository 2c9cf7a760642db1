// What the competition pages show as a player sees them: every button
// answers at its own place, no text of a page runs into another, and the
// semi-final page keeps each semi-final's sentence once the next is played.
#include "competition_support.h"

#include "frontend/competitions/competitions.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "tests/support/fe_test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool on_page(const RECT& r) { return r.left >= 0 && r.top >= 0 && r.right <= 640 && r.bottom <= 480; }

bool inside(const RECT& r, const int x, const int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool overlap(const RECT& p, const RECT& q) {
  return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

// No two buttons answer at one place: a click there would press both.  The
// Test series set-up's two controller icons are the exception: they stand
// on top of each other in the centre and move apart to the sides.
TEST(CompetitionPages, ButtonsAnswerEachInItsOwnPlace) {
  fe_test::fresh_manager();
  for (CMenuScreen* const page : competition_test::competition_pages()) {
    const bool icons = std::strcmp(page->GetName(), "TESTSERIESSETUP") == 0;
    for (int i = 0; i < page->GetButtonCount(); ++i) {
      const RECT hit = page->GetButton(i)->GetHitRect();
      if (!on_page(hit)) continue; // the Test series set-up's hidden host item
      for (int j = i + 1; j < page->GetButtonCount(); ++j) {
        if (icons && i == CMSTestSeriesSetup::ICON_1 && j == CMSTestSeriesSetup::ICON_2) continue;
        EXPECT_FALSE(overlap(hit, page->GetButton(j)->GetHitRect()))
            << page->GetName() << ": buttons " << i << " (" << page->GetButton(i)->GetTextureName()
            << ") and " << j << " (" << page->GetButton(j)->GetTextureName() << ") answer at one place";
      }
    }
  }
}

// The team rows of the set-up pages: each row's name block and option item
// sit on one line, clear of every other row, and the highlight bar raised
// for a row lies behind that row.
TEST(CompetitionPages, SetUpRowsStandOnTheirOwnLines) {
  CMenuManager* const manager = fe_test::fresh_manager();
  struct Case {
    const char* page;
    int rows;
  };
  for (const Case c :
       {Case{"WORLDSERIESSETUP", 9}, {"SHARJAHSETUP", 9}, {"KNOCKOUTSETUP", 16}, {"WORLDCUPSETUP", 12}}) {
    manager->GoToScreen(c.page, 0);
    fe_test::settle();
    CMenuScreen* const page = manager->GetSafeActiveScreen();
    ASSERT_STREQ(page->GetName(), c.page);
    for (int r = 0; r < c.rows; ++r) {
      const RECT hit = page->GetButton(r)->GetHitRect();
      const RECT name = page->GetTextBlock(r)->GetHomeRect();
      const int x = (hit.left + hit.right) / 2;
      EXPECT_TRUE(inside(hit, x, name.top + 6)) << c.page << " row " << r;
      for (int o = 0; o < c.rows; ++o) {
        if (o != r) {
          EXPECT_FALSE(inside(page->GetButton(o)->GetHitRect(), x, name.top + 6)) << c.page << " row " << r;
        }
      }
      // The row's bar: its band (the picture's top 20 pixels) covers the name.
      const RECT bar = page->GetSprite(r)->GetHomeRect();
      EXPECT_LE(bar.top, name.top) << c.page << " row " << r;
      EXPECT_GE(bar.top + 20, name.top + 12) << c.page << " row " << r;
    }
  }
}

// A row's team name and its choice (NONE, CPU, USER) read apart: whichever
// choice is shown, at least a few pixels lie between the two.
TEST(CompetitionPages, SetUpRowNamesEndBeforeTheirChoices) {
  CMenuManager* const manager = fe_test::fresh_manager();
  constexpr int GAP = 6; // pixels
  struct Case {
    const char* page;
    int rows, per_column;
  };
  for (const Case c : {Case{"WORLDSERIESSETUP", 9, 9},
                       {"SHARJAHSETUP", 9, 9},
                       {"KNOCKOUTSETUP", 16, 9},
                       {"WORLDCUPSETUP", 12, 9}}) {
    manager->GoToScreen(c.page, 0);
    fe_test::settle();
    CMenuScreen* const page = manager->GetSafeActiveScreen();
    ASSERT_STREQ(page->GetName(), c.page);
    for (int r = 0; r < c.rows; ++r) {
      CMenuItem* const item = page->GetButton(r);
      const CFETextBlock* const name = page->GetTextBlock(r);
      for (int o = 0; o < item->GetOptionCount(); ++o) {
        item->SetCurrentOption(o);
        fe_test::frame(0, 0, 0);
        const CFETextBlock* const choice = item->GetLabel();
        // In the left column the choice stands left of the name.
        const bool left = item->GetItemRect().left < name->GetHomeRect().left;
        const CFETextBlock* const first = left ? choice : name;
        const CFETextBlock* const second = left ? name : choice;
        EXPECT_LE(first->GetStartX() + first->GetTextWidth() + GAP, second->GetStartX())
            << c.page << " row " << r << ": " << name->GetString() << " / " << choice->GetString();
      }
      item->SetCurrentOption(0);
    }
  }
}

// The lines of a list (table rows, fixture lines) are stacked, never on top
// of one another.  A line's rectangle may be a pixel or two taller than its
// font, so lines whose rectangles touch by that much still read apart.
TEST(CompetitionPages, ListLinesDoNotOverlap) {
  fe_test::fresh_manager();
  for (CMenuScreen* const page : competition_test::competition_pages()) {
    std::vector<RECT> lines;
    for (int i = 0; i < page->GetTextCount(); ++i) lines.push_back(page->GetText(i)->GetHomeRect());
    for (int i = 0; i < page->GetTextBlockCount(); ++i) lines.push_back(page->GetTextBlock(i)->GetHomeRect());
    for (std::size_t a = 0; a < lines.size(); ++a)
      for (std::size_t b = a + 1; b < lines.size(); ++b) {
        const RECT& p = lines[a];
        const RECT& q = lines[b];
        if (!on_page(p) || !on_page(q)) continue;
        // A block that wraps over several lines is no line of a list.
        if (p.bottom - p.top > 30 || q.bottom - q.top > 30) continue;
        // Same column (same left edge): one line must end where the next begins.
        if (p.left != q.left) continue;
        constexpr int SLACK = 2;
        EXPECT_TRUE(p.bottom - SLACK <= q.top || q.bottom - SLACK <= p.top)
            << page->GetName() << ": lines at y " << p.top << " and " << q.top << " overlap";
      }
  }
}

class SemiFinalPage : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    kept = g;
    g.tmnt_mode = TMNT_WORLDCUP;
    g.tmnt_stage = WC_SEMI_FINALS;
    g.fixture_count = 2;
    const uint8_t teams[2][2] = {{2, 3}, {0, 7}};
    std::memcpy(g.fixture_teams, teams, sizeof teams);
    g.fixture_ground[0] = 6;
    g.fixture_ground[1] = 9;
    std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
    g.match = 0;
  }
  void TearDown() override {
    g = kept;
    manager->GoToScreen("MAINMENU", 0);
    fe_test::settle();
  }

  // The state g holds right after a semi-final: its teams, scores and winner.
  void played(const int semi, const int runs_first, const int runs_second) {
    g.team1 = g.fixture_teams[semi][0];
    g.team2 = g.fixture_teams[semi][1];
    g.bat_first = 0;
    const int16_t scores[4] = {static_cast<int16_t>(runs_first), static_cast<int16_t>(runs_second), -1, -1};
    const int16_t wickets[4] = {10, 10, 0, 0};
    std::memcpy(g.game_score, scores, sizeof scores);
    std::memcpy(g.game_wickets, wickets, sizeof wickets);
    g.fixture_winner[semi] = runs_first > runs_second ? g.team1 : g.team2;
    g.match = static_cast<uint16_t>(semi + 1);
  }

  std::string sentence() {
    char text[128];
    build_result_text(text, sizeof text, g.team1, g.team2, g.game_score, g.game_wickets, g.follow_on,
                      g.early_score);
    return text;
  }

  CMenuScreen* arrive() {
    manager->GoToScreen("WHITE", 0); // a page that leaves g alone
    fe_test::settle();
    manager->GoToScreen("WORLDCUPSEMIFINAL", 0);
    fe_test::settle();
    EXPECT_STREQ(fe_test::active_name(), "WORLDCUPSEMIFINAL");
    return manager->GetSafeActiveScreen();
  }

  // Transparency of a sprite (0 opaque, 255 invisible).
  static int transparency(CMenuScreen* const page, const int sprite) {
    return 255 - static_cast<int>(page->GetSprite(sprite)->GetColour() >> 24);
  }

  CMenuManager* manager = nullptr;
  GameState kept{};
};

TEST_F(SemiFinalPage, KeepsTheFirstSentenceWhenTheSecondIsPlayed) {
  CMenuScreen* page = arrive();
  EXPECT_STREQ(page->GetText(0)->GetString(), "at Lords");
  EXPECT_STREQ(page->GetText(1)->GetString(), "at Leeds");
  EXPECT_STREQ(page->GetButton(0)->GetTextureName(), "feg\\ts_nxtmh.tga");

  played(0, 250, 180);
  const std::string first = sentence();
  page = arrive();
  EXPECT_EQ(page->GetText(0)->GetString(), first);
  EXPECT_STREQ(page->GetText(1)->GetString(), "at Leeds");

  played(1, 140, 141);
  const std::string second = sentence();
  ASSERT_NE(first, second);
  page = arrive();
  EXPECT_EQ(page->GetText(0)->GetString(), first) << "the first semi-final's sentence stays";
  EXPECT_EQ(page->GetText(1)->GetString(), second);
  EXPECT_STREQ(page->GetButton(0)->GetTextureName(), "feg\\wc_cont.tga");
  // The losers' badges fade: India (semi-final 1, side B) and Australia (semi-final 2, side A).
  EXPECT_EQ(transparency(page, 9), 0);
  EXPECT_EQ(transparency(page, 10), 192);
  EXPECT_EQ(transparency(page, 13), 192);
  EXPECT_EQ(transparency(page, 14), 0);
}

// A game loaded between the semi-finals still shows the first one's result:
// g holds its scores while it was the last match played.  Loaded after both,
// only the second one's sentence can be rebuilt; the first line is blank
// rather than the sentence of another World Cup.
TEST_F(SemiFinalPage, AfterALoadShowsOnlyWhatGHolds) {
  arrive(); // a new semi-final stage: nothing kept
  played(0, 250, 180);
  played(1, 140, 141);
  const std::string second = sentence();
  CMenuScreen* const page = arrive();
  EXPECT_STREQ(page->GetText(0)->GetString(), " ");
  EXPECT_EQ(page->GetText(1)->GetString(), second);
}

// The Test series page spells the sides of its headline its own way: the
// all-time sides as "AT ...", Tarrowby without "TEAM".
TEST(CompetitionPages, TestSeriesHeadlineSpellsTheSidesItsOwnWay) {
  CMenuManager* const manager = fe_test::fresh_manager();
  struct Case {
    int team;
    const char* shown;
  };
  for (const Case c : {Case{13, "AT ENGLAND"},
                       {15, "AT NEW ZEALAND"},
                       {19, "TARROWBY"},
                       {12, "ALL STAR SQUAD"},
                       {2, "ENGLAND"}}) {
    SCOPED_TRACE(c.shown);
    g.tmnt_mode = TMNT_TESTSERIES;
    g.tmnt_stage = TS_RUNNING;
    g.match = 0;
    g.match_finished = 0;
    g.num_tests = 3;
    g.ts_teams[0] = static_cast<uint8_t>(c.team);
    g.ts_teams[1] = 0;
    g.team1 = static_cast<uint8_t>(c.team);
    g.team2 = 0;
    manager->GoToScreen("TESTSERIES", 0);
    fe_test::settle();
    CMenuScreen* const page = manager->GetSafeActiveScreen();
    ASSERT_STREQ(page->GetName(), "TESTSERIES");
    bool shown = false;
    for (int i = 0; i < page->GetTextCount(); ++i)
      shown |= std::string(page->GetText(i)->GetString()) == c.shown;
    EXPECT_TRUE(shown);
    manager->GoToScreen("MAINMENU", 0);
    fe_test::settle();
  }
}

// A badge that belongs to a next-match panel (its corner inside the panel)
// is drawn wholly inside the panel's rim (258 x 128 from the panel's corner),
// so the rim is never drawn across it.
TEST(CompetitionPages, NextMatchBadgesStandInsideTheirPanels) {
  fe_test::fresh_manager();
  constexpr int RIM_WIDTH = 258, RIM_HEIGHT = 128, BADGE = 128;
  int checked = 0;
  for (CMenuScreen* const page : competition_test::competition_pages()) {
    for (int p = 0; p < page->GetSpriteCount(); ++p) {
      if (std::strcmp(page->GetSprite(p)->GetName(), "feg\\nextmtc1.tga") != 0) continue;
      const RECT panel = page->GetSprite(p)->GetHomeRect();
      const RECT rim{panel.left, panel.top, panel.left + RIM_WIDTH, panel.top + RIM_HEIGHT};
      for (int b = 0; b < page->GetSpriteCount(); ++b) {
        CFESprite* const badge = page->GetSprite(b);
        if (std::strncmp(badge->GetName(), "feg\\tb_", 7) != 0) continue;
        const RECT home = badge->GetHomeRect();
        if (!inside(rim, home.left, home.top)) continue;
        ++checked;
        EXPECT_LE(home.left + BADGE * badge->GetScaleX(), rim.right) << page->GetName() << " badge " << b;
        EXPECT_LE(home.top + BADGE * badge->GetScaleY(), rim.bottom) << page->GetName() << " badge " << b;
      }
    }
  }
  EXPECT_GE(checked, 12) << "the panels of the knockout, table, group and semi-final pages";
}

// Once the series is over its outcome stands on the panel's first line, where
// the Test's caption stood after each Test; the four lines under it are blank.
TEST(CompetitionPages, TestSeriesOutcomeStandsOnTheFirstLine) {
  CMenuManager* const manager = fe_test::fresh_manager();
  struct Case {
    uint8_t winners[3];
    const char* outcome;
  };
  for (const Case c : {Case{{2, 2, 0}, "ENG won the series 2-1"},
                       {{0, 0, TEAM_NONE}, "AUS won the series 2-0"},
                       {{2, 0, TEAM_NONE}, "The Series was drawn 1-1"}}) {
    SCOPED_TRACE(c.outcome);
    g.tmnt_mode = TMNT_TESTSERIES;
    g.tmnt_stage = TS_OVER;
    g.match = 0;
    g.match_finished = 1;
    g.num_tests = 3;
    g.ts_teams[0] = g.team1 = 2;
    g.ts_teams[1] = g.team2 = 0;
    std::memcpy(g.fixture_winner, c.winners, sizeof c.winners);
    manager->GoToScreen("TESTSERIES", 0);
    fe_test::settle();
    CMenuScreen* const page = manager->GetSafeActiveScreen();
    ASSERT_STREQ(page->GetName(), "TESTSERIES");
    // The five lines are the texts on the results panel, from the top down.
    std::vector<std::pair<int, std::string>> lines;
    for (int i = 0; i < page->GetTextCount(); ++i) {
      const CFEText* const text = page->GetText(i);
      if (text->GetHomeRect().top >= 300) lines.emplace_back(text->GetHomeRect().top, text->GetString());
    }
    std::sort(lines.begin(), lines.end());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].second, c.outcome);
    for (size_t i = 1; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].second.find_first_not_of(' '), std::string::npos)
          << "line " << i + 1 << ": " << lines[i].second;
    manager->GoToScreen("MAINMENU", 0);
    fe_test::settle();
  }
}

} // namespace
