// The batsmen's records and set-up.
#include "sim/batsman.h"

#include "match/game_state.h"
#include "match/teams.h"

int batsman_is_left_handed(const BatsmanState* const record) {
  if (record == nullptr || record->card == nullptr) return 0;
  return card_player(*record->card)->left_handed != 0 ? 1 : 0;
}
