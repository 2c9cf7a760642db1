// INI files: named groups of "key = value" lines, read into memory, looked up,
// changed and written back whole in the writer's own layout.
//
// A group is a block of lines: its "[Name]" line, then key lines up to an empty
// line, a line that starts with a blank, or the end of the file.  Groups must
// be separated by an empty line.  A line starting with ';' is a comment: between
// groups it becomes a comment group, inside a group a comment key.  Lines may end
// in CR LF; a line longer than 127 characters is cut to its first 127.
#pragma once

inline constexpr int INI_LINE_MAX = 127;  // characters of a file line that are read
inline constexpr int INI_GROUP_MAX = 99;  // characters of a group line kept
inline constexpr int INI_KEY_MAX = 63;    // characters of a key kept
inline constexpr int INI_VALUE_MAX = 127; // characters of a value kept; lookups need room for 128

// A node of the doubly linked group and key lists.
struct IniNode {
  IniNode* m_pPrev;
  IniNode* m_pNext;
  void* m_pData; // IniGroup or IniKey, owned by the node
};

struct IniKey {
  char m_szKey[INI_KEY_MAX + 1];     // a comment key starts with ';'
  char m_szValue[INI_VALUE_MAX + 1]; // everything after the separator and its blanks
};

struct IniGroup {
  char m_szName[INI_GROUP_MAX + 1]; // the whole group line, brackets included, or a comment line
  IniNode* m_pHead;                 // keys in file order
  IniNode* m_pTail;
};

class IniFile {
public:
  IniFile();
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  // Clears the object, keeps the name (at most 255 characters) and reads the
  // file: 0 loaded, 1 not opened (the object stays empty and usable).
  int LoadFile(const char* name);
  // Writes every group to the kept name, replacing the file so that a failed
  // write leaves the old one whole: 0 written, 1 not written.
  int SaveFile();
  // True when a group with exactly this name (case included) exists.
  bool Exist(const char* group);
  // The value of the key in the first group named group without regard to case
  // that holds it, read as a decimal integer (text that is not a number is 0);
  // -1 when no group or key matches.
  int GetKeyValueI(const char* group, const char* key);
  // Empties buffer (room for INI_VALUE_MAX + 1 characters), then copies the
  // value as GetKeyValueI finds it; it stays "" when nothing matches.
  char* GetKeyValueS(const char* group, const char* key, char* buffer);
  // Sets the key in every group named group without regard to case; when no
  // group has exactly this name, also appends a new group holding the key.
  bool SetKeyValue(const char* group, const char* key, const char* text);
  bool SetKeyValueI(const char* group, const char* key, int value);
  // Frees every group and key.
  void Clear();

  // The message of the last failed operation, "" after a successful one.
  const char* GetError() const { return m_szError; }

private:
  IniGroup* AppendGroup(const char* name);
  IniGroup* FindGroupExact(const char* name) const;
  // The key in the first group named group without regard to case that holds
  // it; null, with the error text for a missing group or key, when none does.
  const IniKey* FindValue(const char* group, const char* key, const char* no_group, const char* no_key);
  void SetError(const char* message, const char* subject);

  char m_szError[256];
  char m_szFileName[256];
  IniNode* m_pHead; // groups in file order
  IniNode* m_pTail;
};

// user.ini: loaded once at start-up, saved once at shutdown, cleared at the very end.
extern IniFile g_UserIni;
