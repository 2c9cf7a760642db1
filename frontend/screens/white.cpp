/*
 * Lays out one still sprite with the default texture and, on arrival, clears any pending load
 * after the base transition.
 */
#include "frontend/screens/white.h"

#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"

namespace {
const SpriteDef SPRITES[] = {fe_still(FE_DEFAULT_TEXTURE, 320, 461, 32, 32, 5)};
} // namespace

void CMSWhite::Init() { fe_build_layout(*this, {.sprites = SPRITES}); }

void CMSWhite::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (fe->IsLoadPending()) fe->SetLoadPending(0);
}
