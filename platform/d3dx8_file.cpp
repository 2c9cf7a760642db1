/*
 * Reads a whole file into a byte vector through CreateFileA. Files of 4 GiB or more, or larger
 * than maxBytes, are refused. Whenever an error code is returned, the vector is left empty.
 */
#include "platform/d3dx8_file.h"

#include "platform/d3d8_trace.h"
#include "platform/d3dx8_shader.h"
#include "platform/win32_file.h"
#include "platform/win32_handle.h"

HRESULT d3dx_read_file(const LPCSTR file, const size_t maxBytes, std::vector<BYTE>& bytes) {
  bytes.clear();
  const HANDLE handle = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    d3d8_trace("D3DX: cannot open %s", file);
    return D3DERR_NOTFOUND;
  }
  DWORD high = 0;
  const DWORD size = GetFileSize(handle, &high);
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= maxBytes;
  if (ok) {
    bytes.resize(size);
    DWORD read = 0;
    // An empty file skips ReadFile and succeeds with an empty vector; a read that returns fewer
    // bytes than the size counts as failure.
    ok = size == 0 || (ReadFile(handle, bytes.data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(handle);
  if (!ok) {
    d3d8_trace("D3DX: cannot read %s", file);
    bytes.clear();
    return D3DXERR_INVALIDDATA;
  }
  return D3D_OK;
}
