#include "platform/com.h"

#include <mutex>
#include <vector>

// COM needs no apartment here: the stand-in's objects are plain C++ objects.
HRESULT CoInitialize(LPVOID) { return S_OK; }
void CoUninitialize() {}

// Our own identifiers: nothing outside the program sees them.
const IID IID_IUnknown = {0x57e40001, 0x0c01, 0x4d00, {0x9a, 0x01, 0x57, 0x45, 0x4e, 0x44, 0x4d, 0x01}};
const IID IID_ISequentialStream = {
    0x57e40002, 0x0c01, 0x4d00, {0x9a, 0x01, 0x57, 0x45, 0x4e, 0x44, 0x4d, 0x02}};
const IID IID_IStream = {0x57e40003, 0x0c01, 0x4d00, {0x9a, 0x01, 0x57, 0x45, 0x4e, 0x44, 0x4d, 0x03}};

namespace {
struct ClassEntry {
  CLSID class_id;
  ComClassFactory factory;
};

// Registrations run during static initialisation, in any order.
std::vector<ClassEntry>& class_table() {
  static std::vector<ClassEntry> table;
  return table;
}
std::mutex& class_table_lock() {
  static std::mutex lock;
  return lock;
}
} // namespace

ComClassRegistration::ComClassRegistration(const CLSID& class_id, const ComClassFactory factory) {
  const std::lock_guard<std::mutex> guard(class_table_lock());
  class_table().push_back({class_id, factory});
}

HRESULT CoCreateInstance(REFCLSID class_id, const LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* const object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  ComClassFactory factory = nullptr;
  {
    const std::lock_guard<std::mutex> guard(class_table_lock());
    for (const ClassEntry& entry : class_table())
      if (entry.class_id == class_id) factory = entry.factory;
  }
  if (factory == nullptr) return REGDB_E_CLASSNOTREG;
  return factory(iid, object);
}
