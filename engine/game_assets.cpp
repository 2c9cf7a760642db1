// The match assets of the whole run: made once at start-up, released at shutdown.
#include "app/game_object.h"
#include "engine/engine.h"
#include "engine/grounds.h"

int LoadGameAssets(GameObject* const game) {
  game->match_display.match_state = 0;
  engine_init(game);
  engine_update(game);
  CameraShotQueue(game);
  load_shared_models(game);
  InitHud(&game->hud);
  return 0;
}

void UnloadGameAssets(GameObject* const game) {
  ReleaseHud(&game->hud);
  engine_close(game);
}
