#include "platform/win32_memory.h"

#include "platform/win32_handle.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The top of the user address space on 64-bit Linux (47-bit addresses).
constexpr uint64_t USER_SPACE_END = 0x800000000000ull;

DWORD protection_of(const char* const perms) {
  const bool r = perms[0] == 'r';
  const bool w = perms[1] == 'w';
  const bool x = perms[2] == 'x';
  if (x) return w ? PAGE_EXECUTE_READWRITE : r ? PAGE_EXECUTE_READ : PAGE_EXECUTE;
  if (w) return PAGE_READWRITE;
  return r ? PAGE_READONLY : PAGE_NOACCESS;
}

} // namespace

SIZE_T VirtualQuery(const LPCVOID address, const PMEMORY_BASIC_INFORMATION info, const SIZE_T length) {
  const uint64_t where = reinterpret_cast<uintptr_t>(address);
  if (info == nullptr || length < sizeof(MEMORY_BASIC_INFORMATION) || where >= USER_SPACE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  FILE* const maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  // As on Windows, the region starts at the page holding the address and runs to
  // the end of its mapping, or of the free gap it lies in.
  const uint64_t page = where & ~uint64_t{0xFFF};
  uint64_t gap_end = USER_SPACE_END;
  bool mapped = false;
  char* line = nullptr;
  size_t capacity = 0;
  while (::getline(&line, &capacity, maps) > 0) {
    uint64_t start = 0;
    uint64_t end = 0;
    char perms[5] = {};
    int consumed = 0;
    if (std::sscanf(line, "%" SCNx64 "-%" SCNx64 " %4s %*s %*s %*s%n", &start, &end, perms, &consumed) < 3 ||
        std::strlen(perms) != 4) {
      continue;
    }
    if (start >= USER_SPACE_END) break;
    if (end > USER_SPACE_END) end = USER_SPACE_END;
    if (where < start) { // lines are sorted: the address lies in the gap before this mapping
      gap_end = start;
      break;
    }
    if (where < end) {
      const char* rest = line + consumed;
      while (*rest == ' ') ++rest;
      std::memset(info, 0, sizeof(*info));
      info->BaseAddress = reinterpret_cast<PVOID>(static_cast<uintptr_t>(page));
      info->AllocationBase = reinterpret_cast<PVOID>(static_cast<uintptr_t>(start));
      info->RegionSize = static_cast<SIZE_T>(end - page);
      info->Protect = protection_of(perms);
      info->AllocationProtect = info->Protect;
      info->State = info->Protect == PAGE_NOACCESS ? MEM_RESERVE : MEM_COMMIT;
      info->Type = *rest == '/' ? MEM_IMAGE : perms[3] == 's' ? MEM_MAPPED : MEM_PRIVATE;
      mapped = true;
      break;
    }
  }
  std::free(line);
  std::fclose(maps);
  if (!mapped) {
    std::memset(info, 0, sizeof(*info));
    info->BaseAddress = reinterpret_cast<PVOID>(static_cast<uintptr_t>(page));
    info->RegionSize = static_cast<SIZE_T>(gap_end - page);
    info->State = MEM_FREE;
    info->Protect = PAGE_NOACCESS;
  }
  return sizeof(MEMORY_BASIC_INFORMATION);
}
