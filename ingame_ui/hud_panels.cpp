// The heads-up display's frame: by the HUD's mode, the score panel with its
// caption lines and run call, the bowler-to-batsman caption, the bowling
// meter, the fielder map, the cards, the title banner, the replay panel with
// the camera's name, the practice bar and bowler picture, and the run radar.
//
// Module state (the banner's frames and alpha, the replay label's fade) is
// zero at program start, except the label's fade counter (10).
#include "ingame_ui/internal/hud_panels.h"
#include "app/d3d_device.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "match/replay_state.h"
#include "match/teams.h"
#include "match/texts.h"
#include "sim/fielding.h"
#include "sim/running.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The title banner's frames drawn so far, its length and its alpha; StartMatchTitleBanner sets
// them and each DrawMatchTitleBanner call advances them.
int s_banner_frame = 0;
int s_banner_frames = 0;
int s_banner_alpha = 0;
// The camera label on show and the cross-fade counter, which is 10 when no fade runs;
// DrawReplayCameraLabel keeps both.
const char* s_replay_label_shown = nullptr;
int s_replay_label_fade = 10;
// When this is set, the label comes from it instead of get_replay_camera_label.
CameraLabelSource s_label_source = nullptr;

constexpr int TEXT_MAX = 100; // names and texts copied for drawing

const char* team_text(const char* const* table, const int team) {
  return team >= 0 && team < TEAM_COUNT ? table[team] : "";
}

// A player's name, upper-cased, at most 99 characters; "" without a player.
void upper_name(const PlayerRecord* player, char (&out)[TEXT_MAX]) {
  out[0] = '\0';
  if (player == nullptr) return;
  // The length is bounded by the name field, so a name that fills it without a terminator still
  // stops; a name over 99 characters is cut.
  const size_t n = strnlen(player->name, sizeof player->name);
  for (size_t i = 0; i < n && i < TEXT_MAX - 1; ++i)
    out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(player->name[i])));
  out[std::min(n, static_cast<size_t>(TEXT_MAX - 1))] = '\0';
}

int innings_index() { return std::clamp<int>(g.game_inning, 0, 3); }

// A caption field as a terminated text (the field holds no terminator when full).
void caption_text(const char* field, char (&out)[HUD_CAPTION_CHARS + 1]) {
  // Copies the whole field of HUD_CAPTION_CHARS bytes and adds the terminator that a full field
  // lacks.
  std::memcpy(out, field, HUD_CAPTION_CHARS);
  out[HUD_CAPTION_CHARS] = '\0';
}

// An overlay picture over the rectangle, showing v_top..v_bottom of its height.
void picture(HudOverlay* hud, const int entry, const Rect rect, const int a, const float v_top = 0.0f,
             const float v_bottom = 1.0f) {
  // The texture is tinted white at alpha a and shown from v_top to v_bottom of its height, so 0 to
  // 0.5 spreads its top half over the whole rectangle.
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[entry], rect, with_alpha(COLOUR_WHITE, a),
                    {0.0f, v_top, 1.0f, v_bottom});
}

GameObject* the_game() { return theGAME(); }

} // namespace

void set_camera_label_source(const CameraLabelSource source) { s_label_source = source; }

void ResetHudPanelState() {
  s_banner_frame = s_banner_frames = s_banner_alpha = 0;
  s_replay_label_shown = nullptr;
  s_replay_label_fade = 10;
}

int DrawHud(HudOverlay* const hud, const HudInset inset) {
  if (hud->enabled == 0) return -1;
  DrawOverlays(hud, inset);
  return 0;
}

int DrawOverlays(HudOverlay* const hud, const HudInset inset) {
  // Render states are set before any overlay; the end of the function puts back the z test, the
  // lighting and texture stage 0.
  SetOverlayRenderStates();
  const int w = hud_screen_width();
  const int h = hud_screen_height();
  // The demo strip is drawn in every mode, under the mode's own panels.
  if (g.demo_mode == 1) {
    DrawOverlaySprite(hud, nullptr, {0, h - 40, w, h - 14}, Colour{0, 64, 144, 128});
    DrawOverlayText(hud, page_x_offset() + 24, bottom_y_offset() + 444, with_alpha(COLOUR_WHITE, 100), 0,
                    "DEMO MODE  PRESS ANY BUTTON TO CONTINUE");
  }
  RunningState& running = the_game()->running;
  switch (hud->mode) {
  case HUD_MODE_REPLAY:
    // The replay panel's alpha moves by its step each frame, held between 0 and 128; at 0 neither
    // the panel nor the camera label is drawn.
    hud->replay_panel_alpha = std::clamp(hud->replay_panel_alpha + hud->replay_panel_step, 0, 128);
    if (hud->replay_panel_alpha > 0) {
      const int px = page_x_offset();
      picture(hud, OVL_REPLAY1, {px + 160, 30, px + 416, 94}, hud->replay_panel_alpha, 0.0f, 0.5f);
      picture(hud, OVL_REPLAY2, {px + 416, 30, px + 480, 94}, hud->replay_panel_alpha);
      DrawReplayCameraLabel(hud);
    }
    // Because this zeroes the running state itself, the radar and inset block below is skipped on
    // every replay frame.
    running.fielding_view = 0; // no run call or radar during replays
    break;
  case HUD_MODE_MATCH:
    DrawBowlerToBatsmanCaption(hud);
    DrawScorePanel(hud);
    // The meter and the fielder map give way to the bowler-to-batsman caption: they are drawn, and
    // their fades advance, only while its alpha is 0.
    if (hud->caption_panel_alpha == 0) {
      DrawBowlingMeter(hud);
      DrawFielderMap(hud);
    }
    DrawBatsmanCard(hud);
    DrawBowlerCard(hud);
    DrawDismissalCard(hud);
    DrawMatchTitleBanner(hud);
    // The graph page is drawn last, over the cards and the banner.
    if (hud->graph_shown >= 1) DrawGraphPage(hud->graph_page);
    break;
  case HUD_MODE_SCENE:
    teamsheet_draw();
    break;
  case HUD_MODE_NETS:
    DrawBowlingMeter(hud);
    DrawPracticeBar(hud);
    // The bowler picture is drawn only when a controller is bowling, that is, at index 0 or more.
    if (the_game()->side_controllers.bowling_controller >= 0) DrawPracticeBowlerPicture(hud);
    break;
  default:
    break;
  }
  if (running.fielding_view) {
    // The radar draws with the z test set to always, so depth never hides it; without the radar,
    // the inset draws at the less-or-equal test.
    if (the_game()->display.run_radar) {
      engine_set_zfunc(ZFunc::ALWAYS);
      DrawRunRadar(50, 20);
    } else {
      engine_set_zfunc(ZFunc::LESS_EQUAL);
      if (inset != nullptr) inset(20, 20, 150, 150);
    }
  }
  engine_set_zfunc(ZFunc::LESS_EQUAL);
  engine_set_lighting(true);
  // Unbinding stage 0 keeps later draws from sampling the last overlay texture.
  if (IDirect3DDevice8* const device = *Global::GetDevicePtr()) device->SetTexture(0, nullptr);
  return 0;
}

int DrawBowlerToBatsmanCaption(HudOverlay* const hud) {
  // The fade runs by its step each frame; once it falls below zero it ends, and the fielder map
  // starts its own fade-in at 10 a frame.
  hud->caption_panel_alpha += hud->caption_panel_step;
  if (hud->caption_panel_alpha < 0) {
    hud->caption_panel_alpha = 0;
    hud->caption_panel_step = 0;
    hud->fielder_map_step = 10; // the fielder map fades in once the caption has gone
  }
  hud->caption_panel_alpha = std::min(hud->caption_panel_alpha, 128);
  if (hud->caption_panel_alpha == 0) return 0;
  // At full alpha the hold counts down from 100, and it also counts while fading. When it reaches
  // 0, the fade-out starts at -10 a frame, taking 13 frames from 128 to below zero, and the hold
  // is reset for the next caption.
  if (hud->caption_panel_alpha == 128 && hud->caption_hold <= 0) {
    hud->caption_panel_step = -10;
    hud->caption_hold = 100;
  } else {
    --hud->caption_hold;
  }
  const int a = hud->caption_panel_alpha;
  // The flag is raised only around this frame draw, so DrawPanelFrame sees 1 only here.
  caption_frame_mode = 1;
  DrawPanelFrame(hud, 11, 0, {4, 11, 12, 3}, "", "", a);
  caption_frame_mode = 0;
  // The names are read only while the caption shows, and only through cards that are set.
  char bowler[TEXT_MAX];
  char batsman[TEXT_MAX];
  upper_name(current_bowler != nullptr ? card_player(*current_bowler) : nullptr, bowler);
  upper_name(striker != nullptr ? card_player(*striker) : nullptr, batsman);
  // Room for two 99-character names, " to bowl to " and the terminator: 99 + 99 + 12 + 1 = 211 of
  // 216 bytes.
  char caption[2 * TEXT_MAX + 16];
  std::snprintf(caption, sizeof caption, "%s to bowl to %s", bowler, batsman);
  const int px = page_x_offset();
  const int b = bottom_y_offset();
  DrawOverlayText(hud, px + 196, b + 363, with_alpha(COLOUR_WHITE, a), 1, caption);
  const int inn = innings_index();
  char score[TEXT_MAX];
  std::snprintf(score, sizeof score, "%s %d/%d", team_text(team_name_caps, bat_teamnum(inn)),
                g.game_score[inn], g.game_wickets[inn]);
  DrawOverlayText(hud, px + 196, b + 410, with_alpha(COLOUR_WHITE, a), 1, score);
  char over[TEXT_MAX];
  format_over_ordinal(over, sizeof over);
  DrawOverlayTextRightAligned(hud, px + 489, b + 410, with_alpha(COLOUR_WHITE, a), 1, over);
  return 0;
}

// Fits a caption line into the score panel by cutting characters from just before its figure. The
// figure is the blank-led tail that keep_figure takes from the line's last four characters.
void ShortenCaptionLine(char* const text, const int width) {
  size_t n = std::strlen(text);
  const auto keep_figure = [&](char* end) {
    // The last four characters with a blank before them, as many as are not blank plus one.
    char tail[6] = {' ', 0, 0, 0, 0, 0};
    // A line ending "  12" gives k = 2 and the figure " 12"; a line ending "d 12" gives k = 3 and
    // "d 12".
    std::memcpy(tail + 1, end - 4, 4);
    int k = 0;
    for (int i = 1; i <= 4; ++i) k += tail[i] != ' ';
    return std::string(tail + 4 - k, static_cast<size_t>(k + 1));
  };
  // A line starting "Requir" keeps only "Req" and its figure, so a line whose last four characters
  // are "  12" becomes "Req:  12". The n - 2 bytes are the room from text + 3 up to the old
  // terminator.
  if (n >= 6 && std::strncmp(text, "Requir", 6) == 0) {
    const std::string figure = keep_figure(text + n);
    std::snprintf(text + 3, n - 2, ": %s", figure.c_str());
    return;
  }
  int current = width;
  // Each pass copies the figure one place left over the character before it and drops the last
  // character, then measures again. It stops at a width of 54 or less, or at six characters.
  // "ABCDEFG 12" becomes "ABCDEF 12".
  while (current > 54 && n > 6) {
    const std::string figure = keep_figure(text + n);
    std::memcpy(text + n - 1 - figure.size(), figure.data(), figure.size());
    text[--n] = '\0';
    current = MeasureOverlayGlyphs(text, 1);
  }
  // A leading star moves one place right over the second character, and a blank takes its place.
  if (text[0] == '*' && n >= 2) {
    text[1] = '*';
    text[0] = ' ';
  }
}

int DrawScorePanel(HudOverlay* const hud) {
  // The panel's alpha moves by its step, held between 0 and 128; at 0 nothing of the panel is
  // drawn, the score included.
  hud->score_panel_alpha = std::clamp(hud->score_panel_alpha + hud->score_panel_step, 0, 128);
  if (hud->score_panel_alpha == 0) return 0;
  const int a = hud->score_panel_alpha;
  float& extent = hud->score_panel_extent;
  const float target = hud->score_panel_target;
  // The extent steps 0.05 a frame toward the target and is held to 0 to 0.6. It snaps to the
  // target once within 0.05, so it cannot hover around it.
  if (extent < target)
    extent += 0.05f;
  else if (extent > target)
    extent -= 0.05f;
  extent = std::clamp(extent, 0.0f, 0.6f);
  if (std::abs(extent - target) < 0.05f) extent = target;

  const int w = hud_screen_width();
  const OverlayTexture& s1 = OVERLAY_TEXTURE[OVL_SCORE1];
  const int x0 = w - 160, x1 = w - 144 + s1.width;
  picture(hud, OVL_SCORE1, {x0, 16, x1, 16 + s1.height / 2}, a, 0.0f, 0.5f);
  const int y = 16 + s1.height / 2;
  const int h3 = OVERLAY_TEXTURE[OVL_SCORE3].height;
  // Above 0.5, the middle picture grows to 2 × height × (extent - 0.5), showing v from 1 - extent
  // to 0.5, with the bottom picture's top half under it; a 64-pixel middle at 0.6 gives 12 pixels.
  // At 0.5 or less, only the bottom picture is drawn, stretched to 2 × height × extent.
  if (extent > 0.5f) {
    const int y2 =
        y + static_cast<int>(2.0f * static_cast<float>(OVERLAY_TEXTURE[OVL_SCORE2].height) * (extent - 0.5f));
    picture(hud, OVL_SCORE2, {x0, y, x1, y2}, a, 1.0f - extent, 0.5f);
    picture(hud, OVL_SCORE3, {x0, y2, x1, y2 + h3 / 2}, a, 0.0f, 0.5f);
  } else if (extent > 0.0f) {
    picture(hud, OVL_SCORE3, {x0, y, x1, y + static_cast<int>(2.0f * static_cast<float>(h3) * extent)}, a);
  }
  const int inn = innings_index();
  char score[TEXT_MAX];
  std::snprintf(score, sizeof score, "%s %d/%d", team_text(team_code, bat_teamnum(inn)), g.game_score[inn],
                g.game_wickets[inn]);
  DrawOverlayTextRightAligned(hud, w - 28, 24, with_alpha(COLOUR_WHITE, a), 2, score);

  const RunningState& running = the_game()->running;
  if (running.fielding_view) {
    // Without MODULATE_2X support, the run call's quad gets bilinear filtering and texture-alpha
    // blending set here.
    if (!g_canMod2X) {
      engine_set_filter_mode(FilterMode::BILINEAR);
      engine_set_colour_op(ColourOp::BLEND_TEXTURE_ALPHA);
      engine_set_alpha_op(AlphaOp::MODULATE);
    }
    char call[TEXT_MAX] = "";
    if (running.run_assist_signal == 1) {
      DrawOverlayQuad(hud, {20, 150, 150, 179}, Colour{0, 0, 254, 140});
      const FieldingState& fielding = the_game()->fielding;
      // The runs are estimated 10 ticks ahead of the ticks since the hit; 0 or 1 reads RUN and
      // more reads RUNS.
      const int runs = get_runs_available(&fielding, fielding.ticks_since_hit + 10);
      std::snprintf(call, sizeof call, "%d%s", runs, runs < 2 ? " RUN AVAILABLE" : " RUNS AVAILABLE");
    } else if (running.run_assist_signal == 2) {
      DrawOverlayQuad(hud, {20, 150, 150, 179}, Colour{254, 0, 0, 140});
      std::strcpy(call, "NO RUN");
    }
    // Signals 1 and 2 write a call centred on x 82; any other signal leaves the call empty, so
    // nothing is drawn.
    if (call[0] != '\0')
      DrawOverlayText(hud, 82 - MeasureOverlayText(hud, 1, call) / 2, 157, Colour{254, 254, 254, a}, 1, call);
  }

  char line1[HUD_CAPTION_CHARS + 1];
  char line2[HUD_CAPTION_CHARS + 1];
  caption_text(hud->caption_line1, line1);
  caption_text(hud->caption_line2, line2);
  // A single line sits at y 52, while two lines sit at 50 and 64.
  if (line2[0] == '\0') {
    DrawOverlayTextRightAligned(hud, w - 28, 52, with_alpha(COLOUR_WHITE, a), 1, line1);
    return 0;
  }
  // The shortening writes back: the line stays short until the next caption.
  char* const fields[2] = {hud->caption_line1, hud->caption_line2};
  char* const lines[2] = {line1, line2};
  for (int i = 0; i < 2; ++i) {
    const int width = MeasureOverlayGlyphs(lines[i], 1);
    // A line wider than 72 pixels is shortened and written back into the record, so the next frame
    // measures the short text and does not cut it again.
    if (width > 72) {
      ShortenCaptionLine(lines[i], width);
      std::strncpy(fields[i], lines[i], HUD_CAPTION_CHARS);
    }
  }
  DrawOverlayTextRightAligned(hud, w - 28, 50, with_alpha(COLOUR_WHITE, a), 1, line1);
  DrawOverlayTextRightAligned(hud, w - 28, 64, with_alpha(COLOUR_WHITE, a), 1, line2);
  return 0;
}

int DrawBowlingMeter(HudOverlay* const hud) {
  // The value is held to 0 to 1 and the alpha to 0 to 64 before anything is drawn.
  hud->meter_value = std::clamp(hud->meter_value, 0.0f, 1.0f);
  hud->meter_alpha = std::clamp(hud->meter_alpha + hud->meter_alpha_step, 0, 64);
  if (hud->meter_alpha == 0) return 0;
  const int a = hud->meter_alpha;
  const int b = bottom_y_offset();
  // The fill is up to 104 pixels, and the v range shown is 0.8125 × value, where 0.8125 = 104/128.
  // A value of 0.5 fills 52 pixels showing v 0.59375 to 1.
  const int fill = static_cast<int>(hud->meter_value * 104.0f);
  picture(hud, OVL_BOWL2, {14, b + 464 - fill, 142, b + 464}, a, 1.0f - hud->meter_value * 0.8125f, 1.0f);
  // Style 1 picks the C frame, style 2 the B frame and any other style the A frame.
  const int frame = hud->meter_style == 1 ? OVL_BOWL1C : hud->meter_style == 2 ? OVL_BOWL1B : OVL_BOWL1A;
  picture(hud, frame, {14, b + 338, 142, b + 464}, a);
  // The dot is the human bowler's spin or swing setting, kept by the aim
  // marker in pixels of the meter's circle (radius 28, y growing down).
  const BowlingMarker& marker = the_game()->marker;
  DrawOverlayEntry(hud, OVL_FIELD2, marker.spin_x + 67, marker.spin_y + b + 424, Colour{0, 0, 128, a});
  return 0;
}

int DrawPracticeBar(HudOverlay* const hud) {
  const float v = hud->practice_bar_value = std::clamp(hud->practice_bar_value, 0.0f, 1.0f);
  const int x = page_x_offset() + 64;
  const int a = hud->practice_bar_alpha;
  int f1, f2;
  float u1, u2;
  // The first 256 pixels, two thirds of the bar, fill the first picture, and the last 128 fill the
  // second. At v 0.5 that is 192 pixels with u 0.75; at v 0.9 the first is full and the second
  // gets 89 pixels with u 0.7.
  if (v < 2.0f / 3.0f) {
    f1 = static_cast<int>(v * 384.0f);
    u1 = v * 1.5f;
    f2 = 0;
    u2 = 0.0f;
  } else {
    f1 = 256;
    u1 = 1.0f;
    f2 = static_cast<int>(v * 384.0f - 256.0f);
    u2 = (v - 2.0f / 3.0f) * 3.0f;
  }
  picture(hud, OVL_TIME1, {x + 80, 8, x + 336, 72}, a, 0.0f, 0.5f);
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[OVL_TIME3], {x + 80, 8, x + 80 + f1, 64},
                    with_alpha(COLOUR_WHITE, a), {0.0f, 0.0f, u1, 0.5f});
  picture(hud, OVL_TIME2, {x + 336, 8, x + 464, 72}, a);
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[OVL_TIME4], {x + 336, 8, x + 336 + f2, 64},
                    with_alpha(COLOUR_WHITE, a), {0.0f, 0.0f, u2, 1.0f});
  return 0;
}

int DrawPracticeBowlerPicture(HudOverlay* const hud) {
  // Only the six bowler pictures: another value would name some other entry.
  if (hud->practice_picture < 6 || hud->practice_picture > 11) return 1;
  const int w = hud_screen_width();
  const int h = hud_screen_height();
  // The entry is OVL_TIME3 plus the index, 6 to 11 entries past it; the function returns 1 whether
  // or not it draws.
  picture(hud, OVL_TIME3 + hud->practice_picture, {w - 248, h - 162, w - 8, h - 24}, 100);
  return 1;
}

int FielderMapX(const int object) {
  const CObject* const o = cobject_raw(object);
  // The scale is 16 world units per pixel, with x mirrored around 404, so an object at x 160 maps
  // to 394. A missing object sits at 404, or at 428 for y.
  return o != nullptr ? static_cast<int>(404.0f - o->position.x / 16.0f) : 404;
}

int FielderMapY(const int object) {
  const CObject* const o = cobject_raw(object);
  return o != nullptr ? static_cast<int>(428.0f - o->position.z / 16.0f) : 428;
}

int DrawFielderMap(HudOverlay* const hud) {
  // The alpha still moves while the map is disabled; being disabled only skips the drawing, which
  // returns 1.
  hud->fielder_map_alpha = std::clamp(hud->fielder_map_alpha + hud->fielder_map_step, 0, 64);
  if (hud->fielder_map_alpha == 0) return 0;
  if (hud->fielder_map_enabled == 0) return 1;
  const int a = hud->fielder_map_alpha;
  const int w = hud_screen_width();
  const int h = hud_screen_height();
  const OverlayTexture& map = OVERLAY_TEXTURE[OVL_FIELD1];
  DrawOverlaySprite(hud, &map, {w - 128, h - 128, w - 127 + map.width, h - 127 + map.height},
                    Colour{148, 148, 148, a}, UV_FLIPPED);
  engine_set_colour_op(ColourOp::MODULATE);
  const OverlayTexture& dot = OVERLAY_TEXTURE[OVL_FIELD2];
  const auto draw = [&](const int object, const Colour colour) {
    // Map coordinates move to the bottom-right corner and follow the screen size, so at 640 by 480
    // an object at the origin lands at 570, 409.
    const int x = FielderMapX(object) + 166 + w - 640;
    const int y = FielderMapY(object) - 19 + h - 480;
    DrawOverlaySprite(hud, &dot, {x, y, x + dot.width + 1, y + dot.height + 1}, colour, UV_FLIPPED);
  };
  // The bowler's dot gets one and a half times the alpha, which is 96 at full.
  draw(INDEX_BOWLER, Colour{255, 25, 25, static_cast<int>(1.5f * static_cast<float>(a))});
  for (int object = 6; object <= 15; ++object) draw(object, Colour{100, 150, 250, a});
  const Colour batsman{80, 100, 255, a};
  draw(INDEX_BATSMAN_1, batsman);
  draw(INDEX_BATSMAN_2, batsman);
  // The ball is shown only while the fielding module's map_ball is set.
  if (GetFieldingModule()->map_ball != 0) draw(INDEX_BALL, Colour{128, 255, 128, a});
  return 0;
}

void DrawReplayCameraLabel(HudOverlay* const hud) {
  const char* const label = s_label_source != nullptr ? s_label_source() : get_replay_camera_label();
  const auto same = [](const char* a, const char* b) {
    return a == b || (a != nullptr && b != nullptr && std::strcmp(a, b) == 0);
  };
  // The first label seen is adopted without a fade.
  if (s_replay_label_shown == nullptr) s_replay_label_shown = label;
  // A new label while no fade runs restarts the counter. At counts 1 to 4 the old label fades out
  // by (5 - count) × 0.2, at 5 the new one is adopted, and at 6 to 10 it fades in by (count - 5) ×
  // 0.2: ten frames in all.
  if (!same(s_replay_label_shown, label) && s_replay_label_fade == 10) s_replay_label_fade = 0;
  if (s_replay_label_fade == 5) s_replay_label_shown = label;
  if (s_replay_label_fade < 10) ++s_replay_label_fade;
  const bool old = s_replay_label_fade < 5;
  const float factor = old ? static_cast<float>(5 - s_replay_label_fade) * 0.2f
                           : static_cast<float>(s_replay_label_fade - 5) * 0.2f;
  const char* const text = old ? s_replay_label_shown : label;
  const int a = hud->replay_panel_alpha;
  DrawOverlaySprite(hud, nullptr, {20, 20, 140, 47},
                    Colour{0, 0, 128, static_cast<int>(static_cast<float>(a) / 128.0f * 80.0f)});
  // A null label leaves the box on its own.
  if (text != nullptr)
    DrawOverlayText(hud, 75 - MeasureOverlayText(hud, 1, text) / 2, 29,
                    with_alpha(COLOUR_WHITE, static_cast<int>(static_cast<float>(a) * factor)), 1, text);
}

void StartMatchTitleBanner(HudOverlay*, const int frames) {
  s_banner_frame = 0;
  s_banner_alpha = 0;
  s_banner_frames = frames;
}

void StopMatchTitleBanner() { s_banner_frame = s_banner_frames = s_banner_alpha = 0; }

void DrawMatchTitleBanner(HudOverlay* const hud) {
  // A negative alpha left by the fade-out is lifted to 0 on the next call.
  if (s_banner_alpha < 0) s_banner_alpha = 0;
  // The alpha changes before drawing: +10 for the first ten frames, and -10 once frame + 10 passes
  // the length. For 120 frames, frames 0 to 9 rise to 100, frames 111 to 119 fall to 10, and from
  // 120 on nothing is drawn.
  if (s_banner_frame >= s_banner_frames) return;
  if (s_banner_frame + 10 > s_banner_frames)
    s_banner_alpha -= 10;
  else if (s_banner_frame < 10)
    s_banner_alpha += 10;
  const int w = hud_screen_width();
  const int h = hud_screen_height();
  char text[2 * TEXT_MAX];
  const Colour band{0, 32, 72, s_banner_alpha};
  DrawOverlaySprite(hud, nullptr, {0, 26, w, 52}, band);
  std::snprintf(text, sizeof text, "%s v %s", team_text(team_name_short, g.team1),
                team_text(team_name_short, g.team2));
  DrawOverlayTextCentred(hud, w / 2, 28, with_alpha(COLOUR_WHITE, s_banner_alpha), 0, text);
  DrawOverlaySprite(hud, nullptr, {0, h - 46, w, h - 20}, band);
  std::snprintf(text, sizeof text, "at %s",
                g.ground >= 0 && g.ground < GROUND_COUNT ? ground_name[g.ground] : "");
  DrawOverlayTextCentred(hud, w / 2, h - 42, with_alpha(COLOUR_WHITE, s_banner_alpha), 0, text);
  ++s_banner_frame;
}

// ---- The run radar: the two batsmen between the creases, top left.

void DrawRunRadar(const int x, const int y) {
  DrawRunRadarBackground(x, y);
  DrawRunRadarPlayers(INDEX_BATSMAN_1, x, y);
  DrawRunRadarPlayers(INDEX_BATSMAN_2, x, y);
}

void DrawRunRadarBackground(const int x, const int y) {
  const OverlayTexture& t = OVERLAY_TEXTURE[OVL_RUNRADAR1];
  DrawOverlaySprite(&the_game()->hud, &t, {x, y, x + t.width, y + t.height},
                    Colour{255, 255, 255, the_game()->hud.fielder_map_alpha}, UV_FLIPPED);
}

void RunRadarPosition(const int x, const int y, int* const px, int* const py, const int object) {
  const CObject* const o = cobject_raw(object);
  const float ox = o != nullptr ? o->position.x : 0.0f;
  // z is held to -130 to 130. Half the width is covered per 35 units of x and half the height per
  // 160 units of z, both mirrored, so with a 64-wide radar x 35 lands 32 pixels left of the
  // centre. A missing object sits at the centre.
  const float oz = std::clamp(o != nullptr ? o->position.z : 0.0f, -130.0f, 130.0f);
  const OverlayTexture& t = OVERLAY_TEXTURE[OVL_RUNRADAR1];
  const int half_w = t.width / 2;
  const int half_h = t.height / 2;
  *px = static_cast<int>(static_cast<float>(x + half_w) - static_cast<float>(half_w) * 0.028571429f * ox);
  *py = static_cast<int>(static_cast<float>(y + half_h) - static_cast<float>(half_h) * 0.00625f * oz);
}

void DrawRunRadarDot(const int px, const int py, const Colour colour) {
  DrawOverlayEntry(&the_game()->hud, OVL_RUNRADAR2, px - 3, py - 5, colour);
}

void DrawRunRadarPlayers(const int object, const int x, const int y) {
  int px = 0, py = 0;
  RunRadarPosition(x, y, &px, &py, object);
  // Batsman 1 is drawn yellow and the other white, both at the fielder map's alpha like the
  // background, so the whole radar fades with the map.
  const int blue = object == INDEX_BATSMAN_1 ? 0 : 255;
  DrawRunRadarDot(px, py, Colour{255, 255, blue, the_game()->hud.fielder_map_alpha});
}
