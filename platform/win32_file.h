// Files and folders: the Win32 file calls over POSIX, every name passing
// through the path rules of platform/paths.h.
#pragma once

#include "platform/win32_handle.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define FILE_ATTRIBUTE_READONLY 0x01u
#define FILE_ATTRIBUTE_HIDDEN 0x02u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_ARCHIVE 0x20u
#define FILE_ATTRIBUTE_NORMAL 0x80u

#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u

#define INVALID_SET_FILE_POINTER (static_cast<DWORD>(-1))
#define INVALID_FILE_SIZE (static_cast<DWORD>(0xFFFFFFFFu))

struct FILETIME {
  DWORD dwLowDateTime; // 100 ns units since 1601-01-01, low half
  DWORD dwHighDateTime;
};

// Only a null OVERLAPPED is accepted: all file access is synchronous.
struct OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
};
using LPOVERLAPPED = OVERLAPPED*;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;
using WIN32_FIND_DATA = WIN32_FIND_DATAA;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAA*;

// Opens or creates a file.  INVALID_HANDLE_VALUE on failure (GetLastError says why;
// a path refused by the path rules gives ERROR_BAD_PATHNAME).
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE template_file);
inline HANDLE CreateFile(const LPCSTR name, const DWORD access, const DWORD share,
                         const LPSECURITY_ATTRIBUTES security, const DWORD disposition, const DWORD flags,
                         const HANDLE template_file) {
  return CreateFileA(name, access, share, security, disposition, flags, template_file);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED overlapped);

// Moves the file pointer; returns the new position's low 32 bits (high bits in
// *distance_high when given), or INVALID_SET_FILE_POINTER.
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method);

// The file's size (low 32 bits; high bits in *size_high when given), or INVALID_FILE_SIZE.
DWORD GetFileSize(HANDLE file, LPDWORD size_high);

// Creates one folder; fails with ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND.
BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES security);
inline BOOL CreateDirectory(const LPCSTR name, const LPSECURITY_ATTRIBUTES security) {
  return CreateDirectoryA(name, security);
}

BOOL DeleteFileA(LPCSTR name);
inline BOOL DeleteFile(const LPCSTR name) { return DeleteFileA(name); }

// Lists the entries of a folder whose names match the last component of the
// pattern ('*' and '?', without regard to case), in byte order of their names.
// "." and ".." are not listed.  INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND
// when nothing matches.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
inline HANDLE FindFirstFile(const LPCSTR pattern, const LPWIN32_FIND_DATAA data) {
  return FindFirstFileA(pattern, data);
}
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
inline BOOL FindNextFile(const HANDLE find, const LPWIN32_FIND_DATAA data) {
  return FindNextFileA(find, data);
}
BOOL FindClose(HANDLE find);

// There is no Windows folder: the stand-in reports "C:\WINDOWS", which the path
// rules refuse as a drive path, so nothing is ever created under it.  Returns the
// length copied, or the size needed (with its zero) when the buffer is too small.
UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
inline UINT GetWindowsDirectory(const LPSTR buffer, const UINT size) {
  return GetWindowsDirectoryA(buffer, size);
}

// Writes a user file so that a failed or interrupted write never destroys the
// previous one: a temporary file in the same folder, flushed to disk, then
// renamed over the old file.  Returns 0, or -1 with the old file untouched.
int save_file_atomic(const char* path, const void* data, size_t size);
