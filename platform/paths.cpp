#include "platform/paths.h"

#include "platform/win32_registry.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

std::mutex g_rootsLock;
std::vector<std::string> g_allowedRoots; // normalised host folders, no trailing '/'

bool is_separator(const char c) { return c == '/' || c == '\\'; }

bool starts_with_drive(const char* const path) {
  return std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
}

bool is_absolute(const char* const path) { return is_separator(path[0]) || starts_with_drive(path); }

// Splits on either separator, dropping empty and "." components.  False on "..".
bool split_components(const char* const path, std::vector<std::string>* const out) {
  out->clear();
  std::string part;
  for (const char* c = path;; ++c) {
    if (*c == '\0' || is_separator(*c)) {
      if (part == "..") return false;
      if (!part.empty() && part != ".") out->push_back(part);
      part.clear();
      if (*c == '\0') break;
    } else {
      part += *c;
    }
  }
  return true;
}

bool exists(const std::string& host_path) {
  struct stat info;
  return ::stat(host_path.c_str(), &info) == 0;
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder == "/") return "/" + name;
  return folder + "/" + name;
}

// The entry of a folder that equals name without regard to case; of several,
// the first in byte order, so the answer does not depend on the folder's order.
bool find_without_case(const std::string& folder, const std::string& name, std::string* const match) {
  DIR* const dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* const entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) != 0) continue;
    if (!found || std::strcmp(entry->d_name, match->c_str()) < 0) *match = entry->d_name;
    found = true;
  }
  ::closedir(dir);
  return found;
}

// Appends components below a host folder ("" is the working folder), matching
// each without regard to case when the exact name does not exist.
std::string resolve_below(const std::string& base, const std::vector<std::string>& parts,
                          const size_t first) {
  std::string exact = base;
  for (size_t i = first; i < parts.size(); ++i) exact = join(exact, parts[i]);
  if (exists(exact)) return exact;

  std::string current = base;
  bool present = true; // everything so far exists, so the next folder can be searched
  for (size_t i = first; i < parts.size(); ++i) {
    const std::string candidate = join(current, parts[i]);
    if (present && !exists(candidate)) {
      std::string match;
      if (find_without_case(current, parts[i], &match)) {
        current = join(current, match);
        continue;
      }
      present = false;
    }
    current = candidate;
  }
  return current;
}

bool is_prefix(const std::vector<std::string>& root, const std::vector<std::string>& parts) {
  if (root.size() > parts.size()) return false;
  for (size_t i = 0; i < root.size(); ++i) {
    if (root[i] != parts[i]) return false;
  }
  return true;
}

// The trusted root that holds an absolute path, as a count of its components.
bool find_trusted_root(const std::vector<std::string>& parts, size_t* const root_parts) {
  std::vector<std::string> roots;
  std::string documents;
  if (registry_documents_folder(&documents) == 0) roots.push_back(documents);
  {
    const std::lock_guard<std::mutex> lock(g_rootsLock);
    roots.insert(roots.end(), g_allowedRoots.begin(), g_allowedRoots.end());
  }
  for (const std::string& root : roots) {
    std::vector<std::string> root_split;
    // The file system's root would trust everything.
    if (!split_components(root.c_str(), &root_split) || root_split.empty()) continue;
    if (is_prefix(root_split, parts)) {
      *root_parts = root_split.size();
      return true;
    }
  }
  return false;
}

} // namespace

bool path_is_confined(const char* const game_path) {
  if (game_path == nullptr || game_path[0] == '\0' || is_absolute(game_path)) return false;
  if (std::strlen(game_path) >= PATH_HOST_MAX) return false;
  std::vector<std::string> parts;
  return split_components(game_path, &parts) && !parts.empty();
}

int path_to_host(const char* const game_path, std::string* const host_path) {
  host_path->clear();
  if (game_path == nullptr || game_path[0] == '\0' || std::strlen(game_path) >= PATH_HOST_MAX) return -1;
  std::vector<std::string> parts;
  if (!split_components(game_path, &parts) || parts.empty()) return -1;

  if (!is_absolute(game_path)) {
    *host_path = resolve_below("", parts, 0);
  } else {
    size_t root_parts = 0;
    if (starts_with_drive(game_path) || !find_trusted_root(parts, &root_parts)) return -1;
    std::string root;
    for (size_t i = 0; i < root_parts; ++i) root += "/" + parts[i];
    *host_path = resolve_below(root.empty() ? "/" : root, parts, root_parts);
  }
  if (host_path->size() >= PATH_HOST_MAX) {
    host_path->clear();
    return -1;
  }
  return 0;
}

void path_allow_root(const char* const host_folder) {
  if (host_folder == nullptr || host_folder[0] != '/') return;
  std::vector<std::string> parts;
  if (!split_components(host_folder, &parts)) return;
  std::string root;
  for (const std::string& part : parts) root += "/" + part;
  if (root.empty()) return; // the file system's root would trust everything
  const std::lock_guard<std::mutex> lock(g_rootsLock);
  for (const std::string& known : g_allowedRoots) {
    if (known == root) return;
  }
  g_allowedRoots.push_back(root);
}

FILE* path_fopen(const char* const game_path, const char* const mode) {
  std::string host;
  if (path_to_host(game_path, &host) != 0) return nullptr;
  FILE* const file = std::fopen(host.c_str(), mode);
  // A folder opens for reading here, but never as a file on Windows.
  struct stat info;
  if (file != nullptr && (::fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

int path_remove(const char* const game_path) {
  std::string host;
  if (path_to_host(game_path, &host) != 0) return -1;
  return std::remove(host.c_str()) == 0 ? 0 : -1;
}
