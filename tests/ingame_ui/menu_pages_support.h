// Reading the in-match menu tree back in the tests of its pages.
#pragma once

#include "ingame_ui/internal/menu_tree.h"

#include <string>

namespace menu_pages {

// The text of item `index` of a menu; "<no item>" when there is none.
inline std::string item_text(const GameMenuId id, const int index) {
  const InGameMenuItem* const item = game_menu_item(id, index);
  return item != nullptr ? item->text : "<no item>";
}

inline bool same_colour(const MenuRgb a, const MenuRgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

} // namespace menu_pages
