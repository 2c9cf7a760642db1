/*
 * Implements threads and semaphores as registered kernel objects over std::thread, mutexes and
 * condition variables, plus critical sections and Sleep. A created thread and its handle share a
 * ThreadState through a shared_ptr. The thread's exit guard records the exit code and wakes
 * waiters, and waits and GetExitCodeThread read it under the same mutex. Thread ids come from one
 * atomic counter, which also numbers threads not started here on their first GetCurrentThreadId
 * call.
 */
#include "platform/win32_thread.h"

#include "platform/win32_handle_internal.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// What a thread and its handle share; outlives whichever goes first.
struct ThreadState {
  std::mutex lock;
  std::condition_variable ended_signal;
  bool ended = false;
  // Holds STILL_ACTIVE until finish runs, which is what GetExitCodeThread reports for a running
  // thread.
  DWORD exit_code = STILL_ACTIVE;

  void finish(const DWORD code) {
    const std::lock_guard<std::mutex> guard(lock);
    // Only the first finish counts; later calls leave the recorded code unchanged.
    if (ended) return;
    exit_code = code;
    ended = true;
    ended_signal.notify_all();
  }
};

// Set only on threads started through run_thread, which is how ExitThread tells them from other
// threads.
thread_local ThreadState* t_currentThread = nullptr;
thread_local DWORD t_exitCode = 0;
std::atomic<DWORD> g_nextThreadId{1};
thread_local DWORD t_threadId = 0;

// Waits on a condition with the Windows timeout convention.
template <typename Predicate>
bool wait_for(std::condition_variable& signal, std::unique_lock<std::mutex>& guard, const DWORD milliseconds,
              Predicate ready) {
  // INFINITE must not become a finite duration. The predicate forms of wait and wait_for also
  // absorb spurious wakeups.
  if (milliseconds == INFINITE) {
    signal.wait(guard, ready);
    return true;
  }
  return signal.wait_for(guard, std::chrono::milliseconds(milliseconds), ready);
}

class ThreadObject final : public win32::KernelObject {
public:
  explicit ThreadObject(std::shared_ptr<ThreadState> state)
      : KernelObject(win32::HANDLE_KIND_THREAD), m_state(std::move(state)) {}
  ~ThreadObject() override {
    // Closing the handle lets the thread run on by itself.
    if (m_thread.joinable()) m_thread.detach();
  }

  DWORD wait(const DWORD milliseconds) override {
    std::unique_lock<std::mutex> guard(m_state->lock);
    return wait_for(m_state->ended_signal, guard, milliseconds, [this] { return m_state->ended; })
               ? WAIT_OBJECT_0
               : WAIT_TIMEOUT;
  }

  // The running thread holds its own copy of this pointer, so the state lives on after whichever
  // of handle or thread goes first.
  std::shared_ptr<ThreadState> m_state;
  std::thread m_thread;
};

class SemaphoreObject final : public win32::KernelObject {
public:
  SemaphoreObject(const LONG initial, const LONG maximum)
      : KernelObject(win32::HANDLE_KIND_SEMAPHORE), m_iCount(initial), m_iMaximum(maximum) {}

  DWORD wait(const DWORD milliseconds) override {
    std::unique_lock<std::mutex> guard(m_lock);
    // The count is checked and taken under one lock, so two waiters woken by a single release
    // cannot both take the same count.
    if (!wait_for(m_signal, guard, milliseconds, [this] { return m_iCount > 0; })) return WAIT_TIMEOUT;
    --m_iCount;
    return WAIT_OBJECT_0;
  }

  std::mutex m_lock;
  std::condition_variable m_signal;
  LONG m_iCount;
  const LONG m_iMaximum;
};

// Marks the thread ended however it leaves: by returning or by ExitThread,
// which unwinds the stack.
struct ThreadExitGuard {
  ThreadState* state;
  // Reads t_exitCode, which run_thread sets from the routine's return value or ExitThread sets
  // before leaving.
  ~ThreadExitGuard() { state->finish(t_exitCode); }
};

void run_thread(const std::shared_ptr<ThreadState> state, const LPTHREAD_START_ROUTINE routine,
                const LPVOID parameter, const DWORD id) {
  t_currentThread = state.get();
  t_threadId = id;
  // The guard exists before the routine runs, so it fires both on a normal return, after
  // t_exitCode is assigned, and when ExitThread unwinds.
  const ThreadExitGuard guard{state.get()};
  t_exitCode = routine(parameter);
}

} // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, const LPTHREAD_START_ROUTINE routine,
                    const LPVOID parameter, const DWORD flags, const LPDWORD thread_id) {
  if (routine == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if ((flags & CREATE_SUSPENDED) != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto state = std::make_shared<ThreadState>();
  // The object is made before the thread starts so the std::thread can be stored in it. The state
  // goes to the thread by value, giving it a second owner.
  ThreadObject* const object = new ThreadObject(state);
  // The atomic post-increment hands out each id once; the first CreateThread gets 1.
  const DWORD id = g_nextThreadId++;
  object->m_thread = std::thread(run_thread, state, routine, parameter, id);
  if (thread_id != nullptr) *thread_id = id;
  return win32::handle_register(object);
}

void ExitThread(const DWORD exit_code) {
  t_exitCode = exit_code;
  if (t_currentThread == nullptr) std::abort(); // not a thread of ours: nothing sane to unwind to
  ::pthread_exit(nullptr);
}

BOOL GetExitCodeThread(const HANDLE thread, const LPDWORD exit_code) {
  ThreadObject* const object =
      static_cast<ThreadObject*>(win32::handle_lookup(thread, win32::HANDLE_KIND_THREAD));
  if (object == nullptr) return FALSE;
  if (exit_code == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Locking as finish does means the read sees either STILL_ACTIVE or the final code.
  const std::lock_guard<std::mutex> guard(object->m_state->lock);
  *exit_code = object->m_state->exit_code;
  return TRUE;
}

DWORD GetCurrentThreadId() {
  // Threads not started by CreateThread get an id lazily from the same counter, so their ids never
  // collide with those of created threads.
  if (t_threadId == 0) t_threadId = g_nextThreadId++;
  return t_threadId;
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, const LONG initial_count, const LONG maximum_count,
                        const LPCSTR name) {
  // Initial 0 with maximum 1 is accepted; maximum 0, or initial 2 with maximum 1, is refused.
  if (maximum_count <= 0 || initial_count < 0 || initial_count > maximum_count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (name != nullptr) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  return win32::handle_register(new SemaphoreObject(initial_count, maximum_count));
}

BOOL ReleaseSemaphore(const HANDLE semaphore, const LONG release_count, const LPLONG previous_count) {
  SemaphoreObject* const object =
      static_cast<SemaphoreObject*>(win32::handle_lookup(semaphore, win32::HANDLE_KIND_SEMAPHORE));
  if (object == nullptr) return FALSE;
  if (release_count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::lock_guard<std::mutex> guard(object->m_lock);
  // Compared as count > maximum - release, so that count + release is never computed where it
  // could overflow LONG. With count 1, maximum 2 and release 2, 1 > 0 fails the call and the count
  // stays 1.
  if (object->m_iCount > object->m_iMaximum - release_count) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  if (previous_count != nullptr) *previous_count = object->m_iCount;
  object->m_iCount += release_count;
  // notify_all because releasing n counts can let n waiters through; each rechecks the count under
  // the lock.
  object->m_signal.notify_all();
  return TRUE;
}

void InitializeCriticalSection(const LPCRITICAL_SECTION section) {
  // Recursive, so the owner may enter again. The mutex lives on the heap, owned by the section
  // until DeleteCriticalSection.
  section->lock = new std::recursive_mutex();
}

void EnterCriticalSection(const LPCRITICAL_SECTION section) {
  static_cast<std::recursive_mutex*>(section->lock)->lock();
}

void LeaveCriticalSection(const LPCRITICAL_SECTION section) {
  static_cast<std::recursive_mutex*>(section->lock)->unlock();
}

void DeleteCriticalSection(const LPCRITICAL_SECTION section) {
  delete static_cast<std::recursive_mutex*>(section->lock);
  // Cleared after deletion; the section must be initialised again before it is entered.
  section->lock = nullptr;
}

void Sleep(const DWORD milliseconds) {
  // Zero gives up the rest of the time slice instead of sleeping.
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
