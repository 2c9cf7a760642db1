// Playback through the DirectMusic stand-in on the dummy audio driver:
// command lists and sentences play their pieces in order, each when the one
// before ends; streams, the crowd loop and the front-end sounds.
#include "sound/internal/sound_engine.h"
#include "sound/pack_tables.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sound_test::EngineFixture;
using sound_test::pump_until;
using sound_test::started;
using Names = std::vector<std::string>;

// SetUp writes this bank as a .BNK and a .BIN file sharing this base path.
const char* const PRIMARY = "\\SOUND\\BANKS\\PRI\\TEST";

// Lets every queued commentary sound end in turn, so each of them starts.
Names play_out_queue() {
  // The loop body is empty because the call does the work. It ends one queued sound per pass and
  // stops when it reports nothing left to end.
  while (audio_test_finish_queue_head()) {
  }
  return sound_test::started_queued();
}

class Playback : public ::testing::Test {
protected:
  void SetUp() override {
    // The primary bank's clips are named with the prefix P, which is why results read P2, P4 and
    // so on.
    const sound_test::BankFiles bank =
        sound_test::make_bank("P", SOUND_PRIMARY_CATEGORIES, SOUND_PRIMARY_POSSIBILITIES);
    m_fixture.write(std::string(PRIMARY) + ".BNK", bank.bnk);
    m_fixture.write(std::string(PRIMARY) + ".BIN", bank.bin);
    // Team-name clips get the prefix T; the expert team names used below come out with the prefix
    // E.
    m_fixture.write_team_names("T");
    // Numbers 0..9 with the pack's sizes; the rest of the pack is never read here.
    std::vector<uint8_t> numbers;
    for (int n = 0; n < 10; ++n) {
      // Each clip's size is the gap between two neighbouring table offsets, so clip n fills
      // exactly its slot in the pack.
      const std::vector<uint8_t> clip = sound_fixtures::make_wave_of_size(
          "NUMBER" + std::to_string(n), SOUND_NUMBERS_OFFSETS[n + 1] - SOUND_NUMBERS_OFFSETS[n]);
      numbers.insert(numbers.end(), clip.begin(), clip.end());
    }
    m_fixture.write(SOUND_NUMBERS_PACK, numbers);
    // Three short files named A, B and C serve as the file pieces of sentences and as streams.
    for (const char* const file : {"A", "B", "C"})
      m_fixture.write_wave(std::string("\\SOUND\\") + file + ".WAV", file);

    engine().load_primary_bank(PRIMARY);
    engine().load_team_names(2 * 3, 2 * 5); // home: entries 6 (end) and 7 (start); away 10 and 11
    engine().load_expert_team_names(2 * 3, 2 * 5);
    // The loads are asynchronous. Each test starts only after the primary bank and the team names
    // both report loaded.
    ASSERT_TRUE(pump_until([&] { return engine().m_bPrimaryLoaded && engine().team_names_loaded(); }));
    // Clearing the record of starts here means each test sees only the sounds it causes itself.
    audio_test_clear_starts();
  }

  CCricketSoundEngine& engine() { return m_fixture.engine(); }
  EngineFixture m_fixture;
};

TEST_F(Playback, CommandListsPlayTheirEntriesInOrder) {
  // Its three entries yield primary clip P2, team-name clip T7 and expert clip E10, and these are
  // heard in that order.
  const int32_t list[] = {3, 3, 0x101, 2, 3, 0x501, 1, 3, 0x1F01, 4};
  // play_batch returns 1 only when every entry in the list succeeded.
  ASSERT_EQ(1, engine().play_batch(list));
  EXPECT_EQ((Names{"P2", "T7", "E10"}), play_out_queue());
}

TEST_F(Playback, ACommandListStopsAtItsFirstFailure) {
  const struct {
    std::vector<int32_t> list;
    int result;
    Names played;
  } cases[] = {
      {{0}, 1, {}},
      {{2, 3, 0x101, 4, 3, 0x101, 35}, 0, {"P4"}}, // category 35 does not exist
      {{2, 3, 0x901, 7, 3, 0x101, 5}, 1, {"P5"}},  // option 9 is skipped
      {{2, 3, 0x501, 9, 3, 0x101, 5}, 0, {}},      // team name 9 does not exist
  };
  // Starts are cleared for each case, so played lists only that case's clips. A list whose leading
  // count is 0 succeeds and plays nothing. An entry that fails makes the call return 0, but
  // entries before it still play. An option that is skipped does not count as a failure.
  for (const auto& test : cases) {
    audio_test_clear_starts();
    EXPECT_EQ(test.result, engine().play_batch(test.list.data()));
    EXPECT_EQ(test.played, play_out_queue());
  }
  // A null list is refused with 0.
  EXPECT_EQ(0, engine().play_batch(nullptr));
}

TEST_F(Playback, ASentencePlaysItsPiecesInOrderOnceItsLastLoadArrives) {
  // Only the file piece needs a load. Until that load arrives nothing starts, not even the team
  // names that come before it.
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(3, "PHOMESTART|\\SOUND\\A.WAV|PAWAYEND"));
  EXPECT_TRUE(started().empty()); // waits for the file
  ASSERT_TRUE(pump_until([] { return !started().empty(); }));
  // The pieces keep their written order: home start is team entry 7 and away end is entry 10, as
  // SetUp sets them.
  EXPECT_EQ((Names{"T7", "A", "T10"}), play_out_queue());
}

TEST_F(Playback, NumbersAndFilesLoadInOrder) {
  // The numbers come from the numbers pack written in SetUp, and EHOMEEND gives expert entry 6.
  // All four pieces keep their order even though two of them are files.
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(4, "NUMBER4|EHOMEEND|NUMBER7|\\SOUND\\B.WAV"));
  ASSERT_TRUE(pump_until([] { return !started().empty(); }));
  EXPECT_EQ((Names{"NUMBER4", "E6", "NUMBER7", "B"}), play_out_queue());
}

TEST_F(Playback, SentencesQueuedBackToBackPlayInTheirOrder) {
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(2, "\\SOUND\\A.WAV|NUMBER1"));
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(1, "PAWAYSTART")); // names alone: no load
  // Queue length 2 means the first sentence's pieces, A and NUMBER1, are queued.
  ASSERT_TRUE(pump_until([] { return audio_test_queue_length() == 2; }));
  ASSERT_TRUE(m_fixture.pump_all_loads());
  EXPECT_EQ(2, audio_test_queue_length()) << "the names wait for the next sentence";
  // The names-only sentence stays in m_Sentences until a later sentence brings a load.
  EXPECT_EQ(1u, engine().m_Sentences.size());
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(2, "NUMBER2|\\SOUND\\C.WAV"));
  // The 5 queued pieces are the first sentence's two, the waiting T11, and the third sentence's
  // two. T11 goes ahead of the third sentence's pieces.
  ASSERT_TRUE(pump_until([] { return audio_test_queue_length() == 5; }));
  EXPECT_EQ((Names{"A", "NUMBER1", "T11", "NUMBER2", "C"}), play_out_queue());
  // Once the waiting sentence has played, m_Sentences is empty.
  EXPECT_TRUE(engine().m_Sentences.empty());
}

TEST_F(Playback, ASentenceOfNamesAloneWaitsForTheNextSentence) {
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(2, "PHOMESTART|PAWAYEND"));
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(1, "EAWAYSTART"));
  ASSERT_TRUE(m_fixture.pump_all_loads());
  EXPECT_EQ(0, audio_test_queue_length()) << "nothing has arrived to play them";
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(2, "\\SOUND\\A.WAV|PHOMEEND"));
  // T7 and T10 come from the first sentence and E11 from the second. A and T6 come from the
  // sentence whose load released all of them.
  ASSERT_TRUE(pump_until([] { return audio_test_queue_length() == 5; }));
  EXPECT_EQ((Names{"T7", "T10", "E11", "A", "T6"}), play_out_queue());
}

TEST_F(Playback, BadSentencesAreRefusedBeforeAnythingLoads) {
  const struct {
    int numfiles;
    const char* sentence;
  } cases[] = {
      {1, "NUMBER651"},
      {2, "PHOMEEND|PLAYEREND77"},   // no such player loaded
      {11, "A|B|C|D|E|F|G|H|I|J|K"}, // more pieces than a sentence holds
      {1, "\\SOUND\\A_PATH_THAT_IS_FAR_TOO_LONG_FOR_ONE_PIECE_OF_A_SENTENCE_STRING.WAV"},
      {0, ""},
  };
  // Each bad sentence returns 0 and leaves nothing in m_Sentences. The cases are a number outside
  // the pack, a player name that is not loaded, eleven pieces, one over-long piece, and an empty
  // sentence with a count of 0.
  for (const auto& test : cases) {
    EXPECT_EQ(0, engine().play_multiple_streams_in_succession(test.numfiles, test.sentence)) << test.sentence;
    EXPECT_TRUE(engine().m_Sentences.empty()) << test.sentence;
  }
  ASSERT_TRUE(m_fixture.pump_all_loads());
  // The only start seen is the one named SENTINEL, so no piece of any refused sentence was loaded.
  EXPECT_EQ((Names{"SENTINEL"}), started()); // nothing of the refused sentences loaded
  // Refusing a sentence does not put the engine into its fatal state.
  EXPECT_EQ(0, engine().is_fatal_error());
}

TEST_F(Playback, StreamsUseARingOfTwelveEntries) {
  // Thirteen starts of the same file over twelve entries make the index wrap, so the thirteenth
  // start reuses entry 0.
  for (int i = 0; i < 13; ++i) engine().start_stream(0, "\\SOUND\\A.WAV");
  ASSERT_TRUE(pump_until([] { return started().size() == 13; }));
  EXPECT_EQ(1, engine().m_iNextStream); // the thirteenth reused entry 0
  // Status 2 means a stream of that name is playing. B was never started and reports 3.
  EXPECT_EQ(2, engine().get_stream_status("\\SOUND\\A.WAV"));
  EXPECT_EQ(3, engine().get_stream_status("\\SOUND\\B.WAV"));
  // The first entry of that name decides: it is stopped, the others play on.
  IDirectMusicSegment8* const thirteenth = engine().m_Streams[0].segment;
  EXPECT_EQ(1, engine().stop_stream("\\SOUND\\A.WAV"));
  EXPECT_EQ(0, audio_test_playing(thirteenth));
  EXPECT_EQ(1, audio_test_playing(engine().m_Streams[1].segment));
  // Status again follows entry 0, which is now stopped, even though entry 1 still plays A.
  EXPECT_EQ(3, engine().get_stream_status("\\SOUND\\A.WAV"));
}

TEST_F(Playback, AStreamThatEndedIsNotTakenForTheStreamAfterIt) {
  engine().start_stream(0, "\\SOUND\\A.WAV");
  ASSERT_TRUE(pump_until([] { return started().size() == 1; }));
  // The segment is made to end, and dispatch is what processes that end.
  audio_test_finish(engine().m_Streams[0].segment);
  engine().dispatch();
  // An ended stream reports 3, the same status as a name that is not playing.
  EXPECT_EQ(3, engine().get_stream_status("\\SOUND\\A.WAV"));
  EXPECT_EQ(m_fixture.root() + "\\SOUND\\A.WAV", engine().m_Streams[0].name); // keeps its name
  // The next segment made must not pass for the ended one.
  engine().start_stream(0, "\\SOUND\\B.WAV");
  ASSERT_TRUE(pump_until([] { return started().size() == 2; }));
  // B now plays in entry 1, yet A still reports 3, so the new segment is not matched to A's ended
  // entry.
  EXPECT_EQ(3, engine().get_stream_status("\\SOUND\\A.WAV"));
  // Stopping the ended A succeeds and leaves B in entry 1 playing.
  EXPECT_EQ(1, engine().stop_stream("\\SOUND\\A.WAV"));
  EXPECT_EQ(1, audio_test_playing(engine().m_Streams[1].segment));
  EXPECT_EQ(2, engine().get_stream_status("\\SOUND\\B.WAV"));
}

TEST_F(Playback, TheCrowdLoopPlaysUntilItIsStoppedOrReplaced) {
  m_fixture.write_wave("\\SOUND\\SFX\\ENG\\LOOP1.SGT", "LOOP1");
  m_fixture.write_wave("\\SOUND\\SFX\\ENG\\LOOP2.SGT", "LOOP2");
  // play_crowd_loop returns 1 at once; the loop becomes ready only after its load arrives.
  ASSERT_EQ(1, engine().play_crowd_loop("\\SOUND\\SFX\\ENG\\LOOP1.SGT"));
  // While the loop is requested but not yet ready, the in-game sounds do not count as ready.
  EXPECT_EQ(0, engine().ingame_sounds_ready());
  ASSERT_TRUE(pump_until([&] { return engine().m_bCrowdLoopReady == 1; }));
  IDirectMusicSegment8* const first = engine().m_pCrowdLoopSegment;
  EXPECT_EQ(1, audio_test_playing(first));
  // Asking for a second loop while one plays loads LOOP2, so both names appear among the starts.
  ASSERT_EQ(1, engine().play_crowd_loop("\\SOUND\\SFX\\ENG\\LOOP2.SGT"));
  ASSERT_TRUE(pump_until([&] { return engine().m_bCrowdLoopReady == 1; }));
  EXPECT_EQ((Names{"LOOP1", "LOOP2"}), started());
  // Stopping clears the segment pointer and leaves nothing queued.
  ASSERT_EQ(1, engine().stop_crowd_loop());
  EXPECT_EQ(nullptr, engine().m_pCrowdLoopSegment);
  EXPECT_EQ(0, audio_test_queue_length());
}

TEST_F(Playback, FrontEndSoundsMusicAndStoppingByKind) {
  // The front-end files are named FE0 onward by their index in SOUND_FRONT_END_SOUND_FILES.
  for (int i = 0; i < SOUND_FRONT_END_FILES; ++i)
    m_fixture.write_wave(SOUND_FRONT_END_SOUND_FILES[i], "FE" + std::to_string(i));
  m_fixture.write_wave(SOUND_SILENCE_FILE, "SILENCE");
  ASSERT_EQ(1, engine().load_front_end_sounds());
  ASSERT_TRUE(pump_until([&] { return engine().m_pSilenceSegment != nullptr; }));
  EXPECT_EQ((Names{"FE7", "SILENCE"}), started()); // the main music starts as it arrives
  audio_test_clear_starts();
  // play_front_end_sound is numbered from 1, so sound 4 starts FE3 and sound 6 starts FE5.
  ASSERT_EQ(1, engine().play_front_end_sound(4));
  ASSERT_EQ(1, engine().play_front_end_sound(6));
  EXPECT_EQ((Names{"FE3", "FE5"}), started());
  // Stopping the FE_PREVIOUS kind stops entry 5 but leaves entry 3 playing.
  ASSERT_EQ(1, engine().StopAllOfType(SOUND_TYPE_FE_PREVIOUS));
  EXPECT_EQ(0, audio_test_playing(engine().m_FeSounds[5].segment));
  EXPECT_EQ(1, audio_test_playing(engine().m_FeSounds[3].segment));
  // The first switch starts the mellow music and stops the main music.
  ASSERT_EQ(1, engine().switch_front_end_music());
  EXPECT_EQ(1, audio_test_playing(engine().m_pMellowMusicSegment));
  EXPECT_EQ(0, audio_test_playing(engine().m_pMainMusicSegment));
  ASSERT_EQ(1, engine().restart_front_end_music()); // the flag still says mellow
  ASSERT_EQ(1, engine().switch_front_end_music());
  EXPECT_EQ(0, audio_test_playing(engine().m_pMellowMusicSegment));
  EXPECT_EQ(1, audio_test_playing(engine().m_pMainMusicSegment)); // once, not twice
  engine().unload_front_end_sounds();
  EXPECT_EQ(1, audio_test_playing(engine().m_pSilenceSegment)); // the silence loop plays on
}

TEST_F(Playback, AMissingFileGivesUpSoundForTheRestOfTheRun) {
  // The call is accepted, because a missing file shows only when its load fails, and that failure
  // sets the fatal state.
  ASSERT_EQ(1, engine().play_multiple_streams_in_succession(1, "\\SOUND\\NOT_THERE.WAV"));
  ASSERT_TRUE(pump_until([&] { return engine().is_fatal_error() == 1; }));
  // In the fatal state both readiness checks report 1, so nothing waits for sound, while playing
  // and loading are refused with 0.
  EXPECT_EQ(1, engine().sounds_ready());
  EXPECT_EQ(1, engine().ingame_sounds_ready());
  EXPECT_EQ(0, engine().play_primary_comment(1));
  EXPECT_EQ(0, engine().load_primary_bank(PRIMARY));
  EXPECT_TRUE(started().empty());
}

TEST_F(Playback, AnEndedSegmentLeavesThePlayingListAtTheNextDispatch) {
  ASSERT_EQ(1, engine().play_primary_comment(1));
  // Playing the same comment again puts the same segment into m_segments a second time.
  ASSERT_EQ(1, engine().play_primary_comment(1)); // the same kept segment, listed twice
  IDirectMusicSegment8* const segment = engine().m_PrimaryA[1].segment;
  int listed = 0;
  // Counts the entries in the playing list that point at this one segment.
  for (const SEGMENT_LIST& entry : engine().m_segments) listed += entry.segment == segment;
  EXPECT_EQ(2, listed);
  // The segment ends once, and the next dispatch then removes it from the list.
  audio_test_finish(segment);
  engine().dispatch();
  EXPECT_TRUE(engine().m_segments.empty()); // one end removes both entries
}

} // namespace
