// A bounded little-endian reader over an image file in memory: a read past the
// end returns zeros and sets an error flag that stays set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CImageCursor {
public:
  CImageCursor(const uint8_t* data, const size_t size) : m_data(data), m_size(size) {}

  bool Error() const { return m_bError; }
  size_t Position() const { return m_pos; }
  size_t Remaining() const { return m_bError ? 0 : m_size - m_pos; }

  // The next `bytes` bytes, or null (and the error set) when fewer remain.
  const uint8_t* Take(const size_t bytes) {
    if (m_bError || bytes > m_size - m_pos) {
      m_bError = true;
      return nullptr;
    }
    const uint8_t* const p = m_data + m_pos;
    m_pos += bytes;
    return p;
  }
  void Skip(const size_t bytes) { Take(bytes); }
  void Seek(const size_t position) {
    if (position > m_size)
      m_bError = true;
    else if (!m_bError)
      m_pos = position;
  }
  uint8_t U8() {
    const uint8_t* const p = Take(1);
    return p ? p[0] : 0;
  }
  uint16_t U16() {
    const uint8_t* const p = Take(2);
    return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
  }
  uint32_t U32() {
    const uint8_t* const p = Take(4);
    return p ? static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                   static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24
             : 0;
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }

private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
  bool m_bError = false;
};
