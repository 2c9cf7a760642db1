/*
 * Runs the practice nets set-up page. Each frame, Update polls the pads, lets them move their
 * icons between the three places, redraws the icons, and writes the resulting batting and bowling
 * pads into the game's side controllers. OnSelect does the same for clicks on the icons and
 * presses START or BACK. The two place globals survive between visits, and TransitionIn, when a
 * load is pending, redraws the icons and writes the pads from them straight away.
 */
#include "frontend/screens/practice_nets.h"

#include "app/game_object.h"
#include "app/input.h"
#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "sound/sound.h"

int32_t g_netsPad1Side = 0;
int32_t g_netsPad2Side = 0;

namespace {

enum Sprite { EMBLEM };

const MenuItemDef BUTTONS[] = {
    fe_pad_icon(0, 290, 260, 3, CMSPracticeNets::ICON_1),
    fe_pad_icon(1, 290, 324, 3, CMSPracticeNets::ICON_2),
    {.texture = "feg\\pn_start.tga",
     .x = 256,
     .y = 400,
     .width = 128,
     .height = 32,
     .hitHeight = 20,
     .font = 4,
     .labelColour = 2,
     .action = "PracticeNetsStart",
     .z = 3,
     .role = CMSPracticeNets::START},
    fe_back_button(CMSPracticeNets::BACK),
};

constexpr auto SPRITES = fe_rows<SpriteDef>(
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, EMBLEM), FE_FRM1, FE_FRM2, FE_FRM3, FE_FRM4,
    fe_still("feg\\pn_bat.tga", 44, 120, 256, 128, 2), fe_still("feg\\pn_bowl.tga", 340, 120, 256, 128, 2),
    fe_still("feg\\pn_title.tga", 52, 0, 256, 128, 2), FE_FRM3B, FE_FRM4B, FE_FRM5, FE_FRM6);

// Icon 0 maps to pad 1's place and any other icon to pad 2's place. It returns a reference so
// StepIcon can move the place directly.
int32_t& side_of(const int icon) { return icon == 0 ? g_netsPad1Side : g_netsPad2Side; }

} // namespace

// Each of the six rows has one pad in the centre, or the two pads on opposite sides. For example,
// pad 1 on SIDE_LEFT and pad 2 on SIDE_RIGHT gives batting 0 and bowling 1. Pad 1 on SIDE_CENTRE
// and pad 2 on SIDE_LEFT gives batting 1 and bowling -1. Both pads on the same place matches no
// row, so both outputs keep -1.
void practice_pads_for_sides(const int pad1_side, const int pad2_side, int32_t* const batting_pad,
                             int32_t* const bowling_pad) {
  struct Row {
    int pad1, pad2;
    int32_t batting, bowling;
  };
  static constexpr Row kRows[] = {
      {SIDE_LEFT, SIDE_CENTRE, 0, -1},  {SIDE_LEFT, SIDE_RIGHT, 0, 1},    {SIDE_CENTRE, SIDE_LEFT, 1, -1},
      {SIDE_CENTRE, SIDE_RIGHT, -1, 1}, {SIDE_RIGHT, SIDE_CENTRE, -1, 0}, {SIDE_RIGHT, SIDE_LEFT, 1, 0},
  };
  *batting_pad = *bowling_pad = -1;
  // There is no break, but the six pairs are all different, so at most one row matches.
  for (const Row& row : kRows)
    if (row.pad1 == pad1_side && row.pad2 == pad2_side) {
      *batting_pad = row.batting;
      *bowling_pad = row.bowling;
    }
}

void CMSPracticeNets::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSPracticeNets::StepIcon(const int icon, const int direction, const bool fromPad) {
  // Any direction other than 0 or 1 is ignored.
  if (direction != 0 && direction != 1) return;
  const bool moved = step_side(&side_of(icon), side_of(1 - icon), direction);
  // Only a pad move that actually changed a place plays the change sound here; a click's step
  // plays none.
  if (moved && fromPad) do_sound_change_parameter();
}

void CMSPracticeNets::RefreshIcons() {
  // With both pads on the keyboard only pad 0 can take part.
  if (fe_both_pads_keyboard()) g_netsPad2Side = SIDE_CENTRE;
  fe_place_pad_icons(*this, ICON_1, ICON_2, g_netsPad1Side, g_netsPad2Side);
}

void CMSPracticeNets::WritePads() {
  SideControllers& pads = theGAME()->side_controllers;
  practice_pads_for_sides(g_netsPad1Side, g_netsPad2Side, &pads.batting_controller, &pads.bowling_controller);
}

void CMSPracticeNets::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  // The base update (pointer handling) runs only in mouse mode, but the pads are polled every
  // frame.
  if (mouseMode != 0) CMenuScreen::Update(x, y, mask, mouseMode);
  PadHolder* const pads = fe_pad_holder();
  pad_poll(pads);
  fe_step_icons_by_pads(pads,
                        [this](const int icon, const int direction) { StepIcon(icon, direction, true); });
  // Redrawing and writing every frame keeps the side controllers in step with the icons as soon as
  // they move.
  RefreshIcons();
  WritePads();
}

void CMSPracticeNets::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    if (!item->IsHighlighted()) continue;
    // START runs the whole nets session inside the press and the page's items
    // may be rebuilt by then: read the item before it, and press one item only.
    const int role = item->GetRole();
    if (role != ICON_1 && role != ICON_2) {
      PressItem(item, x, y);
      break;
    }
    PressItem(item, x, y);
    // role - ICON_1 turns the item into icon 0 or 1. The direction is read from the item after it
    // has been pressed.
    StepIcon(role - ICON_1, item->GetLastDirection(), false);
  }
  m_bSelectLatch = 0;
}

void CMSPracticeNets::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  // This clears the highlights left from an earlier visit before the icons are placed and their
  // pad kinds shown.
  UnhighlightAll();
  RefreshIcons();
  WritePads();
  fe_show_pad_kinds(*this, ICON_1, ICON_2);
  fe->SetLoadPending(0);
}
