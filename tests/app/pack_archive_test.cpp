/*
 * These tests check the pack reader, DTArchive, against packs built byte by byte and packs made by
 * pack_build. An entry is a fixed-size header followed by its data. The header holds a zero-padded
 * name, then a little-endian size at byte 256 and a data offset at byte 260. When scrambling is
 * on, each stored byte has a key byte added to it. Each test writes its bytes into a scratch
 * folder, opens the archive, and then goes through OpenFile, SeekFile, ReadFile and CloseFile. The
 * checks cover name lookup, loose-file overrides, bounds, damaged packs and separate table files.
 */
#include "app/pack_archive.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// Pack bytes built by hand, the way the format describes them.
std::string header_bytes(const std::string& name, const uint32_t size, const uint32_t offset,
                         const bool scrambled) {
  // The zero fill ends any name shorter than 256 bytes with a zero byte; a 256-byte name, as in
  // no_terminator, leaves none.
  std::string header(PACK_HEADER_SIZE, '\0');
  header.replace(0, name.size(), name);
  // Size and offset go least significant byte first, so an offset of 264 puts 0x08 at byte 260 and
  // 0x01 at byte 261, as the writer test checks.
  for (int i = 0; i < 4; ++i) {
    header[256 + i] = static_cast<char>(size >> (8 * i));
    header[260 + i] = static_cast<char>(offset >> (8 * i));
  }
  // Each header byte gets the key byte at its own index added, wrapping modulo 256 through the
  // char cast, so the reader must subtract the same key.
  if (scrambled) {
    for (int i = 0; i < PACK_HEADER_SIZE; ++i)
      header[i] = static_cast<char>(header[i] + PACK_SCRAMBLE_KEY[i]);
  }
  return header;
}

// The data key index starts at 0 at the entry's first byte, not its place in the pack, and wraps
// every 1024 bytes: byte 1025 uses key[1].
std::string data_bytes(const std::string& plain, const bool scrambled) {
  std::string stored = plain;
  if (scrambled) {
    for (size_t p = 0; p < stored.size(); ++p)
      stored[p] = static_cast<char>(stored[p] + PACK_SCRAMBLE_KEY[p % 1024]);
  }
  return stored;
}

// Appends an entry written right after its header.
void add_entry(std::string* const pack, const std::string& name, const std::string& plain,
               const bool scrambled) {
  // The data lands right after its header, so the first entry's offset is PACK_HEADER_SIZE and a
  // second one after one byte of data is 2 * PACK_HEADER_SIZE + 1.
  const uint32_t offset = static_cast<uint32_t>(pack->size() + PACK_HEADER_SIZE);
  *pack += header_bytes(name, static_cast<uint32_t>(plain.size()), offset, scrambled);
  *pack += data_bytes(plain, scrambled);
}

// Byte i is (7i + 3) mod 256, so neighbouring bytes differ and a shifted read shows; byte 1020,
// for example, is 231.
std::string pattern(const size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 7 + 3) & 0xFF);
  return text;
}

// A failed open gives "<missing>"; otherwise the string is cut to what ReadFile returned, so a
// short read shows up as a shorter result.
std::string read_all(DTArchive& archive, const char* const name) {
  DTArchiveFile file;
  if (archive.OpenFile(name, &file) != 0) return "<missing>";
  std::string content(file.size, '\0');
  const size_t got = archive.ReadFile(content.data(), 1, content.size(), &file);
  archive.CloseFile(&file);
  content.resize(got);
  return content;
}

// Each test gets its own scratch folder, and Write stops the test if the host file cannot be
// written.
class PackFixture : public ::testing::Test {
protected:
  std::string Path(const char* name) const { return m_scratch.path() + "\\" + name; }
  void Write(const char* name, const std::string& bytes) {
    ASSERT_TRUE(write_host_file(m_scratch.at(name), bytes));
  }

  ScratchFolder m_scratch{"pack"};
};

// Lookup ignores case, and the third entry duplicates the first, so only the first is ever read; a
// forward slash does not match a backslash.
TEST_F(PackFixture, FindsNamesWithoutCaseAndTheFirstMatchWins) {
  std::string pack;
  add_entry(&pack, "feg\\title.tga", "title", true);
  add_entry(&pack, "feg\\font.fnt", "font", true);
  add_entry(&pack, "FEG\\Title.tga", "second title", true);
  Write("feg.dat", pack);
  DTArchive archive;
  ASSERT_EQ(archive.Open(Path("feg.dat").c_str(), "rb", 0, 0, nullptr), 0);
  EXPECT_EQ(archive.GetEntryCount(), 3u);
  EXPECT_EQ(read_all(archive, "FEG\\TITLE.TGA"), "title");
  EXPECT_EQ(read_all(archive, "feg\\FONT.fnt"), "font");
  EXPECT_EQ(read_all(archive, "feg/title.tga"), "<missing>");

  // A failed OpenFile fills the handle with all-ones markers and a null stream, and reading or
  // closing such a handle does nothing.
  DTArchiveFile file;
  EXPECT_EQ(archive.OpenFile("feg\\absent.tga", &file), -1);
  EXPECT_EQ(file.start, 0xFFFFFFFFu);
  EXPECT_EQ(file.size, 0xFFFFFFFFu);
  EXPECT_EQ(file.position, -1);
  EXPECT_EQ(file.stream, nullptr);
  EXPECT_EQ(archive.ReadFile(&file, 1, 1, &file), 0u);
  EXPECT_EQ(archive.CloseFile(&file), -1);
}

// With loose files allowed, a file on disk under the same name in another case is served instead,
// with its own size of 11 bytes and no packed handle counted as open.
TEST_F(PackFixture, ALooseFileTakesThePlaceOfThePackedOneUnscrambled) {
  const std::string name = Path("feg\\title.tga");
  std::string pack;
  add_entry(&pack, name, "packed", true);
  Write("feg.dat", pack);
  Write("FEG/Title.TGA", "loose bytes");
  DTArchive archive;
  ASSERT_EQ(archive.Open(Path("feg.dat").c_str(), "rb", 1, 0, nullptr), 0);
  DTArchiveFile file;
  ASSERT_EQ(archive.OpenFile(name.c_str(), &file), 0);
  EXPECT_EQ(file.loose, 1);
  EXPECT_EQ(file.size, 11u);
  EXPECT_EQ(archive.GetOpenFileCount(), 0);
  char buffer[16] = {};
  // Seeking to 6 of 11 bytes leaves 5, so a read of 10 gives back only "bytes".
  EXPECT_EQ(archive.SeekFile(&file, 6, 0), 0);
  EXPECT_EQ(archive.ReadFile(buffer, 1, 10, &file), 5u);
  EXPECT_STREQ(buffer, "bytes");
  EXPECT_EQ(archive.CloseFile(&file), 0);
  // Closing a handle a second time is refused.
  EXPECT_EQ(archive.CloseFile(&file), -1);

  // With loose files turned off, the same name reaches the packed copy.
  archive.SetAllowLoose(0);
  EXPECT_EQ(read_all(archive, name.c_str()), "packed");
  // A loose name must still obey the path rules: a packed entry cannot be
  // shadowed from outside the working folder.
  archive.SetAllowLoose(1);
  EXPECT_EQ(read_all(archive, ("..\\" + name).c_str()), "<missing>");
}

// The second entry starts after two headers and the first entry's single byte, yet its data key
// still starts at index 0.
TEST_F(PackFixture, ReadsDescrambleByPositionAndWrapTheKey) {
  const std::string plain = pattern(1030);
  std::string pack;
  add_entry(&pack, "big.bin", "x", true);
  add_entry(&pack, "big.bin2", plain, true);
  Write("p.dat", pack);
  DTArchive archive;
  ASSERT_EQ(archive.Open(Path("p.dat").c_str(), "rb", 0, 0, nullptr), 0);
  DTArchiveFile file;
  ASSERT_EQ(archive.OpenFile("big.bin2", &file), 0);
  EXPECT_EQ(file.start, 2u * PACK_HEADER_SIZE + 1);
  // A packed entry counts as an open file, unlike the loose one above.
  EXPECT_EQ(archive.GetOpenFileCount(), 1);
  char buffer[10];
  // Reading 10 bytes from 1020 uses key entries 1020 to 1023 and then wraps to 0 to 5, ending at
  // position 1030, the entry's end.
  ASSERT_EQ(archive.SeekFile(&file, 1020, 0), 0);
  ASSERT_EQ(archive.ReadFile(buffer, 1, 10, &file), 10u); // key entries 1020..1023, then 0..5
  EXPECT_EQ(std::string(buffer, 10), plain.substr(1020, 10));
  EXPECT_EQ(file.position, 1030);
  EXPECT_EQ(archive.ReadFile(buffer, 1, 1, &file), 0u);
  archive.CloseFile(&file);
  EXPECT_EQ(archive.GetOpenFileCount(), 0);

  // Without scrambling the stored bytes are the plain ones.
  std::string plain_pack;
  add_entry(&plain_pack, "a.txt", "plain text", false);
  Write("plain.dat", plain_pack);
  DTArchive unscrambled;
  // The scrambling setting is given before Open.
  unscrambled.SetScrambled(0);
  ASSERT_EQ(unscrambled.Open(Path("plain.dat").c_str(), "rb", 0, 0, nullptr), 0);
  EXPECT_EQ(read_all(unscrambled, "A.TXT"), "plain text");
}

// The 20-byte entry sits right before a neighbour, so any read past its end would expose the
// neighbour's bytes.
TEST_F(PackFixture, SeeksAndReadsStayInsideTheEntry) {
  std::string pack;
  add_entry(&pack, "first", "0123456789ABCDEFGHIJ", true);
  add_entry(&pack, "second", "secret neighbour", true);
  Write("p.dat", pack);
  DTArchive archive;
  ASSERT_EQ(archive.Open(Path("p.dat").c_str(), "rb", 0, 0, nullptr), 0);
  DTArchiveFile file;
  ASSERT_EQ(archive.OpenFile("first", &file), 0);

  struct SeekCase {
    long offset;
    int origin;
    int result;
    int64_t position;
  };
  // The last rows are offsets at the ends of the long range: no position wraps round.
  const SeekCase seeks[] = {
      {-10, 2, 0, 10},
      {5, 2, 0, 20},
      {3, 0, 0, 3},
      {4, 1, 0, 7},
      {-8, 1, -1, 7},
      {-30, 2, -1, 7},
      {9, 7, 0, 0},
      {LONG_MAX, 2, 0, 20},
      {LONG_MAX, 0, 0, LONG_MAX},
      {LONG_MAX, 1, -1, LONG_MAX},
      {LONG_MIN, 1, -1, LONG_MAX},
      {LONG_MIN, 2, -1, LONG_MAX},
  };
  // Origins are 0 from the start, 1 from the current position and 2 from the end. A seek before 0
  // is refused and keeps the position, as with -8 from 7 or -30 from the end. Going forward from
  // the end stops at 20.
  for (const SeekCase& s : seeks) {
    EXPECT_EQ(archive.SeekFile(&file, s.offset, s.origin), s.result) << s.offset << " " << s.origin;
    EXPECT_EQ(file.position, s.position) << s.offset << " " << s.origin;
  }

  // A read running past the end stops at the entry's end: nothing of the
  // neighbour is returned.
  char buffer[32] = {};
  // From 16 only 4 bytes remain, so a 10-byte read gives 4.
  archive.SeekFile(&file, -4, 2);
  EXPECT_EQ(archive.ReadFile(buffer, 1, 10, &file), 4u);
  EXPECT_EQ(std::string(buffer, 4), "GHIJ");
  EXPECT_EQ(file.position, 20);
  archive.SeekFile(&file, -6, 2);
  // From 14, 6 bytes remain, which holds one whole 4-byte element, and the count returned is in
  // elements.
  EXPECT_EQ(archive.ReadFile(buffer, 4, 3, &file), 1u); // whole 4-byte elements only
  // A seek past the end is allowed, and reads from there return nothing.
  archive.SeekFile(&file, 100, 0);
  EXPECT_EQ(archive.ReadFile(buffer, 1, 4, &file), 0u);
  // SIZE_MAX / 2 times 4 overflows size_t, so the request must not wrap into a small read.
  EXPECT_EQ(archive.ReadFile(buffer, SIZE_MAX / 2, 4, &file), 0u);
  archive.SeekFile(&file, 0, 0);
  EXPECT_EQ(archive.ReadFile(buffer, SIZE_MAX / 2, 4, &file),
            0u); // an overflowing request reads what there is
  // No whole element fits, yet the position still moves to the entry's end.
  EXPECT_EQ(file.position, 20);
  archive.CloseFile(&file);
}

TEST_F(PackFixture, TruncatedAndCorruptPacksKeepWhatIsWhole) {
  std::string pack;
  add_entry(&pack, "one", "first entry", true);
  add_entry(&pack, "two", "second entry", true);
  const std::string whole = pack;

  struct CorruptCase {
    const char* what;
    std::string bytes;
    size_t entries;
    bool two_readable;
    size_t third_name_length; // of the third entry's name, when there is one
  };
  // The header claims 5000 bytes but only 13 follow, so the entry is listed but cannot be read.
  std::string runs_past = whole;
  runs_past += header_bytes("three", 5000, static_cast<uint32_t>(whole.size() + PACK_HEADER_SIZE), true);
  runs_past += data_bytes("only a little", true);
  // An offset near 2^32 points outside the file.
  std::string bad_offset = whole;
  bad_offset += header_bytes("three", 4, 0xFFFFFFF0u, true) + data_bytes("abcd", true);
  std::string no_terminator = whole;
  no_terminator +=
      header_bytes(std::string(PACK_NAME_SIZE, 'A'), 4, 0xFFFFFFF0u, true); // 256 letters, no zero
  // A header cut to 100 bytes is dropped. Data cut 3 bytes short keeps the second entry listed but
  // unreadable. A 256-letter name is kept cut to 255 characters.
  const CorruptCase cases[] = {
      {"last header cut short", whole + header_bytes("three", 4, 0, true).substr(0, 100), 2, true, 0},
      {"last entry's data cut short", whole.substr(0, whole.size() - 3), 2, false, 0},
      {"size runs past the end", runs_past, 3, true, 5},
      {"offset outside the pack", bad_offset, 3, true, 5},
      {"name without its zero", no_terminator, 3, true, 255},
      {"empty pack", "", 0, false, 0},
  };
  for (const CorruptCase& c : cases) {
    Write("bad.dat", c.bytes);
    DTArchive archive;
    ASSERT_EQ(archive.Open(Path("bad.dat").c_str(), "rb", 0, 0, nullptr), 0) << c.what;
    EXPECT_EQ(archive.GetEntryCount(), c.entries) << c.what;
    // The first entry must stay readable whatever damage follows it.
    if (c.entries >= 2) {
      EXPECT_EQ(read_all(archive, "one"), "first entry") << c.what;
      EXPECT_EQ(read_all(archive, "two"), c.two_readable ? "second entry" : "<missing>") << c.what;
    }
    EXPECT_EQ(read_all(archive, "three"), "<missing>") << c.what;
    if (c.entries == 3) {
      EXPECT_EQ(std::strlen(archive.GetEntry(2).name), c.third_name_length) << c.what;
    }
  }
}

// The table file holds the two headers without their data. The second header starts at
// PACK_HEADER_SIZE + 4 because "AAAA" sits between the two headers.
TEST_F(PackFixture, TableFilesAndMissingPacks) {
  std::string pack;
  std::string table;
  add_entry(&pack, "feg\\a.tga", "AAAA", true);
  add_entry(&pack, "feg\\b.tga", "BBBBBB", true);
  table = pack.substr(0, PACK_HEADER_SIZE) + pack.substr(PACK_HEADER_SIZE + 4, PACK_HEADER_SIZE);
  Write("feg.dat", pack);
  Write("fe.tbl", table);
  // A table cut 50 bytes into its second header keeps only the first.
  Write("short.tbl", table.substr(0, PACK_HEADER_SIZE + 50));
  // This table's first header points at offset 0x7FFFFFFF, so only that entry becomes unreadable.
  Write("wild.tbl", header_bytes("feg\\a.tga", 4, 0x7FFFFFFF, true) +
                        pack.substr(PACK_HEADER_SIZE + 4, PACK_HEADER_SIZE));

  DTArchive archive;
  archive.SetName("Front End Archive");
  EXPECT_STREQ(archive.GetName(), "Front End Archive");
  // With the table flag set, entries come from the table file rather than from the pack.
  ASSERT_EQ(archive.Open(Path("feg.dat").c_str(), "rb", 0, 1, Path("fe.tbl").c_str()), 0);
  EXPECT_EQ(read_all(archive, "feg\\b.tga"), "BBBBBB");
  EXPECT_EQ(archive.GetEntryCount(), 2u);

  ASSERT_EQ(archive.Open(Path("feg.dat").c_str(), "rb", 0, 1, Path("short.tbl").c_str()), 0);
  EXPECT_EQ(archive.GetEntryCount(), 1u); // a new pack starts a new table
  EXPECT_EQ(read_all(archive, "feg\\a.tga"), "AAAA");

  ASSERT_EQ(archive.Open(Path("feg.dat").c_str(), "rb", 0, 1, Path("wild.tbl").c_str()), 0);
  EXPECT_EQ(read_all(archive, "feg\\a.tga"), "<missing>");
  EXPECT_EQ(read_all(archive, "feg\\b.tga"), "BBBBBB");

  // A missing table still opens the pack, but with no entries. LoadFileTable then refuses a
  // missing path and a folder, and accepts the real table.
  ASSERT_EQ(archive.Open(Path("feg.dat").c_str(), "rb", 0, 1, Path("none.tbl").c_str()), 0);
  EXPECT_EQ(archive.GetEntryCount(), 0u);
  EXPECT_EQ(archive.LoadFileTable(Path("none.tbl").c_str()), -1);
  Write("folder.tbl/inside.txt", "");
  EXPECT_EQ(archive.LoadFileTable(Path("folder.tbl").c_str()), -1); // a folder is not a table
  EXPECT_EQ(archive.LoadFileTable(Path("fe.tbl").c_str()), 0);
  EXPECT_EQ(read_all(archive, "feg\\a.tga"), "AAAA");

  // A missing pack still serves loose files, whatever allow-loose was asked for.
  Write("loose.txt", "on disk");
  DTArchive missing;
  // A missing pack, or a folder given as the pack, makes Open return -1.
  EXPECT_EQ(missing.Open(Path("nowhere.dat").c_str(), "rb", 0, 1, Path("fe.tbl").c_str()), -1);
  EXPECT_EQ(missing.Open(Path("folder.tbl").c_str(), "rb", 0, 0, nullptr), -1);
  EXPECT_EQ(read_all(missing, Path("loose.txt").c_str()), "on disk");
  EXPECT_EQ(read_all(missing, "feg\\a.tga"), "<missing>");
}

TEST_F(PackFixture, PacksFromTheWriterReadBack) {
  const std::string big = pattern(3000);
  const PackSource sources[] = {
      {"feg\\title.tga", reinterpret_cast<const uint8_t*>(big.data()), static_cast<uint32_t>(big.size())},
      {"feg\\empty.txt", nullptr, 0},
      {"feg\\ls\\mel.tga", reinterpret_cast<const uint8_t*>("mel"), 3},
  };
  for (const int scrambled : {1, 0}) {
    std::vector<uint8_t> pack;
    std::vector<uint8_t> table;
    ASSERT_EQ(pack_build(sources, 3, scrambled, &pack, &table), 0);
    // Three headers plus 3000 + 0 + 3 data bytes make up the pack; the table holds just the three
    // headers.
    EXPECT_EQ(pack.size(), 3u * PACK_HEADER_SIZE + 3003);
    EXPECT_EQ(table.size(), 3u * PACK_HEADER_SIZE);
    Write("built.dat", std::string(pack.begin(), pack.end()));
    Write("built.tbl", std::string(table.begin(), table.end()));
    // The first header as the format lays it out, unscrambled.
    EXPECT_EQ(static_cast<uint8_t>(pack[0] - (scrambled ? PACK_SCRAMBLE_KEY[0] : 0)), 'f');
    // The first data offset is 264, one header length, stored as 0x08 then 0x01.
    EXPECT_EQ(static_cast<uint8_t>(pack[260] - (scrambled ? PACK_SCRAMBLE_KEY[260] : 0)), 264 & 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(pack[261] - (scrambled ? PACK_SCRAMBLE_KEY[261] : 0)), 264 >> 8);

    // Both the scanned pack and the table must give the same contents. The reader's scrambling
    // setting has to match the writer's.
    for (const int use_table : {0, 1}) {
      DTArchive archive;
      archive.SetScrambled(scrambled);
      ASSERT_EQ(archive.Open(Path("built.dat").c_str(), "rb", 0, use_table, Path("built.tbl").c_str()), 0);
      EXPECT_EQ(read_all(archive, "FEG\\TITLE.TGA"), big);
      EXPECT_EQ(read_all(archive, "feg\\empty.txt"), "");
      EXPECT_EQ(read_all(archive, "feg\\ls\\MEL.tga"), "mel");
    }
  }
  // A 256-character name leaves no room for the zero byte in the name field, so pack_build refuses
  // it.
  const std::string long_name(256, 'n');
  const PackSource too_long[] = {{long_name.c_str(), nullptr, 0}};
  std::vector<uint8_t> pack;
  std::vector<uint8_t> table;
  EXPECT_EQ(pack_build(too_long, 1, 1, &pack, &table), -1);
}

} // namespace
