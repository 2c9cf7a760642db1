// The COM base that the DirectX stand-ins share: IUnknown and reference counting.
#pragma once

#include "platform/win32_types.h"

#include <atomic>

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  virtual ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

// Reference counting for the stand-in's objects: deletes itself at zero.
template <typename Interface> class ComObject : public Interface {
public:
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }
  HRESULT QueryInterface(REFIID, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    return E_NOINTERFACE;
  }

protected:
  std::atomic<ULONG> m_refs{1};
};

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
