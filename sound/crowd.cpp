// The crowd's recorded reactions that need little of the match (ambience, a
// good over, boundaries, landmarks, appeals, single-file reactions), the
// practice-nets ambience, the front end's sounds, the ground's random
// ambient sounds and the applause at the end of a match, a session and a
// third-umpire decision.  Everything streams on the effects stream.
#include "app/trace.h"
#include "commentary/commentary.h"
#include "sound/internal/sound_engine.h"
#include "sound/internal/sound_rules.h"

#include <cstdio>

using namespace sound_rules;

namespace {
// Ten files for the first innings of a limited-overs match; the unlimited ambience also draws on
// this table, using indices 0..2 in its early band and 3..9 in its middle band.
const char* const AMB_LIMITED_FIRST[10] = {"AMB1A", "AMB1B", "AMB1C", "AMB2A", "AMB2B",
                                           "AMB2C", "AMB2D", "AMB2E", "AMB2F", "AMB2G"};
const char* const AMB3[10] = {"AMB3A", "AMB3B", "AMB3C", "AMB3D", "AMB3E",
                              "AMB3F", "AMB3G", "AMB3H", "AMB3I", "AMB3J"};
const char* const AMB_GENERAL[3] = {"AMB_GEN", "HORN1", "HORN2"};

// The crowd file of the side batting.
void side(const char* away, const char* home) { crowd(away_batting() ? away : home); }

// Skips the call while sound_engine is null.
void front_end_sound(const int number) {
  if (sound_engine != nullptr) sound_engine->play_front_end_sound(number);
}
} // namespace

// A k below 3 takes one of the three general sounds. Otherwise innings 0 indexes the first table
// and any later innings indexes AMB3, both with k - 3, so k runs up to 12.
void play_sfx_crowd_ambience_limited() {
  if (!region_known()) return;
  const int k = pick(13);
  if (k < 3)
    crowd(AMB_GENERAL[k]);
  else
    crowd(innings() == 0 ? AMB_LIMITED_FIRST[k - 3] : AMB3[k - 3]);
}

void play_sfx_crowd_ambience_unlimited() {
  if (!region_known()) return;
  // The high 16 bits of time_of_day hold the minute count that the bands below compare against.
  const int minutes = g.time_of_day >> 16;
  if (minutes < 780) {
    // Early band: a k of 3..5 maps to the first three entries, AMB1A..AMB1C.
    const int k = pick(6);
    crowd(k < 3 ? AMB_GENERAL[k] : AMB_LIMITED_FIRST[k - 3]);
  } else if (minutes < 940) {
    const int k = pick(10);
    crowd(k < 3 ? AMB_GENERAL[k] : AMB_LIMITED_FIRST[k]); // AMB2A..AMB2G follow the horns
  } else {
    // From 940 on, only AMB3 plays, with no general sound or horn.
    crowd(AMB3[pick(10)]);
  }
}

void play_sfx_crowd_good_over() {
  if (!region_known()) return;
  const bool away = away_batting();
  // The applause level is set before the region check, so it changes even when no file plays.
  applause() = away ? 50 : 100;
  const MatchSoundState& s = snd();
  // Runs and wickets in this over are differences from the baselines saved for the over, which
  // sound_resync_after_generate sets to the current score.
  const int runs = team_runs(bat_teamnum(innings())) - s.score_at_start_of_over;
  const int fell = wickets() - s.wickets_at_start_of_over;
  const char* file = nullptr;
  // Away batting: a maiden with no wicket gives CLAP5, a maiden with a wicket CLAP4, and one run
  // with a wicket CLAP3. Any other over stays silent. Example: 0 runs and 1 wicket gives CLAP4.
  if (away) {
    if (runs == 0)
      file = fell == 0 ? "AWAYBAT\\CLAP5" : "AWAYBAT\\CLAP4";
    else if (runs == 1 && fell >= 1)
      file = "AWAYBAT\\CLAP3";
  } else {
    // Home batting tests with "or", so one run, or a wicket with any runs, gives CLAP7. Two or
    // more runs with no wicket play nothing.
    if (runs == 0)
      file = fell == 0 ? "HOMEBAT\\CLAP6" : "HOMEBAT\\CLAP8";
    else if (runs == 1 || fell >= 1)
      file = "HOMEBAT\\CLAP7";
  }
  if (file != nullptr) crowd(file);
}

void play_sfx_crowd_boundary(const int32_t six) {
  MatchSoundState& s = snd();
  // The ball-dead time is set 50 ticks ahead even when the region is unknown. sound_update calls
  // do_sound_ball_dead when the clock reaches it.
  s.ball_dead_time = static_cast<int32_t>(s.sound_clock) + 50;
  if (!region_known()) return;
  // A six plays FOUR3 for either side. A four plays the home file only after
  // play_sfx_crowd_after_hit has set crowd_four_reaction_played.
  if (six != 0)
    side("AWAYBAT\\FOUR3", "HOMEBAT\\FOUR3");
  else if (s.crowd_four_reaction_played)
    crowd("HOMEBAT\\FOUR1B");
}

void play_sfx_crowd_landmark(const int32_t kind) {
  // Every landmark kind sets full applause, including kinds that play no file.
  applause() = 100;
  if (!region_known()) return;
  switch (kind) {
  case 1:
    side("AWAYBAT\\CLAP9", "HOMEBAT\\CLAP1");
    break;
  case 2:
    side("AWAYBAT\\CLAP2", "HOMEBAT\\CLAP2");
    break;
  case 3:
  case 4:
  case 5:
    side("AWAYBAT\\CLAP2", "HOMEBAT\\CLAP3");
    break;
  // Kind 6 plays the home file whichever side bats; kinds outside 1..7 stay silent.
  case 6:
    crowd("HOMEBAT\\CLAP3");
    break;
  case 7:
    side("AWAYBAT\\CLAP1", "HOMEBAT\\CLAP4");
    break;
  default:
    break;
  }
}

void play_sfx_crowd_appeal() {
  // An unknown region, or ball event bit 0x8, suppresses the appeal.
  if (!region_known() || (theGAME()->ball.events & 0x8) != 0) return;
  // 32 bytes hold the longer stem, one digit and the terminator.
  char name[32];
  // Away batting has four numbered appeal files and home batting five, numbered from 1.
  if (away_batting())
    std::snprintf(name, sizeof name, "AWAYBAT\\APPEAL%d", 1 + pick(4));
  else
    std::snprintf(name, sizeof name, "HOMEBAT\\APPEAL%d", 1 + pick(5));
  crowd(name);
}

void play_sfx_crowd_dropped() {
  if (region_known()) side("AWAYBAT\\DROP1", "HOMEBAT\\DROP1");
}

void play_sfx_crowd_fielding() {
  if (region_known()) side("AWAYBAT\\FIELD1", "HOMEBAT\\FIELD1");
}

void play_sfx_crowd_team_milestone() {
  applause() = 100;
  if (region_known()) side("AWAYBAT\\CLAP1", "HOMEBAT\\CLAP4");
}

// Reached by do_sound_boundary_cross when the ball crosses with neither the four nor the six flag.
// Home batting picks NEAR3A or NEAR3B by coin.
void play_sfx_crowd_four_byes() {
  if (!region_known()) return;
  if (away_batting())
    crowd("AWAYBAT\\NEAR2B");
  else
    crowd(coin_first() ? "HOMEBAT\\NEAR3A" : "HOMEBAT\\NEAR3B");
}

void play_sfx_practice_ambient() {
  static const char* const FILES[4] = {"\\SOUND\\SFX\\AMB\\PBELLS.WAV", "\\SOUND\\SFX\\AMB\\PBIRD1.WAV",
                                       "\\SOUND\\SFX\\AMB\\PBIRD2.WAV", "\\SOUND\\SFX\\AMB\\PBIRD3.WAV"};
  // The stream permission flag is raised before the nets file is started.
  snd().practice_stream_allowed = 1;
  stream_effect(FILES[pick(4)]);
}

void play_sfx_crowd_batsman_leaving() {
  const int runs = striker_runs();
  // Runs choose a band: under 15, 15..39, 40..79, or 80 and more. Example: 39 runs gives band 1,
  // which is AWAYBAT\CLAP6 or HOMEBAT\CLAP11.
  const int band = runs < 15 ? 0 : runs < 40 ? 1 : runs < 80 ? 2 : 3;
  static const char* const AWAY[4] = {"AWAYBAT\\RUNS2B", "AWAYBAT\\CLAP6", "AWAYBAT\\CLAP1",
                                      "AWAYBAT\\CLAP9"};
  static const char* const HOME[4] = {"HOMEBAT\\CLAP6", "HOMEBAT\\CLAP11", "HOMEBAT\\CLAP8",
                                      "HOMEBAT\\CLAP4"};
  crowd(away_batting() ? AWAY[band] : HOME[band]);
}

void play_sfx_crowd_new_batsman() { side("AWAYBAT\\RUNS1", "HOMEBAT\\RUNS1B"); }

// ---- Front-end sounds -------------------------------------------------------------------------------

void do_sound_move_cursor() {
  // Each front-end sound is ignored outside the front end. The flag set here is cleared again by
  // do_sound_menu_transition and do_sound_previous_menu.
  MatchSoundState& s = snd();
  if (!s.in_front_end) return;
  front_end_sound(4);
  s.fe_sound_flag_c = 1;
}

void do_sound_menu_transition() {
  MatchSoundState& s = snd();
  // The transition sound plays once; do_sound_next_menu clears the latch so the next transition
  // can sound.
  if (!s.in_front_end || s.fe_transition_sound_played) return;
  front_end_sound(7);
  s.fe_transition_sound_played = 1;
  s.fe_sound_flag_c = s.fe_sound_flag_a = 0;
}

void do_sound_next_menu() {
  MatchSoundState& s = snd();
  if (!s.in_front_end) return;
  front_end_sound(5);
  s.fe_transition_sound_played = 0;
  s.fe_sound_flag_a = 1;
}

void do_sound_change_parameter() {
  if (snd().in_front_end) front_end_sound(2);
}

void do_sound_previous_menu() {
  MatchSoundState& s = snd();
  if (!s.in_front_end) return;
  front_end_sound(6);
  s.fe_sound_flag_d = 1;
  s.fe_sound_flag_c = 0;
}

// ---- The ground's ambient sounds and applause --------------------------------------------------------

void play_sfx_random_ambient() {
  // Simulated play gets no ground sounds.
  if (play_mode == PLAY_SIMULATED) return;
  // count limits pick to the filled names; the unused slots stay null.
  struct Ground {
    int count;
    const char* names[10];
  };
  static const Ground CITY = {5, {"CAR1", "FIRE", "JET1", "JET2", "POLICE"}};
  static const Ground HELI = {7, {"CAR1", "FIRE", "JET1", "JET2", "POLICE", "HELI1", "HELI2"}};
  static const Ground DHAKA = {7, {"CAR1", "FIRE", "HELI1", "HELI2", "JET1", "JET2", "POLICE"}};
  static const Ground OVAL = {
      10, {"CAR1", "FIRE", "POLICE", "JET1", "JET2", "TRAIN2", "TRAIN5", "TRAIN6", "TRAIN7", "TRAIN8"}};
  static const Ground TRENT = {7, {"CAR1", "FIRE", "POLICE", "PBELLS", "TRAIN1", "TRAIN3", "TRAIN4"}};
  static const Ground LEEDS = {4, {"CAR1", "FIRE", "POLICE", "PBELLS"}};
  static const Ground ISLAND = {5, {"JET1", "JET2", "HELI1", "HELI2", "SEAGULL1"}};
  static const Ground INLAND = {4, {"JET1", "JET2", "HELI1", "HELI2"}};
  static const Ground DESERT = {4, {"HELI1", "HELI2", "JET1", "JET2"}};
  // One entry per ground index 0..21; several grounds share a set.
  static const Ground* const BY_GROUND[22] = {&CITY,  &CITY,  &HELI,   &HELI,   &CITY,   &DHAKA, &CITY, &OVAL,
                                              &TRENT, &LEEDS, &CITY,   &CITY,   &CITY,   &HELI,  &CITY, &CITY,
                                              &CITY,  &CITY,  &ISLAND, &INLAND, &INLAND, &DESERT};
  // An out-of-range ground plays nothing rather than reading past the table.
  if (g.ground < 0 || g.ground >= 22) return;
  const Ground& ground = *BY_GROUND[g.ground];
  char path[64];
  // Example: a ground using INLAND with pick returning 1 streams \SOUND\SFX\AMB\JET2.WAV.
  std::snprintf(path, sizeof path, "\\SOUND\\SFX\\AMB\\%s.WAV", ground.names[pick(ground.count)]);
  stream_effect(path);
}

void play_sfx_crowd_end_of_match() {
  if (play_mode == PLAY_SIMULATED) {
    trace(
        "SOUND:  NOT playing end of match applause since it's a CPU vs. CPU match that isn't being viewed..");
    return;
  }
  // Full applause may already have been set by a landmark, a team milestone, a good over for the
  // home side or a wicket for the away side; the end-of-match applause then stays silent.
  if (applause() == 100) {
    trace("SOUND:  NOT playing applause for the end of the match cause applause_level is already 100.");
    return;
  }
  MatchResult result;
  who_won_the_match(&result);
  // A draw plays by the batting side; otherwise the winner is compared with the away team id.
  if (result.match_result == MATCH_DRAWN)
    side("AWAYBAT\\CLAP6", "HOMEBAT\\CLAP11");
  else
    crowd(result.which_team_won == snd().away_team_id ? "AWAYBAT\\CLAP9" : "HOMEBAT\\CLAP3");
  // Setting full applause afterwards stops a second call from repeating the applause.
  applause() = 100;
}

void play_sfx_crowd_end_of_session() { crowd("HOMEBAT\\CLAP8"); }

void play_sfx_crowd_third_umpire() {
  // Any nonzero run_out_result counts as out for this reaction.
  const bool out = theGAME()->in_play.run_out_result != 0;
  if (away_batting())
    crowd(out ? "AWAYBAT\\OUT3" : "AWAYBAT\\RUNS1");
  else
    crowd(out ? "HOMEBAT\\OUT2A" : "HOMEBAT\\RUNS3A");
}
