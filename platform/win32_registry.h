// The registry subset the game reads: the user's "Personal" shell folder, and
// nothing else.  It resolves to the XDG documents folder ($XDG_DOCUMENTS_DIR,
// else $HOME/Documents), read from the environment at every call.
#pragma once

#include "platform/win32_types.h"

#include <string>

using REGSAM = DWORD;
using PHKEY = HKEY*;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_NONE 0u
#define REG_SZ 1u

// Opens HKEY_CURRENT_USER's Shell Folders key; any other key is ERROR_FILE_NOT_FOUND,
// and so is this one when the environment names no documents folder.
LONG RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD options, REGSAM access, PHKEY result);
inline LONG RegOpenKeyEx(const HKEY key, const LPCSTR sub_key, const DWORD options, const REGSAM access,
                         const PHKEY result) {
  return RegOpenKeyExA(key, sub_key, options, access, result);
}

// Reads "Personal" (REG_SZ, with its terminating zero).  data may be null to ask
// for the size; a buffer too small gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
inline LONG RegQueryValueEx(const HKEY key, const LPCSTR name, const LPDWORD reserved, const LPDWORD type,
                            const LPBYTE data, const LPDWORD size) {
  return RegQueryValueExA(key, name, reserved, type, data, size);
}

// The documents folder comes from the environment and is never rewritten:
// setting "Personal" succeeds only when it names the folder already in use
// (on a key opened for writing); anything else is ERROR_ACCESS_DENIED.
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
inline LONG RegSetValueEx(const HKEY key, const LPCSTR name, const DWORD reserved, const DWORD type,
                          const BYTE* const data, const DWORD size) {
  return RegSetValueExA(key, name, reserved, type, data, size);
}

LONG RegCloseKey(HKEY key);

// The documents folder as a host path without a trailing '/': 0, or -1 when
// neither $XDG_DOCUMENTS_DIR nor $HOME names an absolute folder.
int registry_documents_folder(std::string* folder);
