// D3DX 8: the buffer object and the vs.1.1 assembler.
#pragma once

#include "platform/com.h"
#include "platform/d3d8.h"

// A block of bytes handed out by D3DX (assembled code, errors, materials, adjacency).
struct ID3DXBuffer : public IUnknown {
  virtual LPVOID GetBufferPointer() = 0;
  virtual DWORD GetBufferSize() = 0;
};
using LPD3DXBUFFER = ID3DXBuffer*;

HRESULT WINAPI D3DXCreateBuffer(DWORD bytes, ID3DXBuffer** buffer);

#define D3DXASM_DEBUG 0x00000001
#define D3DXASM_SKIPVALIDATION 0x00000002

#define D3DXERR_INVALIDDATA MAKE_D3DHRESULT(2905)

// Assembles vs.1.1 text ("vs.1.1" first; ';' and '//' comments; one
// instruction a line) into tokens for CreateVertexShader.  Register numbers
// are always checked; without D3DXASM_SKIPVALIDATION the program must also
// write oPos, read a temporary only after writing it, and read at most one
// constant and one input register per instruction.  The constants buffer gets
// the def values as D3DVSD_CONST declaration tokens; the errors buffer gets a
// line-numbered text.  Any buffer pointer may be null.
HRESULT WINAPI D3DXAssembleShader(LPCVOID source, UINT sourceBytes, DWORD flags, ID3DXBuffer** constants,
                                  ID3DXBuffer** code, ID3DXBuffer** errors);
