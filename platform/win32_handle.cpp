/*
 * Keeps the table of live kernel objects: a handle is the address of a registered KernelObject,
 * and a mutex-guarded set of those addresses says which are live. handle_lookup checks membership
 * before reading the kind, so a closed or foreign handle fails with ERROR_INVALID_HANDLE.
 * CloseHandle removes the entry and deletes the object, so a second close fails. The last error is
 * kept per thread.
 */
#include "platform/win32_handle_internal.h"

#include <mutex>
#include <unordered_set>

namespace win32 {
namespace {
std::mutex g_handlesLock;
// Built on first call, so it exists whenever any caller first reaches it.
std::unordered_set<KernelObject*>& live_handles() {
  static std::unordered_set<KernelObject*> handles;
  return handles;
}

thread_local DWORD t_lastError = ERROR_SUCCESS;

bool handle_is_live(KernelObject* const object) {
  const std::lock_guard<std::mutex> lock(g_handlesLock);
  return live_handles().count(object) != 0;
}
} // namespace

DWORD KernelObject::wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE handle_register(KernelObject* const object) {
  if (object == nullptr) return nullptr;
  const std::lock_guard<std::mutex> lock(g_handlesLock);
  live_handles().insert(object);
  return object;
}

KernelObject* handle_lookup(const HANDLE handle, const HandleKind kind) {
  KernelObject* const object = static_cast<KernelObject*>(handle);
  if (object == nullptr || !handle_is_live(object) || object->kind() != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return object;
}

} // namespace win32

DWORD GetLastError() { return win32::t_lastError; }

void SetLastError(const DWORD error) { win32::t_lastError = error; }

BOOL CloseHandle(const HANDLE handle) {
  win32::KernelObject* const object = static_cast<win32::KernelObject*>(handle);
  {
    const std::lock_guard<std::mutex> lock(win32::g_handlesLock);
    if (object == nullptr || win32::live_handles().erase(object) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  // Deleted after its entry is gone, so no later lookup finds it.
  delete object;
  return TRUE;
}

DWORD WaitForSingleObject(const HANDLE handle, const DWORD milliseconds) {
  win32::KernelObject* const object = static_cast<win32::KernelObject*>(handle);
  if (object == nullptr || !win32::handle_is_live(object)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  // Any kind is accepted; objects without their own wait fail with WAIT_FAILED.
  return object->wait(milliseconds);
}
