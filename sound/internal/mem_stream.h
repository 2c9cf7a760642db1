// CMemStream: a read-only IStream over a block of memory, through which the
// DirectMusic loader reads a WAV that the load thread put in memory.  The
// stream borrows the bytes; they stay with the sound engine, which must keep
// them for as long as the segment made from them may play.
#pragma once

#include "platform/com.h"

class CMemStream : public IStream {
public:
  CMemStream();

  // IUnknown
  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // ISequentialStream
  HRESULT Read(void* destination, ULONG count, ULONG* read) override;
  HRESULT Write(const void* source, ULONG count, ULONG* written) override;
  // IStream
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* new_position) override;
  HRESULT SetSize(ULARGE_INTEGER size) override;
  HRESULT CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                 ULARGE_INTEGER* written) override;
  HRESULT Commit(DWORD flags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
  HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD type) override;
  HRESULT Stat(STATSTG* stat, DWORD flags) override;
  HRESULT Clone(IStream** clone) override;

  // Borrows size bytes at data; the position goes back to 0.
  HRESULT Attach(BYTE* data, uint64_t size);
  // Lets go of the buffer (frees it only when the stream owns it).
  void FreeBuffer();
  // Names the stream for diagnosis: "CMS" (own buffer) or "CMC" (borrowed) + seven characters.
  HRESULT SetTag(const char* label);
  // Borrows another stream's buffer.
  void InitClone(BYTE* data, uint64_t size);

  // For diagnosis and tests.
  const char* Tag() const { return m_szTag; }
  uint64_t Position() const { return m_qwPosition; }
  uint64_t Size() const { return m_qwSize; }

private:
  ~CMemStream() override;
  // Lets go of the old buffer and reads size bytes at data from the start.
  void Borrow(BYTE* data, uint64_t size);

  char m_szTag[10];      // not terminated: "CMEMSTREAM", "CMEMSCLONE", "CMS......." or "CMC......."
  LONG m_lRefs;          // changed with interlocked operations
  BYTE* m_pBuffer;       // the bytes, or null
  uint64_t m_qwSize;     // bytes in the buffer
  uint64_t m_qwPosition; // read position; may lie past the end after a Seek
  int32_t m_bBorrowed;   // 1 = someone else owns the buffer
};
