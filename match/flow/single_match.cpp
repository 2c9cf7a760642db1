// The single match of the exhibition page.
#include "match/flow/match_driver.h"
#include "match/game_state.h"

int play_single_match() {
  const int played = play_game();
  g.autoplay_used = 0;
  return played;
}
