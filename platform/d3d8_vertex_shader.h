// vs.1.1 vertex shaders: the token form that D3DXAssembleShader writes and
// CreateVertexShader takes, decoded into a program that runs on the CPU (the
// reference, and what tests compare GL with) and is translated to GLSL; and
// the vertex declarations that feed it.
//
// The tokens follow Direct3D 8's layout: a version token, then per
// instruction an opcode token, a destination and its sources, and an end
// token.  Everything read from tokens is checked: a register out of range, an
// unknown opcode or a missing end token refuses the whole program.
//
// Register rules where Direct3D leaves a value undefined, the same on the CPU
// and in GLSL: temporaries and a0 start at 0; a relative constant read outside
// c0..c95 reads (0, 0, 0, 0); outputs not written are 0, except oD0 (1, 1, 1, 1);
// rcp and rsq of 0 give FLT_MAX, log and logp of 0 give -FLT_MAX.
#pragma once

#include "platform/d3d8.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr DWORD VS_VERSION_1_1 = D3DVS_VERSION(1, 1);
inline constexpr UINT VS_CONSTANTS = 96;
inline constexpr UINT VS_TEMPS = 12;
inline constexpr UINT VS_INPUTS = 16;
inline constexpr UINT VS_TEXCOORDS = 8;
inline constexpr UINT VS_MAX_INSTRUCTIONS = 128; // vs.1.1's limit, macros counted once
inline constexpr DWORD VS_END_TOKEN = 0x0000FFFF;
inline constexpr DWORD VS_COMMENT_OPCODE = 0xFFFE; // low word; the high word counts the comment's DWORDs

enum VsOpcode : uint16_t {
  VS_OP_NOP = 0,
  VS_OP_MOV = 1,
  VS_OP_ADD = 2,
  VS_OP_SUB = 3,
  VS_OP_MAD = 4,
  VS_OP_MUL = 5,
  VS_OP_RCP = 6,
  VS_OP_RSQ = 7,
  VS_OP_DP3 = 8,
  VS_OP_DP4 = 9,
  VS_OP_MIN = 10,
  VS_OP_MAX = 11,
  VS_OP_SLT = 12,
  VS_OP_SGE = 13,
  VS_OP_EXP = 14,
  VS_OP_LOG = 15,
  VS_OP_LIT = 16,
  VS_OP_DST = 17,
  VS_OP_FRC = 19,
  VS_OP_M4X4 = 20,
  VS_OP_M4X3 = 21,
  VS_OP_M3X4 = 22,
  VS_OP_M3X3 = 23,
  VS_OP_M3X2 = 24,
  VS_OP_EXPP = 78,
  VS_OP_LOGP = 79,
  VS_OP_DEF = 81,
};

enum VsRegisterType : uint8_t {
  VS_REG_TEMP = 0,      // r0..r11
  VS_REG_INPUT = 1,     // v0..v15
  VS_REG_CONST = 2,     // c0..c95
  VS_REG_ADDRESS = 3,   // a0 (x only)
  VS_REG_RASTOUT = 4,   // 0 oPos, 1 oFog, 2 oPts
  VS_REG_ATTROUT = 5,   // 0 oD0, 1 oD1
  VS_REG_TEXCRDOUT = 6, // oT0..oT7
};

// Parameter tokens: bit 31 set, register number in bits 0-10, relative
// addressing (a0.x) in bit 13, write mask (destinations) or swizzle (sources,
// two bits per component from x) in bits 16-23, negation in bits 24-27, and
// the register type in bits 28-30.
inline constexpr DWORD VS_PARAM = 0x80000000u;
inline constexpr DWORD VS_REGNUM_MASK = 0x000007FFu;
inline constexpr DWORD VS_RELATIVE = 1u << 13;
inline constexpr DWORD VS_SWIZZLE_IDENTITY = 0xE4; // x y z w
inline constexpr DWORD VS_MODIFIER_NEGATE = 1;

inline DWORD vs_dest_token(const VsRegisterType type, const UINT index, const UINT mask) {
  return VS_PARAM | (static_cast<DWORD>(type) << 28) | ((mask & 0xF) << 16) | (index & VS_REGNUM_MASK);
}
inline DWORD vs_source_token(const VsRegisterType type, const UINT index, const UINT swizzle,
                             const bool negate, const bool relative) {
  return VS_PARAM | (static_cast<DWORD>(type) << 28) | ((negate ? VS_MODIFIER_NEGATE : 0u) << 24) |
         ((swizzle & 0xFF) << 16) | (relative ? VS_RELATIVE : 0u) | (index & VS_REGNUM_MASK);
}

// Sources and results of an opcode (0 when the opcode is not one of vs.1.1's).
int vs_source_count(uint16_t opcode);
// Its assembler name ("m4x4"), or null.
const char* vs_opcode_name(uint16_t opcode);

struct VsSource {
  VsRegisterType type = VS_REG_TEMP;
  uint16_t index = 0;
  uint8_t swizzle[4] = {0, 1, 2, 3};
  bool negate = false;
  bool relative = false; // c[a0.x + index]
};

struct VsDest {
  VsRegisterType type = VS_REG_TEMP;
  uint16_t index = 0;
  uint8_t mask = 0xF; // bit 0 x .. bit 3 w
};

struct VsInstruction {
  uint16_t opcode = VS_OP_NOP;
  VsDest dest;
  VsSource source[3];
};

struct VsConstant {
  uint16_t index = 0;
  float value[4] = {};
};

enum VsOutputBit : uint32_t {
  VS_OUT_POSITION = 1u << 0,
  VS_OUT_FOG = 1u << 1,
  VS_OUT_POINT_SIZE = 1u << 2,
  VS_OUT_DIFFUSE = 1u << 3,
  VS_OUT_SPECULAR = 1u << 4,
  VS_OUT_TEXCOORD0 = 1u << 8, // oTn is bit 8 + n
};

struct VsProgram {
  std::vector<VsInstruction> code;
  std::vector<VsConstant> definitions; // def: written to their registers when the shader is set
  uint16_t inputsRead = 0;             // bit per v register
  uint16_t tempsUsed = 0;              // bit per r register
  uint32_t outputsWritten = 0;         // VsOutputBit
};

struct VsOutput {
  float position[4];
  float diffuse[4];
  float specular[4];
  float texcoord[VS_TEXCOORDS][4];
  float fog;
  float pointSize;
};

// Decodes at most `count` tokens, which must end with the end token; 0 and the
// number of tokens used, or -1 with the reason.
int vs_decode(const DWORD* tokens, size_t count, VsProgram& program, size_t* used, std::string* error);

// Runs the program on one vertex.  The constants (VS_CONSTANTS registers) are
// read as they are; callers that stand for a set shader apply its
// definitions to them first (vs_apply_definitions).
void vs_execute(const VsProgram& program, const float (*constants)[4], const float (*inputs)[4],
                VsOutput& out);
void vs_apply_definitions(const VsProgram& program, float (*constants)[4]);

// The GLSL 3.30 vertex shader: inputs at attribute locations 0-15, constants in
// the uniform array u_c, u_viewport (x, y, width, height) for Direct3D's
// half-pixel placement; it feeds v_diffuse, v_specular and v_texcoord to the
// fixed-function fragment stage.  With capture it also writes the raw
// outputs x_pos, x_diffuse, x_specular, x_texcoord0 and x_fog (x in .x) for
// transform feedback.
std::string vs_glsl(const VsProgram& program, bool capture);

// ---------------------------------------------------------------------------
// Declarations

struct VsElement {
  uint8_t reg = 0;  // v register
  uint8_t type = 0; // D3DVSDT_*
  uint16_t offset = 0;
};

struct VsDeclaration {
  std::vector<VsElement> elements;
  UINT stride = 0;                   // bytes the elements span
  std::vector<VsConstant> constants; // D3DVSD_CONST: loaded when the shader is set
};

// Bytes of one element type; 0 for an unknown type.
UINT vs_element_size(DWORD type);
// Reads a declaration up to its end token (at most `count` tokens): one stream
// (0), registers and skips, constants; 0, or -1 with the reason.
int vs_parse_declaration(const DWORD* tokens, size_t count, VsDeclaration& declaration, std::string* error);
// The input registers of one vertex, as the hardware widens them: missing
// components 0 and w 1, shorts as whole numbers, colours as 0..1 (r, g, b, a);
// registers the declaration does not feed read (0, 0, 0, 1).
void vs_read_vertex(const VsDeclaration& declaration, const BYTE* vertex, float (*inputs)[4]);
