// The named actions that set up and start single matches and the nets, step
// one set-up value on the set-up pages, and switch pages with effects on g.
// Each handler reads the active page's items by their fixed place.
#include "app/game_object.h"
#include "app/trace.h"
#include "frontend/fe_actions.h"
#include "frontend/fe_text.h"
#include "frontend/match_setup.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/screens.h"
#include "match/fe_settings.h"
#include "match/flow/practice.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <algorithm>
#include <cstring>

namespace {

// Returns null when no page is active; otherwise the item comes from the page's own GetButton
// lookup at that fixed place.
CMenuItem* page_item(const int index) {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  return page != nullptr ? page->GetButton(index) : nullptr;
}

CFETextBlock* page_text_block(const int index) {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  return page != nullptr ? page->GetTextBlock(index) : nullptr;
}

// The quick-match presets: ground, pitch kind, pitch condition, sky, pitch, team 1.
struct Preset {
  int16_t ground;
  int32_t pitch_kind;
  int32_t condition;
  int16_t sky;
  int16_t pitch;
  uint8_t team1;
};
// PlayNow picks one row at random. It writes the ground to both venue_index and g.ground, the
// pitch kind and condition only to the venue, and the sky, pitch and team 1 only to g.
constexpr Preset PRESETS[9] = {
    {6, 2, 2, SKY_CLOUDY, PITCH_NORMAL, 2}, {15, 3, 3, SKY_SUNNY, PITCH_HARD, 7},
    {1, 3, 3, SKY_CLOUDY, PITCH_HARD, 0},   {13, 2, 2, SKY_CLOUDY, PITCH_NORMAL, 5},
    {10, 4, 3, SKY_CLOUDY, PITCH_HARD, 3},  {14, 3, 3, SKY_SUNNY, PITCH_HARD, 6},
    {18, 3, 3, SKY_CLOUDY, PITCH_HARD, 10}, {17, 4, 3, SKY_SUNNY, PITCH_HARD, 9},
    {20, 3, 3, SKY_CLOUDY, PITCH_HARD, 11},
};

// The quick match's opponent: one of the first twelve sides, not team 1, and
// not one of the three weakest.
uint8_t PickRandomOpponent(const uint8_t team1) {
  // The draw repeats until it passes the filter. Example: if team1 is 2 and crt_rand gives 14,
  // then 14 % 12 = 2 matches team 1 and the loop draws again. At least eight of the twelve values
  // always pass.
  for (;;) {
    const int team = crt_rand() % 12;
    if (team != team1 && team != 1 && team != 4 && team != 8) return static_cast<uint8_t>(team);
  }
}

// Keeps two team lists on different teams and off the locked studio team:
// mine is stepped on (which reruns its action) while it shows the other's
// entry or the locked studio entry.
void keep_lists_apart(const int mine, const int other, const int studio_position) {
  CMenuItem* const list = page_item(mine);
  CMenuItem* const rival = page_item(other);
  if (list == nullptr || rival == nullptr) return;
  // The list steps on in the direction the player last moved it, so a clash is skipped rather than
  // bounced back into.
  const bool right = list->GetLastDirection() != 0;
  if (list->GetCyclableTextItem() == rival->GetCyclableTextItem()) {
    // Only one step is taken here: ChangeOption reruns this handler, and that run checks the new
    // entry again.
    list->ChangeOption(right);
    return;
  }
  // The studio entry stays locked while beataustralia is zero.
  if (list->GetCyclableTextItem() == studio_position && FE_SETTINGS.beataustralia == 0)
    list->ChangeOption(right);
}

void change_overs(const int item_index) {
  const CMenuItem* const item = page_item(item_index);
  if (item == nullptr) return;
  int16_t overs = 0;
  int32_t choice_tactics = 0;
  // When the option has no overs length, both g.tmnt_overs and tactics keep their old values.
  if (!overs_for_option(item->GetCyclableTextItem(), &overs, &choice_tactics)) return;
  g.tmnt_overs = overs;
  tactics = choice_tactics;
}

// Shows a condition on its item (picture) and text block (centred caption).
void show_condition(const int item_index, const int block_index, const int x,
                    const ConditionShow* const show) {
  if (show == nullptr) return;
  if (CMenuItem* const item = page_item(item_index)) item->SetTextureName(show->icon);
  // The caption is only written when both the block and the text exist. It is centred after
  // SetText so that the centring measures the new text.
  if (CFETextBlock* const caption = page_text_block(block_index);
      caption != nullptr && show->caption != nullptr) {
    caption->SetText(x, show->caption);
    caption->Centre();
  }
}

// Steps a value over the entries of a cycle by the item's last direction.
int16_t step_cycle(const int16_t value, const int item_index, const int16_t* const cycle, const int count) {
  const CMenuItem* const item = page_item(item_index);
  // A missing item counts as a forward step.
  const bool back = item != nullptr && item->GetLastDirection() == 0;
  int at = 0;
  while (at < count && cycle[at] != value) ++at;
  // A value that is not in the cycle restarts at the first entry. Example: temperature 3 against
  // {0, 1, 2, 4} becomes 0.
  if (at == count) return cycle[0];
  // Adding count - 1 steps back one with wrap-around. Example: the pitch cycle has 7 entries;
  // stepping back from index 0 gives (0 + 6) % 7 = 6, so the pitch becomes 8.
  return cycle[(at + (back ? count - 1 : 1)) % count];
}

void toggle_fielding(const int first_item, const int second_item) {
  // Only the first highlighted item of the two is toggled, and the loop returns after it, so each
  // call flips one side at most.
  for (int side = 0; side < 2; ++side) {
    CMenuItem* const item = page_item(side == 0 ? first_item : second_item);
    if (item == nullptr || !item->IsHighlighted()) continue;
    MatchOptions& options = theGAME()->options;
    options.manual_fielding[side] = options.manual_fielding[side] == 0 ? 1 : 0;
    // The shared fielding mode follows the side that was just flipped.
    options.fielding_mode = options.manual_fielding[side];
    item->SetCurrentOption(options.manual_fielding[side]);
    return;
  }
}

} // namespace

void PlayNow() {
  controller1pos = controller2pos = SIDE_CENTRE;
  g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU;
  // The screen change comes before the preset is written, and fixture_count 1 with match 0 sets up
  // a single fixture.
  MenuMgr()->GoToScreen("EXHIBITION", 0);
  const Preset& p = PRESETS[crt_rand() % 9];
  GameObject& game_object = *theGAME();
  game_object.venue.venue_index = p.ground;
  g.ground = p.ground;
  game_object.venue.pitch_kind = p.pitch_kind;
  game_object.venue.pitch_condition = p.condition;
  g.sky = p.sky;
  g.pitch = p.pitch;
  g.team1 = p.team1;
  g.rain = RAIN_NONE;
  g.temperature = TEMP_HOT;
  // The opponent is drawn only after team 1 is known, so the two never match.
  g.team2 = PickRandomOpponent(g.team1);
  g.tmnt_overs = 10;
  clear_team_lineups();
  g.tmnt_mode = TMNT_SINGLE;
  g.fixture_count = 1;
  g.match = 0;
}

// Nothing binds it; its ground is written to both places a ground lives.
void DemoPlayNow() {
  g.team1 = 2;
  g.team2 = 0;
  g.human_team[2] = 1;
  g.human_team[0] = 0;
  g.team_controller[0] = 0;
  g.team_controller[1] = CONTROLLER_CPU;
  theGAME()->venue.venue_index = 6;
  g.ground = 6;
  g.tmnt_overs = 50;
  g.pitch = PITCH_HARD;
  g.sky = SKY_CLOUDY;
  g.temperature = TEMP_HOT;
  g.rain = RAIN_NONE;
  MenuMgr()->GoToScreen("MATCHCONDITIONSB", 0);
}

void GoToExhibition() {
  theGAME()->venue.venue_index = 18;
  g.ground = 18;
  controller1pos = controller2pos = SIDE_CENTRE;
  g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU;
  MenuMgr()->GoToScreen("EXHIBITION", 0);
  clear_team_lineups();
  g.tmnt_mode = TMNT_SINGLE;
  g.tmnt_overs = 10;
  g.fixture_count = 1;
  g.match = 0;
}

void ExhibitionStartMatch() {
  // Limited-overs matches get coloured kits, one day and two innings; unlimited matches get five
  // days and four innings.
  if (!match_is_unlimited()) {
    g.kit_style = KIT_COLOURED;
    g.match_days = 1;
    g.num_innings = 2;
  } else {
    g.kit_style = 0;
    g.match_days = 5;
    g.num_innings = 4;
  }
  g.conditions_set = 1;
  g.floodlit = 1;
  // Every human_team entry is cleared, so no side keeps a human flag from earlier set-up.
  std::memset(g.human_team, 0, sizeof g.human_team);
  g.tmnt_mode = TMNT_SINGLE;
  game_type = GAME_TYPE_MATCH;
  g.country = static_cast<int8_t>(g.team1);
  g.resume_state = RESUME_FRESH;
  // Only unlimited, 20 and 50 overs keep their length. Any other value is forced to 10 overs with
  // tactics 2; for example 40 becomes 10.
  switch (static_cast<uint16_t>(g.tmnt_overs)) {
  case OVERS_UNLIMITED:
    tactics = 0;
    break;
  case 20:
    tactics = 3;
    break;
  case 50:
    tactics = 5;
    break;
  default:
    g.tmnt_overs = 10;
    tactics = 2;
    break;
  }
  // The match counters are reset just before the match runs.
  g.match = 0;
  g.match_finished = 0;
  // The match ends in its own MATCH SUMMARY menu and brings the front end
  // back on this page.
  play_single_match();
}

void ExhibitionStartMatchFromDetails() {
  if (const CMenuItem* const ground = page_item(0)) {
    const int entry = ground->GetCyclableTextItem();
    // An entry outside the ground range leaves both ground places unchanged.
    if (entry >= 0 && entry < GROUND_COUNT) {
      g.ground = static_cast<int16_t>(entry);
      theGAME()->venue.venue_index = entry;
    }
  }
  if (const CMenuItem* const overs = page_item(1)) {
    int16_t length = 0;
    int32_t unused = 0;
    // The tactics the option carries are discarded here; only the length is taken, and only when
    // the option has one.
    if (overs_for_option(overs->GetCyclableTextItem(), &length, &unused)) g.tmnt_overs = length;
  }
  MenuMgr()->GoBack();
}

// Both set-up pages hold the team lists at places 2 and 3; the locked studio entry sits at 17 on
// one page and 15 on the other.
void ExChangeTeam1() { keep_lists_apart(2, 3, 17); }
void ExChangeTeam2() { keep_lists_apart(3, 2, 17); }
void TSChangeTeam1() { keep_lists_apart(2, 3, 15); }
void TSChangeTeam2() { keep_lists_apart(3, 2, 15); }

void ChangeExPitch() {
  // The pitch cycle skips 5 and 7.
  static constexpr int16_t CYCLE[] = {0, 1, 2, 3, 4, 6, 8};
  g.pitch = step_cycle(g.pitch, 2, CYCLE, 7);
  show_condition(2, 0, 30, pitch_show(g.pitch));
  GameObject& game_object = *theGAME();
  // The pitch value is stored directly as the venue's pitch kind, and its condition is looked up
  // from that same value.
  game_object.venue.pitch_kind = g.pitch;
  game_object.venue.pitch_condition = pitch_condition_of(g.pitch);
}

void ChangeExSky() {
  static constexpr int16_t CYCLE[] = {0, 1, 2, 3};
  g.sky = step_cycle(g.sky, 3, CYCLE, 4);
  show_condition(3, 1, 110, sky_show(g.sky));
  // The draw sky index is mapped from g.sky and not copied.
  theGAME()->venue.sky_index = draw_sky_index(g.sky);
}

void ChangeExTemperature() {
  // The temperature cycle skips 3.
  static constexpr int16_t CYCLE[] = {0, 1, 2, 4};
  g.temperature = step_cycle(g.temperature, 4, CYCLE, 4);
  show_condition(4, 2, 30, temperature_show(g.temperature));
}

void ChangeExRain() {
  static constexpr int16_t CYCLE[] = {0, 1, 2, 3};
  g.rain = step_cycle(g.rain, 5, CYCLE, 4);
  show_condition(5, 3, 110, rain_show(g.rain));
}

// Each set-up page keeps its overs item at its own place; the World Series and Sharjah pages share
// place 9.
void ChangeOversAndTactics() { change_overs(1); }
void ChangeWorldCupOversAndTactics() { change_overs(12); }
void ChangeWorldSeriesOversAndTactics() { change_overs(9); }
void ChangeSharjahOversAndTactics() { change_overs(9); }
void ChangeKnockoutOversAndTactics() { change_overs(16); }

// Since 1000 is even, only the parity of the draw counts: odd gives bat_first 0, even gives -1.
void DoCoinToss() { g.bat_first = crt_rand() % 1000 % 2 == 1 ? 0 : -1; }

void SetBattingAndBowling() {
  // A bat_first of 0 means side 0 bats, and -1 means side 1 bats. Any other value leaves the
  // controllers and cards untouched.
  if (g.bat_first == 0) {
    batting_controller = g.team_controller[0];
    bowling_controller = g.team_controller[1];
  } else if (g.bat_first == -1) {
    batting_controller = g.team_controller[1];
    bowling_controller = g.team_controller[0];
  } else {
    return;
  }
  // Both cards take entry 0 whichever side bats.
  current_batting_card = g.batting_card[0];
  current_bowling_card = g.bowling_card[0];
}

void ToggleFieldingModeEx() { toggle_fielding(4, 5); }
void ToggleFieldingModeTs() { toggle_fielding(4, 6); }
void ToggleFieldingModeMCB() { toggle_fielding(5, 6); }

void PracticeNetsStart() {
  const SideControllers& pads = theGAME()->side_controllers;
  // The nets start only when at least one side controller is set.
  if (pads.batting_controller == -1 && pads.bowling_controller == -1) return;
  theGAME()->flow.nets = 1;
  // The nets flag and play mode are set before play_game. resume_state returns to fresh once
  // play_game comes back.
  play_mode = PLAY_HUMAN; // a set-up page left by a computer match must not leave the nets unshown
  game_type = GAME_TYPE_NETS;
  g.resume_state = RESUME_NETS;
  play_game();
  g.resume_state = RESUME_FRESH;
}

void GoToTeamLineUpA() {
  // The line-up page reads g_lineupTeam, so it is set before the screen change.
  g_lineupTeam = g.team1;
  MenuMgr()->GoToScreen("TEAMLINEUP", 0);
}

void GoToTeamLineUpB() {
  g_lineupTeam = g.team2;
  MenuMgr()->GoToScreen("TEAMLINEUP", 0);
}

void GoToMainMenu() {
  g.tmnt_mode = TMNT_SINGLE;
  g.tmnt_overs = 10;
  CMenuManager* const fe = MenuMgr();
  fe->GoToScreen("MAINMENU", 0);
  // The history is cleared after the move to the main menu.
  fe->ResetHistory();
}

void GoToTournaments() {
  // The competition's run rates, fixture winners, player statistics and series wins are all
  // cleared before the tournaments page opens.
  std::memset(g.run_rate_runs, 0, sizeof g.run_rate_runs);
  std::memset(g.run_rate_overs, 0, sizeof g.run_rate_overs);
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  std::memset(player_stats, 0, sizeof player_stats);
  g.series_wins[0] = g.series_wins[1] = 0;
  MenuMgr()->GoToScreen("TOURNAMENTS", 0);
}

void Quit() {
  MenuMgr()->ResetToGameModes();
  g.tmnt_mode = TMNT_SINGLE;
  g.tmnt_overs = 10;
  // The tallies are cleared through GoToTournaments after the front end resets to the game modes.
  GoToTournaments();
}

void GoToTestSeriesSetup() {
  // The test series starts with teams 0 and 2, mirrored into team1 and team2.
  g.ts_teams[0] = 0;
  g.ts_teams[1] = 2;
  g.team1 = 0;
  g.team2 = 2;
  MenuMgr()->GoToScreen("TESTSERIESSETUP", 0);
}

// The walk through the competition's teams stops at the end of the list.
void StatisticsTeamName() {
  // The index moves on first, then wraps to 0 past the list or at the first TEAM_NONE entry.
  // Example: with entries A, B, TEAM_NONE, the walk goes 0, 1, then back to 0.
  ++g_statisticsTeam;
  if (g_statisticsTeam < 0 || g_statisticsTeam >= static_cast<int32_t>(sizeof g.competition_teams) ||
      g.competition_teams[g_statisticsTeam] == TEAM_NONE)
    g_statisticsTeam = 0;
  // The item's option is the team id itself.
  if (CMenuItem* const item = page_item(0)) item->SetCurrentOption(g.competition_teams[g_statisticsTeam]);
}

void ToggleFixturesPage() {
  // The second fixtures page exists only for the World Cup or for a World Series of at least 16
  // fixtures; otherwise the page stays as it is.
  if (g.tmnt_mode == TMNT_WORLDCUP || (g.tmnt_mode == TMNT_WORLDSERIES && g.fixture_count >= 16))
    g_fixturesPage = g_fixturesPage == 0 ? 1 : 0;
}
