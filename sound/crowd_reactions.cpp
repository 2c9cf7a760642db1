// The crowd reactions that weigh the state of the match: the build-up as a
// fast bowler runs in, the fall of a wicket, the reaction to a hit on its
// way, applause for runs, the near miss and good fielding.  Each rule that
// holds replaces the earlier choice; what is left is streamed.
#include "app/trace.h"
#include "commentary/commentary.h"
#include "sim/batsman.h"
#include "sound/internal/sound_rules.h"
#include "sound/player_sound_ids.h"

#include <cstdio>
#include <string>

using namespace sound_rules;

namespace {
// "RUNIN1" + letter k.
std::string lettered(const char* stem, const int k) { return std::string(stem) + static_cast<char>('A' + k); }

// The letter comes from pick(n); for example, pick_of("RUNIN2", 3) names RUNIN2A, RUNIN2B or
// RUNIN2C.
std::string pick_of(const char* stem, const int n) { return lettered(stem, pick(n)); }
// A pick of 2 whose result 0 names the B file and 1 the A file.
std::string pick_b_a(const char* stem) { return lettered(stem, 1 - pick(2)); }

double required_rate() { return sound_calculate_required_run_rate(); }
// Tournament overs less the overs already bowled.
int overs_left() { return g.tmnt_overs - overs(); }
// A hat trick is on when the current bowler's record shows two wickets in a row. The array is
// chosen by the bowling team and indexed by squad_index, which must be below 20.
bool hat_trick() {
  if (current_bowler == nullptr || current_bowler->squad_index >= 20) return false;
  const int team = bowl_teamnum(innings());
  const SoundPlayerRecord* players = team == snd().away_team_id ? snd().away_players : snd().home_players;
  return players[current_bowler->squad_index].wickets_in_a_row == 2;
}
// Reads only the striker's record.
bool bat_pad() { return theGAME()->batsmen[0].outcome == SHOT_BAT_PAD; }
} // namespace

void play_sfx_crowd_runin(const int32_t bowler_kind) {
  MatchSoundState& s = snd();
  // The latch is set before the bowler check, so a slower bowler's ball also uses up the one
  // run-in reaction.
  if (s.crowd_runin_played) return;
  s.crowd_runin_played = 1;
  if (bowler_kind != BOWL_FAST && bowler_kind != BOWL_SUPERFAST) {
    trace("SOUND:  NOT playing bowler runin crowd sound because it's not a fast or super fast bowler.");
    return;
  }
  if (!region_known()) return;
  std::string file;
  const int o = overs(), nb = new_batsman_overs(), w = wickets(), l = lead(), inn = innings();
  // Home batting skips the rules below and always picks from RUNIN1, unless the early return
  // fires.
  if (!away_batting()) {
    if (striker_balls() > 3 && vu0_random() >= 1.3f) return;
    file = pick_of("RUNIN1", 5);
  } else if (unlimited()) {
    const int since = runs_since_new_batsman();
    if (o < 3 || o == nb || (inn == 3 && l < 60 && w >= 6) || striker_runs() == 99 ||
        (inn == 3 && l < 5 && w < 6))
      file = pick_of("RUNIN1", 5);
    if (o == 0 || striker_balls() == 0 || (inn == 3 && l < 40 && w >= 6) || (w == 8 && since < 15))
      file = pick_of("RUNIN2", 3);
    if (hat_trick() || (inn == 3 && l < 25 && w >= 7) || (w == 9 && since < 15)) file = pick_of("RUNIN3", 3);
  } else {
    // Limited overs weigh the lead against the required rate. Example: a lead of 10 at a rate of
    // 6.5 meets every tier and ends on RUNIN3.
    const double rr = required_rate();
    if (o == 1 || o == nb || (l < 40 && rr >= 6.0) || (l < 25 && rr >= 5.0)) file = pick_of("RUNIN1", 5);
    if (o == 0 || striker_balls() == 0 || (l < 25 && rr >= 6.0) || (l < 20 && rr >= 5.0))
      file = pick_of("RUNIN2", 3);
    if (hat_trick() || (l < 15 && rr >= 6.0)) file = pick_of("RUNIN3", 3);
  }
  // No rule held, so nothing streams.
  if (file.empty()) {
    trace("SOUND:  Leaving play_sfx_crowd_runin() without streaming a sound.");
    return;
  }
  crowd(file.c_str());
}

void play_sfx_fall_of_wicket(int32_t event) {
  MatchSoundState& s = snd();
  // One reaction per ball. The latch is set before the region check, so a failed lookup is not
  // retried.
  if (s.wicket_reaction_played) return;
  s.wicket_reaction_played = 1;
  // A bat-pad shot turns any event into 8, which falls in the LBW family.
  if (bat_pad()) event = 8;
  const bool away = away_batting();
  // Applause goes to 100 for away batting and 25 for home batting, before the region check.
  applause() = away ? 100 : 25;
  if (!region_known()) {
    trace("SOUND ERROR:  Could not determine which out sound effect to play in play_sfx_fall_of_wicket()...");
    return;
  }
  // Events 5..8 use the LBW files; all others use the OUT files.
  const bool lbw_family = event >= 5 && event <= 8;
  std::string first, second, third;
  if (away) {
    // Event 3 with the away side batting plays OUT4 and skips the rules.
    if (event == 3) {
      crowd("AWAYBAT\\OUT4");
      return;
    }
    const char* stem = lbw_family ? "AWAYBAT\\LBW" : "AWAYBAT\\OUT";
    first = std::string(stem) + "1", second = std::string(stem) + "2", third = std::string(stem) + "3";
  } else {
    first = lbw_family ? "HOMEBAT\\LBW1" : "HOMEBAT\\OUT1";
    // The home second file is OUT2B or OUT2A, by a pick of two.
    second = lbw_family ? "HOMEBAT\\LBW2" : (pick(2) == 0 ? "HOMEBAT\\OUT2B" : "HOMEBAT\\OUT2A");
    third = lbw_family ? "HOMEBAT\\LBW3" : "HOMEBAT\\OUT3";
  }
  const int o = overs(), nb = new_batsman_overs(), w = wickets(), l = lead(), inn = innings();
  const int since = runs_since_new_batsman();
  // first is the fallback when no rule holds.
  const std::string* choice = &first;
  // The first rule that holds decides.
  bool decided = false;
  // Unlike the other reactions, here the first rule that holds wins and later ones are ignored.
  // Example: away unlimited with o == nb picks second, even though o - nb < 5 would have picked
  // third.
  auto decide = [&](const bool holds, const std::string& file) {
    if (decided || !holds) return;
    choice = &file;
    decided = true;
  };
  if (away && unlimited()) {
    decide(o == 0 || o == nb, second);
    decide(inn == 3 && l < 50 && w >= 6, second);
    decide(o < 10 || o - nb < 5 || (w <= 5 && since < 75), third);
    decide(inn == 3 && l < 50 && (w == 4 || w == 5), third);
  } else if (away) {
    decide(o == 0 || o == nb, second);
    decide(inn == 1 && ((l < 50 && w >= 6) || (l < 20 && w >= 4)), second);
    decide(required_rate() >= 6.0 && overs_left() < 8, second);
    decide(o < 5 || o - nb < 5, third);
    decide(inn == 1 && l < 50 && (w == 4 || w == 5), third);
  } else if (unlimited()) {
    decide(o == 0 || o - nb < 5 || (w <= 5 && since < 75) || (inn == 3 && l < 50 && (w == 4 || w == 5)),
           second);
    decide(inn == 3 && l < 50 && w >= 6, third);
  } else {
    decide(o == 0 || (inn == 1 && l < 50 && (w == 4 || w == 5)), second);
    decide(o == nb, third);
    decide(inn == 1 && l < 50 && w >= 6, third);
    decide(inn == 1 && required_rate() >= 6.0 && overs_left() < 8, third);
  }
  crowd(choice->c_str());
}

void play_sfx_crowd_after_hit() {
  MatchSoundState& s = snd();
  // The in-air sound plays before any boundary test, whatever follows.
  if (s.hit_in_air && region_known()) crowd("IN_AIR");
  const bool four = commentary_ball.four_flag != 0, six = commentary_ball.six_flag != 0;
  // Only a four whose chase reaction has not played goes on to the rules. The other cases only
  // update the flag that play_sfx_crowd_boundary reads, and a six without a four leaves it
  // unchanged.
  if (!four || s.crowd_chase_reaction_played) {
    // A four still running after the chase reaction clears that flag and marks the four reaction
    // as played.
    if (four && s.crowd_chase_reaction_played && !s.ball_stopped) {
      s.crowd_chase_reaction_played = 0;
      s.crowd_four_reaction_played = 1;
    } else if (!four && !six) {
      s.crowd_four_reaction_played = 1;
    } else if (four && s.ball_stopped) {
      s.crowd_four_reaction_played = 1;
    }
    return;
  }
  // Edges get no crowd reaction.
  if (s.hit_is_edge || !region_known()) return;
  const bool away = away_batting();
  applause() = away ? 50 : 100;
  const int o = overs(), nb = new_batsman_overs(), w = wickets(), l = lead(), inn = innings();
  const int since = runs_since_new_batsman();
  // A nonzero bat_sound_kind forces the FOUR3 file in every branch.
  const bool hook = s.bat_sound_kind != 0;
  std::string file;
  // Each rule that holds overwrites file, so the last one decides. Example: away unlimited in over
  // 5 with 9 wickets down takes FOUR1 from o < 10, then FOUR3 from w >= 8.
  if (away && unlimited()) {
    file = pick_b_a("AWAYBAT\\FOUR2");
    if (o < 10 || since > 60 || hook) file = "AWAYBAT\\FOUR1";
    if ((inn == 3 && l < 50) || w >= 8 || hook) file = "AWAYBAT\\FOUR3";
  } else if (away) {
    file = pick_b_a("AWAYBAT\\FOUR2");
    if (since > 60) file = "AWAYBAT\\FOUR1";
    if ((inn == 1 && l < 35) || w >= 8 || hook) file = "AWAYBAT\\FOUR3";
  } else if (unlimited()) {
    file = pick_b_a("HOMEBAT\\FOUR1");
    // For home unlimited, the runs test holds only when since lies in 61..129.
    if (o < 10 || (since > 60 && since < 130)) file = pick_of("HOMEBAT\\FOUR2", 4);
    if ((inn == 3 && l < 50) || o - nb < 5 || w >= 8 || hook) file = "HOMEBAT\\FOUR3";
  } else {
    file = pick_of("HOMEBAT\\FOUR2", 4);
    if (since > 60 && since < 130) file = pick_b_a("HOMEBAT\\FOUR1");
    if ((inn == 1 && l < 35) || w >= 8 || hook) file = "HOMEBAT\\FOUR3";
  }
  crowd(file.c_str());
}

void play_sfx_crowd_runs() {
  MatchSoundState& s = snd();
  // Once per ball; latched before the skier check.
  if (s.crowd_runs_played) return;
  s.crowd_runs_played = 1;
  if (s.hit_is_skier) {
    trace("SOUND:  NOT playing crowd applause for runs because the ball is in the air.");
    return;
  }
  if (!region_known()) return;
  const int o = overs(), nb = new_batsman_overs(), w = wickets(), l = lead(), inn = innings();
  const int since = runs_since_new_batsman();
  const bool hook = s.bat_sound_kind != 0;
  std::string file;
  if (away_batting()) {
    file = pick_b_a("AWAYBAT\\RUNS2");
    // The middle tier depends on the format. Unlimited also tests the early overs and the new
    // batsman's first five overs; limited tests only the runs since the new batsman.
    if (unlimited() ? (o < 10 || since > 60 || o - nb < 5) : since > 60) file = "AWAYBAT\\RUNS1";
    if ((unlimited() ? (inn == 3 && l < 50) : (inn == 1 && l < 35)) || w >= 8 || hook)
      file = pick_b_a("AWAYBAT\\RUNS3");
  } else {
    file = pick_b_a("HOMEBAT\\RUNS1");
    if (o < 10 || since > 60 || (unlimited() && o - nb < 5)) file = pick_of("HOMEBAT\\RUNS2", 4);
    if ((unlimited() ? (inn == 3 && l < 50) : (inn == 1 && l < 40)) || w >= 8 || hook)
      file = pick_of("HOMEBAT\\RUNS3", 4);
    // The last home rule overrides all others: a lead under 20 in innings 3 (unlimited) or innings
    // 1 (limited) gives a RUNS4 file.
    if ((unlimited() ? inn == 3 : inn == 1) && l < 20) file = pick_b_a("HOMEBAT\\RUNS4");
  }
  crowd(file.c_str());
}

void play_sfx_crowd_near() {
  MatchSoundState& s = snd();
  if (region_known()) {
    const int o = overs(), nb = new_batsman_overs();
    std::string file;
    const auto near2 = [] { return std::string(pick(100) < 51 ? "AWAYBAT\\NEAR2B" : "AWAYBAT\\NEAR2A"); };
    if (!away_batting()) {
      if (o == nb) file = pick(100) < 51 ? "HOMEBAT\\NEAR3B" : "HOMEBAT\\NEAR3A";
    } else if (unlimited()) {
      if (early() || o - 5 < nb)
        file = near2();
      else
        file = pick(100) < 51 ? "AWAYBAT\\NEAR1B" : "AWAYBAT\\NEAR1A";
    } else if (early()) {
      file = near2();
    } else if (o == nb) {
      file = "AWAYBAT\\NEAR3";
    }
    // Any case that chose no file, including home batting outside the new batsman's over, falls
    // back to AWAYBAT\NEAR1A.
    crowd(file.empty() ? "AWAYBAT\\NEAR1A" : file.c_str());
  }
  // The well-bowled comments run even when the region is unknown, but not after bowled stumps, a
  // no-ball or an edge.
  if (s.stumps_bowled == 0 && s.no_ball_called == 0 && s.hit_is_edge == 0) {
    play_comment_primary_well_bowled();
    play_comment_expert_well_bowled();
  }
}

void play_sfx_crowd_good_fielding() {
  // A catch held by anyone but the keeper goes to the wicket reaction as event 4, which sets its
  // own applause.
  if (commentary_ball.catch_flag != 0 && theGAME()->in_play.ball_holder != BALL_HOLDER_KEEPER) {
    play_sfx_fall_of_wicket(4);
    return;
  }
  // Applause is set before the region check.
  applause() = 50;
  if (!region_known()) return;
  const bool away = away_batting();
  const int l = lead(), inn = innings();
  const int since = runs_since_new_batsman();
  std::string file = away ? "AWAYBAT\\CLAP7" : "HOMEBAT\\CLAP7";
  const char* better = away ? "AWAYBAT\\CLAP6" : "HOMEBAT\\CLAP9";
  const char* best = away ? "AWAYBAT\\CLAP8" : "HOMEBAT\\CLAP11";
  // Later tests override earlier ones. In unlimited, a lead under 30 gives the best file in any
  // innings. Example: since 60 with a lead of 100 in innings 1 stays on the better file.
  if (unlimited()) {
    if (since > 50) file = better;
    if ((inn == 3 && l < 50) || l < 30) file = best;
  } else {
    if (since > 30) file = better;
    if (inn == 1 && l < 50) file = best;
  }
  crowd(file.c_str());
}
