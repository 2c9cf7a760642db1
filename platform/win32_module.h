// The running program's module: its file name, as the game sees it, and its
// resources.
#pragma once

#include "platform/win32_types.h"

// The program's path in the game's own terms.  The game reads everything from
// files beside the program, and it runs with that folder as its working folder,
// so the program is ".\Wendmoor.exe": cut after its last backslash, the folder
// is ".\", which the path rules take as the working folder.  Returns the
// length copied (without the terminator), or 0 when the buffer is null or
// empty; a short buffer receives a cut, terminated copy and gets its size back.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
inline DWORD GetModuleFileName(const HMODULE module, const LPSTR buffer, const DWORD size) {
  return GetModuleFileNameA(module, buffer, size);
}

// Resources are named by number (MAKEINTRESOURCE) and typed by number; the
// program's own are compiled in and registered by the source file that holds
// them, as a resource script would bind them into the executable.
using HRSRC = struct ResourceEntry*;
// As win32_window.h has it, token for token.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#define RT_RCDATA MAKEINTRESOURCE(10)

struct ResourceRegistration {
  ResourceRegistration(WORD type, WORD id, const void* data, DWORD size);
};

// Null when the program has no resource of that number and type (names that
// are not numbers are never found).
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
inline HRSRC FindResource(const HMODULE module, const LPCSTR name, const LPCSTR type) {
  return FindResourceA(module, name, type);
}
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
