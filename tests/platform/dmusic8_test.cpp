// The DirectMusic stand-in on SDL's dummy audio driver: segments from memory,
// the queue that plays one sound after another, mixing, stops and end notices.
#include "platform/audio_mixer.h"
#include "platform/audio_test.h"
#include "platform/audio_wave.h"
#include "platform/dmusic8.h"
#include "tests/support/sound_fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

using sound_fixtures::make_wave;

namespace {

// Names of the sounds recorded as started, in start order; SetUp clears the record for each test.
std::vector<std::string> start_names() {
  std::vector<std::string> names;
  for (const AudioStart& start : audio_test_starts()) names.push_back(start.name);
  return names;
}

class DirectMusicTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Holding keeps started sounds from reaching the mixer, so nothing ends by itself; until a
    // test releases the hold, sounds end only through the audio_test_finish calls. TearDown
    // releases it.
    audio_test_hold(true);
    audio_test_clear_starts();
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                     reinterpret_cast<void**>(&m_loader)));
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                     IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&m_performance)));
    // Only the fields flagged in dwValidData are taken from params.
    DMUS_AUDIOPARAMS params{};
    params.dwSize = sizeof(params);
    params.fInitNow = TRUE;
    params.dwValidData = DMUS_AUDIOPARAMS_FEATURES | DMUS_AUDIOPARAMS_VOICES | DMUS_AUDIOPARAMS_SAMPLERATE;
    params.dwFeatures = DMUS_AUDIOF_ALL;
    params.dwVoices = 1024;
    params.dwSampleRate = 22050;
    ASSERT_EQ(S_OK, m_performance->InitAudio(nullptr, nullptr, nullptr, 0, 1024, 0, &params));
    IDirectMusicAudioPath* path = nullptr;
    // Two separate stereo paths: m_mixing carries secondary segments, which start at once, and
    // m_queue carries queued ones, which play one after another.
    ASSERT_EQ(S_OK, m_performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, 512, TRUE, &path));
    m_mixing = static_cast<IDirectMusicAudioPath8*>(path);
    ASSERT_EQ(S_OK, m_performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, 512, TRUE, &path));
    m_queue = static_cast<IDirectMusicAudioPath8*>(path);
    // Without this registration, GetNotificationPMsg yields no segment end or abort notices.
    ASSERT_EQ(S_OK, m_performance->AddNotificationType(GUID_NOTIFICATION_SEGMENT));
  }

  void TearDown() override {
    // Segments and paths are released before the performance is closed down and released; the
    // loader goes last.
    for (IDirectMusicSegment8* const segment : m_segments) segment->Release();
    if (m_mixing != nullptr) m_mixing->Release();
    if (m_queue != nullptr) m_queue->Release();
    if (m_performance != nullptr) {
      m_performance->CloseDown();
      m_performance->Release();
    }
    if (m_loader != nullptr) m_loader->Release();
    audio_test_hold(false);
  }

  // Builds a WAVE of the given name and length with make_wave and loads it from memory as a
  // segment; each segment made is kept in m_segments for release in TearDown. A failed load counts
  // as a test failure but returns null instead of stopping the test.
  IDirectMusicSegment8* segment(const std::string& name, const int milliseconds = 2000) {
    std::vector<uint8_t> wave = make_wave(name, milliseconds);
    DMUS_OBJECTDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
    desc.guidClass = CLSID_DirectMusicSegment;
    desc.pbMemData = wave.data();
    desc.llMemLength = static_cast<LONGLONG>(wave.size());
    IDirectMusicSegment8* made = nullptr;
    EXPECT_EQ(S_OK, m_loader->GetObject(&desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&made)));
    if (made != nullptr) m_segments.push_back(made);
    return made;
  }

  // Queued play uses DMUS_SEGF_QUEUE on m_queue; otherwise DMUS_SEGF_SECONDARY on m_mixing.
  HRESULT play(IDirectMusicSegment8* const seg, const bool queued) {
    return m_performance->PlaySegmentEx(seg, nullptr, nullptr,
                                        DMUS_SEGF_DEFAULT | (queued ? DMUS_SEGF_QUEUE : DMUS_SEGF_SECONDARY),
                                        0, nullptr, nullptr, queued ? m_queue : m_mixing);
  }

  // Notifications waiting now: (option, segment) pairs.
  std::vector<std::pair<DWORD, IDirectMusicSegment*>> notices() {
    std::vector<std::pair<DWORD, IDirectMusicSegment*>> out;
    DMUS_NOTIFICATION_PMSG* message = nullptr;
    // Drains every waiting message: each names a segment state, which is turned back into its
    // segment so the tests can compare it with the segment they played.
    while (m_performance->GetNotificationPMsg(&message) == S_OK) {
      IDirectMusicSegmentState8* state = nullptr;
      EXPECT_EQ(S_OK, message->punkUser->QueryInterface(IID_IDirectMusicSegmentState8,
                                                        reinterpret_cast<void**>(&state)));
      IDirectMusicSegment* seg = nullptr;
      EXPECT_EQ(S_OK, state->GetSegment(&seg));
      out.emplace_back(message->dwNotificationOption, seg);
      // The reference from GetSegment is dropped at once; the pointer stays valid for comparison
      // because m_segments still holds the segment.
      seg->Release();
      state->Release();
      m_performance->FreePMsg(message);
    }
    return out;
  }

  // Notifications as they come, until count have come; the real audio thread
  // must run for them, so the bound is generous.
  std::vector<std::pair<DWORD, IDirectMusicSegment*>> wait_for_notices(const size_t count) {
    std::vector<std::pair<DWORD, IDirectMusicSegment*>> out;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls every 5 ms and returns what has come once the 60 s limit passes, so a shortfall shows
    // as a size mismatch instead of a hang.
    while (out.size() < count && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      for (const auto& notice : notices()) out.push_back(notice);
    }
    return out;
  }

  IDirectMusicLoader8* m_loader = nullptr;
  IDirectMusicPerformance8* m_performance = nullptr;
  IDirectMusicAudioPath8* m_mixing = nullptr;
  IDirectMusicAudioPath8* m_queue = nullptr;
  std::vector<IDirectMusicSegment8*> m_segments;
};

TEST(WaveParse, AcceptsPcmAndReadsItsName) {
  const std::vector<uint8_t> wave = make_wave("BAT KNOCK", 100);
  WaveInfo info;
  ASSERT_TRUE(wave_parse(wave.data(), wave.size(), &info));
  EXPECT_EQ("BAT KNOCK", info.name);
  EXPECT_EQ(1, info.channels);
  EXPECT_EQ(16, info.bits);
  // 100 ms at 22050 frames per second of one 16-bit channel is 2205 frames of 2 bytes each, 4410
  // bytes.
  EXPECT_EQ(22050u * 100 / 1000 * 2, info.data_size);
}

TEST(WaveParse, RefusesDamagedData) {
  const std::vector<uint8_t> good = make_wave("X", 10);
  // Of the cut sizes below, 0 is empty, 11 stops inside the 12-byte RIFF and WAVE header, and 40
  // and one byte short cut further in.
  WaveInfo info;
  // Cut anywhere inside: the RIFF size then claims more than there is.
  for (const size_t size : {size_t{0}, size_t{11}, size_t{40}, good.size() - 1})
    EXPECT_FALSE(wave_parse(good.data(), size, &info)) << size;
  std::vector<uint8_t> bad = good;
  bad[8] = 'X'; // not WAVE
  EXPECT_FALSE(wave_parse(bad.data(), bad.size(), &info));
  bad = good;
  // Byte 20 is the low byte of the fmt chunk's format tag, which is 1 for PCM.
  bad[20] = 3; // not PCM
  EXPECT_FALSE(wave_parse(bad.data(), bad.size(), &info));
  bad = good;
  // Bytes 16..19 are the fmt chunk's little-endian length, set here to 0x7FFFFFFF.
  bad[16] = 0xFF; // fmt chunk length runs past the end
  bad[17] = 0xFF;
  bad[18] = 0xFF;
  bad[19] = 0x7F;
  EXPECT_FALSE(wave_parse(bad.data(), bad.size(), &info));
}

// A PCM WAVE with the given format fields and 64 bytes of samples, its fmt
// chunk before or after its data chunk.
std::vector<uint8_t> wave_with(const int channels, const int bits, const int block_align,
                               const bool format_first = true) {
  // The layout is the 12-byte RIFF header, the fmt chunk of 8 + 16 bytes and the data chunk of 8 +
  // 64 bytes, 108 bytes in all; with the format first, the fmt chunk is bytes 12..35.
  std::vector<uint8_t> out;
  // Appends value in little-endian order, low byte first.
  const auto put = [&out](const uint32_t value, const int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  const auto tag = [&put](const char* const name) {
    // Packs the four characters so that put writes them in their written order.
    put(static_cast<uint32_t>(name[0] | name[1] << 8 | name[2] << 16 | name[3] << 24), 4);
  };
  const auto format = [&] {
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(22050, 4);
    // The byte rate is the rate times the block align as given, so a wrong block align brings a
    // byte rate consistent with it.
    put(22050u * static_cast<uint32_t>(block_align), 4);
    put(static_cast<uint32_t>(block_align), 2);
    put(static_cast<uint32_t>(bits), 2);
  };
  const auto data = [&] {
    tag("data");
    put(64, 4);
    for (int i = 0; i < 64; ++i) out.push_back(static_cast<uint8_t>(i * 7));
  };
  tag("RIFF");
  // Placeholder for the RIFF size, filled in at the end with the total less the 8 bytes of tag and
  // size: 100 for these 108 bytes.
  put(0, 4);
  tag("WAVE");
  if (format_first) {
    format();
    data();
  } else {
    data();
    format();
  }
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riff, 4);
  return out;
}

// What the stand-in's check lets through must be what the mixer plays, or a
// segment exists that never sounds.
class WaveAgreement : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(audio_open(22050)) << audio_last_error(); }
  void TearDown() override { audio_close(); }

  // The samples are freed at once; only whether the pointer was null is kept.
  static bool mixer_plays(const std::vector<uint8_t>& wave) {
    AudioSamples* const samples = audio_samples_from_wave(wave.data(), wave.size());
    audio_samples_free(samples);
    return samples != nullptr;
  }
};

TEST_F(WaveAgreement, FormatFieldsAndChunkOrder) {
  // The fmt chunk is bytes 12..35; a copy of it goes before the data.
  const std::vector<uint8_t> one = wave_with(1, 16, 2);
  // Keeps bytes 0..35, puts a second copy of the 24-byte fmt chunk at 36..59, then the data chunk
  // from 60 on: 132 bytes in all, so the RIFF size becomes 124.
  std::vector<uint8_t> two_formats(one.begin(), one.begin() + 36);
  two_formats.resize(60);
  std::memcpy(two_formats.data() + 36, one.data() + 12, 24);
  two_formats.resize(60 + one.size() - 36);
  std::memcpy(two_formats.data() + 60, one.data() + 36, one.size() - 36);
  const uint32_t riff = static_cast<uint32_t>(two_formats.size() - 8);
  std::memcpy(two_formats.data() + 4, &riff, 4);
  // A frame is channels times bits / 8 bytes: 2 for mono 16-bit and for stereo 8-bit, 4 for stereo
  // 16-bit. Only a block align equal to that is accepted, and so is only a single fmt chunk placed
  // before the data.
  const struct {
    const char* what;
    std::vector<uint8_t> wave;
    bool plays;
  } cases[] = {
      {"mono 16-bit", wave_with(1, 16, 2), true},
      {"stereo 8-bit", wave_with(2, 8, 2), true},
      {"stereo 16-bit", wave_with(2, 16, 4), true},
      {"block align 0", wave_with(1, 16, 0), false},
      {"block align of two frames", wave_with(1, 16, 4), false},
      {"block align of half a frame", wave_with(1, 16, 1), false},
      {"block align of a mono frame on stereo", wave_with(2, 16, 2), false},
      {"format after the data", wave_with(1, 16, 2, false), false},
      {"two formats", two_formats, false},
  };
  for (const auto& c : cases) {
    WaveInfo info;
    EXPECT_EQ(c.plays, wave_parse(c.wave.data(), c.wave.size(), &info)) << c.what;
    // Only accepted waves are handed to the mixer; a rejected wave is not checked against it.
    if (c.plays) {
      EXPECT_TRUE(mixer_plays(c.wave)) << c.what;
    }
  }
}

TEST_F(WaveAgreement, EveryMutatedHeaderTheCheckAcceptsPlays) {
  const std::vector<uint8_t> bases[] = {wave_with(1, 16, 2), wave_with(2, 8, 2), make_wave("CLIP", 5)};
  // A fixed seed makes the 4000 rounds the same on every run, so a failing round number can be
  // reproduced.
  std::mt19937 random(11);
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> wave = bases[round % 3];
    // One to three bytes change per round, cycling through the three bases.
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int c = 0; c < changes; ++c) {
      // Changes fall in the first 48 bytes; for the wave_with bases these cover the RIFF header,
      // the fmt chunk, the data chunk header and the first four samples.
      const size_t at = random() % 48;
      // Small values hit the fields' edges (0, 1, 2, 4) more often than any byte would.
      wave[at] = static_cast<uint8_t>(random() % 2 ? random() % 5 : random());
    }
    WaveInfo info;
    if (!wave_parse(wave.data(), wave.size(), &info)) continue;
    ++accepted;
    EXPECT_TRUE(mixer_plays(wave)) << "round " << round << ": " << audio_last_error();
  }
  // At least 100 of the 4000 rounds must pass the check, or the loop would test nothing.
  EXPECT_GT(accepted, 100); // the mutations must leave some waves whole
}

TEST_F(DirectMusicTest, LoaderRefusesWhatIsNotAWave) {
  // 200 identical bytes with no RIFF header.
  std::vector<uint8_t> junk(200, 0x41);
  DMUS_OBJECTDESC desc{};
  desc.dwSize = sizeof(desc);
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
  desc.guidClass = CLSID_DirectMusicSegment;
  desc.pbMemData = junk.data();
  desc.llMemLength = static_cast<LONGLONG>(junk.size());
  IDirectMusicSegment8* made = nullptr;
  EXPECT_TRUE(FAILED(m_loader->GetObject(&desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&made))));
  EXPECT_EQ(nullptr, made);
}

TEST_F(DirectMusicTest, QueuedSegmentsStartEachWhenThePreviousEnds) {
  IDirectMusicSegment8* const a = segment("A");
  IDirectMusicSegment8* const b = segment("B");
  IDirectMusicSegment8* const c = segment("C");
  ASSERT_EQ(S_OK, play(a, true));
  ASSERT_EQ(S_OK, play(b, true));
  ASSERT_EQ(S_OK, play(c, true));
  // While the hold is on, only the head of the queue has started, and the length counts all three,
  // the playing one included.
  EXPECT_EQ((std::vector<std::string>{"A"}), start_names());
  EXPECT_EQ(3, audio_test_queue_length());

  // Finishing A returns 1 for the one sound ended and lets B, next in the queue, start.
  ASSERT_EQ(1, audio_test_finish(a));
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), start_names());
  EXPECT_EQ(0, audio_test_finish(c)); // waits its turn: not playing yet
  ASSERT_EQ(1, audio_test_finish_queue_head());
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), start_names());

  // One SEGEND for A and one for B, in the order they ended; C is still playing and gives none.
  const auto ended = notices();
  ASSERT_EQ(2u, ended.size());
  EXPECT_EQ(DMUS_NOTIFICATION_SEGEND, ended[0].first);
  EXPECT_EQ(a, ended[0].second);
  EXPECT_EQ(b, ended[1].second);
}

TEST_F(DirectMusicTest, SecondarySegmentsMixAtOnceAndStopsAreAborts) {
  IDirectMusicSegment8* const a = segment("A");
  IDirectMusicSegment8* const b = segment("B");
  IDirectMusicSegment8* const q = segment("Q");
  ASSERT_EQ(S_OK, play(q, true));
  ASSERT_EQ(S_OK, play(a, false));
  ASSERT_EQ(S_OK, play(b, false));
  ASSERT_EQ(S_OK, play(b, false)); // the same segment twice: two instances
  // Q starts as the head of the queue, and the secondary sounds start at once beside it, B twice.
  EXPECT_EQ((std::vector<std::string>{"Q", "A", "B", "B"}), start_names());
  EXPECT_EQ(2, audio_test_playing(b));

  // Stopping b stops both of its instances and leaves A playing.
  ASSERT_EQ(S_OK, m_performance->StopEx(b, 0, 0));
  EXPECT_EQ(0, audio_test_playing(b));
  EXPECT_EQ(1, audio_test_playing(a));
  ASSERT_EQ(1, audio_test_finish(a));
  const auto ended = notices();
  // Two SEGABORT notices for the two instances of b, then the SEGEND for A.
  ASSERT_EQ(3u, ended.size());
  EXPECT_EQ(DMUS_NOTIFICATION_SEGABORT, ended[0].first);
  EXPECT_EQ(DMUS_NOTIFICATION_SEGABORT, ended[1].first);
  EXPECT_EQ(DMUS_NOTIFICATION_SEGEND, ended[2].first);
  EXPECT_EQ(a, ended[2].second);

  // Stopping with no segment also clears Q from the queue.
  ASSERT_EQ(S_OK, m_performance->StopEx(nullptr, 0, 0)); // everything
  EXPECT_EQ(0, audio_test_queue_length());
}

TEST_F(DirectMusicTest, SoundsEndByThemselvesInRealTime) {
  IDirectMusicSegment8* const a = segment("A", 40);
  IDirectMusicSegment8* const b = segment("B", 40);
  IDirectMusicSegment8* const c = segment("C", 40);
  // Started while held, so that A cannot end before C has started however slow this thread is.
  ASSERT_EQ(S_OK, play(a, true));
  ASSERT_EQ(S_OK, play(b, true));
  ASSERT_EQ(S_OK, play(c, false));
  audio_test_hold(false);
  // Each sound lasts 40 ms; with the hold off, they end on the audio thread.
  const auto ended = wait_for_notices(3);
  ASSERT_EQ(3u, ended.size());
  for (const auto& notice : ended) EXPECT_EQ(DMUS_NOTIFICATION_SEGEND, notice.first);
  // A and C start together, A from the queue and C as a secondary sound; B starts only when A
  // ends.
  EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), start_names());
}

TEST_F(DirectMusicTest, SoundsPlayedWhileHeldReachTheMixerWhenTheHoldEnds) {
  IDirectMusicSegment8* const stopped = segment("STOPPED", 20);
  IDirectMusicSegment8* const kept = segment("KEPT", 20);
  ASSERT_EQ(S_OK, play(stopped, false));
  ASSERT_EQ(S_OK, play(kept, false));
  ASSERT_EQ(S_OK, m_performance->StopEx(stopped, 0, 0));
  EXPECT_EQ(0, audio_test_playing(stopped));
  EXPECT_EQ(1, audio_test_playing(kept));
  audio_test_hold(false);
  const auto ended = wait_for_notices(2);
  ASSERT_EQ(2u, ended.size());
  // The stop counts as an abort even though the hold kept the sound from reaching the mixer, and
  // its notice comes before the end of KEPT.
  EXPECT_EQ(DMUS_NOTIFICATION_SEGABORT, ended[0].first);
  EXPECT_EQ(stopped, ended[0].second);
  EXPECT_EQ(DMUS_NOTIFICATION_SEGEND, ended[1].first);
  EXPECT_EQ(kept, ended[1].second);
}

TEST_F(DirectMusicTest, RepeatsForeverUntilStopped) {
  IDirectMusicSegment8* const loop = segment("LOOP", 20);
  IDirectMusicSegment8* const once = segment("ONCE", 60);
  // A repeat count of 0xFFFFFFFF means repeat forever.
  ASSERT_EQ(S_OK, loop->SetRepeats(0xFFFFFFFF));
  ASSERT_EQ(S_OK, play(loop, false));
  ASSERT_EQ(S_OK, play(once, false));
  audio_test_hold(false); // both reach the mixer together
  // Once the longer sound has ended, the loop has run past its own end more than once.
  const auto ended = wait_for_notices(1);
  ASSERT_EQ(1u, ended.size());
  EXPECT_EQ(once, ended[0].second);
  // The first notice is ONCE's: the loop gave no end notice while repeating, and it is still
  // playing.
  EXPECT_EQ(1, audio_test_playing(loop));
  ASSERT_EQ(S_OK, m_performance->StopEx(loop, 0, 0));
  EXPECT_EQ(0, audio_test_playing(loop));
}

TEST_F(DirectMusicTest, AudiopathVolumeAndBuffer) {
  IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(S_OK, m_queue->GetObjectInPath(DMUS_PCHANNEL_ALL, DMUS_PATH_BUFFER, 0, GUID_All_Objects, 0,
                                           IID_IDirectSoundBuffer, reinterpret_cast<void**>(&buffer)));
  ASSERT_NE(nullptr, buffer);
  // The volume is in hundredths of a decibel; the path's volume reads back unchanged through its
  // buffer.
  ASSERT_EQ(S_OK, m_queue->SetVolume(-720, 0));
  LONG volume = 0;
  EXPECT_EQ(S_OK, buffer->GetVolume(&volume));
  EXPECT_EQ(-720, volume);
  buffer->Release();
  void* none = nullptr;
  // Index 1 asks for a second buffer in the path, which the path does not have.
  EXPECT_EQ(DMUS_E_NOT_FOUND, m_queue->GetObjectInPath(DMUS_PCHANNEL_ALL, DMUS_PATH_BUFFER, 0,
                                                       GUID_All_Objects, 1, IID_IDirectSoundBuffer, &none));
}

} // namespace
