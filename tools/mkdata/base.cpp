// The start-up files: data\cfemov.dat, whose presence tells the program it
// runs in its data folder, and the front-end pack data\feg.dat with its table
// data\fe.tbl, holding every front-end file the other writers made.  The loose
// front-end files stay beside the pack; the game reads them in its place.
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/packs.h"

MKDATA_WRITER(start_up_marker, STAGE_FILES) {
  static const char marker[] = "Wendmoor data set\n";
  return mkdata::write_file(ctx.root + "data/cfemov.dat", marker, sizeof marker - 1) == 0 ? 0 : 1;
}

MKDATA_WRITER(front_end_pack, STAGE_PACKS) {
  return mkdata::write_pack(ctx, "data\\feg.dat", "data\\fe.tbl", mkdata::list_data_files(ctx, "feg"));
}
