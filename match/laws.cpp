/*
 * Runs the computer's side of the laws of a match: match and day resets, pitch, weather and sky
 * draws, the simulation's day margin, declarations, the opening and changing of bowlers, and the
 * folding of a finished match's cards into player_stats. All of it reads and writes the shared
 * `g`, and the bowling code also uses bowler_list, current_bowler, other_end_bowler and the
 * recent_overs ring. reset_match_scores comes first in a match. start_new_day then calls
 * set_match_conditions before set_day_margin, and conditions_set limits the draws to one per day.
 * open_innings_bowling needs bowler_list and current_bowling_card already set for the innings.
 */
#include "match/laws.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "match/ball_sim.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "sim/sim.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// No bowler of an unlimited match runs out of overs.
constexpr int UNLIMITED_BOWLER_OVERS = 4000;

// Completed overs sit in the high bits: 0x53 is 5 overs and 3 balls, so 5. A null entry counts as
// 0 overs, which lets callers pass unchecked bowler_list slots.
int overs_bowled(const BowlingCardEntry* const e) { return e != nullptr ? e->balls_overs >> 4 : 0; }

// Keeps the bowling-card roles in step with the two bowler references.
void set_bowler_role(BowlingCardEntry* const e, const uint8_t role) {
  // A wicket-keeper who bowls keeps BOWL_KEEPER, and a null entry is ignored, so callers need not
  // check either case.
  if (e != nullptr && e->role != BOWL_KEEPER) e->role = role;
}

// Pitch limits (a, b, c, d, e) by ground; grounds not listed use the last row.
struct PitchLimits {
  // Thresholds read in ascending order against one draw in calc_pitch_type: below a Dusty, below b
  // Hard, below c Normal, below d Green, otherwise Damp. e bounds the draw.
  uint8_t a, b, c, d, e;
};
// One row per g.ground value. Row 0 {0,2,6,8,9}: no draw is below 0, so it never gives Dusty;
// draws 0–1 give Hard, 2–5 Normal, 6–7 Green, and 8 and up Damp.
constexpr PitchLimits PITCH_LIMITS[] = {
    {0, 2, 6, 8, 9},    {2, 4, 7, 9, 9},    {0, 5, 8, 9, 10},   {2, 5, 8, 10, 10}, {0, 2, 5, 9, 10},
    {2, 4, 6, 8, 10},   {1, 3, 7, 9, 10},   {2, 7, 10, 11, 11}, {1, 3, 7, 8, 10},  {0, 1, 4, 7, 9},
    {3, 8, 10, 10, 10}, {3, 8, 10, 10, 10}, {0, 0, 5, 7, 10},   {1, 1, 4, 8, 9},   {4, 9, 10, 10, 10},
    {1, 2, 7, 8, 10},   {2, 5, 8, 9, 9},    {3, 8, 10, 10, 10}, {0, 3, 7, 9, 10},  {2, 4, 8, 9, 10},
    {1, 4, 7, 9, 10},   {3, 8, 10, 10, 10},
};
static_assert(std::size(PITCH_LIMITS) == GROUND_COUNT, "pitch limits for every ground");
// Used whenever g.ground is outside 0..GROUND_COUNT-1.
constexpr PitchLimits DEFAULT_PITCH_LIMITS = {2, 4, 6, 8, 10};

// Sky percentages (Sunny, Cloudy, Overcast) by host country 0..13.
constexpr uint8_t WEATHER[14][3] = {
    {80, 90, 95}, {80, 90, 95}, {60, 70, 90}, {80, 99, 99}, {65, 80, 90}, {60, 70, 90}, {80, 99, 99},
    {65, 80, 90}, {60, 70, 90}, {80, 99, 99}, {60, 80, 90}, {65, 80, 90}, {60, 70, 90}, {80, 99, 99},
};

// Bounds of the random part of the day margin by pitch kind.
constexpr uint8_t MARGIN_LOW[] = {4, 0, 7, 12, 0, 12, 0, 0, 4, 7};
static_assert(std::size(MARGIN_LOW) == PITCH_COUNT, "a margin for every pitch");
// Inclusive bounds by g.pitch for the crt_rand() & 31 draw in set_day_margin. If a low bound
// exceeded its high bound, no draw could pass, and the low bound would be used after 1000 tries.
constexpr uint8_t MARGIN_HIGH[] = {10, 6, 15, 19, 19, 19, 19, 19, 10, 15};
static_assert(std::size(MARGIN_HIGH) == PITCH_COUNT, "a margin for every pitch");

// A pitch class for the margins: 0 Wet, Damp or Green; 1 Normal; 2 the others.
int margin_class() {
  if (g.pitch == PITCH_WET || g.pitch == PITCH_DAMP || g.pitch == PITCH_GREEN) return 0;
  return g.pitch == PITCH_NORMAL ? 1 : 2;
}

// A listed bowler who is not in use and, in a limited match, under his limit;
// null when none.  Stepping starts at list index `from` and wraps.
BowlingCardEntry* next_free_bowler(const int from, const int limit) {
  // Skips empty slots and both bowlers in use, and returns the first remaining one under the
  // limit. With from = 4 the order checked is 4, 5, 0, 1, 2, 3.
  for (int k = 0; k < 6; ++k) {
    BowlingCardEntry* const e = bowler_list[(from + k) % 6];
    if (e == nullptr || e == current_bowler || e == other_end_bowler) continue;
    if (overs_bowled(e) < limit) return e;
  }
  return nullptr;
}

// A five-bit draw weighted toward the front of bowler_list: 7 of 32 values give 0, 7 give 1, 6
// give 2, 6 give 3, 4 give 4 and 2 give 5.
int candidate_index() {
  const int q = crt_rand() & 31;
  if (q <= 6) return 0;
  if (q <= 13) return 1;
  if (q <= 19) return 2;
  if (q <= 25) return 3;
  if (q <= 29) return 4;
  return 5;
}

// Every "draw again" of the bowling change stops after this many draws and
// falls back to stepping through the list.
constexpr int MAX_BOWLER_DRAWS = 64;

// Clears the outgoing bowler's role before marking the new one, so he does not keep
// BOWL_OTHER_END. Passing null or the current other-end bowler changes nothing.
void make_other_end_bowler(BowlingCardEntry* const chosen) {
  if (chosen == nullptr || chosen == other_end_bowler) return;
  set_bowler_role(other_end_bowler, BOWL_NONE);
  other_end_bowler = chosen;
  set_bowler_role(other_end_bowler, BOWL_OTHER_END);
}

// Player identity of a card entry across innings (team and squad index).
bool same_player(const BowlingCardEntry* const a, const BowlingCardEntry* const b) {
  // Compares player_ref rather than addresses, so entries on different innings' cards match when
  // they name the same player. A null never matches.
  return a != nullptr && b != nullptr && a->player_ref == b->player_ref;
}

} // namespace

// Clears the recent-overs ring and every per-innings total. In a two-innings match it then marks
// innings 2 and 3 as not batted, so the code that compares with SCORE_NOT_BATTED skips them. The
// graph data is left to init_match_graph_data.
void reset_match_scores() {
  std::memset(recent_overs, 0, sizeof recent_overs);
  recent_overs_next = 0;
  for (int i = 0; i < INNINGS_MAX; ++i) {
    g.game_score[i] = 0;
    g.game_wickets[i] = 0;
    g.declared[i] = 0;
    g.game_overs[i] = 0;
    g.wides[i] = 0;
    g.no_balls[i] = 0;
    g.leg_byes[i] = 0;
    g.byes[i] = 0;
  }
  if (g.num_innings < 4) {
    // 65535 does not fit an int16_t and is stored as the bit pattern of -1; readers cast back to
    // uint16_t before comparing.
    g.game_score[2] = static_cast<int16_t>(SCORE_NOT_BATTED);
    g.game_score[3] = static_cast<int16_t>(SCORE_NOT_BATTED);
  }
  g.early_score[0] = g.early_score[1] = 0;
  std::memset(g.fall_of_wicket, 0, sizeof g.fall_of_wicket);
  g.day = 0;
  g.follow_on = 0;
  g.lunch_taken = 0;
  g.tea_taken = 0;
  // Ten- and twenty-over matches start at TIME_SHORT_START; all others start at TIME_DAY_START.
  g.time_of_day = g.tmnt_overs == 10 || g.tmnt_overs == 20 ? TIME_SHORT_START : TIME_DAY_START;
  FillDefaultFieldSettings();
  g.game_inning = 0;
}

// Clearing conditions_set lets set_match_conditions draw again for the new day. Once day reaches
// match_days, for example 4 becoming 5 in a five-day match, there is no further day, so nothing is
// drawn. Exhibition matches keep their set-up conditions but still get a new margin.
void start_new_day() {
  g.day = static_cast<int16_t>(g.day + 1);
  g.time_of_day = TIME_DAY_START;
  g.lunch_taken = 0;
  g.tea_taken = 0;
  g.conditions_set = 0;
  if (g.day == g.match_days) return;
  if (g.tmnt_mode != TMNT_SINGLE) set_match_conditions(g.day);
  set_day_margin();
}

// Runs once per day because of conditions_set. The pitch is drawn only on day 0 and the weather on
// every varied day. Both calc functions return at once in an exhibition, leaving the set-up
// values, yet the flag is still set.
void set_match_conditions(const int day) {
  if (g.conditions_set) return;
  if (!g.vary_conditions) {
    g.sky = SKY_SUNNY;
    g.temperature = TEMP_WARM;
    g.rain = RAIN_NONE;
  } else {
    if (day == 0) calc_pitch_type();
    calc_weather();
  }
  g.conditions_set = 1;
}

void calc_pitch_type() {
  if (g.tmnt_mode == TMNT_SINGLE) return;
  const PitchLimits& l =
      g.ground >= 0 && g.ground < GROUND_COUNT ? PITCH_LIMITS[g.ground] : DEFAULT_PITCH_LIMITS;
  const int r = rand_mod(l.e + 1);
  int pitch = r < l.a   ? PITCH_DUSTY
              : r < l.b ? PITCH_HARD
              : r < l.c ? PITCH_NORMAL
              : r < l.d ? PITCH_GREEN
                        : PITCH_DAMP;
  // Bit 7 of the draw turns about half the Damp pitches into Wet and half the Dusty pitches into
  // Dry.
  if (pitch == PITCH_DAMP && (crt_rand() & 0x80)) pitch = PITCH_WET;
  if (pitch == PITCH_DUSTY && (crt_rand() & 0x80)) pitch = PITCH_DRY;
  // This runs after the Dry swap, so on grounds 18 and 19 a Dusty pitch that became Dry ends as
  // Dry WI.
  if (g.ground == 18 || g.ground == 19) {
    if (pitch == PITCH_HARD) pitch = PITCH_HARD_WI;
    if (pitch == PITCH_DRY) pitch = PITCH_DRY_WI;
  }
  g.pitch = static_cast<int16_t>(pitch);
  // The engine's venue gets the same kind as g.pitch.
  game.venue.pitch_kind = pitch;
  trace("[MAIN] : (calc_pitch_type) : g.pitch : %d : pitch_name[] : %s\n", pitch, pitch_name[pitch]);
}

void calc_weather() {
  if (g.tmnt_mode == TMNT_SINGLE) return;
  // A country outside 0..13 uses row 0.
  const int country = g.country >= 0 && g.country <= 13 ? g.country : 0;
  const int p = rand_mod(100);
  const uint8_t* const pct = WEATHER[country];
  // The WEATHER row gives cumulative percentages. Row 3 {80,99,99} yields Sunny for 0–79, Cloudy
  // for 80–98, never Overcast, and Grey for 99.
  g.sky = p < pct[0] ? SKY_SUNNY : p < pct[1] ? SKY_CLOUDY : p < pct[2] ? SKY_OVERCAST : SKY_GREY;
  // A percentage of the 15-bit draw (over 65,536 it would never pass 49).
  const int q = crt_rand() * 100 / 32768;
  switch (g.sky) {
  case SKY_SUNNY:
    g.temperature = q >= 90 ? TEMP_HOT_HUMID : TEMP_HOT;
    break;
  case SKY_CLOUDY:
    g.temperature = q >= 80 ? TEMP_WARM_HUMID : TEMP_WARM;
    break;
  case SKY_OVERCAST:
    g.temperature = q < 50 ? TEMP_WARM : TEMP_MILD;
    break;
  default:
    g.temperature = q < 80 ? TEMP_MILD : TEMP_WARM_HUMID;
    break;
  }
  // Cloudier skies count more bits: 10 for Sunny (bits 3–12), 12 for Cloudy, 14 for Overcast, and
  // up to 15 of a 15-bit draw for Grey. A Sunny day is High only when all 10 bits are set. g.sky
  // is 0..3 here, so the index stays in range.
  static constexpr unsigned RAIN_MASK[4] = {0x1FF8, 0x3FFC, 0x7FFE, 0xFFFF};
  const int bits = std::popcount(static_cast<unsigned>(crt_rand()) & RAIN_MASK[g.sky]);
  g.rain = bits > 9 ? RAIN_HIGH : bits >= 7 ? RAIN_MEDIUM : bits >= 4 ? RAIN_LOW : RAIN_NONE;
}

// Folds the ten pitch kinds into five engine conditions. Normal, Normal2 and any other value give
// 2.
void set_pitch_condition() {
  int condition = 2;
  switch (g.pitch) {
  case PITCH_DAMP:
  case PITCH_WET:
    condition = 0;
    break;
  case PITCH_GREEN:
    condition = 1;
    break;
  case PITCH_HARD:
  case PITCH_HARD_WI:
    condition = 3;
    break;
  case PITCH_DUSTY:
  case PITCH_DRY:
  case PITCH_DRY_WI:
    condition = 4;
    break;
  default:
    break;
  }
  game.venue.pitch_condition = condition;
}

// The first innings of an exhibition keeps its sky, loads no textures, and only sets the pitch
// condition. The lighting rule covers every innings of 10- and 20-over matches and innings 1 on of
// 50-over matches. A lit ground goes to night, except the first World Series innings, which is
// Sunny. An unlit non-exhibition ground goes Sunny.
void choose_innings_sky() {
  const bool first_of_single = g.tmnt_mode == TMNT_SINGLE && g.game_inning == 0;
  bool night = false;
  if (!first_of_single) {
    const bool short_match = g.tmnt_overs == 10 || g.tmnt_overs == 20;
    const bool follows_rule = short_match || (g.tmnt_overs == 50 && g.game_inning >= 1);
    if (follows_rule) {
      if (g.floodlit == 1) {
        if (g.tmnt_mode == TMNT_WORLDSERIES && g.game_inning == 0) {
          g.sky = SKY_SUNNY;
        } else {
          g.sky = SKY_NIGHT;
          night = true;
          load_horizon_model(1);
        }
      } else if (g.tmnt_mode != TMNT_SINGLE) {
        g.sky = SKY_SUNNY;
      }
    }
    if (!night) {
      int sky_set = -1;
      switch (g.sky) {
      case SKY_SUNNY:
        sky_set = 10 + rand_mod(3);
        break;
      case SKY_CLOUDY:
        sky_set = rand_mod(3);
        break;
      case SKY_OVERCAST:
        sky_set = 7 + rand_mod(3);
        break;
      case SKY_GREY:
        sky_set = 5 + rand_mod(2);
        break;
      // A Night sky reached without the floodlight rule, such as from a loaded save, loads no sky
      // textures.
      default:
        break;
      }
      if (sky_set >= 0) LoadSkyTextures(theGAME(), sky_set);
    }
  }
  set_pitch_condition();
}

// Indexed by match days clamped to 0..5: a one-day match needs 100, a three-day match 150 and a
// five-day match 200.
int follow_on_margin(const int match_days) {
  static constexpr int MARGINS[6] = {75, 100, 150, 150, 200, 200};
  return MARGINS[std::clamp(match_days, 0, 5)];
}

void consider_declaration() {
  const int inn = g.game_inning;
  // The side batting last never declares.
  if (g.match_days < 4 || inn > 2) return;
  const int lead = -runs_in_lead();
  bool declare = false;
  if (inn == 0) {
    if (lead > 600 + rand_mod(20)) {
      declare = true;
    } else if (g.day == g.match_days - 3) {
      // 720 minutes in 16.16 form. In a four-day match a random shift of crt_rand() / 256 minutes
      // is added.
      int32_t from = 720 << 16; // 12:00
      if (g.match_days == 4) from += (crt_rand() / 256) << 16;
      // The lead needed grows with length: 400 in a five-day match, 250 in a four-day match.
      declare = g.time_of_day > from && lead > 150 * g.match_days - 350;
    }
  } else if (inn == 1) {
    const int m = crt_rand() & 63;
    // m is 0..63. In a five-day match the side declares past a lead of 250 + m, or with any lead
    // once innings_score(1) exceeds 450 + m.
    declare = lead > 100 * g.match_days + m - 250 || (lead > 0 && innings_score(1) > m + 450);
  } else if (inn == 2) {
    // Declares at 451 ahead, or at 301 ahead on the last day (day is counted from 0).
    declare = lead >= 451 || (lead >= 301 && g.day == g.match_days - 1);
  }
  if (declare) g.declared[current_innings_index()] = 1;
}

// One fifth of the overs: 10 for a 50-over match, 4 for 20 overs, 2 for 10 overs.
int bowler_overs_limit() { return g.tmnt_overs / 5; }

void open_innings_bowling() {
  // Short matches give the openers two bowlers' full allowance, 4 or 8 overs. Other matches give
  // 7, 9, 11 or 13.
  if (g.tmnt_overs == 10 || g.tmnt_overs == 20)
    g.spell_overs = static_cast<int16_t>(bowler_overs_limit() * 2);
  else
    g.spell_overs = static_cast<int16_t>(7 + (crt_rand() & 6));
  BowlingCardEntry* first = bowler_list[0];
  BowlingCardEntry* second = bowler_list[1];
  // A list that names one player twice, or misses entries, still gives two
  // different bowlers.
  if (first == nullptr || second == nullptr || first == second) {
    for (int i = 0; i < 6 && (first == nullptr || second == nullptr || first == second); ++i) {
      BowlingCardEntry* const e = bowler_list[i];
      if (e == nullptr) continue;
      if (first == nullptr)
        first = e;
      else if (e != first)
        second = e;
    }
    // If bowler_list still lacks two different bowlers, the card's rows are tried in order,
    // skipping the keeper.
    for (int row = 0; current_bowling_card != nullptr && row < CARD_ROWS &&
                      (first == nullptr || second == nullptr || first == second);
         ++row) {
      BowlingCardEntry* const e = &current_bowling_card[row];
      if (e->role == BOWL_KEEPER) continue;
      if (first == nullptr)
        first = e;
      else if (e != first)
        second = e;
    }
  }
  // If the opener is the same player who bowled the last ball, the pair is swapped. The previous
  // innings' card is matched by player_ref.
  if (same_player(first, last_bowler)) std::swap(first, second);
  // Old roles are cleared before the new ones are set, so no entry keeps a stale end.
  set_bowler_role(current_bowler, BOWL_NONE);
  set_bowler_role(other_end_bowler, BOWL_NONE);
  current_bowler = first;
  other_end_bowler = second;
  set_bowler_role(current_bowler, BOWL_THIS_END);
  set_bowler_role(other_end_bowler, BOWL_OTHER_END);
}

void cpu_change_bowler() {
  const bool limited = !match_is_unlimited();
  const int limit = limited ? bowler_overs_limit() : UNLIMITED_BOWLER_OVERS;
  int spell = 0;
  // Short limited matches use two bowlers' allowance. Otherwise r = 100 gives ((100 >> 5) & 6) + 3
  // + (100 & 4) = 2 + 3 + 4 = 9, and the spell is always an odd 3..13.
  if (g.tmnt_overs <= 20 && limited) {
    spell = bowler_overs_limit() * 2;
  } else {
    const int r = crt_rand();
    spell = ((r >> 5) & 6) + 3 + (r & 4);
  }

  // In an unlimited match on a wet, damp or dusty pitch, a spinner at the other end under 10 overs
  // who is not expensive stays on. The draw passes when any of bits 2, 3 or 5 is set, about 7
  // times in 8. Only the spell is renewed.
  if (!limited && (g.pitch == PITCH_WET || g.pitch == PITCH_DAMP || g.pitch == PITCH_DUSTY) &&
      other_end_bowler != nullptr && overs_bowled(other_end_bowler) < 10 &&
      card_player(*other_end_bowler)->bowling_style <= STYLE_LEFT_ARM_CHINAMAN /* a spinner */ &&
      !bowler_expensive(other_end_bowler) && (crt_rand() & 0x2C) != 0) {
    g.spell_overs = static_cast<int16_t>(spell);
    return;
  }

  BowlingCardEntry* chosen = nullptr;
  if (!limited) {
    for (int draw = 0; draw < MAX_BOWLER_DRAWS && chosen == nullptr; ++draw) {
      int index = candidate_index();
      // Slots 4 and 5 with a Test bowling average over 49 are redirected to one of slots 0..3.
      if (index > 3 && bowler_list[index] != nullptr &&
          card_player(*bowler_list[index])->test_bowl_average > 49)
        index = crt_rand() & 3;
      BowlingCardEntry* const e = bowler_list[index];
      if (e != nullptr && e != current_bowler && e != other_end_bowler) chosen = e;
    }
    if (chosen == nullptr) chosen = next_free_bowler(0, limit);
  } else {
    int index = candidate_index();
    // Redraws while the drawn slot is at its limit. An empty slot counts as 0 overs, so it ends
    // the loop and is then rejected below.
    for (int draw = 0; draw < MAX_BOWLER_DRAWS && overs_bowled(bowler_list[index]) >= limit; ++draw)
      index = candidate_index();
    BowlingCardEntry* const e = bowler_list[index];
    if (e != nullptr && e != current_bowler && e != other_end_bowler && overs_bowled(e) < limit)
      chosen = e;
    else
      chosen = next_free_bowler(index, limit);
    if (chosen != nullptr) {
      // Keeps both bowlers within their limits over alternating overs. With a limit of 10, the
      // chosen man on 8 overs and the current bowler on 9, the spell is min(spell, 4, 3), which is
      // 3.
      spell = std::min(spell, 2 * (limit - overs_bowled(chosen)));
      spell = std::min(spell, 2 * (limit - overs_bowled(current_bowler)) + 1);
    }
  }
  // The spell is renewed even when no bowler can be chosen.
  g.spell_overs = static_cast<int16_t>(spell);
  if (chosen == nullptr) {
    trace("[MATCH] : (cpu_change_bowler) : no free bowler; the other end's bowler stays\n");
    return;
  }
  // Only the other end changes, so the new bowler takes the next over.
  make_other_end_bowler(chosen);
}

int bowler_expensive(const BowlingCardEntry* const bowler) {
  if (bowler == nullptr) return 0;
  // Counted without a branch per over: which of the six overs were his, and
  // costly, is no pattern a processor could learn.
  int expensive = 0;
  for (const RecentOver& o : recent_overs)
    expensive += static_cast<int>(o.bowler == bowler) & static_cast<int>(o.runs > 8);
  // Returns 1 only when exactly three of the six recent overs are his and each of those cost more
  // than 8 runs.
  return expensive == 3 ? 1 : 0;
}

void set_day_margin() {
  const int cls = margin_class();
  if (match_is_unlimited()) {
    int margin = cls == 0 ? 10 : cls == 1 ? 15 : 20;
    // An unlimited match adds 8 per day below five: 16 for a three-day match. On a Normal pitch in
    // a five-day match the margin is 15 plus a draw within 7..15.
    margin += (5 - g.match_days) * 8;
    const int pitch = std::clamp<int>(g.pitch, 0, PITCH_COUNT - 1);
    int r = MARGIN_LOW[pitch];
    for (int draw = 0; draw < 1000; ++draw) {
      const int v = crt_rand() & 31;
      if (v >= MARGIN_LOW[pitch] && v <= MARGIN_HIGH[pitch]) {
        r = v;
        break;
      }
    }
    day_margin = margin + r;
    return;
  }
  if (g.tmnt_overs == 10)
    day_margin = cls == 0 ? 75 : cls == 1 ? 85 : 95;
  else
    day_margin = 45 - g.tmnt_overs / 2 + (cls == 0 ? 10 : cls == 1 ? 20 : 30);
}

// The lit grounds are 0–5, 10–12, 14–16 and 21; every other value gives 0.
int ground_has_lights() {
  switch (g.ground) {
  case 0:
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 10:
  case 11:
  case 12:
  case 14:
  case 15:
  case 16:
  case 21:
    return 1;
  default:
    return 0;
  }
}

namespace {

// The career record of a card's player; null for the nets squad or a bad reference.
PlayerCareerStats* stats_of(const uint32_t ref) {
  int team = 0;
  int squad = 0;
  // Returns null when the reference names no player or names a team at or past TEAM_COUNT.
  if (!player_ref_parts(ref, &team, &squad) || team >= TEAM_COUNT) return nullptr;
  return &player_stats[team][squad];
}

} // namespace

void record_innings_stats() {
  // The matches count comes from innings 0's batting and bowling cards, which hold both XIs. It is
  // added once the match has passed innings 0 or an over was bowled in it.
  const bool started = g.game_inning > 0 || g.game_overs[0] > 0;
  if (started) {
    for (const BattingCardEntry& e : g.batting_card[0])
      if (PlayerCareerStats* const s = stats_of(e.player_ref)) ++s->matches;
    for (const BowlingCardEntry& e : g.bowling_card[0])
      if (PlayerCareerStats* const s = stats_of(e.player_ref)) ++s->matches;
  }
  // The cast lets the stored -1 compare equal to 65535.
  if (static_cast<uint16_t>(g.game_score[0]) == SCORE_NOT_BATTED) return;

  // The last innings scored is the earlier of the match's final innings and the current one.
  const int last = std::min<int>(std::clamp<int>(g.num_innings, 1, INNINGS_MAX) - 1, current_innings_index());
  // Wickets in the match by player, laid out as player_stats.
  int match_wickets[TEAM_COUNT * SQUAD_SIZE] = {};
  for (int inn = 0; inn <= last; ++inn) {
    if (static_cast<uint16_t>(g.game_score[inn]) == SCORE_NOT_BATTED) continue;
    for (const BattingCardEntry& e : g.batting_card[inn]) {
      PlayerCareerStats* const s = stats_of(e.player_ref);
      if (s == nullptr || e.role == BAT_YET_TO_BAT) continue;
      // A batsman still striker or non-striker at the end counts as not out.
      const bool not_out = e.role == BAT_STRIKER || e.role == BAT_NON_STRIKER;
      ++s->innings;
      if (not_out) ++s->not_outs;
      s->runs += e.runs;
      if (e.runs >= 50 && e.runs <= 99) ++s->fifties;
      if (e.runs >= 100) ++s->hundreds;
      // The stored not-out bit is not part of the score compared.
      if (e.runs > (s->highest_score & 0x7FFF))
        s->highest_score = static_cast<uint16_t>((e.runs & 0x7FFF) | (not_out ? BEST_SCORE_NOT_OUT : 0));
      if (e.role == HOW_OUT_CAUGHT) {
        // The low five bits of fielder_num give the catcher's squad index; the human flag is
        // dropped. The catch is credited to the side that fielded in that innings.
        const int catcher = e.fielder_num & 0x1F;
        const int fielding = bowl_teamnum(inn);
        if (catcher < SQUAD_SIZE && fielding < TEAM_COUNT) ++player_stats[fielding][catcher].catches;
      }
    }
    for (const BowlingCardEntry& e : g.bowling_card[inn]) {
      PlayerCareerStats* const s = stats_of(e.player_ref);
      if (s == nullptr) continue;
      ++s->fielding_innings;
      // Every fielder gains an innings in the field, but only entries that bowled a ball add
      // bowling figures.
      if (e.balls_overs == 0) continue;
      s->wickets += e.wickets;
      s->runs_conceded += e.runs;
      // 0x53 adds 5 × 6 + 3 = 33 balls.
      s->balls_bowled += (e.balls_overs >> 4) * 6 + (e.balls_overs & 0xF);
      if (e.wickets > 4) ++s->five_wicket_innings;
      // More wickets is better. With equal non-zero wickets, fewer runs wins, so figures of 0
      // wickets never replace a best.
      if (e.wickets > s->best_bowling_wickets ||
          (e.wickets == s->best_bowling_wickets && e.wickets > 0 && e.runs < s->best_bowling_runs)) {
        s->best_bowling_wickets = static_cast<uint8_t>(e.wickets);
        s->best_bowling_runs = e.runs;
      }
      // The entry's offset from player_stats[0][0] gives its index in match_wickets, because
      // match_wickets is laid out as player_stats.
      match_wickets[s - &player_stats[0][0]] += e.wickets;
    }
  }
  for (int i = 0; i < TEAM_COUNT * SQUAD_SIZE; ++i)
    if (match_wickets[i] > 9) ++player_stats[i / SQUAD_SIZE][i % SQUAD_SIZE].ten_wicket_matches;

  // The side that fielded last: its odd innings-in-the-field counts go up by one.
  const int last_fielders = bowl_teamnum(last);
  // Rounds each odd innings-in-the-field count of the last fielding side up to even.
  if (last_fielders < TEAM_COUNT)
    for (PlayerCareerStats& s : player_stats[last_fielders])
      if (s.fielding_innings & 1) ++s.fielding_innings;
}
