// The commentators' wording, kept as readable text beside the data builder:
// commentary_lines_*.txt hold one line per clip, grouped by the clip's folder
// or bank category with what the group means.
//
//   # a remark
//   [\SOUND\CORVAN\WEATHER\] weather: 1-3 grey and wet ...
//   1: A grey, damp morning, and the covers have only just come off.
//
// A line is KEY: words.  In a folder group the key is the file name without
// ".WAV"; in a bank category group ([PRIMARY 4] and so on) it is the
// possibility code the words fit ("-" for a category that has none),
// optionally after a bank name or a bank family ("FIFTY2 98").
#pragma once

#include <string>
#include <vector>

namespace mkdata {

struct WordingLine {
  std::string key;
  std::string words;
};

struct WordingGroup {
  std::string heading; // inside the brackets
  std::vector<WordingLine> lines;
};

// The folder holding the wording files.
std::string wording_folder();

// Reads one wording file; false with the file and line on stderr when it is
// missing or a line has no key, no words or comes before any group.
bool read_wording(const std::string& path, std::vector<WordingGroup>* groups);

// Reads every wording file (commentary_lines_*.txt) of the folder, in name order.
bool read_all_wording(const std::string& folder, std::vector<WordingGroup>* groups);

} // namespace mkdata
