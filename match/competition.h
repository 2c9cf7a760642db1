// The Test series and the four competitions: their stages, fixtures,
// tables, brackets, champions and the unlocks they award.  Everything a
// competition keeps lives in g, so it is saved and resumed with it; the
// standings below are working tables rebuilt from g on demand.
#pragma once

#include "match/match.h"

#include <cstdint>

// Stages of g.tmnt_stage, per competition.
enum KnockoutStage : uint16_t { KO_QUARTER_FINALS = 0, KO_SEMI_FINALS = 1, KO_FINAL = 2, KO_OVER = 3 };
enum WorldCupStage : uint16_t {
  WC_GROUPS = 0,
  WC_SUPER_SIX = 1,
  WC_SEMI_FINALS = 2,
  WC_FINAL = 3,
  WC_OVER = 4
};
enum WorldSeriesStage : uint16_t { WS_ROUND_ROBIN = 0, WS_FINALS = 1, WS_OVER = 2 };
enum SharjahStage : uint16_t { SH_TABLE = 0, SH_FINAL = 1, SH_OVER = 2 };
enum TestSeriesStage : uint16_t { TS_RUNNING = 0, TS_OVER = 1 };

inline constexpr int FIXTURES_MAX = 32;       // entries of g's fixture arrays
inline constexpr int STANDINGS_MAX = 20;      // entries of the standings order list
inline constexpr uint8_t FIXTURE_DRAWN = 100; // a fixture winner that no competition writes; shown as drawn
inline constexpr int GROUND_DHAKA = 5;
inline constexpr int GROUND_LORDS = 6;
inline constexpr int GROUND_SHARJAH = 21;

// Working standings (not saved): rebuilt by build_group_standings.
extern uint8_t standings_order[STANDINGS_MAX];  // team ids in table order
extern uint8_t standings_played[STANDINGS_MAX]; // by team id
extern uint8_t standings_won[STANDINGS_MAX];    // by team id
extern int32_t standings_points[STANDINGS_MAX]; // by team id
// The champion of the series or competition last decided (team id, -1 none);
// the winner pages show it.  Not saved.
extern int32_t champion_team;

// The ground ids of a host country's row (0..13); none for Kenya, Scotland
// and row 12.
struct HostGrounds {
  const int8_t* ground;
  int count;
};
HostGrounds host_grounds(int country);

// How a fixture is played; play_game unless a test plays it another way.
extern int (*competition_play_fixture)();

int compare_standings(int team_a, int team_b); // > 0 when a ranks above b, < 0 below, 0 equal
void sort_standings(uint8_t* list, int count, int (*comparator)(int, int));
void fill_identity(uint8_t* list, int count);
int sharjah_leader(); // table row with the most wins (first on ties)
int sharjah_second(); // the best of the other rows
void build_series_fixtures();

// The fixture's winning side from the innings of the match just played: 0
// team1, 1 team2, -1 none.  A quit limited match is lost by the side that quit.
int fixture_winner_side();

// Checks g's competition fields and corrects what is out of range so that
// no table is indexed past its end; returns the number of corrections.
// False from competition_state_usable when the mode itself is not a
// competition (nothing can be played then).
int repair_competition_state();
bool competition_state_usable();
