// The path rules of the file layer.
//
// The game names files the Windows way: relative paths with backslashes,
// spelled in whatever case the code or the data happens to use.  Every file
// call of the stand-in turns such a name into a host path here:
//   - '\' becomes '/'; empty and "." components are dropped;
//   - when the exact path does not exist, each component is matched without
//     regard to case against the folder's entries, as Windows does;
//   - a path never escapes its root: a ".." component is refused, and so is an
//     absolute path (leading separator or drive letter) unless it lies inside
//     one of the trusted roots: the user's documents folder (the registry's
//     "Personal" shell folder) and folders added with path_allow_root.
#pragma once

#include <cstdio>
#include <string>

inline constexpr size_t PATH_HOST_MAX = 4096; // longest host path the layer hands out

// True when the name is acceptable to the rules without looking at the disk:
// not empty, no ".." component, not absolute.  For names from data or the user.
bool path_is_confined(const char* game_path);

// Turns a game path into a host path.  Returns 0, or -1 when the path is refused
// (then *host_path is emptied).  Components that do not exist are kept as given.
int path_to_host(const char* game_path, std::string* host_path);

// Lets absolute paths inside this existing host folder through (tests, tools).
void path_allow_root(const char* host_folder);

// Opens a game path with a stdio mode; null when refused, when it names a
// folder, or when it cannot be opened.
FILE* path_fopen(const char* game_path, const char* mode);

// Removes a game path's file: 0, or -1.
int path_remove(const char* game_path);
