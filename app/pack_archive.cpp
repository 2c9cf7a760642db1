/*
 * Reads named entries out of a single pack file, or from loose files of the same name, and builds
 * such packs in memory. Open either scans the pack header by header or loads a separate table, and
 * it records the pack's length so FindEntry can reject entries reaching past it. OpenFile fills a
 * caller-owned DTArchiveFile, which ReadFile, SeekFile and CloseFile then interpret. A loose
 * handle goes straight to stdio. A packed handle is a window of start, size and position over the
 * shared pack stream, and each read seeks that stream. Scrambling adds key bytes when building and
 * subtracts them when reading, for headers by byte index and for data by position in the entry.
 */
#include "app/pack_archive.h"

#include "app/trace.h"
#include "platform/paths.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>

namespace {

// The key's values are the program's own; the packs and tables that mkdata
// builds use this same table, so changing it only needs a rebuild of the data.
constexpr std::array<uint8_t, PACK_KEY_SIZE> make_scramble_key() {
  std::array<uint8_t, PACK_KEY_SIZE> key{};
  // Each step of the generator yields one key byte from bits 11 to 18 of the state. Being
  // constexpr, the table is fixed by these constants alone.
  uint32_t state = 0x57454E44u; // xorshift32 seeded with "WEND"
  for (uint8_t& byte : key) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<uint8_t>(state >> 11);
  }
  return key;
}

// Little-endian, matching the stored header fields.
uint32_t read_u32(const uint8_t* const p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void write_u32(uint8_t* const p, const uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}

// A handle that names nothing: what a miss leaves, and what a close leaves.
void mark_missing(DTArchiveFile* const file) {
  // All-ones values combined with loose 0 form the pattern is_missing tests. An open loose handle
  // has loose 1, so it never matches.
  file->start = 0xFFFFFFFFu;
  file->size = 0xFFFFFFFFu;
  file->position = -1;
  file->loose = 0;
  file->stream = nullptr;
}

bool is_missing(const DTArchiveFile* const file) {
  return file->loose == 0 && file->start == 0xFFFFFFFFu && file->size == 0xFFFFFFFFu && file->position == -1;
}

// Opens a loose file: a regular file whose name the path rules allow.
FILE* open_loose(const char* const name, uint32_t* const size) {
  FILE* const stream = path_fopen(name, "rb");
  if (stream == nullptr) return nullptr;
  struct stat info;
  // Only regular files no larger than 0xFFFFFFFE bytes are served, so the size fits the 32-bit
  // field. Anything else is closed and treated as absent.
  if (::fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > 0xFFFFFFFELL) {
    std::fclose(stream);
    return nullptr;
  }
  *size = static_cast<uint32_t>(info.st_size);
  return stream;
}

} // namespace

const std::array<uint8_t, PACK_KEY_SIZE> PACK_SCRAMBLE_KEY = make_scramble_key();

DTArchive g_FEArchive;

DTArchive::DTArchive()
    : m_szName{"Default"}, m_pPack(nullptr), m_bPackOpen(0), m_bAllowLoose(1), m_iOpenFiles(0), m_iSpare(0),
      m_bScrambled(1), m_uPackLength(0) {}

DTArchive::~DTArchive() { ClosePack(); }

void DTArchive::SetName(const char* const name) {
  // Up to 250 characters are copied into the 256-byte buffer, so the terminator always fits. A
  // null or empty name leaves the name empty.
  const size_t length = name != nullptr ? ::strnlen(name, 250) : 0;
  if (length > 0) std::memcpy(m_szName, name, length);
  m_szName[length] = '\0';
}

void DTArchive::SetScrambled(const int scrambled) { m_bScrambled = scrambled; }

void DTArchive::SetAllowLoose(const int allow) { m_bAllowLoose = allow; }

void DTArchive::ClosePack() {
  if (m_pPack != nullptr) std::fclose(m_pPack);
  m_pPack = nullptr;
  m_bPackOpen = 0;
  m_uPackLength = 0;
}

void DTArchive::AppendHeader(const uint8_t (&stored)[PACK_HEADER_SIZE]) {
  uint8_t plain[PACK_HEADER_SIZE];
  for (int i = 0; i < PACK_HEADER_SIZE; ++i) {
    // Header byte i is unscrambled with key byte i, independent of where the header sits in the
    // pack.
    plain[i] = m_bScrambled != 0 ? static_cast<uint8_t>(stored[i] - PACK_SCRAMBLE_KEY[i]) : stored[i];
  }
  PackEntryHeader header;
  std::memcpy(header.name, plain, PACK_NAME_SIZE);
  header.name[PACK_NAME_SIZE - 1] = '\0'; // the name comes from the file: it may lack its zero
  header.size = read_u32(plain + 256);
  header.offset = read_u32(plain + 260);
  m_Entries.push_back(header);
}

int DTArchive::Open(const char* const pack, const char* const mode, const int allow_loose,
                    const int use_table, const char* const table) {
  // Any previous pack closes first and its entries are dropped, even when the new open fails.
  ClosePack();
  // A table describes one pack: a new pack starts a new table.
  m_Entries.clear();
  m_pPack = pack != nullptr && mode != nullptr ? path_fopen(pack, mode) : nullptr;
  // With no pack, loose lookup is forced on, so OpenFile can still serve files from disk.
  if (m_pPack == nullptr) {
    m_bAllowLoose = 1;
    return -1;
  }
  m_bPackOpen = 1;
  struct stat info;
  // If the length is unknown it stays 0, and FindEntry then passes over every entry that has data
  // or a nonzero offset.
  m_uPackLength =
      ::fstat(fileno(m_pPack), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
  std::rewind(m_pPack);
  if (use_table == 0) {
    uint8_t stored[PACK_HEADER_SIZE];
    while (std::fread(stored, 1, sizeof(stored), m_pPack) == sizeof(stored)) {
      AppendHeader(stored);
      // Entries stand back to back: skip this one's data to the next header.
      if (std::fseek(m_pPack, static_cast<long>(m_Entries.back().size), SEEK_CUR) != 0) break;
    }
  } else if (table != nullptr) {
    LoadFileTable(table);
  }
  // allow_loose takes effect only once a pack is open.
  m_bAllowLoose = allow_loose;
  return 0;
}

int DTArchive::LoadFileTable(const char* const table) {
  FILE* const file = table != nullptr ? path_fopen(table, "rb") : nullptr;
  if (file == nullptr) return -1;
  uint8_t stored[PACK_HEADER_SIZE];
  while (std::fread(stored, 1, sizeof(stored), file) == sizeof(stored)) AppendHeader(stored);
  std::fclose(file);
  return 0;
}

const PackEntryHeader* DTArchive::FindEntry(const char* const name) const {
  for (const PackEntryHeader& entry : m_Entries) {
    if (::strcasecmp(entry.name, name) != 0) continue;
    // The sum is taken in 64 bits so offset plus size cannot wrap. A bad entry is skipped, and a
    // later entry of the same name may still be served.
    if (static_cast<uint64_t>(entry.offset) + entry.size > m_uPackLength) {
      trace("DTArchive : %s : entry %s runs past the end of the pack", m_szName, entry.name);
      continue;
    }
    return &entry;
  }
  return nullptr;
}

int DTArchive::OpenFile(const char* const name, DTArchiveFile* const file) {
  if (file == nullptr) return -1;
  // The handle is marked missing before any check, so every failing return leaves it in that
  // state.
  mark_missing(file);
  if (name == nullptr) return -1;
  uint32_t loose_size = 0;
  // A loose file wins over a packed entry of the same name. Loose handles do not count toward
  // m_iOpenFiles.
  FILE* const loose = m_bAllowLoose != 0 ? open_loose(name, &loose_size) : nullptr;
  if (loose != nullptr) {
    file->start = 0;
    file->size = loose_size;
    file->position = 0;
    file->loose = 1;
    file->stream = loose;
    return 0;
  }
  const PackEntryHeader* const entry = m_pPack != nullptr ? FindEntry(name) : nullptr;
  if (entry == nullptr) {
    trace("ERROR : Unable to open file %s", name);
    return -1;
  }
  file->start = entry->offset;
  file->size = entry->size;
  file->position = 0;
  ++m_iOpenFiles;
  return 0;
}

size_t DTArchive::ReadFile(void* const buffer, const size_t element_size, const size_t count,
                           DTArchiveFile* const file) {
  if (file == nullptr || buffer == nullptr || element_size == 0 || count == 0 || is_missing(file)) return 0;
  if (file->loose != 0)
    return file->stream != nullptr ? std::fread(buffer, element_size, count, file->stream) : 0;
  // A position at or past the end of the entry, which SeekFile allows, reads nothing.
  if (m_pPack == nullptr || file->position < 0 || file->position >= static_cast<int64_t>(file->size))
    return 0;

  // Only the entry's own bytes are read, never what lies beyond it in the pack.
  const uint64_t available = file->size - static_cast<uint64_t>(file->position);
  // If element_size * count would overflow, the request counts as unlimited and is then capped by
  // what remains. For example, 4-byte elements x 10 against 25 remaining bytes reads 25.
  const uint64_t asked =
      count > SIZE_MAX / element_size ? UINT64_MAX : static_cast<uint64_t>(element_size) * count;
  const size_t wanted = static_cast<size_t>(asked < available ? asked : available);
  if (std::fseek(m_pPack, static_cast<long>(file->start + static_cast<uint64_t>(file->position)), SEEK_SET) !=
      0) {
    return 0;
  }
  const size_t got = std::fread(buffer, 1, wanted, m_pPack);
  if (m_bScrambled != 0) {
    uint8_t* const bytes = static_cast<uint8_t*>(buffer);
    // The key index follows the position within the entry. Reading from position 1030 starts at
    // key byte 6 and wraps after 1023.
    size_t key = static_cast<size_t>(file->position) % PACK_KEY_SIZE;
    for (size_t i = 0; i < got; ++i) {
      bytes[i] = static_cast<uint8_t>(bytes[i] - PACK_SCRAMBLE_KEY[key]);
      key = key + 1 == PACK_KEY_SIZE ? 0 : key + 1;
    }
  }
  // The position moves by every byte read, including those of a trailing partial element. In the
  // example above it moves by 25, while 25 / 4 = 6 elements are reported.
  file->position += static_cast<int64_t>(got);
  return got / element_size;
}

int DTArchive::SeekFile(DTArchiveFile* const file, const long offset, const int origin) {
  if (file == nullptr || is_missing(file)) return -1;
  if (file->loose != 0) return file->stream != nullptr ? std::fseek(file->stream, offset, origin) : -1;
  const int64_t size = file->size;
  int64_t target = 0;
  switch (origin) {
  case 0:
    target = offset;
    break;
  case 1:
    // The add is checked, so an overflowing relative seek fails and leaves the position unchanged.
    if (__builtin_add_overflow(file->position, offset, &target)) return -1;
    break;
  case 2:
    // From the end, a negative offset counts back: size 100 with offset -10 gives 90. Zero or a
    // positive offset gives 100.
    target = offset < 0 ? size + offset : size;
    break;
  default:
    target = 0;
    break;
  }
  if (target < 0) return -1;
  file->position = target;
  return 0;
}

int DTArchive::CloseFile(DTArchiveFile* const file) {
  if (file == nullptr || is_missing(file)) return -1;
  int result = 0;
  if (file->loose != 0) {
    result = file->stream != nullptr ? std::fclose(file->stream) : -1;
  } else if (m_iOpenFiles > 0) {
    --m_iOpenFiles;
  }
  // The handle is marked missing after closing, so a second CloseFile on it returns -1.
  mark_missing(file);
  return result;
}

int pack_build(const PackSource* const files, const size_t count, const int scrambled,
               std::vector<uint8_t>* const pack, std::vector<uint8_t>* const table) {
  pack->clear();
  table->clear();
  for (size_t n = 0; n < count; ++n) {
    const PackSource& source = files[n];
    if (source.name == nullptr || ::strnlen(source.name, PACK_NAME_SIZE) >= PACK_NAME_SIZE ||
        (source.data == nullptr && source.size > 0)) {
      return -1;
    }
    // Each entry's data begins right after its own header. The first entry gets offset 264; after
    // a 100-byte entry the next gets 364 + 264 = 628.
    const uint64_t offset = pack->size() + PACK_HEADER_SIZE;
    // The end of this entry's data must fit the 32-bit offset field.
    if (offset + source.size > 0xFFFFFFFFull) return -1;
    uint8_t header[PACK_HEADER_SIZE] = {};
    // The name check above guarantees fewer than 256 bytes, so the zeroed remainder always
    // terminates it.
    std::memcpy(header, source.name, std::strlen(source.name));
    write_u32(header + 256, source.size);
    write_u32(header + 260, static_cast<uint32_t>(offset));
    if (scrambled != 0) {
      for (int i = 0; i < PACK_HEADER_SIZE; ++i)
        header[i] = static_cast<uint8_t>(header[i] + PACK_SCRAMBLE_KEY[i]);
    }
    pack->insert(pack->end(), header, header + PACK_HEADER_SIZE);
    // The table receives the same header bytes, already scrambled, so LoadFileTable reads it
    // exactly as it reads headers scanned from the pack.
    table->insert(table->end(), header, header + PACK_HEADER_SIZE);
    for (uint32_t p = 0; p < source.size; ++p) {
      // Data byte p uses key byte p % 1024, counted from the start of the entry's data, matching
      // the index ReadFile uses.
      const uint8_t key = scrambled != 0 ? PACK_SCRAMBLE_KEY[p % PACK_KEY_SIZE] : 0;
      pack->push_back(static_cast<uint8_t>(source.data[p] + key));
    }
  }
  return 0;
}
