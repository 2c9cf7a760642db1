// Damaged sound data: a pack shorter than its table, a missing clip, bank
// codes nobody expects.  Sound is given up cleanly (or the odd codes simply
// match no rule) and the match goes on silent; nothing reads past its data.
#include "app/game_object.h"
#include "commentary/commentary.h"
#include "commentary/output.h"
#include "sound/internal/sound_engine.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

using sound_test::EngineFixture;
using sound_test::pump_until;

// Each case damages the files or asks for a missing one, then makes a request that reads it. The
// engine must reach its fatal flag, and after one director update the public sound calls must
// report fatal and start nothing.
TEST(BadSoundData, AShortPackOrAMissingClipGivesUpSound) {
  const struct {
    const char* what;
    std::function<void(const EngineFixture&)> damage;
    std::function<void(CCricketSoundEngine&)> ask;
  } cases[] = {
      {"names pack cut short",
       [](const EngineFixture& f) { f.write(SOUND_NAMES_PACK, sound_fixtures::make_wave("N", 20)); },
       [](CCricketSoundEngine& e) {
         int32_t names[SOUND_NAME_SLOTS];
         for (int k = 0; k < SOUND_NAME_SLOTS; ++k) names[k] = 40 * k + 19; // past the short pack
         e.load_player_names(names);
       }},
      {"numbers pack cut short",
       [](const EngineFixture& f) { f.write(SOUND_NUMBERS_PACK, sound_fixtures::make_wave("N", 20)); },
       [](CCricketSoundEngine& e) { e.play_multiple_streams_in_succession(2, "NUMBER640|NUMBER650"); }},
      {"missing clip", [](const EngineFixture&) {},
       [](CCricketSoundEngine& e) { e.play_multiple_streams_in_succession(1, "\\SOUND\\CORVAN\\NONE.WAV"); }},
      {"missing bank", [](const EngineFixture&) {},
       [](CCricketSoundEngine& e) { e.load_expert_bank("\\SOUND\\BANKS\\EXP\\NONE"); }},
  };
  for (const auto& c : cases) {
    EngineFixture fixture;
    c.damage(fixture);
    c.ask(fixture.engine());
    // pump_until keeps the engine dispatching until the flag is set. A case whose engine never
    // gives up fails here.
    ASSERT_TRUE(pump_until([&] { return fixture.engine().is_fatal_error() == 1; })) << c.what;
    // The director notices at its next tick; from then on the interface refuses and nothing plays.
    theGAME()->sound.sound_started = 1;
    sound_update();
    EXPECT_EQ(SOUND_API_FATAL, sound_api_fatal_error) << c.what;
    // The start log is cleared so the empty check sees only what the two plays below might start.
    audio_test_clear_starts();
    EXPECT_EQ(SOUND_API_FATAL, sound_play_stream(0, "\\SOUND\\SFX\\ENG\\AMB_GEN.WAV")) << c.what;
    play_sfx_batsman_no();
    EXPECT_TRUE(sound_test::started().empty()) << c.what;
    EXPECT_TRUE(sound_commentary_banks_ready()) << c.what; // nobody waits for sound any more
    theGAME()->sound.sound_started = 0;
    // The global fatal flag is reset, or the next case would start already refused.
    sound_api_fatal_error = 0;
  }
}

// Possibility codes outside every range the rules know: the banks load, the
// codes are copied, and what the rules then hand over is still well formed.
TEST(BadSoundData, BankCodesOutOfRangeMatchNoRule) {
  EngineFixture fixture;
  CCricketSoundEngine& engine = fixture.engine();
  const struct {
    const char* path;
    int categories, possibilities;
  } banks[] = {{"\\SOUND\\BANKS\\PRI\\ODD", SOUND_PRIMARY_CATEGORIES, SOUND_PRIMARY_POSSIBILITIES},
               {"\\SOUND\\BANKS\\SEC\\ODD", SOUND_SECONDARY_CATEGORIES, 11},
               {"\\SOUND\\BANKS\\EXP\\ODD", SOUND_EXPERT_CATEGORIES, 9}};
  for (const auto& b : banks) {
    sound_test::BankFiles files = sound_test::make_bank("B", b.categories, b.possibilities);
    for (int i = 0; i < b.possibilities; ++i) {
      // Even possibilities get 0x80000000 and odd ones 0x7FFFFFFF. Read back as int32, entry 0 is
      // INT32_MIN and entry 1 is INT32_MAX, as the checks after the copy expect.
      const uint32_t odd = i % 2 == 0 ? 0x80000000u : 0x7FFFFFFFu;
      // Each code is stored little-endian, lowest byte first, at byte 8 + 4 x i of the BIN file.
      for (int k = 0; k < 4; ++k) files.bin[8 + 4 * i + k] = static_cast<uint8_t>(odd >> (8 * k));
    }
    fixture.write(std::string(b.path) + ".BNK", files.bnk);
    fixture.write(std::string(b.path) + ".BIN", files.bin);
  }
  engine.load_primary_bank(banks[0].path);
  engine.load_secondary_bank(banks[1].path);
  engine.load_expert_bank(banks[2].path);
  // All three banks must report loaded before their codes are copied.
  ASSERT_TRUE(pump_until(
      [&] { return engine.m_bPrimaryLoaded && engine.m_bSecondaryLoaded && engine.m_bExpertLoaded; }));
  ASSERT_EQ(0, engine.is_fatal_error());
  ASSERT_EQ(1, engine.copy_possibility_values(primary_comment_specifics, secondary_comment_specifics,
                                              expert_comment_specifics));
  EXPECT_EQ(INT32_MIN, primary_comment_specifics[0]);
  EXPECT_EQ(INT32_MAX, secondary_comment_specifics[1]);

  test_support::make_test_sides(0, 2);
  test_support::start_fresh_innings(0, 2, 50);
  MatchSoundState& s = theGAME()->sound;
  s.home_team_id = 0;
  s.away_team_id = 2;
  // Banks are marked loaded and new-ball sounds enabled, so the commentary calls below make their
  // requests.
  s.commentary_banks_loaded = 1;
  s.new_ball_sounds_enabled = 1;
  CommentaryRecorder recorder;
  // The recorder collects the requests instead of playing them. It is unhooked before the checks.
  commentary_set_recorder(&recorder);
  commentary_ball_reset();
  commentary_ball.bat_contact = 1;
  commentary_ball.has_stroke = 1;
  // Every commentary entry point is run both for a four and for a ball that is not.
  for (const int four : {0, 1}) {
    commentary_ball.four_flag = four;
    play_comment_primary_about_to_bowl();
    play_commentary_ball_hit();
    play_commentary_boundary_followup();
    play_commentary_ball_dead();
    play_comment_primary_fielder_stops_ball();
    play_comment_primary_well_bowled();
    play_comment_expert_well_bowled();
  }
  commentary_set_recorder(nullptr);
  // Whatever the odd codes led to, each bank request must name a category within its voice's
  // count, and no sentence may have more than 10 parts.
  for (const CommentaryRequest& r : recorder.requests) {
    if (r.kind == CommentaryRequest::BANK) {
      const int limit = r.voice == VOICE_LEAD     ? SOUND_PRIMARY_CATEGORIES
                        : r.voice == VOICE_SECOND ? SOUND_SECONDARY_CATEGORIES
                                                  : SOUND_EXPERT_CATEGORIES;
      EXPECT_GE(r.category, 0);
      EXPECT_LT(r.category, limit);
    }
    if (r.kind == CommentaryRequest::SENTENCE) {
      EXPECT_LE(r.count, 10);
    }
  }
}

} // namespace
