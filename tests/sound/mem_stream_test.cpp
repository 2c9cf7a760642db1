// The memory stream the loader reads WAVs through.
#include "platform/dmusic8.h"
#include "sound/internal/mem_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Wraps a signed byte count in the LARGE_INTEGER that Seek takes as its move, so the tests can
// write offsets such as -10 or 90 inline.
LARGE_INTEGER move_by(const LONGLONG value) {
  LARGE_INTEGER move;
  move.QuadPart = value;
  return move;
}

TEST(MemStream, ReadsStopAtTheEndWithAPartialLoad) {
  std::vector<BYTE> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(i);
  CMemStream* const stream = new CMemStream();
  ASSERT_EQ(S_OK, stream->Attach(data.data(), data.size()));
  // Moving -10 from the end of the 100-byte buffer lands at 90, which leaves 10 bytes to read.
  ASSERT_EQ(S_OK, stream->Seek(move_by(-10), STREAM_SEEK_END, nullptr));
  EXPECT_EQ(90u, stream->Position());
  BYTE out[200] = {};
  ULONG read = 0;
  // The first read of 20 bytes at 90 gets the 10 that remain and reports DMUS_S_PARTIALLOAD. The
  // second read starts at the end, gets 0 bytes and still reports a partial load, not an error.
  const struct {
    ULONG count;
    HRESULT result;
    ULONG read;
  } steps[] = {{20, DMUS_S_PARTIALLOAD, 10}, {20, DMUS_S_PARTIALLOAD, 0}};
  for (const auto& step : steps) {
    EXPECT_EQ(step.result, stream->Read(out, step.count, &read));
    EXPECT_EQ(step.read, read);
  }
  // Byte 90 was filled with the value 90, so this shows the first read began at the seek target.
  EXPECT_EQ(90, out[0]);
  ASSERT_EQ(S_OK, stream->Seek(move_by(90), STREAM_SEEK_SET, nullptr));
  // Asking for exactly the 10 bytes left gives S_OK, so a partial load is reported only when fewer
  // bytes come back than were asked for.
  EXPECT_EQ(S_OK, stream->Read(out, 10, &read));
  EXPECT_EQ(10u, read);
  EXPECT_EQ(S_OK, stream->Seek(move_by(0), STREAM_SEEK_SET, nullptr));
  EXPECT_EQ(DMUS_S_PARTIALLOAD, stream->Read(out, 150, &read)); // more than the whole buffer
  EXPECT_EQ(100u, read);
  stream->Release();
}

TEST(MemStream, SeeksRefuseNegativePositionsAndAllowPastTheEnd) {
  std::vector<BYTE> data(100);
  CMemStream* const stream = new CMemStream();
  ASSERT_EQ(S_OK, stream->Attach(data.data(), data.size()));
  ULARGE_INTEGER at{};
  ASSERT_EQ(S_OK, stream->Seek(move_by(90), STREAM_SEEK_SET, &at));
  // 90 - 200 would fall before the start, so the seek is refused and the position stays at 90.
  EXPECT_EQ(DMUS_E_CANNOTSEEK, stream->Seek(move_by(-200), STREAM_SEEK_CUR, &at));
  EXPECT_EQ(90u, stream->Position());
  // 90 + 50 = 140 lies past the 100-byte end and is still accepted.
  ASSERT_EQ(S_OK, stream->Seek(move_by(50), STREAM_SEEK_CUR, &at));
  EXPECT_EQ(140u, at.QuadPart);
  BYTE out[10];
  // read starts at 7 so the check below proves Read wrote 0 for a position past the end, and
  // returned S_OK rather than a partial load.
  ULONG read = 7;
  EXPECT_EQ(S_OK, stream->Read(out, 10, &read));
  EXPECT_EQ(0u, read);
  stream->Release();
}

TEST(MemStream, RefusalsAndUnsupportedOperations) {
  CMemStream* const stream = new CMemStream();
  BYTE out[4];
  // Before Attach there is no buffer, so Read and Seek both report DMUS_E_NOT_INIT.
  EXPECT_EQ(DMUS_E_NOT_INIT, stream->Read(out, 4, nullptr));
  EXPECT_EQ(DMUS_E_NOT_INIT, stream->Seek(move_by(0), STREAM_SEEK_SET, nullptr));
  EXPECT_EQ(E_POINTER, stream->Attach(nullptr, 10));
  EXPECT_EQ(E_INVALIDARG, stream->Attach(out, 0));
  EXPECT_EQ(E_NOTIMPL, stream->Write(out, 4, nullptr));
  EXPECT_EQ(E_NOTIMPL, stream->Stat(nullptr, 0));
  void* found = nullptr;
  EXPECT_EQ(E_NOINTERFACE, stream->QueryInterface(IID_IDirectMusicLoader8, &found));
  EXPECT_EQ(nullptr, found);
  ASSERT_EQ(S_OK, stream->QueryInterface(IID_IStream, &found));
  // The successful QueryInterface added a reference, so releasing it leaves the count at 1, the
  // reference held since new.
  EXPECT_EQ(1u, static_cast<IStream*>(found)->Release());
  EXPECT_EQ(0, std::memcmp(stream->Tag(), "CMEMSTREAM", 10));
  stream->Release();
}

TEST(MemStream, AClonesReadsTheSameBytesAndOutlivesItsSource) {
  std::vector<BYTE> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(200 - i);
  CMemStream* const stream = new CMemStream();
  ASSERT_EQ(S_OK, stream->Attach(data.data(), data.size()));
  // The tag read back is "CMC" followed by the text given to SetTag, compared over its first 10
  // bytes.
  ASSERT_EQ(S_OK, stream->SetTag("EFFECTS"));
  EXPECT_EQ(0, std::memcmp(stream->Tag(), "CMCEFFECTS", 10));
  ASSERT_EQ(S_OK, stream->Seek(move_by(30), STREAM_SEEK_SET, nullptr));
  IStream* clone = nullptr;
  ASSERT_EQ(S_OK, stream->Clone(&clone));
  EXPECT_EQ(0, std::memcmp(static_cast<CMemStream*>(clone)->Tag(), "CMCEFFECTS", 10));
  // The source is released before the clone reads, so the clone's reads must not depend on the
  // source staying alive.
  stream->Release();
  BYTE out[5];
  ULONG read = 0;
  ASSERT_EQ(S_OK, clone->Read(out, 5, &read));
  // The clone starts at the source's position 30. Byte 30 was filled with 200 - 30 = 170, and
  // reading 5 bytes moves the clone to 35.
  EXPECT_EQ(170, out[0]);
  EXPECT_EQ(35u, static_cast<CMemStream*>(clone)->Position());
  clone->Release();
}

} // namespace
