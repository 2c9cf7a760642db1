#include "match/practice.h"

#include "app/trace.h"
#include "frontend/menu_manager.h"
#include "match/game_state.h"

int32_t practice_nets = 0;

namespace {
constexpr float MESSAGE_SECONDS = 5.0f;
} // namespace

bool refuse_practice_nets() {
  if (g.resume_state != RESUME_NETS) return false;
  const char* const text = "The practice nets are not available yet";
  trace("[GAME] : %s\n", text);
  MenuMgr()->ShowMessage(MESSAGE_SECONDS, text, 0);
  // Nothing was played: the next match must not take the nets' variants.
  practice_nets = 0;
  game_type = GAME_TYPE_MATCH;
  return true;
}
