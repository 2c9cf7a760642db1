#include "sound/load_queue.h"

#include "app/services.h"
#include "app/trace.h"
#include "platform/win32_file.h"
#include "platform/win32_thread.h"
#include "sound/sound_engine.h"

#include <cstdlib>
#include <new>

std::string sound_root_path;
int32_t mellow_music_flag = 0;

namespace {
// The semaphore counts queued requests.  Its ceiling is far above any number
// of requests the game keeps outstanding, so a request is never queued without
// its count (which would leave it waiting for a later request to wake the thread).
constexpr LONG LOAD_SEMAPHORE_MAX = 0x7FFFFFFF;

LOAD_REQUEST* g_request_head = nullptr;
LOAD_REQUEST* g_request_tail = nullptr;
LOAD_FINISHED_NOTIFICATION* g_finished_head = nullptr;
LOAD_FINISHED_NOTIFICATION* g_finished_tail = nullptr;
CRITICAL_SECTION g_queue_lock{};
bool g_lock_made = false;
HANDLE g_load_semaphore = nullptr;
LONG volatile g_exit_flag = 0;
HANDLE g_load_thread = nullptr;
DWORD g_load_thread_id = 0;

void post(BYTE* const buffer, const uint32_t command, const std::string& path, const uint32_t size) {
  EnterCriticalSection(&g_queue_lock);
  const int added = add_load_finished_notification(buffer, command, path, size);
  LeaveCriticalSection(&g_queue_lock);
  if (!added) std::free(buffer);
}

// Serves one request; the file is closed on every path.
void serve(const LOAD_REQUEST* const request) {
  const std::string& path = request->path;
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
  const bool slice = request->length > 0;
  const DWORD wanted = slice ? request->length : file_size;
  // A whole empty file has nothing to read: it is refused as a read error.
  BYTE* const buffer = wanted > 0 ? static_cast<BYTE*>(std::malloc(wanted)) : nullptr;
  if (wanted > 0 && buffer == nullptr) {
    trace("SOUND ERROR:  Insufficient memory for new buffer in load_thread_entry():");
    mem_print_stats();
    post(nullptr, SOUND_LOAD_NO_MEMORY, path, 0);
    CloseHandle(file);
    return;
  }
  bool ok = buffer != nullptr;
  if (ok && slice &&
      SetFilePointer(file, static_cast<LONG>(request->offset), nullptr, FILE_BEGIN) ==
          INVALID_SET_FILE_POINTER) {
    trace("SOUND ERROR:  Unable to seek to requested offset in load_thread_entry():");
    ok = false;
  }
  if (ok) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, wanted, &read, nullptr) || read != wanted) {
      trace(slice ? "SOUND ERROR:  Error reading in the file in load_thread_entry():"
                  : "SOUND ERROR:  Error reading in the entire file in load_thread_entry():");
      ok = false;
    }
  }
  CloseHandle(file);
  if (!ok) {
    std::free(buffer);
    post(nullptr, SOUND_LOAD_READ_ERROR, path, 0);
    return;
  }
  post(buffer, request->command, path, wanted);
}
} // namespace

void sound_clean_path(std::string* const path) {
  for (size_t i = 1; i + 1 < path->size(); ++i)
    if ((*path)[i] == '\\' && (*path)[i + 1] == '\\') path->erase(i, 1);
}

int add_load_request(const uint32_t command, const char* const path, const uint32_t offset,
                     const uint32_t length) {
  if (!g_lock_made) return 0;
  EnterCriticalSection(&g_queue_lock);
  LOAD_REQUEST* const request = new (std::nothrow) LOAD_REQUEST{};
  if (request == nullptr) {
    trace("SOUND ERROR:  Error allocating memory for the load request in add_load_request().");
    LeaveCriticalSection(&g_queue_lock);
    return 0;
  }
  request->command = command;
  request->path = sound_root_path + (path != nullptr ? path : "");
  request->offset = offset;
  request->length = length;
  if (g_request_tail == nullptr)
    g_request_head = request;
  else
    g_request_tail->next = request;
  g_request_tail = request;
  LeaveCriticalSection(&g_queue_lock);
  ReleaseSemaphore(g_load_semaphore, 1, nullptr);
  return 1;
}

LOAD_REQUEST* pop_load_request() {
  EnterCriticalSection(&g_queue_lock);
  LOAD_REQUEST* const request = g_request_head;
  if (request != nullptr) {
    g_request_head = request->next;
    if (g_request_head == nullptr) g_request_tail = nullptr;
    request->next = nullptr;
  }
  LeaveCriticalSection(&g_queue_lock);
  return request;
}

int add_load_finished_notification(BYTE* const buffer, const uint32_t command, const std::string& path,
                                   const uint32_t size) {
  LOAD_FINISHED_NOTIFICATION* const notification = new (std::nothrow) LOAD_FINISHED_NOTIFICATION{};
  if (notification == nullptr) {
    trace("SOUND ERROR:  Error allocating memory for a new load finished notification in "
          "add_load_finished_notification().");
    return 0;
  }
  notification->buffer = buffer;
  notification->command = command;
  notification->path = path;
  notification->size = size;
  if (g_finished_tail == nullptr)
    g_finished_head = notification;
  else
    g_finished_tail->next = notification;
  g_finished_tail = notification;
  return 1;
}

LOAD_FINISHED_NOTIFICATION* pop_load_finished_notification() {
  LOAD_FINISHED_NOTIFICATION* const notification = g_finished_head;
  if (notification != nullptr) {
    g_finished_head = notification->next;
    if (g_finished_head == nullptr) g_finished_tail = nullptr;
    notification->next = nullptr;
  }
  return notification;
}

LOAD_FINISHED_NOTIFICATION* sound_take_finished_load() {
  if (!g_lock_made) return nullptr;
  EnterCriticalSection(&g_queue_lock);
  LOAD_FINISHED_NOTIFICATION* const notification = pop_load_finished_notification();
  LeaveCriticalSection(&g_queue_lock);
  return notification;
}

int sound_finished_load_count() {
  if (!g_lock_made) return 0;
  EnterCriticalSection(&g_queue_lock);
  int count = 0;
  for (const LOAD_FINISHED_NOTIFICATION* node = g_finished_head; node != nullptr; node = node->next) ++count;
  LeaveCriticalSection(&g_queue_lock);
  return count;
}

DWORD WINAPI load_thread_entry(LPVOID) {
  for (;;) {
    if (WaitForSingleObject(g_load_semaphore, INFINITE) != WAIT_OBJECT_0) {
      InterlockedExchange(&g_exit_flag, 1);
      return 1;
    }
    if (__atomic_load_n(&g_exit_flag, __ATOMIC_SEQ_CST) == 1) return 0;
    LOAD_REQUEST* const request = pop_load_request();
    if (request == nullptr) {
      trace("SOUND ERROR:  Something signalled the load semaphore but no waiting load requests.");
      continue;
    }
    sound_clean_path(&request->path);
    serve(request);
    delete request;
  }
}

int sound_loader_start(const char** const error) {
  *error = nullptr;
  if (g_lock_made) return sound_loader_running() ? 1 : 0;
  InitializeCriticalSection(&g_queue_lock);
  g_lock_made = true;
  g_request_head = g_request_tail = nullptr;
  g_finished_head = g_finished_tail = nullptr;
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

bool sound_loader_running() { return g_load_thread != nullptr; }
bool sound_loader_exit_requested() { return __atomic_load_n(&g_exit_flag, __ATOMIC_SEQ_CST) == 1; }

void sound_loader_stop() {
  if (!g_lock_made) return;
  if (g_load_thread != nullptr) {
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
  while (g_request_head != nullptr) {
    LOAD_REQUEST* const request = g_request_head;
    g_request_head = request->next;
    delete request;
  }
  g_request_tail = nullptr;
  while (g_finished_head != nullptr) {
    LOAD_FINISHED_NOTIFICATION* const notification = g_finished_head;
    g_finished_head = notification->next;
    std::free(notification->buffer);
    delete notification;
  }
  g_finished_tail = nullptr;
}
