// Every clip the commentary can ask for, as data: one row per folder with the
// file names it uses and what the group means.  The data builder reads it to
// know which clips to write; the tests check every request against it.
#pragma once

#include <string>
#include <vector>

struct CommentaryClipGroup {
  const char* voice;   // "lead", "second", "expert" or "list"
  const char* folder;  // under the sound root, with its trailing backslash
  const char* files;   // comma list of names and ranges, e.g. "1-21,2A"; each name + ".WAV"
  const char* meaning; // what the clips of the group say
};

extern const CommentaryClipGroup COMMENTARY_CLIP_GROUPS[];
extern const int COMMENTARY_CLIP_GROUP_COUNT;

// The file names of a group's list, in order ("1-3,2A" gives 1, 2, 3, 2A).
std::vector<std::string> commentary_group_files(const CommentaryClipGroup& group);
// Every clip path of the table (folder + name + ".WAV").
std::vector<std::string> commentary_clip_paths();
// True when the path is one of the table's clips.
bool commentary_path_known(const std::string& path);
