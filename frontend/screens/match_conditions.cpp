/*
 * Builds both pre-match pages from shared tables. The first page has a "vs" picture and four
 * buttons. The second adds two pad icons and two fielding switches, with the bars behind those
 * switches and grey covers over them. Both show the condition icons from g and each team's badge
 * and name, and colour the line-up buttons from g.team_controller; leaving either page resets the
 * manager's team ratings. On the second page the pad sides are derived from g.team_controller on
 * arrival, stepped by pad shoulder buttons or icon presses, and written back to g.team_controller
 * every frame. OnSelect acts only while m_bSelectLatch is non-zero and clears it after each pass.
 */
#include "frontend/screens/match_conditions.h"

#include "app/game_object.h"
#include "app/input.h"
#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <array>

int32_t g_mcbPad1Side = 0;
int32_t g_mcbPad2Side = 0;

namespace {

// This x is passed again to SetText; it is the same x as the two TEXTS rects.
constexpr int NAME_X[2] = {87, 345};

// CONDITION_1 to CONDITION_1 + 3 must stay consecutive, because ShowConditionIcons adds its loop
// index. Each cover and each bar uses FE_BAR_PIECES consecutive roles, starting at its own enum
// value.
enum Sprite {
  EMBLEM,
  CONDITION_1, // pitch, sky, temperature, rain
  BADGE_1 = CONDITION_1 + 4,
  BADGE_2,
  COVER_1, // the second page's greyed bars over the fielding switches
  COVER_2 = COVER_1 + FE_BAR_PIECES,
  BAR_1 = COVER_2 + FE_BAR_PIECES, // and the bars behind them
  BAR_2 = BAR_1 + FE_BAR_PIECES,
};
enum Text { NAME_1, NAME_2 };

constexpr std::array FRAME_TOP = {FE_FRM1, FE_FRM2, FE_FRM3, fe_still("feg\\frm4.tga", 0, 298, 256, 256, 1)};
constexpr std::array ICONS = {fe_still(FE_DEFAULT_TEXTURE, 149, 319, 64, 64, 2, CONDITION_1),
                              fe_still(FE_DEFAULT_TEXTURE, 245, 319, 64, 64, 2, CONDITION_1 + 1),
                              fe_still(FE_DEFAULT_TEXTURE, 340, 319, 64, 64, 2, CONDITION_1 + 2),
                              fe_still(FE_DEFAULT_TEXTURE, 436, 319, 64, 64, 2, CONDITION_1 + 3)};
constexpr std::array TITLES_BADGES_DISCS = {fe_still("feg\\mtc_til1.tga", 52, 0, 256, 128, 2),
                                            fe_still("feg\\mtc_til2.tga", 308, 0, 64, 64, 2),
                                            fe_still("feg\\tb_aus.tga", 124, 60, 128, 120, 4, BADGE_1),
                                            fe_still("feg\\tb_aus.tga", 378, 60, 128, 128, 4, BADGE_2),
                                            fe_still("feg\\mc_dsc1.tga", 140, 312, 128, 128, 1),
                                            fe_still("feg\\mc_dsc1.tga", 236, 312, 128, 128, 1),
                                            fe_still("feg\\mc_dsc1.tga", 332, 312, 128, 128, 1),
                                            fe_still("feg\\mc_dsc1.tga", 428, 312, 128, 128, 1)};
constexpr std::array FRAME_BOTTOM = {FE_FRM3B, fe_still("feg\\frm4b.tga", 0, 266, 32, 64, 1),
                                     fe_still("feg\\frm5.tga", 256, 426, 256, 128, 1),
                                     fe_still("feg\\frm6.tga", 512, 298, 128, 256, 1)};
constexpr SpriteDef PANEL = fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM);

// The first page's sprites: panel, condition icons, upper frame, the "vs" picture, titles, badges,
// discs and lower frame.
constexpr auto SPRITES_A =
    fe_rows<SpriteDef>(PANEL, ICONS, FRAME_TOP, fe_still("feg\\ts_v.tga", 307, 102, 64, 64, 3),
                       TITLES_BADGES_DISCS, FRAME_BOTTOM);
// The second page has no "vs" picture, and the fielding bars after the frame.
constexpr auto SPRITES_B =
    fe_rows<SpriteDef>(PANEL, ICONS, FRAME_TOP, fe_fielding_bar(74, 274, 2, BAR_1),
                       fe_fielding_bar(406, 274, 2, BAR_2), fe_fielding_bar(74, 274, 6, COVER_1),
                       fe_fielding_bar(406, 274, 6, COVER_2), TITLES_BADGES_DISCS, FRAME_BOTTOM);

const TextDef TEXTS[] = {
    {.rect = FERect(87, 204, 209, 23), .text = " ", .font = 9, .colourIndex = 2, .z = 3, .role = NAME_1},
    {.rect = FERect(345, 204, 209, 23), .text = " ", .font = 9, .colourIndex = 2, .z = 3, .role = NAME_2},
};
const TextBlockDef HEADINGS[] = {
    {.rect = FERect(143, 386, 70, 11), .text = "PITCH", .font = 4, .colourIndex = 1, .z = 4},
    {.rect = FERect(239, 386, 70, 11), .text = "SKY", .font = 4, .colourIndex = 1, .z = 4},
    {.rect = FERect(335, 386, 70, 11), .text = "TEMPERATURE", .font = 4, .colourIndex = 1, .z = 4},
    {.rect = FERect(431, 386, 70, 11), .text = "RAIN", .font = 4, .colourIndex = 1, .z = 4},
};

// These rects have static storage, so the pointers kept in the item definitions stay valid as long
// as the program runs.
constexpr RECT LINEUP_HIT_1 = FERect(81, 250, 130, 20);
constexpr RECT LINEUP_HIT_2 = FERect(414, 250, 130, 20);
constexpr RECT START_HIT = FERect(264, 280, 128, 32);
constexpr MenuItemDef lineup_button(const int x, const char* const action, const RECT& hit, const int role) {
  return MenuItemDef{.texture = "feg\\ex_chglu.tga",
                     .x = x,
                     .y = 250,
                     .width = 256,
                     .height = 64,
                     .font = 4,
                     .labelColour = 4,
                     .action = action,
                     .z = 5,
                     .hitRect = &hit,
                     .role = role};
}
constexpr MenuItemDef LINEUP_1_DEF =
    lineup_button(81, "GoToTeamLineUpA", LINEUP_HIT_1, CMSConditionsPage::LINEUP_1);
constexpr MenuItemDef LINEUP_2_DEF =
    lineup_button(414, "GoToTeamLineUpB", LINEUP_HIT_2, CMSConditionsPage::LINEUP_2);
// The second page passes null, so its start button gets no hit rect of its own.
constexpr MenuItemDef start_button(const RECT* const hit) {
  return MenuItemDef{.texture = "feg\\ex_start.tga",
                     .x = 264,
                     .y = 280,
                     .width = 128,
                     .height = 32,
                     .font = 4,
                     .labelColour = 4,
                     .action = "EndWaitContinue",
                     .z = 5,
                     .hitRect = hit,
                     .role = CMSConditionsPage::START};
}

// This page has no pad icons and no fielding switches, so buttons exist only for the roles listed
// here.
const MenuItemDef BUTTONS_A[] = {LINEUP_1_DEF, LINEUP_2_DEF, start_button(&START_HIT),
                                 fe_back_button(CMSConditionsPage::BACK)};
const MenuItemDef BUTTONS_B[] = {
    fe_pad_icon(0, 293, 74, 5, CMSConditionsPage::ICON_1),
    fe_pad_icon(1, 293, 120, 5, CMSConditionsPage::ICON_2),
    LINEUP_1_DEF,
    LINEUP_2_DEF,
    start_button(nullptr),
    fe_fielding_switch(101, 278, 3, "ToggleFieldingModeMCB", CMSConditionsPage::FIELDING_1),
    fe_fielding_switch(433, 278, 3, "ToggleFieldingModeMCB", CMSConditionsPage::FIELDING_2),
    fe_back_button(CMSConditionsPage::BACK),
};
// Only controllers 0 and 1 count; any other value, including a negative one, does not.
bool is_pad(const int controller) { return controller == 0 || controller == 1; }

// True when either pad's side equals the side asked about.
bool some_side_at(const int side) { return g_mcbPad1Side == side || g_mcbPad2Side == side; }

// A team index that is not below TEAM_COUNT counts as not human, and is never used to index
// human_team.
bool a_team_is_human() {
  return (g.team1 < TEAM_COUNT && g.human_team[g.team1] != 0) ||
         (g.team2 < TEAM_COUNT && g.human_team[g.team2] != 0);
}

} // namespace

const char* conditions_team_name(const int team) {
  // For example, team -1 gives "" and never reaches fe_team_name.
  return team >= 0 && team < TEAM_COUNT ? fe_team_name(team) : "";
}

// ---- What both pages share ----------------------------------------------------------------------

void CMSConditionsPage::ShowConditionIcons() {
  const ConditionShow* const shows[4] = {pitch_show(g.pitch), sky_show(g.sky),
                                         temperature_show(g.temperature), rain_show(g.rain)};
  for (int i = 0; i < 4; ++i)
    if (shows[i] != nullptr) FindSprite(CONDITION_1 + i)->SetName(shows[i]->icon);
}

void CMSConditionsPage::ShowTeams() {
  const int teams[2] = {g.team1, g.team2};
  for (int side = 0; side < 2; ++side) {
    // Side 0 is always g.team1 and side 1 is g.team2.
    FindSprite(side == 0 ? BADGE_1 : BADGE_2)->SetName(team_badge(teams[side]));
    CFEText* const name = FindText(side == 0 ? NAME_1 : NAME_2);
    name->SetText(NAME_X[side], conditions_team_name(teams[side]));
    name->Centre();
  }
}

void CMSConditionsPage::ColourLineUpButtons() {
  for (int side = 0; side < 2; ++side) {
    CMenuItem* const button = FindButton(side == 0 ? LINEUP_1 : LINEUP_2);
    // A controller of 0 or above gets an opaque white button; a negative one gets a grey button
    // with alpha 126.
    if (g.team_controller[side] >= 0)
      button->SetColour(255, 255, 255, 0);
    else
      button->SetColour(192, 192, 192, 126);
  }
}

void CMSConditionsPage::TransitionOut() {
  // The ratings are reset before the base transition runs, on leaving either page.
  MenuMgr()->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
  CMenuScreen::TransitionOut();
}

// ---- "MATCHCONDITIONS" -----------------------------------------------------------------------

void CMSMatchConditions::Init() {
  fe_build_layout(*this,
                  {.buttons = BUTTONS_A, .texts = TEXTS, .sprites = SPRITES_A, .textBlocks = HEADINGS});
  fe_colour_emblem(FindSprite(EMBLEM));
  for (int i = 0; i < GetTextBlockCount(); ++i) GetTextBlock(i)->Centre();
}

void CMSMatchConditions::TransitionIn() {
  // The latch is cleared on every arrival, even without a pending load, so OnSelect presses
  // nothing until the latch is set again.
  m_bSelectLatch = 0;
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  ShowConditionIcons();
  UnhighlightAll();
  ColourLineUpButtons();
  ShowTeams();
}

void CMSMatchConditions::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // Recoloured every frame, so the buttons follow any change to g.team_controller while the page
  // is shown.
  ColourLineUpButtons();
}

void CMSMatchConditions::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    if (!item->IsHighlighted()) continue;
    const int i = item->GetRole();
    // For example, when LINEUP_2 is highlighted and g.team_controller[1] is -1, the press is
    // skipped.
    if ((i == LINEUP_1 || i == LINEUP_2) && !is_pad(g.team_controller[i == LINEUP_1 ? 0 : 1])) continue;
    PressItem(item, x, y);
  }
  // Clearing the latch after one pass means each latch gives each highlighted button at most one
  // press.
  m_bSelectLatch = 0;
}

// ---- "MATCHCONDITIONSB" ----------------------------------------------------------------------

void CMSMatchConditionsB::Init() {
  fe_build_layout(*this,
                  {.buttons = BUTTONS_B, .texts = TEXTS, .sprites = SPRITES_B, .textBlocks = HEADINGS});
  fe_colour_emblem(FindSprite(EMBLEM));
  for (int i = 0; i < GetTextBlockCount(); ++i) GetTextBlock(i)->Centre();
  // The covers are tinted grey at alpha 192 once here; MoveCovers later only changes their z.
  for (const int cover : {COVER_1, COVER_2})
    for (int piece = 0; piece < FE_BAR_PIECES; ++piece)
      FindSprite(cover + piece)->SetColour(128, 128, 128, 192);
  ScaleBars();
}

void CMSMatchConditionsB::ScaleBars() {
  // Only each bar's middle piece is stretched horizontally. Update calls this again after every
  // refresh.
  for (const int bar : {BAR_1, BAR_2, COVER_1, COVER_2})
    FindSprite(bar + FE_BAR_MIDDLE)->SetScale(FE_FIELDING_BAR_SCALE, 1.0f);
}

// No sound; a side whose team is not a human team of the competition sends the icon back.
void CMSMatchConditionsB::StepIcon(const int icon, const int direction) {
  // Any direction other than 0 or 1 leaves both sides unchanged.
  if (direction != 0 && direction != 1) return;
  int32_t& side = icon == 0 ? g_mcbPad1Side : g_mcbPad2Side;
  // step_side moves this pad's side, and the other pad's current side is passed in with it.
  step_side(&side, icon == 0 ? g_mcbPad2Side : g_mcbPad1Side, direction);
  const int team = side == SIDE_LEFT ? g.team1 : side == SIDE_RIGHT ? g.team2 : -1;
  // For example, if pad 1 is stepped onto SIDE_LEFT while g.team1 is not a human team, it goes
  // back to SIDE_CENTRE. The centre maps to team -1, so it is never undone.
  if (team >= 0 && (team >= TEAM_COUNT || g.human_team[team] == 0)) side = SIDE_CENTRE;
}

void CMSMatchConditionsB::RefreshIcons() {
  fe_place_pad_icons(*this, ICON_1, ICON_2, g_mcbPad1Side, g_mcbPad2Side);
  ColourLineUpButtons();
  // The forced centre for pad 2 is applied after the icons are placed, so the icon shows it only
  // at the next refresh.
  if (fe_both_pads_keyboard()) g_mcbPad2Side = SIDE_CENTRE;
}

void CMSMatchConditionsB::MoveCovers() {
  // A side with a pad on it drops its cover to z 0, under the page, so its fielding bar shows
  // through. A side without a pad raises the cover to z 6, the same z as the covers in SPRITES_B.
  const int z1 = some_side_at(SIDE_LEFT) ? 0 : 6;
  const int z2 = some_side_at(SIDE_RIGHT) ? 0 : 6;
  for (int piece = 0; piece < FE_BAR_PIECES; ++piece) {
    FindSprite(COVER_1 + piece)->SetZ(z1);
    FindSprite(COVER_2 + piece)->SetZ(z2);
  }
}

void CMSMatchConditionsB::ShowFielding() {
  const MatchOptions& options = theGAME()->options;
  // A non-zero manual_fielding flag selects option 1, and zero selects option 0.
  FindButton(FIELDING_1)->SetCurrentOption(options.manual_fielding[0] != 0 ? 1 : 0);
  FindButton(FIELDING_2)->SetCurrentOption(options.manual_fielding[1] != 0 ? 1 : 0);
}

void CMSMatchConditionsB::RefreshPage() {
  ShowConditionIcons();
  int side1 = SIDE_CENTRE, side2 = SIDE_CENTRE;
  // The sides are re-derived from g.team_controller. Update writes the controllers just before
  // calling this, so the sides round-trip through them each frame.
  sides_for_controllers(g.team_controller, &side1, &side2);
  g_mcbPad1Side = side1;
  g_mcbPad2Side = side2;
  ShowTeams();
  fe_show_pad_kinds(*this, ICON_1, ICON_2);
  RefreshIcons();
  MenuMgr()->SetLoadPending(0);
  ShowFielding();
  MoveCovers();
}

// The order matters: poll the pads, step the icons on a shoulder press, refresh the icons, write
// the sides into g.team_controller, move the covers, then rebuild the page from those controllers.
void CMSMatchConditionsB::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  PadHolder* const pads = fe_pad_holder();
  pad_poll(pads);
  if (pad_button_down(pads, PAD_EITHER, PAD_L) || pad_button_down(pads, PAD_EITHER, PAD_R)) {
    // Pad steps go through StepIcon, so the human-team check applies to them just as it does to
    // icon presses.
    fe_step_icons_by_pads(pads, [this](const int icon, const int direction) { StepIcon(icon, direction); });
  }
  RefreshIcons();
  controllers_for_sides(g_mcbPad1Side, g_mcbPad2Side, g.team_controller);
  MoveCovers();
  RefreshPage();
  ScaleBars();
}

void CMSMatchConditionsB::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    if (!item->IsHighlighted()) continue;
    const int i = item->GetRole();
    // The icons accept presses only while at least one of the two teams is human.
    if ((i == ICON_1 || i == ICON_2) && !a_team_is_human()) continue;
    // A line-up or fielding button acts only when some pad is on its side.
    if ((i == LINEUP_1 || i == FIELDING_1) && !some_side_at(SIDE_LEFT)) continue;
    if ((i == LINEUP_2 || i == FIELDING_2) && !some_side_at(SIDE_RIGHT)) continue;
    PressItem(item, x, y);
    if (i == ICON_1 || i == ICON_2) {
      // The icon steps in the item's last direction and is then offset by the resulting side. The
      // controllers are written at once, so later items in the same pass see the new sides.
      StepIcon(i == ICON_1 ? 0 : 1, item->GetLastDirection());
      item->SetOffset(i == ICON_1 ? g_mcbPad1Side : g_mcbPad2Side, 0);
      controllers_for_sides(g_mcbPad1Side, g_mcbPad2Side, g.team_controller);
    }
  }
  m_bSelectLatch = 0;
}

void CMSMatchConditionsB::TransitionIn() {
  m_bSelectLatch = 0;
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  int side1 = SIDE_CENTRE, side2 = SIDE_CENTRE;
  sides_for_controllers(g.team_controller, &side1, &side2);
  g_mcbPad1Side = side1;
  g_mcbPad2Side = side2;
  UnhighlightAll();
  RefreshIcons();
  ShowTeams();
  // Update already runs RefreshPage, which clears the pending load; the explicit clear below only
  // repeats it.
  Update(0, 0, 0, 0);
  fe->SetLoadPending(0);
  ShowFielding();
  MoveCovers();
}
