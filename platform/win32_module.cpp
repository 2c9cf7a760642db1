/*
 * Serves the resource calls from a table of compiled-in data keyed by (type, id). FindResourceA
 * returns a pointer to a table entry, LoadResource hands that pointer back as the loaded handle,
 * and LockResource and SizeofResource read its fields. GetModuleFileNameA copies a fixed relative
 * program path.
 */
#include "platform/win32_module.h"

#include <cstring>
#include <map>
#include <utility>

struct ResourceEntry {
  const void* data;
  DWORD size;
};

namespace {

// Filled while the program's static objects are made, read-only afterwards.
std::map<std::pair<WORD, WORD>, ResourceEntry>& resources() {
  // Built on first use, so registrations run from other files' static constructors find it
  // constructed whatever their initialisation order.
  static std::map<std::pair<WORD, WORD>, ResourceEntry> table;
  return table;
}

// The number a MAKEINTRESOURCE pointer carries, or -1 for a real name.
int resource_number(const LPCSTR name) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  return value <= 0xFFFF ? static_cast<int>(value) : -1;
}

} // namespace

ResourceRegistration::ResourceRegistration(const WORD type, const WORD id, const void* const data,
                                           const DWORD size) {
  // Registering the same type and id again replaces the earlier entry.
  resources()[{type, id}] = {data, size};
}

HRSRC FindResourceA(HMODULE, const LPCSTR name, const LPCSTR type) {
  const int id = resource_number(name), kind = resource_number(type);
  if (id < 0 || kind < 0) return nullptr;
  const auto found = resources().find({static_cast<WORD>(kind), static_cast<WORD>(id)});
  // std::map entries stay put as others are added, so the returned pointer remains valid.
  return found != resources().end() ? &found->second : nullptr;
}

HGLOBAL LoadResource(HMODULE, const HRSRC resource) { return resource; }

LPVOID LockResource(const HGLOBAL loaded) {
  return loaded != nullptr ? const_cast<void*>(static_cast<const ResourceEntry*>(loaded)->data) : nullptr;
}

DWORD SizeofResource(HMODULE, const HRSRC resource) { return resource != nullptr ? resource->size : 0; }

DWORD GetModuleFileNameA(HMODULE, const LPSTR buffer, const DWORD size) {
  static const char PROGRAM[] = ".\\Wendmoor.exe";
  if (buffer == nullptr || size == 0) return 0;
  const DWORD length = static_cast<DWORD>(sizeof(PROGRAM) - 1);
  if (size <= length) {
    std::memcpy(buffer, PROGRAM, size - 1);
    buffer[size - 1] = '\0';
    return size;
  }
  std::memcpy(buffer, PROGRAM, length + 1);
  return length;
}
