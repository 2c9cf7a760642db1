// The lead commentator announces a change of bowler.
#include "commentary/internal/mechanics.h"

namespace {
constexpr const char* BOWLCHAN = "\\SOUND\\CORVAN\\BOWLCHAN\\";

// A name is only spoken when the engine holds its clips for this ball.
bool name_loaded(const int32_t id) { return sound_player_name_loaded(id); }
} // namespace

// Picks clip number n from the first-change flag, then the incoming bowler's style, and falls back
// to clip 2 whenever a clip that speaks a name cannot be spoken; it marks the bowler as introduced
// either way.
void play_comment_bowler_change() {
  MatchSoundState& s = snd();
  // The incoming and other bowlers swap ends by whether the computer is bowling.
  BowlingCardEntry* const incoming = cpu_bowling_side() ? current_bowler : other_end_bowler;
  BowlingCardEntry* const other = cpu_bowling_side() ? other_end_bowler : current_bowler;
  const int style = incoming != nullptr ? card_player(*incoming)->bowling_style : -1;
  int n;
  if (s.first_bowler_change_said == 0) {
    n = commentary_coin_below() ? 1 : 8;
    s.first_bowler_change_said = 1;
  } else if (style == STYLE_LEG_SPIN) {
    n = commentary_pick(2) == 0 ? 3 : 13;
  } else if (style == STYLE_OFF_SPIN) {
    n = commentary_pick(2) == 0 ? 5 : 15;
  } else {
    static const int others[7] = {2, 6, 7, 9, 10, 11, 12};
    n = others[commentary_pick(7)];
    // With the computer bowling, clips 11 and 12, which name both bowlers, become the plain clip
    // 2.
    if (cpu_bowling_side() && (n == 11 || n == 12)) n = 2;
  }
  const int team = bowling_side();
  // squad_index % 20 gives the player's sound slot, for example 23 gives 3; with no card entry
  // slot 0 is used.
  const int32_t new_id = player_sound_id(team, incoming != nullptr ? incoming->squad_index % 20 : 0);
  const int32_t other_id = player_sound_id(team, other != nullptr ? other->squad_index % 20 : 0);
  // Both names must be loaded for any named clip, even those that speak only the incoming name.
  if (sound_engine_present() && (n == 3 || n == 5 || n == 11 || n == 12 || n == 13 || n == 15)) {
    if (!name_loaded(new_id) || !name_loaded(other_id)) n = 2;
  }
  Sentence sentence;
  switch (n) {
  case 3:
  case 13:
  case 5:
  case 15:
    sentence.clip(BOWLCHAN, n).player_end(new_id);
    break;
  case 6:
    sentence.clip(BOWLCHAN, 6).piece(lead_team_end(team));
    break;
  case 7:
  case 9:
    sentence.piece(lead_team_start(team)).clip(BOWLCHAN, n);
    break;
  case 11:
  case 12:
    // Incoming name, then the clip, then the other end's bowler's name.
    sentence.player_start(new_id).clip(BOWLCHAN, n).player_end(other_id);
    break;
  default:
    sentence.clip(BOWLCHAN, n);
    break; // 1, 2, 8, 10: a single stream
  }
  commentary_say(sentence);
  s.bowler_introduced = 1;
}
