/*
 * Runs the sound loader. add_load_request queues a path and counts it on a semaphore. The load
 * thread wakes once per count, pops the oldest request and reads the file or a slice of it into a
 * malloc'd buffer. It then posts the buffer, or an error code in place of the command word, to the
 * finished queue, which dispatch drains through sound_take_finished_load. Both queues share one
 * critical section. sound_loader_start must run before anything is queued, and sound_loader_stop
 * tears down the thread, handles and queues in that order.
 */
#include "sound/internal/load_queue.h"

#include "app/services.h"
#include "app/trace.h"
#include "platform/win32_file.h"
#include "platform/win32_thread.h"
#include "sound/internal/sound_engine.h"

#include <cstdlib>

// Prefixed to every request path when it is queued, so a root set later affects only later
// requests.
std::string sound_root_path;
int32_t mellow_music_flag = 0;

namespace {
// The semaphore counts queued requests.  Its ceiling is far above any number
// of requests the game keeps outstanding, so a request is never queued without
// its count (which would leave it waiting for a later request to wake the thread).
constexpr LONG LOAD_SEMAPHORE_MAX = 0x7FFFFFFF;

// Both queues are touched only under g_queue_lock.
LoadQueue<LOAD_REQUEST> g_requests;
LoadQueue<LOAD_FINISHED_NOTIFICATION> g_finished;
CRITICAL_SECTION g_queue_lock{};
// Gates every entry point that locks. It stays true from start until stop, even when the semaphore
// or the thread could not be made.
bool g_lock_made = false;
HANDLE g_load_semaphore = nullptr;
// Set by stop, or by the thread itself when its wait fails, and read atomically by the thread
// after each wake.
LONG volatile g_exit_flag = 0;
HANDLE g_load_thread = nullptr;
DWORD g_load_thread_id = 0;

// Takes the lock itself because add_load_finished_notification does not.
void post(SoundBuffer buffer, const uint32_t command, const std::string& path, const uint32_t size) {
  EnterCriticalSection(&g_queue_lock);
  add_load_finished_notification(std::move(buffer), command, path, size);
  LeaveCriticalSection(&g_queue_lock);
}

// Serves one request; the file is closed on every path.
void serve(const LOAD_REQUEST& request) {
  const std::string& path = request.path;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    trace("SOUND ERROR:  Failed to open handle to file in load_thread_entry(), file was %s", path.c_str());
    post(nullptr, SOUND_LOAD_READ_ERROR, path, 0);
    return;
  }
  const DWORD file_size = GetFileSize(file, nullptr);
  if (file_size == INVALID_FILE_SIZE) {
    trace("SOUND ERROR:  Unable to get the size of the file in load_thread_entry(), file was %s",
          path.c_str());
    post(nullptr, SOUND_LOAD_READ_ERROR, path, 0);
    CloseHandle(file);
    return;
  }
  // A length of 0 reads the whole file from its start. For example, offset 500 with length 0 still
  // reads from byte 0.
  const bool slice = request.length > 0;
  const DWORD wanted = slice ? request.length : file_size;
  // A whole empty file has nothing to read: it is refused as a read error.
  SoundBuffer buffer(wanted > 0 ? static_cast<BYTE*>(std::malloc(wanted)) : nullptr);
  if (wanted > 0 && buffer == nullptr) {
    trace("SOUND ERROR:  Insufficient memory for new buffer in load_thread_entry():");
    mem_print_stats();
    post(nullptr, SOUND_LOAD_NO_MEMORY, path, 0);
    CloseHandle(file);
    return;
  }
  bool ok = buffer != nullptr;
  if (ok && slice &&
      SetFilePointer(file, static_cast<LONG>(request.offset), nullptr, FILE_BEGIN) ==
          INVALID_SET_FILE_POINTER) {
    trace("SOUND ERROR:  Unable to seek to requested offset in load_thread_entry():");
    ok = false;
  }
  if (ok) {
    DWORD read = 0;
    // A short read counts as a failure. For example, a 1000-byte file with offset 900 and length
    // 200 reads only 100 bytes and is posted as a read error.
    if (!ReadFile(file, buffer.get(), wanted, &read, nullptr) || read != wanted) {
      trace(slice ? "SOUND ERROR:  Error reading in the file in load_thread_entry():"
                  : "SOUND ERROR:  Error reading in the entire file in load_thread_entry():");
      ok = false;
    }
  }
  CloseHandle(file);
  if (!ok) {
    post(nullptr, SOUND_LOAD_READ_ERROR, path, 0);
    return;
  }
  // The buffer moves into the finished queue. size is the bytes read, which is the slice length
  // for a slice.
  post(std::move(buffer), request.command, path, wanted);
}
} // namespace

// Each position is tested once and the loop bound is rechecked after every erase, so a run of
// three backslashes keeps two.
void sound_clean_path(std::string* const path) {
  for (size_t i = 1; i + 1 < path->size(); ++i)
    if ((*path)[i] == '\\' && (*path)[i + 1] == '\\') path->erase(i, 1);
}

int add_load_request(const uint32_t command, const char* const path, const uint32_t offset,
                     const uint32_t length) {
  if (!g_lock_made) return 0;
  LOAD_REQUEST request{command, sound_root_path + (path != nullptr ? path : ""), offset, length};
  EnterCriticalSection(&g_queue_lock);
  g_requests.Push(std::move(request));
  LeaveCriticalSection(&g_queue_lock);
  // The count is added after the lock is released, so a woken thread always finds this request
  // queued.
  ReleaseSemaphore(g_load_semaphore, 1, nullptr);
  return 1;
}

std::optional<LOAD_REQUEST> pop_load_request() {
  EnterCriticalSection(&g_queue_lock);
  std::optional<LOAD_REQUEST> request = g_requests.Pop();
  LeaveCriticalSection(&g_queue_lock);
  return request;
}

int add_load_finished_notification(SoundBuffer buffer, const uint32_t command, const std::string& path,
                                   const uint32_t size) {
  g_finished.Push(LOAD_FINISHED_NOTIFICATION{std::move(buffer), command, path, size});
  return 1;
}

std::optional<LOAD_FINISHED_NOTIFICATION> pop_load_finished_notification() { return g_finished.Pop(); }

// Gives nothing when the loader was never started or has been stopped.
std::optional<LOAD_FINISHED_NOTIFICATION> sound_take_finished_load() {
  if (!g_lock_made) return std::nullopt;
  EnterCriticalSection(&g_queue_lock);
  std::optional<LOAD_FINISHED_NOTIFICATION> notification = pop_load_finished_notification();
  LeaveCriticalSection(&g_queue_lock);
  return notification;
}

int sound_finished_load_count() {
  if (!g_lock_made) return 0;
  EnterCriticalSection(&g_queue_lock);
  const int count = g_finished.Count();
  LeaveCriticalSection(&g_queue_lock);
  return count;
}

DWORD WINAPI load_thread_entry(LPVOID) {
  for (;;) {
    if (WaitForSingleObject(g_load_semaphore, INFINITE) != WAIT_OBJECT_0) {
      InterlockedExchange(&g_exit_flag, 1);
      return 1;
    }
    // Stop adds one count after setting the flag. The thread ends on that wake, and any requests
    // still queued are never served.
    if (__atomic_load_n(&g_exit_flag, __ATOMIC_SEQ_CST) == 1) return 0;
    std::optional<LOAD_REQUEST> request = pop_load_request();
    // A count with no queued request is traced and the thread waits again.
    if (!request) {
      trace("SOUND ERROR:  Something signalled the load semaphore but no waiting load requests.");
      continue;
    }
    sound_clean_path(&request->path);
    serve(*request);
  }
}

int sound_loader_start(const char** const error) {
  *error = nullptr;
  // A repeated call returns whether a thread runs and does not retry a start that failed.
  if (g_lock_made) return sound_loader_running() ? 1 : 0;
  InitializeCriticalSection(&g_queue_lock);
  g_lock_made = true;
  g_requests.Clear();
  g_finished.Clear();
  g_exit_flag = 0;
  g_load_semaphore = CreateSemaphoreA(nullptr, 0, LOAD_SEMAPHORE_MAX, nullptr);
  if (g_load_semaphore == nullptr) {
    *error = "Could not create the loading thread.";
    return 0;
  }
  g_load_thread = CreateThread(nullptr, 2048, load_thread_entry, nullptr, 0, &g_load_thread_id);
  if (g_load_thread == nullptr) {
    *error = "Could not create the loading thread.";
    return 0;
  }
  return 1;
}

// Stays true until stop, even if the thread has returned after a failed wait.
bool sound_loader_running() { return g_load_thread != nullptr; }
bool sound_loader_exit_requested() { return __atomic_load_n(&g_exit_flag, __ATOMIC_SEQ_CST) == 1; }

void sound_loader_stop() {
  if (!g_lock_made) return;
  if (g_load_thread != nullptr) {
    // The flag is set before the count is released so the woken thread sees it and returns. The
    // wait ensures the thread is gone before the semaphore and lock are destroyed.
    InterlockedExchange(&g_exit_flag, 1);
    ReleaseSemaphore(g_load_semaphore, 1, nullptr);
    WaitForSingleObject(g_load_thread, INFINITE);
    CloseHandle(g_load_thread);
    g_load_thread = nullptr;
  }
  if (g_load_semaphore != nullptr) CloseHandle(g_load_semaphore);
  g_load_semaphore = nullptr;
  DeleteCriticalSection(&g_queue_lock);
  g_lock_made = false;
  // The thread is gone: nothing else touches the queues now.
  g_requests.Clear();
  g_finished.Clear();
}
