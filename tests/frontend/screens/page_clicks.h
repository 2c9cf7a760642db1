// Pressing a page's items as a player does, for the page tests of this folder.
#pragma once

#include "tests/support/fe_test_env.h"

#include <initializer_list>
#include <string>

namespace page_clicks {

// The first item of the active page bound to the named action; null when none.
inline CMenuItem* item_with_action(const char* const action) {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  if (page == nullptr) return nullptr;
  const FEHandler handler = FindFECallback(action).handler;
  for (int i = 0; i < page->GetButtonCount(); ++i)
    if (page->GetButton(i)->GetCallback() == handler) return page->GetButton(i);
  return nullptr;
}

// Moves the pointer into the item's hit rectangle (at its left third, clear
// of a cycle item's arrows), presses and releases, then lets a page change end.
inline void click_at(const int x, const int y) {
  fe_test::frame(x, y, 0);
  fe_test::frame(x, y, FE_BUTTON_SELECT);
  fe_test::frame(x, y, 0);
  fe_test::settle();
}
inline void click(CMenuItem* const item) {
  const RECT hit = item->GetHitRect();
  click_at((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
}

// Clicks the items bound to these actions in turn; returns the first action
// no page offered, or "" when every click found its item.
inline std::string click_through(std::initializer_list<const char*> actions) {
  for (const char* const action : actions) {
    CMenuItem* const item = item_with_action(action);
    if (item == nullptr) return std::string(action) + " on " + fe_test::active_name();
    click(item);
  }
  return "";
}

} // namespace page_clicks
