// The saved game state `g` and the per-match working values beside it.
//
// `g` is a file format: it is written byte for byte into .gam saves and read
// back the same way, so every offset, width and reserved range below is fixed.
// All integers are little-endian.  Team indices are bytes 0..19 into the team
// table (255, or -1 in a signed byte, = none).  In 16-bit score and overs
// fields 65535 means "not batted" (or, in tmnt_overs, unlimited overs); such a
// field compared with 65535 is read as unsigned.  Innings arrays are indexed by
// innings 0..3; arrays per [team][innings pair] are indexed [team1 = 0,
// team2 = 1][innings 0/1 = 0, innings 2/3 = 1].
//
// Lifetime of `g`: the whole run.  Filled at start-up (init_game_defaults),
// changed by the competition starts, the pre-match screens and the match
// driver, replaced wholesale by a load.  A match start sets the graph data
// (over runs, over wickets, wagon wheel, partnership runs) with
// init_match_graph_data; reset_match_scores clears the scores of a match.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "saved records are raw little-endian images");

struct PlayerRecord; // teams.h

// ---------------------------------------------------------------------------
// Codes stored in `g` and in the working values.

enum TmntMode : uint16_t { // g.tmnt_mode
  TMNT_SINGLE = 0,         // exhibition match
  TMNT_TESTSERIES = 1,
  TMNT_KNOCKOUT = 2,
  TMNT_WORLDCUP = 3,
  TMNT_WORLDSERIES = 4,
  TMNT_SHARJAH = 5,
};

enum ResumeState : uint16_t { // g.resume_state
  RESUME_FRESH = 0,           // pre-match screens run
  RESUME_IN_MATCH = 2,        // loaded from an in-match save
  RESUME_NETS = 4,            // practice nets
};

enum PitchKind : int16_t { // g.pitch; names in pitch_name
  PITCH_DAMP = 0,
  PITCH_GREEN = 1,
  PITCH_NORMAL = 2,
  PITCH_HARD = 3,
  PITCH_DUSTY = 4,
  PITCH_HARD_WI = 5,
  PITCH_DRY = 6,
  PITCH_DRY_WI = 7,
  PITCH_WET = 8,
  PITCH_NORMAL2 = 9,
  PITCH_COUNT = 10,
};

enum SkyKind : int16_t { SKY_SUNNY = 0, SKY_CLOUDY = 1, SKY_OVERCAST = 2, SKY_GREY = 3, SKY_NIGHT = 4 };
enum RainKind : int16_t { RAIN_NONE = 0, RAIN_LOW = 1, RAIN_MEDIUM = 2, RAIN_HIGH = 3 };
enum TemperatureKind : int16_t {
  TEMP_HOT = 0,
  TEMP_HOT_HUMID = 1,
  TEMP_WARM = 2,
  TEMP_WARM_HUMID = 3,
  TEMP_MILD = 4
};

// Batting-card roles; the dismissal codes double as ball_how_out.
enum BattingRole : uint8_t {
  BAT_YET_TO_BAT = 0,
  BAT_STRIKER = 1,
  BAT_NON_STRIKER = 2,
  HOW_OUT_BOWLED = 3,
  HOW_OUT_CAUGHT = 4,
  HOW_OUT_RUN_OUT = 5,
  HOW_OUT_LBW = 6,
  HOW_OUT_STUMPED = 7,
};

enum BowlingRole : uint8_t { // BowlingCardEntry::role
  BOWL_NONE = 0,
  BOWL_THIS_END = 1,  // bowling this over
  BOWL_OTHER_END = 2, // bowling from the other end
  BOWL_KEEPER = 4,    // wicket-keeper
};

enum PlayMode : uint16_t {
  PLAY_HUMAN = 0,     // at least one person plays
  PLAY_WATCHED = 1,   // computer against computer, watched
  PLAY_SIMULATED = 2, // simulated without display (also while AUTOPLAY runs)
};

enum GameType : int32_t { GAME_TYPE_MATCH = 1, GAME_TYPE_NETS = 3 };

inline constexpr uint16_t OVERS_UNLIMITED = 65535;  // g.tmnt_overs of a Test
inline constexpr uint16_t SCORE_NOT_BATTED = 65535; // g.game_score, g.over_runs
inline constexpr int16_t KIT_COLOURED = -1;         // g.kit_style 65535; 0 = whites
inline constexpr uint8_t TEAM_NONE = 255;
inline constexpr int8_t CONTROLLER_CPU = -1;     // g.team_controller 255
inline constexpr uint8_t CARD_HUMAN_FLAG = 0x40; // byte 19 of a card entry; bit of fielder_num
inline constexpr int CARD_ROWS = 11;             // entries per innings card
inline constexpr int INNINGS_MAX = 4;
inline constexpr int WAGON_POINTS_MAX = 396; // points a wagon-wheel block may hold
// g.time_of_day of a clock time: minutes since midnight in 16.16.
inline constexpr int32_t time_of_day_at(const int hours, const int minutes) {
  return (hours * 60 + minutes) * 65536;
}

// The names of the ten pitch kinds, indexed by g.pitch.
extern const char* const pitch_name[]; // PITCH_COUNT entries

// ---------------------------------------------------------------------------
// Player references inside saved card entries.
//
// The card layout has four bytes for a pointer to the player's PlayerRecord.
// Here they hold an index: bit 16 set, the team in bits 8..15 (0..19, or
// PLAYER_TEAM_PRACTICE for the nets squad) and the squad index in bits 0..7.
// A stored value is never trusted: it is rebuilt whenever a card is filled and
// checked whenever it is resolved.

inline constexpr int PLAYER_TEAM_PRACTICE = 20;
inline constexpr uint32_t PLAYER_REF_VALID = 0x10000;

uint32_t make_player_ref(int team, int squad_index); // 0 when either is out of range
// The team (0..19 or PLAYER_TEAM_PRACTICE) and squad index a reference
// names; false, leaving both alone, when it names no player.
bool player_ref_parts(uint32_t ref, int* team, int* squad_index);
// The referenced player, or a blank scratch record (empty name, zero ratings)
// when the reference is not valid; never null.
PlayerRecord* resolve_player_ref(uint32_t ref);

// ---------------------------------------------------------------------------
// Card entries: eleven per innings, in batting order.

struct BattingCardEntry {
  uint32_t player_ref; // 0: see make_player_ref; rebuilt when the card is filled
  uint8_t squad_index; // 4: 0..19
  uint8_t role;        // 5: BattingRole: yet to bat, striker, non-striker, or how out
  uint8_t reserved_6[2];
  int16_t balls_faced; // 8: wides and no-balls included
  int16_t sixes;       // 10
  int16_t fours;       // 12
  int16_t runs;        // 14
  uint8_t bowler_num;  // 16: while batting the computer's aggression level (L + r); after a
                       //     dismissal by a bowler his squad index; 255 when the card is filled
  uint8_t fielder_num; // 17: catcher or stumper squad index (low five bits) with CARD_HUMAN_FLAG
                       //     when a person fielded; 255 when the card is filled
  uint8_t reserved_18;
  uint8_t human_flag; // 19: CARD_HUMAN_FLAG when a person batted
};
static_assert(sizeof(BattingCardEntry) == 20, "BattingCardEntry must stay 20 bytes: resync the card layout");
static_assert(offsetof(BattingCardEntry, squad_index) == 4 && offsetof(BattingCardEntry, role) == 5 &&
                  offsetof(BattingCardEntry, balls_faced) == 8 && offsetof(BattingCardEntry, runs) == 14 &&
                  offsetof(BattingCardEntry, bowler_num) == 16 &&
                  offsetof(BattingCardEntry, human_flag) == 19,
              "BattingCardEntry field moved: resync with the saved card layout");

struct BowlingCardEntry {
  uint32_t player_ref; // 0: see make_player_ref; rebuilt when the card is filled
  uint8_t squad_index; // 4: 0..19
  uint8_t role;        // 5: BowlingRole
  uint8_t reserved_6[2];
  uint16_t balls_overs;   // 8: completed overs << 4 | balls of the over in progress
  int16_t maidens;        // 10
  int16_t wickets;        // 12
  int16_t runs;           // 14: runs conceded
  uint8_t reserved_16[3]; // 16, 17 get 255 when the card is filled (the batting card's bytes)
  uint8_t human_flag;     // 19: CARD_HUMAN_FLAG when a person bowled
};
static_assert(sizeof(BowlingCardEntry) == 20, "BowlingCardEntry must stay 20 bytes: resync the card layout");
static_assert(offsetof(BowlingCardEntry, balls_overs) == 8 && offsetof(BowlingCardEntry, maidens) == 10 &&
                  offsetof(BowlingCardEntry, wickets) == 12 && offsetof(BowlingCardEntry, runs) == 14 &&
                  offsetof(BowlingCardEntry, human_flag) == 19,
              "BowlingCardEntry field moved: resync with the saved card layout");

inline PlayerRecord* card_player(const BattingCardEntry& entry) {
  return resolve_player_ref(entry.player_ref);
}
inline PlayerRecord* card_player(const BowlingCardEntry& entry) {
  return resolve_player_ref(entry.player_ref);
}

// ---------------------------------------------------------------------------
// Graph data blocks.

struct WagonPoint {
  int8_t x; // field units (landing point x 0.13333334)
  int8_t z;
};

// One batting team, innings pair and card position: one point per run scored.
struct WagonWheelBlock {
  uint32_t count;        // points held; at most WAGON_POINTS_MAX (check it: a loaded save may hold more)
  WagonPoint point[398]; // 796 bytes: the block is 800
};
static_assert(sizeof(WagonWheelBlock) == 800, "a wagon-wheel block is 800 bytes: resync g.wagon_wheel");

struct SharjahRow {
  uint8_t team;
  uint8_t won;
  uint8_t lost; // points = 2 x won
};
static_assert(sizeof(SharjahRow) == 3, "a Sharjah table row is 3 bytes: resync g.sharjah_table");

// ---------------------------------------------------------------------------
// The saved game state.

struct GameState {
  uint8_t reserved_0[84];
  int32_t commentary_level; // 84: volume step 0..5
  int32_t sfx_level;        // 88: volume step 0..5
  int32_t music_level;      // 92: volume step 0..5
  uint8_t reserved_96[48];
  uint16_t tmnt_mode;        // 144: TmntMode
  uint16_t resume_state;     // 146: ResumeState
  uint16_t demo_mode;        // 148: 1 = attract match; any of sixteen pad buttons leaves it
  uint8_t team1;             // 150
  uint8_t team2;             // 151
  int8_t team_controller[2]; // 152: pad 0 or 1 of team1 / team2; -1 (255) = computer
  int8_t country;            // 154: host country, row of the grounds-per-country table
  uint8_t match;             // 155: current fixture of the series or stage
  uint8_t reserved_156[4];
  uint8_t reserved_160[2]; // start-up writes 0 and 2; nothing reads them
  uint8_t ts_teams[2];     // 162: Test-series set-up teams (defaults 0 and 2)
  uint8_t ts_human[2];     // 164: 1 = that Test-series side is human (defaults 1, 0)
  uint8_t ts_host;         // 166: 0 = ts team1's country hosts, 1 = team2's
  uint8_t num_tests;       // 167: 1..5 (default 3)
  uint8_t reserved_168[8];
  uint8_t WCUPhuman_teams[12]; // 176: World Cup set-up choice per listed team
  uint8_t WSERShuman_teams[9]; // 188: World Series set-up: 0 out, 1 CPU, 2 user
  uint8_t reserved_197;
  // The knockout choice's last six bytes share 210..215 with the Sharjah
  // choice: the two competitions are never set up together.
  union {
    uint8_t KNOCKhuman_teams[18]; // 198: knockout set-up: none, CPU, user
    struct {
      uint8_t knockout_only_[12];
      uint8_t SHARhuman_teams[9]; // 210: Sharjah set-up choice per listed team
    };
  };
  uint8_t reserved_219[5];
  int16_t match_days;  // 224: 1 limited overs, 5 Test; 3 for knockout and Sharjah
  int16_t num_innings; // 226: 2 or 4
  int16_t tmnt_overs;  // 228: 10, 20 or 50; 65535 = unlimited
  int16_t kit_style;   // 230: 65535 coloured clothing, 0 whites
  uint8_t reserved_232[4];
  int16_t ground;           // 236: 0..21 (ground_name)
  int16_t pitch;            // 238: PitchKind
  int16_t sky;              // 240: SkyKind
  int16_t rain;             // 242: RainKind
  int16_t vary_conditions;  // 244: 0 fixed default conditions, else drawn per day
  int16_t temperature;      // 246: TemperatureKind
  int16_t bat_first;        // 248: 0 team1 bats first, -1 team2
  int16_t follow_on;        // 250: 1 = enforced
  int16_t day;              // 252: day of the match from 0
  int16_t game_inning;      // 254: current innings 0..3
  int16_t floodlit;         // 256: 1 = the ground has lights (set per innings)
  int16_t lunch_taken;      // 258: today
  int16_t tea_taken;        // 260: today
  int16_t conditions_set;   // 262: conditions drawn for today
  int16_t view_match;       // 264: 1 shown in 3D, 0 simulated
  int16_t view_cpu_matches; // 266: copy of the front-end option
  int16_t spell_overs;      // 268: overs left in the computer side's bowling spell
  int16_t match_finished;   // 270: 1 once the match is over
  uint16_t tmnt_stage;      // 272: stage of the competition
  uint8_t reserved_274[2];
  int32_t time_of_day;                // 276: minutes since midnight, 16.16 fixed point
  int16_t game_score[4];              // 280: runs per innings; 65535 = not batted
  int16_t game_overs[4];              // 288: completed overs
  int16_t wides[4];                   // 296: wide runs
  int16_t no_balls[4];                // 304: no-ball runs
  int16_t declared[4];                // 312: 1 = declared
  int16_t leg_byes[4];                // 320
  int16_t byes[4];                    // 328
  int16_t game_wickets[4];            // 336: innings 0 complemented = drawn by time
  int16_t fall_of_wicket[4][10];      // 344: team score when each wicket fell
  int16_t early_score[2];             // 424: score at the early mark of a limited match
  int16_t reserved_428;               // overwritten with g.ground every innings; nothing reads it
  uint16_t series_wins[2];            // 430: fixtures won by the team1 side and the team2 side
  int16_t history_score[9][4];        // 434: per fixture (g.match): game_score at its end
  int16_t history_wickets[9][4];      // 506
  int16_t history_declared[9][4];     // 578
  int16_t history_bat_first[9];       // 650
  int16_t history_follow_on[9];       // 668
  int16_t history_early_score[9][2];  // 686
  uint8_t team_presets[20];           // 722: team record byte 27, copied before a save
  uint8_t team_batting_order[20][11]; // 742: team record bytes 101..111
  uint8_t team_bowlers[20][6];        // 962: team record bytes 124..129
  uint8_t reserved_1082[2];
  uint32_t test_aggression;             // 1084: 40, 48, 56, 64 or 72
  BattingCardEntry batting_card[4][11]; // 1088
  BowlingCardEntry bowling_card[4][11]; // 1968: the fielding side's XI in batting order
  uint8_t competition_teams[21];        // 2848: shuffled; stage qualifiers
  uint8_t human_team[20];               // 2869: 1 = human in this competition
  uint8_t fixture_count;                // 2889: fixtures in the current stage or series
  uint8_t group_size;                   // 2890
  uint8_t fixture_kind[32];             // 2891: competition mode of each fixture
  uint8_t fixture_ground[32];           // 2923
  uint8_t fixture_winner[32];           // 2955: 255 = not played
  uint8_t fixture_teams[32][2];         // 2987
  uint8_t qualifiers[13];               // 3051: entry order; World Cup group qualifiers
  int32_t run_rate_runs[12];            // 3064: cleared per stage, nothing adds to it
  int32_t run_rate_overs[12];           // 3112
  uint8_t points[20];                   // 3160: carried between stages
  uint8_t packed_stats[6500];           // 3180: 400 PlayerCareerStats, 130 bits each
  uint8_t autoplay_used;                // 9680: 1 = AUTOPLAY ran; no award
  uint8_t reserved_9681;
  int16_t ball_age; // 9682: overs bowled with the current ball
  uint8_t reserved_9684[480];
  int16_t abandoned_score; // 10164: first-innings score kept when the user quits
  int16_t resume_sky;      // 10166: sky of the loaded ground at an in-match save
  uint8_t reserved_10168[48];
  uint16_t over_runs[2][2][50];             // 10216: per batting team; 65535 = not bowled
  uint8_t over_wickets[2][2][50];           // 10616: per batting team
  uint8_t over_bowler[2][2][50];            // 10816: bowling-card index, per bowling team
  WagonWheelBlock wagon_wheel[2][2][11];    // 11016: per batting team, innings pair, card position
  uint8_t partnership_extras[2][2][10];     // 46216: by wickets fallen; nothing reads them
  uint8_t partnership_batsmen[2][2][10][2]; // 46256: card indices: striker, non-striker at its start
  uint8_t partnership_runs[2][2][11][10];   // 46336: runs per card position per partnership
  uint8_t knockout_quarter_finalists[8];    // 46776
  uint8_t knockout_semi_finalists[4];       // 46784
  uint8_t knockout_finalists[2];            // 46788: 255 = undecided
  SharjahRow sharjah_table[4];              // 46790
  uint8_t saved_skill_level;                // 46802: skill_level at the save
  uint8_t resume_wear_stage;                // 46803: pitch wear of the loaded ground at an in-match save
  uint8_t resume_wear_variant;              // 46804
  uint8_t reserved_46805[63];
};

static_assert(sizeof(GameState) == 46868,
              "g must be exactly 46,868 bytes: resync GameState with the .gam layout");
#define GAME_STATE_AT(field, offset)                    \
  static_assert(offsetof(GameState, field) == (offset), \
                "g." #field " must sit at byte " #offset ": resync GameState with the .gam layout")
GAME_STATE_AT(commentary_level, 84);
GAME_STATE_AT(tmnt_mode, 144);
GAME_STATE_AT(team1, 150);
GAME_STATE_AT(team_controller, 152);
GAME_STATE_AT(match, 155);
GAME_STATE_AT(ts_teams, 162);
GAME_STATE_AT(num_tests, 167);
GAME_STATE_AT(WCUPhuman_teams, 176);
GAME_STATE_AT(WSERShuman_teams, 188);
GAME_STATE_AT(KNOCKhuman_teams, 198);
GAME_STATE_AT(SHARhuman_teams, 210);
GAME_STATE_AT(match_days, 224);
GAME_STATE_AT(tmnt_overs, 228);
GAME_STATE_AT(ground, 236);
GAME_STATE_AT(bat_first, 248);
GAME_STATE_AT(game_inning, 254);
GAME_STATE_AT(match_finished, 270);
GAME_STATE_AT(tmnt_stage, 272);
GAME_STATE_AT(time_of_day, 276);
GAME_STATE_AT(game_score, 280);
GAME_STATE_AT(game_wickets, 336);
GAME_STATE_AT(fall_of_wicket, 344);
GAME_STATE_AT(early_score, 424);
GAME_STATE_AT(series_wins, 430);
GAME_STATE_AT(history_score, 434);
GAME_STATE_AT(history_bat_first, 650);
GAME_STATE_AT(history_early_score, 686);
GAME_STATE_AT(team_presets, 722);
GAME_STATE_AT(team_batting_order, 742);
GAME_STATE_AT(team_bowlers, 962);
GAME_STATE_AT(test_aggression, 1084);
GAME_STATE_AT(batting_card, 1088);
GAME_STATE_AT(bowling_card, 1968);
GAME_STATE_AT(competition_teams, 2848);
GAME_STATE_AT(human_team, 2869);
GAME_STATE_AT(fixture_count, 2889);
GAME_STATE_AT(fixture_kind, 2891);
GAME_STATE_AT(fixture_winner, 2955);
GAME_STATE_AT(fixture_teams, 2987);
GAME_STATE_AT(qualifiers, 3051);
GAME_STATE_AT(run_rate_runs, 3064);
GAME_STATE_AT(run_rate_overs, 3112);
GAME_STATE_AT(points, 3160);
GAME_STATE_AT(packed_stats, 3180);
GAME_STATE_AT(autoplay_used, 9680);
GAME_STATE_AT(ball_age, 9682);
GAME_STATE_AT(abandoned_score, 10164);
GAME_STATE_AT(resume_sky, 10166);
GAME_STATE_AT(over_runs, 10216);
GAME_STATE_AT(over_wickets, 10616);
GAME_STATE_AT(over_bowler, 10816);
GAME_STATE_AT(wagon_wheel, 11016);
GAME_STATE_AT(partnership_extras, 46216);
GAME_STATE_AT(partnership_batsmen, 46256);
GAME_STATE_AT(partnership_runs, 46336);
GAME_STATE_AT(knockout_quarter_finalists, 46776);
GAME_STATE_AT(knockout_semi_finalists, 46784);
GAME_STATE_AT(knockout_finalists, 46788);
GAME_STATE_AT(sharjah_table, 46790);
GAME_STATE_AT(saved_skill_level, 46802);
GAME_STATE_AT(resume_wear_stage, 46803);
GAME_STATE_AT(resume_wear_variant, 46804);
GAME_STATE_AT(reserved_46805, 46805);
#undef GAME_STATE_AT

extern GameState g;

// ---------------------------------------------------------------------------
// Globals kept next to `g` (part of the match state, not saved inside it).

extern int32_t skill_level; // 0 easy, 1 normal, 2 hard; raised by 3 while an unlimited match runs
// The raise of skill_level while an unlimited match runs: its difficulty
// records follow the three of limited-overs matches.
inline constexpr int32_t SKILL_LEVEL_UNLIMITED_OFFSET = 3;
extern int32_t game_type; // GameType
extern int32_t tactics;   // 0..6 run-rate tuning record: 10 overs 2, 20 overs 3, 50 overs 5, unlimited 0

// Career statistics of one squad player.  In memory for the run (cleared when
// a competition starts, updated after each match), packed into g.packed_stats
// for saves.
struct PlayerCareerStats {
  int16_t innings;
  int16_t not_outs;
  int32_t runs;
  uint16_t highest_score; // bit 15 = not out
  int16_t fifties;
  int16_t hundreds;
  int16_t matches;
  int16_t wickets;
  int32_t runs_conceded;
  int32_t balls_bowled;
  int16_t best_bowling_runs;
  uint8_t best_bowling_wickets;
  int16_t five_wicket_innings;
  int16_t ten_wicket_matches;
  int16_t fielding_innings; // innings in the field
  int16_t catches;
};
extern PlayerCareerStats player_stats[20][20]; // [team][squad index]

// ---------------------------------------------------------------------------
// Per-match working values, in this order.  Never saved.  The references
// point into g's cards; they are set at every innings start (and on resume)
// by the match driver and the line-up code, and the ball outcome is rewritten
// for every ball.  All are zero (null) at program start.

extern int16_t current_innings;                // copied from g.game_inning at the innings start
extern int16_t over_delivery;                  // legal balls of the current over, 0..6
extern BattingCardEntry* current_batting_card; // the 11 batting entries of the current innings
extern int16_t bowling_controller;             // pad of the fielding side, -1 = computer
extern uint16_t play_mode;                     // PlayMode; may change mid-match (AUTOPLAY)
extern BowlingCardEntry* current_bowling_card; // the 11 bowling entries of the current innings
extern int16_t world_loaded;                   // 1 when the 3D ground was loaded for this match
extern int16_t batting_controller;             // pad of the batting side, -1 = computer
extern int16_t hud_panel;                      // HUD information panel shown
extern BowlingCardEntry* bowler_list[6]; // the fielding side's chosen bowlers, in order; rebuilt each innings
extern int32_t bowling_strength;         // rating of the attack for the simulation (innings start)
extern BowlingCardEntry* last_bowler;    // bowler of the ball just played
extern BowlingCardEntry* current_bowler; // role 1: bowling this over
extern BowlingCardEntry* other_end_bowler; // role 2: bowls the next over
extern BattingCardEntry* striker;          // role 1
extern BattingCardEntry* non_striker;      // role 2
extern uint8_t batting_team;               // team indices of the current innings
extern uint8_t bowling_team;
// 0 play on; 1 the user quit (or left a demo match); MATCH_ABORT_QUIT the
// program's quit message reached the match's pump.  Cleared each innings.
extern int16_t match_abort;
inline constexpr int16_t MATCH_ABORT_QUIT = 2;

// Outcome of the last ball: written by the in-match loop or the statistical
// simulation, scored by play_over; cleared before every ball.
extern int16_t ball_runs;
extern uint8_t ball_boundary; // 0, 4 or 6
extern uint8_t ball_wide;     // flags 0/1
extern uint8_t ball_no_ball;
extern uint8_t ball_off_bat;
extern uint8_t ball_off_body;
extern uint8_t ball_how_out;      // BattingRole dismissal code, 0 = not out
extern uint8_t ball_who_out;      // 1 striker, 2 non-striker
extern uint8_t ball_fielder;      // squad index of the catcher or stumper
extern int32_t batsmen_crossings; // bit 0 set = the batsmen finished at swapped ends

extern uint8_t over_wides;      // wides in the current over (cleared each over)
extern uint8_t over_no_balls;   // no-balls in the current over
extern int32_t planned_runs[3]; // [1] striker, [2] non-striker: runs before he is out (simulation);
                                // drawn at the innings start and for each new batsman
extern int32_t day_margin;      // scoring margin of the simulation (innings start, new day)

struct RecentOver {
  BowlingCardEntry* bowler; // bowler of that over, null = none yet
  uint8_t runs;             // runs conceded in it
};
extern RecentOver recent_overs[6]; // ring of the last six overs; cleared by reset_match_scores
extern int32_t recent_overs_next;  // write index 0..5

extern uint32_t action_request; // request word of the last action call
extern int16_t abandoned_score; // score kept when the user quits

// Clears the outcome of the last ball (every ball_* value and batsmen_crossings).
// Inline: the statistical match clears it on every ball.
inline void clear_ball_outcome() {
  ball_runs = 0;
  ball_boundary = 0;
  ball_wide = 0;
  ball_no_ball = 0;
  ball_off_bat = 0;
  ball_off_body = 0;
  ball_how_out = 0;
  ball_who_out = 0;
  ball_fielder = 0;
  batsmen_crossings = 0;
}

// The graph data of a match start: over runs 65535, over wickets 0, wagon
// wheel and partnership runs 0.
void init_match_graph_data();
