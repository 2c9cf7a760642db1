#include "frontend/screens/match_conditions.h"

#include "app/game_object.h"
#include "app/input.h"
#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <iterator>

int32_t g_mcbPad1Side = 0;
int32_t g_mcbPad2Side = 0;

namespace {

constexpr float BAR_MIDDLE_SCALE = 2.5625f;
constexpr int NAME_X[2] = {87, 345};

// Sprites of the first page, in creation order.
enum SpriteA { A_EMBLEM = 0, A_ICON_1 = 1, A_BADGE_1 = 12 };
// Sprites of the second page: no "vs" picture, and the fielding bars after the frames.
enum SpriteB {
  B_EMBLEM = 0,
  B_ICON_1 = 1,
  B_BAR_1 = 9,
  B_BAR_2 = 12,
  B_COVER_1 = 15,
  B_COVER_2 = 18,
  B_BADGE_1 = 23
};

#define FRAME_TOP                                                                               \
  fe_still("feg\\frm1.tga", 0, 0, 256, 256, 1), fe_still("feg\\frm2.tga", 256, 0, 256, 256, 1), \
      fe_still("feg\\frm3.tga", 512, 0, 128, 256, 1), fe_still("feg\\frm4.tga", 0, 298, 256, 256, 1)
#define ICONS                                                                                           \
  fe_still(FE_DEFAULT_TEXTURE, 149, 319, 64, 64, 2), fe_still(FE_DEFAULT_TEXTURE, 245, 319, 64, 64, 2), \
      fe_still(FE_DEFAULT_TEXTURE, 340, 319, 64, 64, 2), fe_still(FE_DEFAULT_TEXTURE, 436, 319, 64, 64, 2)
#define TITLES_BADGES_DISCS                                                                                 \
  fe_still("feg\\mtc_til1.tga", 52, 0, 256, 128, 2), fe_still("feg\\mtc_til2.tga", 308, 0, 64, 64, 2),      \
      fe_still("feg\\tb_aus.tga", 124, 60, 128, 120, 4), fe_still("feg\\tb_aus.tga", 378, 60, 128, 128, 4), \
      fe_still("feg\\mc_dsc1.tga", 140, 312, 128, 128, 1),                                                  \
      fe_still("feg\\mc_dsc1.tga", 236, 312, 128, 128, 1),                                                  \
      fe_still("feg\\mc_dsc1.tga", 332, 312, 128, 128, 1),                                                  \
      fe_still("feg\\mc_dsc1.tga", 428, 312, 128, 128, 1)
#define FRAME_BOTTOM                                                                               \
  fe_still("feg\\frm3b.tga", 608, 224, 32, 128, 2), fe_still("feg\\frm4b.tga", 0, 266, 32, 64, 1), \
      fe_still("feg\\frm5.tga", 256, 426, 256, 128, 1), fe_still("feg\\frm6.tga", 512, 298, 128, 256, 1)
#define FIELDING_BAR(x, z)                                       \
  fe_still("feg\\helpbr_1.tga", (x), 274, 32, 33, (z)),          \
      fe_still("feg\\helpbr_2.tga", (x) + 32, 274, 82, 32, (z)), \
      fe_still("feg\\helpbr_3.tga", (x) + 114, 274, 32, 33, (z))

const SpriteDef SPRITES_A[] = {
    fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0),
    ICONS,
    FRAME_TOP,
    fe_still("feg\\ts_v.tga", 307, 102, 64, 64, 3),
    TITLES_BADGES_DISCS,
    FRAME_BOTTOM,
};
static_assert(std::size(SPRITES_A) == 22, "the first conditions page has 22 sprites");

const SpriteDef SPRITES_B[] = {
    fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0),
    ICONS,
    FRAME_TOP,
    FIELDING_BAR(74, 2),
    FIELDING_BAR(406, 2),
    FIELDING_BAR(74, 6),
    FIELDING_BAR(406, 6),
    TITLES_BADGES_DISCS,
    FRAME_BOTTOM,
};
static_assert(std::size(SPRITES_B) == 33, "the second conditions page has 33 sprites");
#undef FRAME_TOP
#undef ICONS
#undef TITLES_BADGES_DISCS
#undef FRAME_BOTTOM
#undef FIELDING_BAR

const TextDef TEXTS[] = {
    {.rect = FERect(87, 204, 209, 23), .text = " ", .font = 9, .colourIndex = 2, .z = 3},
    {.rect = FERect(345, 204, 209, 23), .text = " ", .font = 9, .colourIndex = 2, .z = 3},
};
const TextBlockDef HEADINGS[] = {
    {.rect = FERect(143, 386, 70, 11), .text = "PITCH", .font = 4, .colourIndex = 1, .z = 4},
    {.rect = FERect(239, 386, 70, 11), .text = "SKY", .font = 4, .colourIndex = 1, .z = 4},
    {.rect = FERect(335, 386, 70, 11), .text = "TEMPERATURE", .font = 4, .colourIndex = 1, .z = 4},
    {.rect = FERect(431, 386, 70, 11), .text = "RAIN", .font = 4, .colourIndex = 1, .z = 4},
};

constexpr RECT LINEUP_HIT_1 = FERect(81, 250, 130, 20);
constexpr RECT LINEUP_HIT_2 = FERect(414, 250, 130, 20);
constexpr RECT START_HIT = FERect(264, 280, 128, 32);
constexpr RECT BACK_HIT = FERect(12, 12, 64, 32);
constexpr MenuItemDef LINEUP_1_DEF = {.texture = "feg\\ex_chglu.tga",
                                      .x = 81,
                                      .y = 250,
                                      .width = 256,
                                      .height = 64,
                                      .font = 4,
                                      .labelColour = 4,
                                      .action = "GoToTeamLineUpA",
                                      .z = 5,
                                      .hitRect = &LINEUP_HIT_1};
constexpr MenuItemDef LINEUP_2_DEF = {.texture = "feg\\ex_chglu.tga",
                                      .x = 414,
                                      .y = 250,
                                      .width = 256,
                                      .height = 64,
                                      .font = 4,
                                      .labelColour = 4,
                                      .action = "GoToTeamLineUpB",
                                      .z = 5,
                                      .hitRect = &LINEUP_HIT_2};
constexpr MenuItemDef START_DEF = {.texture = "feg\\ex_start.tga",
                                   .x = 264,
                                   .y = 280,
                                   .width = 128,
                                   .height = 32,
                                   .font = 4,
                                   .labelColour = 4,
                                   .action = "EndWaitContinue",
                                   .z = 5,
                                   .hitRect = &START_HIT};
constexpr MenuItemDef BACK_DEF = {.texture = "feg\\back.tga",
                                  .x = 12,
                                  .y = 12,
                                  .width = 64,
                                  .height = 32,
                                  .font = 4,
                                  .labelColour = 4,
                                  .action = "GoBackOne",
                                  .z = 4,
                                  .hitRect = &BACK_HIT};

const MenuItemDef BUTTONS_A[] = {LINEUP_1_DEF, LINEUP_2_DEF, START_DEF, BACK_DEF};

constexpr char FIELDING_OPTIONS[] = "Auto Fielding|Manual Fielding|";
const MenuItemDef BUTTONS_B[] = {
    {.texture = "feg\\pn_ctrl1.tga",
     .x = 293,
     .y = 74,
     .width = 64,
     .height = 64,
     .type = ITEM_PICTURE_ARROWS,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 0,
     .action = "DefaultFunction",
     .z = 5},
    {.texture = "feg\\pn_ctrl2.tga",
     .x = 293,
     .y = 120,
     .width = 64,
     .height = 64,
     .type = ITEM_PICTURE_ARROWS,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 0,
     .action = "DefaultFunction",
     .z = 5},
    {.texture = "feg\\ex_chglu.tga",
     .x = 81,
     .y = 250,
     .width = 256,
     .height = 64,
     .font = 4,
     .labelColour = 4,
     .action = "GoToTeamLineUpA",
     .z = 5,
     .hitRect = &LINEUP_HIT_1},
    {.texture = "feg\\ex_chglu.tga",
     .x = 414,
     .y = 250,
     .width = 256,
     .height = 64,
     .font = 4,
     .labelColour = 4,
     .action = "GoToTeamLineUpB",
     .z = 5,
     .hitRect = &LINEUP_HIT_2},
    {.texture = "feg\\ex_start.tga",
     .x = 264,
     .y = 280,
     .width = 128,
     .height = 32,
     .font = 4,
     .labelColour = 4,
     .action = "EndWaitContinue",
     .z = 5},
    {.options = FIELDING_OPTIONS,
     .x = 101,
     .y = 278,
     .width = 99,
     .height = 15,
     .type = ITEM_CYCLE_ARROWS,
     .font = 4,
     .labelColour = 3,
     .action = "ToggleFieldingModeMCB",
     .z = 4,
     .arrowRise = -2},
    {.options = FIELDING_OPTIONS,
     .x = 433,
     .y = 278,
     .width = 99,
     .height = 15,
     .type = ITEM_CYCLE_ARROWS,
     .font = 4,
     .labelColour = 3,
     .action = "ToggleFieldingModeMCB",
     .z = 4,
     .arrowRise = -2},
    {.texture = "feg\\back.tga",
     .x = 12,
     .y = 12,
     .width = 64,
     .height = 32,
     .font = 4,
     .labelColour = 4,
     .action = "GoBackOne",
     .z = 4},
};

bool is_pad(const int controller) { return controller == 0 || controller == 1; }

bool both_pads_keyboard() {
  return fe_pad_type(0) == PAD_TYPE_KEYBOARD && fe_pad_type(1) == PAD_TYPE_KEYBOARD;
}

bool some_side_at(const int side) { return g_mcbPad1Side == side || g_mcbPad2Side == side; }

bool a_team_is_human() {
  return (g.team1 < TEAM_COUNT && g.human_team[g.team1] != 0) ||
         (g.team2 < TEAM_COUNT && g.human_team[g.team2] != 0);
}

} // namespace

const char* conditions_team_name(const int team) {
  return team >= 0 && team < TEAM_COUNT ? fe_team_name(team) : "";
}

// ---- What both pages share ----------------------------------------------------------------------

void CMSConditionsPage::ShowConditionIcons(const int firstIcon) {
  const ConditionShow* const shows[4] = {pitch_show(g.pitch), sky_show(g.sky),
                                         temperature_show(g.temperature), rain_show(g.rain)};
  for (int i = 0; i < 4; ++i)
    if (shows[i] != nullptr) GetSprite(firstIcon + i)->SetName(shows[i]->icon);
}

void CMSConditionsPage::ShowTeams(const int firstBadge) {
  const int teams[2] = {g.team1, g.team2};
  for (int side = 0; side < 2; ++side) {
    GetSprite(firstBadge + side)->SetName(team_badge(teams[side]));
    CFEText* const name = GetText(side);
    name->SetText(NAME_X[side], conditions_team_name(teams[side]));
    name->Centre();
  }
}

void CMSConditionsPage::ColourLineUpButtons(const int firstButton) {
  for (int side = 0; side < 2; ++side) {
    CMenuItem* const button = GetButton(firstButton + side);
    if (g.team_controller[side] >= 0)
      button->SetColour(255, 255, 255, 0);
    else
      button->SetColour(192, 192, 192, 126);
  }
}

void CMSConditionsPage::TransitionOut() {
  MenuMgr()->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
  CMenuScreen::TransitionOut();
}

// ---- "MATCHCONDITIONS" -----------------------------------------------------------------------

void CMSMatchConditions::Init() {
  fe_build_layout(*this,
                  {.buttons = BUTTONS_A, .texts = TEXTS, .sprites = SPRITES_A, .textBlocks = HEADINGS});
  fe_colour_emblem(GetSprite(A_EMBLEM));
  for (int i = 0; i < 4; ++i) GetTextBlock(i)->Centre();
}

void CMSMatchConditions::TransitionIn() {
  m_bSelectLatch = 0;
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  ShowConditionIcons(A_ICON_1);
  UnhighlightAll();
  ColourLineUpButtons(LINEUP_1);
  ShowTeams(A_BADGE_1);
}

void CMSMatchConditions::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  ColourLineUpButtons(LINEUP_1);
}

void CMSMatchConditions::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  for (int i = LINEUP_1; i <= BACK; ++i) {
    CMenuItem* const item = GetButton(i);
    if (!item->IsHighlighted()) continue;
    if ((i == LINEUP_1 || i == LINEUP_2) && !is_pad(g.team_controller[i - LINEUP_1])) continue;
    PressItem(item, x, y);
  }
  m_bSelectLatch = 0;
}

// ---- "MATCHCONDITIONSB" ----------------------------------------------------------------------

void CMSMatchConditionsB::Init() {
  fe_build_layout(*this,
                  {.buttons = BUTTONS_B, .texts = TEXTS, .sprites = SPRITES_B, .textBlocks = HEADINGS});
  fe_colour_emblem(GetSprite(B_EMBLEM));
  for (int i = 0; i < 4; ++i) GetTextBlock(i)->Centre();
  for (const int cover : {B_COVER_1, B_COVER_2})
    for (int piece = 0; piece < 3; ++piece) GetSprite(cover + piece)->SetColour(128, 128, 128, 192);
  ScaleBars();
}

void CMSMatchConditionsB::ScaleBars() {
  for (const int bar : {B_BAR_1, B_BAR_2, B_COVER_1, B_COVER_2})
    GetSprite(bar + 1)->SetScale(BAR_MIDDLE_SCALE, 1.0f);
}

// No sound; a side whose team is not a human team of the competition sends the icon back.
void CMSMatchConditionsB::StepIcon(const int icon, const int direction) {
  if (direction != 0 && direction != 1) return;
  int32_t& side = icon == 0 ? g_mcbPad1Side : g_mcbPad2Side;
  step_side(&side, icon == 0 ? g_mcbPad2Side : g_mcbPad1Side, direction);
  const int team = side == SIDE_LEFT ? g.team1 : side == SIDE_RIGHT ? g.team2 : -1;
  if (team >= 0 && (team >= TEAM_COUNT || g.human_team[team] == 0)) side = SIDE_CENTRE;
}

void CMSMatchConditionsB::RefreshIcons() {
  const int32_t sides[2] = {g_mcbPad1Side, g_mcbPad2Side};
  for (int icon = 0; icon < 2; ++icon) {
    CMenuItem* const item = GetButton(ICON_1 + icon);
    item->SetOffset(sides[icon], 0);
    if (item->IsHighlighted())
      item->SetColour(255, 252, 0, 0);
    else
      item->SetColour(255, 255, 255, 0);
  }
  ColourLineUpButtons(LINEUP_1);
  CMenuItem* const second = GetButton(ICON_2);
  if (both_pads_keyboard()) {
    second->Disable();
    second->SetColour(128, 128, 128, 3);
    g_mcbPad2Side = SIDE_CENTRE;
  } else {
    second->Enable();
  }
}

void CMSMatchConditionsB::MoveCovers() {
  const int z1 = some_side_at(SIDE_LEFT) ? 0 : 6;
  const int z2 = some_side_at(SIDE_RIGHT) ? 0 : 6;
  for (int piece = 0; piece < 3; ++piece) {
    GetSprite(B_COVER_1 + piece)->SetZ(z1);
    GetSprite(B_COVER_2 + piece)->SetZ(z2);
  }
}

void CMSMatchConditionsB::ShowFielding() {
  const MatchOptions& options = theGAME()->options;
  GetButton(FIELDING_1)->SetCurrentOption(options.manual_fielding[0] != 0 ? 1 : 0);
  GetButton(FIELDING_2)->SetCurrentOption(options.manual_fielding[1] != 0 ? 1 : 0);
}

void CMSMatchConditionsB::RefreshPage() {
  ShowConditionIcons(B_ICON_1);
  int side1 = SIDE_CENTRE, side2 = SIDE_CENTRE;
  sides_for_controllers(g.team_controller, &side1, &side2);
  g_mcbPad1Side = side1;
  g_mcbPad2Side = side2;
  ShowTeams(B_BADGE_1);
  GetButton(ICON_1)->SetTextureName(fe_pad_type(0) == PAD_TYPE_CONTROLLER ? "feg\\pn_ctrl1.tga"
                                                                          : "feg\\pn_keyb1.tga");
  GetButton(ICON_2)->SetTextureName(fe_pad_type(1) == PAD_TYPE_CONTROLLER ? "feg\\pn_ctrl2.tga"
                                                                          : "feg\\pn_keyb2.tga");
  RefreshIcons();
  MenuMgr()->SetLoadPending(0);
  ShowFielding();
  MoveCovers();
}

void CMSMatchConditionsB::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  PadHolder* const pads = fe_pad_holder();
  pad_poll(pads);
  if (pad_button_down(pads, PAD_EITHER, PAD_L) || pad_button_down(pads, PAD_EITHER, PAD_R)) {
    const bool second_pad_moves = !both_pads_keyboard();
    for (const int direction : {0, 1}) {
      const int entry = direction == 0 ? PAD_L : PAD_R;
      if (pad_button_pressed(pads, 0, entry)) StepIcon(0, direction);
      if (second_pad_moves && pad_button_pressed(pads, 1, entry)) StepIcon(1, direction);
    }
  }
  RefreshIcons();
  controllers_for_sides(g_mcbPad1Side, g_mcbPad2Side, g.team_controller);
  MoveCovers();
  RefreshPage();
  ScaleBars();
}

void CMSMatchConditionsB::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  for (int i = ICON_1; i <= BACK; ++i) {
    CMenuItem* const item = GetButton(i);
    if (!item->IsHighlighted()) continue;
    if ((i == ICON_1 || i == ICON_2) && !a_team_is_human()) continue;
    if ((i == LINEUP_1 || i == FIELDING_1) && !some_side_at(SIDE_LEFT)) continue;
    if ((i == LINEUP_2 || i == FIELDING_2) && !some_side_at(SIDE_RIGHT)) continue;
    PressItem(item, x, y);
    if (i == ICON_1 || i == ICON_2) {
      StepIcon(i - ICON_1, item->GetLastDirection());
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
  ShowTeams(B_BADGE_1);
  Update(0, 0, 0, 0);
  fe->SetLoadPending(0);
  ShowFielding();
  MoveCovers();
}
