// The HUD record's life: set-up when the match assets load, the resets of the
// match flow, release, and the caption lines of the score panel.
#include "app/global.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"

#include <cstring>

const char* camera_label = nullptr;

namespace {
IDirect3DVertexBuffer8* s_overlay_vb = nullptr; // six overlay vertices; InitHud to ReleaseHud
} // namespace

IDirect3DVertexBuffer8* overlay_vertex_buffer() { return s_overlay_vb; }

int hud_screen_width() { return FE_SETTINGS.reswidth > 0 ? FE_SETTINGS.reswidth : 640; }
int hud_screen_height() { return FE_SETTINGS.resheight > 0 ? FE_SETTINGS.resheight : 480; }
int page_x_offset() { return (hud_screen_width() - 640) / 2; }
int page_y_offset() { return (hud_screen_height() - 480) / 2; }
int bottom_y_offset() { return hud_screen_height() - 480; }

int InitHud(HudOverlay* const hud) {
  hud->mode = 1;
  std::memset(hud->caption_line1, 0, sizeof hud->caption_line1);
  std::memset(hud->caption_line2, 0, sizeof hud->caption_line2);
  hud->score_panel_extent = 1.0f;
  hud->score_panel_target = 0.0f;
  hud->fielder_map_enabled = 1;
  hud->caption_hold = 100;
  hud->graph_shown = 0;
  LoadOverlayTextures(hud, 1);
  RefreshOverlayTextures(hud);
  hud->practice_bar_alpha = 128;
  hud->practice_bar_value = 0.0f;
  hud->meter_style = 0;
  hud->enabled = 1;
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device != nullptr && s_overlay_vb == nullptr &&
      FAILED(device->CreateVertexBuffer(sizeof overlay_quad, 0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                        D3DPOOL_MANAGED, &s_overlay_vb)))
    s_overlay_vb = nullptr;
  return 0;
}

void ReleaseHud(HudOverlay*) {
  for (OverlayTexture& entry : OVERLAY_TEXTURE) ReleaseOverlayTexture(&entry);
  if (s_overlay_vb != nullptr) s_overlay_vb->Release();
  s_overlay_vb = nullptr;
}

void ResetHudState(HudOverlay* const hud) {
  hud->caption_panel_step = 0;
  hud->caption_panel_alpha = 0;
  hud->meter_alpha_step = 0;
  hud->meter_alpha = 0;
  hud->caption_hold = 100;
}

void SetCaption(HudOverlay* const hud, const char* const line1, const char* const line2) {
  const char* const first = line1 != nullptr ? line1 : "";
  const char* const second = line2 != nullptr ? line2 : "";
  hud->score_panel_target = first[0] == '\0' ? 0.0f : second[0] == '\0' ? 0.4f : 0.6f;
  // At most 30 characters each; a full line keeps no terminator.
  std::strncpy(hud->caption_line1, first, sizeof hud->caption_line1);
  std::strncpy(hud->caption_line2, second, sizeof hud->caption_line2);
}
