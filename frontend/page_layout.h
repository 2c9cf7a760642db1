// A page's layout as data: one table of element definitions per element
// array.  Init creates them with AddLayout, each table in order.  A row the
// page's code looks up carries a role, a value of the page's own enumeration,
// and the code finds the element by it (FindSprite(BADGE)), never by its place
// in the table.  The page class then holds only behaviour.
//
//   enum Sprite { EMBLEM, BADGE };
//   void CMSExample::Init() {
//     static const MenuItemDef kButtons[] = {
//         fe_back_button(BACK),
//         {.options = "Easy|*Normal|Hard|", .x = 250, .y = 200, .width = 140, .height = 20,
//          .type = ITEM_CYCLE_ARROWS, .action = "ChangeDifficulty", .z = 5, .role = SKILL},
//     };
//     static constexpr auto kSprites = fe_rows<SpriteDef>(
//         fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, EMBLEM),
//         fe_help_bar({.x = 76, .y = 364, .middle = 82, .z = 3}),
//         fe_still("feg\\tb_aus.tga", 124, 40, 128, 128, 4, BADGE));
//     fe_build_layout(*this, {.buttons = kButtons, .sprites = kSprites});
//     fe_colour_emblem(FindSprite(EMBLEM));
//   }
//
// Elements whose number depends on data (a row per player) are added after
// the layout with the single builders (AddMenuItem(def), AddText(def), ...),
// their roles counted from a named first one.  The shared pieces (back
// button, help bar, fielding switch) are in frontend/screens/page_common.h.
// Designated fields must follow the order of the definition's declaration.
#pragma once

#include "frontend/fe_number.h"
#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fe_text_entry.h"
#include "frontend/menu_item.h"
#include "frontend/menu_screen.h"

#include <span>

// In the order of BeginInit's capacities.
struct FEPageLayout {
  std::span<const MenuItemDef> buttons{};
  std::span<const TextDef> texts{};
  std::span<const SpriteDef> sprites{};
  std::span<const NumberDef> numbers{};
  std::span<const TextBlockDef> textBlocks{};
  std::span<const TextEntryDef> textEntries{};
};
