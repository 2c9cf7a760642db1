// Packs: many named files in one file, each behind a fixed 264-byte header,
// read through a DTArchive.  A pack has no file header: entries stand back to
// back to the end of the file.  A table file holds the headers alone, so that
// an archive need not scan its pack.  Stored bytes are scrambled by adding a
// key byte: data byte p of an entry uses PACK_SCRAMBLE_KEY[p % 1024], header
// byte i uses PACK_SCRAMBLE_KEY[i].  A loose file on disk with the entry's
// name can take the place of the packed one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

inline constexpr int PACK_NAME_SIZE = 256;   // name field, NUL-terminated
inline constexpr int PACK_HEADER_SIZE = 264; // name, size, offset
inline constexpr int PACK_KEY_SIZE = 1024;

// The scramble key, shared by the game and the tools that build packs.
extern const std::array<uint8_t, PACK_KEY_SIZE> PACK_SCRAMBLE_KEY;

// One entry header as stored (after descrambling), little-endian.
struct PackEntryHeader {
  char name[PACK_NAME_SIZE]; // relative path with backslashes, e.g. feg\title.tga; NUL-terminated
  uint32_t size;             // bytes of data
  uint32_t offset;           // absolute offset of the data in the pack
};
static_assert(sizeof(PackEntryHeader) == PACK_HEADER_SIZE, "pack header is 264 bytes: name, size, offset");
static_assert(offsetof(PackEntryHeader, size) == 256 && offsetof(PackEntryHeader, offset) == 260,
              "pack header fields moved: size at 256, offset at 260");

// An open file of an archive, owned by the caller, closed before the archive goes.
struct DTArchiveFile {
  uint32_t start;   // absolute offset of the data in the pack; 0 for a loose file
  uint32_t size;    // bytes
  int64_t position; // from the start of the data
  int loose;        // 1 when reading a loose file
  FILE* stream;     // the loose file, or null
};

class DTArchive {
public:
  DTArchive();
  ~DTArchive();
  DTArchive(const DTArchive&) = delete;
  DTArchive& operator=(const DTArchive&) = delete;

  void SetName(const char* name); // at most 250 characters
  const char* GetName() const { return m_szName; }
  void SetScrambled(int scrambled);
  void SetAllowLoose(int allow);

  // Opens a pack (closing any open one) and builds its table: from the table
  // file when use_table is set (a missing table leaves it empty), else by
  // scanning the pack.  0, or -1 when the pack cannot be opened; loose files
  // are then still served.
  int Open(const char* pack, const char* mode, int allow_loose, int use_table, const char* table);
  // Appends the headers of a table file: 0, or -1 when it cannot be opened.
  int LoadFileTable(const char* table);

  // Opens a loose file of that name when allowed and present, else the first
  // entry of that name without regard to case: 0, or -1 (the handle then holds
  // all ones and no stream).  An entry whose data lies outside the pack is not
  // served.
  int OpenFile(const char* name, DTArchiveFile* file);
  // Reads whole elements; returns how many.  A packed file is read only within
  // its entry, and the position moves by the bytes read.
  size_t ReadFile(void* buffer, size_t element_size, size_t count, DTArchiveFile* file);
  // Origins 0 start, 1 current, 2 end (capped at the end); another origin
  // seeks to 0.  0, or -1 when the position would be negative (unchanged then).
  // A loose file gives the stdio result.
  int SeekFile(DTArchiveFile* file, long offset, int origin);
  // 0 for a packed file, the stdio result for a loose one; -1 for a handle not open.
  int CloseFile(DTArchiveFile* file);

  size_t GetEntryCount() const { return m_Entries.size(); }
  const PackEntryHeader& GetEntry(const size_t index) const { return m_Entries[index]; }
  int GetOpenFileCount() const { return m_iOpenFiles; }

private:
  void ClosePack();
  void AppendHeader(const uint8_t (&stored)[PACK_HEADER_SIZE]);
  const PackEntryHeader* FindEntry(const char* name) const;

  char m_szName[256];
  FILE* m_pPack;                          // open pack, or null
  int m_bPackOpen;                        // 1 while m_pPack is open
  int m_bAllowLoose;                      // look for a loose file before the packed entry
  int m_iOpenFiles;                       // packed files opened and not closed
  int m_iSpare;                           // always 0
  int m_bScrambled;                       // stored bytes carry the key
  uint64_t m_uPackLength;                 // bytes of the open pack
  std::vector<PackEntryHeader> m_Entries; // in pack order
};

// The front end's pack, data\feg.dat with the table data\fe.tbl, open for the whole run.
extern DTArchive g_FEArchive;

// A file to put into a pack.
struct PackSource {
  const char* name; // as the program asks for it, fewer than 256 characters
  const uint8_t* data;
  uint32_t size;
};

// Builds a pack and its table file in memory, entries in the given order, each
// offset right after its header.  0, or -1 when a name does not fit or the pack
// would pass 4 GB.
int pack_build(const PackSource* files, size_t count, int scrambled, std::vector<uint8_t>* pack,
               std::vector<uint8_t>* table);
