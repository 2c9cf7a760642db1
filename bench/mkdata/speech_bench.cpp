// The data builder's speech: the time to speak one clip in each voice, and a
// second build of the spoken data set when nothing changed (it must speak
// nothing: the index of what was spoken is left as it was).
#include "tools/mkdata/speech.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const LINES[] = {
    "That is a lovely shot, right off the middle of the bat.",
    "He has gone down the pitch and lifted it straight back over the bowler.",
    "The ball keeps low and beats the outside edge.",
    "A quick single, and a good throw might have caught him short.",
};

// Clips spoken per iteration, in one voice; each iteration speaks new words so nothing repeats.
void BM_SpeakClips(benchmark::State& state) {
  const int voice = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    std::vector<mkdata::Utterance> words;
    for (const char* line : LINES)
      words.push_back({voice, std::string(line) + " " + std::to_string(++round)});
    const std::vector<mkdata::Speech> spoken = mkdata::speak_all(words);
    benchmark::DoNotOptimize(spoken.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(LINES)));
  state.SetLabel("items/s are clips");
}
BENCHMARK(BM_SpeakClips)
    ->Arg(mkdata::SPEAKER_LEAD)
    ->Arg(mkdata::SPEAKER_SECOND)
    ->Arg(mkdata::SPEAKER_EXPERT)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

long file_stamp(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0
             ? static_cast<long>(st.st_mtim.tv_sec) * 1000000000L + st.st_mtim.tv_nsec
             : -1;
}

// The speech writer alone over the built data set, which is up to date: the
// spoken files (a bank, the names pack, a phrase folder's clip) stay as they were.
void BM_SecondBuildSpeaksNothing(benchmark::State& state) {
  const std::string root = WENDMOOR_DATA_DIR;
  const std::string spoken[] = {root + "/SOUND/BANKS/PRI/PRI1.BNK", root + "/SOUND/LISTS/NAMES/NAMES.PAK",
                                root + "/SOUND/LISTS/NUMBERS/NUMBERS.PAK"};
  const std::string command =
      std::string("MKDATA_ONLY=speech '") + MKDATA_PROGRAM + "' '" + root + "' > /dev/null";
  std::vector<long> before;
  for (const std::string& file : spoken) before.push_back(file_stamp(file));
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("mkdata failed");
      break;
    }
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] < 0 || file_stamp(spoken[i]) != before[i])
      state.SkipWithError("the second build spoke again");
}
BENCHMARK(BM_SecondBuildSpeaksNothing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
