/*
 * Loads the commentators' wording files into groups of key and words pairs. read_all_wording
 * collects the folder's commentary_lines_*.txt files, sorts them and passes each to read_wording.
 * Every file appends to the same vector, so groups build up in file-name order. The first bad line
 * stops everything with its file and line on stderr, and groups already read stay in the vector.
 */
#include "tools/mkdata/commentary_lines.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace mkdata {
namespace {
// Strips spaces, tabs and carriage returns from both ends; an all-blank line gives "".
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}
} // namespace

std::string wording_folder() { return MKDATA_WORDING_DIR; }

bool read_wording(const std::string& path, std::vector<WordingGroup>* const groups) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "mkdata: cannot read the wording file %s\n", path.c_str());
    return false;
  }
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      // close == 1 is "[]", a heading with no name.
      if (close == std::string::npos || close == 1) {
        std::fprintf(stderr, "%s:%d: a group heading needs [NAME]\n", path.c_str(), number);
        return false;
      }
      groups->push_back({line.substr(1, close - 1), {}});
      continue;
    }
    // Only the first colon splits the line, so "A: b: c" gives key "A" and words "b: c".
    const size_t colon = line.find(':');
    // Because the vector is shared, a later file's headingless first lines join the previous
    // file's last group.
    if (groups->empty() || colon == std::string::npos || colon == 0 ||
        trimmed(line.substr(colon + 1)).empty()) {
      std::fprintf(stderr, "%s:%d: expected KEY: words inside a group\n", path.c_str(), number);
      return false;
    }
    groups->back().lines.push_back({trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1))});
  }
  return true;
}

bool read_all_wording(const std::string& folder, std::vector<WordingGroup>* const groups) {
  std::vector<std::string> files;
  std::error_code error;
  // This overload puts a missing folder into `error` instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("commentary_lines_", 0) == 0 && entry.path().extension() == ".txt")
      files.push_back(entry.path().string());
  }
  if (error || files.empty()) {
    std::fprintf(stderr, "mkdata: no wording files in %s\n", folder.c_str());
    return false;
  }
  // The sort compares bytes, so "commentary_lines_10.txt" comes before "commentary_lines_2.txt".
  std::sort(files.begin(), files.end());
  for (const std::string& file : files)
    if (!read_wording(file, groups)) return false;
  return true;
}

} // namespace mkdata
