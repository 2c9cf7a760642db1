// Threads, semaphores, critical sections and interlocked operations, over the
// C++ standard library.
#pragma once

#include "platform/win32_handle.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

#define CREATE_SUSPENDED 0x00000004u
#define STILL_ACTIVE 259u

// Starts a thread running routine(parameter).  The stack size is a hint the
// standard library cannot take, so it is ignored; CREATE_SUSPENDED is not
// offered (ERROR_NOT_SUPPORTED).  The handle is signalled when the thread ends;
// closing it does not stop the thread.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stack_size, LPTHREAD_START_ROUTINE routine,
                    LPVOID parameter, DWORD flags, LPDWORD thread_id);

// Ends the calling thread (started by CreateThread) with this exit code.
[[noreturn]] void ExitThread(DWORD exit_code);

// STILL_ACTIVE while the thread runs, then its exit code.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exit_code);

DWORD GetCurrentThreadId();

// Counting semaphore: a wait takes one count; ReleaseSemaphore adds counts and
// fails (ERROR_TOO_MANY_POSTS) when that would pass the maximum.  Names are not
// supported: every semaphore is private to the process.
HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES security, LONG initial_count, LONG maximum_count, LPCSTR name);
inline HANDLE CreateSemaphore(const LPSECURITY_ATTRIBUTES security, const LONG initial_count,
                              const LONG maximum_count, const LPCSTR name) {
  return CreateSemaphoreA(security, initial_count, maximum_count, name);
}
BOOL ReleaseSemaphore(HANDLE semaphore, LONG release_count, LPLONG previous_count);

// A recursive lock, as on Windows: the owner may enter again and must leave as
// often as it entered.
struct CRITICAL_SECTION {
  void* lock; // the stand-in's mutex, from Initialize to Delete
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
void InitializeCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

// Atomic, full barrier; return the new value (Exchange: the old value).
inline LONG InterlockedIncrement(LONG volatile* const addend) {
  return __atomic_add_fetch(addend, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(LONG volatile* const addend) {
  return __atomic_sub_fetch(addend, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedExchange(LONG volatile* const target, const LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

// Gives up the processor for at least this many milliseconds (0: a yield).
void Sleep(DWORD milliseconds);
