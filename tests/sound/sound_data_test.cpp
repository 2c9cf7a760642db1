// Sound data: banks in their double-buffered slots, the effects bank cut by
// its table, names and team names, and files whose contents do not fit.
#include "sound/internal/sound_engine.h"
#include "sound/pack_tables.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sound_fixtures::make_wave_of_size;
using sound_test::EngineFixture;
using sound_test::make_bank;
using sound_test::pump_until;

// write_primary stores the bank as a .BNK and a .BIN file sharing this base path.
const char* const PRIMARY = "\\SOUND\\BANKS\\PRI\\TEST";

void write_primary(const EngineFixture& fixture, const std::string& name, const std::string& prefix) {
  const sound_test::BankFiles bank = make_bank(prefix, SOUND_PRIMARY_CATEGORIES, SOUND_PRIMARY_POSSIBILITIES);
  fixture.write(name + ".BNK", bank.bnk);
  fixture.write(name + ".BIN", bank.bin);
}

// A pack whose clips have exactly the sizes its table gives, each named prefix + index.
std::vector<uint8_t> make_pack(const uint32_t* const table, const int clips, const uint32_t end,
                               const std::string& prefix) {
  // The clips together fill exactly end bytes, so reserving end bytes is enough.
  std::vector<uint8_t> pack;
  pack.reserve(end);
  for (int i = 0; i < clips; ++i) {
    // Every clip but the last runs to the next table offset, and the last one runs to end. For
    // example, a table {0, 100} with end 250 gives clips of 100 and 150 bytes.
    const uint32_t stop = i + 1 < clips ? table[i + 1] : end;
    const std::vector<uint8_t> clip = make_wave_of_size(prefix + std::to_string(i), stop - table[i]);
    pack.insert(pack.end(), clip.begin(), clip.end());
  }
  return pack;
}

TEST(SoundData, ABankFillsTheOtherArrayAtEachLoad) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  write_primary(fixture, PRIMARY, "P");
  // The first load fills array A, and m_pPrimary points at it.
  ASSERT_EQ(1, engine.load_primary_bank(PRIMARY));
  ASSERT_TRUE(pump_until([&] { return engine.m_bPrimaryLoaded == 1; }));
  EXPECT_EQ(engine.m_PrimaryA, engine.m_pPrimary);
  // The possibility counts are read back from the files make_bank produced, here 100 for category
  // 0 and 125 for category 25.
  EXPECT_EQ(100, engine.m_iPrimaryPossibilities[0]);
  EXPECT_EQ(125, engine.m_iPrimaryPossibilities[25]);
  // The unplayable category gets no data pointer at all.
  EXPECT_EQ(nullptr, engine.m_PrimaryA[SOUND_PRIMARY_UNPLAYABLE_CATEGORY].data);
  // Each category's data points into bank A at its offset, and its size is the gap to the next
  // offset. The last category, 34, runs to the end of the bank.
  EXPECT_EQ(engine.m_pPrimaryBankA.get() + engine.m_dwPrimaryOffsets[2], engine.m_PrimaryA[2].data);
  EXPECT_EQ(engine.m_dwPrimaryOffsets[3] - engine.m_dwPrimaryOffsets[2], engine.m_PrimaryA[2].size);
  EXPECT_EQ(engine.m_dwPrimaryBankSize - engine.m_dwPrimaryOffsets[34], engine.m_PrimaryA[34].size);

  ASSERT_EQ(1, engine.play_primary_comment(2));
  // Both the unplayable category and category 35, which is out of range, are refused with 0.
  EXPECT_EQ(0, engine.play_primary_comment(SOUND_PRIMARY_UNPLAYABLE_CATEGORY));
  EXPECT_EQ(0, engine.play_primary_comment(35));

  // The second load switches m_pPrimary to B while A, and its bank buffer, are kept.
  ASSERT_EQ(1, engine.load_primary_bank(PRIMARY));
  EXPECT_EQ(engine.m_PrimaryB, engine.m_pPrimary);
  EXPECT_NE(nullptr, engine.m_PrimaryA[2].segment); // the clip queued from A keeps its data
  ASSERT_TRUE(pump_until([&] { return engine.m_bPrimaryLoaded == 1; }));
  EXPECT_NE(nullptr, engine.m_PrimaryB[2].data);
  // Bank A's buffer survives while B loads.
  EXPECT_NE(nullptr, engine.m_pPrimaryBankA);

  ASSERT_EQ(1, engine.load_primary_bank(PRIMARY)); // the third load empties A again
  EXPECT_EQ(engine.m_PrimaryA, engine.m_pPrimary);
  EXPECT_EQ(nullptr, engine.m_PrimaryA[2].data);
  EXPECT_EQ(nullptr, engine.m_PrimaryA[2].segment);
  // Along with A's clip data and segment, the third load frees A's bank buffer.
  EXPECT_EQ(nullptr, engine.m_pPrimaryBankA);
}

TEST(SoundData, ABankIndexThatDoesNotFitItsBankGivesUpSound) {
  const struct {
    const char* what;
    int cut;        // bytes cut from the end of the index
    int entry;      // offset entry to change, or -1
    uint32_t value; // its new value
  } cases[] = {
      {"index too short", 4, -1, 0},
      {"offset past the bank", 0, 34, 0x7FFFFFFF},
      {"offsets not ascending", 0, 10, 0},
  };
  for (const auto& test : cases) {
    EngineFixture fixture;
    CCricketSoundEngine& engine = fixture.engine();
    sound_test::BankFiles bank = make_bank("P", SOUND_PRIMARY_CATEGORIES, SOUND_PRIMARY_POSSIBILITIES);
    if (test.entry >= 0) {
      // An offset entry sits after 8 leading bytes and 4 bytes per possibility count, at 4 bytes
      // per entry.
      const size_t at = 8 + 4 * SOUND_PRIMARY_POSSIBILITIES + 4 * static_cast<size_t>(test.entry);
      // The new value is written low byte first.
      for (int i = 0; i < 4; ++i) bank.bin[at + i] = static_cast<uint8_t>(test.value >> (8 * i));
    }
    // The cut is made after any patch. The first case drops the last 4 bytes of the index.
    bank.bin.resize(bank.bin.size() - static_cast<size_t>(test.cut));
    fixture.write(std::string(PRIMARY) + ".BNK", bank.bnk);
    fixture.write(std::string(PRIMARY) + ".BIN", bank.bin);
    engine.load_primary_bank(PRIMARY);
    // Every case must end in the fatal state, not in a loaded bank.
    ASSERT_TRUE(pump_until([&] { return engine.is_fatal_error() == 1; })) << test.what;
    EXPECT_EQ(0, engine.m_bPrimaryLoaded) << test.what;
    EXPECT_EQ(nullptr, engine.m_PrimaryA[0].data) << test.what;
    EXPECT_EQ(1, engine.sounds_ready()) << test.what; // nobody waits for sound any more
    EXPECT_EQ(0, engine.play_primary_comment(0)) << test.what;
  }
}

// The data set gives the never-played primary category no clip at all; any
// other empty category is a damaged index.
TEST(SoundData, OnlyTheUnplayablePrimaryCategoryMayBeEmpty) {
  const struct {
    int empty; // category whose offset equals the next one's
    bool loads;
  } cases[] = {{SOUND_PRIMARY_UNPLAYABLE_CATEGORY, true}, {10, false}, {SOUND_PRIMARY_CATEGORIES - 2, false}};
  for (const auto& test : cases) {
    EngineFixture fixture;
    CCricketSoundEngine& engine = fixture.engine();
    sound_test::BankFiles bank = make_bank("P", SOUND_PRIMARY_CATEGORIES, SOUND_PRIMARY_POSSIBILITIES);
    // Copying the next entry's 4 bytes over this one gives the category the same offset as the
    // next, so it holds no bytes.
    const size_t at = 8 + 4 * SOUND_PRIMARY_POSSIBILITIES + 4 * static_cast<size_t>(test.empty);
    for (int i = 0; i < 4; ++i) bank.bin[at + i] = bank.bin[at + 4 + i];
    fixture.write(std::string(PRIMARY) + ".BNK", bank.bnk);
    fixture.write(std::string(PRIMARY) + ".BIN", bank.bin);
    engine.load_primary_bank(PRIMARY);
    // The wait ends on either outcome, because the expected outcome differs from case to case.
    ASSERT_TRUE(pump_until([&] { return engine.m_bPrimaryLoaded == 1 || engine.is_fatal_error() == 1; }))
        << test.empty;
    EXPECT_EQ(test.loads ? 1 : 0, engine.m_bPrimaryLoaded) << test.empty;
    EXPECT_EQ(test.loads ? 0 : 1, engine.is_fatal_error()) << test.empty;
  }
}

TEST(SoundData, TheEffectsBankIsCutByItsTable) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  // The table gives only where clips start, so the last clip's size is chosen here, and the pack
  // ends at the last offset + 20000.
  const uint32_t last_clip = 20000;
  const uint32_t size = SOUND_EFFECTS_OFFSETS[SOUND_EFFECT_CLIPS - 1] + last_clip;
  fixture.write(SOUND_EFFECTS_BANK, make_pack(SOUND_EFFECTS_OFFSETS, SOUND_EFFECT_CLIPS, size, "FX"));
  engine.m_bCommentaryOn = 0; // no position words
  ASSERT_EQ(1, engine.load_ingame_bank(SOUND_EFFECTS_BANK));
  ASSERT_TRUE(pump_until([&] { return engine.m_bIngameBankLoaded == 1; }));
  EXPECT_EQ(0, engine.is_fatal_error());
  // Every effect gets a segment after the load.
  for (int i = 0; i < SOUND_EFFECTS; ++i) ASSERT_NE(nullptr, engine.m_Effects[i].segment) << i;
  // Effect 0's size is the gap between the table's first two offsets. Effect 87 is the last clip,
  // with the chosen 20000 bytes, and it starts 1498654 bytes into the bank.
  EXPECT_EQ(17934u, engine.m_Effects[0].size);
  EXPECT_EQ(last_clip, engine.m_Effects[87].size);
  EXPECT_EQ(engine.m_pEffectsBankData.get() + 1498654, engine.m_Effects[87].data);
  audio_test_clear_starts();
  EXPECT_EQ(1, engine.play_ingame_sound(87));
  // 88 lies past the effects and is refused.
  EXPECT_EQ(0, engine.play_ingame_sound(88));
  EXPECT_EQ((std::vector<std::string>{"FX87"}), sound_test::started());
}

TEST(SoundData, AnEffectsBankShorterThanItsTableGivesUpSound) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  // The whole bank is a single 500-byte WAV, far shorter than the table's offsets require.
  fixture.write(SOUND_EFFECTS_BANK, sound_fixtures::make_wave("SHORT", 500));
  engine.m_bCommentaryOn = 0;
  engine.load_ingame_bank(SOUND_EFFECTS_BANK);
  ASSERT_TRUE(pump_until([&] { return engine.is_fatal_error() == 1; }));
  EXPECT_EQ(0, engine.m_bIngameBankLoaded);
  EXPECT_EQ(nullptr, engine.m_Effects[0].data);
}

TEST(SoundData, NamesComeInRequestOrderAndIdsOutsideThePackAreRefused) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  fixture.write(SOUND_NAMES_PACK,
                make_pack(SOUND_NAMES_OFFSETS, SOUND_NAME_CLIPS, SOUND_NAMES_PACK_SIZE, "N"));
  int32_t names[SOUND_NAME_SLOTS];
  for (int k = 0; k < SOUND_NAME_SLOTS; ++k) names[k] = 40 * k + 3; // team k, squad member 3
  names[12] = 779;                                                  // team 19, member 19: the last end clip
  names[13] = 1000;                                                 // beyond the pack: refused
  ASSERT_EQ(1, engine.load_player_names(names));
  // The call returns before the names have arrived.
  EXPECT_EQ(0, engine.m_bPlayerNamesLoaded);
  ASSERT_TRUE(pump_until([&] { return engine.m_bPlayerNamesLoaded == 1; }));
  EXPECT_EQ(engine.m_NamesA, engine.m_pNames);
  // A refused slot is marked with id -1.
  EXPECT_EQ(-1, engine.m_NamesA[13].id);
  // Slot 12's end clip is the pack's last clip, 799, so its size runs to the pack's end.
  EXPECT_EQ(SOUND_NAMES_PACK_SIZE - SOUND_NAMES_OFFSETS[799], engine.m_NamesA[12].end_size);
  audio_test_clear_starts();
  ASSERT_EQ(1, engine.play_player_name(43, 1));  // start form of team 1, member 3: clip 43
  ASSERT_EQ(1, engine.play_player_name(779, 2)); // end form: clip 799
  EXPECT_EQ(0, engine.play_player_name(1000, 1));
  // Ending the first name, which returns 1, lets the second name queued behind it start.
  EXPECT_EQ(1, audio_test_finish_queue_head());
  EXPECT_EQ((std::vector<std::string>{"N43", "N799"}), sound_test::started());
}

TEST(SoundData, EditedPlayersUseThePositionWordsAtOnce) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  for (int i = 0; i < SOUND_POSITION_FILES; ++i)
    fixture.write_wave(SOUND_POSITION_WORD_FILES[i], "POS" + std::to_string(i));
  // The position words are queued for loading directly with add_load_request, one request per
  // word.
  for (int i = 0; i < SOUND_POSITION_FILES; ++i)
    add_load_request(sound_command(SOUND_ITEM_POSITION_WORD + static_cast<uint32_t>(i), LOAD_SOUND),
                     SOUND_POSITION_WORD_FILES[i], 0, 0);
  int32_t names[SOUND_NAME_SLOTS];
  // Each slot carries a nonzero upper half cycling from 1 to 5, and 40 * k in the lower half; the
  // test treats these slots as edited players.
  for (int k = 0; k < SOUND_NAME_SLOTS; ++k) names[k] = (1 + k % 5) << 16 | (40 * k);
  // The position words are waited for (dispatch runs meanwhile); then no name is read.
  ASSERT_EQ(1, engine.load_player_names(names));
  // Unlike a pack load, this load has finished by the time the call returns.
  EXPECT_EQ(1, engine.m_bPlayerNamesLoaded);
  EXPECT_EQ(nullptr, engine.m_NamesA[0].start_data); // the borrowed words are not the slot's
  audio_test_clear_starts();
  ASSERT_EQ(1, engine.play_player_name(40 * 3, 1)); // role 4, keeper: start form is word 6
  EXPECT_EQ((std::vector<std::string>{"POS6"}), sound_test::started());
}

TEST(SoundData, TeamNamesAreLoadedOnceTheLastExpertNameArrives) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  fixture.write_team_names("P");
  // The arguments are doubled team indices: team 4 gives entries 8 and 9, and team 10 gives 20 and
  // 21.
  ASSERT_EQ(1, engine.load_team_names(2 * 4, 2 * 10));
  ASSERT_EQ(1, engine.load_expert_team_names(2 * 16, 2 * 0));
  // 2 * 19 lies beyond the expert table, so the call is refused.
  EXPECT_EQ(0, engine.load_expert_team_names(2 * 19, 0)); // beyond the expert table: refused
  ASSERT_TRUE(pump_until([&] { return engine.team_names_loaded() == 1; }));
  audio_test_clear_starts();
  // Arguments 1 to 4 select home start, home end, away start and away end.
  for (int which = 1; which <= 4; ++which) ASSERT_EQ(1, engine.play_team_name(which));
  for (int which = 1; which <= 4; ++which) ASSERT_EQ(1, engine.play_expert_team_name(which));
  // 5 is outside those four choices and is refused.
  EXPECT_EQ(0, engine.play_team_name(5));
  while (audio_test_finish_queue_head()) {
  }
  // Home start, home end, away start, away end; entry 2t is the end form, 2t + 1 the start form.
  EXPECT_EQ((std::vector<std::string>{"P9", "P8", "P21", "P20", "E33", "E32", "E1", "E0"}),
            sound_test::started());
  // Names the file behind expert entry 33, the start form of expert team 16.
  EXPECT_EQ("\\SOUND\\LISTS\\TEAMS\\EXPERT\\18SMALL_.WAV", std::string(SOUND_EXPERT_TEAM_NAME_FILES[33]));
}

TEST(SoundData, SoundsReadyWaitsForWhatWasAskedFor) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  struct Case {
    int commentary, effects, banks, names, crowd_requested, crowd_ready, ingame;
    int ready;
  };
  const Case cases[] = {
      {1, 1, 1, 1, 0, 0, 1, 1}, {1, 1, 0, 1, 0, 0, 1, 0}, {1, 1, 1, 0, 0, 0, 1, 0},
      {1, 1, 1, 1, 1, 0, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 0, 0, 0},
      {0, 1, 0, 0, 0, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 0, 1},
  };
  // Loaded banks and names matter only with commentary on. The crowd loop and the in-game bank
  // matter only with effects on. So the last case is ready even though its crowd loop was
  // requested and never arrived.
  for (const Case& c : cases) {
    engine.m_bCommentaryOn = c.commentary;
    engine.m_bEffectsOn = c.effects;
    engine.m_bPrimaryLoaded = engine.m_bSecondaryLoaded = engine.m_bExpertLoaded = c.banks;
    engine.m_bTeamNamesLoaded = engine.m_bPlayerNamesLoaded = c.names;
    engine.m_bCrowdLoopRequested = c.crowd_requested;
    engine.m_bCrowdLoopReady = c.crowd_ready;
    engine.m_bIngameBankLoaded = c.ingame;
    // &c - cases gives the index of the failing case in the message.
    EXPECT_EQ(c.ready, engine.sounds_ready()) << &c - cases;
  }
}

TEST(SoundData, VolumeLevelsAndTheFatalState) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  // The volume each path's buffer reports, in hundredths of a decibel.
  const auto volume = [](IDirectSoundBuffer* const buffer) {
    // The value starts at 1, so a GetVolume that wrote nothing would show.
    LONG value = 1;
    buffer->GetVolume(&value);
    return value;
  };
  const struct {
    int level;
    LONG volume;
  } steps[] = {{3, -720}, {0, -9600}, {1, -1440}, {7, -1440}, {5, 0}}; // 7 is stored, the volume stays
  for (const auto& step : steps) {
    EXPECT_EQ(1, engine.set_commentary_volume(step.level)) << step.level;
    EXPECT_EQ(step.level, engine.m_iCommentaryLevel);
    EXPECT_EQ(step.volume, volume(engine.m_pCommentaryBuffer)) << step.level;
  }
  ASSERT_EQ(1, engine.set_sfx_volume(2));
  EXPECT_EQ(-1080, volume(engine.m_pEffectsBuffer));
  // In the fatal state set_sfx_volume returns 0 and changes neither the level nor the buffer's
  // volume.
  engine.m_bFatalError = 1;
  EXPECT_EQ(0, engine.set_sfx_volume(4));
  EXPECT_EQ(2, engine.m_iSfxLevel);
  EXPECT_EQ(-1080, volume(engine.m_pEffectsBuffer));
}

} // namespace
