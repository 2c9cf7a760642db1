// The HUD record's life: set-up when the match assets load, the resets of the
// match flow, release, the caption lines of the score panel, and what the
// tick's events tell the HUD.
#include "ingame_ui/hud.h"
#include "app/global.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "match/teams.h"
#include "match/texts.h"
#include "sim/tick_events_record.h"

#include <cstdio>
#include <cstring>

namespace {
// InitHud creates this only when the device exists and none is held, so a second InitHud keeps the
// first; it stays null when creation fails. ReleaseHud releases it and nulls it.
IDirect3DVertexBuffer8* s_overlay_vb = nullptr; // six overlay vertices; InitHud to ReleaseHud

// At most 30 characters, the rest zero; a full line keeps no terminator.
void copy_caption_line(char (&line)[HUD_CAPTION_CHARS], const char* const text) {
  // The length is bounded by the field, so a 40-character text copies 30 bytes with no terminator;
  // the memset first leaves zeros after a shorter text.
  const std::size_t n = strnlen(text, sizeof line);
  std::memset(line, 0, sizeof line);
  std::memcpy(line, text, n);
}
} // namespace

IDirect3DVertexBuffer8* overlay_vertex_buffer() { return s_overlay_vb; }

int hud_screen_width() { return FE_SETTINGS.reswidth > 0 ? FE_SETTINGS.reswidth : 640; }
int hud_screen_height() { return FE_SETTINGS.resheight > 0 ? FE_SETTINGS.resheight : 480; }
// These offsets centre a 640 by 480 layout, a resolution of zero or less counting as 640 by 480;
// bottom_y_offset anchors it to the bottom edge instead. At 1024 by 768, page_y_offset is 144 and
// bottom_y_offset is 288.
int page_x_offset() { return (hud_screen_width() - 640) / 2; }
int page_y_offset() { return (hud_screen_height() - 480) / 2; }
int bottom_y_offset() { return hud_screen_height() - 480; }

int InitHud(HudOverlay* const hud) {
  hud->mode = HUD_MODE_MATCH;
  std::memset(hud->caption_line1, 0, sizeof hud->caption_line1);
  std::memset(hud->caption_line2, 0, sizeof hud->caption_line2);
  // Starting at 1.0 with a target of 0, the panel is clamped to 0.6 on its first drawn frame, then
  // shrinks 0.05 a frame until it is closed.
  hud->score_panel_extent = 1.0f;
  hud->score_panel_target = 0.0f;
  hud->fielder_map_enabled = 1;
  // The frames the bowler-to-batsman caption stays at full alpha before it fades.
  hud->caption_hold = 100;
  hud->graph_shown = 0;
  // The mode is set before the load, and RefreshOverlayTextures repeats the load in match mode;
  // InitHud returns 0 whatever the loads or the buffer do.
  LoadOverlayTextures(hud, HUD_MODE_MATCH);
  RefreshOverlayTextures(hud);
  hud->practice_bar_alpha = 128;
  hud->practice_bar_value = 0.0f;
  hud->meter_style = 0;
  hud->enabled = 1;
  teamsheet_create();
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device != nullptr && s_overlay_vb == nullptr &&
      FAILED(device->CreateVertexBuffer(sizeof overlay_quad, 0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                        D3DPOOL_MANAGED, &s_overlay_vb)))
    s_overlay_vb = nullptr;
  return 0;
}

void ReleaseHud(HudOverlay*) {
  teamsheet_free();
  // Every entry of the overlay table is released, whichever mode loaded it; the record argument is
  // not used.
  for (OverlayTexture& entry : OVERLAY_TEXTURE) ReleaseOverlayTexture(&entry);
  if (s_overlay_vb != nullptr) s_overlay_vb->Release();
  s_overlay_vb = nullptr;
}

void ResetHudState(HudOverlay* const hud) {
  hud->caption_panel_step = 0;
  // Zero alpha with zero step keeps the caption and the meter hidden until a new event starts a
  // fade.
  hud->caption_panel_alpha = 0;
  hud->meter_alpha_step = 0;
  hud->meter_alpha = 0;
  hud->caption_hold = 100;
}

void SetCaption(HudOverlay* const hud, const char* const line1, const char* const line2) {
  const char* const first = line1 != nullptr ? line1 : "";
  const char* const second = line2 != nullptr ? line2 : "";
  // This is the height the score panel moves toward: a null or empty first line closes it, one
  // line gives 0.4 and two lines give 0.6.
  hud->score_panel_target = first[0] == '\0' ? 0.0f : second[0] == '\0' ? 0.4f : 0.6f;
  copy_caption_line(hud->caption_line1, first);
  copy_caption_line(hud->caption_line2, second);
}

void HudTickEvent(HudOverlay* const hud, const TickEvent& event, const int32_t speed_units) {
  switch (event.kind) {
  case TICK_SPEED_CAPTION: {
    char line[32];
    // Speed units of 1 give miles per hour and any other value gives kilometres; %.0f rounds to a
    // whole number.
    if (speed_units == 1)
      std::snprintf(line, sizeof line, "%.0f MPH", static_cast<double>(event.speed.mph));
    else
      std::snprintf(line, sizeof line, "%.0f KM/H", static_cast<double>(event.speed.kmh));
    SetCaption(hud, line, "");
    break;
  }
  case TICK_RUN_RATE_CAPTION: {
    char line1[HUD_CAPTION_CHARS + 1];
    char line2[HUD_CAPTION_CHARS + 1];
    next_hud_panel();
    format_run_rate_panel(line1, sizeof line1, line2, sizeof line2);
    SetCaption(hud, line1, line2);
    break;
  }
  case TICK_METER_SHOWN:
    // DrawBowlingMeter adds this each frame up to 64, so full alpha takes 11 frames.
    hud->meter_alpha_step = 6; // fades in from empty
    hud->meter_alpha = 0;
    hud->meter_value = 0.0f;
    break;
  case TICK_METER_VALUE:
    hud->meter_value = event.meter_value;
    break;
  case TICK_METER_FADES:
    // From 64, ten a frame empties the meter in 7 frames.
    hud->meter_alpha_step = -10;
    break;
  case TICK_METER_STYLE:
    hud->meter_style = event.meter_style;
    break;
  case TICK_RUN_RADAR_FADES:
    hud->fielder_map_step = event.fade_step;
    break;
  case TICK_TITLE_BANNER:
    // A positive frame count starts the banner from alpha 0, and zero or less stops it at once.
    if (event.frames > 0)
      StartMatchTitleBanner(hud, event.frames);
    else
      StopMatchTitleBanner();
    break;
  case TICK_BOWLER_CARD:
    // No card is shown while there is no current bowler.
    if (current_bowler != nullptr) ShowBowlerCard(hud, card_player(*current_bowler), event.frames);
    break;
  case TICK_DISMISSAL_CARD: {
    const TickDismissalCard& d = event.dismissal;
    char how_out[100];
    format_dismissal(d.how_out, d.bowler, d.fielder, d.innings, how_out, sizeof how_out);
    ShowDismissalCard(hud, d.entry, how_out, d.frames);
    break;
  }
  case TICK_BATSMAN_CARD: {
    const BattingCardEntry* const next = event.batsman_card.entry;
    ShowBatsmanCard(hud, next != nullptr ? card_player(*next) : nullptr, event.batsman_card.frames);
    break;
  }
  default:
    break; // not the HUD's
  }
}
