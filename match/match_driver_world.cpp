// The 3D side of a shown match as the driver sees it: building the ground
// before the first innings, holding the loading picture over the first
// delivery, releasing the ground and handing the display back to the front
// end.  A simulated match never comes here.
#include "app/game_object.h"
#include "app/global.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "frontend/frontend.h"
#include "ingame_ui/ingame_ui.h"
#include "match/ball_sim.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/loading_screen.h"
#include "match/match.h"
#include "match/match_driver.h"
#include "match/match_driver_internal.h"
#include "match/match_loop.h"
#include "match/results.h"
#include "match/teams.h"
#include "match/video_screens.h"
#include "sound/sound.h"

#include <cstdio>

namespace {

// Wear-table variants by pitch kind: three for Damp, Hard, Dusty and HardWI,
// one for Green, two for the others.
int wear_variants(const int pitch) {
  // Used by build_match_world as the modulus of rand_mod, so the drawn wear variant lies in
  // 0..count-1; for example a Green pitch gets variant 0 every time, and a Dusty pitch gets 0, 1
  // or 2.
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

// hold_loading_picture waits this many seconds, summed from the frame timer's frame times, for the
// commentary banks; after that the match goes ahead without them.
constexpr float LOADING_HOLD_SECONDS = 60.0f;
// Denominator passed with load_bar_pos to set_load_progress; each pass of the hold loop moves the
// bar on by one step.
constexpr int LOAD_BAR_STEPS = 790;

} // namespace

void build_match_world() {
  GameObject* const game_object = theGAME();
  VenueState& venue = game_object->venue;
  // A match resumed in play keeps its saved wear stage and variant; any other match starts its
  // wear at stage 1 with a fresh variant drawn for the pitch kind.
  if (g.resume_state == RESUME_IN_MATCH) {
    venue.pitch_wear_stage = g.resume_wear_stage;
    venue.pitch_wear_variant = g.resume_wear_variant;
  } else {
    venue.pitch_wear_variant = rand_mod(wear_variants(g.pitch));
    venue.pitch_wear_stage = 1;
  }

  CMenuManager* const fe = MenuMgr();
  // The front end gives up its resources and goes inactive before the ground loads;
  // return_to_front_end restores them afterwards.
  fe->ReleaseResources();
  fe->SetActive(0);
  Drawing::ReleaseLoadingImage();
  // In a competition the ground comes from the fixture list when g.match lies within the array;
  // otherwise g.ground is used.
  venue.venue_index =
      g.tmnt_mode != TMNT_SINGLE && g.match < sizeof g.fixture_ground ? g.fixture_ground[g.match] : g.ground;
  show_loading_screen();

  LoadThirdUmpireBoard(game_object, 31);
  LoadThirdUmpireBoard(game_object, 30);
  LoadThirdUmpireBoard(game_object, 32);
  LoadDuckTextures();
  // A resumed single match goes back to its saved ground and sky; this happens after the loading
  // screen and boards, so only the loading steps below see the change.
  if (g.resume_state == RESUME_IN_MATCH && g.tmnt_mode == TMNT_SINGLE) {
    venue.venue_index = g.ground;
    g.sky = g.resume_sky;
  }
  venue.pitch_kind = g.pitch;
  trace("selecting stadium : %d\n", venue.venue_index);
  // An index outside the ground table falls back to ground 0 before ground_name and stadium_shade
  // read with it.
  if (venue.venue_index < 0 || venue.venue_index >= GROUND_COUNT) venue.venue_index = 0;
  trace("selecting stadium : %s\n", ground_name[venue.venue_index]);

  load_stadium_shade(stadium_shade(venue.venue_index));
  LoadStumpModels(game_object);
  // On grounds 18 and 19 a Hard or Dry pitch takes its WI kind; only venue.pitch_kind changes, and
  // g.pitch keeps the drawn kind.
  if (venue.venue_index == 18 || venue.venue_index == 19) {
    if (venue.pitch_kind == PITCH_HARD) venue.pitch_kind = PITCH_HARD_WI;
    if (venue.pitch_kind == PITCH_DRY) venue.pitch_kind = PITCH_DRY_WI;
  }
  // A night sky selects horizon model 1 and any other sky selects model 0; the misc models get 0
  // for an unlimited match and 1 for a limited one.
  load_horizon_model(g.sky == SKY_NIGHT ? 1 : 0);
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
      std::fputs("SOUND:  Releasing the loading screen due to fatal error in sound loading.\n", stdout);
      break;
    }
    if (sound_commentary_banks_ready()) {
      std::fputs("SOUND:  Releasing the loading screen, the sounds are loaded up and ready to go.\n", stdout);
      break;
    }
    // Without a sound engine there is nothing to wait for, so the loop ends at once.
    if (sound_engine == nullptr) break;
    sound_engine->dispatch();
    UpdateFrameTimer();
    ++load_bar_pos;
    set_load_progress(load_bar_pos, LOAD_BAR_STEPS);
  }
  EndLoad();
  // After EndLoad, any match that is not simulated drops the loading image and sets the engine to
  // the resolution in FE_SETTINGS.
  if (play_mode != PLAY_SIMULATED) {
    Drawing::ReleaseLoadingImage();
    engine_resize(FE_SETTINGS.reswidth, FE_SETTINGS.resheight, FE_SETTINGS.resdepth);
  }
}

// Frees what build_match_world and the match loaded: duck textures, match objects, the third
// umpire board and the misc models.
void release_match_world() {
  GameObject* const game_object = theGAME();
  ReleaseDuckTextures();
  release_match_objects(game_object);
  UnloadThirdUmpireBoard(game_object);
  UnloadMiscModels(game_object);
}

void return_to_front_end() {
  // The display goes back to 640x480 at 16-bit depth before the menu resources are restored.
  engine_resize(640, 480, 16);
  CMenuManager* const fe = MenuMgr();
  fe->RestoreResources();
  UpdateFrameTimer();
  UpdateFrameTimer();
  // The active screen, if there is one, plays its transition in, and one engine update runs before
  // control returns; the menu manager then ignores the next cancel.
  fe->SetLoadPending(1);
  if (CMenuScreen* const screen = fe->GetSafeActiveScreen()) {
    screen->SetInTransition(1);
    screen->TransitionIn();
  }
  engine_update(theGAME());
  fe->IgnoreNextCancel();
}
