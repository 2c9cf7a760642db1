// Packs of the data set: a pack (and its table file) built from files that
// earlier writers left in the data folder, with the game's own pack writer.
#pragma once

#include "tools/mkdata/mkdata.h"

#include <string>
#include <vector>

namespace mkdata {

// Every file below a folder of the data set, as the game names them
// ("feg" gives "feg\title.tga", "feg\ls\mel.tga", ...), in byte order.
std::vector<std::string> list_data_files(const Context& ctx, const char* folder);

// Writes pack_name (and table_name, unless null) into the data folder, holding
// the named files of the data folder in the given order, scrambled.  Names are
// game paths relative to the data folder.  0, or 1 after saying why on stderr.
int write_pack(const Context& ctx, const char* pack_name, const char* table_name,
               const std::vector<std::string>& entries);

} // namespace mkdata
