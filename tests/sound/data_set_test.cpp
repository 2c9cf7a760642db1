// The sounds of the generated data set load and play in the engine.
#include "platform/audio_wave.h"
#include "sound/internal/sound_engine.h"
#include "sound/pack_tables.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The fixture holds audio playback, clears the start log, points the sound root at the data set
// and creates the global engine. TearDown deletes the engine, releases the hold and clears the
// user ini.
class DataSetSounds : public ::testing::Test {
protected:
  void SetUp() override {
    audio_test_hold(true);
    audio_test_clear_starts();
    sound_test::use_sound_root(WENDMOOR_DATA_DIR);
    sound_engine = new CCricketSoundEngine();
  }
  void TearDown() override {
    delete sound_engine;
    sound_engine = nullptr;
    audio_test_hold(false);
    g_UserIni.Clear();
  }
};

TEST_F(DataSetSounds, TheFrontEndSoundsMusicAndSilenceLoad) {
  CCricketSoundEngine& engine = *sound_engine;
  ASSERT_EQ(1, engine.load_front_end_sounds());
  // The silence segment is waited for, and then every front-end sound and the mellow music are
  // expected to be there already.
  ASSERT_TRUE(sound_test::pump_until([&] { return engine.m_pSilenceSegment != nullptr; }));
  EXPECT_EQ(0, engine.is_fatal_error());
  for (int i = 0; i < SOUND_FE_SOUNDS; ++i) EXPECT_NE(nullptr, engine.m_FeSounds[i].segment) << i;
  EXPECT_NE(nullptr, engine.m_pMellowMusicSegment);
  EXPECT_EQ(1, audio_test_playing(engine.m_pMainMusicSegment));
  EXPECT_EQ(1, engine.play_front_end_sound(4));
  // The name of the last clip started shows which data front-end sound 4 maps to.
  EXPECT_EQ("FRONT END MOVE", audio_test_starts().back().name);
}

TEST_F(DataSetSounds, TheEffectsBankMatchesTheTableItIsReadWith) {
  CCricketSoundEngine& engine = *sound_engine;
  engine.m_bCommentaryOn = 0; // the position words come with the commentary data
  ASSERT_EQ(1, engine.load_ingame_bank(SOUND_EFFECTS_BANK));
  ASSERT_TRUE(
      sound_test::pump_until([&] { return engine.m_bIngameBankLoaded == 1 || engine.is_fatal_error(); }));
  ASSERT_EQ(0, engine.is_fatal_error());
  for (int id = 0; id < SOUND_EFFECTS; ++id) {
    WaveInfo info;
    // Each effect's bytes must parse as a wave, so the bank's layout agrees with the table it is
    // read with.
    ASSERT_TRUE(wave_parse(engine.m_Effects[id].data, engine.m_Effects[id].size, &info)) << id;
    EXPECT_NE(nullptr, engine.m_Effects[id].segment) << id;
  }
  EXPECT_EQ(1, engine.play_ingame_sound(60));
  // Effect ids 60 and 44 are checked by the names of the clips they start.
  EXPECT_EQ("INGAME_BALL_BOUNCE", audio_test_starts().back().name);
  EXPECT_EQ(1, engine.play_ingame_sound(44));
  EXPECT_EQ("INGAME_BALL_STUMPS1", audio_test_starts().back().name);
}

TEST_F(DataSetSounds, UserIniPutsTheSoundsBesideTheProgram) {
  IniFile ini;
  // The data folder is allowed as a root so the ini can be loaded from there. LoadFile returns 0
  // on success.
  path_allow_root(WENDMOOR_DATA_DIR);
  ASSERT_EQ(0, ini.LoadFile((std::string(WENDMOOR_DATA_DIR) + "/user.ini").c_str()));
  EXPECT_EQ(1, ini.GetKeyValueI("[Sound]", "InstallLevel"));
}

} // namespace
