// A page's layout as data: one table of element definitions per element
// array.  Init creates them with AddLayout, each table in order, so an
// element's index in its array is its row in the table.  The page class then
// holds only behaviour.
//
//   void CMSExample::Init() {
//     static const MenuItemDef kButtons[] = {
//         {.texture = "feg\\back.tga", .x = 12, .y = 12, .width = 64, .height = 32,
//          .action = "GoBackOne", .z = 5},
//         {.options = "Easy|*Normal|Hard|", .x = 250, .y = 200, .width = 140, .height = 20,
//          .type = ITEM_CYCLE_ARROWS, .action = "ChangeDifficulty", .z = 5},
//     };
//     static const SpriteDef kSprites[] = {
//         {.texture = "feg\\cn_bg.tga", .rect = FERect(64, 48, 512, 384), .size = 256},
//     };
//     BeginInit(std::size(kButtons), 0, std::size(kSprites), 0, 0, 0);
//     AddLayout({.buttons = kButtons, .sprites = kSprites});
//   }
//
// Elements whose number depends on data (a row per player) are added after
// the layout with the single builders (AddMenuItem(def), AddText(def), ...).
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
