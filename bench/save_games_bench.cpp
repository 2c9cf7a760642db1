// A saved game between matches: written to a slot of the user folder (the
// header and the 46,868-byte image of g, to a temporary file renamed over the
// slot) and read back with every check a file from disk gets before g takes it.  The state
// is the one a simulated one-day match leaves.
#include "frontend/menu_manager.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/save_games.h"
#include "match/user_folder.h"
#include "platform/crt.h"
#include "sound/match_sound_state.h"
#include "tools/simulate_match.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A home of its own (the user folder lies under it) and a played match in g.
class SavedGameFixture {
public:
  SavedGameFixture() {
    m_home = std::filesystem::temp_directory_path() / ("bench_saves_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_home);
    setenv("HOME", m_home.c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    init_user_folder();
    MenuMgr()->Init(); // the save tells the player through the front end's messages
    m_ready = simulate::load_shipped_teams(WENDMOOR_DATA_DIR);
    if (!m_ready) return;
    simulate::QuietStdout quiet;
    crt_srand(3);
    simulate::setup_match(simulate::Kind::Fifty, 0, 2);
    play_game();
    g.resume_state = RESUME_FRESH;
  }
  ~SavedGameFixture() {
    std::error_code error;
    std::filesystem::remove_all(m_home, error);
  }
  bool ready() const { return m_ready && user_folder[0] != '\0'; }
  std::string path(const char* slot) const { return std::string(user_folder) + slot + ".gam"; }

private:
  std::filesystem::path m_home;
  bool m_ready = false;
};

SavedGameFixture& fixture() {
  static SavedGameFixture made;
  return made;
}

void BM_SaveGameBetweenMatches(benchmark::State& state) {
  SavedGameFixture& f = fixture();
  if (!f.ready()) {
    state.SkipWithError("no shipped teams or no user folder");
    return;
  }
  const std::string path = f.path("sg001");
  for (auto _ : state) benchmark::DoNotOptimize(save_game_from_fe(path.c_str()));
}
BENCHMARK(BM_SaveGameBetweenMatches)->Unit(benchmark::kMicrosecond);

void BM_LoadSavedGame(benchmark::State& state) {
  SavedGameFixture& f = fixture();
  if (!f.ready() || save_game_from_fe(f.path("sg002").c_str()) != 0) {
    state.SkipWithError("the game could not be saved");
    return;
  }
  const std::string path = f.path("sg002");
  SaveGameHeader header{};
  static GameState image; // 46,868 bytes: not on the stack
  MatchSoundState sound{};
  bool in_match = false;
  for (auto _ : state) {
    if (read_save_file(path.c_str(), &header, &image, &sound, &in_match) != SAVE_OK) {
      state.SkipWithError("the save did not load");
      break;
    }
  }
}
BENCHMARK(BM_LoadSavedGame)->Unit(benchmark::kMicrosecond);

} // namespace
