/*
 * Helpers the competition tests share: finding and clicking items of the active page, and a
 * scripted replacement for the match. install_scripted_matches resets a single static
 * ScriptedMatches, seeds its generator and points competition_play_fixture at scripted_match until
 * uninstall puts play_game back. scripted_match reads g's current stage and fixture, notes the
 * first broken rule, writes scores into g and stores each result in played. Because the generator
 * is shared by every call, the results depend on the seed and on the order in which fixtures are
 * played.
 */
#include "competition_support.h"

#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "tests/support/fe_test_env.h"

#include <cstring>

namespace competition_test {

// Each page comes from the registration table by its screen id, in this fixed order.
std::vector<CMenuScreen*> competition_pages() {
  std::vector<CMenuScreen*> pages;
  for (const FEScreen screen :
       {SCREEN_WORLDSERIESSETUP, SCREEN_SHARJAHSETUP,     SCREEN_KNOCKOUTSETUP,  SCREEN_WORLDCUPSETUP,
        SCREEN_TESTSERIESSETUP,  SCREEN_KNOCKOUT,         SCREEN_SHARJAH,        SCREEN_TESTSERIES,
        SCREEN_WORLDCUP,         SCREEN_WORLDCUPSUPER6,   SCREEN_WORLDSERIES,    SCREEN_WORLDCUPSEMIFINAL,
        SCREEN_WORLDCUPFINAL,    SCREEN_WORLDSERIESFINAL, SCREEN_SHARJAHFINAL,   SCREEN_KNOCKOUTWINNER,
        SCREEN_SHARJAHWINNER,    SCREEN_TESTSERIESWINNER, SCREEN_WORLDCUPWINNER, SCREEN_WORLDSERIESWINNER,
        SCREEN_FIXTURES,         SCREEN_TSSCORECARD})
    pages.push_back(fe_registered_page(screen));
  return pages;
}

CMenuItem* item_with_action(const char* const action) {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  if (page == nullptr) return nullptr;
  // Items are matched by handler pointer, so the first button whose callback equals the action's
  // handler is returned.
  const FEHandler handler = FindFECallback(action).handler;
  for (int i = 0; i < page->GetButtonCount(); ++i)
    if (page->GetButton(i)->GetCallback() == handler) return page->GetButton(i);
  return nullptr;
}

// Three frames at the centre of the hit rectangle: pointer over the item, button pressed, button
// released.
void click(CMenuItem* const item) {
  const RECT hit = item->GetHitRect();
  const int x = (hit.left + hit.right) / 2;
  const int y = (hit.top + hit.bottom) / 2;
  fe_test::frame(x, y, 0);
  fe_test::frame(x, y, FE_BUTTON_SELECT);
  fe_test::frame(x, y, 0);
  fe_test::settle();
}

bool click_action(const char* const action) {
  CMenuItem* const item = item_with_action(action);
  if (item == nullptr) return false;
  click(item);
  return true;
}

namespace {

ScriptedMatches* g_script = nullptr;

// Only the first fault is kept, so the message names the earliest broken rule.
void note(const std::string& fault) {
  if (g_script->fault.empty()) g_script->fault = fault;
}

int scripted_match() {
  ScriptedMatches& s = *g_script;
  // A cancel returns 0 before any check or score, so nothing is recorded for the fixture.
  if (s.cancel_next) {
    s.cancel_next = 0;
    return 0;
  }
  const int stage = g.tmnt_stage;
  const int fixture = g.match;
  // The checks only note faults; the match is still scored so the competition can go on.
  if (g.team1 == g.team2) note("a team plays itself");
  if (g.team1 >= TEAM_COUNT || g.team2 >= TEAM_COUNT) note("a fixture without two teams is played");
  if (fixture >= g.fixture_count) note("a fixture past the stage's count is played");
  if (s.played.count({stage, fixture}) != 0) note("a fixture is played twice");

  g.match_finished = 1;
  for (int inn = 0; inn < 4; ++inn) {
    g.game_score[inn] = static_cast<int16_t>(SCORE_NOT_BATTED);
    g.game_wickets[inn] = 0;
    g.declared[inn] = 0;
  }
  g.follow_on = 0;
  // bat_first is -1 or 0 at random; any nonzero value puts team2 in first.
  g.bat_first = (s.random() & 1) ? -1 : 0;
  g.early_score[0] = static_cast<int16_t>(s.random() % 60);
  g.early_score[1] = static_cast<int16_t>(s.random() % 60);
  // A quit match is recorded with winner -1 and leaves every innings not batted.
  if (s.quit_next) {
    s.quit_next = 0;
    s.played[{stage, fixture}] = {g.team1, g.team2, -1};
    return 1; // innings 0 stays not batted
  }
  // Runs fall in 80 to 299; equal totals are broken by one run so the one-day result always has a
  // winner.
  const int first_runs = 80 + static_cast<int>(s.random() % 220);
  int second_runs = 80 + static_cast<int>(s.random() % 220);
  if (second_runs == first_runs) ++second_runs;
  const int first = g.bat_first != 0 ? g.team2 : g.team1;
  const int second = first == g.team1 ? g.team2 : g.team1;
  int winner = first_runs > second_runs ? first : second;
  g.game_score[0] = static_cast<int16_t>(first_runs);
  g.game_score[1] = static_cast<int16_t>(second_runs);
  g.game_wickets[0] = 10;
  // A successful chase keeps 0 to 9 wickets; otherwise both sides are all out.
  g.game_wickets[1] = static_cast<int16_t>(second_runs > first_runs ? s.random() % 10 : 10);
  g.game_overs[0] = g.game_overs[1] = 10;
  // In Tests the third and fourth innings are filled in. With the draws_per_hundred chance, the
  // first innings' wicket count is bit-inverted and no winner is recorded.
  if (static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED) {
    g.game_score[2] = g.game_score[3] = 0;
    g.game_wickets[2] = g.game_wickets[3] = 10;
    if (static_cast<int>(s.random() % 100) < s.draws_per_hundred) {
      g.game_wickets[0] = static_cast<int16_t>(~g.game_wickets[0]);
      winner = -1;
    }
  }
  s.played[{stage, fixture}] = {g.team1, g.team2, winner};
  return 1;
}

} // namespace

ScriptedMatches& install_scripted_matches(const unsigned seed) {
  // The script is static so the returned reference stays valid; reassigning it clears played,
  // fault and the flags from any earlier install.
  static ScriptedMatches script;
  script = ScriptedMatches{};
  script.random.seed(seed);
  g_script = &script;
  competition_play_fixture = scripted_match;
  return script;
}

void uninstall_scripted_matches() {
  competition_play_fixture = play_game;
  g_script = nullptr;
}

} // namespace competition_test
