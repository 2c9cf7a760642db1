/*
 * Answers registry calls for one key, HKEY_CURRENT_USER's Shell Folders, and one value,
 * "Personal", by working out the documents folder from the environment on every call. An opened
 * key is the address of one of two static objects, one per access mode, so opening allocates
 * nothing and closing releases nothing. Any other handle value is refused with
 * ERROR_INVALID_HANDLE.
 */
#include "platform/win32_registry.h"

#include "platform/win32_handle.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace {

const char SHELL_FOLDERS_KEY[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The two keys the stand-in can hand out: the Shell Folders key opened for
// reading only, or for writing as well.
struct RegistryKey {
  bool writable;
};
RegistryKey g_readKey{false};
RegistryKey g_writeKey{true};

RegistryKey* key_object(const HKEY key) {
  RegistryKey* const object = reinterpret_cast<RegistryKey*>(key);
  return object == &g_readKey || object == &g_writeKey ? object : nullptr;
}

bool absolute_folder(const char* const value, std::string* const folder) {
  if (value == nullptr || value[0] != '/') return false;
  *folder = value;
  while (folder->size() > 1 && folder->back() == '/') folder->pop_back();
  return true;
}

} // namespace

int registry_documents_folder(std::string* const folder) {
  if (absolute_folder(std::getenv("XDG_DOCUMENTS_DIR"), folder)) return 0;
  std::string home;
  if (absolute_folder(std::getenv("HOME"), &home)) {
    *folder = home == "/" ? "/Documents" : home + "/Documents";
    return 0;
  }
  folder->clear();
  return -1;
}

LONG RegOpenKeyExA(const HKEY key, const LPCSTR sub_key, DWORD, const REGSAM access, const PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string documents;
  if (key != HKEY_CURRENT_USER || sub_key == nullptr || ::strcasecmp(sub_key, SHELL_FOLDERS_KEY) != 0 ||
      registry_documents_folder(&documents) != 0) {
    return ERROR_FILE_NOT_FOUND;
  }
  // Any mask holding KEY_SET_VALUE, such as KEY_WRITE or KEY_ALL_ACCESS, gets the writable key.
  const bool writable = (access & KEY_SET_VALUE) != 0;
  *result = reinterpret_cast<HKEY>(writable ? &g_writeKey : &g_readKey);
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(const HKEY key, const LPCSTR name, LPDWORD, const LPDWORD type, const LPBYTE data,
                      const LPDWORD size) {
  if (key_object(key) == nullptr) return ERROR_INVALID_HANDLE;
  std::string documents;
  if (name == nullptr || ::strcasecmp(name, "Personal") != 0 || registry_documents_folder(&documents) != 0) {
    return ERROR_FILE_NOT_FOUND;
  }
  // The size counts the terminator: "/home/u/Documents" has 17 characters, so needed is 18.
  const DWORD needed = static_cast<DWORD>(documents.size() + 1);
  if (type != nullptr) *type = REG_SZ;
  if (data == nullptr) {
    if (size != nullptr) *size = needed;
    return ERROR_SUCCESS;
  }
  if (size == nullptr) return ERROR_INVALID_PARAMETER;
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, documents.c_str(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(const HKEY key, const LPCSTR name, DWORD, const DWORD type, const BYTE* const data,
                    const DWORD size) {
  const RegistryKey* const object = key_object(key);
  if (object == nullptr) return ERROR_INVALID_HANDLE;
  if (!object->writable) return ERROR_ACCESS_DENIED;
  // Other names, other types and null data are all refused with ERROR_ACCESS_DENIED as well.
  if (name == nullptr || ::strcasecmp(name, "Personal") != 0 || type != REG_SZ || data == nullptr) {
    return ERROR_ACCESS_DENIED;
  }
  // strnlen stops at the first zero or after size bytes, so unterminated data is read only up to
  // size.
  const std::string value(reinterpret_cast<const char*>(data),
                          ::strnlen(reinterpret_cast<const char*>(data), size));
  std::string given;
  std::string documents;
  // The given path gets the same slash trimming, so "/home/u/Documents/" matches. Nothing is
  // stored: the call only confirms the folder already in use.
  if (!absolute_folder(value.c_str(), &given) || registry_documents_folder(&documents) != 0 ||
      given != documents) {
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

LONG RegCloseKey(const HKEY key) { return key_object(key) != nullptr ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }
