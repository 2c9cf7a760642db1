#include "app/tokens.h"

#include <cstring>

namespace {

void open_reader(TokenReader* const reader, const LoadedFile* const loaded) {
  reader->file = *loaded;
  reader->text = reinterpret_cast<const char*>(loaded->data) + loaded->base;
  reader->size = loaded->base <= loaded->size ? loaded->size - loaded->base : 0;
  reader->cursor = 0;
}

bool is_bracket(const char c) { return c == '{' || c == '}' || c == '[' || c == ']'; }

// Bytes up to 32 and 128..255 (negative as a signed char), and the comma.
bool is_separator(const char c) { return static_cast<signed char>(c) <= 32 || c == ','; }

// Skips every comment that begins at the cursor.  False when a comment runs to
// the end of the data (the cursor is then at the end).
bool skip_comments(TokenReader* const reader) {
  const char* const text = reader->text;
  const uint64_t size = reader->size;
  while (reader->cursor + 1 < size && text[reader->cursor] == '/' &&
         (text[reader->cursor + 1] == '/' || text[reader->cursor + 1] == '*')) {
    uint64_t at = reader->cursor + 2;
    if (text[reader->cursor + 1] == '/') {
      while (at < size && text[at] != '\n') ++at;
      at += 1; // past the line feed
    } else {
      while (at + 1 < size && !(text[at] == '*' && text[at + 1] == '/')) ++at;
      at += 2; // past the closing "*/"
    }
    if (at > size) {
      reader->cursor = reader->size;
      return false;
    }
    reader->cursor = static_cast<uint32_t>(at);
  }
  return true;
}

int token_kind(const char* const token, const int length) {
  bool dot = false;
  for (int i = 0; i < length; ++i) {
    const char c = token[i];
    if (c == '.') {
      dot = true;
    } else if (c != '-' && (c < '0' || c > '9')) {
      return TOKEN_WORD;
    }
  }
  return dot ? TOKEN_REAL : TOKEN_INTEGER;
}

} // namespace

int token_open_file(TokenReader* const reader, const char* const name) {
  reader->text = nullptr;
  const LoadedFile* const loaded = file_load(name);
  if (loaded == nullptr) return -1;
  open_reader(reader, loaded);
  return 0;
}

int token_open_pack(TokenReader* const reader, const char* const pack, const char* const name) {
  reader->text = nullptr;
  const LoadedFile* const loaded = ps2_file_load_pack(pack, name);
  if (loaded == nullptr) return -1;
  open_reader(reader, loaded);
  return 0;
}

int token_close(TokenReader* const reader) {
  if (reader == nullptr || reader->text == nullptr) return -1;
  file_close(&reader->file);
  reader->text = nullptr;
  reader->size = 0;
  reader->cursor = 0;
  return 0;
}

int token_next(char* const token, TokenReader* const reader) {
  int length = 0;
  if (reader != nullptr && reader->text != nullptr) {
    while (reader->cursor < reader->size) {
      // A comment that runs to the end of the data ends the data; a token
      // begun before it still stands.
      if (!skip_comments(reader) || reader->cursor >= reader->size) break;
      const char c = reader->text[reader->cursor];
      if (is_bracket(c)) {
        if (length > 0) break; // left for the next call
        ++reader->cursor;
        token[0] = c;
        token[1] = '\0';
        return TOKEN_BRACKET;
      }
      ++reader->cursor;
      if (is_separator(c)) {
        if (length > 0) break;
        continue;
      }
      token[length++] = c;
      if (length == TOKEN_MAX) break;
    }
  }
  token[length] = '\0';
  if (length == 0) {
    if (reader != nullptr && reader->text != nullptr) reader->cursor = reader->size;
    return TOKEN_END;
  }
  return token_kind(token, length);
}
