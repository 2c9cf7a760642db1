// The Win32 base types, handles, result codes and GUIDs that the game and the
// stand-in share.  Sizes follow the Windows ABI where a saved record or a
// callback depends on them (DWORD and LONG are 32 bits; handles are pointer-sized).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = int32_t;
using ULONG = uint32_t;
using SHORT = int16_t;
using USHORT = uint16_t;
using CHAR = char;
using UCHAR = unsigned char;
using BOOL = int;
using BOOLEAN = BYTE;
using FLOAT = float;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using DWORD_PTR = uintptr_t;
using UINT_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using SIZE_T = size_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HRESULT = int32_t;
using ATOM = WORD;
using WCHAR = wchar_t;

using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;
using PLONG = LONG*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

#define WINAPI
#define CALLBACK
#define APIENTRY
#define STDMETHODCALLTYPE

// Handles are distinct opaque pointer types, as with STRICT.
#define WENDMOOR_DECLARE_HANDLE(name) \
  struct name##__ {                   \
    int unused;                       \
  };                                  \
  using name = name##__*
// Each handle points to its own distinct struct, so passing an HWND where an HKEY is expected does
// not compile.
WENDMOOR_DECLARE_HANDLE(HWND);
WENDMOOR_DECLARE_HANDLE(HINSTANCE);
WENDMOOR_DECLARE_HANDLE(HICON);
WENDMOOR_DECLARE_HANDLE(HCURSOR);
WENDMOOR_DECLARE_HANDLE(HBRUSH);
WENDMOOR_DECLARE_HANDLE(HDC);
WENDMOOR_DECLARE_HANDLE(HMENU);
WENDMOOR_DECLARE_HANDLE(HKEY);
WENDMOOR_DECLARE_HANDLE(HMONITOR);
#undef WENDMOOR_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HANDLE = void*;
using HGLOBAL = HANDLE;
// All bits set at pointer width, so it differs from null, which some calls return on failure
// instead.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

struct POINT {
  LONG x;
  LONG y;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;

// On little-endian hosts LowPart and HighPart overlay the low and high halves of QuadPart:
// QuadPart 0x100000002 reads as LowPart 2, HighPart 1.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
// Having no padding bytes is what lets operator== compare whole GUIDs with memcmp.
static_assert(sizeof(GUID) == 16, "GUID is 16 bytes on every platform");
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPGUID = GUID*;

// Byte comparison matches field comparison only because the static_assert rules out padding.
inline bool operator==(const GUID& left, const GUID& right) {
  return std::memcmp(&left, &right, sizeof(GUID)) == 0;
}
inline bool operator!=(const GUID& left, const GUID& right) { return !(left == right); }
inline BOOL IsEqualGUID(REFGUID left, REFGUID right) { return left == right; }

// HRESULT codes keep their Windows values: callers compare them.
#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_ABORT ((HRESULT)0x80004004L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
// Any code with the top bit set is negative, so E_FAIL and the other E_ codes test FAILED, while
// both S_OK and S_FALSE test SUCCEEDED.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
// Severity goes in bit 31, facility in bits 16 to 30, code in the low 16 bits: MAKE_HRESULT(1, 7,
// 14) is 0x8007000E, equal to E_OUTOFMEMORY.
#define MAKE_HRESULT(sev, fac, code) \
  ((HRESULT)(((uint32_t)(sev) << 31) | ((uint32_t)(fac) << 16) | ((uint32_t)(code))))

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xFFFF))
// HIWORD(0x12345678) is 0x1234 and LOWORD is 0x5678; bits above 32 on a pointer-sized value are
// dropped.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xFF))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xFF))
// Each half is masked to 16 bits before packing: MAKELONG(0x5678, 0x1234) is 0x12345678.
#define MAKELONG(a, b) \
  ((LONG)(((WORD)((DWORD_PTR)(a)&0xFFFF)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xFFFF))) << 16))
// Going through DWORD zero-extends into the pointer-sized parameter: MAKELPARAM(-1, -1) is
// 0xFFFFFFFF, not -1.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
// The cast through short restores the sign, so a coordinate packed as 0xFFFF reads back as -1
// rather than 65535.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
