// The light files of configs.dat, written into the pack with the tuning files.
#pragma once

#include <string>
#include <vector>

namespace mkdata {

// Appends each light file's name in the pack (configs\lights\*.opt) and its text.
void add_light_files(std::vector<std::string>& names, std::vector<std::string>& texts);

} // namespace mkdata
