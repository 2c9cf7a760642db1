/*
 * Loads whole files into freshly allocated buffers, either loose from disk under RootPath or out
 * of a pack archive, and records each result in the single g_LoadedFile. Every successful load
 * resets that record's cursor and overrun flag and bumps g_iOpenLoads, and file_close frees the
 * buffer and decrements the count. file_read serves sequential bounded reads from the record, so a
 * caller reads one file through before the next load overwrites it. file_load wraps the loose load
 * and also moves the match loading bar.
 */
#include "app/file_load.h"

#include "app/ini_file.h"
#include "app/pack_archive.h"
#include "app/services.h"
#include "platform/paths.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// The built-in root when user.ini names none: the working folder, where the
// data set lies.
const char ROOT_PATH_DEFAULT[] = ".\\";

// A buffer for size bytes of file data with one zero byte after them, so that
// text parsers can never run off the end of a file that lacks a terminator.
uint8_t* allocate_file_buffer(const uint32_t size) {
  // Widening to size_t before adding 1 keeps the terminator slot from wrapping the size.
  uint8_t* const data = static_cast<uint8_t*>(mem_malloc(static_cast<size_t>(size) + 1));
  if (data != nullptr) data[size] = 0;
  return data;
}

LoadedFile* fill_loaded_file(uint8_t* const data, const uint32_t size) {
  // Overwrites the shared record, so the previous load's data pointer is lost here unless its
  // caller kept it.
  g_LoadedFile.data = data;
  g_LoadedFile.size = size;
  g_LoadedFile.cursor = 0;
  g_LoadedFile.base = 0;
  g_LoadedFile.overrun = 0;
  ++g_iOpenLoads;
  return &g_LoadedFile;
}
} // namespace

// Starts as the default so paths resolve to the working folder even before read_root_path runs.
char RootPath[ROOT_PATH_MAX + 1] = ".\\";
uint8_t load_bar_active;
int32_t load_bar_pos;
LoadProgressShown load_progress_shown = nullptr;
LoadedFile g_LoadedFile;
int g_iOpenLoads;

void read_root_path() {
  char value[INI_VALUE_MAX + 1];
  g_UserIni.GetKeyValueS("[System]", "RootPath", value);
  const char* const root = value[0] != '\0' ? value : ROOT_PATH_DEFAULT;
  // Capped at 998 characters so that the backslash and the terminator still fit into the 1000-byte
  // RootPath.
  const size_t length = ::strnlen(root, ROOT_PATH_MAX - 1); // leaves room for the backslash
  std::memcpy(RootPath, root, length);
  RootPath[length] = '\0';
  // length is at least 1 here because an empty value was replaced by the default.
  if (RootPath[length - 1] != '\\') std::strcat(RootPath, "\\");
}

const char* GetPathPrefix() { return ""; }

const char* get_root_path() { return RootPath; }

LoadedFile* ps2_network_load_file(const char* const name) {
  if (name == nullptr) return nullptr;
  const std::string path = std::string(RootPath) + name;
  FILE* const file = path_fopen(path.c_str(), "rb");
  struct stat info;
  // Anything that is not a regular file, or is larger than 0xFFFFFFFE bytes, is refused, so the
  // size always fits in uint32_t.
  if (file == nullptr || ::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > 0xFFFFFFFELL) {
    if (file != nullptr) std::fclose(file);
    std::printf("[ps2_network_load_file] Failed to open file %s.\n", name);
    return nullptr;
  }
  const uint32_t size = static_cast<uint32_t>(info.st_size);
  uint8_t* const data = allocate_file_buffer(size);
  if (data == nullptr) {
    std::printf("Requested %d bytes for file %s\n", static_cast<int>(size), name);
    std::fclose(file);
    return nullptr;
  }
  const size_t got = std::fread(data, 1, size, file);
  std::fclose(file);
  // A short read frees the buffer and reports failure, so the record is never filled with a
  // partial file.
  if (got != size) {
    mem_free(data);
    std::printf("[ps2_network_load_file] Failed to read file %s.\n", name);
    return nullptr;
  }
  return fill_loaded_file(data, size);
}

LoadedFile* file_load(const char* const name) {
  if (load_bar_active != 0) {
    // Counts load attempts, failed ones included.
    ++load_bar_pos;
    if (load_progress_shown != nullptr) load_progress_shown(load_bar_pos, LOAD_BAR_TOTAL);
  }
  LoadedFile* const loaded = ps2_network_load_file(name);
  if (loaded == nullptr) std::printf("Cannot load file %s\n", name != nullptr ? name : "(null)");
  return loaded;
}

LoadedFile* ps2_file_load_pack(const char* const pack, const char* const name) {
  if (pack == nullptr || name == nullptr) return nullptr;
  DTArchive archive;
  archive.SetAllowLoose(1);
  archive.SetScrambled(1);
  const std::string path = std::string(RootPath) + pack;
  if (archive.Open(path.c_str(), "rb", 1, 0, nullptr) != 0) {
    std::printf("ps2_file_load_pack() failed on LoadArchive for packfile %s\n", pack);
    return nullptr;
  }
  DTArchiveFile file;
  if (archive.OpenFile(name, &file) != 0) {
    std::printf("ps2_file_load_pack() failed on trying file %s inside packfile %s\n", name, pack);
    return nullptr;
  }
  uint8_t* const data = allocate_file_buffer(file.size);
  if (data == nullptr) {
    std::printf("ps2_file_load_pack , UNABLE TO ALLOCATE ENOUGH MEMORY FOR OPERATION!\n");
    archive.CloseFile(&file);
    return nullptr;
  }
  // Rewinds the entry to its start before the whole of it is read.
  archive.SeekFile(&file, 0, 0);
  const uint32_t size = file.size;
  const size_t got = archive.ReadFile(data, 1, size, &file);
  archive.CloseFile(&file);
  if (got != size) {
    mem_free(data);
    std::printf("ps2_file_load_pack() failed reading file %s inside packfile %s\n", name, pack);
    return nullptr;
  }
  return fill_loaded_file(data, size);
}

int file_read(LoadedFile* const file, void* const dest, const uint32_t bytes) {
  if (file == nullptr || (dest == nullptr && bytes > 0)) return -1;
  // Summed in 64 bits so that base plus cursor cannot wrap.
  const uint64_t position = static_cast<uint64_t>(file->base) + file->cursor;
  // Testing position <= size first keeps size - position from underflowing; for example size 10,
  // cursor 8 and 4 bytes gives 4 > 2, so dest is zeroed and overrun is set.
  if (file->overrun != 0 || file->data == nullptr || position > file->size || bytes > file->size - position) {
    if (bytes > 0) std::memset(dest, 0, bytes);
    // Once set, every later read fails until a load refills the record; file_close leaves the flag
    // as it is.
    file->overrun = 1;
    return -1;
  }
  if (bytes > 0) std::memcpy(dest, file->data + position, bytes);
  file->cursor += bytes;
  return 0;
}

void file_close(LoadedFile* const file) {
  if (file == nullptr) return;
  --g_iOpenLoads;
  // Clearing the fields afterwards makes any later file_read on this record fail.
  mem_free(file->data);
  file->data = nullptr;
  file->size = 0;
  file->cursor = 0;
}
