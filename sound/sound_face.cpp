// The sound face's calls on the engine object, so that no other folder
// reaches into it.
#include "sound/internal/sound_engine.h"
#include "sound/sound.h"

#include <new>

int sound_create_engine() {
  // Nothrow new yields nullptr instead of throwing when allocation fails.
  sound_engine = new (std::nothrow) CCricketSoundEngine();
  // Returns 1 when an engine exists and 0 otherwise; with no engine, the other sound calls do
  // nothing.
  return sound_engine != nullptr ? 1 : 0;
}

void sound_destroy_engine() {
  delete sound_engine;
  // Cleared after the delete so every null check treats the engine as gone.
  sound_engine = nullptr;
}

bool sound_engine_present() { return sound_engine != nullptr; }

void sound_dispatch() {
  if (sound_engine != nullptr) sound_engine->dispatch();
}

bool sound_engine_failed() { return sound_engine != nullptr && sound_engine->is_fatal_error(); }

bool sound_ingame_sounds_ready() { return sound_engine != nullptr && sound_engine->ingame_sounds_ready(); }

bool sound_team_names_loaded() { return sound_engine != nullptr && sound_engine->team_names_loaded(); }

bool sound_player_name_loaded(const int32_t id) {
  // No engine, or no names array, means no name counts as loaded.
  if (sound_engine == nullptr || sound_engine->m_pNames == nullptr) return false;
  for (int k = 0; k < SOUND_NAME_SLOTS; ++k)
    if (sound_engine->m_pNames[k].id == id) return true;
  return false;
}

int sound_play_sentence(const int count, const char* const sentence) {
  return sound_engine != nullptr ? sound_engine->play_multiple_streams_in_succession(count, sentence) : 0;
}
