// The field editor's map: the ground picture, the fielders' icons at their
// positions, the picked fielder's position name and the restriction notices.
#include "ingame_ui/hud.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "sim/field_settings.h"

namespace {

constexpr Colour FIELDER_ICON{90, 90, 90, 128};
constexpr Colour PICKED_ICON{128, 128, 0, 128};
constexpr Colour MARKER_ICON{80, 0, 0, 128}; // the bowler's and the keeper's places

// The left edge of the 640-pixel page centred on the screen, a width of zero or less counting as
// 640: at 800 wide it is (800 - 640) / 2 = 80; page_y does the same for 480 high.
int page_x() { return ((FE_SETTINGS.reswidth > 0 ? FE_SETTINGS.reswidth : 640) - 640) / 2; }
int page_y() { return ((FE_SETTINGS.resheight > 0 ? FE_SETTINGS.resheight : 480) - 480) / 2; }

} // namespace

void DrawRestrictionNotice() {
  const int alpha = RestrictionNoticeFrame();
  // RestrictionNoticeFrame's value is the notice's alpha, and zero or less means nothing is drawn.
  if (alpha <= 0) return;
  static constexpr int kLineY[3] = {365, 376, 387};
  for (int line = 0; line < 3; ++line)
    DrawOverlayTextFont1(nullptr, page_x() + 275, page_y() + kLineY[line], with_alpha(COLOUR_WHITE, alpha),
                         RestrictionNoticeLine(line));
}

void DrawFieldIconAtPosition(const int position, const Colour colour) {
  // The table's positions, then the bowler's and the keeper's markers.
  if (position < 0 || position >= field_position_count() + 2) return;
  const FieldPositionRecord& p = field_positions()[position];
  int x = 0;
  int y = 0;
  FieldIconScreenPoint(p.map_x, p.map_z, &x, &y);
  DrawFieldIcon(x, y, colour);
}

void DrawFieldEditor(InGameMenu*, const int slot, const int preset) {
  // Flag 1 adds the inner ring, and a match whose 16-bit overs equal OVERS_UNLIMITED gets the
  // picture alone.
  DrawFieldEditorOverlay(static_cast<uint16_t>(g.tmnt_overs) != OVERS_UNLIMITED ? 1 : 0);
  if (preset < 0 || preset >= FIELD_PRESETS) {
    ClearRestrictionNotice();
    return;
  }
  const int picked = FielderSlotIndex(slot);
  // A negative index means no fielder is picked, so the notice is cleared instead of drawn.
  if (picked < 0)
    ClearRestrictionNotice();
  else
    DrawRestrictionNotice();
  const int8_t* const bytes = FieldSettingBytes(preset);
  if (bytes == nullptr) return;
  // Every fielder is drawn grey first, so the picked one's icon below lands over its own grey one;
  // negative bytes fall to the range check and draw nothing.
  for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i) DrawFieldIconAtPosition(bytes[i], FIELDER_ICON);
  // Only a table position has a name, so the markers and -1 are skipped here.
  if (picked >= 0 && bytes[picked] >= 0 && bytes[picked] < field_position_count()) {
    const char* const name = GetFieldPositionName(field_positions()[bytes[picked]].name);
    const int width = MeasureOverlayText(nullptr, 1, name);
    // The name is centred on x 212, so a 40-pixel name starts at 192.
    DrawOverlayTextFont1(nullptr, page_x() + 212 - width / 2, page_y() + 373, Colour{80, 80, 0, 128}, name);
    DrawFieldIconAtPosition(bytes[picked], PICKED_ICON);
  }
  DrawFieldIconAtPosition(field_position_count(), MARKER_ICON);
  DrawFieldIconAtPosition(field_position_count() + 1, MARKER_ICON);
}
