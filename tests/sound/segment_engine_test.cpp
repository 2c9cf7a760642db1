// The DirectMusic layer's error text: result codes turned into their
// descriptions, and the 300 characters it holds.
#include "platform/audio_test.h"
#include "sound/internal/segment_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// audio_test_hold(true) here is paired with audio_test_hold(false) at the end of the test.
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
    // The call returns 1 for each non-success code shown here, including the unknown one below;
    // only S_OK returns 0.
    EXPECT_EQ(1, engine.error_text_from_hresult(static_cast<HRESULT>(test.code))) << test.code;
    EXPECT_STREQ(test.text, engine.m_szErrorText);
  }
  // The longest description fits whole.
  EXPECT_EQ(1, engine.error_text_from_hresult(DMUS_S_PARTIALLOAD));
  // At 286 characters, the DMUS_S_PARTIALLOAD text fits within the 299 characters that the cut
  // below allows.
  EXPECT_EQ(286u, std::strlen(engine.m_szErrorText));
  EXPECT_EQ(0, std::strncmp("The object could only load partially.", engine.m_szErrorText, 37));
  // Success, and a code the engine does not know, leave the text as it was.
  EXPECT_EQ(0, engine.error_text_from_hresult(S_OK));
  // The unknown code still returns 1, but the previous 286-character text stays in place.
  EXPECT_EQ(1, engine.error_text_from_hresult(static_cast<HRESULT>(0x12345678u)));
  EXPECT_EQ(286u, std::strlen(engine.m_szErrorText));
  // A longer text is cut to 299 characters.
  engine.set_error_text(std::string(400, 'x').c_str());
  EXPECT_EQ(299u, std::strlen(engine.m_szErrorText));
  audio_test_hold(false);
}

TEST(SegmentEngine, EveryKnownResultCodeHasItsOwnDescription) {
  audio_test_hold(true);
  CSoundEngine engine(nullptr);
  // The codes the engine names, as ranges.
  const struct {
    // Both ends of each range are included, so {0x08781091u, 0x08781092u} covers two codes.
    uint32_t first, last;
  } ranges[] = {
      {0x00000001u, 0x00000001u}, {0x0878000Au, 0x0878000Au}, {0x08780014u, 0x08780014u},
      {0x08781091u, 0x08781092u}, {0x08781200u, 0x08781202u}, {0x08781210u, 0x08781216u},
      {0x80004001u, 0x80004003u}, {0x80004005u, 0x80004005u}, {0x80040110u, 0x80040110u},
      {0x80040154u, 0x80040154u}, {0x80070005u, 0x80070005u}, {0x8007000Eu, 0x8007000Eu},
      {0x80070057u, 0x80070057u}, {0x8878000Au, 0x8878000Au}, {0x8878001Eu, 0x8878001Eu},
      {0x88780032u, 0x88780032u}, {0x88780046u, 0x88780046u}, {0x88780064u, 0x88780064u},
      {0x88780078u, 0x88780078u}, {0x88780082u, 0x88780082u}, {0x88780096u, 0x88780096u},
      {0x887800A0u, 0x887800A0u}, {0x887800AAu, 0x887800AAu}, {0x887800B4u, 0x887800B4u},
      {0x887800BEu, 0x887800BEu}, {0x88781101u, 0x88781106u}, {0x88781108u, 0x88781109u},
      {0x88781111u, 0x88781111u}, {0x88781113u, 0x88781117u}, {0x88781119u, 0x88781119u},
      {0x88781120u, 0x8878113Fu}, {0x88781150u, 0x88781152u}, {0x88781155u, 0x88781159u},
      {0x88781160u, 0x88781167u}, {0x88781170u, 0x88781170u}, {0x88781180u, 0x88781186u},
      {0x88781200u, 0x88781207u}, {0x88781210u, 0x88781211u}, {0x88781213u, 0x8878121Eu},
      {0x88781220u, 0x8878122Fu},
  };
  // The set rejects a second insert of the same text, which catches two codes that share a
  // description.
  std::set<std::string> texts;
  int codes = 0;
  for (const auto& range : ranges) {
    // codes goes up once for every code tried, across all ranges.
    for (uint32_t code = range.first; code <= range.last; ++code, ++codes) {
      // The text is emptied first, so a code that leaves the text unchanged shows up as empty.
      engine.set_error_text("");
      EXPECT_EQ(1, engine.error_text_from_hresult(static_cast<HRESULT>(code))) << std::hex << code;
      const std::string text = engine.m_szErrorText;
      EXPECT_FALSE(text.empty()) << std::hex << code;
      // A text containing "0x" would be naming its own code instead of describing it.
      EXPECT_EQ(std::string::npos, text.find("0x")) << "a stand-in naming its code: " << text;
      // 286 is the longest description, so no text may be longer.
      EXPECT_LE(text.size(), 286u) << text;
      EXPECT_TRUE(texts.insert(text).second) << "said of two codes: " << text;
    }
  }
  // The range widths add up to 145, for example 32 for 0x88781120 to 0x8878113F and 16 for
  // 0x88781220 to 0x8878122F.
  EXPECT_EQ(145, codes);
  audio_test_hold(false);
}

} // namespace
