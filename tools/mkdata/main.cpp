// mkdata: writes the game's default data set into the folder it is given.
//
// The data set is deterministic, so a manifest of every file written (size,
// hash, modification time and the writer that made it) tells whether the
// folder still holds it.  A run whose manifest matches the folder and this
// builder does nothing; otherwise the writers of the files that are missing or
// differ run again (all of them when the builder changed or the manifest is
// gone), and only files whose bytes differ are replaced.
#include "tools/mkdata/mkdata.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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

const char kManifestName[] = "mkdata.manifest";
const char kManifestHeader[] = "wendmoor data manifest 3";
// The writer of a file written some other way than write_file: damage to it
// makes every writer run again.
const char kUnknownWriter[] = "*";

struct Entry {
  uint64_t size;
  uint64_t hash;
  int64_t mtime; // nanoseconds
  std::string writer;
};

// What the manifest says, or what this run leaves: relative path -> entry.
struct Manifest {
  uint64_t generator = 0;
  std::map<std::string, Entry> files;
};

std::string g_root;                 // the data folder, ending with '/'
const char* g_writer = "";          // the writer running now
Manifest g_written;                 // files written (or found whole) by this run
Manifest g_previous;                // what the last whole run vouched for
std::set<std::string> g_replaced;   // files this run had to write
std::set<std::string> g_user_files; // the player's own: never vouched for

uint64_t fnv1a(const void* const data, const size_t size) {
  uint64_t hash = 14695981039346656037ull;
  const auto* const bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

int64_t mtime_ns(const struct stat& info) {
  return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool read_whole(const std::string& path, std::vector<unsigned char>* const bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The builder itself and the files it reads from the source tree: a change
// to any of them may change the data set.
bool generator_stamp(const std::vector<std::string>& inputs, uint64_t* const stamp) {
  std::vector<int64_t> facts;
  std::vector<std::string> files = {"/proc/self/exe"};
  files.insert(files.end(), inputs.begin(), inputs.end());
  for (const std::string& file : files) {
    struct stat info;
    if (::stat(file.c_str(), &info) != 0) return false;
    facts.push_back(info.st_size);
    facts.push_back(mtime_ns(info));
  }
  *stamp = fnv1a(facts.data(), facts.size() * sizeof(int64_t));
  return true;
}

// A path of the manifest names a file below the data folder, nothing else.
bool confined(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

bool writer_name(const std::string& name) {
  if (name == kUnknownWriter) return true;
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](const char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The manifest is read like any file: a line that does not parse makes it
// worthless, and the whole data set is written again.
bool read_manifest(Manifest* const manifest) {
  std::ifstream in(g_root + kManifestName);
  std::string line;
  if (!in || !std::getline(in, line) || line != kManifestHeader) return false;
  unsigned long long generator = 0;
  if (!std::getline(in, line) || std::sscanf(line.c_str(), "generator %16llx", &generator) != 1) return false;
  manifest->generator = generator;
  while (std::getline(in, line)) {
    unsigned long long file_size = 0, hash = 0;
    long long file_mtime = 0;
    char writer[65] = {};
    int consumed = 0;
    if (line.size() > 4096 || std::sscanf(line.c_str(), "%llu %16llx %lld %64s %n", &file_size, &hash,
                                          &file_mtime, writer, &consumed) != 4)
      return false;
    const std::string path = line.substr(static_cast<size_t>(consumed));
    if (!confined(path) || !writer_name(writer)) return false;
    manifest->files[path] = Entry{file_size, hash, file_mtime, writer};
  }
  return !in.bad();
}

// Written beside the old one and renamed over it: never half a manifest.
bool write_manifest(const Manifest& manifest) {
  const std::string path = g_root + kManifestName;
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << kManifestHeader << "\n";
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%016" PRIx64, manifest.generator);
    out << "generator " << stamp << "\n";
    for (const auto& [name, entry] : manifest.files) {
      char fields[64];
      std::snprintf(fields, sizeof fields, "%" PRIu64 " %016" PRIx64 " %" PRId64 " ", entry.size, entry.hash,
                    entry.mtime);
      out << fields << entry.writer << " " << name << "\n";
    }
    out.close();
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Why the file no longer holds what the manifest says, or "" when it does.
// A file whose time changed but whose bytes did not is still whole.
std::string file_damage(const std::string& name, const Entry& entry) {
  struct stat info;
  const std::string path = g_root + name;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return name + " is missing";
  if (static_cast<uint64_t>(info.st_size) != entry.size)
    return name + " is " + std::to_string(info.st_size) + " bytes, not " + std::to_string(entry.size);
  if (mtime_ns(info) == entry.mtime) return "";
  std::vector<unsigned char> bytes;
  if (!read_whole(path, &bytes) || fnv1a(bytes.data(), bytes.size()) != entry.hash)
    return name + " was changed";
  return "";
}

// The path below the data folder, or "" for one outside it.
std::string relative_to_root(const std::string& path) {
  if (path.compare(0, g_root.size(), g_root) != 0) return "";
  std::string name = std::filesystem::path(path.substr(g_root.size())).lexically_normal().generic_string();
  name.erase(0, name.find_first_not_of('/'));
  return confined(name) ? name : "";
}

// Files this run wrote some other way than write_file (modified since the run
// began, and not yet in the manifest) are entered too, so damage to them is
// found; not knowing their writer, a repair runs every writer.
void enter_unlisted_files(const int64_t run_start) {
  std::error_code error;
  std::vector<unsigned char> bytes;
  for (auto it = std::filesystem::recursive_directory_iterator(g_root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = relative_to_root(it->path().string());
    if (name.empty() || name == kManifestName || g_written.files.count(name) != 0 ||
        g_user_files.count(name) != 0)
      continue;
    struct stat info;
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || mtime_ns(info) < run_start)
      continue;
    if (!read_whole(it->path().string(), &bytes)) continue;
    g_written.files[name] =
        Entry{bytes.size(), fnv1a(bytes.data(), bytes.size()), mtime_ns(info), kUnknownWriter};
  }
}

int write_whole(const std::string& path, const void* const data, const size_t size) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  const std::string temporary = path + ".new";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  file.close();
  if (!file || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    std::remove(temporary.c_str());
    return -1;
  }
  return 0;
}
} // namespace

int write_file(const std::string& path, const void* const data, const size_t size) {
  const uint64_t hash = fnv1a(data, size);
  std::vector<unsigned char> old;
  const bool same = read_whole(path, &old) && old.size() == size && std::memcmp(old.data(), data, size) == 0;
  if (!same) {
    if (write_whole(path, data, size) != 0) return -1;
  }
  const std::string name = relative_to_root(path);
  if (!same) g_replaced.insert(name.empty() ? path : name);
  struct stat info;
  if (!name.empty() && ::stat(path.c_str(), &info) == 0)
    g_written.files[name] = Entry{size, hash, mtime_ns(info), g_writer};
  return 0;
}

bool keep_file(const std::string& path) {
  const std::string name = relative_to_root(path);
  if (name.empty()) return false;
  const auto listed = g_previous.files.find(name);
  if (listed != g_previous.files.end()) {
    if (!file_damage(name, listed->second).empty()) return false;
    g_written.files[name] = listed->second;
    return true;
  }
  std::vector<unsigned char> bytes;
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !read_whole(path, &bytes)) return false;
  g_written.files[name] = Entry{bytes.size(), fnv1a(bytes.data(), bytes.size()), mtime_ns(info), g_writer};
  return true;
}

int write_user_file(const std::string& path, const void* const data, const size_t size) {
  // The player may change it at any time: the manifest never lists it.
  const std::string name = relative_to_root(path);
  if (!name.empty()) g_user_files.insert(name);
  std::error_code error;
  if (std::filesystem::exists(path, error)) return 0;
  return write_whole(path, data, size);
}

Registration::Registration(const char* const name, const Stage stage, const WriterFn fn) {
  writers().push_back({name, stage, fn});
}
} // namespace mkdata

int main(const int argc, char** const argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mkdata DATA_FOLDER [SOURCE_FILE...]\n");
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
  mkdata::g_root = ctx.root;
  // File times lag the clock by up to a tick: the run starts a second early.
  timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t run_start = (static_cast<int64_t>(now.tv_sec) - 1) * 1000000000 + now.tv_nsec;

  auto& list = mkdata::writers();
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a.stage != b.stage) return a.stage < b.stage;
    return std::strcmp(a.name, b.name) < 0;
  });

  // Which writers must run, and why.  A writer that left no file in the
  // manifest (one that writes only the player's own files) always runs.
  mkdata::Manifest& previous = mkdata::g_previous;
  uint64_t generator = 0;
  const bool stamped = mkdata::generator_stamp(std::vector<std::string>(argv + 2, argv + argc), &generator);
  std::string why;
  bool all = true;
  std::set<std::string> damaged;
  if (!mkdata::read_manifest(&previous)) {
    why = "it has no readable manifest";
  } else if (!stamped || generator != previous.generator) {
    why = "the data builder or its sources changed";
  } else {
    all = false;
    for (const auto& [name, entry] : previous.files) {
      const std::string damage = mkdata::file_damage(name, entry);
      if (damage.empty()) continue;
      if (why.empty()) why = damage;
      damaged.insert(entry.writer);
    }
    all = damaged.count(mkdata::kUnknownWriter) != 0;
  }
  std::set<std::string> listed;
  for (const auto& [name, entry] : previous.files) listed.insert(entry.writer);

  if (!all) {
    // Files of writers that do not run stay in the manifest as they were.
    for (const auto& [name, entry] : previous.files)
      if (damaged.count(entry.writer) == 0) mkdata::g_written.files[name] = entry;
  }
  if (!why.empty()) std::printf("mkdata: writing the data set into %s (%s)\n", argv[1], why.c_str());
  if (!why.empty() || all) {
    // Until the data set is whole again no manifest vouches for it, nor the
    // stamp of the build rule from before manifests.
    std::remove((ctx.root + mkdata::kManifestName).c_str());
    std::remove((ctx.root + ".stamp").c_str());
  }
  // MKDATA_ONLY=name runs that writer alone (the benchmarks time one writer).
  const char* const only = std::getenv("MKDATA_ONLY");
  for (const auto& writer : list) {
    if (only != nullptr && std::strcmp(only, writer.name) != 0) continue;
    if (!all && damaged.count(writer.name) == 0 && listed.count(writer.name) != 0) continue;
    mkdata::g_writer = writer.name;
    if (writer.fn(ctx) != 0) {
      std::fprintf(stderr, "mkdata: writing %s failed\n", writer.name);
      return 1;
    }
  }
  if (why.empty() && !all) return 0; // the folder held the whole data set
  // A writer may keep files that are still whole without writing them (the
  // speech is cached): they stay in the manifest as they were.
  for (const auto& [name, entry] : previous.files)
    if (mkdata::g_written.files.count(name) == 0 && mkdata::file_damage(name, entry).empty())
      mkdata::g_written.files[name] = entry;
  mkdata::enter_unlisted_files(run_start);
  for (const auto& name : mkdata::g_user_files) mkdata::g_written.files.erase(name);
  mkdata::g_written.generator = generator;
  if (!stamped || !mkdata::write_manifest(mkdata::g_written)) {
    std::fprintf(stderr, "mkdata: cannot write the manifest %s%s\n", ctx.root.c_str(), mkdata::kManifestName);
    return 1;
  }
  std::printf("mkdata: %zu of %zu files written\n", mkdata::g_replaced.size(),
              mkdata::g_written.files.size());
  return 0;
}
