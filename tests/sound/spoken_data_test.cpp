// Every sound file the commentary, the crowd and the director can ask for is
// in the generated data set and is a clip the engine accepts: one missing
// file would give up sound for the whole run.
#include "commentary/commentary_paths.h"
#include "platform/audio_wave.h"
#include "sound/pack_tables.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string on_disc(std::string game_path) {
  for (char& ch : game_path)
    if (ch == '\\') ch = '/';
  return std::string(WENDMOOR_DATA_DIR) + game_path;
}

std::vector<uint8_t> read(const std::string& game_path) {
  return test_support::read_host_bytes(on_disc(game_path));
}

bool plays(const uint8_t* data, const size_t size) {
  WaveInfo info;
  return wave_parse(data, size, &info) && info.seconds() > 0.0;
}

uint32_t word(const std::vector<uint8_t>& b, const size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(SpokenData, EveryPhraseClipOfThePathTableIsThereAndPlays) {
  const std::vector<std::string> paths = commentary_clip_paths();
  ASSERT_GT(paths.size(), 900u);
  for (const std::string& path : paths) {
    const std::vector<uint8_t> bytes = read(path);
    EXPECT_TRUE(plays(bytes.data(), bytes.size())) << path;
  }
}

TEST(SpokenData, TeamNamesAndPositionWordsAreThereAndPlay) {
  std::vector<std::string> paths(SOUND_PRIMARY_TEAM_NAME_FILES,
                                 SOUND_PRIMARY_TEAM_NAME_FILES + SOUND_PRIMARY_TEAM_FILES);
  paths.insert(paths.end(), SOUND_EXPERT_TEAM_NAME_FILES,
               SOUND_EXPERT_TEAM_NAME_FILES + SOUND_EXPERT_TEAM_FILES);
  paths.insert(paths.end(), SOUND_POSITION_WORD_FILES, SOUND_POSITION_WORD_FILES + SOUND_POSITION_FILES);
  for (const std::string& path : paths) {
    const std::vector<uint8_t> bytes = read(path);
    EXPECT_TRUE(plays(bytes.data(), bytes.size())) << path;
  }
}

// The packs are read by the game's own clip tables: every slice must be a clip.
// Each slice of the name and number packs is a clip, said as brightly as its
// slice allows: below the speaking rate its samples fill the slice but for
// the header and a few bytes (a lower rate than needed sounds duller).
TEST(SpokenData, EveryNameAndNumberSliceIsAClip) {
  const auto bright = [](const uint8_t* data, const size_t size) {
    WaveInfo info;
    return wave_parse(data, size, &info) &&
           (info.sample_rate >= 22050 ||
            static_cast<double>(info.data_size) >= 0.97 * static_cast<double>(size));
  };
  const std::vector<uint8_t> names = read(SOUND_NAMES_PACK);
  ASSERT_EQ(SOUND_NAMES_PACK_SIZE, names.size());
  for (int clip = 0; clip < SOUND_NAME_CLIPS; ++clip) {
    uint32_t offset = 0, size = 0;
    ASSERT_TRUE(sound_name_clip(clip, &offset, &size));
    EXPECT_TRUE(plays(names.data() + offset, size)) << "name clip " << clip;
    EXPECT_TRUE(bright(names.data() + offset, size)) << "name clip " << clip;
  }
  const std::vector<uint8_t> numbers = read(SOUND_NUMBERS_PACK);
  for (int n = 0; n < SOUND_NUMBER_CLIPS; ++n) {
    uint32_t offset = 0, size = 0;
    ASSERT_TRUE(sound_number_clip(n, &offset, &size));
    ASSERT_LE(offset + size, numbers.size()) << n;
    EXPECT_TRUE(plays(numbers.data() + offset, size)) << "number " << n;
    EXPECT_TRUE(bright(numbers.data() + offset, size)) << "number " << n;
  }
}

// Each bank pair: the BIN has the size of its kind, its offsets ascend inside
// the BNK and cut it into clips the engine plays (the primary bank's category
// 23 stays empty).
TEST(SpokenData, EveryBankPairCutsIntoPlayableClips) {
  struct Kind {
    const char* folder;
    int categories, possibilities;
    size_t expected_banks;
  };
  const Kind kinds[] = {{"\\SOUND\\BANKS\\PRI\\", 35, 26, 134},
                        {"\\SOUND\\BANKS\\SEC\\", 17, 11, 44},
                        {"\\SOUND\\BANKS\\EXP\\", 23, 9, 56}};
  for (const Kind& kind : kinds) {
    size_t banks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(on_disc(kind.folder))) {
      if (entry.path().extension() != ".BNK") continue;
      ++banks;
      const std::string stem = std::string(kind.folder) + entry.path().stem().string();
      const std::vector<uint8_t> bnk = read(stem + ".BNK");
      const std::vector<uint8_t> bin = read(stem + ".BIN");
      ASSERT_EQ(static_cast<size_t>(8 + 4 * (kind.possibilities + kind.categories)), bin.size()) << stem;
      for (int c = 0; c < kind.categories; ++c) {
        const uint32_t from = word(bin, 8 + 4 * static_cast<size_t>(kind.possibilities + c));
        const uint32_t to = c + 1 < kind.categories
                                ? word(bin, 8 + 4 * static_cast<size_t>(kind.possibilities + c + 1))
                                : static_cast<uint32_t>(bnk.size());
        ASSERT_LE(from, to) << stem << " " << c;
        ASSERT_LE(to, bnk.size()) << stem << " " << c;
        if (kind.categories == 35 && c == 23) continue;
        EXPECT_TRUE(plays(bnk.data() + from, to - from)) << stem << " category " << c;
      }
    }
    EXPECT_EQ(kind.expected_banks, banks) << kind.folder;
  }
}

TEST(SpokenData, CrowdLoopsReactionsAndAmbienceAreThereAndPlay) {
  const char* const samples[] = {
      "\\SOUND\\SFX\\ENG\\LOOP1.SGT",           "\\SOUND\\SFX\\ENG\\LOOP2.SGT",
      "\\SOUND\\SFX\\ENG\\IN_AIR.WAV",          "\\SOUND\\SFX\\ENG\\HELMET.WAV",
      "\\SOUND\\SFX\\ENG\\AWAYBAT\\CLAP5.WAV",  "\\SOUND\\SFX\\ENG\\HOMEBAT\\CLAP11.WAV",
      "\\SOUND\\SFX\\ENG\\HOMEBAT\\RUNS4B.WAV", "\\SOUND\\SFX\\AMB\\PLOOP.SGT",
      "\\SOUND\\SFX\\AMB\\TRAIN8.WAV",          "\\SOUND\\SFX\\AMB\\SEAGULL1.WAV"};
  for (const char* const path : samples) {
    const std::vector<uint8_t> bytes = read(path);
    EXPECT_TRUE(plays(bytes.data(), bytes.size())) << path;
  }
}

// The crowd applauding the visitors is heard over its own murmur: every
// away-side clap is at least twice the crowd loop's root-mean-square level.
TEST(SpokenData, TheApplauseForTheAwaySideStandsAboveTheCrowdLoop) {
  const auto rms = [](const std::string& path) {
    const std::vector<uint8_t> bytes = read(path);
    WaveInfo info;
    if (!wave_parse(bytes.data(), bytes.size(), &info) || info.bits != 16 || info.data_size < 2) return -1.0;
    double sum = 0;
    const size_t count = info.data_size / 2;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* const at = bytes.data() + info.data_offset + 2 * i;
      const double v = static_cast<int16_t>(at[0] | at[1] << 8) / 32768.0;
      sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(count));
  };
  const double loop = rms("\\SOUND\\SFX\\ENG\\LOOP1.SGT");
  ASSERT_GT(loop, 0.0);
  for (int clap = 1; clap <= 9; ++clap) {
    const std::string path = "\\SOUND\\SFX\\ENG\\AWAYBAT\\CLAP" + std::to_string(clap) + ".WAV";
    EXPECT_GE(rms(path), 2.0 * loop) << path;
  }
}

} // namespace
