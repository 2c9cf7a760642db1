/*
 * Runs the exhibition set-up page. Init builds it from the definition tables below. After that,
 * every Update polls the pads, moves the two pad icons, copies the two team lists into g.team1 and
 * g.team2, derives g.team_controller from the pad sides, and redraws badges, summary, ratings and
 * fielding covers from that state. Clicks arrive through OnSelect, which lets one call through per
 * m_bSelectLatch. It refuses the fielding switch of a side with no pad, and the start button while
 * either team is locked. TransitionIn does its one-off set-up only while the menu manager reports
 * a pending load, then runs Update once and clears that flag.
 */
#include "frontend/screens/exhibition.h"

#include "app/game_object.h"
#include "app/input.h"
#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "sound/sound.h"

#include <cstdio>
#include <iterator>

// Entry i of either team list stands for team exhibition_team_ids[i], so the order must match the
// names in TEAM_LIST_1 and TEAM_LIST_2; for example entry 14, "AT NEW ZEALAND", is team 15.
const int16_t exhibition_team_ids[EXHIBITION_LIST_LENGTH] = {0, 1,  2,  3,  4,  5,  6,  7,  8,
                                                             9, 10, 11, 12, 13, 15, 16, 18, 19};

namespace {

// How long a locked team's unlock hint stays up; RefreshBadge posts it again on every Update while
// such a team is chosen.
constexpr float HINT_SECONDS = 1.5f;
// set_line places each summary line at SUMMARY_X and then realigns it about x 320.
constexpr int SUMMARY_CENTRE = 320;
constexpr int SUMMARY_X = 164;

// Each fielding bar and cover takes FE_BAR_PIECES consecutive roles, one per piece, so piece p of
// the first cover is found as COVER_1 + p.
enum Sprite {
  EMBLEM,
  BADGE_1,
  BADGE_2,
  COVER_1, // the greyed bar over a side's fielding switch
  COVER_2 = COVER_1 + FE_BAR_PIECES,
  BAR_1 = COVER_2 + FE_BAR_PIECES, // the bar behind it
  BAR_2 = BAR_1 + FE_BAR_PIECES,
};
enum Number { RANKING_1, RANKING_2 };
enum Block { OVERS_LINE, GROUND_LINE, PITCH_LINE, WEATHER_LINE };
// Covers are built at z 6, above the bars at z 3; RefreshCovers drops a side's cover to z 0, below
// its bar, while a pad stands on that side.
constexpr int COVER_Z_SHOWN = 6;
constexpr int COVER_Z_HIDDEN = 0;

// A team's three ratings (0..5) and world ranking (-1: none).
struct TeamFigures {
  int ratings[3];
  int ranking;
};
// Indexed by team id, not by list entry; RefreshRatings uses row 0 for an id of TEAM_COUNT or
// more, and a ranking of -1 shows as "n/a".
constexpr TeamFigures TEAM_FIGURES[TEAM_COUNT] = {
    {{4, 4, 4}, 1},  {{1, 1, 2}, 10}, {{3, 3, 3}, 4},  {{4, 2, 2}, 5},  {{0, 0, 2}, 11},
    {{2, 2, 3}, 6},  {{3, 3, 2}, 3},  {{4, 3, 5}, 2},  {{0, 0, 3}, 12}, {{2, 1, 2}, 7},
    {{2, 1, 2}, 8},  {{1, 1, 4}, 9},  {{5, 5, 3}, -1}, {{5, 5, 3}, -1}, {{5, 5, 3}, -1},
    {{4, 4, 3}, -1}, {{5, 5, 4}, -1}, {{5, 5, 3}, -1}, {{5, 5, 4}, -1}, {{5, 5, 5}, -1},
};

// One '|'-separated option per entry of exhibition_team_ids, in the same order, 18 names in all.
constexpr char TEAM_LIST_1[] = "AUSTRALIA|BANGLADESH|ENGLAND|INDIA|KENYA|NEW ZEALAND|*PAKISTAN|SOUTH AFRICA|"
                               "SCOTLAND|SRI LANKA|WEST INDIES|ZIMBABWE|ALL STAR SQUAD|AT ENGLAND|"
                               "AT NEW ZEALAND|AT SOUTH AFRICA|AT WEST INDIES|TARROWBY|";
constexpr char TEAM_LIST_2[] = "AUSTRALIA|BANGLADESH|ENGLAND|INDIA|KENYA|NEW ZEALAND|PAKISTAN|SOUTH AFRICA|"
                               "SCOTLAND|SRI LANKA|*WEST INDIES|ZIMBABWE|ALL STAR SQUAD|AT ENGLAND|"
                               "AT NEW ZEALAND|AT SOUTH AFRICA|AT WEST INDIES|TARROWBY|";

// Roles follow CMSExhibition::Item, so OnSelect tells the items apart by GetRole rather than by
// position.
const MenuItemDef BUTTONS[] = {
    fe_pad_icon(0, 293, 74, 5, CMSExhibition::ICON_1),
    fe_pad_icon(1, 293, 120, 5, CMSExhibition::ICON_2),
    {.options = TEAM_LIST_1,
     .x = 87,
     .y = 184,
     .width = 209,
     .height = 23,
     .type = ITEM_CYCLE_INSET_ARROWS,
     .hitHeight = 20,
     .font = 9,
     .labelColour = 2,
     .action = "ExChangeTeam1",
     .z = 3,
     .arrowRise = -30,
     .arrowInset = 40,
     .role = CMSExhibition::TEAM_1_LIST},
    {.options = TEAM_LIST_2,
     .x = 355,
     .y = 184,
     .width = 209,
     .height = 23,
     .type = ITEM_CYCLE_INSET_ARROWS,
     .hitHeight = 20,
     .font = 9,
     .labelColour = 2,
     .action = "ExChangeTeam2",
     .z = 3,
     .arrowRise = -30,
     .arrowInset = 40,
     .role = CMSExhibition::TEAM_2_LIST},
    fe_fielding_switch(103, 368, 3, "ToggleFieldingModeEx", CMSExhibition::FIELDING_1),
    fe_fielding_switch(435, 368, 3, "ToggleFieldingModeEx", CMSExhibition::FIELDING_2),
    {.texture = "feg\\ex_cngmc.tga",
     .x = 227,
     .y = 428,
     .width = 256,
     .height = 64,
     .hitHeight = 20,
     .font = 4,
     .labelColour = 2,
     .action = "GoToExhibitionDetails",
     .z = 3,
     .role = CMSExhibition::DETAILS},
    {.texture = "feg\\ex_start.tga",
     .x = 264,
     .y = 455,
     .width = 128,
     .height = 32,
     .hitHeight = 20,
     .font = 4,
     .labelColour = 2,
     .action = "ExhibitionStartMatch",
     .z = 3,
     .role = CMSExhibition::START},
    fe_back_button(CMSExhibition::BACK),
};

// The fielding bars and their covers stand at 364, four pixels above the switches.
constexpr auto SPRITES = fe_rows<SpriteDef>(
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, EMBLEM), FE_FRM1, FE_FRM2,
    fe_still("feg\\ex_titl1.tga", 52, 0, 256, 128, 2), fe_still("feg\\ex_titl2.tga", 308, 0, 32, 64, 2),
    fe_still("feg\\ex_left.tga", 64, 206, 256, 256, 2), fe_still("feg\\ex_right.tga", 320, 206, 256, 256, 2),
    fe_still("feg\\tb_aus.tga", 124, 40, 128, 128, 4, BADGE_1),
    fe_still("feg\\tb_ban.tga", 378, 40, 128, 128, 4, BADGE_2), fe_fielding_bar(76, 364, 6, COVER_1),
    fe_fielding_bar(408, 364, 6, COVER_2), FE_FRM3, FE_FRM3B, fe_fielding_bar(76, 364, 3, BAR_1),
    fe_fielding_bar(408, 364, 3, BAR_2));

// Both ranking figures sit on row 308 in a 15 by 12 box; the starting value 0 is replaced by
// RefreshRatings on every Update.
constexpr NumberDef ranking(const int x, const Number role) {
  return NumberDef{
      .rect = FERect(x, 308, 15, 12), .value = 0, .font = 4, .colourIndex = 7, .z = 5, .role = role};
}
const NumberDef NUMBERS[] = {ranking(222, RANKING_1), ranking(398, RANKING_2)};

// The four summary lines stack 14 pixels apart from y 338 and start as a single space until
// RefreshSummary fills them.
constexpr TextBlockDef summary_line(const int y, const Block role) {
  return TextBlockDef{
      .rect = FERect(SUMMARY_X, y, 100, 12), .text = " ", .font = 4, .colourIndex = 1, .z = 6, .role = role};
}
const TextBlockDef TEXT_BLOCKS[] = {summary_line(338, OVERS_LINE), summary_line(352, GROUND_LINE),
                                    summary_line(366, PITCH_LINE), summary_line(380, WEATHER_LINE)};

// Returns a reference to the global side of icon 0 (controller1pos) or of any other icon
// (controller2pos), so StepIcon moves the stored side in place.
int32_t& side_of(const int icon) { return icon == 0 ? controller1pos : controller2pos; }

// True when either pad icon stands on the given side; this decides whether that side's fielding
// switch can be pressed and whether its cover is raised.
bool some_icon_at(const int side) { return controller1pos == side || controller2pos == side; }

// A null list, or an entry outside 0..17, falls back to entry 0 and so to team 0.
int team_of_entry(const CMenuItem* const list) {
  const int entry = list != nullptr ? list->GetCyclableTextItem() : 0;
  return exhibition_team_ids[entry >= 0 && entry < EXHIBITION_LIST_LENGTH ? entry : 0];
}

// Linear search for the inverse of team_of_entry; a team that is not offered, such as 14 or 17,
// gives entry 0, so the list then shows the first team.
int entry_of_team(const int team) {
  for (int i = 0; i < EXHIBITION_LIST_LENGTH; ++i)
    if (exhibition_team_ids[i] == team) return i;
  return 0;
}

// Null blocks are skipped because RefreshSummary passes FindTextBlock results straight in.
void set_line(CFETextBlock* const line, const char* const text) {
  if (line == nullptr) return;
  line->SetText(SUMMARY_X, text);
  line->AlignAt(SUMMARY_CENTRE, 1);
}

} // namespace

void CMSExhibition::Init() {
  fe_build_layout(*this,
                  {.buttons = BUTTONS, .sprites = SPRITES, .numbers = NUMBERS, .textBlocks = TEXT_BLOCKS});
  fe_colour_emblem(FindSprite(EMBLEM));
  // Every piece of both covers is tinted mid-grey at alpha 192, so the switch under a raised cover
  // shows through dimmed.
  for (const int cover : {COVER_1, COVER_2})
    for (int piece = 0; piece < FE_BAR_PIECES; ++piece)
      FindSprite(cover + piece)->SetColour(128, 128, 128, 192);
  ScaleBars();
  // The pages are rebuilt when a match hands back to the front end, and this
  // page's Update writes the sides from its lists: they start on g's sides.
  SelectListEntries();
}

// Only the middle piece of each of the four bars is stretched, horizontally only; Update repeats
// this every frame as well as Init.
void CMSExhibition::ScaleBars() {
  for (const int bar : {COVER_1, COVER_2, BAR_1, BAR_2})
    FindSprite(bar + FE_BAR_MIDDLE)->SetScale(FE_FIELDING_BAR_SCALE, 1.0f);
}

void CMSExhibition::StepIcon(const int icon, const int direction, const bool fromPad) {
  // Only directions 0 and 1 move an icon; any other value leaves both sides unchanged.
  if (direction != 0 && direction != 1) return;
  // step_side is given the other icon's side along with this one, and the sound plays only for pad
  // input that actually moved the icon.
  const bool moved = step_side(&side_of(icon), side_of(1 - icon), direction);
  if (moved && fromPad) do_sound_change_parameter();
}

void CMSExhibition::RefreshIcons() {
  fe_place_pad_icons(*this, ICON_1, ICON_2, controller1pos, controller2pos);
}

// Pushes g.team1 and g.team2 back into the lists; Update runs it right after reading them, so an
// entry that maps to an unlisted team snaps to entry 0.
void CMSExhibition::SelectListEntries() {
  FindButton(TEAM_1_LIST)->SetCurrentOption(entry_of_team(g.team1));
  FindButton(TEAM_2_LIST)->SetCurrentOption(entry_of_team(g.team2));
}

// An unlocked team keeps team_badge and clears the message line with a blank zero-second message,
// but only while that side's list is highlighted. A locked team swaps in the locked badge and
// posts its unlock hint.
void CMSExhibition::RefreshBadge(const int side) {
  const int team = side == 0 ? g.team1 : g.team2;
  CFESprite* const badge = FindSprite(side == 0 ? BADGE_1 : BADGE_2);
  badge->SetName(team_badge(team));
  CMenuManager* const fe = MenuMgr();
  if (IsTeamUnlocked(team)) {
    if (FindButton(side == 0 ? TEAM_1_LIST : TEAM_2_LIST)->IsHighlighted()) fe->ShowMessage(0.0f, " ", 0);
    return;
  }
  badge->SetName(team_locked_badge(team));
  fe->ShowMessage(HINT_SECONDS, team_unlock_hint(team), 0);
}

void CMSExhibition::RefreshSummary() {
  char text[48];
  // The switch compares g.tmnt_overs as an unsigned 16-bit value. 20 and 50 are kept and
  // OVERS_UNLIMITED reads "Test". Any other value, 10 included, is written back as 10, so an
  // unknown length is corrected in g and not only on screen.
  switch (static_cast<uint16_t>(g.tmnt_overs)) {
  case OVERS_UNLIMITED:
    std::snprintf(text, sizeof text, "Test");
    break;
  case 20:
  case 50:
    std::snprintf(text, sizeof text, "%d Overs", g.tmnt_overs);
    break;
  default:
    g.tmnt_overs = 10;
    std::snprintf(text, sizeof text, "10 Overs");
    break;
  }
  set_line(FindTextBlock(OVERS_LINE), text);

  // An out-of-range venue leaves the ground line showing whatever it held before.
  const int venue = theGAME()->venue.venue_index;
  if (venue >= 0 && venue < GROUND_COUNT) {
    std::snprintf(text, sizeof text, "at %s", ground_name[venue]);
    set_line(FindTextBlock(GROUND_LINE), text);
  }

  // A pitch with no show entry, or one with no caption, resets g.pitch to PITCH_NORMAL, and that
  // entry's caption is used.
  const ConditionShow* pitch = pitch_show(g.pitch);
  if (pitch == nullptr || pitch->caption == nullptr) {
    g.pitch = PITCH_NORMAL;
    pitch = pitch_show(g.pitch);
  }
  std::snprintf(text, sizeof text, "Pitch - %s", pitch->caption);
  set_line(FindTextBlock(PITCH_LINE), text);

  // Skies outside SKY_SUNNY..SKY_NIGHT become SKY_SUNNY. Every sky but night is also written to
  // the venue's sky index, so a night setting leaves that index unchanged.
  if (g.sky < SKY_SUNNY || g.sky > SKY_NIGHT) g.sky = SKY_SUNNY;
  if (g.sky != SKY_NIGHT) theGAME()->venue.sky_index = draw_sky_index(g.sky);
  std::snprintf(text, sizeof text, "Weather - %s", sky_show(g.sky)->caption);
  set_line(FindTextBlock(WEATHER_LINE), text);
}

void CMSExhibition::RefreshRatings() {
  const TeamFigures& a = TEAM_FIGURES[g.team1 < TEAM_COUNT ? g.team1 : 0];
  const TeamFigures& b = TEAM_FIGURES[g.team2 < TEAM_COUNT ? g.team2 : 0];
  MenuMgr()->SetTeamRatings(1, a.ratings[0], a.ratings[1], a.ratings[2], b.ratings[0], b.ratings[1],
                            b.ratings[2], 1);
  const TeamFigures* const figures[2] = {&a, &b};
  for (int side = 0; side < 2; ++side) {
    CFENumber* const ranking = FindNumber(side == 0 ? RANKING_1 : RANKING_2);
    // A ranking of 0 or below, as the -1 entries give, shows "n/a" in place of a number.
    if (figures[side]->ranking > 0)
      ranking->SetValue(figures[side]->ranking);
    else
      ranking->SetText("n/a");
  }
}

// A side's cover sinks below its bar as soon as either pad stands there, and rises again once both
// have left.
void CMSExhibition::RefreshCovers() {
  const int z1 = some_icon_at(SIDE_LEFT) ? COVER_Z_HIDDEN : COVER_Z_SHOWN;
  const int z2 = some_icon_at(SIDE_RIGHT) ? COVER_Z_HIDDEN : COVER_Z_SHOWN;
  for (int piece = 0; piece < FE_BAR_PIECES; ++piece) {
    FindSprite(COVER_1 + piece)->SetZ(z1);
    FindSprite(COVER_2 + piece)->SetZ(z2);
  }
}

// The order matters: pads move first, then the teams are read from the lists before
// controllers_for_sides and the refreshes, so every panel drawn this frame reflects the same
// state.
void CMSExhibition::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);

  PadHolder* const pads = fe_pad_holder();
  pad_poll(pads);
  // Pad input reaches StepIcon with fromPad true, so only pad moves play the change sound.
  fe_step_icons_by_pads(pads,
                        [this](const int icon, const int direction) { StepIcon(icon, direction, true); });
  RefreshIcons();

  g.team1 = static_cast<uint8_t>(team_of_entry(FindButton(TEAM_1_LIST)));
  g.team2 = static_cast<uint8_t>(team_of_entry(FindButton(TEAM_2_LIST)));
  // Rebuilds g.team_controller from where the two pad icons now stand.
  controllers_for_sides(controller1pos, controller2pos, g.team_controller);
  SelectListEntries();
  RefreshBadge(0);
  RefreshBadge(1);
  RefreshSummary();
  RefreshRatings();
  RefreshCovers();
  ScaleBars();
}

// One press is handled per latch; the latch is cleared at the end whether or not anything was
// pressed.
void CMSExhibition::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    if (!item->IsHighlighted()) continue;
    const int i = item->GetRole();
    // A fielding switch with no pad on its side, and the start button while either team is locked,
    // are skipped without being pressed.
    if (i == FIELDING_1 && !some_icon_at(SIDE_LEFT)) continue;
    if (i == FIELDING_2 && !some_icon_at(SIDE_RIGHT)) continue;
    if (i == START && !(IsTeamUnlocked(g.team1) && IsTeamUnlocked(g.team2))) continue;
    PressItem(item, x, y);
    // An icon steps by the arrow last used on it, without the pad sound. A team list writes the
    // new team into g at once and refreshes that side's badge and hint.
    if (i == ICON_1 || i == ICON_2) StepIcon(i - ICON_1, item->GetLastDirection(), false);
    if (i == TEAM_1_LIST || i == TEAM_2_LIST) {
      const int side = i - TEAM_1_LIST;
      if (side == 0)
        g.team1 = static_cast<uint8_t>(team_of_entry(item));
      else
        g.team2 = static_cast<uint8_t>(team_of_entry(item));
      RefreshBadge(side);
    }
  }
  m_bSelectLatch = 0;
}

void CMSExhibition::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // Returning without a pending load keeps the page's current state; everything below runs once
  // per load and ends by clearing the flag.
  if (!fe->IsLoadPending()) return;
  // Entering the page forces single-match mode and turns a night sky back to sunny.
  g.tmnt_mode = TMNT_SINGLE;
  if (g.sky == SKY_NIGHT) g.sky = SKY_SUNNY;
  const MatchOptions& options = theGAME()->options;
  // The fielding switches start from the match options' manual_fielding flags; any non-zero flag
  // selects option 1.
  FindButton(FIELDING_1)->SetCurrentOption(options.manual_fielding[0] != 0 ? 1 : 0);
  FindButton(FIELDING_2)->SetCurrentOption(options.manual_fielding[1] != 0 ? 1 : 0);
  RefreshIcons();
  SelectListEntries();
  RefreshBadge(0);
  RefreshBadge(1);
  UnhighlightAll();
  RefreshSummary();
  // One full Update, with a zero pointer and mouse mode 1, brings g, the lists, ratings and covers
  // into step before the first frame shows.
  Update(0, 0, 0, 1);
  fe->SetLoadPending(0);
  fe_show_pad_kinds(*this, ICON_1, ICON_2);
}

void CMSExhibition::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  // While the manager is still fading out nothing more is done; otherwise the team ratings are
  // zeroed and the message line is blanked, so neither carries over to the next page.
  if (fe->FadeOut()) return;
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
  fe->ShowMessage(0.0f, " ", 0);
}
