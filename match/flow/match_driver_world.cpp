// The 3D side of a shown match as the driver sees it: building the ground
// before the first innings, holding the loading picture over the first
// delivery, releasing the ground and handing the display back to the front
// end.  A simulated match never comes here.
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/trace.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/render_models.h"
#include "engine/textures.h"
#include "frontend/frontend.h"
#include "ingame_ui/ingame_ui.h"
#include "match/ball_sim.h"
#include "match/conditions.h"
#include "match/fe_settings.h"
#include "match/flow/internal/match_driver_internal.h"
#include "match/flow/loading_screen.h"
#include "match/flow/match_driver.h"
#include "match/flow/match_loop.h"
#include "match/flow/practice.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "match/video_screens.h"
#include "platform/d3d8_hooks.h"
#include "platform/frame_memory.h"
#include "sound/sound.h"

#include <cstdio>

namespace {

// Wear-table variants by pitch kind: three for Damp, Hard, Dusty and HardWI,
// one for Green, two for the others.
int wear_variants(const int pitch) {
  switch (pitch) {
  case PITCH_DAMP:
  case PITCH_HARD:
  case PITCH_DUSTY:
  case PITCH_HARD_WI:
    return 3;
  case PITCH_GREEN:
    return 1;
  default:
    return 2;
  }
}

constexpr float LOADING_HOLD_SECONDS = 60.0f;
constexpr int VIDEO_SCREEN_TARGET_SIZE = 128; // pixels, square, when the screen has no picture
constexpr int SHADOW_TARGET_SIZE = 128;
constexpr uint8_t SHADOWS_PROJECTED = 2;
constexpr int LOAD_BAR_STEPS = 790;
constexpr int NETS_SKY = 10; // the sky texture set of the nets

// The front end and the match draw with few programs in common: one side's
// go when the other takes over, and the heap pages freed go back to the system.
void hand_over_memory() {
  d3d8_forget_programs(*Global::GetDevicePtr());
  platform_give_back_free_memory();
}

} // namespace

void build_match_world() {
  GameObject* const game_object = theGAME();
  VenueState& venue = game_object->venue;
  if (g.resume_state == RESUME_IN_MATCH) {
    venue.pitch_wear_stage = g.resume_wear_stage;
    venue.pitch_wear_variant = g.resume_wear_variant;
  } else {
    venue.pitch_wear_variant = rand_mod(wear_variants(g.pitch));
    venue.pitch_wear_stage = 1;
  }

  CMenuManager* const fe = MenuMgr();
  fe->ReleaseResources();
  fe->SetActive(0);
  Drawing::ReleaseLoadingImage();
  hand_over_memory();
  venue.venue_index =
      g.tmnt_mode != TMNT_SINGLE && g.match < sizeof g.fixture_ground ? g.fixture_ground[g.match] : g.ground;
  sound_exit_front_end(); // the front end's sounds go with it
  show_loading_screen();

  LoadThirdUmpireBoard(game_object, 31);
  LoadThirdUmpireBoard(game_object, 30);
  LoadThirdUmpireBoard(game_object, 32);
  LoadDuckTextures();
  if (g.resume_state == RESUME_IN_MATCH && g.tmnt_mode == TMNT_SINGLE) {
    venue.venue_index = g.ground;
    g.sky = g.resume_sky;
  }
  venue.pitch_kind = g.pitch;
  trace("selecting stadium : %d\n", venue.venue_index);
  if (venue.venue_index < 0 || venue.venue_index >= GROUND_COUNT) venue.venue_index = 0;
  trace("selecting stadium : %s\n", ground_name[venue.venue_index]);
  // The nets: their own stadium, the practice strip and its sky, by day.
  const bool nets = g.resume_state == RESUME_NETS;
  if (nets) {
    venue.venue_index = GROUND_NETS;
    venue.pitch_kind = PITCH_PRACTICE;
    venue.sky_index = NETS_SKY;
  }

  load_stadium_shade(stadium_shade(venue.venue_index));
  texture_load(0, 0, TEXTURE_SLOT_BLOB_SHADOW, "gfx\\shadow.tex");
  shadow_quad_reset();
  // Faces, numbers and skins afresh: the last match's clean-up released every texture.
  ResetPlayerAppearance();
  LoadStumpModels(game_object);
  GroundLoaderState* const loader = GetGroundState();
  *loader = GroundLoaderState{venue.venue_index, venue.pitch_kind, 0};
  stadium_default_view(game_object, loader);
  load_stadium_models(game_object, loader, venue.venue_index);
  if (venue.venue_index == 18 || venue.venue_index == 19) {
    if (venue.pitch_kind == PITCH_HARD) venue.pitch_kind = PITCH_HARD_WI;
    if (venue.pitch_kind == PITCH_DRY) venue.pitch_kind = PITCH_DRY_WI;
  }
  load_pitch_model(game_object, loader, venue.pitch_kind);
  load_horizon_model(g.sky == SKY_NIGHT && !nets ? 1 : 0);
  LoadSkyTextures(game_object, venue.sky_index);
  LoadMiscModels(game_object, match_is_unlimited() ? 0 : 1);
  world_loaded = 1;
  g.view_match = 1;
}

void hold_loading_picture() {
  UpdateFrameTimer();
  float waited = 0.0f;
  for (;;) {
    UpdateFrameTimer();
    waited += *GetFrameTime();
    if (sound_api_fatal_error != 0 || waited > LOADING_HOLD_SECONDS) {
      trace("SOUND:  Releasing the loading screen due to fatal error in sound loading.");
      break;
    }
    if (sound_commentary_banks_ready()) {
      trace("SOUND:  Releasing the loading screen, the sounds are loaded up and ready to go.");
      break;
    }
    if (!sound_engine_present()) break;
    sound_dispatch();
    UpdateFrameTimer();
    ++load_bar_pos;
    set_load_progress(load_bar_pos, LOAD_BAR_STEPS);
  }
  EndLoad();
  if (play_mode != PLAY_SIMULATED) {
    Drawing::ReleaseLoadingImage();
    // The bar and spinner came through the front end's texture cache, which
    // ages nothing while the match plays: they go with the picture.
    GetTextureManager()->Clear();
    engine_resize(FE_SETTINGS.reswidth, FE_SETTINGS.resheight, FE_SETTINGS.resdepth);
    // The video screens draw their live picture into 2950 too, so either
    // option makes it; without it they keep their own texture.
    const DisplayOptions& display = theGAME()->display;
    if ((display.video_screens != 0 || display.third_umpire_pip != 0) && theGAME()->flow.nets == 0)
      if (texture_create_render_target(TEXTURE_SLOT_VIDEO_SCREEN, 0, 0) != 0) // the screen picture's own size
        texture_create_render_target(TEXTURE_SLOT_VIDEO_SCREEN, VIDEO_SCREEN_TARGET_SIZE,
                                     VIDEO_SCREEN_TARGET_SIZE);
    if (FE_SETTINGS.shadows == SHADOWS_PROJECTED)
      texture_create_render_target(TEXTURE_SLOT_SHADOW_TARGET, SHADOW_TARGET_SIZE, SHADOW_TARGET_SIZE);
  }
}

void release_match_world() {
  GameObject* const game_object = theGAME();
  ReleaseDuckTextures();
  release_match_objects(game_object);
  UnloadThirdUmpireBoard(game_object);
  UnloadMiscModels(game_object);
}

void return_to_front_end() {
  hand_over_memory(); // what the match freed
  engine_resize(640, 480, 16);
  CMenuManager* const fe = MenuMgr();
  fe->RestoreResources();
  UpdateFrameTimer();
  UpdateFrameTimer();
  fe->SetLoadPending(1);
  if (CMenuScreen* const screen = fe->GetSafeActiveScreen()) {
    screen->SetInTransition(1);
    screen->TransitionIn();
  }
  engine_update(theGAME());
  fe->IgnoreNextCancel();
}
