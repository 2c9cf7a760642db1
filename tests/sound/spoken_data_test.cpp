// Every sound file the commentary, the crowd and the director can ask for is
// in the generated data set and is a clip the engine accepts: one missing
// file would give up sound for the whole run.
#include "commentary/commentary_paths.h"
#include "platform/audio_wave.h"
#include "sound/pack_tables.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Root-mean-square and peak of a clip's samples, of full scale; {-1, -1} when
// the bytes are no clip.
struct Loudness {
  double rms, peak;
  double db() const { return 20.0 * std::log10(std::max(rms, 1e-9)); }
};

Loudness loudness(const uint8_t* const data, const size_t size) {
  WaveInfo info;
  if (!wave_parse(data, size, &info)) return {-1.0, -1.0};
  const size_t width = static_cast<size_t>(info.bits / 8);
  const size_t count = info.data_size / width;
  if (count == 0) return {-1.0, -1.0};
  double sum = 0.0, peak = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* const at = data + info.data_offset + width * i;
    const double v = width == 2 ? static_cast<int16_t>(at[0] | at[1] << 8) / 32768.0 : (at[0] - 128) / 128.0;
    sum += v * v;
    peak = std::max(peak, std::fabs(v));
  }
  return {std::sqrt(sum / static_cast<double>(count)), peak};
}

Loudness loudness(const std::string& path) {
  const std::vector<uint8_t> bytes = read(path);
  return loudness(bytes.data(), bytes.size());
}

// Every clip of a commentary bank pair.
template <typename Each> void each_bank_clip(const std::string& stem, const int possibilities, Each each) {
  const std::vector<uint8_t> bnk = read(stem + ".BNK");
  const std::vector<uint8_t> bin = read(stem + ".BIN");
  ASSERT_GE(bin.size(), 8u + 4u * static_cast<size_t>(possibilities)) << stem;
  const size_t categories = (bin.size() - 8) / 4 - static_cast<size_t>(possibilities);
  for (size_t c = 0; c < categories; ++c) {
    const uint32_t from = word(bin, 8 + 4 * (possibilities + c));
    const uint32_t to =
        c + 1 < categories ? word(bin, 8 + 4 * (possibilities + c + 1)) : static_cast<uint32_t>(bnk.size());
    if (from < to && to <= bnk.size()) each(bnk.data() + from, to - from);
  }
}

std::vector<std::string> crowd_reactions() {
  std::vector<std::string> paths = {"\\SOUND\\SFX\\ENG\\IN_AIR.WAV", "\\SOUND\\SFX\\ENG\\NOBALL_1.WAV"};
  for (const char* const side : {"AWAYBAT", "HOMEBAT"})
    for (const auto& entry :
         std::filesystem::directory_iterator(on_disc(std::string("\\SOUND\\SFX\\ENG\\") + side)))
      paths.push_back(std::string("\\SOUND\\SFX\\ENG\\") + side + "\\" + entry.path().filename().string());
  return paths;
}

constexpr double CEILING = 0.72; // -3 dBFS, and a little for rounding and resampling

// The crowd is heard over its own murmur: every reaction (the applause for
// the visitors too) is at least twice the crowd loop's root-mean-square level.
TEST(SpokenData, EveryCrowdReactionStandsAboveTheCrowdLoop) {
  const double loop = loudness("\\SOUND\\SFX\\ENG\\LOOP1.SGT").rms;
  ASSERT_GT(loop, 0.0);
  const std::vector<std::string> reactions = crowd_reactions();
  EXPECT_EQ(82u, reactions.size());
  for (const std::string& path : reactions) EXPECT_GE(loudness(path).rms, 2.0 * loop) << path;
}

// A player sets the volume by the menus' music: the match's murmur lies
// within 10 dB under it, and the three voices speak at least 6 dB over the
// murmur, so the commentary stays clear of the crowd.
TEST(SpokenData, TheMatchIsHeardAtTheMenusVolumeWithTheVoicesClear) {
  const double music = loudness(SOUND_FRONT_END_SOUND_FILES[7]).db();
  for (const char* const path : {"\\SOUND\\SFX\\ENG\\LOOP1.SGT", "\\SOUND\\SFX\\ENG\\LOOP2.SGT"}) {
    const double loop = loudness(path).db();
    EXPECT_GE(loop, music - 10.0) << path << " against the music's " << music;
    EXPECT_LT(loop, music - 3.0) << path << " against the music's " << music;
  }
  const double loop = loudness("\\SOUND\\SFX\\ENG\\LOOP1.SGT").db();
  const struct {
    const char* stem;
    int possibilities;
  } voices[] = {
      {"\\SOUND\\BANKS\\PRI\\PRI1", 26}, {"\\SOUND\\BANKS\\SEC\\SEC1", 11}, {"\\SOUND\\BANKS\\EXP\\EX1", 9}};
  for (const auto& voice : voices) {
    std::vector<double> levels;
    each_bank_clip(voice.stem, voice.possibilities, [&](const uint8_t* data, const size_t size) {
      levels.push_back(loudness(data, size).db());
    });
    ASSERT_FALSE(levels.empty()) << voice.stem;
    std::sort(levels.begin(), levels.end());
    EXPECT_GE(levels[levels.size() / 2], loop + 6.0) << voice.stem;
  }
}

// Crowd, shots and voices sound together in a match: no clip of theirs peaks
// above -3 dBFS, so the mix of them has room before full scale.
TEST(SpokenData, NoMatchSoundPeaksNearFullScale) {
  std::vector<std::string> crowd = crowd_reactions();
  for (const auto& entry : std::filesystem::directory_iterator(on_disc("\\SOUND\\SFX\\ENG")))
    if (entry.is_regular_file()) crowd.push_back("\\SOUND\\SFX\\ENG\\" + entry.path().filename().string());
  for (const std::string& path : crowd) EXPECT_LE(loudness(path).peak, CEILING) << path;

  const std::vector<uint8_t> effects = read(SOUND_EFFECTS_BANK);
  for (int id = 0; id < SOUND_EFFECT_CLIPS; ++id) {
    const size_t from = SOUND_EFFECTS_OFFSETS[id];
    ASSERT_LT(from, effects.size());
    const Loudness effect = loudness(effects.data() + from, effects.size() - from);
    EXPECT_GT(effect.peak, 0.0) << "effect " << id;
    EXPECT_LE(effect.peak, CEILING) << "effect " << id;
  }
  const struct {
    const char* folder;
    int possibilities;
  } kinds[] = {{"\\SOUND\\BANKS\\PRI\\", 26}, {"\\SOUND\\BANKS\\SEC\\", 11}, {"\\SOUND\\BANKS\\EXP\\", 9}};
  for (const auto& kind : kinds)
    for (const auto& entry : std::filesystem::directory_iterator(on_disc(kind.folder))) {
      if (entry.path().extension() != ".BNK") continue;
      const std::string stem = std::string(kind.folder) + entry.path().stem().string();
      each_bank_clip(stem, kind.possibilities, [&](const uint8_t* data, const size_t size) {
        EXPECT_LE(loudness(data, size).peak, CEILING) << stem;
      });
    }
}

} // namespace
