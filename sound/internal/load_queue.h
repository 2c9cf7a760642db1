// The sound engine's loader: the request queue that the main thread fills, the
// load thread that reads each request's file, and the finished queue that
// dispatch drains.  One lock guards both queues.  Private to the sound engine.
#pragma once

#include "platform/win32_types.h"
#include "sound/internal/sound_buffer.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

// One queued read for the load thread.
struct LOAD_REQUEST {
  uint32_t command = 0;
  std::string path;    // sound root + the caller's relative path
  uint32_t offset = 0; // first byte to read
  uint32_t length = 0; // bytes to read; 0 = the whole file (offset ignored)
};

// One finished read waiting for dispatch.
struct LOAD_FINISHED_NOTIFICATION {
  SoundBuffer buffer;   // null after an error
  uint32_t command = 0; // the request's command word, or an error code
  std::string path;
  uint32_t size = 0; // bytes in the buffer
};

// First in, first out.  It takes no lock itself: both loader queues live
// under the loader's one lock, held by whoever touches either of them.
template <class Entry> class LoadQueue {
public:
  void Push(Entry entry) { m_entries.push_back(std::move(entry)); }
  // The oldest entry, or nothing when the queue is empty.
  std::optional<Entry> Pop() {
    if (m_entries.empty()) return std::nullopt;
    std::optional<Entry> oldest(std::move(m_entries.front()));
    m_entries.pop_front();
    return oldest;
  }
  int Count() const { return static_cast<int>(m_entries.size()); }
  void Clear() { m_entries.clear(); }

private:
  std::deque<Entry> m_entries;
};

// Makes the lock and the semaphore and starts the load thread.  1, or 0 with
// *error naming what failed (the engine then runs without a worker).
int sound_loader_start(const char** error);
// Tells the thread to end, waits for it, and frees both queues with their buffers.
void sound_loader_stop();
// True while a load thread runs.
bool sound_loader_running();
// True once the load thread has been told to end.
bool sound_loader_exit_requested();

// Deletes the first backslash of every doubled pair, from index 1 on, so a
// leading "\\" (a network root) stays: C:\GAME\\SOUND\X.WAV -> C:\GAME\SOUND\X.WAV.
void sound_clean_path(std::string* path);

// These take the lock themselves.
// Queues a read of sound_root_path + path for the load thread and counts it on
// the semaphore; 1, or 0 when the loader was never started.
int add_load_request(uint32_t command, const char* path, uint32_t offset, uint32_t length);
// The oldest request, for the load thread.
std::optional<LOAD_REQUEST> pop_load_request();
// The oldest finished load, for dispatch.
std::optional<LOAD_FINISHED_NOTIFICATION> sound_take_finished_load();
// Finished loads waiting for dispatch (for benchmarks and tests).
int sound_finished_load_count();

// These do not lock: the caller holds the loader's lock around each call
// (the load thread around add, sound_take_finished_load around pop).
// Appends to the finished queue; 1.
int add_load_finished_notification(SoundBuffer buffer, uint32_t command, const std::string& path,
                                   uint32_t size);
// The oldest finished load.
std::optional<LOAD_FINISHED_NOTIFICATION> pop_load_finished_notification();

// The load thread's body: one request served per count of the semaphore, in
// request order, until sound_loader_stop asks it to end.
DWORD WINAPI load_thread_entry(LPVOID parameter);
