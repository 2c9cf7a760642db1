/*
 * Checks the byte layout of GameState, the save image held in the global g, against the offsets of
 * a .gam file. It also checks that reserved bytes survive a copy, that player references resolve
 * only when in range, and what the match-start graph reset touches. RawImage builds a zeroed image
 * the size of GameState, writes a few bytes at one offset and copies the whole image over g. Each
 * layout case can then read a single field while every other byte is zero. Every test here
 * overwrites g, so none depends on what an earlier test left in it.
 */
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Puts bytes into a raw image at a given offset, as a .gam file holds them, and
// loads the image into g the way a load does: byte for byte.
struct RawImage {
  // The image is exactly sizeof(GameState) bytes and starts at zero, so load replaces every byte
  // of g and no earlier state survives.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(sizeof(GameState), 0);
  // put writes through at(), so an offset or byte run past the end of the struct throws instead of
  // writing outside the buffer.
  void put(const size_t offset, std::initializer_list<uint8_t> values) {
    size_t i = offset;
    for (const uint8_t v : values) bytes.at(i++) = v;
  }
  // Copies byte for byte with no field conversion, so each field reads exactly as the bytes lie,
  // in the machine's little-endian order.
  void load() const { std::memcpy(&g, bytes.data(), bytes.size()); }
};

// Multi-byte fields read little-endian, for example {0x2C, 0x01} gives 0x012C = 300, and {0x00,
// 0x00, 0x94, 0x02} gives 0x02940000 = 660 * 65536. A byte of 255 in team_controller reads as -1,
// and computed offsets such as 1088 + 11 * 20 + 2 * 20 + 14 step through rows of 20 bytes.
TEST(GameStateLayout, FieldsReadTheirBytesAtTheFileOffsets) {
  struct Case {
    const char* what;
    size_t offset;
    std::initializer_list<uint8_t> bytes;
    // A captureless lambda that converts to a plain function pointer. Widening to long long lets
    // signed, unsigned and differently sized fields share one comparison.
    long long (*read)();
    long long expected;
  };
  const Case cases[] = {
      {"sfx level", 88, {5, 0, 0, 0}, [] { return (long long)g.sfx_level; }, 5},
      {"tmnt mode", 144, {3, 0}, [] { return (long long)g.tmnt_mode; }, TMNT_WORLDCUP},
      {"team2", 151, {19}, [] { return (long long)g.team2; }, 19},
      {"computer controller", 153, {255}, [] { return (long long)g.team_controller[1]; }, -1},
      {"Sharjah choice shares the knockout bytes",
       210,
       {2},
       [] { return (long long)g.KNOCKhuman_teams[12]; },
       2},
      {"last Sharjah choice", 218, {1}, [] { return (long long)g.SHARhuman_teams[8]; }, 1},
      {"unlimited overs",
       228,
       {0xFF, 0xFF},
       [] { return (long long)(uint16_t)g.tmnt_overs; },
       OVERS_UNLIMITED},
      {"bat first team2", 248, {0xFF, 0xFF}, [] { return (long long)g.bat_first; }, -1},
      {"11:00 in 16.16", 276, {0x00, 0x00, 0x94, 0x02}, [] { return (long long)g.time_of_day; }, 660 * 65536},
      {"innings 3 score", 286, {0x2C, 0x01}, [] { return (long long)g.game_score[3]; }, 300},
      {"tenth wicket of innings 1", 382, {0x10, 0x01}, [] { return (long long)g.fall_of_wicket[1][9]; }, 272},
      {"history of fixture 8 innings 3", 504, {7, 0}, [] { return (long long)g.history_score[8][3]; }, 7},
      {"team 19's last bowler", 1081, {17}, [] { return (long long)g.team_bowlers[19][5]; }, 17},
      {"test aggression", 1084, {72, 0, 0, 0}, [] { return (long long)g.test_aggression; }, 72},
      {"innings 1 row 2 runs",
       1088 + 11 * 20 + 2 * 20 + 14,
       {0x64, 0},
       [] { return (long long)g.batting_card[1][2].runs; },
       100},
      {"innings 3 last bowler overs",
       1968 + 43 * 20 + 8,
       {0x53, 0},
       [] { return (long long)g.bowling_card[3][10].balls_overs; },
       0x53},
      {"packed stats last byte", 9679, {0xA5}, [] { return (long long)g.packed_stats[6499]; }, 0xA5},
      {"ball age", 9682, {78, 0}, [] { return (long long)g.ball_age; }, 78},
      {"over 49 runs of team2 pair 1",
       10216 + 2 * (150 + 49),
       {0xFF, 0xFF},
       [] { return (long long)g.over_runs[1][1][49]; },
       65535},
      {"wagon count of the last block",
       11016 + 43 * 800,
       {0x8C, 0x01, 0, 0},
       [] { return (long long)g.wagon_wheel[1][1][10].count; },
       396},
      {"wagon point z",
       11016 + 4 + 1,
       {0xF6},
       [] { return (long long)g.wagon_wheel[0][0][0].point[0].z; },
       -10},
      {"partnership batsmen",
       46256 + 79,
       {9},
       [] { return (long long)g.partnership_batsmen[1][1][9][1]; },
       9},
      {"Sharjah row 3 lost", 46801, {4}, [] { return (long long)g.sharjah_table[3].lost; }, 4},
      {"wear variant", 46804, {2}, [] { return (long long)g.resume_wear_variant; }, 2},
  };
  // Each case gets a fresh zeroed image, so bytes from an earlier case cannot show up in a later
  // one.
  for (const Case& c : cases) {
    RawImage image;
    image.put(c.offset, c.bytes);
    image.load();
    EXPECT_EQ(c.read(), c.expected) << c.what;
  }
}

// Byte i holds (i * 7 + 3) truncated to 8 bits, so neighbouring bytes differ and a shifted or
// dropped byte shows. reserved_46805[62] sits at 46805 + 62 = 46867, which is why that index
// appears in the expected value.
TEST(GameStateLayout, ReservedBytesTravelWithTheImage) {
  RawImage image;
  for (size_t i = 0; i < image.bytes.size(); ++i) image.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  image.load();
  std::vector<uint8_t> back(sizeof g);
  std::memcpy(back.data(), &g, sizeof g);
  EXPECT_EQ(back, image.bytes);
  EXPECT_EQ(g.reserved_9684[0], static_cast<uint8_t>(9684 * 7 + 3));
  EXPECT_EQ(g.reserved_46805[62], static_cast<uint8_t>(46867 * 7 + 3));
}

// Any reference that does not resolve still yields a non-null record whose name and batting
// average are zero, so callers can dereference the result without a null check.
TEST(PlayerRef, ResolvesOnlyInRangeReferences) {
  // The marker values make a wrong lookup visible: a bad reference that landed on team 7, player
  // 12 would show an average of 41 instead of 0.
  team_table[7].players[12].test_bat_average = 41;
  practice_team.players[9].bowling_style = STYLE_OFF_SPIN;
  EXPECT_EQ(resolve_player_ref(make_player_ref(7, 12)), &team_table[7].players[12]);
  EXPECT_EQ(resolve_player_ref(make_player_ref(PLAYER_TEAM_PRACTICE, 9)), &practice_team.players[9]);

  struct Case {
    const char* what;
    uint32_t ref;
  };
  const Case bad[] = {
      {"zero (never filled)", 0},
      {"squad 20", PLAYER_REF_VALID | 3u << 8 | 20},
      {"team 21", PLAYER_REF_VALID | 21u << 8 | 0},
      {"no valid bit", 7u << 8 | 12},
      {"a 32-bit pointer from an old save", 0x0812F3A0},
      {"all ones", 0xFFFFFFFF},
  };
  for (const Case& c : bad) {
    const PlayerRecord* const p = resolve_player_ref(c.ref);
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_EQ(p->name[0], 0) << c.what;
    EXPECT_EQ(p->test_bat_average, 0) << c.what;
  }
  // Team 20 builds the same reference as the practice team, while team 21, squad slot 20 and a
  // negative team all give 0, the value that never resolves.
  EXPECT_EQ(make_player_ref(20, 0), make_player_ref(PLAYER_TEAM_PRACTICE, 0));
  EXPECT_EQ(make_player_ref(21, 0), 0u);
  EXPECT_EQ(make_player_ref(0, 20), 0u);
  EXPECT_EQ(make_player_ref(-1, 0), 0u);
}

// Filling g with 0x5A first means any field the reset misses keeps that pattern. Per-over runs
// become 65535, wickets, wagon counts and partnership runs become 0, and the over bowlers and
// partnership batsmen are left untouched.
TEST(GraphData, MatchStartMarksEveryOverNotBowled) {
  std::memset(&g, 0x5A, sizeof g);
  init_match_graph_data();
  EXPECT_EQ(g.over_runs[0][0][0], 65535);
  EXPECT_EQ(g.over_runs[1][1][49], 65535);
  EXPECT_EQ(g.over_wickets[1][1][49], 0);
  EXPECT_EQ(g.wagon_wheel[1][1][10].count, 0u);
  EXPECT_EQ(g.partnership_runs[1][1][10][9], 0);
  EXPECT_EQ(g.over_bowler[0][0][0], 0x5A); // not part of the graph reset
  EXPECT_EQ(g.partnership_batsmen[0][0][0][0], 0x5A);
}

} // namespace
