/*
 * Decides whether the match set up in g needs 3D showing and, since shown_match_available returns
 * false, refuses every such match other than the practice nets with a five-second front-end
 * message.
 */
#include "match/shown_match.h"

#include "app/trace.h"
#include "frontend/menu_manager.h"
#include "match/game_state.h"

namespace {
constexpr float MESSAGE_SECONDS = 5.0f;
} // namespace

bool shown_match_available() { return false; }

bool match_needs_showing() {
  return g.resume_state == RESUME_NETS || g.team_controller[0] >= 0 || g.team_controller[1] >= 0 ||
         g.view_cpu_matches != 0;
}

bool refuse_unavailable_shown_match() {
  // The nets are built: they are never refused.
  if (g.resume_state == RESUME_NETS) return false;
  if (!match_needs_showing() || shown_match_available()) return false;
  const char* text = "3D match not available yet - set both sides to CPU";
  // With both controllers below 0 both sides are computer, so only watching was asked for.
  if (g.team_controller[0] < 0 && g.team_controller[1] < 0)
    text = "Watching CPU matches is not available yet";
  trace("[GAME] : %s\n", text);
  MenuMgr()->ShowMessage(MESSAGE_SECONDS, text, 0);
  return true;
}
