#include "platform/win32_module.h"

#include <cstring>

DWORD GetModuleFileNameA(HMODULE, const LPSTR buffer, const DWORD size) {
  static const char PROGRAM[] = ".\\Wendmoor.exe";
  if (buffer == nullptr || size == 0) return 0;
  const DWORD length = static_cast<DWORD>(sizeof(PROGRAM) - 1);
  if (size <= length) {
    std::memcpy(buffer, PROGRAM, size - 1);
    buffer[size - 1] = '\0';
    return size;
  }
  std::memcpy(buffer, PROGRAM, length + 1);
  return length;
}
