// The token reader of the text data files (light files, skeletons, text
// motions, the motion-blend configuration).
//
// Tokens are separated by bytes up to 32 (control characters and the blank),
// bytes 128..255 and ','.  "//" comments run to the end of the line and "/*"
// comments to the next "*/", and are removed even inside a token.  A bracket
// { } [ ] is a token of its own.  A token longer than TOKEN_MAX characters
// comes back in pieces of TOKEN_MAX.
#pragma once

#include "app/file_load.h"

#include <cstdint>

enum TokenKind {
  TOKEN_WORD = 10,    // holds a character other than a digit, '-' or '.'
  TOKEN_REAL = 11,    // digits, '-' and '.', with at least one '.'
  TOKEN_INTEGER = 12, // digits and '-' only
  TOKEN_BRACKET = 13, // one of { } [ ]
  TOKEN_END = 999,    // no more tokens
};

inline constexpr int TOKEN_MAX = 999; // characters; token buffers hold TOKEN_MAX + 1

struct TokenReader {
  const char* text; // the file's data + base, or null when nothing is open
  uint32_t size;    // bytes of text
  uint32_t cursor;  // next byte to read
  LoadedFile file;  // the reader's own copy of the loaded record: later loads overwrite g_LoadedFile
};

// Loads a text file (file_load) or a pack entry (ps2_file_load_pack) for
// reading: 0, or -1 when it cannot be loaded.
int token_open_file(TokenReader* reader, const char* name);
int token_open_pack(TokenReader* reader, const char* pack, const char* name);

// Reads the next token into token (room for TOKEN_MAX + 1) and returns its kind.
int token_next(char* token, TokenReader* reader);

// Releases the text: 0, or -1 when the reader holds none.
int token_close(TokenReader* reader);
