// What the event pages share: score and fixture texts, the button column
// with its refused buttons and quit question, and the refresh cycle.
#include "frontend/competitions/competitions.h"

#include "frontend/competitions/competition_layout.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <cstdio>
#include <string>

// Each listed role that has no sprite on the page is skipped; the rest get PANEL_BADGE_SCALE on
// both axes.
void fit_panel_badges(CMenuScreen& page, const std::initializer_list<int> roles) {
  for (const int role : roles)
    if (CFESprite* const badge = page.FindSprite(role)) badge->SetScale(PANEL_BADGE_SCALE, PANEL_BADGE_SCALE);
}

void FormatScoreText(char* const buffer, const std::size_t size, int runs1, int runs2, int wickets1,
                     int wickets2, const int declared1, const int declared2) {
  // With a zero size nothing is written, not even the terminator.
  if (size == 0) return;
  buffer[0] = '\0';
  // A negative count is read through its bitwise complement, so -212 runs shows as 211 and -1 as
  // 0.
  if (runs1 < 0) runs1 = ~runs1;
  if (wickets1 < 0) wickets1 = ~wickets1;
  // Runs, wickets and the declared flag all zero mean the side has not batted, and the buffer
  // stays empty.
  if (runs1 == 0 && wickets1 == 0 && declared1 == 0) return;
  std::string text = std::to_string(runs1);
  // Ten wickets print the runs alone ("134"); fewer add "-wickets" ("211-7") and, when declared, "
  // dec".
  if (wickets1 != 10) {
    text += "-" + std::to_string(wickets1);
    if (declared1 != 0) text += " dec";
  }
  // A second innings follows after a comma, whatever the first one's end.
  if (runs2 != -1 && !(runs2 == 0 && wickets2 == 0 && declared2 == 0)) {
    // A second-innings runs value of exactly -1 was already taken as "no innings"; other negatives
    // are complemented here, so -151 shows as 150.
    if (runs2 < 0) runs2 = ~runs2;
    if (wickets2 < 0) wickets2 = ~wickets2;
    text += ", " + std::to_string(runs2);
    if (wickets2 != 10) {
      text += "-" + std::to_string(wickets2);
      if (declared2 != 0) text += " dec";
    }
  }
  // snprintf cuts an over-long text to size - 1 characters and still terminates it.
  std::snprintf(buffer, size, "%s", text.c_str());
}

void FixtureLine(char* const buffer, const std::size_t size, const int fixture,
                 const char* const* const names, const bool ground) {
  if (size == 0) return;
  // The buffer holds a single space until a line is written, so an early return leaves " ".
  std::snprintf(buffer, size, " ");
  if (fixture < 0 || fixture >= FIXTURES_MAX) return;
  const int a = g.fixture_teams[fixture][0];
  const int b = g.fixture_teams[fixture][1];
  // A team index outside the table leaves the blank line rather than indexing names out of range.
  if (a >= TEAM_COUNT || b >= TEAM_COUNT) return;
  const int winner = g.fixture_winner[fixture];
  const int venue = g.fixture_ground[fixture];
  const char* const at = ground && venue < GROUND_COUNT ? ground_name[venue] : nullptr;
  int written = 0;
  // A winner that is neither team, nor TEAM_NONE, nor FIXTURE_DRAWN returns with the blank line.
  if (winner == TEAM_NONE)
    written = std::snprintf(buffer, size, "%s v %s", names[a], names[b]);
  else if (winner == FIXTURE_DRAWN)
    written = std::snprintf(buffer, size, "%s drew to %s", names[a], names[b]);
  else if (winner == a)
    written = std::snprintf(buffer, size, "%s beat %s", names[a], names[b]);
  else if (winner == b)
    written = std::snprintf(buffer, size, "%s beat %s", names[b], names[a]);
  else
    return;
  // The ground is appended only when the match line fitted untruncated, so written points at its
  // terminator.
  if (at != nullptr && written > 0 && static_cast<std::size_t>(written) < size)
    std::snprintf(buffer + written, size - written, " at %s", at);
}

void LastMatchLines(char* const score, const std::size_t score_size, char* const result,
                    const std::size_t result_size) {
  // With a zero size on either buffer, neither is written.
  if (score_size == 0 || result_size == 0) return;
  std::snprintf(score, score_size, " ");
  std::snprintf(result, result_size, " ");
  // Before the first match (g.match 0), or with either team out of range, both lines stay " ".
  if (g.match == 0 || g.team1 >= TEAM_COUNT || g.team2 >= TEAM_COUNT) return;
  // A non-zero bat_first puts team2 first. Slots 0 and 2 hold the first batting side's innings and
  // 1 and 3 the other's.
  const int first = g.bat_first != 0 ? g.team2 : g.team1;
  const int second = first == g.team1 ? g.team2 : g.team1;
  char a[32];
  char b[32];
  FormatScoreText(a, sizeof a, g.game_score[0], g.game_score[2], g.game_wickets[0], g.game_wickets[2],
                  g.declared[0], g.declared[2]);
  FormatScoreText(b, sizeof b, g.game_score[1], g.game_score[3], g.game_wickets[1], g.game_wickets[3],
                  g.declared[1], g.declared[3]);
  std::snprintf(score, score_size, "%s %s %s %s", team_code[first], a, team_code[second], b);
  build_result_text(result, result_size, first, second, g.game_score, g.game_wickets, g.follow_on,
                    g.early_score);
}

// ---- Event pages --------------------------------------------------------------------------------

void CMSEventPage::GreyButtons() {
  // This runs every frame from Update, so each refused button follows g.match at once.
  for (int i = 0; i < GetButtonCount(); ++i) {
    CMenuItem* const item = GetButton(i);
    if (!Refused(item->GetRole())) continue;
    if (g.match == 0) {
      // Before any match a refused button is drawn grey and translucent unless it is highlighted.
      if (!item->IsHighlighted()) item->SetColour(192, 192, 192, 126);
    } else {
      // Once a match has been played, refused buttons are set to white with alpha 0.
      item->SetColour(255, 255, 255, 0);
    }
  }
}

void CMSEventPage::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  // The base update runs first, and nothing here runs while a transition is in progress.
  CMenuScreen::Update(x, y, mask, mouseMode);
  CMenuManager* const fe = MenuMgr();
  if (fe->IsTransitionRunning()) return;
  // A hand-off to the next page takes precedence over a pending refresh.
  if (const char* const next = NextPage()) {
    fe->GoToScreen(next, 0);
  } else if (m_bRefresh) {
    m_bRefresh = 0;
    Refresh();
  }
  GreyButtons();
}

void CMSEventPage::OnSelect(int, int) {
  // The latch gates each selection. It is cleared after one pass, so a press is handled once.
  if (!m_bSelectLatch) return;
  for (int i = 0; i < GetButtonCount(); ++i) {
    CMenuItem* const item = GetButton(i);
    if (!item->IsHighlighted()) continue;
    // The quit button only raises the question dialog and is never pressed directly.
    if (item->GetRole() == EVENT_QUIT) {
      MenuMgr()->ShowDialog("", FE_DIALOG_KIND_ITEM, nullptr);
      continue;
    }
    // Refused buttons are ignored only while g.match is 0; once a match has been played they press
    // normally.
    if (g.match == 0 && Refused(item->GetRole())) continue;
    PressItem(item, 0, 0);
  }
  m_bSelectLatch = 0;
  // The next Update then calls Refresh, unless NextPage hands off first.
  m_bRefresh = 1;
}

void CMSEventPage::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // The page content is rebuilt only on arrivals with a load pending. Clearing the flag makes this
  // happen once per load.
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  Refresh();
  m_bRefresh = 1;
  UnhighlightAll();
  GreyButtons();
}

// ---- Shared layout pieces ------------------------------------------------------------------------

const TeamFigures& team_figures(const int team) {
  // Entries follow team indices 0..19. The last eight entries all have ranking -1.
  static constexpr TeamFigures FIGURES[TEAM_COUNT] = {
      {{4, 4, 4}, 1},  {{1, 1, 2}, 10}, {{3, 3, 3}, 4},  {{4, 2, 2}, 5},  {{0, 0, 2}, 11},
      {{2, 2, 3}, 6},  {{3, 3, 2}, 3},  {{4, 3, 5}, 2},  {{0, 0, 3}, 12}, {{2, 1, 2}, 7},
      {{2, 1, 2}, 8},  {{1, 1, 4}, 9},  {{5, 5, 3}, -1}, {{5, 5, 3}, -1}, {{5, 5, 3}, -1},
      {{4, 4, 3}, -1}, {{5, 5, 4}, -1}, {{5, 5, 3}, -1}, {{5, 5, 4}, -1}, {{5, 5, 5}, -1},
  };
  // Any index outside 0..19 falls back to entry 0.
  return FIGURES[team >= 0 && team < TEAM_COUNT ? team : 0];
}
