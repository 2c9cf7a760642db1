// Helpers of the sound tests: a sound root in a temporary folder that the
// engine reads through user.ini [Sound], and a pump that runs dispatch until
// what a test waits for has arrived.
#pragma once

#include "app/ini_file.h"
#include "platform/audio_test.h"
#include "platform/paths.h"
#include "sound/internal/sound_engine.h"
#include "sound/pack_tables.h"
#include "sound/sound.h"
#include "tests/support/sound_fixtures.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sound_test {

// Points the engine's sound root at the folder (user.ini [Sound] InstallLevel 3).
inline void use_sound_root(const std::string& folder) {
  g_UserIni.Clear();
  g_UserIni.SetKeyValueI("[Sound]", "InstallLevel", 3);
  g_UserIni.SetKeyValue("[Sound]", "NetworkRootPath", folder.c_str());
  path_allow_root(folder.c_str());
}

// Runs dispatch until done() holds; false after a minute (the load thread
// must run, however loaded the machine).
inline bool pump_until(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    if (sound_engine != nullptr) sound_engine->dispatch();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Names of the segments started since the last clear.
inline std::vector<std::string> started() {
  std::vector<std::string> names;
  for (const AudioStart& start : audio_test_starts()) names.push_back(start.name);
  return names;
}

// Names of the segments started from the queue (the commentary path).
inline std::vector<std::string> started_queued() {
  std::vector<std::string> names;
  for (const AudioStart& start : audio_test_starts())
    if (start.queued) names.push_back(start.name);
  return names;
}

inline void put32(std::vector<uint8_t>* const out, const uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A bank: clips named prefix + category back to back, and its index.
struct BankFiles {
  std::vector<uint8_t> bnk;
  std::vector<uint8_t> bin;
};
inline BankFiles make_bank(const std::string& prefix, const int categories, const int possibilities) {
  BankFiles files;
  std::vector<uint32_t> offsets;
  for (int i = 0; i < categories; ++i) {
    offsets.push_back(static_cast<uint32_t>(files.bnk.size()));
    const std::vector<uint8_t> clip = sound_fixtures::make_wave(prefix + std::to_string(i), 30);
    files.bnk.insert(files.bnk.end(), clip.begin(), clip.end());
  }
  files.bin.assign(8, 0);
  for (int i = 0; i < possibilities; ++i) put32(&files.bin, static_cast<uint32_t>(100 + i));
  for (const uint32_t offset : offsets) put32(&files.bin, offset);
  return files;
}

// Engine on a temporary sound root, held so that sounds end only when a test says.
class EngineFixture {
public:
  EngineFixture() {
    audio_test_hold(true);
    audio_test_clear_starts();
    use_sound_root(m_root.path());
    sound_api_fatal_error = 0;
    mellow_music_flag = 0;
    sound_engine = new CCricketSoundEngine();
  }
  ~EngineFixture() {
    delete sound_engine;
    sound_engine = nullptr;
    audio_test_hold(false);
    g_UserIni.Clear();
  }
  EngineFixture(const EngineFixture&) = delete;
  EngineFixture& operator=(const EngineFixture&) = delete;

  // Writes a file under the root; path in the game's form ("\SOUND\X.WAV").
  void write(std::string path, const std::vector<uint8_t>& bytes) const {
    for (char& ch : path)
      if (ch == '\\') ch = '/';
    m_root.write(path.substr(1), bytes);
  }
  void write_wave(const std::string& path, const std::string& name, const int milliseconds = 30) const {
    write(path, sound_fixtures::make_wave(name, milliseconds));
  }
  // Every team-name file, named primary_prefix or "E" + its entry in its table.
  void write_team_names(const std::string& primary_prefix) const {
    for (int i = 0; i < SOUND_PRIMARY_TEAM_FILES; ++i)
      write_wave(SOUND_PRIMARY_TEAM_NAME_FILES[i], primary_prefix + std::to_string(i));
    for (int i = 0; i < SOUND_EXPERT_TEAM_FILES; ++i)
      write_wave(SOUND_EXPERT_TEAM_NAME_FILES[i], "E" + std::to_string(i));
  }
  CCricketSoundEngine& engine() const { return *sound_engine; }
  // Runs dispatch until every load asked for so far has arrived: loads come
  // in request order, so an effects stream asked for now starts after them.
  bool pump_all_loads() const {
    write_wave("\\SOUND\\SENTINEL.WAV", "SENTINEL");
    sound_engine->start_stream(0, "\\SOUND\\SENTINEL.WAV");
    return pump_until([] {
      const std::vector<std::string> names = started();
      return !names.empty() && names.back() == "SENTINEL";
    });
  }
  const std::string& root() const { return m_root.path(); }

private:
  sound_fixtures::TempFolder m_root;
};

} // namespace sound_test
