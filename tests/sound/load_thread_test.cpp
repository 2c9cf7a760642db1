// The load thread: whole files and slices come back to the main thread in
// request order, with the right bytes, and failures as one notice each.
#include "sound/internal/load_queue.h"
#include "sound/internal/sound_engine.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using sound_test::EngineFixture;

std::vector<uint8_t> pattern(const uint32_t size, const uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  uint32_t x = seed * 2654435761u + 1;
  for (uint8_t& byte : bytes) {
    x = x * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(x >> 16);
  }
  return bytes;
}

struct Expected {
  uint32_t command;
  std::vector<uint8_t> bytes; // empty: a failure is expected
};

// Waits for the next finished load without dispatch (which would take it);
// nothing after a minute.
std::optional<LOAD_FINISHED_NOTIFICATION> wait_for_load() {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < limit) {
    if (std::optional<LOAD_FINISHED_NOTIFICATION> notification = sound_take_finished_load())
      return notification;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

TEST(LoadThread, ManyInterleavedRequestsComeBackInOrderWithTheirBytes) {
  EngineFixture fixture;
  std::vector<std::vector<uint8_t>> files;
  for (uint32_t f = 0; f < 5; ++f) {
    files.push_back(pattern(1000 + 777 * f, f));
    fixture.write("\\SOUND\\F" + std::to_string(f) + ".BIN", files.back());
  }
  std::vector<Expected> expected;
  std::vector<LOAD_FINISHED_NOTIFICATION> arrived;
  uint32_t command = 0;
  for (int batch = 0; batch < 20; ++batch) {
    for (int i = 0; i < 20; ++i, ++command) {
      const uint32_t f = (command * 7) % 5;
      const std::string path = "\\SOUND\\F" + std::to_string(f) + ".BIN";
      const std::vector<uint8_t>& whole = files[f];
      switch (command % 4) {
      case 0: // whole file
        ASSERT_EQ(1, add_load_request(command, path.c_str(), 0, 0));
        expected.push_back({command, whole});
        break;
      case 1: { // a slice inside the file
        const uint32_t offset = (command * 13) % 500;
        const uint32_t length = 1 + (command * 31) % 400;
        ASSERT_EQ(1, add_load_request(command, path.c_str(), offset, length));
        expected.push_back(
            {command, std::vector<uint8_t>(whole.begin() + offset, whole.begin() + offset + length)});
        break;
      }
      case 2: // an offset with length 0 reads the whole file from its start
        ASSERT_EQ(1, add_load_request(command, path.c_str(), 100, 0));
        expected.push_back({command, whole});
        break;
      default: // a slice running past the end, or a file that is not there
        if (command % 8 == 3)
          ASSERT_EQ(1, add_load_request(command, path.c_str(), static_cast<uint32_t>(whole.size()) - 10, 20));
        else
          ASSERT_EQ(1, add_load_request(command, "\\SOUND\\MISSING.WAV", 0, 0));
        expected.push_back({command, {}});
        break;
      }
    }
    // Take some while more are queued.
    while (std::optional<LOAD_FINISHED_NOTIFICATION> done = sound_take_finished_load())
      arrived.push_back(std::move(*done));
  }
  while (arrived.size() < expected.size()) {
    std::optional<LOAD_FINISHED_NOTIFICATION> done = wait_for_load();
    ASSERT_TRUE(done) << "lost after " << arrived.size();
    arrived.push_back(std::move(*done));
  }
  EXPECT_FALSE(sound_take_finished_load());
  for (size_t i = 0; i < expected.size(); ++i) {
    const LOAD_FINISHED_NOTIFICATION* const done = &arrived[i];
    if (expected[i].bytes.empty()) {
      EXPECT_EQ(SOUND_LOAD_READ_ERROR, done->command) << i;
      EXPECT_EQ(nullptr, done->buffer) << i;
      EXPECT_EQ(0u, done->size) << i;
    } else {
      ASSERT_EQ(expected[i].command, done->command) << i;
      ASSERT_EQ(expected[i].bytes.size(), done->size) << i;
      EXPECT_EQ(0, std::memcmp(expected[i].bytes.data(), done->buffer.get(), done->size)) << i;
    }
  }
}

TEST(LoadThread, AMissingFileGivesOneReadErrorNamingItsPath) {
  EngineFixture fixture;
  fixture.write("\\SOUND\\THERE.BIN", pattern(10, 1));
  ASSERT_EQ(1, add_load_request(sound_command(0x40, LOAD_SOUND), "\\SOUND\\NOPE.WAV", 0, 0));
  ASSERT_EQ(1, add_load_request(sound_command(0x41, LOAD_SOUND), "\\SOUND\\THERE.BIN", 0, 0));
  const std::optional<LOAD_FINISHED_NOTIFICATION> done = wait_for_load();
  ASSERT_TRUE(done);
  EXPECT_EQ(SOUND_LOAD_READ_ERROR, done->command);
  EXPECT_EQ(nullptr, done->buffer);
  EXPECT_EQ(fixture.root() + "\\SOUND\\NOPE.WAV", done->path);
  // Loads come in request order: the next one is the file that is there, so nothing else came between.
  const std::optional<LOAD_FINISHED_NOTIFICATION> next = wait_for_load();
  ASSERT_TRUE(next);
  EXPECT_EQ(sound_command(0x41, LOAD_SOUND), next->command);
}

TEST(LoadThread, DestroyingTheEngineWithLoadsQueuedFreesThem) {
  auto* const fixture = new EngineFixture();
  fixture->write("\\SOUND\\BIG.BIN", pattern(1 << 20, 9));
  for (uint32_t i = 0; i < 50; ++i) add_load_request(i, "\\SOUND\\BIG.BIN", 0, 0);
  delete fixture; // waits for the read in progress; the rest are freed with the queues
  EXPECT_FALSE(sound_take_finished_load());
}

TEST(LoadThread, DoubledBackslashesAreCleanedAfterTheFirst) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\GAME\\\\SOUND\\X.WAV", "C:\\GAME\\SOUND\\X.WAV"},
      {"\\\\SERVER\\SHARE\\\\SOUND\\A.WAV", "\\\\SERVER\\SHARE\\SOUND\\A.WAV"},
      {"C:\\A\\\\\\B", "C:\\A\\\\B"},
      {"C:\\A\\\\\\\\B", "C:\\A\\\\B"},
      {".\\\\SOUND\\X.WAV", ".\\SOUND\\X.WAV"},
      {"", ""},
  };
  for (const auto& test : cases) {
    std::string path = test.in;
    sound_clean_path(&path);
    EXPECT_EQ(test.out, path) << test.in;
  }
}

TEST(LoadThread, TheSoundRootComesFromTheInstallLevel) {
  sound_fixtures::TempFolder folder;
  const struct {
    int level; // -1: no key
    const char* value;
    const char* root;
  } cases[] = {
      {1, "", ".\\"}, // the program's folder: the working folder, trailing backslash kept
      {2, "D:", "D:"}, {3, "\\\\SERVER\\SHARE", "\\\\SERVER\\SHARE"}, {-1, "", ""}, {7, "", ""},
  };
  for (const auto& test : cases) {
    g_UserIni.Clear();
    if (test.level >= 0) g_UserIni.SetKeyValueI("[Sound]", "InstallLevel", test.level);
    g_UserIni.SetKeyValue("[Sound]", test.level == 2 ? "CDDriveLetter" : "NetworkRootPath", test.value);
    sound_engine = new CCricketSoundEngine();
    EXPECT_EQ(test.root, sound_root_path) << test.level;
    delete sound_engine;
    sound_engine = nullptr;
  }
  g_UserIni.Clear();
}

} // namespace
