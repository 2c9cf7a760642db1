/*
 * Tests of the token reader. `read_tokens` writes a text to a scratch file, opens it with
 * `token_open_file`, collects each (kind, text) pair up to and including `TOKEN_END`, then closes
 * the reader twice. The table test compares whole token lists per text. The other tests check that
 * end repeats, that a closed reader yields only end, that two open readers stay apart, and that
 * failed opens leave nothing to close.
 */
#include "app/tokens.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

using Tokens = std::vector<std::pair<int, std::string>>;

// Every token of a text file, up to and including the end.
Tokens read_tokens(const ScratchFolder& scratch, const std::string& text) {
  // `EXPECT` rather than `ASSERT`, since gtest's fatal assertions only compile in functions
  // returning void.
  EXPECT_TRUE(write_host_file(scratch.at("tokens.txt"), text));
  TokenReader reader;
  std::strcpy(RootPath, ".\\");
  // A failed open returns an empty list, so the case's comparison fails rather than reading.
  if (token_open_file(&reader, (scratch.path() + "\\tokens.txt").c_str()) != 0) return {};
  Tokens tokens;
  char token[TOKEN_MAX + 1];
  // At most 100 reads, so a reader that never reports end cannot hang the test.
  for (int guard = 0; guard < 100; ++guard) {
    const int kind = token_next(token, &reader);
    // The end token is recorded too, which is why every expected list ends with it.
    tokens.emplace_back(kind, token);
    if (kind == TOKEN_END) break;
  }
  EXPECT_EQ(token_close(&reader), 0);
  // Closing an already closed reader reports -1.
  EXPECT_EQ(token_close(&reader), -1);
  return tokens;
}

// One row of the table: a label shown on failure, the file text, and the expected (kind, text)
// pairs.
struct TokenCase {
  const char* what;
  std::string text;
  Tokens expected;
};

TEST(TokenReader, TableOfTexts) {
  const ScratchFolder scratch("tokens");
  // 1200 x's come back as a 999-character piece and then 201, so a long token is split rather than
  // written past the buffer.
  const std::string long_token(1200, 'x');
  const TokenCase cases[] = {
      {"separators", "a,b  c", {{10, "a"}, {10, "b"}, {10, "c"}, {999, ""}}},
      {"brackets", "{x}", {{13, "{"}, {10, "x"}, {13, "}"}, {999, ""}}},
      {"bracket ends a token", "ab[cd]", {{10, "ab"}, {13, "["}, {10, "cd"}, {13, "]"}, {999, ""}}},
      {"number kinds",
       "-12 3.5 -.5 1e5 . -",
       {{12, "-12"}, {11, "3.5"}, {11, "-.5"}, {10, "1e5"}, {11, "."}, {12, "-"}, {999, ""}}},
      {"CR LF and high bytes separate",
       "one\r\ntwo\xA0three\x80",
       {{10, "one"}, {10, "two"}, {10, "three"}, {999, ""}}},
      {"comment inside a token", "abc//c\ndef", {{10, "abcdef"}, {999, ""}}},
      {"two line comments", "// one\n// two\nvalue 1", {{10, "value"}, {12, "1"}, {999, ""}}},
      {"block comments", "a/* x\n y */b /**/ c", {{10, "ab"}, {10, "c"}, {999, ""}}},
      {"open block comment ends the data", "a /* never closed", {{10, "a"}, {999, ""}}},
      {"open line comment ends the data", "a // last line", {{10, "a"}, {999, ""}}},
      {"a token before a final comment stands", "abc//x", {{10, "abc"}, {999, ""}}},
      {"comment opener as the last two bytes", "7 /*", {{12, "7"}, {999, ""}}},
      {"lone slash", "a / b", {{10, "a"}, {10, "/"}, {10, "b"}, {999, ""}}},
      {"empty", "", {{999, ""}}},
      {"only blanks", " \t\n ,, ", {{999, ""}}},
      {"overlong token in pieces",
       long_token + " y",
       {{10, std::string(999, 'x')}, {10, std::string(201, 'x')}, {10, "y"}, {999, ""}}},
  };
  // Each case rewrites the same tokens.txt in the one scratch folder.
  for (const TokenCase& c : cases) EXPECT_EQ(read_tokens(scratch, c.text), c.expected) << c.what;
}

TEST(TokenReader, EndIsSticky) {
  const ScratchFolder scratch("tokens_end");
  ASSERT_TRUE(write_host_file(scratch.at("t.txt"), "x"));
  TokenReader reader;
  ASSERT_EQ(token_open_file(&reader, (scratch.path() + "\\t.txt").c_str()), 0);
  char token[TOKEN_MAX + 1];
  EXPECT_EQ(token_next(token, &reader), TOKEN_WORD);
  EXPECT_EQ(token_next(token, &reader), TOKEN_END);
  EXPECT_EQ(token_next(token, &reader), TOKEN_END);
  // After end, the token buffer is left empty.
  EXPECT_STREQ(token, "");
  token_close(&reader);
  EXPECT_EQ(token_next(token, &reader), TOKEN_END); // a closed reader yields nothing
}

// Closing the second reader must not disturb the first, which still yields "beta".
TEST(TokenReader, ReaderOutlivesLaterLoads) {
  const ScratchFolder scratch("tokens_keep");
  ASSERT_TRUE(write_host_file(scratch.at("first.txt"), "alpha beta"));
  ASSERT_TRUE(write_host_file(scratch.at("second.txt"), "gamma"));
  TokenReader first;
  TokenReader second;
  ASSERT_EQ(token_open_file(&first, (scratch.path() + "\\first.txt").c_str()), 0);
  ASSERT_EQ(token_open_file(&second, (scratch.path() + "\\second.txt").c_str()), 0);
  char token[TOKEN_MAX + 1];
  EXPECT_EQ(token_next(token, &first), TOKEN_WORD);
  EXPECT_STREQ(token, "alpha");
  EXPECT_EQ(token_close(&second), 0);
  EXPECT_EQ(token_next(token, &first), TOKEN_WORD);
  EXPECT_STREQ(token, "beta");
  EXPECT_EQ(token_close(&first), 0);

  // Standard output is captured and discarded around the two opens of absent files.
  testing::internal::CaptureStdout();
  EXPECT_EQ(token_open_file(&first, (scratch.path() + "\\absent.txt").c_str()), -1);
  EXPECT_EQ(token_open_pack(&first, "absent.dat", "x.txt"), -1);
  testing::internal::GetCapturedStdout();
  // The failed opens leave the reader closed, so closing reports -1.
  EXPECT_EQ(token_close(&first), -1);
}

} // namespace
