// The match, innings and over loops of the match driver.
#include "match/flow/match_driver.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "engine/appearance.h"
#include "frontend/frontend.h"
#include "ingame_ui/ingame_ui.h"
#include "match/ball_sim.h"
#include "match/conditions.h"
#include "match/fe_settings.h"
#include "match/flow/internal/match_driver_internal.h"
#include "match/flow/match_loop.h"
#include "match/flow/practice.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/match.h"
#include "match/results.h"
#include "match/save_games.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

bool match_state_usable() {
  if (g.team1 >= TEAM_COUNT || g.team2 >= TEAM_COUNT) {
    trace("[GAME] : (play_game) : teams %d and %d are not in the table\n", g.team1, g.team2);
    return false;
  }
  const int innings = match_is_unlimited() ? 4 : 2;
  if (g.resume_state != RESUME_FRESH && g.resume_state != RESUME_NETS) {
    if (const char* const problem = resume_problem(g)) {
      std::printf("Saved match not resumed: %s\n", problem);
      return false;
    }
  }
  if (g.num_innings != innings) {
    trace("[GAME] : (play_game) : %d innings for this match kind; playing %d\n", g.num_innings, innings);
    g.num_innings = static_cast<int16_t>(innings);
  }
  if (g.game_inning < 0 || g.game_inning >= g.num_innings) g.game_inning = 0;
  if (g.match_days < 1) g.match_days = match_is_unlimited() ? 5 : 1;
  if (g.bat_first != 0) g.bat_first = -1;
  return true;
}

// Refills a resumed innings' cards from the sides' current elevens, keeping the figures.
void refill_cards_for_resume() {
  const int last = current_innings_index();
  for (int i = 0; i <= last && i < INNINGS_MAX; ++i) {
    if (i >= 2 && !match_is_unlimited()) break;
    fill_card_from_xi(bat_teamnum(i), g.batting_card[i]);
    fill_card_from_xi(bowl_teamnum(i), g.bowling_card[i]);
  }
  fill_cards_for_resume();
}

// The end of an over: the end swap, bowling changes, strike and ends.
// Returns false when the user quit in the change-bowler menu.
bool end_of_over() {
  GameObject* const game_object = theGAME();
  if (!match_is_simulated()) {
    do_sound_end_of_over();
    freeze_players(game_object);
    OpenEndOfOverMenu(game_object->options.menu_state, game_object);
    resume_player_motions(game_object);
  }
  request_end_change();
  if (bowling_controller >= 0 && play_mode == PLAY_HUMAN) {
    if (!ask_for_bowler_with_overs_left(game_object)) return false;
  } else {
    g.spell_overs = static_cast<int16_t>(g.spell_overs - 1);
    if (g.spell_overs < 1 || (match_is_unlimited() && bowler_expensive(other_end_bowler)))
      cpu_change_bowler();
  }
  swap_strike();
  swap_bowling_ends();
  return true;
}

// No front-end frame runs between the set-up pages and the match, so the
// going back they end with is finished here: the match returns to the page it
// was started from (a competition's), not to the toss or the conditions.
void leave_setup_pages(CMenuManager* const fe) {
  fe->ActivateScreen(fe->GetHistoryEntry(fe->GetHistoryDepth()));
  fe->SetTransitionPhase(FE_PHASE_SETTLED);
}

} // namespace

uint16_t resumed_play_mode(const GameState& state) {
  if (state.team_controller[0] >= 0 || state.team_controller[1] >= 0) return PLAY_HUMAN;
  return state.view_match != 0 ? PLAY_WATCHED : PLAY_SIMULATED;
}

void end_autoplay() {
  MatchOptions& options = theGAME()->options;
  if (options.autoplay_target == AUTOPLAY_NONE) return;
  options.autoplay_target = AUTOPLAY_NONE;
  play_mode = static_cast<uint16_t>(options.autoplay_saved_play_mode);
  if (!match_is_simulated() && KitTeamsChanged()) select_kit_textures(theGAME());
}

void end_autoplay_at(const AutoplayTarget target) {
  if (theGAME()->options.autoplay_target == target) end_autoplay();
}

UnlimitedSkillRaise::UnlimitedSkillRaise(const bool unlimited)
    : m_iRaise(unlimited ? SKILL_LEVEL_UNLIMITED_OFFSET : 0) {
  skill_level += m_iRaise;
}

void UnlimitedSkillRaise::End() {
  skill_level -= m_iRaise;
  m_iRaise = 0;
}

bool ask_for_bowler_with_overs_left(GameObject* const game_object) {
  if (match_is_unlimited()) return true;
  const int limit = bowler_overs_limit();
  for (int asked = 0; other_end_bowler != nullptr && (other_end_bowler->balls_overs >> 4) >= limit; ++asked) {
    if (asked == MAX_BOWLER_QUESTIONS) {
      cpu_change_bowler();
      break;
    }
    OpenChangeBowlerMenu(game_object->options.menu_state, game_object);
    if (match_abort) return false;
  }
  return true;
}

namespace {

void take_new_ball() {
  if (match_is_simulated()) {
    g.ball_age = 0;
    return;
  }
  GameObject* const game_object = theGAME();
  if (bowling_controller >= 0) {
    freeze_players(game_object);
    OpenNewBallMenu(game_object);
    resume_player_motions(game_object);
    return;
  }
  g.ball_age = 0;
  char text[100];
  std::snprintf(text, sizeof text, "%s HAVE TAKEN A NEW BALL",
                bowling_team < TEAM_COUNT ? team_name_caps[bowling_team] : "");
  ShowGameMessageMenu(game_object, "NEW BALL TAKEN", "", text);
}

} // namespace

void record_partnership_batsmen() {
  const int inn = current_innings_index();
  uint8_t* const pair =
      g.partnership_batsmen[graph_team_slot(inn)][graph_innings_pair(inn)][current_partnership()];
  pair[0] = striker != nullptr ? static_cast<uint8_t>(striker - current_batting_card) : 0;
  pair[1] = non_striker != nullptr ? static_cast<uint8_t>(non_striker - current_batting_card) : 0;
}

void request_end_change() {
  int32_t& end = theGAME()->venue.end_request;
  if (end <= 1)
    end = 10;
  else if (end == 2)
    end = 20;
}

void swap_strike() {
  std::swap(striker, non_striker);
  std::swap(planned_runs[1], planned_runs[2]);
  if (striker != nullptr) striker->role = BAT_STRIKER;
  if (non_striker != nullptr) non_striker->role = BAT_NON_STRIKER;
}

void swap_bowling_ends() {
  std::swap(current_bowler, other_end_bowler);
  if (current_bowler != nullptr && current_bowler->role != BOWL_KEEPER) current_bowler->role = BOWL_THIS_END;
  if (other_end_bowler != nullptr && other_end_bowler->role != BOWL_KEEPER)
    other_end_bowler->role = BOWL_OTHER_END;
}

int pre_match_setup() {
  init_match_graph_data();
  theGAME()->match_display.partnership_index = 0;
  CMenuManager* const fe = MenuMgr();
  if (fe->GetSkipSetupFlag()) return 1;

  const bool human_side = g.team_controller[0] >= 0 || g.team_controller[1] >= 0;
  const CMenuScreen* const screen = fe->GetSafeActiveScreen();
  const char* const screen_name = screen != nullptr ? screen->GetName() : "";
  const auto host_by_ground = [](const int ground, const int fallback) {
    if (is_home_ground_incl_special(g.team1, ground)) return static_cast<int>(g.team1);
    if (is_home_ground_incl_special(g.team2, ground)) return static_cast<int>(g.team2);
    return fallback;
  };
  const int fixture_ground = g.match < sizeof g.fixture_ground ? g.fixture_ground[g.match] : g.ground;
  if (std::strcmp(screen_name, "EXHIBITION") == 0) {
    g.country = static_cast<int8_t>(host_by_ground(g.ground, g.country));
  } else if (g.tmnt_mode == TMNT_TESTSERIES) {
    theGAME()->venue.venue_index = fixture_ground;
    g.country = static_cast<int8_t>(host_by_ground(fixture_ground, g.team1));
  } else if (g.tmnt_mode != TMNT_SINGLE && human_side) {
    theGAME()->venue.venue_index = fixture_ground;
    g.country = static_cast<int8_t>(host_by_ground(fixture_ground, g.country));
  }

  play_mode = human_side ? PLAY_HUMAN : g.view_cpu_matches ? PLAY_WATCHED : PLAY_SIMULATED;
  if (play_mode == PLAY_SIMULATED) {
    // The match the player starts by hand on the exhibition page shows its
    // conditions and toss even when nobody watches it; a competition's
    // computer fixtures do not.
    if (g.tmnt_mode != TMNT_SINGLE || std::strcmp(screen_name, "EXHIBITION") != 0) return 1;
  }

  if (std::strcmp(screen_name, "PRACTICENETS") != 0) {
    static GameState saved; // the copy of g the conditions screen's cancel restores
    saved = g;
    reset_match_scores();
    set_match_conditions(g.day);
    theGAME()->venue.pitch_kind = g.pitch;
    fe->SetSetupCancelled(0);
    fe->GoToScreen(g.tmnt_mode == TMNT_SINGLE || g.tmnt_mode == TMNT_TESTSERIES ? "MATCHCONDITIONS"
                                                                                : "MATCHCONDITIONSB",
                   0);
    fe->Run();
    const bool cancelled = fe->IsSetupCancelled() != 0;
    fe->SetSetupCancelled(0);
    if (cancelled) {
      g = saved;
      fe->GoBack();
      return 0;
    }
  }
  if (FE_SETTINGS.viewcointoss) {
    fe->GoToScreen("COINTOSS", 0);
    fe->Run();
    fe->GoBack();
    fe->GoBack();
    leave_setup_pages(fe);
    return 1;
  }
  if (g.resume_state == RESUME_FRESH) {
    g.bat_first = (crt_rand() & 8) ? -1 : 0;
    if (human_side) {
      batting_controller = g.team_controller[0];
      bowling_controller = g.team_controller[1];
      current_batting_card = g.batting_card[0];
      current_bowling_card = g.bowling_card[0];
    }
  }
  fe->GoBack();
  leave_setup_pages(fe);
  return 1;
}

void play_innings() {
  record_partnership_batsmen();
  const bool limited = !match_is_unlimited();
  const HeldLookups held_for_the_innings; // players' ratings and styles for the simulated balls
  for (;;) {
    const int inn = current_innings_index();
    if (!match_is_simulated()) select_lights(theGAME());
    play_over();
    if (match_abort == MATCH_ABORT_QUIT) return;

    g.ball_age = static_cast<int16_t>(g.ball_age + 1);
    const bool last_limited_over = limited && g.game_overs[inn] + 1 >= g.tmnt_overs;
    if (g.ball_age >= NEW_BALL_OVERS && !last_limited_over) take_new_ball();

    int32_t minutes = g.match_days == 1 ? 2 : 3;
    if (!match_is_simulated()) minutes += 1;
    g.time_of_day += (minutes << 16) + crt_rand() * 2;

    if (g.tmnt_overs <= 20 ? g.game_overs[inn] == 4 : g.game_overs[inn] == 19)
      g.early_score[inn & 1] = g.game_score[inn];
    if (over_delivery == 6) {
      over_delivery = 0;
      g.game_overs[inn] = static_cast<int16_t>(g.game_overs[inn] + 1);
    }
    if (MatchOptions& options = theGAME()->options; options.autoplay_target == AUTOPLAY_OVERS)
      if (--options.autoplay_overs_left <= 0) end_autoplay();

    if (match_abort) {
      action(END_MATCH);
      return;
    }
    if (target_reached()) {
      action(WALK_OFF_END_OF_MATCH | END_MATCH);
      return;
    }
    if (g.game_wickets[inn] >= 10 || (limited && g.game_overs[inn] >= g.tmnt_overs)) {
      action(WALK_OFF_END_OF_INNINGS | END_INNINGS);
      return;
    }
    if (match_is_simulated() || batting_controller < 0) {
      consider_declaration();
      if (g.declared[inn]) {
        action(WALK_OFF_DECLARATION | END_INNINGS);
        return;
      }
    }
    action(END_OF_OVER);
    if (match_abort || g.declared[inn]) return;

    g.resume_state = RESUME_FRESH;
    // An autoplay to the end of the session ends before the break's walk-off, which is shown.
    if (!limited &&
        ((!g.lunch_taken && g.time_of_day > TIME_LUNCH) || (!g.tea_taken && g.time_of_day > TIME_TEA)))
      end_autoplay_at(AUTOPLAY_SESSION);
    if (g.tmnt_overs != 10 && g.tmnt_overs != 20) check_session_breaks();
    const bool close_of_play = !limited && g.time_of_day > TIME_CLOSE_OF_PLAY;
    if (close_of_play) {
      end_autoplay_at(AUTOPLAY_SESSION);
      action(WALK_OFF_END_OF_DAY);
    }

    if (!end_of_over()) return;
    if (close_of_play) start_new_day();
    if (g.day == g.match_days || match_abort) return;
  }
}

int play_game() {
  if (!match_state_usable()) return 0;
  UnlimitedSkillRaise skill_raise(match_is_unlimited());
  g.match_finished = 0;
  // An autoplay ends with its match at the latest: none runs as one begins
  // (nor in a tool that never loaded the match assets, which set it so).
  theGAME()->options.autoplay_target = AUTOPLAY_NONE;

  if (g.resume_state == RESUME_FRESH && !pre_match_setup()) return 0;
  // The pre-match screens, which choose how a match is played, do not run for a resume.
  if (g.resume_state == RESUME_IN_MATCH) play_mode = resumed_play_mode(g);
  if (!match_is_simulated()) {
    build_match_world();
  } else {
    world_loaded = 0;
    g.view_match = 0;
  }

  if (g.resume_state == RESUME_FRESH || g.resume_state == RESUME_NETS) {
    std::memset(g.batting_card, 0, sizeof g.batting_card);
    std::memset(g.bowling_card, 0, sizeof g.bowling_card);
    reset_match_scores();
    last_bowler = nullptr; // no ball bowled yet: an earlier match's bowler must not keep an opener back
  }
  if (g.resume_state == RESUME_NETS) {
    action(g.match_days == 0 ? NETS_SESSION_0 : g.match_days == 1 ? NETS_SESSION_1 : NETS_SESSION_2);
    g.match_days = 1;
    return 1; // the overs may be a Test's, left from the match before: the raise ends here too
  }
  set_resume_duties_pending(g.resume_state == RESUME_IN_MATCH);

  while (g.game_inning < g.num_innings) {
    match_abort = 0;
    g.floodlit = static_cast<int16_t>(ground_has_lights());
    g.reserved_428 = g.ground;
    const int inn = current_innings_index();
    current_batting_card = g.batting_card[inn];
    current_bowling_card = g.bowling_card[inn];
    batting_team = bat_teamnum(inn);
    bowling_team = bowl_teamnum(inn);
    batting_controller = team_controller_of(batting_team);
    bowling_controller = team_controller_of(bowling_team);
    current_innings = g.game_inning;
    theGAME()->match_display.partnership_index = std::clamp<int>(g.game_wickets[inn], 0, 9);

    const bool fresh = g.resume_state == RESUME_FRESH;
    if (fresh) {
      g.game_overs[inn] = 0;
      check_keepers();
      open_innings_bowling();
      current_batting_card[0].role = BAT_STRIKER;
      current_batting_card[1].role = BAT_NON_STRIKER;
    } else {
      refill_cards_for_resume();
    }
    striker = find_batting_entry(BAT_STRIKER);
    non_striker = find_batting_entry(BAT_NON_STRIKER);
    current_bowler = find_bowling_entry(BOWL_THIS_END);
    other_end_bowler = find_bowling_entry(BOWL_OTHER_END);

    calc_bowling_strength();
    calc_planned_runs(1);
    calc_planned_runs(2);
    set_day_margin();

    if (!match_is_simulated()) {
      choose_innings_sky();
      select_kit_textures(theGAME());
      action(START_INNINGS);
    }
    if (fresh) g.ball_age = 0;
    play_innings();

    if (match_abort) break;
    if (g.day == g.match_days) {
      g.day = static_cast<int16_t>(g.day - 1);
      g.game_wickets[0] = static_cast<int16_t>(~g.game_wickets[0]);
      break;
    }
    if (target_reached()) break;

    end_autoplay();
    g.resume_state = RESUME_FRESH;
    if (!(g.lunch_taken && !g.tea_taken)) g.time_of_day += 10 << 16;
    if (g.game_inning == 1) enforce_follow_on();
    if (!match_is_simulated() && g.game_inning + 1 < g.num_innings) {
      freeze_players(theGAME());
      OpenEndOfInningsMenu(theGAME()->options.menu_state, theGAME(), "END OF INNINGS");
      resume_player_motions(theGAME());
      if (match_abort) break;
    }
    g.game_inning = static_cast<int16_t>(g.game_inning + 1);
  }
  // Quitting, nothing of the match's end runs: no summary, statistics or page,
  // and OnShutdown releases the match's world with the rest of the game.  The
  // front end's pages come back all the same: the page whose press started
  // the match finishes its update before the front-end loop sees the quit.
  if (match_abort == MATCH_ABORT_QUIT) {
    if (!MenuMgr()->IsActive()) MenuMgr()->RestoreResources();
    return 0;
  }
  if (g.game_inning >= g.num_innings) g.game_inning = static_cast<int16_t>(g.num_innings - 1);
  // The last innings ends with the match: a shown match autoplayed to its end
  // is ended, summed up and released as a shown match.
  end_autoplay();

  // A shown match ends as one even when it was left to the simulation (a
  // watched match quit): its ground, sounds and markers are put away and the
  // next match starts with its walk-out.
  if (!match_is_simulated() || world_loaded) action(END_MATCH);
  sound_stop_crowd_loop();
  g.resume_state = RESUME_FRESH;
  g.match_finished = 1;

  CMenuManager* const fe = MenuMgr();
  const bool skip = fe->GetSkipSetupFlag() != 0;
  if (!match_is_simulated() && !skip) {
    freeze_players(theGAME());
    OpenMatchSummaryMenu(theGAME()->options.menu_state, theGAME());
    resume_player_motions(theGAME());
  }
  const bool front_end_active = fe->IsActive() != 0;
  const bool computer_only = g.team_controller[0] < 0 && g.team_controller[1] < 0;
  if (!(match_is_simulated() && front_end_active)) release_match_world();
  world_loaded = 0;
  if (!skip) record_innings_stats();
  skill_raise.End(); // the front end shows the user's own level
  if (match_is_simulated() && computer_only && front_end_active) return 1;

  return_to_front_end();
  theGAME()->match_display.resumed_from_save = 0;
  play_mode = PLAY_HUMAN;
  return 1;
}
