/*
 * Tests the thread and synchronisation layer: thread exit codes from a return and from ExitThread,
 * recursive critical sections and interlocked counters shared by four threads, and semaphores with
 * counts, timeouts, a maximum and a wake-up from another thread. Each thread handle is waited on
 * with WaitForSingleObject before its exit code is read or its shared data is checked, and only
 * then closed.
 */
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns the pointer-sized parameter back into a number, so a thread started with 42 exits with 42.
DWORD return_parameter(const LPVOID parameter) {
  return static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter));
}

// Ends through ExitThread rather than a return, so the exit code has to come from the ExitThread
// argument.
DWORD leave_early(LPVOID) { ExitThread(77); }

struct Shared {
  CRITICAL_SECTION section;
  LONG locked_count = 0; // guarded by section
  // Changed only through InterlockedIncrement, with no lock held.
  LONG interlocked_count = 0;
};

DWORD count_many(const LPVOID parameter) {
  Shared* const shared = static_cast<Shared*>(parameter);
  // The read and the write of locked_count are separate steps, so the total reaches 80000 (4
  // threads × 20000) only if the section keeps other threads out between them.
  for (int i = 0; i < 20000; ++i) {
    EnterCriticalSection(&shared->section);
    EnterCriticalSection(&shared->section); // recursive, as on Windows
    const LONG seen = shared->locked_count;
    shared->locked_count = seen + 1;
    LeaveCriticalSection(&shared->section);
    LeaveCriticalSection(&shared->section);
    InterlockedIncrement(&shared->interlocked_count);
  }
  return 0;
}

TEST(Win32Threads, ExitCodesFromReturnAndExitThread) {
  DWORD id = 0;
  const HANDLE thread =
      CreateThread(nullptr, 2048, return_parameter, reinterpret_cast<LPVOID>(uintptr_t{42}), 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseHandle(thread));

  const HANDLE early = CreateThread(nullptr, 0, leave_early, nullptr, 0, nullptr);
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(WaitForSingleObject(early, INFINITE), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeThread(early, &code));
  EXPECT_EQ(code, 77u);
  EXPECT_TRUE(CloseHandle(early));

  // CREATE_SUSPENDED is refused with a null handle, and waiting on a null handle returns
  // WAIT_FAILED at once.
  EXPECT_EQ(CreateThread(nullptr, 0, return_parameter, nullptr, CREATE_SUSPENDED, nullptr), nullptr);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST(Win32Threads, CriticalSectionAndInterlockedCountsAddUp) {
  Shared shared;
  InitializeCriticalSection(&shared.section);
  std::vector<HANDLE> threads;
  for (int i = 0; i < 4; ++i) threads.push_back(CreateThread(nullptr, 0, count_many, &shared, 0, nullptr));
  for (const HANDLE thread : threads) {
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
  }
  // Deleted only after every thread has been waited on, since each enters the section until it
  // exits.
  DeleteCriticalSection(&shared.section);
  EXPECT_EQ(shared.locked_count, 80000);
  EXPECT_EQ(shared.interlocked_count, 80000);

  LONG value = 5;
  // InterlockedDecrement returns the new value, InterlockedExchange the old one.
  EXPECT_EQ(InterlockedDecrement(&value), 4);
  EXPECT_EQ(InterlockedExchange(&value, 9), 4);
  EXPECT_EQ(value, 9);
}

TEST(Win32Semaphores, CountsTimeoutsAndTheMaximum) {
  // An initial count of 3 above a maximum of 2 is refused.
  EXPECT_EQ(CreateSemaphoreA(nullptr, 3, 2, nullptr), nullptr);
  const HANDLE semaphore = CreateSemaphoreA(nullptr, 1, 100, nullptr);
  ASSERT_NE(semaphore, nullptr);
  // A count of 1 allows one wait; the next one times out, at once with 0 and after about 20 ms
  // with 20.
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(semaphore, 20), WAIT_TIMEOUT);

  LONG previous = -1;
  // previous receives the count before the release: 0 here, 99 after the refused release below.
  EXPECT_TRUE(ReleaseSemaphore(semaphore, 99, &previous));
  EXPECT_EQ(previous, 0);
  EXPECT_FALSE(ReleaseSemaphore(semaphore, 2, &previous)); // 101 would pass the maximum
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
  EXPECT_TRUE(ReleaseSemaphore(semaphore, 1, &previous));
  EXPECT_EQ(previous, 99);
  // The count is now 100, so exactly 100 waits succeed and the next one times out.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(semaphore));
  // A closed semaphore handle cannot be released.
  EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, nullptr));
}

// A waiting consumer is woken by a release from another thread.
struct Handoff {
  HANDLE ready;
  // Raised before each release, so a consumer woken for the n-th time finds at least n.
  LONG delivered = 0;
};

DWORD produce(const LPVOID parameter) {
  Handoff* const handoff = static_cast<Handoff*>(parameter);
  for (int i = 0; i < 50; ++i) {
    InterlockedIncrement(&handoff->delivered);
    ReleaseSemaphore(handoff->ready, 1, nullptr);
    // Pauses every tenth item, so the consumer sometimes has to wait for a release rather than
    // finding one pending.
    if (i % 10 == 0) Sleep(1);
  }
  return 0;
}

TEST(Win32Semaphores, WakesAWaiterOnAnotherThread) {
  Handoff handoff;
  handoff.ready = CreateSemaphoreA(nullptr, 0, 100, nullptr);
  const HANDLE producer = CreateThread(nullptr, 0, produce, &handoff, 0, nullptr);
  ASSERT_NE(producer, nullptr);
  for (int taken = 1; taken <= 50; ++taken) {
    ASSERT_EQ(WaitForSingleObject(handoff.ready, INFINITE), WAIT_OBJECT_0);
    EXPECT_GE(InterlockedExchange(&handoff.delivered, handoff.delivered), taken);
  }
  EXPECT_EQ(WaitForSingleObject(producer, INFINITE), WAIT_OBJECT_0);
  CloseHandle(producer);
  CloseHandle(handoff.ready);
}

} // namespace
