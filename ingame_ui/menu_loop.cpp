// The modal menu loop: while a menu is open the match stands still, and this
// loop pumps the window messages, redraws the frozen scene with the menu over
// it and feeds the pad to the menu until it closes.
#include "app/d3d_device.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/objects.h"
#include "engine/replay_history.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/hud_panels.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/replay_state.h"
#include "match/results.h"
#include "sound/sound.h"

#include <cstring>

// Set to 1 by OpenGamePausedMenu for as long as its menu loop runs, and back to 0 when the loop
// returns.
int32_t paused_menu_open = 0;

namespace {

// The buttons that restart a time-out.
constexpr int kMenuButtons[] = {PAD_X, PAD_U, PAD_D, PAD_L, PAD_T, PAD_R};

// The frozen scene draws the stumps and players in the match frame's order,
// then these.
constexpr int kFrozenProps[] = {INDEX_BAT_1, INDEX_BAT_2, INDEX_BALL};
// In the nets the frozen scene draws only these objects, in this order, and then the video screen,
// instead of the match frame's full order.
constexpr int kFrozenPracticePlayers[] = {INDEX_STUMPS_NEAR, INDEX_BATSMAN_1, INDEX_BOWLER, INDEX_BAT_1,
                                          INDEX_BALL};

// The three limited-overs graph rows of STATISTICS and their names.
struct GraphRow {
  int item;
  const char* text;
};
// When the overs are unlimited, adjust_statistics_menu gives these rows empty text and makes them
// unselectable; otherwise it writes their names back, so the rows follow each match's format.
constexpr GraphRow kLimitedOversGraphs[] = {
    {STATS_WORM, "WORM GRAPH"},
    {STATS_RUN_RATE, "RUN RATE GRAPH"},
    {STATS_MANHATTAN, "MANHATTAN GRAPH"},
};

// Callers test the result for null: with no device, the loop still runs the menu but draws
// nothing.
IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

void begin_frame() {
  if (IDirect3DDevice8* const d = device()) {
    // The colour target is cleared to opaque black and depth to 1.0, so each menu frame is drawn
    // from nothing.
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    d->BeginScene();
  }
}

// With present false the scene is ended but not shown, so a loop that is breaking off puts no
// half-drawn frame on screen.
void end_frame(const bool present) {
  IDirect3DDevice8* const d = device();
  if (d == nullptr) return;
  d->EndScene();
  if (present) d->Present(nullptr, nullptr, nullptr, nullptr);
}

void poll_pads(GameObject* const game) {
  if (game->engine.pads != nullptr) pad_poll(game->engine.pads);
}

// True as soon as any button on either pad counts as held; the loop uses it to end a demo.
bool any_button_held(GameObject* const game) {
  for (int button = 0; button < PAD_BUTTON_COUNT; ++button)
    if (!engine_pad_not_held(game, PAD_EITHER, button)) return true;
  return false;
}

// STATISTICS offers the three over-by-over graphs in limited-overs matches only.
void adjust_statistics_menu() {
  InGameMenu* const menu = game_menu(GM_STATISTICS);
  if (menu == nullptr) return;
  // The overs allowance is compared as an unsigned 16-bit value against OVERS_UNLIMITED, as
  // everywhere else in these menus.
  const bool limited = static_cast<uint16_t>(g.tmnt_overs) != OVERS_UNLIMITED;
  // Only the fourth layout value depends on the match kind: 9 with the graph rows and 7 without.
  SetInGameMenuLayout(menu, {5, 2, 9, limited ? 9 : 7, 64, 70, 64});
  for (const GraphRow& row : kLimitedOversGraphs) {
    InGameMenuItem* const item = game_menu_item(GM_STATISTICS, row.item);
    if (item == nullptr) continue;
    SetInGameMenuItemText(item, limited ? row.text : "");
    item->selectable = limited ? 1 : 0;
  }
}

void draw_scene_object(GameObject* const game, const int object) {
  // Objects with no record or no model are skipped quietly, so a scene with missing pieces still
  // draws the rest.
  if (CObject* const record = cobject_raw(object); record != nullptr && record->model != nullptr)
    engine_draw_object(game, object);
}

// Re-applies the camera preset the menu opened with.
void restore_camera(GameObject* const game) {
  UpdateCamera(game);
  // The preset is copied into a one-entry table, which SetCamera then re-applies between two
  // camera updates.
  CameraPreset kept = game->camera_view.last_preset;
  const CameraPresetTable table = {&kept, 1};
  SetCamera(0, &table);
  UpdateCamera(game);
}

void draw_frozen_scene(GameObject* const game) {
  const bool practice = theGAME()->flow.nets != 0;
  // Without an object table, a camera or a device, no world is drawn, but the statistics menu is
  // still adjusted.
  const bool world = game->engine.cobject != nullptr && game->engine.camera != nullptr && device() != nullptr;
  if (world) {
    restore_camera(game);
    // Sky and horizon are drawn with an ALWAYS depth test so they never fail it; LESS_EQUAL then
    // restores normal depth testing for the ground.
    engine_set_zfunc(ZFunc::ALWAYS);
    if (!practice && floodlights_on != 1 && get_object_animate_flag(INDEX_SKY) == 1)
      draw_scene_object(game, INDEX_SKY);
    engine_set_wrap_v(false);
    draw_scene_object(game, INDEX_HORIZON);
    engine_set_wrap_v(true);
    engine_set_zfunc(ZFunc::LESS_EQUAL);
    if (practice) {
      // An alpha reference of 0 with GREATER drops fully transparent pixels of the nets stadium.
      engine_set_alpharef(0);
      engine_set_alphafunc(AlphaFunc::GREATER);
      draw_scene_object(game, INDEX_STADIUM);
    } else {
      draw_scene_object(game, INDEX_VIDEO_SCREEN);
      draw_scene_object(game, INDEX_STADIUM);
      if (floodlights_on == 1) draw_floodlights();
    }
    draw_scene_object(game, INDEX_PITCH);
    draw_scene_object(game, INDEX_ROPE);
  }
  // Outside the nets the STATISTICS rows are re-checked every frame, even when no world is drawn.
  if (!practice) {
    if (world && static_cast<uint16_t>(g.tmnt_overs) != OVERS_UNLIMITED) draw_thirty_yard_circle();
    adjust_statistics_menu();
  }
  if (!world) return;
  if (practice) {
    for (const int object : kFrozenPracticePlayers) DrawFrozenSceneObject(game, object);
    draw_scene_object(game, INDEX_VIDEO_SCREEN);
  } else {
    for (const int object : FIELD_OBJECT_ORDER) DrawFrozenSceneObject(game, object);
    for (const int object : kFrozenProps) DrawFrozenSceneObject(game, object);
  }
}

// The 2D states the menu is drawn with.
void set_menu_draw_states() {
  engine_set_alphablend(true);
  if (g_canMod2X) {
    engine_set_colour_op(ColourOp::SELECT_ARG1);
    engine_set_alpha_op(AlphaOp::MODULATE_2X);
  } else {
    engine_set_filter_mode(FilterMode::BILINEAR);
    engine_set_colour_op(ColourOp::BLEND_TEXTURE_ALPHA);
    engine_set_alpha_op(AlphaOp::SELECT_ARG1);
  }
  engine_set_lighting(false);
  engine_set_vertex_shader(ENGINE_SHADER_SCREEN);
}

void draw_menu(GameObject* const game, InGameMenu* const menu) {
  HudOverlay& hud = game->hud;
  set_menu_draw_states();
  DrawInGameMenu(menu);
  if (std::strcmp(menu->title, "FIELDING EDITOR") != 0 && theGAME()->flow.nets == 0) {
    const InGameMenuLayout& l = menu->layout;
    // Panel values are in 32-pixel units. For example, with panel_x 5 and panel_width 9 the prompt
    // starts at 160 + 144 - 111 = 193, plus the page offset, and its box is 256 by 24 pixels.
    const int x0 = l.panel_x * 32 + l.panel_width * 32 / 2 - 111 + page_x_offset();
    const int y0 = (l.panel_y + l.panel_height) * 32 - 32 + page_y_offset();
    DrawContinuePrompt({x0, y0, x0 + 256, y0 + 24}, with_alpha(COLOUR_WHITE, hud.menu_fade_level));
  }
  if (hud.graph_shown == 1) DrawGraphPage(hud.graph_page);
  engine_set_lighting(true);
}

} // namespace

// During a replay, or while a scene replay is shown, the object plays its recorded motion.
// Otherwise it is animated, a batsman with his own bat as partner. The stadium is always drawn;
// any other object is drawn in a replay without a scene, or when its animate flag is 1.
void DrawFrozenSceneObject(GameObject* const game, const int object) {
  CObject* const record = cobject_raw(object);
  if (record == nullptr) return;
  const bool replay = is_replay_playing(game) != 0;
  const bool scene = game->flow.scene_replay_shown != 0;
  if (replay || scene) {
    replay_play(record);
  } else {
    CObject* const partner = object == INDEX_BATSMAN_1   ? cobject_raw(INDEX_BAT_1)
                             : object == INDEX_BATSMAN_2 ? cobject_raw(INDEX_BAT_2)
                                                         : nullptr;
    if (record->ac != nullptr) cobject_animate(record, partner);
  }
  if (object == INDEX_STADIUM || (replay && !scene) || get_object_animate_flag(object) == 1)
    draw_scene_object(game, object);
}

// Pad 0 is checked before pad 1, so if both hold Start or T, pad 0 wins; PAD_EITHER is returned
// when neither does.
int PickMenuPad(GameObject* const game) {
  for (const int pad : {0, 1})
    if (!engine_pad_not_held(game, pad, PAD_START) || !engine_pad_not_held(game, pad, PAD_T)) return pad;
  return PAD_EITHER;
}

// Each frame it pumps messages, polls the pads, draws the scene and the menu, and applies the menu
// change. It returns the result the state holds when the loop ends.
int RunGameMenu(InGameMenuState* const state, GameObject* const game, int timeout_frames) {
  // The loop itself sets only CLOSED, QUIT and TIMED_OUT; any other result, such as
  // MENU_RESULT_AUTOPLAY, must reach the state some other way while the loop runs.
  state->result = MENU_RESULT_CLOSED;
  // A timeout of zero or less means the menu waits for the user.
  const bool timed = timeout_frames > 0;
  poll_pads(game);
  if (theGAME()->flow.nets == 0) ResetGraphTeam();
  game->hud.graph_player = 0;
  SetInGameMenuSelection(state->menu, 0);
  FadeInGameMenuIn();
  IgnoreHeldPauseKey();

  bool clear_graph = true;
  for (;;) {
    // Messages are pumped until the queue stops reporting one, so a busy queue is drained before
    // the frame.
    int pumped = ENGINE_PUMP_MESSAGE;
    while (pumped == ENGINE_PUMP_MESSAGE) pumped = engine_message_pump(game);
    if (pumped == ENGINE_PUMP_QUIT) {
      // The program is quitting: the menu and the match end at once, drawing
      // nothing more, and the quit waits for the front-end loop.
      match_abort = MATCH_ABORT_QUIT;
      state->result = MENU_RESULT_QUIT;
      break;
    }
    // Sound is dispatched only on a frame where the pump reports idle.
    if (pumped == ENGINE_PUMP_IDLE) sound_dispatch();
    poll_pads(game);
    begin_frame();
    // In demo mode, any held button ends the match and restarts the scene. The frame is not
    // presented, and graph_shown is left as it is.
    if (g.demo_mode == 1 && any_button_held(game)) {
      match_abort = 1;
      stop_replay(game);
      flow_request(game->flow, FLOW_REQUEST_SCENE_RESTART);
      end_frame(false);
      state->result = MENU_RESULT_QUIT;
      clear_graph = false;
      break;
    }
    if (state->draw_scene) draw_frozen_scene(game);

    InGameMenu* const shown = state->menu;
    InGameMenu* const next = UpdateInGameMenu(shown, menu_pad);
    // Any of these buttons on the menu pad restarts the full countdown.
    if (timed)
      for (const int button : kMenuButtons)
        if (engine_pad_pressed(game, menu_pad, button)) timeout_frames = MENU_TIMEOUT_FRAMES;

    // A menu a handler queued in next_menu wins over what UpdateInGameMenu returned. A null return
    // starts the fade-out and stops the loop once it ends.
    if (state->next_menu != nullptr) {
      state->menu = state->next_menu;
      state->next_menu = nullptr;
    } else if (next != nullptr) {
      state->menu = next;
      // The fade-out starts once when keep_running has been cleared and no fade is already
      // running.
      if (state->keep_running == 0 && !IsInGameMenuFading()) FadeInGameMenuOut();
    } else {
      // Back on an empty stack, or a push on a full one.
      FadeInGameMenuOut();
      state->keep_running = 0;
    }

    if (state->menu == nullptr) {
      state->keep_running = 0;
    } else {
      // A menu just switched to starts on its first item.
      if (state->menu != shown) SetInGameMenuSelection(state->menu, 0);
      draw_menu(game, state->menu);
    }
    if (state->result == MENU_RESULT_AUTOPLAY) {
      end_frame(false);
      clear_graph = false;
      break;
    }
    if (state->menu != nullptr && (state->keep_running == 1 || IsInGameMenuFading()))
      FireInGameMenuFrameEvent(state->menu);
    // The count falls every frame, but it is tested only when timed. With a timeout of 1, the
    // first frame reaches 0 and the loop ends without presenting that frame.
    --timeout_frames;
    if (timed && timeout_frames <= 0) {
      state->result = MENU_RESULT_TIMED_OUT;
      end_frame(false);
      break;
    }
    if (practice_banner_shown) DrawPracticeBanner();
    end_frame(true);
    // The loop keeps going after keep_running is cleared until the fade finishes, so closing shows
    // the fade-out frames.
    if (state->keep_running != 1 && !IsInGameMenuFading()) break;
  }
  // The graph page is cleared unless the loop ended for autoplay or a demo exit.
  if (clear_graph) game->hud.graph_shown = 0;
  // The pad is released so the next opener chooses one afresh through choose_menu_pad.
  menu_pad = MENU_PAD_NONE;
  return state->result;
}
