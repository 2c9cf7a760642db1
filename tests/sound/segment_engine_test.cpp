// The DirectMusic layer's error text: result codes turned into their
// descriptions, and the 300 characters it holds.
#include "platform/audio_test.h"
#include "sound/internal/segment_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SegmentEngine, ResultCodesTurnIntoTheirDescriptions) {
  audio_test_hold(true);
  CSoundEngine engine(nullptr);
  const struct {
    uint32_t code;
    const char* text;
  } cases[] = {
      {0x00000001u, "The method succeeded, but there was nothing to do."},
      {0x08781202u, "The operation succeeded and reached the end of the data."},
      {0x88781115u, "The IStream object does not support Seek."},
      {0x88781162u, "A required object is not initialized or failed to initialize."},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(1, engine.error_text_from_hresult(static_cast<HRESULT>(test.code))) << test.code;
    EXPECT_STREQ(test.text, engine.m_szErrorText);
  }
  // The longest description fits whole.
  EXPECT_EQ(1, engine.error_text_from_hresult(DMUS_S_PARTIALLOAD));
  EXPECT_EQ(286u, std::strlen(engine.m_szErrorText));
  EXPECT_EQ(0, std::strncmp("The object could only load partially.", engine.m_szErrorText, 37));
  // Success, and a code the engine does not know, leave the text as it was.
  EXPECT_EQ(0, engine.error_text_from_hresult(S_OK));
  EXPECT_EQ(1, engine.error_text_from_hresult(static_cast<HRESULT>(0x12345678u)));
  EXPECT_EQ(286u, std::strlen(engine.m_szErrorText));
  // A longer text is cut to 299 characters.
  engine.set_error_text(std::string(400, 'x').c_str());
  EXPECT_EQ(299u, std::strlen(engine.m_szErrorText));
  audio_test_hold(false);
}

} // namespace
