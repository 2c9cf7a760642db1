/*
 * Exercises the Windows file calls as presented over the host file system, from handles and seeks
 * to folders, wildcard searches and save_file_atomic. Game paths are built with a backslash after
 * a scratch folder and are matched to host names without regard to case. Every call that takes a
 * path refuses "..", drive paths and host paths outside the allowed folders. Failures are checked
 * through GetLastError, read straight after the failing call, before another call can change it.
 */
#include "platform/win32.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

using test_support::list_host_folder;
using test_support::read_host_file;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// Joins with a backslash, as the game writes paths; the rules turn it into a slash before the host
// sees it.
std::string game_path(const ScratchFolder& folder, const char* name) { return folder.path() + "\\" + name; }

TEST(Win32Files, WriteSeekReadRoundTrip) {
  const ScratchFolder scratch("files");
  const std::string name = game_path(scratch, "Round.bin");
  // CREATE_ALWAYS with write access only; the handle is then refused for reading with
  // ERROR_ACCESS_DENIED.
  HANDLE file =
      CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "0123456789", 10, &written, nullptr));
  EXPECT_EQ(written, 10u);
  DWORD bytes = 0;
  char buffer[16] = {};
  EXPECT_FALSE(ReadFile(file, buffer, 4, &bytes, nullptr)); // opened for writing only
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(CloseHandle(file));

  // Opened again under another spelling of the name.
  file = CreateFileA(game_path(scratch, "ROUND.BIN").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                     OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD high = 99;
  // The high word is overwritten with 0 rather than left at 99, so the call is shown to write it.
  EXPECT_EQ(GetFileSize(file, &high), 10u);
  EXPECT_EQ(high, 0u);
  // SetFilePointer returns the new offset from the start: 10 - 4 = 6.
  EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 6u);
  ASSERT_TRUE(ReadFile(file, buffer, 8, &bytes, nullptr));
  EXPECT_EQ(bytes, 4u); // a short read at the end succeeds with fewer bytes
  EXPECT_EQ(std::string(buffer, bytes), "6789");
  // At the end, a read succeeds with zero bytes rather than failing; that is the end-of-file
  // signal.
  ASSERT_TRUE(ReadFile(file, buffer, 8, &bytes, nullptr));
  EXPECT_EQ(bytes, 0u);
  // 2 from the start, then 3 from there gives 5; a further -6 would reach -1 and is refused with
  // ERROR_NEGATIVE_SEEK.
  EXPECT_EQ(SetFilePointer(file, 2, nullptr, FILE_BEGIN), 2u);
  EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_CURRENT), 5u);
  EXPECT_EQ(SetFilePointer(file, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  LONG most_negative = static_cast<LONG>(0x80000000u); // high word of the lowest 64-bit distance
  // With the high word given, the distance is a 64-bit value: 0x80000000 high and 0 low is -2^63,
  // so end plus that is negative and refused.
  EXPECT_EQ(SetFilePointer(file, 0, &most_negative, FILE_END), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  ASSERT_TRUE(ReadFile(file, buffer, 2, &bytes, nullptr)); // the failed seeks left the pointer where it was
  EXPECT_EQ(std::string(buffer, bytes), "56");
  EXPECT_TRUE(CloseHandle(file));
  // A closed handle is no longer recognised, so a second close fails with ERROR_INVALID_HANDLE.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(Win32Files, CreationDispositionsAndRefusals) {
  const ScratchFolder scratch("dispositions");
  const std::string name = game_path(scratch, "one.txt");
  // OPEN_EXISTING on a name not on disk fails with ERROR_FILE_NOT_FOUND.
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  // CREATE_NEW refuses a name that already exists, with ERROR_FILE_EXISTS.
  EXPECT_EQ(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));

  file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS on an existing file succeeds but still sets ERROR_ALREADY_EXISTS, as on Windows,
  // so a caller can tell a truncation from a creation.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(file);

  // A ".." path, a host path outside the allowed folders and a drive path; each must be refused by
  // all three calls, and CreateFileA reports ERROR_BAD_PATHNAME for each.
  const std::string refused[] = {scratch.path() + "\\..\\one.txt", "/etc/hostname", "C:\\boot.ini"};
  for (const std::string& bad : refused) {
    EXPECT_EQ(CreateFileA(bad.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << bad;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_PATHNAME)) << bad;
    EXPECT_FALSE(CreateDirectoryA(bad.c_str(), nullptr)) << bad;
    EXPECT_FALSE(DeleteFileA(bad.c_str())) << bad;
  }
  // A folder is not a file.
  EXPECT_EQ(CreateFileA(scratch.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
}

TEST(Win32Files, FoldersAndDeletion) {
  const ScratchFolder scratch("folders");
  const std::string level1 = game_path(scratch, "Calvenor");
  const std::string level2 = level1 + "\\Wendmoor";
  // A folder whose parent is missing is not made, with ERROR_PATH_NOT_FOUND; folders are created
  // one level at a time.
  EXPECT_FALSE(CreateDirectoryA((level2 + "\\User").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(CreateDirectoryA(level1.c_str(), nullptr));
  EXPECT_TRUE(CreateDirectoryA(level2.c_str(), nullptr));
  // The upper-case spelling names the existing folder, so the call fails with ERROR_ALREADY_EXISTS
  // instead of making a second folder.
  EXPECT_FALSE(CreateDirectoryA(game_path(scratch, "CALVENOR").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

  // Written under its lower-case host name, then deleted through an upper-case game path.
  ASSERT_TRUE(write_host_file(scratch.at("Calvenor/Wendmoor/sg001.gam"), "x"));
  EXPECT_FALSE(DeleteFileA(level2.c_str())); // folders are not deleted as files
  EXPECT_TRUE(DeleteFileA((level2 + "\\SG001.GAM").c_str()));
  // Deleting again fails because the file is gone.
  EXPECT_FALSE(DeleteFileA((level2 + "\\SG001.GAM").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Win32Files, FindFilesMatchesWildcardsWithoutCase) {
  const ScratchFolder scratch("find");
  // Five files of 5 bytes each; "x.gamx" must not match "*.gam", so the pattern has to match the
  // whole name, not a prefix.
  for (const char* name : {"sg002.gam", "SG001.GAM", "notes.txt", "my game.gam", "x.gamx"}) {
    ASSERT_TRUE(write_host_file(scratch.at(name), "12345"));
  }
  // Writing the inner file creates "folder.gam", a folder whose name matches the pattern.
  ASSERT_TRUE(write_host_file(scratch.at("folder.gam/inner.txt"), ""));

  WIN32_FIND_DATAA data;
  const HANDLE find = FindFirstFileA((game_path(scratch, "*.gam")).c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  std::vector<std::string> names;
  std::vector<bool> folders;
  // The do-while handles the entry FindFirstFileA already put into data before asking for the next
  // one.
  do {
    names.emplace_back(data.cFileName);
    folders.push_back((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    if (!folders.back()) {
      EXPECT_EQ(data.nFileSizeLow, 5u) << data.cFileName;
    }
  } while (FindNextFileA(find, &data));
  // The loop ends when FindNextFileA fails with ERROR_NO_MORE_FILES.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(find));
  EXPECT_FALSE(FindClose(find));
  // Names come in byte order, so upper-case letters sort first: "SG001.GAM", then 'f', 'm' and
  // 's'. The folder is listed with FILE_ATTRIBUTE_DIRECTORY set and its size is not checked.
  EXPECT_EQ(names, (std::vector<std::string>{"SG001.GAM", "folder.gam", "my game.gam", "sg002.gam"}));
  EXPECT_EQ(folders, (std::vector<bool>{false, true, false, false}));

  // '?' matches exactly one character, and the upper-case pattern still matches "sg002.gam".
  const HANDLE one = FindFirstFileA(game_path(scratch, "sg00?.GAM").c_str(), &data);
  ASSERT_NE(one, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "SG001.GAM");
  EXPECT_TRUE(FindNextFileA(one, &data));
  EXPECT_STREQ(data.cFileName, "sg002.gam");
  EXPECT_FALSE(FindNextFileA(one, &data));
  FindClose(one);

  // No match in an existing folder gives ERROR_FILE_NOT_FOUND, a ".." pattern is refused, and a
  // missing folder gives ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(FindFirstFileA(game_path(scratch, "*.sav").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA((scratch.path() + "\\..\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(FindFirstFileA((scratch.path() + "\\nowhere\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(Win32Files, WindowsDirectoryIsADrivePathTheRulesRefuse) {
  char small[4];
  // When the buffer is too small, the call returns the size needed with the terminator: 11 for the
  // 10 characters of "C:\\WINDOWS". With room, it returns the length without the terminator, 10.
  EXPECT_EQ(GetWindowsDirectoryA(small, sizeof(small)), 11u);
  char buffer[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof(buffer)), 10u);
  EXPECT_STREQ(buffer, "C:\\WINDOWS");
  // A folder on the reported drive is refused like any drive path, so code that builds on the
  // Windows directory cannot create folders there.
  const std::string my_documents = std::string(1, buffer[0]) + ":\\My Documents";
  EXPECT_FALSE(CreateDirectoryA(my_documents.c_str(), nullptr));
}

// save_file_atomic accepts the game path in any case and replaces the whole content each time; a
// null buffer with size 0 leaves an empty file.
TEST(AtomicSave, WritesAndReplaces) {
  const ScratchFolder scratch("atomic");
  const std::string name = game_path(scratch, "settings.sgs");
  ASSERT_EQ(save_file_atomic(name.c_str(), "first", 5), 0);
  EXPECT_EQ(read_host_file(scratch.at("settings.sgs")), "first");
  ASSERT_EQ(save_file_atomic(game_path(scratch, "SETTINGS.SGS").c_str(), "second!", 7), 0);
  EXPECT_EQ(read_host_file(scratch.at("settings.sgs")), "second!");
  ASSERT_EQ(save_file_atomic(name.c_str(), nullptr, 0), 0);
  EXPECT_EQ(read_host_file(scratch.at("settings.sgs")), "");
  // Only the target is left, under its first spelling, so a save under another case replaces it
  // rather than making a second file.
  EXPECT_EQ(list_host_folder(scratch.path()), std::vector<std::string>{"settings.sgs"});

  // A ".." path and a missing parent folder both return -1.
  EXPECT_EQ(save_file_atomic((scratch.path() + "\\..\\escape.sgs").c_str(), "x", 1), -1);
  EXPECT_EQ(save_file_atomic(game_path(scratch, "missing\\folder.sgs").c_str(), "x", 1), -1);
}

TEST(AtomicSave, AFailedWriteKeepsTheOldFile) {
  const ScratchFolder scratch("atomic_fail");
  const std::string name = game_path(scratch, "teams.tem");
  const std::string old_content(1000, 'o');
  ASSERT_EQ(save_file_atomic(name.c_str(), old_content.data(), old_content.size()), 0);

  // A file-size limit makes the write of the new content fail part way, as a full disk would.
  const std::vector<char> new_content(64 * 1024, 'n');
  // The old limit and the SIGXFSZ handler are kept and put back right after the call; while
  // SIGXFSZ is ignored, a write past the limit fails with an error instead of ending the process.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // 4096 bytes is above the 1000-byte old file but below the 64 KiB new content, so the new write
  // fails part way.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const int result = save_file_atomic(name.c_str(), new_content.data(), new_content.size());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  // The failure must leave the old content untouched and remove whatever was written for the new
  // one.
  EXPECT_EQ(result, -1);
  EXPECT_EQ(read_host_file(scratch.at("teams.tem")), old_content);
  EXPECT_EQ(list_host_folder(scratch.path()),
            std::vector<std::string>{"teams.tem"}); // no temporary left behind
}

} // namespace
