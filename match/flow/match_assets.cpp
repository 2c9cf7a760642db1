/*
 * Builds and tears down the match assets that last the whole run. LoadGameAssets starts and steps
 * the engine, places play at the first end, queues the camera shots, applies the engine's camera
 * and light presets, loads the shared models, makes the in-match menus and resets the in-match
 * settings. UnloadGameAssets releases those menus and the HUD before closing the engine.
 */
#include "match/flow/match_assets.h"

#include "app/game_object.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/manual_camera.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"

#include <cstdlib>

int LoadGameAssets(GameObject* const game) {
  game->match_display.match_state = 0;
  engine_init(game);
  engine_update(game);
  start_at_first_end(game);
  CameraShotQueue(game);
  CameraViewState& view = game->camera_view;
  view.view_preset = {game->engine.camera, 1, 0, 0};
  ApplyViewPreset(&view.view_preset);
  view.light_preset = {game->engine.preset_lights, 1, 0, 0};
  ApplyLightPresetOnce(&view.light_preset);
  load_shared_models(game);
  // Any menus from an earlier call are released before new ones are made.
  DestroyGameMenus(game->options.menu_state);
  std::free(game->options.practice_menu);
  game->options.menu_state = CreateGameMenus(game);
  game->options.practice_menu = CreatePracticeMenu(game);
  // The in-match settings start in kilometres, with the computer fielding and no autoplay.
  game->speed_units = 0;
  game->options.manual_fielding[0] = game->options.manual_fielding[1] = 0;
  game->options.autoplay_target = AUTOPLAY_NONE;
  InitHud(&game->hud);
  return 0;
}

void UnloadGameAssets(GameObject* const game) {
  DestroyGameMenus(game->options.menu_state);
  // The pointers are cleared so nothing keeps using the released menus.
  game->options.menu_state = nullptr;
  std::free(game->options.practice_menu);
  game->options.practice_menu = nullptr;
  ReleaseHud(&game->hud);
  engine_close(game);
}
