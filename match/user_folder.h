// The user folder: where the player's saves, settings and edited teams live,
// under the documents folder.  Every file the game owns there is read whole
// with a size limit and written atomically (a temporary file renamed over the
// old one), so a failed write never destroys what was there.
#pragma once

#include "match/match.h"

#include <cstddef>

inline constexpr int USER_FOLDER_SIZE = 260;

// The folder's path, ending with a backslash; empty until init_user_folder
// has run (or when the documents path is too long to hold it), and then
// every user file operation does nothing.
extern char user_folder[USER_FOLDER_SIZE];

// init_user_folder (its result is that of the last folder creation; nobody
// reads it) and user_file_path are in match/match.h.
// Reads the "Personal" shell folder into buffer; false when the key cannot be
// opened (the buffer then holds "Error") or the value cannot be read.
bool get_my_documents_path(char* buffer, unsigned size);
// Creates a documents folder on the Windows drive and stores it as "Personal".
void CreateMyDocumentsRegEntry();

// Creates the last level of the user folder.
void create_user_folder();

// Reads a file of at most capacity bytes.  Returns the bytes read, or -1 when
// it cannot be opened; a file longer than capacity returns capacity + 1 (the
// caller's "oversized") with only capacity bytes stored.
long read_user_file(const char* path, void* buffer, std::size_t capacity);
// Creates the folder and writes the file atomically: 0, or -1 with any old
// file untouched.
int write_user_file(const char* path, const void* data, std::size_t size);
