// Scripted pointer clicks on the real front end: an item is found by the
// action it names and clicked in the middle of its hit area (or on one of
// its arrows), one frame with the button up, one down, one up again, then any page change
// runs to its end.
#pragma once

#include "tests/support/fe_test_env.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace page_clicks {

// The active page's first item bound to the action; null when none is.
inline CMenuItem* item_for(const char* const action) {
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  const FEHandler handler = FindFECallback(action).handler;
  for (int i = 0; page != nullptr && i < page->GetButtonCount(); ++i)
    if (page->GetButton(i)->GetCallback() == handler) return page->GetButton(i);
  return nullptr;
}

inline void click_at(const int x, const int y) {
  fe_test::frame(x, y, 0);
  fe_test::frame(x, y, FE_BUTTON_SELECT);
  fe_test::frame(x, y, 0);
  fe_test::settle();
}

inline void click_rect(const RECT& r) { click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// The item's body, or with arrow 0 or 1 its left or right arrow.
inline void click(CMenuItem* const item, const int arrow = -1) {
  ASSERT_NE(item, nullptr);
  if (arrow < 0)
    click_rect(item->GetHitRect());
  else
    click_rect(arrow == 0 ? item->GetLeftArrowRect() : item->GetRightArrowRect());
}

inline CMenuItem* item_with_action(const char* const action) { return item_for(action); }

// Clicks the items bound to these actions in turn; returns the first action
// no page offered, or "" when every click found its item.
inline std::string click_through(std::initializer_list<const char*> actions) {
  for (const char* const action : actions) {
    CMenuItem* const item = item_for(action);
    if (item == nullptr) return std::string(action) + " on " + fe_test::active_name();
    click(item);
  }
  return "";
}

// Clicks the actions' items in turn, letting each page change finish.
inline void follow(std::initializer_list<const char*> actions) {
  for (const char* const action : actions) {
    CMenuItem* const item = item_for(action);
    ASSERT_NE(item, nullptr) << action << " on " << fe_test::active_name();
    click(item);
    fe_test::settle();
  }
}

} // namespace page_clicks
