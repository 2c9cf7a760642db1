/*
 * Implements the Win32 file calls on POSIX descriptors and folder streams, with names turned into
 * host paths by path_to_host, whose refusal becomes ERROR_BAD_PATHNAME. CreateFileA wraps an open
 * descriptor in a FileObject registered in the shared handle table. ReadFile, WriteFile,
 * SetFilePointer and GetFileSize look that object up by kind and work on its descriptor until
 * CloseHandle deletes it. FindFirstFileA reads a whole folder into a sorted FindObject at once,
 * and FindNextFileA hands its entries out in turn until FindClose. Failures go through
 * SetLastError, most of them mapped from errno.
 */
#include "platform/win32_file.h"

#include "platform/paths.h"
#include "platform/win32_handle_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Maps an errno value to the nearest Win32 code; EISDIR, EPERM, EROFS and any value not listed
// read as ERROR_ACCESS_DENIED. EEXIST gives ERROR_ALREADY_EXISTS, which CreateDirectoryA relies
// on, while CreateFileA substitutes ERROR_FILE_EXISTS itself.
DWORD error_from_errno(const int error) {
  switch (error) {
  case ENOENT:
    return ERROR_FILE_NOT_FOUND;
  case ENOTDIR:
    return ERROR_PATH_NOT_FOUND;
  case EACCES:
  case EPERM:
  case EISDIR:
  case EROFS:
    return ERROR_ACCESS_DENIED;
  case EEXIST:
    return ERROR_ALREADY_EXISTS;
  case ENOSPC:
  case EDQUOT:
    return ERROR_DISK_FULL;
  case ENOMEM:
    return ERROR_NOT_ENOUGH_MEMORY;
  case ENAMETOOLONG:
    return ERROR_INVALID_NAME;
  case EINVAL:
    return ERROR_INVALID_PARAMETER;
  default:
    return ERROR_ACCESS_DENIED;
  }
}

// Sets the thread's last error and returns FALSE, so a BOOL call can fail in one return statement.
BOOL fail(const DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Owns one descriptor opened by CreateFileA; the access granted at open is fixed here, and
// ReadFile and WriteFile check these flags before touching the descriptor, failing with
// ERROR_ACCESS_DENIED.
class FileObject final : public win32::KernelObject {
public:
  FileObject(const int fd, const bool readable, const bool writable)
      : KernelObject(win32::HANDLE_KIND_FILE), m_fd(fd), m_bReadable(readable), m_bWritable(writable) {}
  // Runs when CloseHandle deletes the object, so closing the handle closes the descriptor; a close
  // error is not reported.
  ~FileObject() override { ::close(m_fd); }

  const int m_fd;
  const bool m_bReadable;
  const bool m_bWritable;
};

// Holds a listing finished by FindFirstFileA; the folder is not read again, so files added or
// removed later are not seen by FindNextFileA.
class FindObject final : public win32::KernelObject {
public:
  FindObject() : KernelObject(win32::HANDLE_KIND_FIND) {}

  std::vector<WIN32_FIND_DATAA> m_entries;
  // Index of the entry FindNextFileA returns next; FindFirstFileA sets it to 1 because it returns
  // entry 0 itself.
  size_t m_iNext = 0;
};

// Null, with ERROR_INVALID_HANDLE already set by handle_lookup, when the handle is not a live
// file, such as a closed handle or a find handle.
FileObject* file_object(const HANDLE handle) {
  return static_cast<FileObject*>(win32::handle_lookup(handle, win32::HANDLE_KIND_FILE));
}

// '*' any run, '?' one character; letters compared without regard to case.
bool wildcard_match(const char* pattern, const char* name) {
  // star remembers the last '*' seen and resume the name position it was tried from; on a mismatch
  // the star swallows one more character and matching restarts after it. Example: "*.sav" against
  // "a.b.sav": the first '.' matched fails at 'b', so the star absorbs more until ".sav" lines up
  // with the tail.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern != '\0' && std::tolower(static_cast<unsigned char>(*pattern)) ==
                                                           std::tolower(static_cast<unsigned char>(*name)))) {
      ++pattern;
      ++name;
    } else if (star != nullptr) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  // Leftover stars match the empty rest, so "abc*" matches "abc"; any other pattern left means the
  // name ran out first.
  return *pattern == '\0';
}

// Seconds and nanoseconds become 100 ns ticks, offset to the 1601 epoch; tv_sec 1 with tv_nsec 500
// adds 10000005 ticks to that offset.
FILETIME filetime_from(const struct timespec& time) {
  // 100 ns ticks between 1601-01-01 and 1970-01-01.
  const uint64_t ticks = 116444736000000000ull + static_cast<uint64_t>(time.tv_sec) * 10000000ull +
                         static_cast<uint64_t>(time.tv_nsec) / 100u;
  // Split into 32-bit halves, low half first as FILETIME lays them out.
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Writes the whole buffer, looping over short writes and retrying calls cut short by a signal;
// false on any other error, with errno as write set it.
bool write_all(const int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

} // namespace

// Share mode, flags and template are ignored. An access with neither GENERIC_READ nor
// GENERIC_WRITE opens read-only, yet the object then allows neither reading nor writing.
HANDLE CreateFileA(const LPCSTR name, const DWORD access, DWORD, LPSECURITY_ATTRIBUTES,
                   const DWORD disposition, DWORD, HANDLE) {
  std::string host;
  if (path_to_host(name, &host) != 0) {
    SetLastError(ERROR_BAD_PATHNAME);
    return INVALID_HANDLE_VALUE;
  }
  const bool readable = (access & GENERIC_READ) != 0;
  const bool writable = (access & GENERIC_WRITE) != 0;
  // O_CLOEXEC keeps the descriptor from being inherited across exec.
  int flags = O_CLOEXEC | (writable ? (readable ? O_RDWR : O_WRONLY) : O_RDONLY);
  // CREATE_NEW fails on an existing file, CREATE_ALWAYS truncates or creates, OPEN_ALWAYS creates
  // if missing, TRUNCATE_EXISTING needs write access and an existing file; any other value fails
  // with ERROR_INVALID_PARAMETER.
  switch (disposition) {
  case CREATE_NEW:
    flags |= O_CREAT | O_EXCL;
    break;
  case CREATE_ALWAYS:
    flags |= O_CREAT | O_TRUNC;
    break;
  case OPEN_EXISTING:
    break;
  case OPEN_ALWAYS:
    flags |= O_CREAT;
    break;
  case TRUNCATE_EXISTING:
    if (!writable) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
    }
    flags |= O_TRUNC;
    break;
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  struct stat before;
  // Existence is checked before open so CREATE_ALWAYS and OPEN_ALWAYS can report
  // ERROR_ALREADY_EXISTS afterwards; open with O_CREAT does not tell whether it created the file.
  const bool existed = ::stat(host.c_str(), &before) == 0;
  // Refused up front as Windows does; open alone would succeed on a folder when read-only.
  if (existed && S_ISDIR(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // The mode 0644 applies only when O_CREAT makes a new file, and the process umask narrows it
  // further.
  const int fd = ::open(host.c_str(), flags, 0644);
  if (fd < 0) {
    // EEXIST arises only from CREATE_NEW's O_EXCL, and takes Windows' ERROR_FILE_EXISTS in place
    // of the ERROR_ALREADY_EXISTS that error_from_errno gives.
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : error_from_errno(errno));
    return INVALID_HANDLE_VALUE;
  }
  // Windows reports that CREATE_ALWAYS or OPEN_ALWAYS found the file there.
  SetLastError((disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) && existed ? ERROR_ALREADY_EXISTS
                                                                                       : ERROR_SUCCESS);
  // The object takes over the descriptor; the handle is the object's address and stays valid until
  // CloseHandle.
  return win32::handle_register(new FileObject(fd, readable, writable));
}

// Reads until to_read bytes arrive or the file ends, retrying interrupted calls, so a short count
// means end of file. Example: asking 100 bytes with 30 left gives TRUE and 30; the next call gives
// TRUE and 0. On an error *read holds the bytes already stored.
BOOL ReadFile(const HANDLE file, const LPVOID buffer, const DWORD to_read, const LPDWORD read,
              const LPOVERLAPPED overlapped) {
  if (read != nullptr) *read = 0;
  const FileObject* const object = file_object(file);
  // handle_lookup has already set ERROR_INVALID_HANDLE.
  if (object == nullptr) return FALSE;
  if (overlapped != nullptr || (buffer == nullptr && to_read > 0)) return fail(ERROR_INVALID_PARAMETER);
  if (!object->m_bReadable) return fail(ERROR_ACCESS_DENIED);
  DWORD total = 0;
  while (total < to_read) {
    const ssize_t got = ::read(object->m_fd, static_cast<char*>(buffer) + total, to_read - total);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (read != nullptr) *read = total;
      return fail(ERROR_READ_FAULT);
    }
    if (got == 0) break; // end of file: success with fewer bytes, as on Windows
    total += static_cast<DWORD>(got);
  }
  if (read != nullptr) *read = total;
  return TRUE;
}

// Writes all to_write bytes, looping over short writes; on an error *written holds what went out
// before it, and a full disk or a file past its size limit reads as ERROR_DISK_FULL.
BOOL WriteFile(const HANDLE file, const LPCVOID buffer, const DWORD to_write, const LPDWORD written,
               const LPOVERLAPPED overlapped) {
  if (written != nullptr) *written = 0;
  const FileObject* const object = file_object(file);
  if (object == nullptr) return FALSE;
  if (overlapped != nullptr || (buffer == nullptr && to_write > 0)) return fail(ERROR_INVALID_PARAMETER);
  if (!object->m_bWritable) return fail(ERROR_ACCESS_DENIED);
  DWORD total = 0;
  while (total < to_write) {
    const ssize_t put = ::write(object->m_fd, static_cast<const char*>(buffer) + total, to_write - total);
    if (put < 0) {
      if (errno == EINTR) continue;
      if (written != nullptr) *written = total;
      return fail(errno == ENOSPC || errno == EFBIG ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
    }
    total += static_cast<DWORD>(put);
  }
  if (written != nullptr) *written = total;
  return TRUE;
}

// With a high word the halves form one signed 64-bit distance: high 0 with distance -1 moves by
// 4294967295, high -1 with distance -16 moves by -16. The new position's low half is returned and
// its high half written back, so 0x100000010 returns 0x10 with *distance_high 1.
DWORD SetFilePointer(const HANDLE file, const LONG distance, const PLONG distance_high, const DWORD method) {
  const FileObject* const object = file_object(file);
  if (object == nullptr) return INVALID_SET_FILE_POINTER;
  // Without a high word the distance is a signed 32-bit value.
  const int64_t move =
      distance_high != nullptr
          ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distance_high)) << 32) |
                                 static_cast<uint32_t>(distance))
          : static_cast<int64_t>(distance);
  int whence = SEEK_SET;
  switch (method) {
  case FILE_BEGIN:
    whence = SEEK_SET;
    break;
  case FILE_CURRENT:
    whence = SEEK_CUR;
    break;
  case FILE_END:
    whence = SEEK_END;
    break;
  default:
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // lseek refuses a position before the start, or past what off_t holds, and
  // then leaves the pointer where it was.
  const off_t target = ::lseek(object->m_fd, static_cast<off_t>(move), whence);
  if (target < 0) {
    SetLastError(errno == EINVAL || errno == EOVERFLOW ? ERROR_NEGATIVE_SEEK : error_from_errno(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distance_high != nullptr) *distance_high = static_cast<LONG>(static_cast<uint64_t>(target) >> 32);
  // Clearing the last error lets a caller tell a real position whose low half is 0xFFFFFFFF from
  // INVALID_SET_FILE_POINTER by checking GetLastError.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(target));
}

// The size comes from fstat on the open descriptor; the last error is cleared on success, so a
// size whose low half is 0xFFFFFFFF is told from INVALID_FILE_SIZE by GetLastError.
DWORD GetFileSize(const HANDLE file, const LPDWORD size_high) {
  const FileObject* const object = file_object(file);
  if (object == nullptr) return INVALID_FILE_SIZE;
  struct stat info;
  if (::fstat(object->m_fd, &info) != 0) {
    SetLastError(error_from_errno(errno));
    return INVALID_FILE_SIZE;
  }
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  if (size_high != nullptr) *size_high = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

// Creates one level only: a missing parent makes mkdir fail with ENOENT, reported as
// ERROR_PATH_NOT_FOUND, and an existing entry gives ERROR_ALREADY_EXISTS through error_from_errno.
BOOL CreateDirectoryA(const LPCSTR name, LPSECURITY_ATTRIBUTES) {
  std::string host;
  if (path_to_host(name, &host) != 0) return fail(ERROR_BAD_PATHNAME);
  if (::mkdir(host.c_str(), 0755) != 0) {
    return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : error_from_errno(errno));
  }
  return TRUE;
}

BOOL DeleteFileA(const LPCSTR name) {
  std::string host;
  if (path_to_host(name, &host) != 0) return fail(ERROR_BAD_PATHNAME);
  struct stat info;
  // A folder is refused with ERROR_ACCESS_DENIED before unlink is tried.
  if (::stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return fail(ERROR_ACCESS_DENIED);
  if (::unlink(host.c_str()) != 0) return fail(error_from_errno(errno));
  return TRUE;
}

// Example: "data\\*.sav" splits into the folder part "data\\" and the name pattern "*.sav";
// without any separator the name is not passed through path_to_host and the working directory is
// listed.
HANDLE FindFirstFileA(const LPCSTR pattern, const LPWIN32_FIND_DATAA data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string text = pattern;
  const size_t cut = text.find_last_of("/\\");
  const std::string name_pattern = cut == std::string::npos ? text : text.substr(cut + 1);
  std::string folder;
  if (cut != std::string::npos) {
    const std::string folder_part = text.substr(0, cut + 1);
    // A bare separator is the file system's root, which path_to_host refuses.
    if (path_to_host((folder_part + ".").c_str(), &folder) != 0) {
      SetLastError(ERROR_BAD_PATHNAME);
      return INVALID_HANDLE_VALUE;
    }
  }
  // A pattern ending in a separator, or whose last component is "." or "..", matches nothing.
  if (name_pattern.empty() || name_pattern == "." || name_pattern == "..") {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // "*.*" becomes "*" so names without a dot are listed too, as on Windows.
  const std::string match_pattern = name_pattern == "*.*" ? "*" : name_pattern;

  DIR* const dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : error_from_errno(errno));
    return INVALID_HANDLE_VALUE;
  }
  FindObject* const find = new FindObject();
  // The whole folder is read now; each match is stat'ed through links for its type, size and
  // times.
  while (const dirent* const entry = ::readdir(dir)) {
    const char* const entry_name = entry->d_name;
    if (std::strcmp(entry_name, ".") == 0 || std::strcmp(entry_name, "..") == 0) continue;
    // Names too long for cFileName with its terminating zero are left out.
    if (std::strlen(entry_name) >= MAX_PATH || !wildcard_match(match_pattern.c_str(), entry_name)) continue;
    struct stat info;
    const std::string full = folder.empty() ? std::string(entry_name) : folder + "/" + entry_name;
    if (::stat(full.c_str(), &info) != 0) continue; // a dangling link is not an entry
    WIN32_FIND_DATAA found{};
    // Folders get FILE_ATTRIBUTE_DIRECTORY and anything else FILE_ATTRIBUTE_ARCHIVE; a file its
    // owner cannot write also gets READONLY. st_ctim, the status change time, stands in for
    // creation time.
    found.dwFileAttributes = S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if ((info.st_mode & S_IWUSR) == 0) found.dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
    found.ftCreationTime = filetime_from(info.st_ctim);
    found.ftLastAccessTime = filetime_from(info.st_atim);
    found.ftLastWriteTime = filetime_from(info.st_mtim);
    const uint64_t size = S_ISDIR(info.st_mode) ? 0 : static_cast<uint64_t>(info.st_size);
    found.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    found.nFileSizeLow = static_cast<DWORD>(size);
    std::memcpy(found.cFileName, entry_name, std::strlen(entry_name) + 1);
    find->m_entries.push_back(found);
  }
  ::closedir(dir);
  // An empty listing is freed before any handle exists, so nothing is registered or leaked.
  if (find->m_entries.empty()) {
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // strcmp orders by bytes, so "B.sav" comes before "a.sav": uppercase letters sort first.
  std::sort(find->m_entries.begin(), find->m_entries.end(),
            [](const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
              return std::strcmp(a.cFileName, b.cFileName) < 0;
            });
  *data = find->m_entries[0];
  // Entry 0 goes out with this call, so FindNextFileA starts at 1.
  find->m_iNext = 1;
  SetLastError(ERROR_SUCCESS);
  return win32::handle_register(find);
}

BOOL FindNextFileA(const HANDLE find, const LPWIN32_FIND_DATAA data) {
  FindObject* const object = static_cast<FindObject*>(win32::handle_lookup(find, win32::HANDLE_KIND_FIND));
  if (object == nullptr) return FALSE;
  if (data == nullptr) return fail(ERROR_INVALID_PARAMETER);
  // Past the end every call fails with ERROR_NO_MORE_FILES; the handle stays open until FindClose.
  if (object->m_iNext >= object->m_entries.size()) return fail(ERROR_NO_MORE_FILES);
  *data = object->m_entries[object->m_iNext++];
  return TRUE;
}

// The kind check makes a file handle passed here fail instead of being closed; CloseHandle then
// deletes the FindObject and its listing.
BOOL FindClose(const HANDLE find) {
  if (win32::handle_lookup(find, win32::HANDLE_KIND_FIND) == nullptr) return FALSE;
  return CloseHandle(find);
}

// With size 11 or more the ten characters and their zero are copied and 10 is returned; with a
// null buffer or size 10 or less nothing is written and 11 comes back.
UINT GetWindowsDirectoryA(const LPSTR buffer, const UINT size) {
  static const char WINDOWS_FOLDER[] = "C:\\WINDOWS";
  const UINT length = sizeof(WINDOWS_FOLDER) - 1;
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, WINDOWS_FOLDER, length + 1);
  return length;
}

// Example: host "saves/slot1.sav" gives folder "saves" and temporary "saves/.slot1.sav.XXXXXX"; a
// file in the root gives "/.name.XXXXXX"; a bare name uses ".", giving "./.name.XXXXXX". Keeping
// the temporary in the target's folder lets rename replace the old file in one step.
int save_file_atomic(const char* const path, const void* const data, const size_t size) {
  if (data == nullptr && size > 0) return -1;
  std::string host;
  if (path_to_host(path, &host) != 0) return -1;
  const size_t slash = host.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : host.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
  std::string temp = (folder == "/" ? std::string("/") : folder + "/") + "." + name + ".XXXXXX";
  // mkstemp rewrites the X's in place, so it needs a writable, zero-ended copy of the name.
  std::vector<char> temp_name(temp.begin(), temp.end());
  temp_name.push_back('\0');

  const int fd = ::mkstemp(temp_name.data());
  if (fd < 0) return -1;
  // Keep the old file's permissions; a new file gets the usual ones.
  struct stat old_info;
  ::fchmod(fd, ::stat(host.c_str(), &old_info) == 0 ? (old_info.st_mode & 07777) : 0644);
  // The data is written and fsynced before the rename, so the new name never points at a file
  // whose contents have not reached the disk.
  const bool written = write_all(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // Any failure removes the temporary; the old file is untouched because the rename is the last
  // step.
  if (!written || !closed || ::rename(temp_name.data(), host.c_str()) != 0) {
    ::unlink(temp_name.data());
    return -1;
  }
  // Make the rename itself durable.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failure to open or sync the folder is ignored: the file is already in place, so 0 is still
  // returned.
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return 0;
}
