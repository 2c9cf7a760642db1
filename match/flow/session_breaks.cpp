// The laws' moments that stop play and ask the user: lunch and tea walk the
// players off, and the follow-on is enforced or offered.  The figures they
// go by (the breaks' times, the follow-on margin) are the laws'.
#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "match/flow/match_driver.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/results.h"
#include "match/teams.h"

#include <cstdio>

void check_session_breaks() {
  if (!g.lunch_taken && g.time_of_day > TIME_LUNCH) {
    g.lunch_taken = 1;
    if (match_is_unlimited()) {
      g.time_of_day = TIME_AFTER_LUNCH;
      action(WALK_OFF_LUNCH);
    }
  }
  if (!g.tea_taken && g.time_of_day > TIME_TEA) {
    g.tea_taken = 1;
    if (match_is_unlimited()) {
      g.time_of_day = TIME_AFTER_TEA;
      action(WALK_OFF_TEA);
    }
  }
}

void enforce_follow_on() {
  if (!match_is_unlimited() || g.game_inning != 1) return;
  const int lead = innings_score(0) - innings_score(1);
  if (lead < follow_on_margin(g.match_days)) return;
  const int enforcer = bat_teamnum(0);
  if (team_controller_of(enforcer) < 0 || match_is_simulated()) {
    if (!match_is_simulated()) {
      char text[100];
      std::snprintf(text, sizeof text, "%s have enforced the follow-on",
                    enforcer < TEAM_COUNT ? team_name_caps[enforcer] : "");
      freeze_players(theGAME());
      ShowGameMessageMenu(theGAME(), "FOLLOW ON ENFORCED", "", text);
      resume_player_motions(theGAME());
    }
    g.follow_on = 1;
    return;
  }
  OpenFollowOnMenu(theGAME());
}
