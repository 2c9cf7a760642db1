/*
 * Builds game packs from files already in the data folder: list_data_files walks a folder into
 * sorted, backslash-separated game names, and write_pack reads those files whole, hands them to
 * pack_build and writes the pack and, optionally, its table.
 */
#include "tools/mkdata/packs.h"

#include "app/pack_archive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace mkdata {
namespace {

// Turns a game path such as "feg\ls\mel.tga" into a host path under the root with forward slashes.
std::string host_path(const Context& ctx, const std::string& game_path) {
  std::string path = ctx.root + game_path;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

} // namespace

std::vector<std::string> list_data_files(const Context& ctx, const char* const folder) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path base(ctx.root);
  // The walk stops at the first filesystem error, including one from is_regular_file, and the
  // names gathered so far are still sorted and returned.
  for (std::filesystem::recursive_directory_iterator it(host_path(ctx, folder), error), end;
       !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::string name = std::filesystem::relative(it->path(), base, error).generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

int write_pack(const Context& ctx, const char* const pack_name, const char* const table_name,
               const std::vector<std::string>& entries) {
  std::vector<std::vector<uint8_t>> contents;
  contents.reserve(entries.size());
  for (const std::string& name : entries) {
    std::ifstream in(host_path(ctx, name), std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "mkdata: %s: cannot read %s\n", pack_name, name.c_str());
      return 1;
    }
    contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Each source points into a buffer in contents, so sources are made only after every file is
  // read and contents no longer grows.
  std::vector<PackSource> sources;
  for (size_t i = 0; i < entries.size(); ++i) {
    sources.push_back({entries[i].c_str(), contents[i].data(), static_cast<uint32_t>(contents[i].size())});
  }
  std::vector<uint8_t> pack;
  std::vector<uint8_t> table;
  if (pack_build(sources.data(), sources.size(), 1, &pack, &table) != 0) {
    std::fprintf(stderr, "mkdata: %s: a name is too long or the pack too large\n", pack_name);
    return 1;
  }
  if (write_file(host_path(ctx, pack_name), pack.data(), pack.size()) != 0) return 1;
  // A null table_name skips the table file, though pack_build still fills it.
  if (table_name != nullptr && write_file(host_path(ctx, table_name), table.data(), table.size()) != 0)
    return 1;
  return 0;
}

} // namespace mkdata
