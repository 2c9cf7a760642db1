// The squad pages as a player uses them: clicks from the main menu through
// the team choice, a squad and the player editor, the line-up's two-press
// changes, and the team table and teams.tem that they change.
#include "tests/frontend/screens/page_clicks.h"
#include "tests/support/fe_test_env.h"

#include "app/pack_archive.h"

#include "frontend/match_setup.h"
#include "frontend/screens/lineup.h"
#include "frontend/screens/page_common.h"
#include "frontend/screens/player_editor.h"
#include "frontend/screens/squads.h"
#include "frontend/texture_manager.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "match/teams_file.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using page_clicks::click;
using page_clicks::click_at;
using page_clicks::item_with_action;

CMenuScreen* page() { return MenuMgr()->GetActiveScreen(); }

void hover(CMenuItem* const item) {
  const RECT hit = item->GetHitRect();
  fe_test::frame((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2, 0);
}

std::string block(const int index) { return page()->GetTextBlock(index)->GetString(); }

void answer_dialog_yes() {
  ASSERT_EQ(MenuMgr()->GetDialogMode(), FE_DIALOG_YESNO);
  click(MenuMgr()->GetDialogButton(0));
}

std::string player_name(const int team, const int player) { return team_table[team].players[player].name; }

std::vector<char> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The record of a team as teams.tem holds it.
TeamRecord team_in_file(const std::string& path, const int team) {
  const std::vector<char> bytes = read_file(path);
  TeamRecord record{};
  if (bytes.size() == TEAMS_FILE_SIZE)
    std::memcpy(&record, bytes.data() + team * sizeof(TeamRecord), sizeof record);
  return record;
}

class SquadPages : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    // Page changes in two frames rather than eleven: the pages load the same, the tests run faster.
    manager->SetFadeStep(255);
    ASSERT_TRUE(test_support::load_shipped_teams());
    std::memcpy(shipped, team_table, sizeof shipped);
    teams_file = folder.at("teams.tem");
  }
  void TearDown() override {
    MenuMgr()->SetDialogMode(FE_DIALOG_NONE);
    manager->GoToScreen("MAINMENU", 0);
    fe_test::settle();
    manager->SetFadeStep(25);
    std::memcpy(team_table, shipped, sizeof shipped);
  }
  void go_to(const char* const name) {
    manager->GoToScreen(name, 0);
    fe_test::settle();
    ASSERT_STREQ(fe_test::active_name(), name);
  }

  test_support::ScopedUserFolder folder;
  CMenuManager* manager = nullptr;
  TeamRecord shipped[TEAM_COUNT];
  std::string teams_file;
};

// Main menu -> game modes -> team choice -> a squad -> the player editor: a
// new name typed there and stored with OK is in the team table and in the
// squad's list when it comes back; "Save Teams?" writes it to teams.tem and
// "Restore Teams?" brings the shipped squad back and deletes the file.
TEST_F(SquadPages, ANameEditedFromTheMainMenuIsSavedAndRestored) {
  click(item_with_action("MainMenuToGameModes"));
  click(item_with_action("GoToSquadsChooseTeam"));
  ASSERT_STREQ(fe_test::active_name(), "SQUADSCHOOSETEAM");
  EXPECT_EQ(g_squadsTeam, 0) << "Australia is highlighted on arrival";

  CMenuScreen* const choice = page();
  hover(choice->GetButton(9));
  EXPECT_EQ(g_squadsTeam, 1);
  EXPECT_EQ(choice->FindNumber(CMSSquadsChooseTeam::RANKING)->GetValue(), 10);
  EXPECT_STREQ(choice->FindSprite(CMSSquadsChooseTeam::BADGE)->GetName(), "feg\\tb_ban.tga");
  click(choice->GetButton(9));
  ASSERT_STREQ(fe_test::active_name(), "SQUADS");
  EXPECT_EQ(block(CMSSquads::TEAM_NAME), "BANGLADESH");
  EXPECT_EQ(g_editorTeam, 1);
  for (int row = 0; row < CMSSquads::ROWS; ++row)
    EXPECT_EQ(page()->GetButton(row)->GetButtonText(), player_name(1, row)) << row;

  hover(page()->GetButton(5));
  EXPECT_EQ(g_squadsPlayer, 5);
  EXPECT_EQ(block(CMSSquads::NAME), player_name(1, 5));
  const std::string old_name = player_name(1, 5);
  click(page()->GetButton(5));
  ASSERT_STREQ(fe_test::active_name(), "PLAYEREDITOR");
  char shown[32];
  CFETextEntry* const box = page()->FindTextEntry(CMSPlayerEditor::NAME_BOX);
  box->GetText(shown, sizeof shown);
  EXPECT_EQ(shown, old_name);

  const RECT r = box->GetRect();
  click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ASSERT_TRUE(box->IsHighlighted()) << "a click on the name opens it for typing";
  for (size_t i = 0; i < old_name.size(); ++i) manager->OnChar('\b');
  for (const char c : std::string("Q.Newname")) manager->OnChar(c);
  click(item_with_action("DefaultFunction")); // OK, the first of the two
  ASSERT_STREQ(fe_test::active_name(), "SQUADS");
  EXPECT_EQ(player_name(1, 5), "Q.Newname");
  EXPECT_EQ(team_table[1].players[5].name_edited, 1);
  EXPECT_EQ(page()->GetButton(5)->GetButtonText(), std::string("Q.Newname"));
  EXPECT_FALSE(std::filesystem::exists(teams_file)) << "an edit alone writes nothing";

  click(item_with_action("GoBackOne"));
  ASSERT_STREQ(fe_test::active_name(), "SQUADSCHOOSETEAM");
  EXPECT_EQ(g_squadsTeam, 0) << "coming back highlights Australia again";
  click(page()->FindButton(CMSSquadsChooseTeam::SAVE_TEAMS));
  EXPECT_STREQ(g_dialogText, "Save Teams?");
  answer_dialog_yes();
  ASSERT_EQ(read_file(teams_file).size(), TEAMS_FILE_SIZE);
  EXPECT_STREQ(team_in_file(teams_file, 1).players[5].name, "Q.Newname");

  click(page()->FindButton(CMSSquadsChooseTeam::RESTORE_TEAMS));
  EXPECT_STREQ(g_dialogText, "Restore Teams?");
  answer_dialog_yes();
  EXPECT_EQ(player_name(1, 5), old_name);
  EXPECT_FALSE(std::filesystem::exists(teams_file));
}

// A save that cannot be written leaves the teams file as it was.
TEST_F(SquadPages, AFailedSaveKeepsThePreviousTeamsFile) {
  save_teams_file(0);
  const std::vector<char> before = read_file(teams_file);
  ASSERT_EQ(before.size(), TEAMS_FILE_SIZE);
  std::strcpy(team_table[3].players[0].name, "Changed");
  go_to("SQUADSCHOOSETEAM");
  {
    test_support::ScopedFileSizeLimit full_disk(1000);
    click(page()->FindButton(CMSSquadsChooseTeam::SAVE_TEAMS));
    answer_dialog_yes();
  }
  EXPECT_EQ(read_file(teams_file), before);
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "Save Failed");
}

// The team panel follows the last team highlighted; the other items leave it.
TEST_F(SquadPages, TheTeamPanelFollowsTheHighlightedTeam) {
  go_to("SQUADSCHOOSETEAM");
  struct Case {
    int item;
    int team, ranking; // what the panel shows afterwards
    bool bar_lit;
  };
  const Case cases[] = {
      {5, 7, 2, true},                                   // South Africa
      {CMSSquadsChooseTeam::SAVE_TEAMS, 7, 2, true},     // keeps South Africa
      {9, 1, 10, true},                                  // Bangladesh
      {CMSSquadsChooseTeam::RESTORE_TEAMS, 1, 10, true}, // keeps Bangladesh
      {CMSSquadsChooseTeam::BACK, 1, 10, false},
      {10, 8, 12, true}, // Scotland
  };
  for (const Case& c : cases) {
    hover(page()->GetButton(c.item));
    EXPECT_EQ(g_squadsTeam, c.team) << c.item;
    EXPECT_EQ(page()->FindNumber(CMSSquadsChooseTeam::RANKING)->GetValue(), c.ranking) << c.item;
    EXPECT_STREQ(page()->FindSprite(CMSSquadsChooseTeam::BADGE)->GetName(), team_badge(c.team)) << c.item;
    int lit = 0;
    for (int bar = 0; bar <= CMSSquadsChooseTeam::BACK; ++bar)
      lit += page()->FindSprite(CMSSquadsChooseTeam::ITEM_BAR_1 + bar)->GetZ() > 0;
    EXPECT_EQ(lit, c.bar_lit ? 1 : 0) << c.item;
    if (c.bar_lit) {
      EXPECT_GT(page()->GetSprite(c.item)->GetZ(), 0) << c.item;
    }
  }
}

// Role labels and the detail texts of the squad page, for players made to sit on the rules' edges.
TEST_F(SquadPages, TheSquadPageNamesEachPlayersRoleAndStyles) {
  struct Case {
    uint8_t field, order, style;
    uint16_t bat_avg, bowl_avg;
    const char* role;
    const char* bowling;
    const char* field_text;
  };
  const Case cases[] = {
      {FIELD_KEEPER, 0, 0, 40, 20, "Wicket Keeper", "BOWL - Leg Spin", "FIELD POS - Wicket Keeper"},
      {0, 1, 1, 17, 20, "Batsman", "BOWL - Off Spin", "FIELD POS - General"},
      {0, 2, 2, 17, 20, "Bowler", "BOWL - Slow Left Arm", "FIELD POS - General"},
      {3, 1, 9, 18, 49, "All Rounder", "BOWL - Right Arm Fast", "FIELD POS - Covers"},
      {5, 1, 12, 18, 50, "Batsman", "BOWL - Right Arm Fast", "FIELD POS - Gully"},
      {7, 3, 8, 5, 30, "Bowler", "BOWL - Left Arm Fast", "FIELD POS - Gully"},
  };
  TeamRecord& team = team_table[0];
  for (size_t i = 0; i < std::size(cases); ++i) {
    PlayerRecord& p = team.players[i];
    p.field_position = cases[i].field;
    p.batting_order_class = cases[i].order;
    p.bowling_style = cases[i].style;
    p.odi_bat_average = cases[i].bat_avg;
    p.odi_bowl_average = cases[i].bowl_avg;
  }
  g_squadsTeam = 0;
  go_to("SQUADS");
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(block(static_cast<int>(i)), cases[i].role) << i;
    hover(page()->GetButton(static_cast<int>(i)));
    EXPECT_EQ(g_squadsPlayer, static_cast<int>(i));
    EXPECT_EQ(block(CMSSquads::ROLE), cases[i].role) << i;
    EXPECT_EQ(block(CMSSquads::BOWLING), cases[i].bowling) << i;
    EXPECT_EQ(block(CMSSquads::FIELD), cases[i].field_text) << i;
  }
  // Off the rows the cursor parks under the list and the details stay.
  fe_test::frame(600, 470, 0);
  EXPECT_EQ(page()->FindSprite(CMSSquads::CURSOR)->GetZ(), 0);
  EXPECT_EQ(block(CMSSquads::ROLE), cases[std::size(cases) - 1].role);
}

TEST_F(SquadPages, ASquadPageWithoutATeamSaysSo) {
  g_squadsTeam = 15;
  g_editorTeam = 3;
  go_to("SQUADS");
  EXPECT_EQ(block(CMSSquads::TEAM_NAME), "Error : No Team");
  EXPECT_EQ(g_editorTeam, 3);
  g_squadsTeam = 0;
}

// Every picture the four pages name is in the front-end pack (a missing
// one would be drawn as the plain default texture), the captain's and
// stars' badges included.
TEST_F(SquadPages, EveryPictureThePagesNameIsPacked) {
  std::set<std::string> names;
  for (const char* const name : {"SQUADSCHOOSETEAM", "SQUADS", "TEAMLINEUP", "PLAYEREDITOR"}) {
    CMenuScreen* const p = manager->GetScreen(name);
    ASSERT_NE(p, nullptr) << name;
    for (int i = 0; i < p->GetSpriteCount(); ++i) names.insert(p->GetSprite(i)->GetName());
    for (int i = 0; i < p->GetButtonCount(); ++i)
      if (p->GetButton(i)->GetTextureName()[0] != '\0') names.insert(p->GetButton(i)->GetTextureName());
  }
  EXPECT_TRUE(names.count("feg\\zcaptain.tga") == 1 && names.count("feg\\pe_name.tga") == 1);
  g_FEArchive.SetAllowLoose(0);
  for (const std::string& name : names) {
    std::vector<uint8_t> data;
    EXPECT_TRUE(fe_load_pack_file(name.c_str(), data) == 0 && data.size() > 18) << name;
  }
  g_FEArchive.SetAllowLoose(1);
}

// ---- Player editor ------------------------------------------------------------------------------

class PlayerEditor : public SquadPages {
protected:
  PlayerRecord& player() { return team_table[2].players[4]; }
  void open() {
    g_squadsTeam = 2;
    go_to("SQUADS"); // so that OK and CANCEL have a page to go back to
    ASSERT_EQ(g_editorTeam, 2);
    g_squadsPlayer = 4;
    go_to("PLAYEREDITOR");
  }
  void type_name(const char* const name) {
    CFETextEntry* const box = page()->FindTextEntry(CMSPlayerEditor::NAME_BOX);
    const RECT r = box->GetRect();
    click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int i = 0; i < 20; ++i) manager->OnChar('\b');
    for (const char* c = name; *c != '\0'; ++c) manager->OnChar(*c);
  }
  void press(const int item) { click(page()->GetButton(item)); }
};

TEST_F(PlayerEditor, OnlyOKStoresAChangedName) {
  struct Case {
    const char* typed; // null: nothing typed
    int item;
    const char* name; // the player's name afterwards; null: unchanged
    int edited;
  };
  const Case cases[] = {
      {nullptr, CMSPlayerEditor::OK, nullptr, 0},
      {"Z.Quill", CMSPlayerEditor::CANCEL, nullptr, 0},
      {"Z.Quill", CMSPlayerEditor::BACK, nullptr, 0},
      {"", CMSPlayerEditor::OK, nullptr, 0}, // an emptied box keeps the name
      {"Z.Quill", CMSPlayerEditor::OK, "Z.Quill", 1},
      {"ABCDEFGHIJKLMNOPQRS", CMSPlayerEditor::OK, "ABCDEFGHIJKLMNO", 1}, // 15 characters at most
  };
  for (const Case& c : cases) {
    std::memcpy(team_table, shipped, sizeof shipped);
    const std::string before = player().name;
    open();
    if (c.typed != nullptr) type_name(c.typed);
    press(c.item);
    EXPECT_STREQ(fe_test::active_name(), "SQUADS") << c.item;
    EXPECT_EQ(std::string(player().name), c.name != nullptr ? c.name : before) << c.item;
    EXPECT_EQ(player().name_edited, c.edited) << c.item;
    EXPECT_EQ(player().name[sizeof player().name - 1], '\0');
  }
}

TEST_F(PlayerEditor, ShowsFiguresWithTheBestMarkerRemoved) {
  struct Case {
    uint16_t best_score;
    uint8_t wickets;
    uint16_t runs;
    const char* score;   // as the best-score number shows it
    const char* bowling; // as the best-bowling number shows it
  };
  const Case cases[] = {
      {32768 + 100, 10, 100, "100", "10/10"},
      {5000, 3, 32768 + 1200, " ", "3/120"},
      {87, 4, 5000, "87", " "},
  };
  for (const Case& c : cases) {
    player().test_high_score = c.best_score;
    player().test_best_wickets = c.wickets;
    player().test_best_runs = c.runs;
    player().field_position = FIELD_SLIPS;
    player().agility = 0;
    open();
    EXPECT_STREQ(page()->FindNumber(CMSPlayerEditor::BAT_BEST_1)->GetString(), c.score);
    EXPECT_STREQ(page()->FindNumber(CMSPlayerEditor::BOWL_BEST_1)->GetString(), c.bowling);
    EXPECT_STREQ(page()->FindText(CMSPlayerEditor::FIELD)->GetString(), "Slips");
    go_to("SQUADS");
  }
}

TEST_F(PlayerEditor, ArrowKeysMoveTheCaretOnlyWhileTyping) {
  open();
  CFETextEntry* const box = page()->FindTextEntry(CMSPlayerEditor::NAME_BOX);
  const int end = box->GetCaretPosition();
  manager->OnKeyUp(37);
  EXPECT_EQ(box->GetCaretPosition(), end) << "the box is not open";
  const RECT r = box->GetRect();
  click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  manager->OnKeyUp(37);
  manager->OnKeyUp(37);
  manager->OnKeyUp(39);
  EXPECT_EQ(box->GetCaretPosition(), end - 1);
  EXPECT_GT(page()->FindSprite(CMSPlayerEditor::NAME_PLATE)->GetZ(), 0) << "the plate lights while typing";
}

// ---- Line-up ------------------------------------------------------------------------------------

constexpr int kTeam = 4;

// A side whose eleven is players 0..10 in order: 3 the keeper, 15 a second
// keeper among the reserves, 8 and 9 the openers, 7 the fourth bowler.
void lineup_fixture(TeamRecord& t) {
  for (int p = 0; p < SQUAD_SIZE; ++p) {
    PlayerRecord& player = t.players[p];
    std::snprintf(player.name, sizeof player.name, "Player %02d", p);
    player.field_position = FIELD_GENERAL;
    player.captaincy = 0;
    player.odi_bat_average = static_cast<uint16_t>(10 + p);
    player.odi_bowl_average = 80;
    player.batting_order_class = p < 6 ? 1 : 3;
  }
  t.players[3].field_position = FIELD_KEEPER;
  t.players[15].field_position = FIELD_KEEPER;
  t.players[0].captaincy = 1;
  t.players[2].captaincy = 2;
  for (int i = 0; i < XI_SIZE; ++i) t.batting_order[i] = static_cast<uint8_t>(i);
  const uint8_t bowlers[BOWLERS_CHOSEN] = {8, 9, 10, 7, 6, 5};
  std::memcpy(t.bowlers, bowlers, sizeof bowlers);
  t.lineup_chosen = 0;
}

class TeamLineup : public SquadPages {
protected:
  void open() {
    g_lineupTeam = kTeam;
    go_to("WHITE"); // a plain page, so that the line-up loads again
    go_to("TEAMLINEUP");
  }
  TeamRecord& team() { return team_table[kTeam]; }
};

// The page is reached from the match conditions' line-up button of a side a person plays.
TEST_F(TeamLineup, IsReachedFromTheMatchConditions) {
  lineup_fixture(team_table[kTeam]);
  const int8_t controller = g.team_controller[0];
  g.team_controller[0] = 0;
  g.team1 = kTeam;
  go_to("MATCHCONDITIONS");
  click(item_with_action("GoToTeamLineUpA"));
  ASSERT_STREQ(fe_test::active_name(), "TEAMLINEUP");
  EXPECT_EQ(g_lineupTeam, kTeam);
  EXPECT_STREQ(page()->FindText(CMSTeamLineup::TEAM_NAME)->GetString(), team_name_caps[kTeam]);
  // The eleven in batting order, then the reserves in squad order, then the openers.
  const int rows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 8, 9};
  for (int item = 0; item < CMSTeamLineup::BACK; ++item)
    EXPECT_EQ(page()->GetButton(item)->GetButtonText(), player_name(kTeam, rows[item])) << item;
  // Only the first keeper of the list is labelled so; the reserve keeper by the other rules.
  EXPECT_EQ(block(3), "Wicket Keeper");
  EXPECT_EQ(block(15), "Bowler");
  // With no row highlighted the row cursor is off the page.
  fe_test::frame(600, 100, 0);
  EXPECT_LT(page()->FindSprite(CMSTeamLineup::ROW_CURSOR)->GetCurrentRect().right, 0);
  g.team1 = 0;
  g.team_controller[0] = controller;
}

// Mark one row, press another: what the side's eleven and bowlers become, and
// whether the mark stays for another try.
TEST_F(TeamLineup, MarkAndPressChangesTheSide) {
  using Order = std::array<int, XI_SIZE>;
  using Bowlers = std::array<int, BOWLERS_CHOSEN>;
  struct Case {
    const char* what;
    void (*setup)(TeamRecord&);
    int marked, pressed;
    Order order;
    Bowlers bowlers;
    bool accepted;
  };
  const Order xi = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const Bowlers openers = {8, 9, 10, 7, 6, 5};
  const Case cases[] = {
      {"two batsmen swap", nullptr, 3, 7, {0, 1, 2, 7, 4, 5, 6, 3, 8, 9, 10}, openers, true},
      {"the only keeper stays", nullptr, 3, 11, xi, openers, false},
      {"a second keeper in the eleven lets him go",
       [](TeamRecord& t) { t.batting_order[10] = 15; },
       3,
       11, // the first reserve is now player 10
       {0, 1, 2, 10, 4, 5, 6, 7, 8, 9, 15},
       openers,
       true},
      {"a reserve takes the second opener's place",
       nullptr,
       9,
       12,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 10},
       {8, 12, 10, 7, 6, 5},
       true},
      {"the same, marked from the reserve",
       nullptr,
       12,
       9,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 10},
       {8, 12, 10, 7, 6, 5},
       true},
      {"the other opener stays where he is", nullptr, 20, 9, xi, openers, true},
      {"a keeper never opens the bowling", nullptr, 20, 3, xi, openers, false},
      {"a batsman opens the bowling", nullptr, 21, 1, xi, {8, 1, 10, 7, 6, 5}, true},
      {"a later bowler opens and the opener takes his turn", nullptr, 20, 7, xi, {7, 9, 10, 8, 6, 5}, true},
      {"two reserves change nothing", nullptr, 11, 12, xi, openers, false},
      {"an opener and a reserve change nothing", nullptr, 20, 12, xi, openers, false},
      {"a reserve keeper who takes an opener's place opens the bowling",
       nullptr,
       8,
       15,
       {0, 1, 2, 3, 4, 5, 6, 7, 15, 9, 10},
       {15, 9, 10, 7, 6, 5},
       true},
      {"a reserve keeper may take a batsman's place",
       nullptr,
       1,
       15,
       {0, 15, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       openers,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memcpy(team_table, shipped, sizeof shipped);
    lineup_fixture(team());
    if (c.setup != nullptr) c.setup(team());
    std::filesystem::remove(teams_file);
    open();
    click(page()->GetButton(c.marked));
    ASSERT_EQ(g_lineupMarkSet, 1);
    ASSERT_EQ(g_lineupMarkedItem, c.marked);
    click(page()->GetButton(c.pressed));
    for (int i = 0; i < XI_SIZE; ++i) {
      EXPECT_EQ(team().batting_order[i], c.order[i]) << "batsman " << i;
      EXPECT_EQ(page()->GetButton(i)->GetButtonText(), player_name(kTeam, c.order[i]))
          << "the list shows it, " << i;
    }
    for (int b = 0; b < BOWLERS_CHOSEN; ++b) EXPECT_EQ(team().bowlers[b], c.bowlers[b]) << "bowler " << b;
    EXPECT_EQ(g_lineupMarkSet, c.accepted ? 0 : 1);
    EXPECT_EQ(g_lineupMarkedItem, c.accepted ? -1 : c.marked);
    EXPECT_EQ(team().lineup_chosen, c.accepted ? 1 : 0);
    if (c.accepted) {
      const TeamRecord saved = team_in_file(teams_file, kTeam);
      EXPECT_EQ(std::memcmp(saved.batting_order, team().batting_order, XI_SIZE), 0) << "teams.tem holds it";
      EXPECT_EQ(std::memcmp(saved.bowlers, team().bowlers, BOWLERS_CHOSEN), 0);
    } else {
      EXPECT_FALSE(std::filesystem::exists(teams_file));
    }
  }
}

TEST_F(TeamLineup, SecondPressOnTheMarkedRowUnmarksIt) {
  lineup_fixture(team());
  open();
  click(page()->GetButton(5));
  EXPECT_EQ(page()->FindSprite(CMSTeamLineup::MARK_CURSOR)->GetZ(), 7);
  click(page()->GetButton(5));
  EXPECT_EQ(g_lineupMarkSet, 0);
  EXPECT_EQ(g_lineupMarkedItem, -1);
  EXPECT_EQ(page()->FindSprite(CMSTeamLineup::MARK_CURSOR)->GetZ(), 0);
  EXPECT_EQ(team().lineup_chosen, 0);
}

// Two players may share a name (the editor allows it): the rows still stand
// for their own players, in the details and in a replacement.
TEST_F(TeamLineup, PlayersWhoShareANameStayApart) {
  lineup_fixture(team());
  std::strcpy(team().players[13].name, team().players[2].name);
  team().players[13].test_bat_average = 77;
  team().players[2].test_bat_average = 11;
  open();
  hover(page()->GetButton(13)); // the reserve row of player 13
  EXPECT_STREQ(page()->FindNumber(CMSTeamLineup::BAT_AVG_1)->GetString(), "77");
  click(page()->GetButton(13));
  click(page()->GetButton(6));
  EXPECT_EQ(team().batting_order[6], 13);
  EXPECT_EQ(team().batting_order[2], 2);
}

} // namespace
