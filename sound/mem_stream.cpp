/*
 * Provides a read-only COM IStream over a block of memory for DirectMusic loading. Attach points
 * the stream at a caller's buffer without taking ownership, and Read and Seek move through it;
 * Write and the editing calls return E_NOTIMPL. The reference count starts at 1, and the last
 * Release deletes the object. Clone builds a second stream over the same bytes at the same
 * position with the same label, so neither stream may outlive the buffer. A ten-byte tag names
 * each stream.
 */
#include "sound/internal/mem_stream.h"

#include "platform/dmusic8.h"
#include "platform/win32_thread.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Only the ten letters are copied and compared; the nul terminator is not part of a tag.
constexpr char TAG_DEFAULT[] = "CMEMSTREAM";
constexpr char TAG_CLONE[] = "CMEMSCLONE";
constexpr size_t TAG_SIZE = 10;
} // namespace

CMemStream::CMemStream() : m_lRefs(1), m_pBuffer(nullptr), m_qwSize(0), m_qwPosition(0), m_bBorrowed(0) {
  std::memcpy(m_szTag, TAG_DEFAULT, TAG_SIZE);
}

CMemStream::~CMemStream() { FreeBuffer(); }

HRESULT CMemStream::QueryInterface(REFIID iid, void** const object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ISequentialStream || iid == IID_IStream) {
    AddRef();
    *object = static_cast<IStream*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CMemStream::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_lRefs)); }

ULONG CMemStream::Release() {
  const LONG refs = InterlockedDecrement(&m_lRefs);
  if (refs == 0) {
    delete this;
    return 0;
  }
  return static_cast<ULONG>(refs);
}

// The count is clamped to the size and then to the bytes left. For example, size 100, position 90
// and count 30 read 10 bytes and return DMUS_S_PARTIALLOAD. A position past the end returns S_OK
// with 0 bytes read.
HRESULT CMemStream::Read(void* const destination, ULONG count, ULONG* const read) {
  if (m_pBuffer == nullptr) return DMUS_E_NOT_INIT;
  if (destination == nullptr) return E_POINTER;
  if (m_qwSize == 0 || m_qwPosition > m_qwSize) {
    if (read != nullptr) *read = 0;
    return S_OK;
  }
  HRESULT result = S_OK;
  if (count > m_qwSize) {
    count = static_cast<ULONG>(m_qwSize);
    result = DMUS_S_PARTIALLOAD;
  }
  const uint64_t left = m_qwSize - m_qwPosition;
  if (count > left) {
    count = static_cast<ULONG>(left);
    result = DMUS_S_PARTIALLOAD;
  }
  if (count > 0) std::memcpy(destination, m_pBuffer + m_qwPosition, count);
  m_qwPosition += count;
  if (read != nullptr) *read = count;
  return result;
}

HRESULT CMemStream::Write(const void*, ULONG, ULONG*) { return E_NOTIMPL; }

HRESULT CMemStream::Seek(const LARGE_INTEGER move, const DWORD origin, ULARGE_INTEGER* const new_position) {
  if (m_pBuffer == nullptr) return DMUS_E_NOT_INIT;
  // Positions are unsigned; the sum wraps exactly as a signed one would.
  uint64_t base = 0;
  if (origin == STREAM_SEEK_CUR)
    base = m_qwPosition;
  else if (origin == STREAM_SEEK_END)
    base = m_qwSize;
  // Origins other than CUR and END count from 0. For example, END with -10 on size 100 gives 90. A
  // target below 0 fails, but one past the end is accepted.
  const int64_t target = static_cast<int64_t>(base + static_cast<uint64_t>(move.QuadPart));
  if (target < 0) return DMUS_E_CANNOTSEEK;
  m_qwPosition = static_cast<uint64_t>(target);
  if (new_position != nullptr) new_position->QuadPart = m_qwPosition;
  return S_OK;
}

HRESULT CMemStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }
HRESULT CMemStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) { return E_NOTIMPL; }
HRESULT CMemStream::Commit(DWORD) { return E_NOTIMPL; }
HRESULT CMemStream::Revert() { return E_NOTIMPL; }
HRESULT CMemStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT CMemStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT CMemStream::Stat(STATSTG*, DWORD) { return E_NOTIMPL; }

HRESULT CMemStream::Clone(IStream** const clone) {
  if (clone == nullptr) return E_POINTER;
  *clone = nullptr;
  CMemStream* const copy = new (std::nothrow) CMemStream();
  if (copy == nullptr) return E_OUTOFMEMORY;
  if (m_pBuffer != nullptr) {
    copy->InitClone(m_pBuffer, m_qwSize);
    // Any other tag carries a label in its last seven characters. The borrowed clone gets it
    // behind CMC, so CMSMUSIC plus two spaces becomes CMCMUSIC plus two spaces.
    const bool labelled =
        std::memcmp(m_szTag, TAG_DEFAULT, TAG_SIZE) != 0 && std::memcmp(m_szTag, TAG_CLONE, TAG_SIZE) != 0;
    if (labelled) {
      char label[8];
      std::memcpy(label, m_szTag + 3, 7);
      label[7] = '\0';
      const HRESULT tagged = copy->SetTag(label);
      if (FAILED(tagged)) {
        copy->Release();
        return tagged;
      }
    }
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(m_qwPosition);
    // The clone resumes where the source stands, because Borrow had put its position at 0.
    const HRESULT sought = copy->Seek(position, STREAM_SEEK_SET, nullptr);
    if (FAILED(sought)) {
      copy->Release();
      return sought;
    }
  }
  *clone = copy;
  return S_OK;
}

// The stream borrows the data and never frees it, so the caller must keep it alive while this
// stream and its clones exist.
HRESULT CMemStream::Attach(BYTE* const data, const uint64_t size) {
  if (data == nullptr) return E_POINTER;
  if (size == 0) return E_INVALIDARG;
  // Every buffer handed to a stream is one the engine allocated whole, so
  // there is no unreadable memory to probe for.
  Borrow(data, size);
  return S_OK;
}

void CMemStream::Borrow(BYTE* const data, const uint64_t size) {
  // Any buffer the stream owned is freed before the new one is taken.
  FreeBuffer();
  m_pBuffer = data;
  m_qwSize = size;
  m_qwPosition = 0;
  m_bBorrowed = 1;
}

void CMemStream::FreeBuffer() {
  if (m_pBuffer != nullptr && m_bBorrowed == 0) std::free(m_pBuffer);
  m_pBuffer = nullptr;
  m_qwSize = 0;
  m_qwPosition = 0;
}

HRESULT CMemStream::SetTag(const char* const label) {
  if (label == nullptr) return E_POINTER;
  // CMC marks a borrowed buffer and CMS an owned one. Labels are cut to seven characters or padded
  // with spaces, so SFX becomes CMSSFX followed by four spaces.
  std::memcpy(m_szTag, m_bBorrowed != 0 ? "CMC" : "CMS", 3);
  const size_t length = strnlen(label, 7);
  std::memset(m_szTag + 3, ' ', 7);
  std::memcpy(m_szTag + 3, label, length);
  return S_OK;
}

void CMemStream::InitClone(BYTE* const data, const uint64_t size) {
  Borrow(data, size);
  // Only the default tag is replaced; a label set earlier stays.
  if (std::memcmp(m_szTag, TAG_DEFAULT, TAG_SIZE) == 0) std::memcpy(m_szTag, TAG_CLONE, TAG_SIZE);
}
