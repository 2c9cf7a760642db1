// The sound interface: 999993 once sound is given up, nothing and 0 without
// an engine, the practice nets' filter, and the game-side switches.
#include "app/game_object.h"
#include "match/fe_settings.h"
#include "match/flow/practice.h"
#include "sound/internal/sound_engine.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every test reads and writes the one MatchSoundState held by the game object, so values left by
// one test carry into the next unless SetUp resets them.
MatchSoundState& state() { return theGAME()->sound; }

// A call under test, paired with the name that is printed when its result is not the expected
// code.
struct Guarded {
  const char* name;
  std::function<int()> call;
};

std::vector<Guarded> guarded_calls() {
  // names and list have static storage, so the lambdas below can use them without capturing
  // anything; both hold only zeros.
  static const int32_t names[14] = {};
  static const int32_t list[] = {0};
  // The list mixes bank loads, plays, streams, unpause and the crowd loop calls. The crowd loop
  // stop comes after the crowd loop start, and the test without an engine still finds LOOP1
  // recorded once both have run.
  return {
      {"load primary bank", [] { return sound_load_primary_bank("\\SOUND\\BANKS\\PRI\\X"); }},
      {"load secondary bank", [] { return sound_load_secondary_bank("\\SOUND\\BANKS\\SEC\\X"); }},
      {"load expert bank", [] { return sound_load_expert_bank("\\SOUND\\BANKS\\EXP\\X"); }},
      {"load player names", [] { return sound_load_player_names(names); }},
      {"load team names", [] { return sound_load_team_names(0, 2); }},
      {"load expert team names", [] { return sound_load_expert_team_names(0, 2); }},
      {"load ingame bank", [] { return sound_load_ingame_bank("\\SOUND\\BANKS\\INGAME\\PCM.BNK"); }},
      {"primary comment", [] { return sound_play_comment_primary(1); }},
      {"secondary comment", [] { return sound_play_comment_secondary(1); }},
      {"expert comment", [] { return sound_play_comment_expert(1); }},
      {"effect", [] { return sound_play_sfx_ingame(60); }},
      {"one-off", [] { return play_one_off(0, "\\SOUND\\SFX\\ENG\\HELMET.WAV"); }},
      {"batch", [] { return sound_play_batch(list); }},
      {"stream", [] { return sound_play_stream(0, "\\SOUND\\A.WAV"); }},
      {"stop stream", [] { return sound_stop_stream("\\SOUND\\A.WAV"); }},
      {"unpause", [] { return sound_unpause(); }},
      {"crowd loop", [] { return sound_play_crowd_loop("\\SOUND\\SFX\\ENG\\LOOP1.SGT"); }},
      {"stop crowd loop", [] { return sound_stop_crowd_loop(); }},
  };
}

class SoundInterface : public ::testing::Test {
protected:
  // The globals outlive each test, so SetUp clears the fatal flag, the nets flag, the engine
  // pointer and the bookkeeping the tests assert on; sound_reset_variables_new_game runs while no
  // engine is set.
  void SetUp() override {
    sound_api_fatal_error = 0;
    theGAME()->flow.nets = 0;
    sound_engine = nullptr;
    sound_reset_variables_new_game();
    state().banks_requested = 0;
    state().crowd_loop_name[0] = '\0';
  }
  // Only the two flags that tests set are restored, so later suites start with sound not given up
  // and the nets off.
  void TearDown() override {
    sound_api_fatal_error = 0;
    theGAME()->flow.nets = 0;
  }
};

TEST_F(SoundInterface, OnceSoundIsGivenUpEveryGuardedCallRefuses) {
  sound_test::EngineFixture fixture;
  sound_api_fatal_error = SOUND_API_FATAL;
  // sound_paused starts at 1, so a refused unpause shows as the flag still at 1.
  state().sound_paused = 1;
  for (const Guarded& guarded : guarded_calls()) EXPECT_EQ(SOUND_API_FATAL, guarded.call()) << guarded.name;
  EXPECT_EQ(0, state().banks_requested);
  EXPECT_EQ(1, state().sound_paused);
  EXPECT_STREQ("", state().crowd_loop_name);
  // Nothing was asked of the engine: no load of those missing files failed.
  ASSERT_TRUE(fixture.pump_all_loads());
  // pump_all_loads streams its sentinel through the engine directly, so it plays even with the
  // fatal flag set; only the sentinel started, so no guarded call started anything.
  EXPECT_EQ(0, fixture.engine().is_fatal_error());
  EXPECT_EQ((std::vector<std::string>{"SENTINEL"}), sound_test::started());
}

TEST_F(SoundInterface, WithoutAnEngineEveryCallSucceedsAndKeepsItsBookkeeping) {
  // With sound_engine null, every call returns 0. The bookkeeping still runs: one bank request is
  // counted and the crowd loop name is recorded.
  for (const Guarded& guarded : guarded_calls()) EXPECT_EQ(0, guarded.call()) << guarded.name;
  EXPECT_EQ(1, state().banks_requested);
  EXPECT_STREQ("\\SOUND\\SFX\\ENG\\LOOP1.SGT", state().crowd_loop_name);
}

TEST_F(SoundInterface, TheCrowdLoopNameIsCutToItsField) {
  const std::string long_path(100, 'X');
  // The 100-character path keeps only its first 63 characters in crowd_loop_name, and the call
  // still returns 0.
  EXPECT_EQ(0, sound_play_crowd_loop(long_path.c_str()));
  EXPECT_EQ(std::string(63, 'X'), state().crowd_loop_name);
}

// A loaded save sets the switches: the engine's enable flags follow them, each its own.
TEST_F(SoundInterface, TheEngineFlagsFollowTheThreeSwitches) {
  sound_test::EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  // Bit 0 is commentary, bit 1 effects and bit 2 music. The values cover no bit, each bit alone
  // and all three, so a flag wired to the wrong switch fails. For example, off = 2 sets
  // effects_off only, giving m_bEffectsOn 0 and the other two flags 1.
  for (const int off : {0, 1, 2, 4, 7}) {
    state().commentary_off = off & 1;
    state().effects_off = (off >> 1) & 1;
    state().music_off = (off >> 2) & 1;
    sound_apply_switches();
    EXPECT_EQ(engine.m_bCommentaryOn, (off & 1) ? 0 : 1) << off;
    EXPECT_EQ(engine.m_bEffectsOn, (off & 2) ? 0 : 1) << off;
    EXPECT_EQ(engine.m_bFrontEndMusicOn, (off & 4) ? 0 : 1) << off;
  }
}

TEST_F(SoundInterface, ThePracticeNetsKeepOnlyTheBatBallAndBowlerEffects) {
  sound_test::EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  theGAME()->flow.nets = 1;
  // Effects the nets drop never reach the engine, so an effect with no segment
  // reports nothing; one that passes the filter reaches it (and fails: no bank).
  for (const int dropped : {53, 54, 55, 56, 59, 61, 87}) {
    // The error text is cleared before each call, so only that call can fill it. An empty text
    // means the effect never reached the engine; a filled one means it did and failed for want of
    // a bank.
    engine.m_szErrorText[0] = '\0';
    EXPECT_EQ(0, sound_play_sfx_ingame(dropped)) << dropped;
    EXPECT_STREQ("", engine.m_szErrorText) << dropped;
  }
  for (const int kept : {0, 52, 57, 58, 60}) {
    engine.m_szErrorText[0] = '\0';
    EXPECT_EQ(0, sound_play_sfx_ingame(kept)) << kept;
    EXPECT_STRNE("", engine.m_szErrorText) << kept;
  }
}

TEST_F(SoundInterface, OneStreamPerPermissionInTheNets) {
  sound_test::EngineFixture fixture;
  fixture.write_wave("\\SOUND\\A.WAV", "A");
  theGAME()->flow.nets = 1;
  state().practice_stream_allowed = 1;
  // The first stream uses up practice_stream_allowed, so the second is dropped. The pump then
  // finds A started once, before the sentinel.
  EXPECT_EQ(0, sound_play_stream(0, "\\SOUND\\A.WAV"));
  EXPECT_EQ(0, sound_play_stream(0, "\\SOUND\\A.WAV")); // no fresh permission: dropped
  ASSERT_TRUE(fixture.pump_all_loads());
  EXPECT_EQ((std::vector<std::string>{"A", "SENTINEL"}), sound_test::started());
  theGAME()->flow.nets = 0;
  state().practice_stream_allowed = 1;
  EXPECT_EQ(0, sound_play_stream(0, "\\SOUND\\A.WAV"));
  EXPECT_EQ(0, state().practice_stream_allowed); // cleared outside the nets too
}

TEST_F(SoundInterface, SwitchesCopiedOnceAndToggledInStep) {
  const int32_t saved = sound_game_initialised;
  // With sound_game_initialised at 0, sound_init_game copies the three FE_SETTINGS switches into
  // the state. The second call below copies nothing, so the toggled commentary_off stays at 0.
  sound_game_initialised = 0;
  FE_SETTINGS.disable_commentary = 1;
  FE_SETTINGS.disable_sfx = 0;
  FE_SETTINGS.disable_music = 1;
  EXPECT_EQ(0, sound_init_game());
  EXPECT_EQ(1, state().commentary_off);
  EXPECT_EQ(0, state().effects_off);
  EXPECT_EQ(1, state().music_off);
  sound_toggle_commentary();
  EXPECT_EQ(0, sound_init_game()); // a second start-up copies nothing
  EXPECT_EQ(0, state().commentary_off);

  state().front_end_music_playing = 1;
  const uint8_t music_off = state().music_off;
  // Toggling front-end music flips front_end_music_playing both ways and leaves music_off as it
  // was.
  sound_toggle_front_end_music();
  EXPECT_EQ(0, state().front_end_music_playing);
  sound_toggle_front_end_music();
  EXPECT_EQ(1, state().front_end_music_playing);
  EXPECT_EQ(music_off, state().music_off);
  // FE_SETTINGS and sound_game_initialised are globals, so both are put back for later tests.
  FE_SETTINGS = FrontEndSettings{};
  sound_game_initialised = saved;
}

TEST_F(SoundInterface, EnteringTheFrontEndAppliesTheSwitchesToTheEngine) {
  sound_test::EngineFixture fixture;
  state().commentary_off = 1;
  state().effects_off = 0;
  state().music_off = 0;
  // Entering the front end pushes the three switches to the engine, here turning commentary off
  // and effects and music on. It also sets in_front_end and front_end_music_playing; leaving
  // clears in_front_end.
  sound_enter_front_end();
  EXPECT_EQ(0, fixture.engine().m_bCommentaryOn);
  EXPECT_EQ(1, fixture.engine().m_bEffectsOn);
  EXPECT_EQ(1, fixture.engine().m_bFrontEndMusicOn);
  EXPECT_EQ(1, state().in_front_end);
  EXPECT_EQ(1, state().front_end_music_playing);
  sound_exit_front_end();
  EXPECT_EQ(0, state().in_front_end);
}

} // namespace
