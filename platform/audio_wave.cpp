/*
 * Parses RIFF WAVE bytes held in memory and builds new ones. wave_parse walks the chunks from
 * offset 12 up to the end that the RIFF size gives, and checks every chunk length against that end
 * before it reads a byte. It takes the first "fmt " chunk (8- or 16-bit PCM, mono or stereo only),
 * the single "data" chunk and any LIST INFO INAM name into WaveInfo. wave_build writes a fixed
 * fmt, LIST, data layout for 16-bit mono samples. wave_overhead gives the size of that layout
 * without the samples, so the two must keep the same chunk order and sizes.
 */
#include "platform/audio_wave.h"

#include <cstring>

namespace {
// Little-endian: bytes 10 00 00 00 read as 16, and 00 00 01 00 as 65536.
uint32_t read_u32(const uint8_t* const p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
// The shift is done in int and then narrowed, so bytes 34 12 give 0x1234.
uint16_t read_u16(const uint8_t* const p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Reads the INAM text of a LIST INFO chunk, if there is one.
void read_info_name(const uint8_t* const list, const size_t size, std::string* const name) {
  // list points just past the LIST chunk header, so its first four bytes are the list type; only
  // INFO lists are scanned.
  if (size < 4 || std::memcmp(list, "INFO", 4) != 0) return;
  size_t at = 4;
  // Each pass needs a whole 8-byte sub-chunk header (tag and length) inside the list.
  while (at + 8 <= size) {
    const uint32_t length = read_u32(list + at + 4);
    // This is written as a subtraction so the sum cannot wrap; the loop condition already keeps
    // size - at - 8 from going below zero.
    if (length > size - at - 8) return;
    if (std::memcmp(list + at, "INAM", 4) == 0) {
      const char* const text = reinterpret_cast<const char*>(list + at + 8);
      *name = std::string(text, strnlen(text, length));
      return;
    }
    // Odd-length sub-chunks carry one pad byte, so a length of 5 advances the cursor by 14. If the
    // pad runs past the list, the loop ends.
    at += 8 + length + (length & 1);
  }
}
} // namespace

// *info is reset first. On a false return it still holds whatever fields were read before the
// refusal, so callers must check the result.
bool wave_parse(const uint8_t* const data, const size_t size, WaveInfo* const info) {
  *info = WaveInfo{};
  // Twelve bytes hold "RIFF", the 32-bit size and "WAVE".
  if (data == nullptr || size < 12) return false;
  if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
  // The RIFF size may claim less than the buffer holds, never more.
  const uint32_t riff_size = read_u32(data + 4);
  // The RIFF size counts from offset 8 and must at least cover the "WAVE" tag. size - 8 cannot
  // wrap because size is at least 12.
  if (riff_size < 4 || riff_size > size - 8) return false;
  // end is one past the last byte that the RIFF size claims. Any trailing bytes in the buffer are
  // ignored.
  const size_t end = 8 + static_cast<size_t>(riff_size);
  bool have_format = false;
  bool have_data = false;
  size_t at = 12;
  // Chunk walk: at is the offset of the next chunk header, and each header is 8 bytes.
  while (at + 8 <= end) {
    const uint8_t* const chunk = data + at;
    const uint32_t length = read_u32(chunk + 4);
    // The same overflow-free bound as in read_info_name. A chunk that claims more than remains
    // makes the whole file invalid.
    if (length > end - at - 8) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The mixer reads the first format and the data after it: a second
      // format or one behind the data is refused here, not there.
      if (length < 16 || have_format || have_data) return false;
      // Offsets are taken from the chunk start: format tag at +8, channels +10, rate +12, block
      // align +20, bits +22. The byte rate at +16 is not read.
      const uint16_t format = read_u16(chunk + 8);
      info->channels = read_u16(chunk + 10);
      info->sample_rate = static_cast<int>(read_u32(chunk + 12));
      const uint16_t block_align = read_u16(chunk + 20);
      info->bits = read_u16(chunk + 22);
      if (format != 1) return false; // PCM only
      if (info->channels < 1 || info->channels > 2) return false;
      if (info->bits != 8 && info->bits != 16) return false;
      if (info->sample_rate < 1000 || info->sample_rate > 192000) return false;
      // Block align must equal one frame: stereo 16-bit needs 2 * 2 = 4.
      if (block_align != info->channels * (info->bits / 8)) return false;
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (have_data) return false;
      // Absolute offset into data of the first sample byte, just past the chunk header.
      info->data_offset = at + 8;
      info->data_size = length;
      have_data = true;
    } else if (std::memcmp(chunk, "LIST", 4) == 0) {
      // Non-INFO lists are skipped inside read_info_name. If several LIST chunks carry INAM, the
      // last one read wins.
      read_info_name(chunk + 8, length, &info->name);
    }
    // Chunks are padded to even length; a pad that reaches past end stops the loop.
    at += 8 + length + (length & 1);
  }
  if (!have_format || !have_data) return false;
  const size_t frame = static_cast<size_t>(info->channels) * (info->bits / 8);
  // The data must be whole frames: stereo 16-bit with 10 data bytes gives 10 % 4 = 2, which is
  // refused.
  return info->data_size % frame == 0;
}

namespace {
// Low byte first, as RIFF stores integers.
void put16(std::vector<uint8_t>& out, const uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void put32(std::vector<uint8_t>& out, const uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Writes exactly four characters and no terminator.
void put_tag(std::vector<uint8_t>& out, const char* const tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// The INAM text, terminated and padded to an even length.
std::string name_text(const std::string& name) {
  // "ab" becomes "ab\0" (3 bytes) and is then padded to 4. An empty name becomes two NULs.
  std::string text = name;
  text.push_back('\0');
  if (text.size() % 2 != 0) text.push_back('\0');
  return text;
}
} // namespace

uint32_t wave_overhead(const std::string& name) {
  const uint32_t text = static_cast<uint32_t>(name_text(name).size());
  // RIFF header 12, fmt header and body 8 + 16, LIST header 8 + "INFO" 4 + INAM header 8 + text,
  // data header 8. For name "ab" this is 12 + 24 + 24 + 8 = 68.
  return 12 + (8 + 16) + (8 + 4 + 8 + text) + 8;
}

std::vector<uint8_t> wave_build(const std::string& name, const int sample_rate, const int16_t* const samples,
                                const size_t count) {
  const std::string text = name_text(name);
  // Mono 16-bit, so each sample is 2 bytes.
  const uint32_t data_bytes = static_cast<uint32_t>(count * 2);
  // LIST body: the "INFO" tag, the INAM header and the padded text.
  const uint32_t list_bytes = 4 + 8 + static_cast<uint32_t>(text.size());
  std::vector<uint8_t> out;
  // Reserves the exact final size, so the pushes below do not reallocate.
  out.reserve(wave_overhead(name) + data_bytes);
  put_tag(out, "RIFF");
  // The RIFF size covers everything after its own 8-byte header: "WAVE", fmt, LIST and data. It
  // equals wave_overhead(name) + data_bytes - 8.
  put32(out, 4 + (8 + 16) + (8 + list_bytes) + (8 + data_bytes));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1); // PCM
  put16(out, 1); // mono
  put32(out, static_cast<uint32_t>(sample_rate));
  // Byte rate = sample rate times the 2-byte block align.
  put32(out, static_cast<uint32_t>(sample_rate) * 2);
  // Block align 2 is one channel times 2 bytes, the value wave_parse checks against.
  put16(out, 2);
  put16(out, 16);
  put_tag(out, "LIST");
  put32(out, list_bytes);
  put_tag(out, "INFO");
  put_tag(out, "INAM");
  // The text length is already even, so the LIST chunk needs no pad byte; the data length is even
  // too.
  put32(out, static_cast<uint32_t>(text.size()));
  for (const char ch : text) out.push_back(static_cast<uint8_t>(ch));
  put_tag(out, "data");
  put32(out, data_bytes);
  // Casting to uint16_t keeps the two's-complement bits, so -1 is written as FF FF.
  for (size_t i = 0; i < count; ++i) put16(out, static_cast<uint16_t>(samples[i]));
  return out;
}
