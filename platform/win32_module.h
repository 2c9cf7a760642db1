// The running program's module: its file name, as the game sees it.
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
