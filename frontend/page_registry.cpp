// The 49 page objects of the registry.  Each page is a static object that
// lives for the whole run; a page without a class of its own is the base page
// under its registry name.
#include "frontend/page_registry.h"

#include "frontend/menu_manager.h"
#include "frontend/menu_screen.h"
#include "frontend/screens/screens.h"

#include <array>
#include <cstring>

CMenuScreen* fe_registered_page(const int index) {
  static CMenuScreen pages[FE_SCREEN_COUNT];
  static const std::array<CMenuScreen*, FE_SCREEN_COUNT> registry = [] {
    std::array<CMenuScreen*, FE_SCREEN_COUNT> list{};
    for (int i = 0; i < FE_SCREEN_COUNT; ++i) list[i] = &pages[i];
    for (const FEPageClass& entry : fe_page_classes())
      for (int i = 0; i < FE_SCREEN_COUNT; ++i)
        if (std::strcmp(g_screenNames[i], entry.name) == 0) list[i] = entry.page;
    for (int i = 0; i < FE_SCREEN_COUNT; ++i) list[i]->SetName(g_screenNames[i]);
    return list;
  }();
  if (index < 0 || index >= FE_SCREEN_COUNT) return nullptr;
  return registry[index];
}
