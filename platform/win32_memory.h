// The address-space query the memory report walks with.
#pragma once

#include "platform/win32_types.h"

#define MEM_COMMIT 0x00001000u
#define MEM_RESERVE 0x00002000u
#define MEM_FREE 0x00010000u

#define MEM_PRIVATE 0x00020000u
#define MEM_MAPPED 0x00040000u
#define MEM_IMAGE 0x01000000u

#define PAGE_NOACCESS 0x01u
#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_EXECUTE 0x10u
#define PAGE_EXECUTE_READ 0x20u
#define PAGE_EXECUTE_READWRITE 0x40u

struct MEMORY_BASIC_INFORMATION {
  PVOID BaseAddress;    // start of the region holding the address
  PVOID AllocationBase; // start of the mapping (null for free space)
  DWORD AllocationProtect;
  SIZE_T RegionSize; // bytes from BaseAddress to the next region
  DWORD State;       // MEM_COMMIT, MEM_RESERVE or MEM_FREE
  DWORD Protect;
  DWORD Type; // MEM_IMAGE, MEM_MAPPED or MEM_PRIVATE; 0 for free space
};
using PMEMORY_BASIC_INFORMATION = MEMORY_BASIC_INFORMATION*;

// Describes the region of the process's address space that holds address,
// from /proc/self/maps: a mapping with no access is reserved, any other mapping
// committed, a gap free.  Returns the bytes written (sizeof the record), or 0
// at or beyond the top of the user address space, which ends a walk from 0.
SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T length);
