// The 49 page objects of the registry.  Each page is a static object that
// lives for the whole run; a page without a class of its own is the base page
// under its registry name.
#include "frontend/page_registry.h"

#include "frontend/menu_manager.h"
#include "frontend/menu_screen.h"

CMenuScreen* fe_registered_page(const int index) {
  static CMenuScreen pages[FE_SCREEN_COUNT];
  static const bool named = [] {
    for (int i = 0; i < FE_SCREEN_COUNT; ++i) pages[i].SetName(g_screenNames[i]);
    return true;
  }();
  (void)named;
  if (index < 0 || index >= FE_SCREEN_COUNT) return nullptr;
  return &pages[index];
}
