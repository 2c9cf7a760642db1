// The over and the ball: scoring a ball into g, the delivery itself (3D or
// simulated) with the computer batsman's aggression, and the request
// dispatcher.
#include "match/flow/match_driver.h"

#include "app/file_load.h"
#include "app/game_object.h"
#include "app/trace.h"
#include "engine/appearance.h"
#include "frontend/frontend.h"
#include "match/ball_sim.h"
#include "match/conditions.h"
#include "match/flow/internal/match_driver_internal.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "sim/fielding.h"
#include "sim/sim.h"
#include "sim/sim_codes.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Set through set_resume_duties_pending and cleared by first_delivery_resume_duties, so the resume
// duties run once, from whichever of play_over or bowl_one_ball reaches them first.
bool resume_duties_pending = false;

// A bowler that stands for a missing one, so that scoring never writes through null.
BowlingCardEntry& bowler_or_scratch() {
  // Reset on every call, so whatever scoring writes into it is thrown away on the next ball and
  // never builds up.
  static BowlingCardEntry scratch;
  if (current_bowler != nullptr) return *current_bowler;
  scratch = BowlingCardEntry{};
  return scratch;
}
BattingCardEntry& batsman_or_scratch(BattingCardEntry* const e) {
  static BattingCardEntry scratch;
  if (e != nullptr) return *e;
  scratch = BattingCardEntry{};
  return scratch;
}

// A delivery that is never a legal ball cannot hold an over for ever.
constexpr int MAX_DELIVERIES_PER_OVER = 1000;

// The fall of wicket is stored under the old wicket count before the count rises: at 120 for 3,
// fall_of_wicket[inn][3] becomes 120 and wickets becomes 4.
void score_wicket(const int inn) {
  const int slot = graph_team_slot(inn);
  const int pair = graph_innings_pair(inn);
  // Any ball_who_out other than the non-striker counts as the striker being out.
  const uint8_t out_role = ball_who_out == BAT_NON_STRIKER ? BAT_NON_STRIKER : BAT_STRIKER;
  BattingCardEntry& out = batsman_or_scratch(out_role == BAT_STRIKER ? striker : non_striker);
  out.role = ball_how_out;
  const int fallen = g.game_wickets[inn];
  if (fallen >= 0 && fallen < 10) g.fall_of_wicket[inn][fallen] = g.game_score[inn];
  g.game_wickets[inn] = static_cast<int16_t>(g.game_wickets[inn] + 1);
  end_autoplay_at(AUTOPLAY_WICKET);
  int32_t& partnership = theGAME()->match_display.partnership_index;
  // Capped at 9, the tenth partnership, so a further wicket cannot push the index past it.
  partnership = std::min(partnership + 1, 9);
  const int over = g.game_overs[inn];
  // Only limited matches keep wickets per over, and only for over indexes 0 to 49.
  if (!match_is_unlimited() && over >= 0 && over < 50) ++g.over_wickets[slot][pair][over];
  BowlingCardEntry& bowler = bowler_or_scratch();
  // A run out is not credited to the bowler, and the card's bowler_num keeps its earlier value.
  if (ball_how_out != HOW_OUT_RUN_OUT) {
    ++bowler.wickets;
    out.bowler_num = bowler.squad_index;
  }
  if (ball_how_out == HOW_OUT_CAUGHT || ball_how_out == HOW_OUT_STUMPED) {
    // The fielder is marked as a person's when bowling_controller is set, has any of the 0x2222
    // bits, and the match is shown rather than simulated.
    const bool flagged = bowling_controller != -1 && (bowling_controller & 0x2222) && !match_is_simulated();
    out.fielder_num = static_cast<uint8_t>(ball_fielder | (flagged ? CARD_HUMAN_FLAG : 0));
  }
  // After the tenth wicket no one comes in, and the roles stay as they are.
  if (g.game_wickets[inn] >= 10) return;

  BattingCardEntry* next = nullptr;
  // The next batsman is the first yet-to-bat row in card order.
  for (int i = 0; current_batting_card != nullptr && i < CARD_ROWS && next == nullptr; ++i)
    if (current_batting_card[i].role == BAT_YET_TO_BAT) next = &current_batting_card[i];
  if (next == nullptr) {
    // A card with nobody left to bat (a damaged save) ends the innings.
    trace("[GAME] : (play_over) : no batsman left with %d wickets down; innings closed\n",
          g.game_wickets[inn]);
    g.game_wickets[inn] = 10;
    return;
  }
  // The new batsman takes the role, and so the end, of the one who is out.
  next->role = out_role;
  (out_role == BAT_STRIKER ? striker : non_striker) = next;
  record_partnership_batsmen();
  // Planned runs are worked out only after the partnership has recorded its new pair.
  calc_planned_runs(out_role);
}

} // namespace

// With a null over_runs_so_far a local counter is used, so the over total seen here is just this
// ball's runs.
int score_ball(int* const over_runs_so_far) {
  const int inn = current_innings_index();
  int over_runs_local = 0;
  int& over_total = over_runs_so_far != nullptr ? *over_runs_so_far : over_runs_local;
  over_total += ball_runs;
  game.match_display.over_runs = over_total;
  g.game_score[inn] = static_cast<int16_t>(g.game_score[inn] + ball_runs);
  const int over_runs = over_total;
  BowlingCardEntry& bowler = bowler_or_scratch();
  BattingCardEntry& batsman = batsman_or_scratch(striker);
  const bool extra_ball = ball_wide || ball_no_ball;
  if (ball_no_ball) {
    g.no_balls[inn] = static_cast<int16_t>(g.no_balls[inn] + (ball_off_bat ? 1 : ball_runs));
    ++over_no_balls;
    bowler.runs = static_cast<int16_t>(bowler.runs + ball_runs);
  } else if (ball_wide) {
    g.wides[inn] = static_cast<int16_t>(g.wides[inn] + ball_runs);
    ++over_wides;
    bowler.runs = static_cast<int16_t>(bowler.runs + ball_runs);
  } else {
    // Byes and leg byes on a legal ball are not charged to the bowler.
    if (ball_off_bat) bowler.runs = static_cast<int16_t>(bowler.runs + ball_runs);
    // The low four bits hold balls and the higher bits hold overs. On the sixth legal ball the
    // value rounds up to the next multiple of 16. Example: 0x25 becomes 0x26, then (0x26+15)&~15 =
    // 0x30, which is 3 overs and 0 balls.
    ++bowler.balls_overs;
    ++over_delivery;
    if (over_delivery == 6) {
      // over_runs includes byes, so any run, wide or no-ball in the over rules out a maiden.
      if (over_runs == 0 && over_wides == 0 && over_no_balls == 0) ++bowler.maidens;
      bowler.balls_overs = static_cast<uint16_t>((bowler.balls_overs + 15) & ~15u);
    }
  }
  // Counted on every delivery, wides and no-balls included.
  ++batsman.balls_faced;
  if (!ball_off_bat) {
    // A dot ball, most balls of a simulated match, has no extras to sum.
    if (ball_runs != 0) {
      // Runs from wides and no-balls are already counted above, so they are not counted again as
      // byes.
      if (!extra_ball) {
        if (ball_off_body)
          g.leg_byes[inn] = static_cast<int16_t>(g.leg_byes[inn] + ball_runs);
        else
          g.byes[inn] = static_cast<int16_t>(g.byes[inn] + ball_runs);
      }
      // Only limited matches keep per-partnership extras.
      if (!match_is_unlimited()) {
        uint8_t& extras =
            g.partnership_extras[graph_team_slot(inn)][graph_innings_pair(inn)][current_partnership()];
        extras = static_cast<uint8_t>(extras + ball_runs);
      }
    }
  } else {
    // On a wide or no-ball, one run of the total is the extra and does not go to the batsman.
    batsman.runs = static_cast<int16_t>(batsman.runs + ball_runs - (extra_ball ? 1 : 0));
    if (ball_boundary == 4) ++batsman.fours;
    if (ball_boundary == 6) ++batsman.sixes;
  }
  // An odd number of crossings changes the strike. ball_who_out is flipped with ^3 (1 becomes 2, 2
  // becomes 1), so after the swap it still names the batsman who was run out.
  if (batsmen_crossings & 1) {
    swap_strike();
    ball_who_out ^= 3;
  }
  if (ball_how_out != 0) {
    score_wicket(inn);
    // Ten wickets end the over before the target or a declaration is checked.
    if (g.game_wickets[inn] >= 10) return 1;
  }
  return over_delivery >= 6 || target_reached() || g.declared[inn] ? 1 : 0;
}

namespace {

void push_recent_over(BowlingCardEntry* const bowler, const int runs) {
  // A ring of six recent overs; the clamp keeps a bad index inside the array.
  const int i = std::clamp<int>(recent_overs_next, 0, 5);
  recent_overs[i] = RecentOver{bowler, static_cast<uint8_t>(std::clamp(runs, 0, 255))};
  recent_overs_next = (i + 1) % 6;
}

// The resume duties of the first delivery after an in-match save: the end of
// the over the save was made in.
void first_delivery_resume_duties() {
  if (!resume_duties_pending) return;
  resume_duties_pending = false;
  request_end_change();
  // Only a computer-bowled side, or a match not in PLAY_HUMAN, counts the spell down and may
  // change bowler here. A person's side chooses in action once the loading picture is held.
  if (bowling_controller < 0 || play_mode != PLAY_HUMAN) {
    g.spell_overs = static_cast<int16_t>(g.spell_overs - 1);
    if (g.spell_overs < 1 || (match_is_unlimited() && bowler_expensive(other_end_bowler)))
      cpu_change_bowler();
    swap_bowling_ends();
  }
  // A shown delivery finishes the duties after the loading picture; a
  // simulated one has no such step, so the strike changes here.
  if (match_is_simulated()) swap_strike();
}

// The bowler's class by bowling style: the kind less one, the superfast
// counting as the medium fast.
int bowler_class(const int style) {
  static constexpr uint8_t KIND[] = {BOWL_LEG_SPIN,  BOWL_OFF_SPIN, BOWL_OFF_SPIN, BOWL_LEG_SPIN,
                                     BOWL_SWING,     BOWL_SWING,    BOWL_FAST,     BOWL_FAST,
                                     BOWL_SUPERFAST, BOWL_SUPERFAST};
  static_assert(std::size(KIND) == STYLE_COUNT, "a bowler kind for every bowling style");
  const int kind = style >= 0 && style < STYLE_COUNT ? KIND[style] : static_cast<int>(BOWL_FAST);
  const int cls = kind - 1;
  // The kind less one gives the class, and any class above 3 folds to 0.
  return cls > 3 ? 0 : cls;
}

// A draw of rand & 7 below a limit; every redraw is bounded.
int draw_below(const int limit) {
  // Redrawn at most 64 times; if no draw falls below the limit, the result is 0. A limit of 0 or
  // less always gives 0.
  int r = crt_rand() & 7;
  for (int i = 0; i < 64 && r >= limit; ++i) r = crt_rand() & 7;
  return r < limit ? r : 0;
}

// Aggression handed to the computer batsman through his card byte 16.
void set_batsman_aggression() {
  if (striker == nullptr) return;
  // r is 0 to 4 before any limit applies.
  int r = draw_below(5);
  const int level = batting_aggression_level();
  const bool computer_fields = bowling_controller < 0;
  if (match_is_unlimited()) {
    const int style = current_bowler != nullptr ? card_player(*current_bowler)->bowling_style
                                                : static_cast<int>(STYLE_LEG_SPIN);
    const int limit = aggression_limit(style, level);
    if (r >= limit) r = draw_below(limit);
    // The card byte is changed only when the computer fields and its low three bits are at or
    // above the limit.
    if ((striker->bowler_num & 7) >= limit && computer_fields)
      striker->bowler_num = static_cast<uint8_t>(level + r);
  }
  // Levels are multiples of 8, so /8 compares bands. Example: level 56 and byte 50 give 7 against
  // 6, so the byte becomes 56 + r.
  if (striker->bowler_num / 8 != level / 8 && computer_fields)
    striker->bowler_num = static_cast<uint8_t>(level + r);
}

} // namespace

void set_resume_duties_pending(const bool pending) { resume_duties_pending = pending; }

int aggression_limit(const int bowling_style, const int level) {
  static constexpr uint8_t LIMIT[4][5] = {{3, 3, 3, 2, 2}, {1, 3, 3, 2, 2}, {1, 3, 3, 2, 2}, {1, 1, 1, 2, 2}};
  // Level 40 gives column 0, 48 gives 1, 56 gives 2, 64 gives 3 and 72 gives 4. Limited-match
  // levels 0 to 16 all land in column 0.
  const int column = std::clamp((level - 40) / 8, 0, 4);
  return LIMIT[bowler_class(bowling_style)][column];
}

int batting_aggression_level() {
  const int inn = current_innings_index();
  const int overs = g.game_overs[inn];
  const int lead = runs_in_lead();
  const int runs = striker != nullptr ? striker->runs : 0;
  const bool last_innings = g.game_inning + 1 >= g.num_innings;

  if (!match_is_unlimited()) {
    const int total = g.tmnt_overs;
    // In a 50-over match the first 15 overs are at level 0; otherwise a fifth of the overs.
    // Example: 20 overs gives 4 overs at 0, level 8 or 16 up to over 12, then 16.
    const int early = total == 50 ? 15 : total / 5;
    int level = 16;
    if (overs < early)
      level = 0;
    else if (overs < 3 * total / 5)
      level = runs >= 40 ? 16 : 8;
    // In the second innings, the last over with a lead under 3, or eight down with a lead under
    // 15, pulls the level back to 8.
    if (g.game_inning == 1 && ((overs == total - 1 && lead < 3) || (lead < 15 && g.game_wickets[inn] >= 8)))
      level = 8;
    return level;
  }

  // At each innings' over 0 the stored Test level is reset from the lead.
  if (overs == 0) g.test_aggression = lead > 300 ? 40 : 48;
  int p = static_cast<int>(g.test_aggression);
  if (p == 48 && overs >= 30 && g.game_wickets[inn] < 6) p = 56;
  if (p == 40) {
    if (lead < 300) p = 48;
    if (lead < 200) p = 56;
  }
  if (last_innings) {
    if (lead < 150) p = 64;
    if (lead < 70) p = 72;
    // The raised level is stored only when the lead is under 150, so it carries to later overs.
    if (lead < 150) g.test_aggression = static_cast<uint32_t>(p);
  }
  // Level 40 is returned as it is, whatever the striker's runs.
  if (p == 40) return 40;
  int level = p;
  int floor = p;
  const int rating = striker != nullptr ? card_player(*striker)->test_bat_average : 0;
  // A batsman on fewer than 10 runs plays at 48, and the floor drops with him.
  if (runs < 10) {
    level = 48;
    floor = 48;
  } else if (rating >= 10) {
    level = runs < 30 ? p : 56;
  } else if (runs < 30) {
    if (last_innings && lead < 70) {
      level = p;
    } else {
      level = 48;
      floor = 48;
    }
  } else {
    level = 56;
  }
  // From 75 runs the level is 72, except 95 to 99, which gives 64. The floor can still win.
  // Example: p 72 at 97 runs returns 72; p 56 with rating 12 at 97 runs returns 64.
  if (runs >= 75) level = 72;
  if (runs >= 95 && runs <= 99) level = 64;
  return std::max(level, floor);
}

void play_over() {
  const int inn = current_innings_index();
  // Per-over counters are cleared before the resume duties and the first ball, which score_ball
  // adds to.
  theGAME()->match_display.over_runs = 0;
  over_wides = 0;
  over_no_balls = 0;
  over_delivery = 0;
  ball_runs = 0;
  int over_runs = 0;
  // A resumed match changes ends before the over is put down to a bowler.
  first_delivery_resume_duties();
  const int over = g.game_overs[inn];
  // The bowling side's slot is the other slot from the batting one; the card row is stored as the
  // offset from the bowling card's start.
  if (!match_is_unlimited() && over >= 0 && over < 50 && current_bowler != nullptr &&
      current_bowling_card != nullptr)
    g.over_bowler[1 - graph_team_slot(inn)][graph_innings_pair(inn)][over] =
        static_cast<uint8_t>(current_bowler - current_bowling_card);
  sound_reset_variables_new_over();

  BowlingCardEntry* const bowler = current_bowler;
  const HeldLookups held_for_the_over; // within play_innings' own, for an over played alone
  for (int delivery = 0;; ++delivery) {
    // A cap on deliveries, so a run of wides or no-balls with no legal ball still ends the over.
    if (delivery >= MAX_DELIVERIES_PER_OVER) {
      trace("[GAME] : (play_over) : no legal ball in %d deliveries; over closed\n", delivery);
      break;
    }
    bowl_one_ball();
    // An abort leaves at once, and the part over is not added to the recent overs.
    if (match_abort) return;
    if (score_ball(&over_runs)) break;
  }
  // Uses the bowler held at the over's start.
  push_recent_over(bowler, over_runs);
}

void bowl_one_ball() {
  // Its flag is already clear when play_over has run the duties, so here it acts only for a ball
  // bowled alone.
  first_delivery_resume_duties();
  if (match_is_simulated()) {
    // Only the hook path sets the computer batsman's aggression; simulate_ball goes without it.
    if (simulated_ball_hook != nullptr) {
      set_batsman_aggression();
      simulated_ball_hook();
    } else {
      simulate_ball();
    }
    last_bowler = current_bowler;
    return;
  }
  // A change of play mode during the ball that leaves the match shown bowls again, at most 16
  // times.
  for (int attempt = 0; attempt < 16; ++attempt) {
    if (striker != nullptr && batting_controller >= 0) striker->human_flag = CARD_HUMAN_FLAG;
    if (current_bowler != nullptr && bowling_controller >= 0) current_bowler->human_flag = CARD_HUMAN_FLAG;
    set_batsman_aggression();
    const uint16_t mode_before = play_mode;
    // Cleared, so a ball that ends without a dismissal scores no wicket.
    ball_how_out = 0;
    action(BOWL_ONE_BALL);
    if (match_abort) return;
    if (play_mode == mode_before) {
      last_bowler = current_bowler;
      return;
    }
    // The user chose AUTOPLAY (or a watched match changed mode) during the ball.
    g.spell_overs = 1;
    if (match_is_simulated()) {
      simulate_ball();
      last_bowler = current_bowler;
      return;
    }
  }
}

void action(const uint32_t request) {
  // Stored for the in-match loop to read.
  action_request = request;
  static constexpr struct {
    uint32_t bit;
    const char* line;
  } WALK_OFFS[] = {
      {WALK_OFF_END_OF_MATCH,
       "SOUND:  request says to walk the players off cause it's the end of the match."},
      {WALK_OFF_END_OF_DAY, "SOUND:  request says to walk the players off cause it's the end of the day."},
      {WALK_OFF_LUNCH, "SOUND:  request says to walk the players off cause it's the lunch."},
      {WALK_OFF_TEA, "SOUND:  request says to walk the players off cause it's tea."},
      {WALK_OFF_END_OF_INNINGS,
       "SOUND:  request says to walk the players off cause it's the end of the inning."},
      {WALK_OFF_DECLARATION, "SOUND:  request says to walk the players off cause a team declared."},
  };
  GameObject* const game_object = theGAME();
  // Cleared first, so a request with no walk-off leaves 0. When several bits are set, the first in
  // table order wins.
  game_object->sound.why_are_the_players_walking_off = 0;
  if (request & WALK_OFF_BITS)
    for (const auto& w : WALK_OFFS) {
      if (!(request & w.bit)) continue;
      game_object->sound.why_are_the_players_walking_off = static_cast<int32_t>(w.bit);
      trace("%s", w.line);
      break;
    }
  if (request & END_INNINGS) {
    const int s0 = innings_score(0), s1 = innings_score(1), s2 = innings_score(2);
    // In an unlimited match it ends after the fourth innings, or after the third when the
    // follow-on side's two totals do not pass the first innings. A limited match ends after the
    // second innings.
    const bool match_over = match_is_unlimited()
                                ? g.game_inning == 3 || (g.game_inning == 2 && g.follow_on && s1 + s2 <= s0)
                                : g.game_inning == 1;
    if (match_over) play_sfx_crowd_end_of_match();
  }
  if ((request & WALK_OFF_BITS) && !match_is_simulated()) match_frame_loop(game_object, MATCH_PHASE_WALK_OFF);
  // Quitting during the walk-off skips the innings and ball steps below.
  if (match_abort == MATCH_ABORT_QUIT) return;

  if (request & END_MATCH) {
    // A simulated match runs the end-of-match step only while the menu manager is inactive.
    if (!match_is_simulated() || !MenuMgr()->IsActive()) on_match_end();
  }
  if ((request & END_INNINGS) && !match_is_simulated()) on_innings_end();
  if ((request & START_INNINGS) && !match_is_simulated()) on_innings_start();

  if ((request & BOWL_ONE_BALL) && !match_is_simulated()) {
    set_side_controllers();
    reset_for_next_ball(game_object);
    if (KitTeamsChanged()) select_kit_textures(game_object);
    // Faces, numbers and skins of whoever now stands where: the first ball of
    // an innings, a new over's bowler and field, a batsman just in.  Players
    // already cached cost no loading.
    UpdatePlayerKits(game_object, 0);
    if (!game_object->sound.sound_started) {
      // The first delivery of a match: the loop opens it with the walk-out.
      GetFieldingControl()->new_match = 1;
      sound_start_of_game();
    } else {
      if (g.resume_state == RESUME_IN_MATCH) {
        if (!sound_engine_present())
          sound_api_fatal_error = SOUND_API_FATAL;
        else if (!sound_ingame_sounds_ready())
          sound_reinit_after_load();
      }
      // sound_new_ball sees a fresh state; the resume state is restored so the resume duties below
      // still see it.
      const uint16_t resume = g.resume_state;
      g.resume_state = RESUME_FRESH;
      sound_new_ball();
      g.resume_state = resume;
    }
    if (load_bar_active) {
      hold_loading_picture();
      // The rest of the resume duties: the human side's change of bowler and
      // ends, and in every case the strike.
      if (g.resume_state == RESUME_IN_MATCH) {
        if (bowling_controller >= 0 && play_mode == PLAY_HUMAN) {
          // When no bowler is chosen, the ball is not played, and the resume state stays set.
          if (!ask_for_bowler_with_overs_left(game_object)) return;
          swap_bowling_ends();
        }
        swap_strike();
      }
      // Cleared only on this loading path, once the duties are done.
      g.resume_state = RESUME_FRESH;
    }
    match_frame_loop(game_object, MATCH_PHASE_BALL_IN_PLAY);
  }

  // Any of the three nets sessions sets up and runs practice in the same order.
  if (request & (NETS_SESSION_0 | NETS_SESSION_1 | NETS_SESSION_2)) {
    setup_practice(game_object);
    setup_timing_zones();
    build_shot_tables();
    run_practice(game_object);
  }
}
