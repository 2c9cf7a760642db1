// mkdata: writes the game's default data set into the folder it is given.
#include "tools/mkdata/mkdata.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace mkdata {
namespace {
struct Writer {
  const char* name;
  Stage stage;
  WriterFn fn;
};

std::vector<Writer>& writers() {
  static std::vector<Writer> list;
  return list;
}
} // namespace

int write_file(const std::string& path, const void* const data, const size_t size) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  file.close();
  if (!file) {
    std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    return -1;
  }
  return 0;
}

Registration::Registration(const char* const name, const Stage stage, const WriterFn fn) {
  writers().push_back({name, stage, fn});
}
} // namespace mkdata

int main(const int argc, char** const argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkdata DATA_FOLDER\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::fprintf(stderr, "mkdata: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  mkdata::Context ctx;
  ctx.root = argv[1];
  if (ctx.root.empty() || ctx.root.back() != '/') ctx.root += '/';

  auto& list = mkdata::writers();
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a.stage != b.stage) return a.stage < b.stage;
    return std::strcmp(a.name, b.name) < 0;
  });
  // MKDATA_ONLY=name runs that writer alone (the benchmarks time one writer).
  const char* const only = std::getenv("MKDATA_ONLY");
  for (const auto& writer : list) {
    if (only != nullptr && std::strcmp(only, writer.name) != 0) continue;
    if (writer.fn(ctx) != 0) {
      std::fprintf(stderr, "mkdata: writing %s failed\n", writer.name);
      return 1;
    }
  }
  return 0;
}
