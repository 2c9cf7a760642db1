// The stand-in's kernel objects behind HANDLE.  Private to platform/.
#pragma once

#include "platform/win32_handle.h"

namespace win32 {

enum HandleKind { HANDLE_KIND_FILE, HANDLE_KIND_FIND, HANDLE_KIND_THREAD, HANDLE_KIND_SEMAPHORE };

// Every handle the stand-in gives out points at one of these.  Live objects
// are registered, so a stale or foreign handle is refused, never dereferenced.
class KernelObject {
public:
  explicit KernelObject(const HandleKind kind) : m_kind(kind) {}
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  HandleKind kind() const { return m_kind; }

  // Waits for the object to be signalled; WAIT_FAILED when it cannot be waited on.
  virtual DWORD wait(DWORD milliseconds);

private:
  const HandleKind m_kind;
};

// Registers a new object and returns its handle (null when object is null).
HANDLE handle_register(KernelObject* object);

// The live object of this kind behind a handle, or null (last error set).
KernelObject* handle_lookup(HANDLE handle, HandleKind kind);

} // namespace win32
