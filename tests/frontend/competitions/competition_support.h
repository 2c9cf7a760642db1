// What the competition tests share: pressing a page's items the way a
// player does, and a stand-in for the match that writes scripted scores.
#pragma once

#include "frontend/frontend.h"

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace competition_test {

// The pages of the competitions: their set-up, event, final and winner pages,
// the fixtures and the Test-series scorecard.
std::vector<CMenuScreen*> competition_pages();

// The first item of the active page bound to the named action; null when none.
CMenuItem* item_with_action(const char* action);
// Moves the pointer onto the item, presses and releases it, then lets any
// page change finish.
void click(CMenuItem* item);
// Clicks the item bound to the action; false when the page has none.
bool click_action(const char* action);

// One fixture as the stand-in match saw it.
struct PlayedFixture {
  int team1, team2;
  int winner; // team id
};

// The stand-in match: scripted one-day or Test scores with a clear winner
// (the side with more runs), recorded per (stage, fixture).  Checks on the
// way that a fixture is never played twice and no team plays itself.
struct ScriptedMatches {
  std::mt19937 random;
  std::map<std::pair<int, int>, PlayedFixture> played; // (stage, fixture)
  std::string fault;                                   // the first broken rule, empty while none
  int draws_per_hundred = 0;                           // Tests only: how often the days run out
  int quit_next = 0;                                   // the next match is quit before a ball
  int cancel_next = 0;                                 // the next match's set-up is cancelled
};
// Installs the stand-in (seeded) until uninstall.
ScriptedMatches& install_scripted_matches(unsigned seed);
void uninstall_scripted_matches();

} // namespace competition_test
