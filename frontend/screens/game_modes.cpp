/*
 * Builds the two picture-button hubs from constant tables: each Init lays out its own button table
 * over a twelve-sprite frame that differs only in its title picture, then tints the emblem sprite.
 * The shared TransitionIn drops any leftover highlight and clears the menu manager's pending-load
 * flag, but only while that flag is set. On the tournaments hub, a select activates the
 * highlighted buttons, except that the Sharjah button shows a timed message instead while the
 * World Cup has not been won.
 */
#include "frontend/screens/game_modes.h"

#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/texture_manager.h"
#include "match/fe_settings.h"

#include <array>

namespace {

// Passed to fe_hub_back as the backdrop's role, so that Init can find the emblem with FindSprite
// and tint it.
enum Sprite { EMBLEM };
// Only the Sharjah button carries this role; every other hub button keeps FE_NO_ROLE, so OnSelect
// can pick the Sharjah button out.
enum Item { SHARJAH };
constexpr float LOCKED_MESSAGE_SECONDS = 1.5f;

// The frame both hubs share; only the title differs.
std::array<SpriteDef, 12> hub_sprites(const char* const title) {
  return fe_rows<SpriteDef>(fe_hub_back(EMBLEM), fe_still(title, 52, 0, 256, 128, 2),
                            fe_still("feg\\ball.tga", 0, 224, 256, 256, 3), FE_FRAME_RIM);
}

// The hit area takes the picture's width but is always 20 pixels high, whatever the picture's
// height.
constexpr MenuItemDef hub_button(const char* const texture, const int x, const int y, const int width,
                                 const int height, const char* const action, const int role = FE_NO_ROLE) {
  return MenuItemDef{.texture = texture,
                     .x = x,
                     .y = y,
                     .width = width,
                     .height = height,
                     .hitWidth = width,
                     .hitHeight = 20,
                     .font = 0,
                     .labelColour = 2,
                     .action = action,
                     .z = 2,
                     .role = role};
}

constexpr MenuItemDef GAME_MODE_BUTTONS[] = {
    hub_button("feg\\gm_exhbn.tga", 234, 168, 256, 64, "PlayNow"),
    hub_button("feg\\gm_trnmt.tga", 198, 199, 128, 32, "GoToTournaments"),
    hub_button("feg\\gm_prcnt.tga", 244, 229, 128, 32, "GoToPracticeNets"),
    hub_button("feg\\gm_sqads.tga", 234, 259, 128, 32, "GoToSquadsChooseTeam"),
    hub_button("feg\\gm_loadg.tga", 272, 289, 128, 32, "GoToLoadGame"),
    fe_back_button(),
};

constexpr MenuItemDef TOURNAMENT_BUTTONS[] = {
    hub_button("feg\\tr_tstsr.tga", 270, 193, 128, 32, "GoToTestSeriesSetup"),
    hub_button("feg\\tr_wrldc.tga", 302, 218, 128, 32, "GoToWorldCupSetup"),
    hub_button("feg\\tr_wrlds.tga", 271, 243, 128, 32, "GoToWorldSeriesSetup"),
    hub_button("feg\\tr_knkot.tga", 238, 268, 128, 32, "GoToKnockoutSetup"),
    hub_button("feg\\tr_shrjh.tga", 271, 293, 128, 32, "GoToSharjahSetup", SHARJAH),
    fe_back_button(),
};

} // namespace

void CMSHubPage::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // The highlight reset and the flag clear happen only while a load is pending, and clearing the
  // flag keeps the next entry from repeating them.
  if (!fe->IsLoadPending()) return;
  UnhighlightAll();
  fe->SetLoadPending(0);
}

void CMSGameModes::Init() {
  const auto sprites = hub_sprites("feg\\gm_title.tga");
  fe_build_layout(*this, {.buttons = GAME_MODE_BUTTONS, .sprites = sprites});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSTournaments::Init() {
  const auto sprites = hub_sprites("feg\\tr_title.tga");
  fe_build_layout(*this, {.buttons = TOURNAMENT_BUTTONS, .sprites = sprites});
  fe_colour_emblem(FindSprite(EMBLEM));
}

void CMSTournaments::OnSelect(int, int) {
  if (!m_bSelectLatch) return;
  for (int i = 0; i < GetButtonCount(); ++i) {
    CMenuItem* const item = GetButton(i);
    if (!item->IsHighlighted()) continue;
    // While wonworldcup is 0, the Sharjah button only shows the locked message and is not
    // activated; other highlighted buttons still are.
    if (item->GetRole() == SHARJAH && FE_SETTINGS.wonworldcup == 0) {
      MenuMgr()->ShowMessage(LOCKED_MESSAGE_SECONDS, "Open by winning World Cup on Normal or Hard", 0);
      continue;
    }
    item->Activate();
  }
  // The latch is cleared after the loop, so further selects return at once until the latch is set
  // again.
  m_bSelectLatch = 0;
}
