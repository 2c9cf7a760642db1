#include "app/ini_file.h"

#include "platform/paths.h"
#include "platform/win32_file.h"

#include <strings.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

IniFile g_UserIni;

namespace {

bool is_blank(const char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Copies at most limit characters of src (length n) and terminates.
void copy_clipped(char* const dst, const size_t limit, const char* const src, const size_t n) {
  const size_t count = n < limit ? n : limit;
  std::memcpy(dst, src, count);
  dst[count] = '\0';
}

void copy_clipped(char* const dst, const size_t limit, const char* const src) {
  copy_clipped(dst, limit, src, ::strnlen(src, limit));
}

IniNode* new_node(void* const data) { return new IniNode{nullptr, nullptr, data}; }

void append_node(IniNode** const head, IniNode** const tail, IniNode* const node) {
  node->m_pPrev = *tail;
  if (*tail != nullptr) {
    (*tail)->m_pNext = node;
  } else {
    *head = node;
  }
  *tail = node;
}

IniGroup* group_of(const IniNode* const node) { return static_cast<IniGroup*>(node->m_pData); }
IniKey* key_of(const IniNode* const node) { return static_cast<IniKey*>(node->m_pData); }

IniKey* find_key(const IniGroup* const group, const char* const key) {
  for (const IniNode* node = group->m_pHead; node != nullptr; node = node->m_pNext) {
    if (std::strcmp(key_of(node)->m_szKey, key) == 0) return key_of(node);
  }
  return nullptr;
}

IniKey* append_key(IniGroup* const group, const char* const key, const size_t key_length) {
  IniKey* const entry = new IniKey{};
  copy_clipped(entry->m_szKey, INI_KEY_MAX, key, key_length);
  append_node(&group->m_pHead, &group->m_pTail, new_node(entry));
  return entry;
}

void set_key(IniGroup* const group, const char* const key, const char* const text) {
  IniKey* entry = find_key(group, key);
  if (entry == nullptr) entry = append_key(group, key, std::strlen(key));
  copy_clipped(entry->m_szValue, INI_VALUE_MAX, text);
}

// A key line of a group body: the first word is the key; an ordinary line then
// has a separator word ("="); the value is the rest after the following blanks.
void read_key_line(IniGroup* const group, const char* const line) {
  const char* p = line;
  const char* const key = p;
  while (*p != '\0' && !is_blank(*p)) ++p;
  const size_t key_length = static_cast<size_t>(p - key);
  while (is_blank(*p)) ++p;
  if (key[0] != ';') {
    while (*p != '\0' && !is_blank(*p)) ++p;
    while (is_blank(*p)) ++p;
  }
  char key_text[INI_KEY_MAX + 1];
  copy_clipped(key_text, INI_KEY_MAX, key, key_length);
  if (find_key(group, key_text) != nullptr) return; // the first occurrence wins
  IniKey* const entry = append_key(group, key_text, std::strlen(key_text));
  copy_clipped(entry->m_szValue, INI_VALUE_MAX, p);
}

// Drops the CRs that end a text: a written line cannot keep them.
void trim_trailing_cr(char* const text) {
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == '\r') text[--length] = '\0';
}

// One line of the file, its first INI_LINE_MAX characters kept and the rest of
// it dropped; a NUL ends its text too, since no written line could hold one.
// CRs at the end of the text are not part of it.  False at the end.
bool read_line(FILE* const file, char (&line)[INI_LINE_MAX + 1]) {
  int length = 0;
  bool any = false;
  bool ended = false;
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    any = true;
    if (c == '\n') break;
    if (c == '\0') ended = true;
    if (!ended && length < INI_LINE_MAX) line[length++] = static_cast<char>(c);
  }
  line[length] = '\0';
  trim_trailing_cr(line);
  return any;
}

} // namespace

IniFile::IniFile() : m_szError{}, m_szFileName{}, m_pHead(nullptr), m_pTail(nullptr) {}

IniFile::~IniFile() { Clear(); }

void IniFile::Clear() {
  IniNode* node = m_pHead;
  while (node != nullptr) {
    IniGroup* const group = group_of(node);
    IniNode* key = group->m_pHead;
    while (key != nullptr) {
      IniNode* const next_key = key->m_pNext;
      delete key_of(key);
      delete key;
      key = next_key;
    }
    delete group;
    IniNode* const next = node->m_pNext;
    delete node;
    node = next;
  }
  m_pHead = nullptr;
  m_pTail = nullptr;
}

void IniFile::SetError(const char* const message, const char* const subject) {
  // Cut to the field: the subject may be a long name from the caller.
  const std::string text = std::string(message) + (subject != nullptr ? subject : "");
  copy_clipped(m_szError, sizeof(m_szError) - 1, text.c_str(), text.size());
}

IniGroup* IniFile::AppendGroup(const char* const name) {
  IniGroup* const group = new IniGroup{};
  copy_clipped(group->m_szName, INI_GROUP_MAX, name);
  append_node(&m_pHead, &m_pTail, new_node(group));
  return group;
}

IniGroup* IniFile::FindGroupExact(const char* const name) const {
  for (const IniNode* node = m_pHead; node != nullptr; node = node->m_pNext) {
    if (std::strcmp(group_of(node)->m_szName, name) == 0) return group_of(node);
  }
  return nullptr;
}

int IniFile::LoadFile(const char* const name) {
  Clear();
  copy_clipped(m_szFileName, sizeof(m_szFileName) - 1, name != nullptr ? name : "");
  FILE* const file = name != nullptr ? path_fopen(name, "rb") : nullptr;
  if (file == nullptr) {
    SetError("IniFile::LoadFile - Could Not Open File ", m_szFileName);
    return 1;
  }
  char line[INI_LINE_MAX + 1];
  IniGroup* body = nullptr; // the group whose key lines are being read
  while (read_line(file, line)) {
    if (body != nullptr) {
      // CR counts as a blank here as it does between words: a key line that
      // began with one would read as an empty key and be written as a line
      // that ends the group.
      if (line[0] == '\0' || is_blank(line[0])) {
        body = nullptr; // the line that ends a body is consumed
      } else {
        read_key_line(body, line);
      }
    } else if (line[0] == '[') {
      char group_name[INI_GROUP_MAX + 1];
      copy_clipped(group_name, INI_GROUP_MAX, line);
      trim_trailing_cr(group_name); // the cut may end the name on a CR
      // A repeated group is ignored; its lines are then read as lines between groups.
      if (FindGroupExact(group_name) == nullptr) body = AppendGroup(group_name);
    } else if (line[0] == ';') {
      char comment[INI_GROUP_MAX + 1];
      copy_clipped(comment, INI_GROUP_MAX, line);
      trim_trailing_cr(comment);
      AppendGroup(comment);
    }
  }
  std::fclose(file);
  m_szError[0] = '\0';
  return 0;
}

int IniFile::SaveFile() {
  std::string text;
  for (const IniNode* node = m_pHead; node != nullptr; node = node->m_pNext) {
    const IniGroup* const group = group_of(node);
    text += group->m_szName;
    text += '\n';
    if (group->m_szName[0] == ';') continue; // a comment group is its line alone
    for (const IniNode* key_node = group->m_pHead; key_node != nullptr; key_node = key_node->m_pNext) {
      const IniKey* const key = key_of(key_node);
      text += key->m_szKey;
      text += key->m_szKey[0] == ';' ? " " : " = ";
      text += key->m_szValue;
      text += '\n';
    }
    text += '\n';
  }
  if (m_szFileName[0] == '\0' || save_file_atomic(m_szFileName, text.data(), text.size()) != 0) {
    SetError("IniFile::SaveFile - Could Not Open File ", m_szFileName);
    return 1;
  }
  m_szError[0] = '\0';
  return 0;
}

bool IniFile::Exist(const char* const group) {
  if (group == nullptr || FindGroupExact(group) == nullptr) {
    SetError("IniFile::Exist - Block Does Not Exist ", group);
    return false;
  }
  m_szError[0] = '\0';
  return true;
}

const IniKey* IniFile::FindValue(const char* const group, const char* const key, const char* const no_group,
                                 const char* const no_key) {
  bool group_seen = false;
  for (const IniNode* node = m_pHead; group != nullptr && key != nullptr && node != nullptr;
       node = node->m_pNext) {
    if (::strcasecmp(group_of(node)->m_szName, group) != 0) continue;
    group_seen = true;
    const IniKey* const entry = find_key(group_of(node), key);
    if (entry == nullptr) continue;
    m_szError[0] = '\0';
    return entry;
  }
  if (group_seen) {
    SetError(no_key, key);
  } else {
    SetError(no_group, group);
  }
  return nullptr;
}

int IniFile::GetKeyValueI(const char* const group, const char* const key) {
  const IniKey* const entry = FindValue(group, key, "IniFile::GetKeyValueI - Group Does Not Exist ",
                                        "IniFile::GetKeyValueI - Key Does Not Exist ");
  if (entry == nullptr) return -1;
  const long value = std::strtol(entry->m_szValue, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

char* IniFile::GetKeyValueS(const char* const group, const char* const key, char* const buffer) {
  if (buffer == nullptr) return nullptr;
  buffer[0] = '\0';
  const IniKey* const entry = FindValue(group, key, "IniFile::GetKeyValueS - Group Does Not Exist ",
                                        "IniFile::GetKeyValueS - Key Does Not Exist");
  if (entry != nullptr) copy_clipped(buffer, INI_VALUE_MAX, entry->m_szValue);
  return buffer;
}

bool IniFile::SetKeyValue(const char* const group, const char* const key, const char* const text) {
  if (group == nullptr || key == nullptr || text == nullptr) return false;
  char key_text[INI_KEY_MAX + 1];
  copy_clipped(key_text, INI_KEY_MAX, key);
  char group_name[INI_GROUP_MAX + 1];
  copy_clipped(group_name, INI_GROUP_MAX, group);
  for (const IniNode* node = m_pHead; node != nullptr; node = node->m_pNext) {
    if (::strcasecmp(group_of(node)->m_szName, group_name) == 0) set_key(group_of(node), key_text, text);
  }
  if (FindGroupExact(group_name) == nullptr) set_key(AppendGroup(group_name), key_text, text);
  m_szError[0] = '\0';
  return true;
}

bool IniFile::SetKeyValueI(const char* const group, const char* const key, const int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return SetKeyValue(group, key, text);
}
