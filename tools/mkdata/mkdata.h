// The data builder's registry.  Each kind of data has its own file here that
// registers a writer; main() runs them in order of their stage, then name.
#pragma once

#include <cstddef>
#include <string>

namespace mkdata {

// Everything a writer needs: the data folder (the game's working folder).
struct Context {
  std::string root; // ends with '/'
};

// Returns 0 on success; on failure prints why to stderr and returns non-zero.
using WriterFn = int (*)(const Context&);

// Stages order the writers where one needs another's output (a pack built
// from files that another writer made); writers of one stage are independent.
enum Stage { STAGE_FILES = 0, STAGE_PACKS = 10 };

// Writes a whole file below the data folder, making its folders; 0, or -1
// with the reason on stderr.  A file that already holds these bytes is left
// alone; any other is replaced whole (written beside it, then renamed).  Each
// is entered in the data set's manifest with the writer that wrote it, so a
// later run finds a file cut short or changed and runs that writer again:
// every file of the data set is written through here.
int write_file(const std::string& path, const void* data, size_t size);

// A file a writer's own cache says is current, kept without writing it:
// entered in the manifest as it stands, unless the manifest knows it damaged
// (then false, and the writer writes it again).
bool keep_file(const std::string& path);

// A file the player owns once it exists (user.ini): written like write_file
// when it is missing, otherwise never touched, and kept out of the manifest.
int write_user_file(const std::string& path, const void* data, size_t size);

struct Registration {
  Registration(const char* name, Stage stage, WriterFn fn);
};

} // namespace mkdata

// Registers a writer from its own source file: MKDATA_WRITER(teams, STAGE_FILES) { ... }
#define MKDATA_WRITER(name, stage)                                                                         \
  static int mkdata_write_##name(const mkdata::Context& ctx);                                              \
  static const mkdata::Registration mkdata_registration_##name(#name, mkdata::stage, mkdata_write_##name); \
  static int mkdata_write_##name([[maybe_unused]] const mkdata::Context& ctx)
