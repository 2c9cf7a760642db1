#include "match/ball_sim.h"

#include "app/game_object.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Ratings of a star player count a tenth more.
int rated(const int rating, const PlayerRecord& p) {
  return p.captaincy & PLAYER_STAR ? rating + rating / 10 : rating;
}

int bowling_rating(const BowlingCardEntry* const e) {
  if (e == nullptr) return 0;
  const PlayerRecord& p = *card_player(*e);
  return rated(p.test_bowl_average, p);
}

// The squad index of the fielding side's entry at a card row.
uint8_t fielder_at(const int row) {
  if (current_bowling_card == nullptr) return 0;
  return current_bowling_card[std::clamp(row, 0, CARD_ROWS - 1)].squad_index;
}

// A draw of 0 .. modulus - 1 for a positive modulus.
inline int draw_mod(const int modulus) { return crt_rand() % modulus; }

// Where the ball went: inside the circle of radius 100 for runs, on or
// beyond it for a boundary.  Each step moves the point a fifth of the way in
// (runs) or out (a boundary), truncated toward zero: x / 5 in integers is
// exactly the truncated x * 0.2 for every value here.  The loops converge in
// a few steps; the bound is a guard only.
void shot_direction(const bool boundary, int& x, int& z) {
  constexpr int RADIUS_SQ = 100 * 100;
  x = draw_mod(200) - 100;
  z = draw_mod(200) - 100;
  if (x == 0) x = 1;
  if (z == 0) z = 1;
  if (!boundary) {
    for (int i = 0; i < 64 && x * x + z * z > RADIUS_SQ; ++i) {
      x -= x / 5;
      z -= z / 5;
    }
    return;
  }
  if (x >= -10 && x <= 10) x = 10;
  if (z >= -10 && z <= 10) z = 10;
  for (int i = 0; i < 64 && x * x + z * z < RADIUS_SQ; ++i) {
    x += x / 5;
    z += z / 5;
  }
}

// The bowlers' ratings, the batsmen's styles and the innings' graph slot
// hold while a HeldLookups lives (an innings): they are looked up once for
// each player, keyed by the player a card row names.  Outside one they are
// looked up on every ball.
struct HeldPlayer {
  uint32_t player_ref; // 0: none held
  int value;
};
struct Lookups {
  int scopes;            // HeldLookups objects alive
  HeldPlayer bowler[2];  // ratings of the two bowlers, the newer first
  HeldPlayer batsman[2]; // styles of the two batsmen, the newer first
  int graph_innings;     // innings whose graph slot and pair are held; -1: none
  int graph_slot;
  int graph_pair;
};
constexpr Lookups NOTHING_HELD{0, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, -1, 0, 0};
Lookups held_lookups = NOTHING_HELD;

// The value held for a player, or looked up and held as the newer of two.
// The players at either end take turns: which one is chosen without a branch.
template <class Lookup>
int held_value(HeldPlayer (&held)[2], const uint32_t player_ref, const Lookup lookup) {
  const int slot = held[0].player_ref == player_ref ? 0 : 1;
  if (held[slot].player_ref == player_ref) return held[slot].value;
  held[1] = held[0];
  held[0] = HeldPlayer{player_ref, lookup()};
  return held[0].value;
}

// Where a ball's graph data is filed, looked up once for the ball.
struct GraphPlace {
  int innings;
  int slot;
  int pair;
  int partnership;
};

GraphPlace graph_place(const int innings) {
  Lookups& o = held_lookups;
  if (o.scopes == 0 || o.graph_innings != innings) {
    o.graph_slot = graph_team_slot(innings);
    o.graph_pair = graph_innings_pair(innings);
    o.graph_innings = o.scopes == 0 ? -1 : innings;
  }
  return {innings, o.graph_slot, o.graph_pair, current_partnership()};
}

void record_graph_data(const GraphPlace& at, const int runs, const int x, const int z) {
  const int pos = striker_card_position();
  uint8_t& partnership = g.partnership_runs[at.slot][at.pair][pos][at.partnership];
  partnership = static_cast<uint8_t>(partnership + runs);
  const int over = g.game_overs[at.innings];
  if (!match_is_unlimited() && over >= 0 && over < 50) {
    uint16_t& over_runs = g.over_runs[at.slot][at.pair][over];
    over_runs =
        over_runs == SCORE_NOT_BATTED ? static_cast<uint16_t>(runs) : static_cast<uint16_t>(over_runs + runs);
  }
  // One point per run while the block has room (a loaded save may hold more
  // than it should).
  WagonWheelBlock& wheel = g.wagon_wheel[at.slot][at.pair][pos];
  const uint32_t count = wheel.count;
  if (runs <= 0 || count >= WAGON_POINTS_MAX) return;
  const int points =
      static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(runs), WAGON_POINTS_MAX - count));
  const WagonPoint point{static_cast<int8_t>(x), static_cast<int8_t>(z)};
  if (points <= 6) {
    // A ball's runs without a branch per run: every store lands on one of
    // the points being added, the surplus ones on the last of them.
    const uint32_t last = count + static_cast<uint32_t>(points) - 1;
#pragma GCC unroll 6
    for (uint32_t i = 0; i < 6; ++i) wheel.point[std::min(count + i, last)] = point;
  } else {
    for (int i = 0; i < points; ++i) wheel.point[count + static_cast<uint32_t>(i)] = point;
  }
  wheel.count = count + static_cast<uint32_t>(points);
}

void add_partnership_extra(const GraphPlace& at) {
  uint8_t& extras = g.partnership_extras[at.slot][at.pair][at.partnership];
  extras = static_cast<uint8_t>(extras + 1);
}

int held_bowling_rating() {
  Lookups& o = held_lookups;
  if (o.scopes == 0 || current_bowler == nullptr || current_bowler->player_ref == 0)
    return bowling_rating(current_bowler);
  return held_value(o.bowler, current_bowler->player_ref, [] { return bowling_rating(current_bowler); });
}

int batting_style(const BattingCardEntry* const batsman) {
  return batsman != nullptr ? card_player(*batsman)->batting_style : 2;
}

int held_batting_style(const BattingCardEntry* const batsman) {
  Lookups& o = held_lookups;
  if (o.scopes == 0 || batsman == nullptr || batsman->player_ref == 0) return batting_style(batsman);
  return held_value(o.batsman, batsman->player_ref, [batsman] { return batting_style(batsman); });
}

// Whether the striker has made his planned runs.  In the first half of a
// one-day innings the plan stretches by twice the share of the overs left.
bool plan_reached(const int inn, const int runs_now) {
  const int32_t planned = planned_runs[1];
  const int overs = g.tmnt_overs;
  const int done = g.game_overs[inn];
  if (match_is_unlimited() || overs <= 0 || done >= overs / 2) return runs_now >= planned;
  const int64_t stretched = int64_t{planned} * 2 * (overs - done);
  // runs >= stretched / overs, asked without dividing: exact while the
  // quotient is a whole int of at least 0 (it is at most twice the plan).
  if (planned >= 0 && planned < (1 << 30) && done >= 0) return (int64_t{runs_now} + 1) * overs > stretched;
  return runs_now >= static_cast<int>(stretched / overs);
}

// The dismissal of a batsman who has reached his planned runs.
void simulate_dismissal() {
  const int q = crt_rand() * 100 / 32767;
  const int style = current_bowler != nullptr ? card_player(*current_bowler)->bowling_style
                                              : static_cast<int>(STYLE_LEG_SPIN);
  if (q < 3) {
    // The styles whose batsmen are stumped here; the others are caught.
    const bool stumping_style = style == STYLE_OFF_SPIN || style == STYLE_SLOW_LEFT_ARM ||
                                style == STYLE_LEFT_ARM_SWING || style == STYLE_RIGHT_ARM_SWING;
    ball_how_out = stumping_style ? HOW_OUT_STUMPED : HOW_OUT_CAUGHT;
  } else if (g.match_days < 2) {
    ball_how_out = q < 18 ? HOW_OUT_RUN_OUT : q < 63 ? HOW_OUT_CAUGHT : q < 86 ? HOW_OUT_BOWLED : HOW_OUT_LBW;
  } else {
    ball_how_out = q < 11 ? HOW_OUT_RUN_OUT : q < 61 ? HOW_OUT_CAUGHT : q < 81 ? HOW_OUT_BOWLED : HOW_OUT_LBW;
  }
  ball_who_out = 1;
  const int v = crt_rand();
  ball_fielder = fielder_at(((v >> 4) & 3) + (v & 7));
  if (ball_how_out == HOW_OUT_STUMPED) {
    const BowlingCardEntry* const keeper = find_card_entry_by_role(current_bowling_card, BOWL_KEEPER);
    if (keeper != nullptr) ball_fielder = keeper->squad_index;
  }
  if (ball_how_out == HOW_OUT_RUN_OUT) {
    batsmen_crossings = v & 1;
    ball_runs = static_cast<int16_t>(v & 1);
    ball_who_out = static_cast<uint8_t>(1 + (v & 1));
  }
}

} // namespace

int rand_mod(const int modulus) { return modulus > 0 ? crt_rand() % modulus : 0; }

int32_t scoring_draw(const int draw) {
  // The product wraps in 32 bits and is read as signed; done unsigned to stay defined.
  const uint32_t product = static_cast<uint32_t>(draw) * 1000000u;
  return static_cast<int32_t>(product) >> 16;
}

int graph_team_slot(const int innings) {
  const bool team1_first = bat_teamnum(0) == g.team1;
  const bool odd = innings & 1;
  return team1_first == !odd ? 0 : 1;
}

int graph_innings_pair(const int innings) { return innings >= 2 ? 1 : 0; }

int striker_card_position() {
  if (current_batting_card == nullptr) return 0;
  // The first striker's row from a mask of all rows: no branch on where he stands.
  uint32_t rows = 0;
#pragma GCC unroll 16
  for (int i = 0; i < CARD_ROWS; ++i)
    rows |= static_cast<uint32_t>(current_batting_card[i].role == BAT_STRIKER) << i;
  return rows != 0 ? std::countr_zero(rows) : 0;
}

int current_partnership() { return std::clamp<int>(game.match_display.partnership_index, 0, 9); }

void calc_bowling_strength() {
  const int n = match_is_unlimited() ? 4 : 5;
  int sum = 0;
  for (int i = 0; i < n; ++i) sum += bowling_rating(bowler_list[i]);
  int strength = sum / n;
  if (match_is_unlimited() && g.country == bowling_team) strength -= 1;
  int d = innings_score(0) - innings_score(1);
  if (g.follow_on) d = -d;
  if (g.game_inning == 2) strength += d / 100;
  if (g.game_inning == 3) strength += (innings_score(2) + d) / 100;
  bowling_strength = strength;
}

void calc_planned_runs(const int role) {
  if (role != 1 && role != 2) return;
  const BattingCardEntry* const batsman = role == 1 ? striker : non_striker;
  // Ratings are 16-bit words from team files: work in 64 bits.
  const int64_t bs = bowling_strength;
  const int64_t a = ((35 - bs) * 4096 + crt_rand()) * 100 / 65536;
  int64_t m = 2;
  switch (g.pitch) {
  case PITCH_DAMP:
  case PITCH_WET:
    m = a < 20 ? 3 : 2;
    break;
  case PITCH_GREEN:
    m = a < 10 ? 3 : 2;
    break;
  case PITCH_NORMAL:
  case PITCH_NORMAL2:
    m = a < 20 ? 4 : 2;
    break;
  case PITCH_HARD:
  case PITCH_HARD_WI:
    m = a < 20 || (a < 30 && g.sky == SKY_SUNNY) ? 5 : 3;
    break;
  case PITCH_DUSTY:
  case PITCH_DRY:
  case PITCH_DRY_WI:
    m = a < 20 ? 5 : 3;
    break;
  default:
    break;
  }
  int64_t u = (crt_rand() & 127) * m - 70 + bs;
  if (u < 1) u = crt_rand() & 7;
  int64_t r = 0;
  if (batsman != nullptr) {
    const PlayerRecord& p = *card_player(*batsman);
    r = p.test_bat_average;
    if (!match_is_unlimited() && batting_team == 9) r += 25;
    if (p.captaincy & PLAYER_STAR) r += r / 10;
  }
  if (match_is_unlimited()) {
    if (g.country == batting_team) r += 1;
  } else if (r > 8) {
    r -= r / 8;
  }
  const int64_t k = (bs - 35 + r) * 256 / 100;
  if (k < 1) u = crt_rand() & 7;
  const int64_t p = (k * u) >> 8;
  planned_runs[role] = p > 0 ? static_cast<int32_t>(std::min<int64_t>(p, 0x7FFFFFFF)) : crt_rand() & 7;
}

HeldLookups::HeldLookups() {
  if (held_lookups.scopes++ == 0) {
    held_lookups = NOTHING_HELD;
    held_lookups.scopes = 1;
  }
}

HeldLookups::~HeldLookups() { --held_lookups.scopes; }

void simulate_ball() {
  clear_ball_outcome();

  const int b = held_bowling_rating();
  const int shift = b >> 5;
  const int mask = shift > 6 ? 0 : 127 >> shift;
  if ((crt_rand() & mask) == 14) {
    ball_wide = 1;
    ball_runs = 1;
    return;
  }

  const int inn = current_innings_index();
  const int runs_now = striker != nullptr ? striker->runs : 0;
  if (plan_reached(inn, runs_now)) {
    simulate_dismissal();
    return;
  }

  if (scoring_draw(crt_rand()) >= day_margin) return; // a dot ball

  const GraphPlace at = graph_place(inn);
  const int style = held_batting_style(striker);
  const int w = crt_rand() * 1000 / 65536;
  // Boundaries per thousand draws by batting style, the freest scorer (0) first.
  static constexpr int BOUNDARY_LIMIT[3] = {120, 80, 40};
  const int limit = BOUNDARY_LIMIT[std::min(style, 2)];
  if (w < limit) {
    ball_off_bat = 1;
    const bool six = style <= 1 && w < 3;
    ball_boundary = six ? 6 : 4;
    ball_runs = ball_boundary;
  } else {
    const int v = crt_rand();
    if ((v & 31) == 31 || (v & 31) == 0) {
      ball_off_body = (v & 31) == 31 ? 1 : 0;
      ball_runs = 1;
      batsmen_crossings = 1;
      add_partnership_extra(at);
    } else {
      ball_off_bat = 1;
      const int runs = crt_rand() & 3;
      ball_runs = static_cast<int16_t>(runs + (runs == 0)); // a draw of 0 is a single
      batsmen_crossings = ball_runs;
    }
  }

  int x = 0, z = 0;
  shot_direction(ball_boundary != 0, x, z);
  game.match_display.shot_point_x = x;
  game.match_display.shot_point_z = z;
  record_graph_data(at, ball_runs, x, z);
}
