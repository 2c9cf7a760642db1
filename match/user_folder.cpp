/*
 * Finds the current user's documents folder from the "Personal" value under the Shell Folders
 * registry key, creating a folder on the Windows drive and registering it when that value is
 * missing. It then builds user_folder as that path plus a fixed suffix of three folder levels.
 * init_user_folder must run first: while user_folder is empty, user_file_path fails and
 * create_user_folder does nothing. read_user_file reads paths with a size limit, and
 * write_user_file makes the last folder level again before passing the write to save_file_atomic.
 */
#include "match/user_folder.h"

#include "app/trace.h"
#include "platform/paths.h"
#include "platform/win32_file.h"
#include "platform/win32_registry.h"

#include <cstdio>
#include <cstring>

char user_folder[USER_FOLDER_SIZE] = {};

namespace {
constexpr char SHELL_FOLDERS_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr char USER_SUFFIX[] = "\\Calvenor\\Wendmoor\\User\\";
constexpr const char* USER_LEVELS[] = {"\\Calvenor", "\\Wendmoor", "\\User"};
} // namespace

bool get_my_documents_path(char* const buffer, const unsigned size) {
  HKEY key = nullptr;
  // Writing "Error" here lets init_user_folder tell a key that cannot be opened from a value that
  // cannot be read.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SHELL_FOLDERS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    std::snprintf(buffer, size, "Error");
    return false;
  }
  DWORD type = 0;
  // The length is in and out: a value longer than size makes the query fail, so this returns
  // false.
  DWORD length = size;
  const LONG result =
      RegQueryValueExA(key, "Personal", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &length);
  RegCloseKey(key);
  // Only REG_SZ counts, so a REG_EXPAND_SZ value is treated as unreadable.
  return result == ERROR_SUCCESS && type == REG_SZ;
}

void CreateMyDocumentsRegEntry() {
  trace("CreateMyDocumentsRegEntry()\n");
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  char path[MAX_PATH];
  // Uses the drive letter of the Windows directory, or 'C' when none is returned; "D:\Windows"
  // gives "D:\My Documents".
  std::snprintf(path, sizeof path, "%c:\\My Documents", windows[0] != '\0' ? windows[0] : 'C');
  CreateDirectoryA(path, nullptr);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SHELL_FOLDERS_KEY, 0, KEY_WRITE, &key) != ERROR_SUCCESS) {
    trace("could not create MyDocumentsRegEntry\n");
    return;
  }
  // The stored size includes the terminator.
  RegSetValueExA(key, "Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                 static_cast<DWORD>(std::strlen(path) + 1));
  RegCloseKey(key);
}

int init_user_folder() {
  char documents[USER_FOLDER_SIZE] = {};
  bool read = get_my_documents_path(documents, sizeof documents);
  if (!read) {
    CreateMyDocumentsRegEntry();
    read = get_my_documents_path(documents, sizeof documents);
  }
  // A registry string need not be terminated, so the last byte is forced to one.
  documents[sizeof documents - 1] = '\0';
  // A value that cannot be read (too long for the buffer), or a path that
  // cannot hold the folder names, leaves no user folder at all rather than
  // one that names some other folder.  A key that cannot be opened gives
  // the folder beside the game under "Error".
  if ((!read && std::strcmp(documents, "Error") != 0) ||
      std::strlen(documents) + sizeof USER_SUFFIX > sizeof user_folder) {
    trace("My Documents Path too long: no user folder\n");
    user_folder[0] = '\0';
    return 0;
  }
  // The length is checked above, so the copy needs no truncation.
  const size_t length = std::strlen(documents);
  // A 235-character documents path plus the 24-character suffix and its terminator fills all 260
  // bytes; one more character takes the branch above.
  std::memcpy(user_folder, documents, length);
  // Copies the suffix's terminator too, so user_folder ends with a backslash and is terminated.
  std::memcpy(user_folder + length, USER_SUFFIX, sizeof USER_SUFFIX);
  trace("My Documents Path : %s\n", user_folder);

  // The documents folder itself need not exist on this system yet.
  char working[USER_FOLDER_SIZE];
  std::snprintf(working, sizeof working, "%s", documents);
  BOOL result = CreateDirectoryA(working, nullptr);
  // CreateDirectoryA makes one level per call, so each level is appended and created in turn;
  // result keeps only the last call's value.
  for (const char* const level : USER_LEVELS) {
    std::strncat(working, level, sizeof working - std::strlen(working) - 1);
    result = CreateDirectoryA(working, nullptr);
  }
  return result;
}

void create_user_folder() {
  if (user_folder[0] == '\0') return;
  char folder[USER_FOLDER_SIZE];
  std::snprintf(folder, sizeof folder, "%s", user_folder);
  const size_t length = std::strlen(folder);
  // The trailing backslash is dropped before the final level is created.
  if (length > 0 && folder[length - 1] == '\\') folder[length - 1] = '\0';
  CreateDirectoryA(folder, nullptr);
}

bool user_file_path(const char* const name, const char* const extension, char* const out, const size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  if (user_folder[0] == '\0' || name == nullptr) return false;
  const int written =
      std::snprintf(out, size, "%s%s%s", user_folder, name, extension != nullptr ? extension : "");
  // A truncated path is cleared so no partial path is ever used.
  if (written < 0 || static_cast<size_t>(written) >= size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

long read_user_file(const char* const path, void* const buffer, const size_t capacity) {
  FILE* const file = path_fopen(path, "rb");
  if (file == nullptr) return -1;
  const size_t got = std::fread(buffer, 1, capacity, file);
  long result = static_cast<long>(got);
  // A full buffer probes one more byte to tell an exact fit from a longer file: with capacity 100,
  // a 100-byte file gives 100 and a 101-byte file gives 101.
  if (got == capacity) {
    unsigned char extra = 0;
    if (std::fread(&extra, 1, 1, file) == 1) result = static_cast<long>(capacity) + 1;
  }
  std::fclose(file);
  return result;
}

int write_user_file(const char* const path, const void* const data, const size_t size) {
  // Returns before creating any folder.
  if (path == nullptr || path[0] == '\0') return -1;
  create_user_folder();
  return save_file_atomic(path, data, size);
}
