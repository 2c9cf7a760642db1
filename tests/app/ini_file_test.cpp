/*
 * Checks IniFile, the reader and writer of grouped key = value text, against files written on the
 * host and read back after saving. The fixture writes user.ini in a scratch folder and loads it
 * through a backslash path spelled User.INI, so every test also relies on LoadFile finding the
 * host file from that name. SaveFile writes to the name last given to LoadFile, and Saved() reads
 * that file back as plain text. Lookups report a miss as -1 or an empty string plus a message in
 * GetError, which the tests compare word for word.
 */
#include "app/ini_file.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

using test_support::read_host_file;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// Loads text written as a file into a fresh IniFile.
class IniFixture : public ::testing::Test {
protected:
  void Load(const std::string& text) {
    ASSERT_TRUE(write_host_file(m_scratch.at("user.ini"), text));
    ASSERT_EQ(m_ini.LoadFile(Name().c_str()), 0);
  }
  std::string Name() const { return m_scratch.path() + "\\User.INI"; }
  // Expects the save to succeed before reading; the file read is user.ini, so Load must have run
  // first.
  std::string Saved() {
    EXPECT_EQ(m_ini.SaveFile(), 0);
    return read_host_file(m_scratch.at("user.ini"));
  }

  ScratchFolder m_scratch{"ini"};
  IniFile m_ini;
};

// One lookup and its expected results; an empty error means the lookup must leave GetError empty.
struct LookupCase {
  const char* group;
  const char* key;
  int number;        // GetKeyValueI
  const char* text;  // GetKeyValueS
  const char* error; // error text left behind
};

// Covers which lines become keys, how spaces around the equals sign go, values kept as written,
// lines cut at their limits, and groups that repeat, merge or end early.
TEST_F(IniFixture, ReadsTheGrammarWithCrLfLines) {
  const std::string long_value(300, 'v');
  const std::string long_key(100, 'k');
  Load("; Wendmoor settings\r\n"
       "stray line outside any group\r\n"
       "[Screen Mode]\r\n"
       "Windowed = 1\r\n"
       "Compact=1\r\n"
       "Windowed = 2\r\n"
       "\r\n"
       "[Front End]\r\n"
       "PlayMovies    =    0\r\n"
       "Path = C:\\Program Files\\Wendmoor  \r\n"
       "Bare\r\n"
       "BareSep =\r\n"
       "Word = yes\r\n"
       "Digits = 12abc\r\n"
       "; about the keys\r\n"
       "Long = " +
       long_value + "\r\n" + long_key +
       " = 5\r\n"
       "After = 7\r\n"
       "\r\n"
       "[Merged]\n"
       "a = 1\n"
       "[Second]\n"
       "b = 2\n"
       "\n"
       "[Front End]\n"
       "PlayMovies = 1\n"
       "FrameRate = 1\n"
       "\n"
       "[Ends]\n"
       "x = 1\n"
       " indented = 2\n"
       "y = 3\n");

  const std::string clipped_value = std::string(127 - 7, 'v'); // the line is cut to 127 characters
  // A 100-character key is cut to its first 63 characters and still finds its value.
  const std::string clipped_key(63, 'k');
  // Keys match case and stop at the first space, so Compact=1 is a key with an empty value;
  // GetKeyValueI gives 0 for empty or non-numeric text and reads leading digits; a repeated group
  // is never searched, a group line right after a body line is a key, and a line starting with a
  // blank ends its group.
  const LookupCase cases[] = {
      {"[Screen Mode]", "Windowed", 1, "1", ""}, // first occurrence of a key wins
      {"[screen mode]", "Windowed", 1, "1", ""}, // groups without regard to case
      {"[Screen Mode]", "windowed", -1, "", "IniFile::GetKeyValueI - Key Does Not Exist windowed"},
      {"[Screen Mode]", "Compact", -1, "", "IniFile::GetKeyValueI - Key Does Not Exist Compact"},
      {"[Screen Mode]", "Compact=1", 0, "", ""},
      {"[Front End]", "PlayMovies", 0, "0", ""},
      {"[Front End]", "Path", 0, "C:\\Program Files\\Wendmoor  ", ""},
      {"[Front End]", "Bare", 0, "", ""},
      {"[Front End]", "BareSep", 0, "", ""},
      {"[Front End]", "Word", 0, "yes", ""},
      {"[Front End]", "Digits", 12, "12abc", ""},
      {"[Front End]", "Long", 0, clipped_value.c_str(), ""},
      {"[Front End]", clipped_key.c_str(), 5, "5", ""},
      {"[Front End]", "After", 7, "7", ""},
      {"[Front End]", "FrameRate", -1, "", "IniFile::GetKeyValueI - Key Does Not Exist FrameRate"},
      {"[Merged]", "[Second]", 0, "", ""}, // no empty line: the next group line is a key
      {"[Merged]", "b", 2, "2", ""},
      {"[Second]", "b", -1, "", "IniFile::GetKeyValueI - Group Does Not Exist [Second]"},
      {"[Ends]", "x", 1, "1", ""},
      {"[Ends]", "indented", -1, "", "IniFile::GetKeyValueI - Key Does Not Exist indented"},
      {"[Ends]", "y", -1, "", "IniFile::GetKeyValueI - Key Does Not Exist y"},
      {"[Nowhere]", "x", -1, "", "IniFile::GetKeyValueI - Group Does Not Exist [Nowhere]"},
  };
  for (const LookupCase& c : cases) {
    EXPECT_EQ(m_ini.GetKeyValueI(c.group, c.key), c.number) << c.group << " " << c.key;
    EXPECT_STREQ(m_ini.GetError(), c.error) << c.group << " " << c.key;
    // Filled first so each case shows GetKeyValueS overwrites the buffer, giving an empty string
    // on a miss.
    char buffer[INI_VALUE_MAX + 1] = "stale";
    EXPECT_STREQ(m_ini.GetKeyValueS(c.group, c.key, buffer), c.text) << c.group << " " << c.key;
  }
  char buffer[INI_VALUE_MAX + 1];
  m_ini.GetKeyValueS("[Front End]", "Missing", buffer);
  EXPECT_STREQ(m_ini.GetError(), "IniFile::GetKeyValueS - Key Does Not ExistMissing");
  m_ini.GetKeyValueS("[Back End]", "Missing", buffer);
  EXPECT_STREQ(m_ini.GetError(), "IniFile::GetKeyValueS - Group Does Not Exist [Back End]");

  // Exist matches the group name exactly, so unlike the lookups a lower-case name is not found.
  EXPECT_TRUE(m_ini.Exist("[Front End]"));
  EXPECT_STREQ(m_ini.GetError(), "");
  EXPECT_FALSE(m_ini.Exist("[front end]"));
  EXPECT_STREQ(m_ini.GetError(), "IniFile::Exist - Block Does Not Exist [front end]");
}

// The saved layout drops CRs, writes key = value with single spaces, keeps comment lines but drops
// other text outside groups, and drops a repeated group's header and keys; Windowed=1 is a whole
// key with an empty value, so it comes out as Windowed=1 = .
TEST_F(IniFixture, SavesInTheWritersOwnLayout) {
  Load("; top comment\r\n"
       "[Screen Mode]\r\n"
       "Windowed=1\r\n"
       "Depth    =   16\r\n"
       "\r\n"
       "ignored between groups\r\n"
       "; between groups\r\n"
       "[Sound]\r\n"
       "; levels\r\n"
       "Music = 3\r\n"
       "\r\n"
       "[Sound]\r\n"
       "Music = 9\r\n"
       "; dropped with its repeated group\r\n"
       "Extra = 1\r\n"
       "\r\n"
       "[Empty]\r\n"
       "\r\n");
  const std::string expected = "; top comment\n"
                               "[Screen Mode]\n"
                               "Windowed=1 = \n"
                               "Depth = 16\n"
                               "\n"
                               "; between groups\n"
                               "[Sound]\n"
                               "; levels\n"
                               "Music = 3\n"
                               "\n"
                               "; dropped with its repeated group\n"
                               "[Empty]\n"
                               "\n";
  EXPECT_EQ(Saved(), expected);
  // What was written reads back to the same thing.
  ASSERT_EQ(m_ini.LoadFile(Name().c_str()), 0);
  EXPECT_EQ(Saved(), expected);
}

// Lines a hostile or damaged file may hold that the written layout cannot
// keep: each must read as what its saved form reads back as.
TEST_F(IniFixture, CarriageReturnsAndNulsReadAsTheirWrittenForm) {
  // A CR as the 99th character of a group line, with 20 more characters after it, to test the
  // length limit and CR removal together.
  const std::string cut_name = "[" + std::string(97, 'n') + "\r" + std::string(20, 'x');
  using namespace std::string_literals; // the lines hold NULs
  Load("[A]\n"
       "x = 1\n"
       "\rlost = 2\n" // begins with a blank: ends the group, as a written line would
       "y = 3\n"
       "\n"
       "[B]\r\0junk\n"s // the NUL ends the line; the CR before it goes as at any line end
       + "z = 4\r\0\r\n"s + "\n" + "; comment\r\0tail\n"s + cut_name + "\nw = 5\n\n");
  EXPECT_EQ(m_ini.GetKeyValueI("[A]", "x"), 1);
  // The line starting with a CR ends the body of [A], so neither an empty key, lost nor y is found
  // there.
  EXPECT_EQ(m_ini.GetKeyValueI("[A]", ""), -1);
  EXPECT_EQ(m_ini.GetKeyValueI("[A]", "lost"), -1);
  EXPECT_EQ(m_ini.GetKeyValueI("[A]", "y"), -1);
  EXPECT_TRUE(m_ini.Exist("[B]"));
  char value[INI_VALUE_MAX + 1];
  EXPECT_STREQ(m_ini.GetKeyValueS("[B]", "z", value), "4");
  const std::string name = "[" + std::string(97, 'n'); // cut to 99 characters, the CR dropped
  EXPECT_EQ(m_ini.GetKeyValueI(name.c_str(), "w"), 5);
  // The saved text keeps no CR and nothing after a NUL, and writes the cut group name, which is
  // how each line above was read.
  EXPECT_EQ(Saved(), "[A]\nx = 1\n\n[B]\nz = 4\n\n; comment\n" + name + "\nw = 5\n\n");
}

// Whatever a file holds, what IniFile loads and saves loads again to the same
// groups, keys and values, and saves to the same text.
TEST_F(IniFixture, AnyLoadedFileSurvivesASaveAndReload) {
  // A fixed seed makes every round the same on each run, so a failure can be replayed from the
  // traced file text.
  std::mt19937 random(104);
  const std::string alphabet = "[];= \t\r\0akKZ19=#";
  const auto pick = [&](const std::string& from) { return from[random() % from.size()]; };
  // Up to most characters, three in four from the alphabet and the rest any byte value.
  const auto word = [&](const size_t most) {
    std::string text;
    for (size_t n = random() % (most + 1); n > 0; --n)
      text += random() % 4 ? pick(alphabet) : static_cast<char>(random());
    return text;
  };
  // Groups and keys as the written layout gives them: (group line, key) pairs.
  const auto written_pairs = [](const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string group;
    bool in_body = false;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      const std::string line = text.substr(start, end - start);
      start = end + 1;
      if (in_body) {
        if (line.empty()) {
          in_body = false;
        } else {
          pairs.emplace_back(group, line.substr(0, line.find(' ')));
        }
      } else if (line[0] == '[') {
        group = line;
        in_body = true;
      }
    }
    return pairs;
  };

  // 150 random files of up to 11 lines: group lines with trailing text, keys with or without a
  // separator, empty or over-long lines, and comments or stray text, each ended by LF or CRLF.
  for (int round = 0; round < 150; ++round) {
    std::string file;
    for (int lines = static_cast<int>(random() % 12); lines > 0; --lines) {
      switch (random() % 4) {
      case 0:
        file += "[" + word(8) + "]" + word(3);
        break;
      case 1:
        file += word(6) + (random() % 2 ? " = " : " ") + word(10);
        break;
      case 2:
        file += random() % 2 ? "" : word(140); // ends a body, or a line past the limit
        break;
      default:
        file += (random() % 2 ? ";" : "") + word(20);
        break;
      }
      file += random() % 3 ? "\n" : "\r\n";
    }
    SCOPED_TRACE(testing::PrintToString(file));
    ASSERT_TRUE(write_host_file(m_scratch.at("user.ini"), file));
    ASSERT_EQ(m_ini.LoadFile(Name().c_str()), 0);
    const std::string first = Saved();
    IniFile again;
    ASSERT_EQ(again.LoadFile(Name().c_str()), 0);
    // Every key the first save wrote must be found in both the first and the reloaded object with
    // the same value.
    for (const auto& [group, key] : written_pairs(first)) {
      char before[INI_VALUE_MAX + 1];
      char after[INI_VALUE_MAX + 1];
      m_ini.GetKeyValueS(group.c_str(), key.c_str(), before);
      EXPECT_STREQ(m_ini.GetError(), "") << group << " " << key;
      again.GetKeyValueS(group.c_str(), key.c_str(), after);
      EXPECT_STREQ(again.GetError(), "") << group << " " << key;
      EXPECT_STREQ(before, after) << group << " " << key;
    }
    EXPECT_EQ(again.SaveFile(), 0);
    // The reload saves to the same name, so the file must come out identical.
    EXPECT_EQ(read_host_file(m_scratch.at("user.ini")), first);
  }
}

TEST_F(IniFixture, SetKeyValueUpdatesEveryMatchAndAppendsOnAnExactMiss) {
  Load("[Sound]\nMusic = 3\n\n");
  EXPECT_TRUE(m_ini.SetKeyValue("[Sound]", "Music", "4"));
  EXPECT_TRUE(m_ini.SetKeyValueI("[Sound]", "Speech", -2));
  // [sound] matches [Sound] without case, so Effects goes into it, and because no group is spelled
  // exactly [sound] a new group of that name is appended too.
  EXPECT_TRUE(m_ini.SetKeyValue("[sound]", "Effects", "on"));
  // A missing group is appended; the 200-character value is stored cut to 127 characters.
  EXPECT_TRUE(m_ini.SetKeyValue("[Area51]", "NoGreys", std::string(200, 'g').c_str()));
  EXPECT_EQ(Saved(), "[Sound]\n"
                     "Music = 4\n"
                     "Speech = -2\n"
                     "Effects = on\n"
                     "\n"
                     "[sound]\n"
                     "Effects = on\n"
                     "\n"
                     "[Area51]\n"
                     "NoGreys = " +
                         std::string(127, 'g') + "\n\n");
  EXPECT_EQ(m_ini.GetKeyValueI("[SOUND]", "Speech"), -2);
}

TEST_F(IniFixture, MissingFileLeavesAnEmptyObjectThatSaveCreates) {
  // A missing file gives 1 and an error, yet SaveFile then creates absent.ini empty, so the name
  // is still used.
  EXPECT_EQ(m_ini.LoadFile((m_scratch.path() + "\\absent.ini").c_str()), 1);
  EXPECT_EQ(std::string(m_ini.GetError()),
            "IniFile::LoadFile - Could Not Open File " + m_scratch.path() + "\\absent.ini");
  EXPECT_EQ(m_ini.GetKeyValueI("[Screen Mode]", "Windowed"), -1);
  EXPECT_EQ(m_ini.SaveFile(), 0);
  bool ok = false;
  EXPECT_EQ(read_host_file(m_scratch.at("absent.ini"), &ok), "");
  EXPECT_TRUE(ok);
}

TEST_F(IniFixture, RefusedOrUnwritablePathsFailWithoutTouchingTheOldFile) {
  Load("[A]\nx = 1\n\n");
  // Writing a file inside folder.ini makes folder.ini a folder, which can be neither loaded nor
  // saved as a file.
  ASSERT_TRUE(write_host_file(m_scratch.at("folder.ini/inside.txt"), ""));
  // A parent step, an absolute host path, a missing folder and a folder: each load and save must
  // fail, the save error naming the path.
  for (const std::string& name :
       {std::string("..\\escape.ini"), std::string("/etc/wendmoor.ini"),
        m_scratch.path() + "\\missing\\user.ini", m_scratch.path() + "\\folder.ini"}) {
    EXPECT_EQ(m_ini.LoadFile(name.c_str()), 1) << name;
    m_ini.SetKeyValue("[A]", "x", "2");
    EXPECT_EQ(m_ini.SaveFile(), 1) << name;
    EXPECT_EQ(std::string(m_ini.GetError()), "IniFile::SaveFile - Could Not Open File " + name);
  }
  // The failed saves must leave the first loaded file as it was.
  EXPECT_EQ(read_host_file(m_scratch.at("user.ini")), "[A]\nx = 1\n\n");
}

} // namespace
