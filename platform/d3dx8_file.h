// Whole files for the D3DX loaders, read through the file layer so that its
// path rules (backslashes, case, the data root) apply.
#pragma once

#include "platform/d3d8.h"

#include <cstddef>
#include <vector>

// D3D_OK; D3DERR_NOTFOUND when the file cannot be opened; D3DXERR_INVALIDDATA
// when it cannot be read or is larger than maxBytes.
HRESULT d3dx_read_file(LPCSTR file, size_t maxBytes, std::vector<BYTE>& bytes);
