// The sound interface: what every other subsystem calls.  It keeps three
// pieces of policy the engine does not know: sound given up for good
// (999993), no engine (do nothing, succeed), and the practice nets' filter;
// and it keeps the game-side copies of the three sound switches.
#include "sound/internal/sound_engine.h"
#include "sound/sound.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "match/fe_settings.h"

#include <cstdio>

// Any nonzero value makes every guarded call below trace its message and return SOUND_API_FATAL
// without touching the engine or the game state.
int32_t sound_api_fatal_error = 0;
// Set by sound_init_game, which returns at once on every later call while this stays nonzero.
int32_t sound_game_initialised = 0;
int32_t sound_channel_state = 0;

namespace {
// All game-side sound state lives in the current game object, and each call fetches it afresh.
MatchSoundState& state() { return theGAME()->sound; }

// Null until sound_set_play_observer installs one; while it is null, observe does nothing.
SoundPlayObserver observer = nullptr;
// Besides the names sound.h lists, comments are passed on as "comment" (the
// category, the voice as the path) and command lists as "batch" (entry count).
void observe(const char* const what, const int32_t number, const char* const path) {
  // A null path is passed on as an empty string, so the observer never receives nullptr.
  if (observer != nullptr) observer(what, number, path != nullptr ? path : "");
}

// Step 1 of every guarded function.
bool refused(const char* const text) {
  // Returns true only in the fatal state, after tracing the caller's text; each caller then
  // returns SOUND_API_FATAL.
  if (sound_api_fatal_error == 0) return false;
  trace("%s", text);
  return true;
}

// Effects the nets keep: the bat, the ball and the bowler.
bool practice_effect_allowed(const int32_t id) {
  // Example: ids 52 and 57 pass, while 53 through 56, 59, anything above 60 and any negative id
  // are dropped in the nets.
  return (id >= 0 && id <= 52) || id == 57 || id == 58 || id == 60;
}
} // namespace

void sound_set_play_observer(const SoundPlayObserver o) { observer = o; }

// Each guarded loader follows the same order: fatal check, observer report, engine call, success.
// A missing engine still returns 0.
int sound_load_primary_bank(const char* const name) {
  if (refused("SOUND ERROR:  Cannot load primary bank due to sound engine being in an error state!"))
    return SOUND_API_FATAL;
  observe("primary", 0, name);
  if (sound_engine != nullptr) sound_engine->load_primary_bank(name);
  return 0;
}

int sound_load_secondary_bank(const char* const name) {
  if (refused("SOUND ERROR:  Cannot load secondary bank due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  observe("secondary", 0, name);
  if (sound_engine != nullptr) sound_engine->load_secondary_bank(name);
  return 0;
}

int sound_load_expert_bank(const char* const name) {
  if (refused("SOUND ERROR:  Cannot load expert bank due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  observe("expert", 0, name);
  if (sound_engine != nullptr) sound_engine->load_expert_bank(name);
  // Recorded even with no engine, so the game side sees the banks as requested.
  state().banks_requested = 1;
  return 0;
}

int sound_load_player_names(const int32_t* const names) {
  if (refused("SOUND ERROR:  Cannot load player names due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  // The observer sees the list's first element; a null list is reported as 0.
  observe("names", names != nullptr ? names[0] : 0, nullptr);
  if (sound_engine != nullptr) sound_engine->load_player_names(names);
  return 0;
}

int sound_load_team_names(const int32_t home, const int32_t away) {
  // Traced before the fatal check, so the request is logged even when it is then refused.
  trace("SOUND:  Loading team names, home team ID is %d and away team ID is %d", home, away);
  if (refused("SOUND ERROR:  Cannot load team names due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  if (sound_engine != nullptr) sound_engine->load_team_names(home, away);
  return 0;
}

int sound_load_expert_team_names(const int32_t home, const int32_t away) {
  trace("SOUND:  Loading expert summariser team names, home team ID is %d and away team ID is %d", home,
        away);
  if (refused(
          "SOUND ERROR:  Cannot load expert team names due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  if (sound_engine != nullptr) sound_engine->load_expert_team_names(home, away);
  return 0;
}

int sound_load_ingame_bank(const char* const path) {
  trace("SOUND:  Loading %s for ingame bank.", path != nullptr ? path : "");
  if (refused("SOUND ERROR:  Cannot load ingame bank due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  if (sound_engine != nullptr) sound_engine->load_ingame_bank(path);
  return 0;
}

int sound_play_comment_primary(const int32_t category) {
  if (refused("SOUND ERROR:  Cannot play primary comment due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  observe("comment", category, "primary");
  if (sound_engine != nullptr) sound_engine->play_primary_comment(category);
  return 0;
}

int sound_play_comment_secondary(const int32_t category) {
  if (refused(
          "SOUND ERROR:  Cannot play secondary comment due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  observe("comment", category, "secondary");
  if (sound_engine != nullptr) sound_engine->play_secondary_comment(category);
  return 0;
}

int sound_play_comment_expert(const int32_t category) {
  if (refused("SOUND ERROR:  Cannot play expert comment due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  observe("comment", category, "expert");
  if (sound_engine != nullptr) sound_engine->play_expert_comment(category);
  return 0;
}

int sound_play_sfx_ingame(const int32_t id) {
  if (refused(
          "SOUND ERROR:  Cannot play ingame sound effect due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  // In the nets, a filtered effect returns success and is not reported to the observer.
  if (theGAME()->flow.nets && !practice_effect_allowed(id)) return 0;
  observe("sfx", id, nullptr);
  if (sound_engine != nullptr) sound_engine->play_ingame_sound(id);
  return 0;
}

int play_one_off(const int32_t kind, const char* const path) {
  if (refused("SOUND ERROR:  Cannot play one off sound due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  // In the nets, one-off sounds are dropped entirely, again returning success.
  if (theGAME()->flow.nets) return 0;
  trace("SOUND: In play_one_off with %s", path != nullptr ? path : "");
  observe("one_off", kind, path);
  if (sound_engine != nullptr) sound_engine->play_one_off(kind, path);
  return 0;
}

int sound_play_batch(const int32_t* const command_list) {
  if (refused("SOUND ERROR:  Cannot play batch commands due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  observe("batch", command_list != nullptr ? command_list[0] : 0, nullptr);
  if (sound_engine != nullptr) sound_engine->play_batch(command_list);
  return 0;
}

int sound_play_stream(const int32_t channel, const char* const path) {
  if (refused("SOUND ERROR:  Cannot start a sound stream due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  MatchSoundState& s = state();
  // practice_stream_allowed acts as a one-shot permit. It is cleared on every call that gets past
  // the fatal check, in the nets or not. In the nets, only the first stream after it is set gets
  // through.
  if (theGAME()->flow.nets && s.practice_stream_allowed == 0) return 0;
  s.practice_stream_allowed = 0;
  observe("stream", channel, path);
  if (sound_engine != nullptr) sound_engine->start_stream(channel, path);
  return 0;
}

int sound_stop_stream(const char* const name) {
  if (refused("SOUND ERROR:  Cannot stop a sound stream due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  if (sound_engine != nullptr) sound_engine->stop_stream(name);
  return 0;
}

int sound_unpause() {
  if (refused("SOUND ERROR:  Cannot unpause sound due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  // Only the game flag is cleared; the engine is not called.
  state().sound_paused = 0;
  return 0;
}

int sound_play_crowd_loop(const char* const path) {
  if (refused("SOUND ERROR:  Cannot play the crowd loop due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  observe("crowd_loop", 0, path);
  if (sound_engine != nullptr) sound_engine->play_crowd_loop(path);
  // Bounded: the name is 64 characters.
  MatchSoundState& s = state();
  // The name is kept even without an engine. snprintf truncates a longer path and always
  // terminates the buffer, and a null path stores an empty name.
  std::snprintf(s.crowd_loop_name, sizeof(s.crowd_loop_name), "%s", path != nullptr ? path : "");
  return 0;
}

int sound_stop_crowd_loop() {
  if (refused("SOUND ERROR:  Cannot stop the crowd loop due to sound engine being in a fatal error state!"))
    return SOUND_API_FATAL;
  if (sound_engine != nullptr) sound_engine->stop_crowd_loop();
  return 0;
}

int sound_init_game() {
  // Later calls succeed without resetting the switches, so toggles made during the game survive.
  if (sound_game_initialised) return 0;
  sound_reset_variables_new_game();
  MatchSoundState& s = state();
  // The front-end settings seed the game's three off-switches.
  s.commentary_off = FE_SETTINGS.disable_commentary;
  s.effects_off = FE_SETTINGS.disable_sfx;
  s.music_off = FE_SETTINGS.disable_music;
  sound_channel_state = 0;
  sound_game_initialised = 1;
  return 0;
}

void sound_stop_commentary() {
  // Returns silently in the fatal state, unlike the guarded calls, which trace and return an
  // error.
  if (sound_api_fatal_error != 0) return;
  if (sound_engine != nullptr) sound_engine->StopAllOfType(SOUND_TYPE_COMMENTARY);
  state().new_batsman_scene = 0;
}

void sound_enter_front_end() {
  trace("SOUND:  Entering the front end, setting up sound to do front end stuff.");
  MatchSoundState& s = state();
  // With music off, front_end_music_playing is left as it was and only the engine flag is cleared.
  if (s.music_off == 0) {
    s.front_end_music_playing = 1;
    if (sound_engine != nullptr) sound_engine->m_bFrontEndMusicOn = 1;
  } else if (sound_engine != nullptr) {
    sound_engine->m_bFrontEndMusicOn = 0;
  }
  if (sound_engine != nullptr) {
    // The engine flags mean on while the game copies mean off, hence the inversion.
    sound_engine->m_bCommentaryOn = s.commentary_off == 0 ? 1 : 0;
    sound_engine->m_bEffectsOn = s.effects_off == 0 ? 1 : 0;
    // Ingame sounds are unloaded before front-end sounds are loaded, so this path never holds both
    // sets at once.
    sound_engine->unload_ingame_sounds();
    sound_engine->load_front_end_sounds();
  }
  // The chained assignment clears four front-end flags in one statement.
  s.fe_sound_flag_a = s.fe_transition_sound_played = s.fe_sound_flag_c = s.fe_sound_flag_d = 0;
  s.in_front_end = 1;
}

void sound_exit_front_end() {
  if (sound_engine != nullptr) sound_engine->unload_front_end_sounds();
  MatchSoundState& s = state();
  s.front_end_music_playing = 0;
  s.in_front_end = 0;
}

void sound_front_end_music_mellow() {
  if (sound_engine != nullptr) sound_engine->switch_front_end_music();
}

void sound_front_end_music_main() {
  if (sound_engine != nullptr) sound_engine->switch_front_end_music();
}

void sound_toggle_front_end_music() {
  trace("SOUND:  Toggling front end music off/on.");
  MatchSoundState& s = state();
  // Only the value 1 counts as playing; any other value takes the restart branch.
  if (s.front_end_music_playing == 1) {
    if (sound_engine != nullptr) {
      if (sound_engine->m_pMainMusicSegment != nullptr)
        sound_engine->StopSegment(sound_engine->m_pMainMusicSegment);
      if (sound_engine->m_pMellowMusicSegment != nullptr)
        sound_engine->StopSegment(sound_engine->m_pMellowMusicSegment);
    }
    s.front_end_music_playing = 0;
  } else {
    if (sound_engine != nullptr) sound_engine->restart_front_end_music();
    s.front_end_music_playing = 1;
  }
  // music_off flips on every call, whichever branch ran.
  s.music_off = s.music_off ? 0 : 1;
  // The engine keeps its own toggle state and is told only after the segments have been stopped or
  // restarted.
  if (sound_engine != nullptr) sound_engine->toggle_front_end_music();
}

void sound_toggle_commentary() {
  MatchSoundState& s = state();
  // The game copy and the engine flag are flipped separately; sound_apply_switches can bring the
  // engine back in line with the game copies.
  s.commentary_off = s.commentary_off ? 0 : 1;
  if (sound_engine != nullptr) sound_engine->toggle_commentary();
}

void sound_toggle_sfx() {
  MatchSoundState& s = state();
  s.effects_off = s.effects_off ? 0 : 1;
  if (sound_engine != nullptr) sound_engine->toggle_sfx();
}

// Overwrites all three engine flags from the game-side off-switches; does nothing without an
// engine.
void sound_apply_switches() {
  if (sound_engine == nullptr) return;
  const MatchSoundState& s = state();
  sound_engine->m_bCommentaryOn = s.commentary_off == 0 ? 1 : 0;
  sound_engine->m_bEffectsOn = s.effects_off == 0 ? 1 : 0;
  sound_engine->m_bFrontEndMusicOn = s.music_off == 0 ? 1 : 0;
}

void sound_front_end_music_check() {}

void sound_set_sfx_volume(const int32_t level) {
  if (sound_engine != nullptr) sound_engine->set_sfx_volume(level);
}

void sound_set_commentary_volume(const int32_t level) {
  if (sound_engine != nullptr) sound_engine->set_commentary_volume(level);
}

void sound_apply_volumes() {
  // Pushes the stored levels to the engine; both calls do nothing without one.
  sound_set_sfx_volume(state().sfx_volume);
  sound_set_commentary_volume(state().commentary_volume);
}
