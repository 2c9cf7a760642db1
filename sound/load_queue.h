// The sound engine's loader: the request queue that the main thread fills, the
// load thread that reads each request's file, and the finished queue that
// dispatch drains.  One lock guards both queues.  Private to the sound engine.
#pragma once

#include <string>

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

// The finished queue, for dispatch: the oldest finished load under the lock, or null.
struct LOAD_FINISHED_NOTIFICATION;
LOAD_FINISHED_NOTIFICATION* sound_take_finished_load();
// Finished loads waiting for dispatch (for benchmarks and tests).
int sound_finished_load_count();
