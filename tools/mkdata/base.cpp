// The start-up files: data\cfemov.dat, whose presence tells the program it
// runs in its data folder, and the front-end pack data\feg.dat with its table
// data\fe.tbl, holding every front-end file the other writers made.  The loose
// front-end files stay beside the pack; the game reads them in its place.
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/packs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

MKDATA_WRITER(start_up_marker, STAGE_FILES) {
  std::error_code error;
  std::filesystem::create_directories(ctx.root + "data", error);
  std::ofstream out(ctx.root + "data/cfemov.dat", std::ios::binary | std::ios::trunc);
  out << "Wendmoor data set\n";
  if (!out) {
    std::fprintf(stderr, "mkdata: cannot write data/cfemov.dat\n");
    return 1;
  }
  return 0;
}

MKDATA_WRITER(front_end_pack, STAGE_PACKS) {
  return mkdata::write_pack(ctx, "data\\feg.dat", "data\\fe.tbl", mkdata::list_data_files(ctx, "feg"));
}
