// Teams, players and line-ups.
//
// The game has twenty sides, each one TeamRecord in `team_table`, loaded at
// start-up from db\<code>.ctm (and later replaced by the user's edited table).
// A TeamRecord is also the exact layout of a .ctm file and of each record of
// the edited teams file: a raw little-endian image, 1,410 bytes.
#pragma once

#include "match/game_state.h"
#include "match/match.h"

#include <cstddef>
#include <cstdint>

inline constexpr int TEAM_COUNT = 20;
inline constexpr int GROUND_COUNT = 22;
inline constexpr int SQUAD_SIZE = 20;
inline constexpr int XI_SIZE = 11;
inline constexpr int BOWLERS_CHOSEN = 6;
inline constexpr uint8_t PRESET_NONE = 255;

// PlayerRecord::captaincy bits.
inline constexpr uint8_t PLAYER_CAPTAIN = 0x01;
inline constexpr uint8_t PLAYER_STAR = 0x02; // ratings count a tenth more in the simulation

enum BattingOrderClass : uint8_t { ORDER_OPENER = 0, ORDER_MIDDLE = 1, ORDER_LOWER = 2, ORDER_TAIL = 3 };

enum BowlingStyle : uint8_t {
  STYLE_LEG_SPIN = 0,
  STYLE_OFF_SPIN = 1,
  STYLE_SLOW_LEFT_ARM = 2,
  STYLE_LEFT_ARM_CHINAMAN = 3,
  STYLE_LEFT_ARM_SWING = 4,
  STYLE_RIGHT_ARM_SWING = 5,
  STYLE_LEFT_ARM_MEDIUM_FAST = 6,
  STYLE_RIGHT_ARM_MEDIUM_FAST = 7,
  STYLE_LEFT_ARM_FAST = 8,
  STYLE_RIGHT_ARM_FAST = 9,
  STYLE_COUNT = 10,
};

enum FieldPosition : uint8_t {
  FIELD_GENERAL = 0,
  FIELD_KEEPER = 1,
  FIELD_SLIPS = 2,
  FIELD_COVERS = 3,
  FIELD_OUTFIELD = 4,
  FIELD_GULLY = 5,
};

inline constexpr uint16_t BEST_SCORE_NOT_OUT = 0x8000; // bit 15 of a highest-score word

struct PlayerRecord {
  char name[16]; // 0: zero-terminated; initials end in '.', the part after the last '.' is the surname
  uint16_t test_high_score;    // 16: bit 15 = not out
  uint16_t test_bat_average;   // 18: also the batting rating of the simulation and the captain choice
  uint16_t odi_high_score;     // 20: bit 15 = not out
  uint16_t odi_bat_average;    // 22
  uint8_t batting_order_class; // 24: BattingOrderClass
  uint8_t batting_style;       // 25: 0..2, 0 the freest scorer (boundary chance in the simulation)
  uint8_t left_handed;         // 26: 0 right-handed, 1 left-handed batsman
  uint8_t test_best_wickets;   // 27
  uint16_t test_best_runs;     // 28
  uint16_t test_bowl_average;  // 30: also the bowling rating (lower is better) of the simulation and bowling
                               // changes
  uint16_t odi_best_runs;      // 32
  uint16_t odi_bowl_average;   // 34
  uint8_t odi_best_wickets;    // 36
  uint8_t bowling_style;       // 37: BowlingStyle
  uint8_t reserved_38;
  uint8_t skin_tone;      // 39: 0..2
  uint8_t captaincy;      // 40: PLAYER_CAPTAIN, PLAYER_STAR
  uint8_t field_position; // 41: FieldPosition
  uint8_t reserved_42[10];
  uint8_t agility;  // 52: fielding reach, 0 best .. 3
  uint8_t throwing; // 53: 0 best .. 3
  uint8_t catching; // 54: 0 best .. 3
  uint8_t reserved_55;
  uint8_t batting_position; // 56: position in the current batting order (written when a card is filled)
  uint8_t reserved_57[5];
  uint8_t name_edited; // 62: 1 when renamed in the player editor; not read
  uint8_t reserved_63;
};
static_assert(sizeof(PlayerRecord) == 64, "PlayerRecord must be 64 bytes: resync with the .ctm layout");
static_assert(offsetof(PlayerRecord, test_high_score) == 16 &&
                  offsetof(PlayerRecord, test_bat_average) == 18 &&
                  offsetof(PlayerRecord, batting_order_class) == 24 &&
                  offsetof(PlayerRecord, test_best_wickets) == 27 &&
                  offsetof(PlayerRecord, test_best_runs) == 28 &&
                  offsetof(PlayerRecord, test_bowl_average) == 30 &&
                  offsetof(PlayerRecord, odi_best_wickets) == 36 &&
                  offsetof(PlayerRecord, bowling_style) == 37 && offsetof(PlayerRecord, skin_tone) == 39 &&
                  offsetof(PlayerRecord, captaincy) == 40 && offsetof(PlayerRecord, field_position) == 41 &&
                  offsetof(PlayerRecord, agility) == 52 && offsetof(PlayerRecord, catching) == 54 &&
                  offsetof(PlayerRecord, batting_position) == 56 && offsetof(PlayerRecord, name_edited) == 62,
              "PlayerRecord field moved: resync with the .ctm layout");

struct TeamRecord {
  uint8_t reserved_0[23];
  uint8_t lineup_chosen; // 23: 1 = line-up chosen by a person; cleared by a file load and by a preset
  uint8_t reserved_24[3];
  uint8_t preset_in_use;                        // 27: 0, 1 or 2; PRESET_NONE = none chosen
  uint8_t unlimited_xi[3][XI_SIZE];             // 28: preset elevens for unlimited overs, batting order
  uint8_t unlimited_bowlers[3][BOWLERS_CHOSEN]; // 61
  uint8_t limited_xi[2][XI_SIZE];               // 79: preset elevens for limited overs
  uint8_t batting_order[XI_SIZE];               // 101: the current eleven in batting order
  uint8_t limited_bowlers[2][BOWLERS_CHOSEN];   // 112
  uint8_t bowlers[BOWLERS_CHOSEN];              // 124: the current bowlers; 0 and 1 open
  PlayerRecord players[SQUAD_SIZE];             // 130: the squad
};
static_assert(sizeof(TeamRecord) == 1410, "TeamRecord must be 1,410 bytes: resync with the .ctm layout");
static_assert(offsetof(TeamRecord, lineup_chosen) == 23 && offsetof(TeamRecord, preset_in_use) == 27 &&
                  offsetof(TeamRecord, unlimited_xi) == 28 && offsetof(TeamRecord, unlimited_bowlers) == 61 &&
                  offsetof(TeamRecord, limited_xi) == 79 && offsetof(TeamRecord, batting_order) == 101 &&
                  offsetof(TeamRecord, limited_bowlers) == 112 && offsetof(TeamRecord, bowlers) == 124 &&
                  offsetof(TeamRecord, players) == 130,
              "TeamRecord field moved: resync with the .ctm layout");

inline constexpr std::size_t TEAM_FILE_SIZE = sizeof(TeamRecord);

extern TeamRecord team_table[TEAM_COUNT]; // the twenty sides by team index; zero until loaded
extern TeamRecord practice_team;          // the nets squad (db\practice.ctm)

// Name tables by team index.
extern const char* const team_code[];       // TEAM_COUNT entries; "AUS": file names, compact score lines
extern const char* const team_name_mixed[]; // TEAM_COUNT entries; "New Zealand": traces
extern const char* const team_name_caps[];  // TEAM_COUNT entries; "NEW ZEALAND": message headings
extern const char* const team_name_short[]; // TEAM_COUNT entries; "N ZEALAND": score lines
extern const char* const team_name_short_mixed[]; // TEAM_COUNT entries; "N Zealand": front-end lists
extern const char* const ground_name[];           // GROUND_COUNT entries; by ground index 0..21

// ---------------------------------------------------------------------------
// Start-up and team files.

// init_game_defaults (teams 0 and 2, the Test-series set-up), load_team_file
// (which also chooses a preset), team_file_problem and parse_team_file are in
// match/match.h.  A team file image is good when it is exactly TEAM_FILE_SIZE
// bytes and every squad index of the presets, the current eleven and the
// bowlers is below SQUAD_SIZE; names are zero-terminated on the way in.

// Writes a team record as a team file (the data builder's writer).  0 or -1.
int write_team_file(const char* path, const TeamRecord& team);

// ---------------------------------------------------------------------------
// Line-ups and cards.

// Copies a preset eleven and its bowlers into the current ones: preset
// (rand & 1), or 2 in an unlimited match on a Dry or Dusty pitch.
void choose_a_preset_bestXI(int team);

// Chooses the side's eleven for the current innings, clears the innings' card
// and fills it from the eleven, and makes sure the eleven has a captain.  A
// side keeps the eleven chosen at the match's first innings for its later
// innings.
void choose_lineups(int team, BattingCardEntry* card);
void choose_lineups(int team, BowlingCardEntry* card);

// clear_team_lineups (preset byte 255) and check_keepers (which also fills
// bowler_list and saves the team table) are in match/match.h.

// Fills the player reference, squad index and batting position of each card
// entry from the side's current eleven, keeping the figures.
void fill_card_from_xi(int team, BattingCardEntry* card);
void fill_card_from_xi(int team, BowlingCardEntry* card);

// Resumed match: refills the current cards from the current elevens and
// rebuilds bowler_list.
void fill_cards_for_resume();
