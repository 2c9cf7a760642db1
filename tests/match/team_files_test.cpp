// The team files of the default data set: every squad must let a match be
// played by the line-up rules.
#include "match/match.h"
#include "match/teams.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// True only when the file at <data dir>/db/<name>.ctm was read and parse_team_file returned 0.
bool read_team(const std::string& name, TeamRecord* const out) {
  bool ok = false;
  const std::vector<uint8_t> bytes =
      test_support::read_host_bytes(std::string(WENDMOOR_DATA_DIR) + "/db/" + name + ".ctm", &ok);
  return ok && parse_team_file(bytes.data(), bytes.size(), out) == 0;
}

// An eleven of distinct players with exactly one wicket-keeper, and six
// distinct bowlers from the eleven, none of them the keeper.
void check_eleven(const TeamRecord& t, const uint8_t* xi, const uint8_t* bowlers, const std::string& what) {
  // A set holds no repeats, so any size below 11 means the eleven has a player twice.
  std::set<int> players(xi, xi + XI_SIZE);
  EXPECT_EQ(players.size(), 11u) << what << ": repeated player";
  int keepers = 0;
  bool captain = false;
  for (int i = 0; i < XI_SIZE; ++i) {
    // The comparison is 1 or 0, so this counts keepers.
    keepers += t.players[xi[i]].field_position == FIELD_KEEPER;
    captain = captain || (t.players[xi[i]].captaincy & PLAYER_CAPTAIN);
  }
  EXPECT_EQ(keepers, 1) << what;
  EXPECT_TRUE(captain) << what << ": no captain";
  // The attack is checked the same way: six distinct bowlers, each in the eleven and none the
  // keeper.
  std::set<int> attack(bowlers, bowlers + BOWLERS_CHOSEN);
  EXPECT_EQ(attack.size(), 6u) << what << ": repeated bowler";
  for (int b = 0; b < BOWLERS_CHOSEN; ++b) {
    EXPECT_TRUE(players.count(bowlers[b])) << what << ": bowler " << int(bowlers[b]) << " not in the eleven";
    EXPECT_NE(t.players[bowlers[b]].field_position, FIELD_KEEPER) << what << ": keeper bowls";
  }
  // The two openers of the attack are real bowlers.
  for (int b = 0; b < 2; ++b) EXPECT_LT(t.players[bowlers[b]].test_bowl_average, 40) << what;
  // Batting order: the first two bat better than the last two.
  EXPECT_GT(t.players[xi[0]].test_bat_average + t.players[xi[1]].test_bat_average,
            t.players[xi[9]].test_bat_average + t.players[xi[10]].test_bat_average)
      << what;
}

// Every team code plus the practice squad is read and checked. Each squad has three unlimited
// presets, two limited presets and its current eleven.
TEST(TeamFiles, EverySquadCanFieldItsPresetElevens) {
  std::set<std::string> all_names;
  std::vector<std::string> files(team_code, team_code + TEAM_COUNT);
  files.push_back("practice");
  for (const std::string& code : files) {
    TeamRecord t;
    ASSERT_TRUE(read_team(code, &t)) << code;
    for (int p = 0; p < 3; ++p)
      check_eleven(t, t.unlimited_xi[p], t.unlimited_bowlers[p],
                   code + " unlimited preset " + std::to_string(p));
    for (int p = 0; p < 2; ++p)
      check_eleven(t, t.limited_xi[p], t.limited_bowlers[p], code + " limited preset " + std::to_string(p));
    check_eleven(t, t.batting_order, t.bowlers, code + " current eleven");
    // Preset numbers run from 0 to 2.
    EXPECT_LE(t.preset_in_use, 2) << code;

    int stars = 0;
    std::set<int> styles;
    for (int s = 0; s < SQUAD_SIZE; ++s) {
      const PlayerRecord& p = t.players[s];
      const std::string who = code + " player " + std::to_string(s);
      const size_t len = strnlen(p.name, sizeof p.name);
      // A name that fills the whole field has no terminator inside it. This fails before the
      // string is built.
      ASSERT_LT(len, sizeof p.name) << who;
      const std::string name(p.name, len);
      const size_t dot = name.rfind('.');
      // Requires a last dot followed by at least two characters. "A.Bc" has the dot at 1 with size
      // 4, so it passes; "A.B" fails.
      EXPECT_TRUE(dot != std::string::npos && dot + 2 < name.size()) << who << ": " << name;
      // all_names spans every squad, so a name may appear only once across all the files.
      EXPECT_TRUE(all_names.insert(name).second) << who << ": name used twice: " << name;
      EXPECT_LT(p.bowling_style, STYLE_COUNT) << who;
      EXPECT_LE(p.batting_style, 2) << who;
      EXPECT_LE(p.batting_order_class, ORDER_TAIL) << who;
      EXPECT_LE(p.left_handed, 1) << who;
      EXPECT_LE(p.skin_tone, 2) << who;
      EXPECT_LE(p.field_position, FIELD_GULLY) << who;
      EXPECT_LE(p.agility, 3) << who;
      EXPECT_LE(p.throwing, 3) << who;
      EXPECT_LE(p.catching, 3) << who;
      EXPECT_GE(p.test_bat_average, 1) << who;
      EXPECT_LE(p.test_bat_average, 70) << who;
      EXPECT_GE(p.test_bowl_average, 15) << who;
      EXPECT_LE(p.test_bowl_average, 99) << who;
      stars += (p.captaincy & PLAYER_STAR) != 0;
      styles.insert(p.bowling_style);
    }
    EXPECT_GE(stars, 1) << code;
    // Each squad needs at least four distinct bowling styles.
    EXPECT_GE(styles.size(), 4u) << code << ": too few kinds of bowler";
  }
}

TEST(TeamFiles, SidesDifferInStrength) {
  // Mean batting average of the first preset eleven: the all-time world side
  // bats well above the weakest national sides.
  const auto strength = [](const char* code) {
    TeamRecord t;
    EXPECT_TRUE(read_team(code, &t));
    int sum = 0;
    // Sums rather than averages. The margins of 40 and 30 over eleven players are about 3.6 and
    // 2.7 a player.
    for (const uint8_t s : t.unlimited_xi[0]) sum += t.players[s].test_bat_average;
    return sum;
  };
  EXPECT_GT(strength("AWD"), strength("SCO") + 40);
  EXPECT_GT(strength("AUS"), strength("KEN") + 30);
}

} // namespace
