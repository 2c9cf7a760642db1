/*
 * Checks how a side's eleven and bowlers are chosen, repaired and put onto the innings-0
 * scorecards. make_team builds a side in which each preset, and the current eleven, opens with a
 * different squad index, so the first batting slot shows which list was used. The Teams fixture
 * copies that side into every table slot and sets up a 50-over match on a normal pitch. Team 3
 * bats and team 8 bowls, both under CPU control, and the generator is seeded to 1. Tests then call
 * choose_a_preset_bestXI, choose_lineups, check_keepers, fill_cards_for_resume and parse_team_file
 * against that state. Loops over cases call SetUp again so that every case starts from the same
 * tables.
 */
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A side whose presets are told apart by their first player: unlimited preset p
// opens with squad index p, limited preset p with 10 + p.  Squad 19 keeps wicket.
TeamRecord make_team() {
  // Batting averages run 10 + p, so with nothing else set squad 19 has the best, 29.
  TeamRecord t{};
  for (int p = 0; p < SQUAD_SIZE; ++p) {
    std::snprintf(t.players[p].name, sizeof t.players[p].name, "P.Player%d", p);
    t.players[p].test_bat_average = static_cast<uint16_t>(10 + p);
  }
  t.players[19].field_position = FIELD_KEEPER;
  // Slot 0 takes first. Slots 1..9 take the lowest indices other than first and 19, and the last
  // slot takes 19. The six bowlers are slots 9 down to 4. With first = 5 the eleven is 5, 0..4,
  // 6..9, 19 and the bowlers are 9, 8, 7, 6, 4, 3.
  const auto fill = [](uint8_t* xi, uint8_t* bowlers, const int first) {
    xi[0] = static_cast<uint8_t>(first);
    int next = 0;
    for (int i = 1; i < XI_SIZE - 1; ++i) {
      while (next == first || next == 19) ++next;
      xi[i] = static_cast<uint8_t>(next++);
    }
    xi[XI_SIZE - 1] = 19;
    for (int b = 0; b < BOWLERS_CHOSEN; ++b) bowlers[b] = xi[XI_SIZE - 2 - b];
  };
  // Unlimited presets open with 0, 1 and 2 and limited presets with 10 and 11. The current eleven
  // opens with 5, which no preset uses.
  for (int p = 0; p < 3; ++p) fill(t.unlimited_xi[p], t.unlimited_bowlers[p], p);
  for (int p = 0; p < 2; ++p) fill(t.limited_xi[p], t.limited_bowlers[p], 10 + p);
  fill(t.batting_order, t.bowlers, 5);
  t.preset_in_use = 0;
  return t;
}

class Teams : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(&g, 0, sizeof g);
    for (TeamRecord& t : team_table) t = make_team();
    g.team1 = 3;
    g.team2 = 8;
    g.team_controller[0] = CONTROLLER_CPU;
    g.team_controller[1] = CONTROLLER_CPU;
    g.tmnt_overs = 50;
    g.pitch = PITCH_NORMAL;
    // batting_team and bowling_team match team1 and team2, and the current cards point at innings
    // 0, so check_keepers fills g.batting_card[0] and g.bowling_card[0].
    batting_team = 3;
    bowling_team = 8;
    current_batting_card = g.batting_card[0];
    current_bowling_card = g.bowling_card[0];
    crt_srand(1);
  }
};

// For each case, 40 draws must stay within the allowed presets and must reach every one of them.
// Each draw has to copy that preset's eleven and bowlers into batting_order and bowlers and clear
// lineup_chosen. Unlimited play on a dry West Indies pitch still draws from presets 0 and 1.
TEST_F(Teams, PresetFollowsMatchLengthAndPitch) {
  struct Case {
    const char* what;
    uint16_t overs;
    int16_t pitch;
    bool only_preset_two;
  };
  const Case cases[] = {
      {"limited on a dusty pitch", 50, PITCH_DUSTY, false},
      {"limited on a dry pitch", 20, PITCH_DRY, false},
      {"unlimited on a normal pitch", OVERS_UNLIMITED, PITCH_NORMAL, false},
      {"unlimited on a dry West Indies pitch", OVERS_UNLIMITED, PITCH_DRY_WI, false},
      {"unlimited on a dusty pitch", OVERS_UNLIMITED, PITCH_DUSTY, true},
      {"unlimited on a dry pitch", OVERS_UNLIMITED, PITCH_DRY, true},
  };
  for (const Case& c : cases) {
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    g.pitch = c.pitch;
    bool seen[3] = {};
    for (int draw = 0; draw < 40; ++draw) {
      // lineup_chosen is set to 1 again before every draw so that the clearing is checked each
      // time.
      team_table[4].lineup_chosen = 1;
      choose_a_preset_bestXI(4);
      const TeamRecord& t = team_table[4];
      // Bounds the preset before it indexes seen[].
      ASSERT_LE(t.preset_in_use, 2) << c.what;
      seen[t.preset_in_use] = true;
      EXPECT_EQ(t.lineup_chosen, 0) << c.what;
      const bool unlimited = c.overs == OVERS_UNLIMITED;
      const uint8_t* xi = unlimited ? t.unlimited_xi[t.preset_in_use] : t.limited_xi[t.preset_in_use];
      const uint8_t* bowlers =
          unlimited ? t.unlimited_bowlers[t.preset_in_use] : t.limited_bowlers[t.preset_in_use];
      EXPECT_EQ(0, std::memcmp(t.batting_order, xi, XI_SIZE)) << c.what;
      EXPECT_EQ(0, std::memcmp(t.bowlers, bowlers, BOWLERS_CHOSEN)) << c.what;
    }
    if (c.only_preset_two) {
      EXPECT_TRUE(seen[2] && !seen[0] && !seen[1]) << c.what;
    } else {
      EXPECT_TRUE(seen[0] && seen[1] && !seen[2]) << c.what;
    }
  }
}

// Draws 41 and 18467 are odd and give preset 1; 6334 is even and gives preset 0. In a 50-over
// match, limited preset p opens with 10 + p.
TEST_F(Teams, PresetDrawUsesTheLowBitOfTheRuntimeGenerator) {
  crt_srand(1); // first values 41, 18467, 6334: odd, odd, even
  const int expected[] = {1, 1, 0};
  for (const int preset : expected) {
    choose_a_preset_bestXI(0);
    EXPECT_EQ(team_table[0].preset_in_use, preset);
    EXPECT_EQ(team_table[0].batting_order[0], 10 + preset);
  }
}

// Both cards are filled with 0x77 first, so any field that check_keepers leaves unwritten fails.
// Each batting row must hold team 3's batting-order index and point at that player. The row number
// must also be stored back as the player's batting_position.
TEST_F(Teams, CardIsClearedAndFilledFromTheEleven) {
  std::memset(g.batting_card[0], 0x77, sizeof g.batting_card[0]);
  std::memset(g.bowling_card[0], 0x77, sizeof g.bowling_card[0]);
  check_keepers();
  const TeamRecord& bat = team_table[3];
  for (int i = 0; i < CARD_ROWS; ++i) {
    const BattingCardEntry& e = g.batting_card[0][i];
    EXPECT_EQ(e.squad_index, bat.batting_order[i]);
    EXPECT_EQ(card_player(e), &bat.players[bat.batting_order[i]]);
    EXPECT_EQ(bat.players[bat.batting_order[i]].batting_position, i);
    EXPECT_EQ(e.bowler_num, 255);
    EXPECT_EQ(e.fielder_num, 255);
    EXPECT_EQ(e.role, 0);
    EXPECT_EQ(e.runs, 0);
    EXPECT_EQ(e.balls_faced, 0);
    EXPECT_EQ(e.human_flag, 0);
  }
  const BowlingCardEntry& last = g.bowling_card[0][10];
  EXPECT_EQ(card_player(last), &team_table[8].players[team_table[8].batting_order[10]]);
  EXPECT_EQ(last.balls_overs, 0);
  EXPECT_EQ(last.reserved_16[0], 255);
  EXPECT_EQ(last.reserved_16[2], 0);
  // Each bowler_list slot must point at the card row whose squad index is team 8's chosen bowler
  // in that slot.
  for (int b = 0; b < BOWLERS_CHOSEN; ++b) EXPECT_EQ(bowler_list[b]->squad_index, team_table[8].bowlers[b]);
}

// Only team 3, the side at index 0, chooses here. A side that keeps its own eleven still opens
// with 5; a side that draws a preset opens with 10 or 11.
TEST_F(Teams, ComputerAndHumanSidesChooseTheirLineups) {
  struct Case {
    const char* what;
    int8_t controller;
    uint8_t lineup_chosen;
    bool keeps_own_eleven;
  };
  const Case cases[] = {
      {"computer side draws a preset", CONTROLLER_CPU, 1, false},
      {"human side with a chosen line-up keeps it", 0, 1, true},
      {"human side without one gets a preset", 1, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    g.team_controller[0] = c.controller;
    team_table[3].lineup_chosen = c.lineup_chosen;
    choose_lineups(3, g.batting_card[0]);
    EXPECT_EQ(g.batting_card[0][0].squad_index == 5, c.keeps_own_eleven) << c.what;
    for (int team = 0; team < TEAM_COUNT; ++team) {
      const bool drew = team == 3 && !c.keeps_own_eleven;
      // No team other than team 3 may change its preset_in_use.
      EXPECT_EQ(team_table[team].preset_in_use == PRESET_NONE, !drew) << c.what << " team " << team;
    }
  }
}

// Once innings 0 has chosen, innings 1 to 3 must keep the same opener across eight tries, so no
// later call draws a new preset.
TEST_F(Teams, LaterInningsKeepTheElevenOfTheFirst) {
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  choose_lineups(3, g.batting_card[0]);
  const uint8_t first = g.batting_card[0][0].squad_index;
  for (int innings = 1; innings < 4; ++innings) {
    g.game_inning = static_cast<int16_t>(innings);
    for (int tries = 0; tries < 8; ++tries) {
      choose_lineups(3, g.batting_card[innings]);
      EXPECT_EQ(g.batting_card[innings][0].squad_index, first) << "innings " << innings;
    }
  }
}

// An existing captain is kept. Failing that, the first star of the eleven in batting order becomes
// captain, and failing that the best batting average. With no changes, squad 19, averaging 29,
// wins. When 8 and 1 both average 70, 1 wins; it comes before 8 both in the batting order and by
// squad index.
TEST_F(Teams, ElevenWithoutACaptainGetsOne) {
  struct Case {
    const char* what;
    std::vector<int> captains; // squad indices with the captain bit
    std::vector<int> stars;
    std::vector<std::pair<int, int>> averages; // squad, batting average
    int expected_captain;
  };
  // The current eleven is 5, 0..4, 6..8, 19 (make_team).
  const Case cases[] = {
      {"existing captain stays", {2}, {4}, {}, 2},
      {"first star of the eleven in batting order", {}, {7, 3}, {}, 3},
      {"star outside the eleven does not count", {}, {12}, {}, 19},
      {"best batting average", {}, {}, {{6, 60}}, 6},
      {"first of equal averages", {}, {}, {{8, 70}, {1, 70}}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    TeamRecord& t = team_table[3];
    t.lineup_chosen = 1;
    // Controller 0 with a chosen line-up keeps the eleven 5, 0..4, 6..9, 19, so no draw moves the
    // stars.
    g.team_controller[0] = 0;
    for (const int s : c.captains) t.players[s].captaincy |= PLAYER_CAPTAIN;
    for (const int s : c.stars) t.players[s].captaincy |= PLAYER_STAR;
    for (const auto& [s, avg] : c.averages) t.players[s].test_bat_average = static_cast<uint16_t>(avg);
    choose_lineups(3, g.batting_card[0]);
    // Checks every squad member, so exactly one player may hold the captain bit.
    for (int s = 0; s < SQUAD_SIZE; ++s)
      EXPECT_EQ((t.players[s].captaincy & PLAYER_CAPTAIN) != 0, s == c.expected_captain)
          << c.what << " squad " << s;
  }
}

// Team 8 fields with its own eleven, in which squad 19 keeps wicket. Only the bowling-card row
// holding 19 may get BOWL_KEEPER. Listing 19 as the sixth bowler, in place of 3, must also print
// the error line.
TEST_F(Teams, KeeperGetsRoleFourEvenWhenListedAsABowler) {
  struct Case {
    const char* what;
    bool keeper_bowls;
  };
  const Case cases[] = {{"keeper behind the stumps only", false}, {"keeper also listed to bowl", true}};
  for (const Case& c : cases) {
    SetUp();
    TeamRecord& t = team_table[8];
    t.lineup_chosen = 1;
    g.team_controller[1] = 0;
    if (c.keeper_bowls) t.bowlers[5] = 19;
    testing::internal::CaptureStdout();
    check_keepers();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, c.keeper_bowls ? "ERROR! Keeper is a bowler!\n" : "") << c.what;
    for (int i = 0; i < CARD_ROWS; ++i)
      EXPECT_EQ(g.bowling_card[0][i].role, g.bowling_card[0][i].squad_index == 19 ? BOWL_KEEPER : 0)
          << c.what;
  }
}

// Repair keeps the first 5 and replaces 200, the second 5 and 20 in their places. The team
// record's batting order is rewritten as well as the card.
TEST_F(Teams, OutOfRangeSquadIndicesAreRepairedBeforeUse) {
  TeamRecord& t = team_table[3];
  t.lineup_chosen = 1;
  g.team_controller[0] = 0;
  const uint8_t eleven[XI_SIZE] = {5, 200, 0, 1, 2, 5, 3, 4, 20, 7, 19};
  std::memcpy(t.batting_order, eleven, XI_SIZE);
  choose_lineups(3, g.batting_card[0]);
  // 200, the repeated 5 and 20 become the lowest unused squad indices: 6, 8, 9.
  const uint8_t expected[XI_SIZE] = {5, 6, 0, 1, 2, 8, 3, 4, 9, 7, 19};
  for (int i = 0; i < XI_SIZE; ++i) {
    EXPECT_EQ(t.batting_order[i], expected[i]) << i;
    EXPECT_EQ(g.batting_card[0][i].squad_index, expected[i]) << i;
  }

  TeamRecord& f = team_table[8];
  f.lineup_chosen = 1;
  g.team_controller[1] = 0;
  f.bowlers[0] = 255;
  check_keepers();
  // The eleven is 5, 0..4, 6..9, 19 and bowls 9, 8, 7, 6, 4, 3: the first
  // player from its tail not listed any more is 19, who keeps wicket, then 9.
  EXPECT_EQ(f.bowlers[0], 9);
  // No bowler slot may keep an index outside the squad.
  for (int b = 0; b < BOWLERS_CHOSEN; ++b) EXPECT_LT(f.bowlers[b], SQUAD_SIZE);
}

// Squad 15 is not in team 8's eleven, so its bowler_list slot falls back to the last bowling-card
// row while the other slots still resolve.
TEST_F(Teams, MissingBowlerFallsBackToTheLastCardEntry) {
  TeamRecord& t = team_table[8];
  t.lineup_chosen = 1;
  g.team_controller[1] = 0;
  t.bowlers[2] = 15; // in the squad but not in the eleven
  check_keepers();
  EXPECT_EQ(bowler_list[2], &g.bowling_card[0][10]);
  EXPECT_EQ(bowler_list[0]->squad_index, t.bowlers[0]);
}

// Scores are written after check_keepers, then every reference is clobbered as if read from a
// save. fill_cards_for_resume must rebuild the player references and bowler_list from the team
// tables while keeping runs, roles, bowler numbers and wickets.
TEST_F(Teams, ResumeRefillsReferencesAndKeepsFigures) {
  check_keepers();
  g.batting_card[0][3].runs = 87;
  g.batting_card[0][3].role = HOW_OUT_CAUGHT;
  g.batting_card[0][3].bowler_num = 12;
  g.bowling_card[0][9].wickets = 4;
  g.bowling_card[0][9].role = BOWL_KEEPER;
  for (auto& e : g.batting_card[0]) e.player_ref = 0xDEADBEEF; // as read from a save
  for (auto& e : g.bowling_card[0]) e.player_ref = 0;
  for (auto*& b : bowler_list) b = nullptr;
  fill_cards_for_resume();
  const TeamRecord& bat = team_table[3];
  for (int i = 0; i < CARD_ROWS; ++i)
    EXPECT_EQ(card_player(g.batting_card[0][i]), &bat.players[bat.batting_order[i]]);
  EXPECT_EQ(g.batting_card[0][3].runs, 87);
  EXPECT_EQ(g.batting_card[0][3].role, HOW_OUT_CAUGHT);
  EXPECT_EQ(g.batting_card[0][3].bowler_num, 12);
  EXPECT_EQ(g.bowling_card[0][9].wickets, 4);
  EXPECT_EQ(g.bowling_card[0][9].role, BOWL_KEEPER);
  for (const auto* b : bowler_list) EXPECT_NE(b, nullptr);
}

// A rejected image must return -1 and leave out untouched, which the 0xAB fill shows. Each byte
// vector has one spare zero byte past the stated size, so that only the size passed in decides the
// length.
TEST_F(Teams, TeamFileImageIsCheckedBeforeUse) {
  TeamRecord good = make_team();
  std::memset(good.players[4].name, 'Q', sizeof good.players[4].name); // no terminator
  std::vector<uint8_t> image(TEAM_FILE_SIZE);
  std::memcpy(image.data(), &good, TEAM_FILE_SIZE);

  struct Case {
    const char* what;
    size_t size;
    size_t bad_offset; // byte set to 20 (0 = none)
  };
  const Case rejected[] = {
      {"empty", 0, 0},
      {"truncated", TEAM_FILE_SIZE - 1, 0},
      {"too long", TEAM_FILE_SIZE + 1, 0},
      {"unlimited preset player", TEAM_FILE_SIZE, 28 + 32},
      {"unlimited preset bowler", TEAM_FILE_SIZE, 61},
      {"limited preset player", TEAM_FILE_SIZE, 79 + 12},
      {"current eleven", TEAM_FILE_SIZE, 111},
      {"limited preset bowler", TEAM_FILE_SIZE, 123},
      {"current bowler", TEAM_FILE_SIZE, 129},
  };
  for (const Case& c : rejected) {
    std::vector<uint8_t> bytes = image;
    bytes.resize(c.size + 1, 0);
    // SQUAD_SIZE is the first value that is out of range as a squad index.
    if (c.bad_offset) bytes[c.bad_offset] = SQUAD_SIZE;
    TeamRecord out;
    std::memset(&out, 0xAB, sizeof out);
    EXPECT_EQ(parse_team_file(bytes.data(), c.size, &out), -1) << c.what;
    EXPECT_EQ(out.preset_in_use, 0xAB) << c.what << ": output changed";
    EXPECT_EQ(out.players[19].name[0], static_cast<char>(0xAB)) << c.what << ": output changed";
  }

  TeamRecord out{};
  ASSERT_EQ(parse_team_file(image.data(), image.size(), &out), 0);
  // The unterminated 16-byte name comes out as a 15-character string.
  EXPECT_EQ(std::strlen(out.players[4].name), 15u);
  // Every byte before the players array, which holds all the index lists, is copied unchanged.
  EXPECT_EQ(0, std::memcmp(&out, &good, offsetof(TeamRecord, players)));
  EXPECT_STREQ(out.players[7].name, "P.Player7");
}

} // namespace
