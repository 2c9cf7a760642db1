// Whole-file loading: the data root RootPath, the one shared loaded-file record
// g_LoadedFile that every load overwrites, and a bounded byte reader over it.
//
// A load reads a file whole into a fresh buffer, loose from disk under the root
// or out of a pack.  The buffer belongs to the caller until file_close; a
// caller finishes with one file, or keeps its data pointer and size, before
// loading the next.
#pragma once

#include <cstdint>

inline constexpr int ROOT_PATH_MAX = 999;  // characters of RootPath
inline constexpr int LOAD_BAR_TOTAL = 790; // files a match load is expected to read

// The data root, always ending with a backslash; put in front of every asset
// path.  Set by read_root_path when the engine starts; until then the default.
extern char RootPath[ROOT_PATH_MAX + 1];

struct LoadedFile {
  uint8_t* data;   // the whole file (mem_malloc); the caller's until file_close
  uint32_t size;   // bytes
  uint32_t cursor; // read position of file_read, from data + base
  uint32_t base;   // added to every read position (always 0)
  int overrun;     // set by the first file_read past the end; stays set until the next load
};

// The match loading bar's count: while it is up, every load moves it a step
// and shows it through load_progress_shown.
extern uint8_t load_bar_active; // 1 while the match loading picture is up (cleared when it ends)
extern int32_t load_bar_pos;    // files loaded since it went up (0 when it goes up)
using LoadProgressShown = void (*)(int32_t done, int32_t total);
extern LoadProgressShown load_progress_shown; // set by the match's loading screen; null: not shown

// The single loaded-file record: every load overwrites it.
extern LoadedFile g_LoadedFile;
// Loads minus releases: a statistic, nothing depends on it.
extern int g_iOpenLoads;

// RootPath = user.ini [System] RootPath, or the built-in default (the working
// folder), with a backslash appended when it does not end with one.
void read_root_path();
const char* get_root_path();
// The front end's path prefix, an empty text: the texture manager and the
// movie player put it in front of their names.
const char* GetPathPrefix();

// Reads RootPath + name whole into g_LoadedFile; null (with a diagnostic on
// the standard output) when it cannot be opened, read or held.
LoadedFile* ps2_network_load_file(const char* name);
// The same, advancing the match loading bar while it is up.
LoadedFile* file_load(const char* name);
// Reads an entry out of the pack RootPath + pack (scanned for this one call),
// or a loose file of the entry's name in the working folder in its place.
LoadedFile* ps2_file_load_pack(const char* pack, const char* name);

// Copies `bytes` bytes at the cursor and moves it on: 0, or -1 when fewer than `bytes`
// bytes remain (then nothing is consumed, dest is zero-filled and the record's
// overrun flag is set).  Binary loaders check the result or the flag.
int file_read(LoadedFile* file, void* dest, uint32_t bytes);
// Frees the record's buffer; null does nothing.
void file_close(LoadedFile* file);
