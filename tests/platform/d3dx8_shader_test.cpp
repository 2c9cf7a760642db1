// The vs.1.1 assembler and the token form: each instruction form run on the
// CPU against values worked by hand, refused texts and tokens, and the GLSL
// translation on GL agreeing with the CPU on random vertices and constants.
#include "platform/crt.h"
#include "platform/d3d8_hooks.h"
#include "platform/d3d8_vertex_shader.h"
#include "platform/d3dx8.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using test_support::CTestDevice;

namespace {

// Assembles the text; the tokens, or empty with the errors in `errors`.
std::vector<DWORD> assemble(const std::string& text, std::string* const errors = nullptr,
                            const DWORD flags = 0) {
  // The tokens are copied out before both buffers are released, so the caller never holds a
  // buffer. A failed assembly or a missing code buffer gives an empty vector. The message buffer
  // is read as a C string, and errors is set to empty when there is no message buffer.
  ID3DXBuffer* code = nullptr;
  ID3DXBuffer* messages = nullptr;
  const HRESULT hr =
      D3DXAssembleShader(text.data(), static_cast<UINT>(text.size()), flags, nullptr, &code, &messages);
  std::vector<DWORD> tokens;
  if (SUCCEEDED(hr) && code != nullptr) {
    const DWORD* const p = static_cast<const DWORD*>(code->GetBufferPointer());
    tokens.assign(p, p + code->GetBufferSize() / sizeof(DWORD));
  }
  if (errors != nullptr)
    *errors = messages != nullptr ? static_cast<const char*>(messages->GetBufferPointer()) : "";
  if (code != nullptr) code->Release();
  if (messages != nullptr) messages->Release();
  return tokens;
}

// Both arrays are zero-initialised, so any constant or input a case doesn't set reads as 0.
struct Registers {
  float c[VS_CONSTANTS][4] = {};
  float v[VS_INPUTS][4] = {};
};

// The helper decodes the tokens, copies the program's def values into regs.c (which is why regs is
// non-const), then runs the program on the CPU. A decode failure is reported through EXPECT_EQ
// with the decoder's error text.
VsOutput run(const std::vector<DWORD>& tokens, Registers& regs) {
  VsProgram program;
  std::string error;
  VsOutput out = {};
  EXPECT_EQ(vs_decode(tokens.data(), tokens.size(), program, nullptr, &error), 0) << error;
  vs_apply_definitions(program, regs.c);
  vs_execute(program, regs.c, regs.v, out);
  return out;
}

// Sets all four components of a register.
void set(float* const r, const float x, const float y, const float z, const float w) {
  r[0] = x, r[1] = y, r[2] = z, r[3] = w;
}
// Sets x, y and z and leaves w as it was.
void set3(float* const r, const float x, const float y, const float z) { r[0] = x, r[1] = y, r[2] = z; }

struct InstructionCase {
  const char* body; // writes oD0 from v0 = (1, -2, 3, 0.5), v1 = (4, 0.25, -1, 2), c0..c3 the rows below, c10
  float expected[4];
};

// Every instruction form the assembler takes, worked by hand.
const InstructionCase INSTRUCTION_CASES[] = {
    {"mov oD0, v0", {1, -2, 3, 0.5f}},
    {"mov oD0, -v0.wzyx", {-0.5f, -3, 2, -1}},
    {"mov oD0, v0.y", {-2, -2, -2, -2}},
    {"mov oD0, v0.xz", {1, 3, 3, 3}}, // a short swizzle repeats its last letter
    {"mov oD0.yw, v1", {1, 0.25f, 1, 2}},
    {"add oD0, v0, v1", {5, -1.75f, 2, 2.5f}},
    {"sub oD0, v0, v1", {-3, -2.25f, 4, -1.5f}},
    {"mul oD0, v0, v1", {4, -0.5f, -3, 1}},
    {"mad oD0, v0, v1, c10", {5, 1.5f, 0, 5}},
    {"dp3 oD0, v0, v1", {0.5f, 0.5f, 0.5f, 0.5f}},
    {"dp4 oD0, v0, v1", {1.5f, 1.5f, 1.5f, 1.5f}},
    {"min oD0, v0, v1", {1, -2, -1, 0.5f}},
    {"max oD0, v0, v1", {4, 0.25f, 3, 2}},
    {"slt oD0, v0, v1", {1, 1, 0, 1}},
    {"sge oD0, v0, v1", {0, 0, 1, 0}},
    {"rcp oD0, v1.y", {4, 4, 4, 4}},
    {"rcp oD0, v1", {0.5f, 0.5f, 0.5f, 0.5f}}, // no swizzle: w
    {"rsq oD0, v1.y", {2, 2, 2, 2}},
    {"rsq oD0, -v1.x", {0.5f, 0.5f, 0.5f, 0.5f}}, // of the magnitude
    {"exp oD0, v0.z", {8, 8, 8, 8}},
    {"log oD0, v1.x", {2, 2, 2, 2}},
    {"expp oD0, v1.w", {4, 0, 4, 1}},
    {"expp oD0, v0.w", {1, 0.5f, std::sqrt(2.f), 1}},
    {"logp oD0, v0.z", {1, 1.5f, std::log2(3.f), 1}},
    {"lit oD0, c11", {1, 0.5f, 0.0625f, 1}},
    {"lit oD0, -c11", {1, 0, 0, 1}},
    {"dst oD0, v0, v1", {1, -0.5f, 3, 2}},
    {"frc oD0, v1", {0, 0.25f, 0, 0}},
    {"m4x4 oD0, v0, c0", {1, -2, 3, 0.5f}},
    {"m3x3 oD0.xyz, v1, c0", {4, 0.25f, -1, 1}},
    {"m4x3 oD0.xyz, v0, c4", {1.5f, 2, -0.75f, 1}},
    {"m3x4 oD0, v1, c4", {4, 4, 0.25f, -1}},
    {"m3x2 oD0.xy, v1, c4", {4, 4, 1, 1}},
    {"mov a0.x, v1.y\nmov oD0, c[a0.x + 10]", {1, 2, 3, 4}},              // a0 is floored: 0
    {"mov a0.x, v1.w\nmov oD0, c[ 9 + a0.x ].zyxw", {0, 0.25f, 0.5f, 2}}, // a0 = 2: c11
    {"mov a0.x, v0.y\nmov oD0, c[a0.x]", {0, 0, 0, 0}},                   // c-2 does not exist: zero
    {"def c20, 0.5, -1, 2e1, 0\nmov oD0, c20", {0.5f, -1, 20, 0}},
    {"mov r3, v0\nmov r3.xw, v1\nmov oD0, r3", {4, -2, 3, 2}},
    {"nop\nmov oD0, v0 // a comment\n/* a block\ncomment */", {1, -2, 3, 0.5f}},
};

// c4..c7 give the smaller macros worked numbers. For example, m4x3 oD0.xyz, v0, c4 with v0 = (1,
// -2, 3, 0.5) gives c4·v0 = 1 + 0.5 = 1.5, c5·v0 = 1 + 1 = 2 and c6·v0 = -0.75. For lit, c11 gives
// (1, 0.5, 0.25 to the power 2 = 0.0625, 1).
Registers instruction_registers() {
  Registers r;
  set(r.v[0], 1, -2, 3, 0.5f);
  set(r.v[1], 4, 0.25f, -1, 2);
  // c0..c3 identity; c4..c7 a matrix of rows used by the smaller macros.
  for (int i = 0; i < 4; ++i) r.c[i][i] = 1.f;
  set(r.c[4], 1, 0, 0, 1);
  set(r.c[5], 1, 0, 0, 2);
  set(r.c[6], 0, 0, -0.25f, 0);
  set(r.c[7], 0, 0, 1, 3);
  set(r.c[10], 1, 2, 3, 4);
  set(r.c[11], 0.5f, 0.25f, 0, 2); // lit: N.L, N.H, -, power
  return r;
}

} // namespace

TEST(VertexShaderAssembler, EveryInstructionFormComputesWhatDirect3DDefines) {
  for (const InstructionCase& c : INSTRUCTION_CASES) {
    SCOPED_TRACE(c.body);
    std::string errors;
    const std::vector<DWORD> tokens =
        assemble(std::string("vs.1.1\n") + c.body + "\nmov oPos, v0\n", &errors, D3DXASM_SKIPVALIDATION);
    ASSERT_FALSE(tokens.empty()) << errors;
    Registers regs = instruction_registers();
    const VsOutput out = run(tokens, regs);
    // Only oD0 is compared, with an absolute tolerance of 1e-5 per component.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out.diffuse[i], c.expected[i], 1e-5f) << "component " << i;
  }
}

TEST(VertexShaderAssembler, TokensFollowTheDirect3DLayout) {
  const std::vector<DWORD> tokens =
      assemble("vs.1.1\nmov a0.x, v3.x\ndp4 oPos.y, -v0.wzyx, c[a0.x + 5]\nmov oD0, c95.y\n");
  // There are twelve tokens: the version, three opcodes, seven operands (two for each mov and
  // three for dp4) and the end token.
  ASSERT_EQ(tokens.size(), 12u);
  EXPECT_EQ(tokens[0], 0xFFFE0101u);
  EXPECT_EQ(tokens[1], VS_OP_MOV);
  // Each expected operand is built from separate shifted fields on top of the 0x80000000 bit that
  // every operand token carries, so a mismatch shows which field is wrong. The field at bit 16
  // packs two bits per component, x first: identity 0xE4 is 0,1,2,3, wzyx 0x1B is 3,2,1,0, and
  // 0x55 repeats y.
  EXPECT_EQ(tokens[2], 0x80000000u | (3u << 28) | (1u << 16));         // a0.x
  EXPECT_EQ(tokens[3], 0x80000000u | (1u << 28) | (0x00u << 16) | 3u); // v3.xxxx
  EXPECT_EQ(tokens[4], VS_OP_DP4);
  EXPECT_EQ(tokens[5], 0x80000000u | (4u << 28) | (2u << 16));                      // oPos.y
  EXPECT_EQ(tokens[6], 0x80000000u | (1u << 28) | (1u << 24) | (0x1Bu << 16));      // -v0.wzyx
  EXPECT_EQ(tokens[7], 0x80000000u | (2u << 28) | (0xE4u << 16) | (1u << 13) | 5u); // c[a0.x + 5]
  EXPECT_EQ(tokens[8], VS_OP_MOV);
  EXPECT_EQ(tokens[9], 0x80000000u | (5u << 28) | (0xFu << 16));         // oD0
  EXPECT_EQ(tokens[10], 0x80000000u | (2u << 28) | (0x55u << 16) | 95u); // c95.yyyy
  EXPECT_EQ(tokens[11], 0x0000FFFFu);
}

TEST(VertexShaderAssembler, DefinitionsAlsoComeOutAsDeclarationConstants) {
  const std::string text = "vs.1.1\ndef c7, 1, 2, 3, 4\nmov oPos, c7\n";
  ID3DXBuffer* constants = nullptr;
  ID3DXBuffer* code = nullptr;
  ASSERT_EQ(D3DXAssembleShader(text.data(), static_cast<UINT>(text.size()), 0, &constants, &code, nullptr),
            D3D_OK);
  // The output is one D3DVSD_CONST token for c7 with one register, followed by its four values as
  // float bits: five DWORDs.
  ASSERT_EQ(constants->GetBufferSize(), 5 * sizeof(DWORD));
  const DWORD* const c = static_cast<const DWORD*>(constants->GetBufferPointer());
  EXPECT_EQ(c[0], D3DVSD_CONST(7, 1));
  float values[4];
  // memcpy reads the float bits out of the DWORD buffer without aliasing it as float.
  std::memcpy(values, c + 1, sizeof values);
  EXPECT_EQ(values[3], 4.f);
  constants->Release();
  code->Release();
}

TEST(VertexShaderAssembler, RefusesBadTextsWithTheLineNumber) {
  struct Bad {
    const char* text;
    const char* message; // part of the error text
    DWORD flags;
  };
  // Line numbers count the vs.1.1 line as 1. The c[a0.x + 96] case skips validation, which would
  // otherwise refuse the unwritten a0 as the last case does, so the constant range message is what
  // gets checked.
  const Bad cases[] = {
      {"mov oPos, v0\n", "(1): error: the program must start with vs.1.1", 0},
      {"vs.1.1\nmov oPos, v16\n", "(2): error: register v16 is out of range", 0},
      {"vs.1.1\nmov oPos, c96\n", "(2): error: register c96 is out of range", 0},
      {"vs.1.1\nmov oPos, c[a0.x + 96]\n", "(2): error: constant c96 is out of range",
       D3DXASM_SKIPVALIDATION},
      {"vs.1.1\nmov oPos, r12\n", "out of range", 0},
      {"vs.1.1\nmov oT8, v0\n", "out of range", 0},
      {"vs.1.1\nfoo oPos, v0\n", "(2): error: unknown instruction 'foo'", 0},
      {"vs.1.1\nmov oPos\n", "mov takes 2 operands", 0},
      {"vs.1.1\nmov v0, v1\n", "cannot be written", 0},
      {"vs.1.1\nmov oPos, oD0\n", "cannot be read", 0},
      {"vs.1.1\nmov oPos.yx, v0\n", "not in xyzw order", 0},
      {"vs.1.1\nmov oPos, v0.xq\n", "unknown swizzle", 0},
      {"vs.1.1\nadd a0.x, v0, v1\n", "only mov writes a0", 0},
      {"vs.1.1\nmov oPos, v[a0.x]\n", "unknown register", 0},
      {"vs.1.1\nmov oPos, c[a0.y + 1]\n", "is not a0.x plus a number", 0},
      {"vs.1.1\nm4x4 oPos, v0, v1\n", "takes its matrix from constant registers", 0},
      {"vs.1.1\ndef c0, 1, 2, x, 4\n", "'x' is not a number", 0},
      {"vs.1.1\nmov oD0, v0\n", "oPos is never written", 0},
      {"vs.1.1\nmov oPos, r0\n", "r0 is read before it is written", 0},
      {"vs.1.1\nmov r0.x, v0\nmov oPos, r0\n", "r0 is read before it is written", 0},
      {"vs.1.1\nadd oPos, c0, c1\n", "one constant register at most", 0},
      {"vs.1.1\nadd oPos, v0, v1\n", "one input register at most", 0},
      {"vs.1.1\nmov oPos, c[a0.x]\n", "a0 is read before it is written", 0},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.text);
    std::string errors;
    EXPECT_TRUE(assemble(bad.text, &errors, bad.flags).empty());
    // Each text must yield no tokens and an error text that contains the expected part.
    EXPECT_NE(errors.find(bad.message), std::string::npos) << errors;
  }
  // The validation rules are skipped on request; register ranges never are.
  std::string errors;
  EXPECT_FALSE(assemble("vs.1.1\nadd oD0, c0, c1\n", &errors, D3DXASM_SKIPVALIDATION).empty()) << errors;
  // A null text is refused with D3DERR_INVALIDCALL rather than with an assembler message.
  EXPECT_EQ(D3DXAssembleShader(nullptr, 0, 0, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
}

TEST(VertexShaderTokens, DecodingRefusesDamagedTokenStreams) {
  // There are nine tokens: [0] version, [1] mov, [2] a0.x, [3] v3.x, [4] dp4, [5] oPos, [6] v0,
  // [7] c[a0.x + 1] and [8] end. Each damage below names one of these indices; a cut to 5 keeps
  // everything through dp4's opcode.
  const std::vector<DWORD> good = assemble("vs.1.1\nmov a0.x, v3.x\ndp4 oPos, v0, c[a0.x + 1]\n");
  ASSERT_FALSE(good.empty());
  struct Damage {
    const char* what;
    size_t index; // token to replace (or, with cut, the length kept)
    DWORD value;
    bool cut;
  };
  const Damage cases[] = {
      {"no end token", 7, 0, true},
      {"cut inside an instruction", 5, 0, true},
      {"not vs.1.1", 0, 0xFFFE0200u, false},
      {"unknown opcode", 1, 200, false},
      {"input register past v15", 3, vs_source_token(VS_REG_INPUT, 16, VS_SWIZZLE_IDENTITY, false, false),
       false},
      {"write to a constant", 5, vs_dest_token(VS_REG_CONST, 0, 0xF), false},
      {"a0 written with y", 2, vs_dest_token(VS_REG_ADDRESS, 0, 2), false},
      {"relative input", 6, vs_source_token(VS_REG_INPUT, 0, VS_SWIZZLE_IDENTITY, false, true), false},
      {"empty write mask", 5, vs_dest_token(VS_REG_RASTOUT, 0, 0), false},
      {"comment past the end", 1, 0xFFFE | (100u << 16), false},
      {"parameter without its marker", 3, 3u, false},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    std::vector<DWORD> tokens = good;
    if (d.cut)
      tokens.resize(d.index);
    else
      tokens[d.index] = d.value;
    VsProgram program;
    std::string error;
    // Every damaged stream must return -1 and fill in an error text.
    EXPECT_EQ(vs_decode(tokens.data(), tokens.size(), program, nullptr, &error), -1);
    EXPECT_FALSE(error.empty());
  }
  VsProgram program;
  EXPECT_EQ(vs_decode(good.data(), good.size(), program, nullptr, nullptr), 0);
  // Each bit is a register number: v0 and v3 are read, and only the position is written.
  EXPECT_EQ(program.inputsRead, (1u << 0) | (1u << 3));
  EXPECT_EQ(program.outputsWritten, static_cast<uint32_t>(VS_OUT_POSITION));
}

TEST(VertexShaderTokens, DeclarationsGiveOffsetsAndWidenInputs) {
  const DWORD declaration[] = {D3DVSD_STREAM(0),
                               D3DVSD_REG(0, D3DVSDT_FLOAT3),
                               D3DVSD_SKIP(1),
                               D3DVSD_REG(3, D3DVSDT_SHORT2),
                               D3DVSD_REG(5, D3DVSDT_D3DCOLOR),
                               D3DVSD_REG(6, D3DVSDT_UBYTE4),
                               D3DVSD_CONST(90, 1),
                               0x3F800000u,
                               0x40000000u,
                               0,
                               0,
                               D3DVSD_END()};
  VsDeclaration decl;
  std::string error;
  ASSERT_EQ(vs_parse_declaration(declaration, std::size(declaration), decl, &error), 0) << error;
  // The stride adds up as float3 12 bytes + one skipped DWORD 4 = 16, then short2 ends at 20,
  // D3DCOLOR at 24 and UBYTE4 at 28. The skip is not an element, so there are four elements, with
  // the short2 at offset 16.
  EXPECT_EQ(decl.stride, 28u);
  ASSERT_EQ(decl.elements.size(), 4u);
  EXPECT_EQ(decl.elements[1].offset, 16u);
  ASSERT_EQ(decl.constants.size(), 1u);
  // The four DWORDs after D3DVSD_CONST(90, 1) are c90's value as float bits.
  EXPECT_EQ(decl.constants[0].index, 90);
  EXPECT_EQ(decl.constants[0].value[1], 2.f);

  // The bytes are placed at the offsets the declaration gave: 0, 16, 20 and 24.
  BYTE vertex[28] = {};
  const float position[3] = {1.5f, -2.f, 3.f};
  const int16_t shorts[2] = {-7, 69};
  std::memcpy(vertex, position, sizeof position);
  std::memcpy(vertex + 16, shorts, sizeof shorts);
  const BYTE colour[4] = {0x00, 0x80, 0xFF, 0x40}; // B G R A
  std::memcpy(vertex + 20, colour, 4);
  const BYTE ubytes[4] = {1, 2, 3, 250};
  std::memcpy(vertex + 24, ubytes, 4);
  float inputs[VS_INPUTS][4];
  vs_read_vertex(decl, vertex, inputs);
  // Missing components widen to 0 for y and z and to 1 for w: float3 gets w 1, and short2 becomes
  // (x, y, 0, 1).
  EXPECT_EQ(inputs[0][3], 1.f);
  EXPECT_EQ(inputs[3][0], -7.f);
  EXPECT_EQ(inputs[3][1], 69.f);
  EXPECT_EQ(inputs[3][2], 0.f);
  EXPECT_EQ(inputs[3][3], 1.f);
  // D3DCOLOR bytes are stored B G R A and come out as (R, G, B, A) / 255: x is 0xFF → 1, y is 0x80
  // → 128/255, z is 0, and w is 0x40 → 64/255. UBYTE4 is not scaled, so 250 stays 250.
  EXPECT_EQ(inputs[5][0], 1.f);
  EXPECT_NEAR(inputs[5][1], 128 / 255.f, 1e-6f);
  EXPECT_EQ(inputs[5][2], 0.f);
  EXPECT_NEAR(inputs[5][3], 64 / 255.f, 1e-6f);
  EXPECT_EQ(inputs[6][3], 250.f);
  EXPECT_EQ(inputs[9][0], 0.f); // not fed
  EXPECT_EQ(inputs[9][3], 1.f);

  // Each row is parsed as exactly four DWORDs, so a row without END has no end within that length.
  // The fifth row maps v1 twice, and the sixth asks for two registers starting at c95, which runs
  // past it.
  const DWORD bad[][4] = {
      {D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_END()},                    // no stream
      {D3DVSD_STREAM(1), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_END()},  // stream 1
      {D3DVSD_STREAM(0), D3DVSD_REG(16, D3DVSDT_FLOAT3), D3DVSD_END()}, // v16
      {D3DVSD_STREAM(0), D3DVSD_REG(0, 9), D3DVSD_END()},               // unknown type
      {D3DVSD_STREAM(0), D3DVSD_REG(1, D3DVSDT_FLOAT1), D3DVSD_REG(1, D3DVSDT_FLOAT1), D3DVSD_END()},
      {D3DVSD_STREAM(0), D3DVSD_CONST(95, 2), 0, 0},           // past c95
      {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3), 0, 0}, // no end
  };
  for (size_t i = 0; i < std::size(bad); ++i)
    EXPECT_EQ(vs_parse_declaration(bad[i], 4, decl, &error), -1) << i;
}

// ---------------------------------------------------------------------------
// On GL

namespace {

// Lit two-bone skinning in the layout the game's players use, with every
// other instruction form feeding the outputs that the capture reads.
const char* const SKINNING_TEXT = R"(vs.1.1
; bone 1
mov a0.x, v3.x
dp4 r0.x, v0, c[a0.x + 0]
dp4 r0.y, v0, c[a0.x + 1]
dp4 r0.z, v0, c[a0.x + 2]
dp3 r1.x, v1, c[a0.x + 0]
dp3 r1.y, v1, c[a0.x + 1]
dp3 r1.z, v1, c[a0.x + 2]
mul r0.xyz, r0.xyz, v5.x
mul r1.xyz, r1.xyz, v5.x
; bone 2
mov a0.x, v3.y
dp4 r2.x, v0, c[a0.x + 0]
dp4 r2.y, v0, c[a0.x + 1]
dp4 r2.z, v0, c[a0.x + 2]
dp3 r3.x, v1, c[a0.x + 0]
dp3 r3.y, v1, c[a0.x + 1]
dp3 r3.z, v1, c[a0.x + 2]
mad r0.xyz, r2.xyz, v5.y, r0.xyz
mad r1.xyz, r3.xyz, v5.y, r1.xyz
mov r0.w, c95.w
dp4 oPos.x, r0, c72
dp4 oPos.y, r0, c73
dp4 oPos.z, r0, c74
dp4 oPos.w, r0, c75
; light
dp3 r4.x, r1, c76
dp3 r4.y, r1, c77
dp3 r4.z, r1, c78
mov r4.w, c95.w
max r4, r4, c95.x
dp4 oD0.x, r4, c80
dp4 oD0.y, r4, c81
dp4 oD0.z, r4, c82
mov oD0.w, c95.w
mov oT0.xy, v2
; the rest, into the specular, fog and the rest of oT0
rcp r5.x, v5.z
rsq r5.y, v5.w
exp r5.z, v6.x
log r5.w, v6.y
add r5, r5, -c90
expp r6, v6.x
logp r7, v6.y
sub r6, r6, r7
lit r8, c91
dst r9, c92, v6
mad r6, r8, r9, r6
min r7, r6, c93.zzwx
slt r8, r6, c93
sge r9, r6, c93
frc r10, v2
mad r7, r8, r9, r7
add r7, r7, r10
m3x3 r11.xyz, r7, c84
m3x2 r10.xy, r7, c87
m4x3 r9.xyz, r7, c84
m3x4 r8, r7, c84
mad oD1, r8, c94, r5
mov oT0.zw, r11.xxxy
add oFog.x, r10.y, r9.z
)";

// The fields follow SKINNED_DECLARATION's elements for v0, v1, v2, v3, v5 and v6: 12 + 12 + 8 + 4
// + 16 + 8 = 60 bytes with no padding. This is the stride passed to both the capture and the draw.
struct SkinnedVertex {
  float position[3];
  float normal[3];
  float uv[2];
  int16_t bones[2];
  float weights[4];
  float extra[2];
};

// Nothing feeds v4. The two shorts of v3 carry the bone register numbers that the shader loads
// into a0.
const DWORD SKINNED_DECLARATION[] = {D3DVSD_STREAM(0),
                                     D3DVSD_REG(0, D3DVSDT_FLOAT3),
                                     D3DVSD_REG(1, D3DVSDT_FLOAT3),
                                     D3DVSD_REG(2, D3DVSDT_FLOAT2),
                                     D3DVSD_REG(3, D3DVSDT_SHORT2),
                                     D3DVSD_REG(5, D3DVSDT_FLOAT4),
                                     D3DVSD_REG(6, D3DVSDT_FLOAT2),
                                     D3DVSD_END()};

// Maps crt_rand's result linearly onto low..high, so 0 gives low and 32767 gives high. The fixed
// seed set in the test makes each run draw the same numbers.
float random_float(const float low, const float high) {
  return low + (high - low) * static_cast<float>(crt_rand()) / 32767.f;
}

// The tolerance is an absolute 1e-3 plus 1e-4 of the CPU value; for b = 100 the allowed gap is
// 0.011.
bool near(const float a, const float b) { return std::fabs(a - b) <= 1e-3f + 1e-4f * std::fabs(b); }

} // namespace

TEST(VertexShaderOnGl, TheTranslationAgreesWithTheCpuOnRandomVerticesAndConstants) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(64, 48));
  std::string errors;
  const std::vector<DWORD> tokens = assemble(SKINNING_TEXT, &errors);
  ASSERT_FALSE(tokens.empty()) << errors;
  DWORD handle = 0;
  ASSERT_EQ(t.device->CreateVertexShader(SKINNED_DECLARATION, tokens.data(), &handle, 0), D3D_OK);
  // A created shader's handle is odd, the bit that separates it from an FVF code passed to
  // SetVertexShader.
  EXPECT_EQ(handle & 1u, 1u);

  crt_srand(1234);
  VsProgram program;
  ASSERT_EQ(vs_decode(tokens.data(), tokens.size(), program, nullptr, nullptr), 0);
  VsDeclaration decl;
  ASSERT_EQ(vs_parse_declaration(SKINNED_DECLARATION, std::size(SKINNED_DECLARATION), decl, nullptr), 0);
  // Each of four rounds uses new constants and 64 new vertices. The decoded program and
  // declaration are shared by every round.
  for (int round = 0; round < 4; ++round) {
    float constants[VS_CONSTANTS][4];
    for (auto& reg : constants)
      for (float& v : reg) v = random_float(-2.f, 2.f);
    // lit's power of a small base stays in range, as lighting gives it.
    set(constants[91], random_float(0.f, 1.f), random_float(0.2f, 1.f), 0.f, random_float(0.f, 4.f));
    // All registers are uploaded each round, so the GL run sees the same array that the CPU run
    // reads.
    ASSERT_EQ(t.device->SetVertexShaderConstant(0, constants, VS_CONSTANTS), D3D_OK);
    std::vector<SkinnedVertex> vertices(64);
    for (SkinnedVertex& v : vertices) {
      for (float& f : v.position) f = random_float(-5.f, 5.f);
      for (float& f : v.normal) f = random_float(-1.f, 1.f);
      for (float& f : v.uv) f = random_float(-3.f, 3.f);
      // Bone registers 0..69 in steps of 3; sometimes past the palette, which reads zeros.
      v.bones[0] = static_cast<int16_t>(3 * (crt_rand() % 24));
      // About one vertex in eight gets bone 200, whose rows c200..c202 lie past the constants and
      // read as zero. The short-circuit calls crt_rand once or twice, so the order of these calls
      // matters for reproducing a failure.
      v.bones[1] = static_cast<int16_t>(crt_rand() % 8 == 0 ? 200 : 3 * (crt_rand() % 24));
      // Weights of at least 0.1 keep rcp of v5.z and rsq of v5.w finite.
      for (float& f : v.weights) f = random_float(0.1f, 1.f);
      v.extra[0] = random_float(-3.f, 3.f);
      // extra[1] is v6.y, the input of log and logp, and is kept at 0.2 or more so neither sees
      // zero.
      v.extra[1] = random_float(0.2f, 8.f);
    }
    std::vector<VsOutput> gl;
    // The shader runs on GL for every vertex and its outputs come back. The CPU side reads the
    // same bytes through the parsed declaration and runs the decoded program with the same
    // constants.
    ASSERT_EQ(d3d8_capture_vertex_shader(t.device, handle, vertices.data(),
                                         static_cast<UINT>(vertices.size()), sizeof(SkinnedVertex), gl),
              D3D_OK);
    ASSERT_EQ(gl.size(), vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      float inputs[VS_INPUTS][4];
      vs_read_vertex(decl, reinterpret_cast<const BYTE*>(&vertices[i]), inputs);
      VsOutput cpu;
      vs_execute(program, constants, inputs, cpu);
      for (int c = 0; c < 4; ++c) {
        // Position, diffuse, specular, texcoord 0 and fog are compared, which are all the outputs
        // SKINNING_TEXT writes.
        EXPECT_PRED2(near, gl[i].position[c], cpu.position[c]) << "vertex " << i << " position " << c;
        EXPECT_PRED2(near, gl[i].diffuse[c], cpu.diffuse[c]) << "vertex " << i << " diffuse " << c;
        EXPECT_PRED2(near, gl[i].specular[c], cpu.specular[c]) << "vertex " << i << " specular " << c;
        EXPECT_PRED2(near, gl[i].texcoord[0][c], cpu.texcoord[0][c]) << "vertex " << i << " texcoord " << c;
      }
      EXPECT_PRED2(near, gl[i].fog, cpu.fog) << "vertex " << i;
    }
  }
}

TEST(VertexShaderOnGl, ASkinnedQuadDrawsWhereAndInTheColourTheCpuGives) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(64, 48));
  IDirect3DDevice8* const dev = t.device;
  const std::vector<DWORD> tokens = assemble(SKINNING_TEXT);
  ASSERT_FALSE(tokens.empty());
  DWORD handle = 0;
  ASSERT_EQ(dev->CreateVertexShader(SKINNED_DECLARATION, tokens.data(), &handle, 0), D3D_OK);

  // Bone 0 (c0-c2) stays, bone 1 (c3-c5) moves half a unit along x; the
  // quad is in clip space already; one light straight at it.
  float c[VS_CONSTANTS][4] = {};
  set(c[0], 1, 0, 0, 0);
  set(c[1], 0, 1, 0, 0);
  set(c[2], 0, 0, 1, 0);
  set(c[3], 1, 0, 0, 0.5f);
  set(c[4], 0, 1, 0, 0);
  set(c[5], 0, 0, 1, 0);
  // With c72..c75 set to identity, oPos equals the blended position.
  for (int i = 0; i < 4; ++i) c[72 + i][i] = 1.f;
  set(c[76], 0, 0, 1, 0);
  set(c[77], 0, 1, 0, 0);
  set(c[78], 1, 0, 0, 0);
  set(c[80], 0.6f, 0.1f, 0.f, 0.1f); // red = 0.6 x light 0 + ambient 0.1
  set(c[81], 0.2f, 0.f, 0.f, 0.05f);
  set(c[82], 0.3f, 0.5f, 0.f, 0.f);
  set(c[95], 0, 0.5f, 0.5f, 1);
  ASSERT_EQ(dev->SetVertexShaderConstant(0, c, VS_CONSTANTS), D3D_OK);

  // For corner (-0.5, 0.5, 0.5, w 1), bone 0 returns it unchanged and bone 1 adds 0.5 to x, giving
  // x 0; half of each gives x -0.25 and y 0.5. Corner (0.5, -0.5) goes to 0.5 × 0.5 + 0.5 × 1 =
  // 0.75, so the quad spans clip x -0.25..0.75.
  SkinnedVertex quad[4] = {};
  const float corners[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
  for (int i = 0; i < 4; ++i) {
    set3(quad[i].position, corners[i][0], corners[i][1], 0.5f);
    // Normal (0, 0.6, 0.8) passes both identity rotations unchanged. Dotting it with c76..c78
    // gives (0.8, 0.6, 0, 1), and c80..c82 then make oD0 (0.64, 0.21, 0.54), about 163, 54 and 138
    // out of 255.
    set3(quad[i].normal, 0, 0.6f, 0.8f);
    quad[i].bones[0] = 0;
    quad[i].bones[1] = 3;
    set(quad[i].weights, 0.5f, 0.5f, 1, 1);
    // extra[1] is v6.y, the input of log and logp; a value of 1 keeps it off zero, as the weights'
    // z and w of 1 do for rcp and rsq.
    quad[i].extra[1] = 1.f;
  }
  // Culling is off so the quad draws whichever way its corners wind, and depth is off so the
  // cleared depth plays no part.
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
  ASSERT_EQ(dev->SetVertexShader(handle), D3D_OK);
  ASSERT_EQ(dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(SkinnedVertex)), D3D_OK);

  // The expected screen colour comes from a CPU run of the first corner. Every corner shares the
  // same normal and bones, so the colour is the same across the quad.
  VsProgram program;
  ASSERT_EQ(vs_decode(tokens.data(), tokens.size(), program, nullptr, nullptr), 0);
  VsDeclaration decl;
  ASSERT_EQ(vs_parse_declaration(SKINNED_DECLARATION, std::size(SKINNED_DECLARATION), decl, nullptr), 0);
  float inputs[VS_INPUTS][4];
  vs_read_vertex(decl, reinterpret_cast<const BYTE*>(&quad[0]), inputs);
  VsOutput cpu;
  vs_execute(program, c, inputs, cpu);
  EXPECT_NEAR(cpu.position[0], -0.25f, 1e-6f); // blended half way to the moved bone
  // Clamps to 0..1 and rounds to 0..255; for example, 0.64 becomes 163.
  const auto channel = [](const float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  const uint32_t expected =
      0xFF000000u | channel(cpu.diffuse[0]) << 16 | channel(cpu.diffuse[1]) << 8 | channel(cpu.diffuse[2]);
  // The expected colour is not black, so the inside checks cannot pass on the clear colour.
  EXPECT_NE(expected & 0xFFFFFF, 0u);
  // Clip x -0.25..0.75 and y -0.5..0.5 cover columns 24..55 and rows 12..35.
  for (const auto& [x, y, inside] :
       {std::tuple{24u, 12u, true}, std::tuple{55u, 35u, true}, std::tuple{40u, 24u, true},
        std::tuple{23u, 24u, false}, std::tuple{56u, 24u, false}, std::tuple{40u, 11u, false},
        std::tuple{40u, 36u, false}})
    EXPECT_TRUE(test_support::colours_near(t.Pixel(x, y), inside ? expected : 0xFF000000u, 2))
        << x << "," << y << ": " << std::hex << t.Pixel(x, y) << " expected "
        << (inside ? expected : 0xFF000000u);
}

TEST(VertexShaderDevice, HandlesConstantsAndResetFollowDirect3D) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32, D3DFMT_X8R8G8B8, true));
  IDirect3DDevice8* const dev = t.device;
  // def c90 and the declaration's c91 are the two constants that SetVertexShader must load; c91's
  // x is checked as 5 below.
  const std::vector<DWORD> tokens = assemble("vs.1.1\ndef c90, 1, 2, 3, 4\nmov oPos, v0\n");
  const DWORD declaration[] = {
      D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3), D3DVSD_CONST(91, 1), 0x40A00000u, 0, 0, 0,
      D3DVSD_END()};
  DWORD handle = 0;
  ASSERT_EQ(dev->CreateVertexShader(declaration, tokens.data(), &handle, D3DUSAGE_SOFTWAREPROCESSING),
            D3D_OK);
  // The count helper reads how many shaders the device holds, which is one after the first create.
  EXPECT_EQ(d3d8_vertex_shader_count(dev), 1u);
  DWORD other0 = 0;
  // Null function tokens are refused, and so is the D3DUSAGE_RENDERTARGET usage.
  EXPECT_EQ(dev->CreateVertexShader(declaration, nullptr, &other0, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->CreateVertexShader(declaration, tokens.data(), &other0, D3DUSAGE_RENDERTARGET),
            D3DERR_INVALIDCALL);

  // Setting the shader loads its def and declaration constants.
  ASSERT_EQ(dev->SetVertexShader(handle), D3D_OK);
  DWORD current = 0;
  dev->GetVertexShader(&current);
  EXPECT_EQ(current, handle);
  float got[2][4] = {};
  // c90 holds its def (1, 2, 3, 4) and c91 holds the declaration's value.
  ASSERT_EQ(dev->GetVertexShaderConstant(90, got, 2), D3D_OK);
  EXPECT_EQ(got[0][3], 4.f);
  EXPECT_EQ(got[1][0], 5.f);

  // The register range is checked.
  const float four[4] = {1, 2, 3, 4};
  // The last register is c95. One register from 95 fits; two from 95, or any from 96, go past the
  // end, and three from 94 would read c94..c96.
  EXPECT_EQ(dev->SetVertexShaderConstant(95, four, 1), D3D_OK);
  EXPECT_EQ(dev->SetVertexShaderConstant(95, four, 2), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->SetVertexShaderConstant(96, four, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->GetVertexShaderConstant(94, got, 3), D3DERR_INVALIDCALL);

  // A vertex-state block keeps the constants and the shader.
  DWORD block = 0;
  // The block is captured while the shader is set and c95 holds (1, 2, 3, 4). After c95 is zeroed
  // and an FVF is set, applying the block must bring both back.
  ASSERT_EQ(dev->CreateStateBlock(D3DSBT_VERTEXSTATE, &block), D3D_OK);
  const float zero[4] = {};
  dev->SetVertexShaderConstant(95, zero, 1);
  dev->SetVertexShader(D3DFVF_XYZ);
  ASSERT_EQ(dev->ApplyStateBlock(block), D3D_OK);
  dev->GetVertexShader(&current);
  EXPECT_EQ(current, handle);
  dev->GetVertexShaderConstant(95, got, 1);
  EXPECT_EQ(got[0][2], 3.f);

  // A deleted handle is refused; a Reset takes every shader with it.
  DWORD other = 0;
  // A second create from the same inputs gets its own handle.
  ASSERT_EQ(dev->CreateVertexShader(declaration, tokens.data(), &other, 0), D3D_OK);
  EXPECT_NE(other, handle);
  EXPECT_EQ(dev->DeleteVertexShader(other), D3D_OK);
  EXPECT_EQ(dev->DeleteVertexShader(other), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->SetVertexShader(other), D3DERR_INVALIDCALL);
  D3DPRESENT_PARAMETERS params = t.params;
  // A Reset with the device's own parameters drops every shader. The count falls to 0, the old
  // handle is refused and the current shader reads 0.
  ASSERT_EQ(dev->Reset(&params), D3D_OK);
  EXPECT_EQ(d3d8_vertex_shader_count(dev), 0u);
  EXPECT_EQ(dev->SetVertexShader(handle), D3DERR_INVALIDCALL);
  dev->GetVertexShader(&current);
  EXPECT_EQ(current, 0u);
}

// A declaration without elements reads no bytes of a vertex: with a stream
// of stride 0 the vertex count of the buffer would be a division by zero.
TEST(VertexShaderDevice, ADrawFromAStreamOfStrideZeroIsRefused) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32, D3DFMT_X8R8G8B8, true));
  IDirect3DDevice8* const dev = t.device;
  const std::vector<DWORD> tokens = assemble("vs.1.1\nmov oPos, c0\n");
  // This stream has no elements, so its stride is 0 and no bytes are read.
  const DWORD declaration[] = {D3DVSD_STREAM(0), D3DVSD_END()};
  DWORD handle = 0;
  ASSERT_EQ(dev->CreateVertexShader(declaration, tokens.data(), &handle, 0), D3D_OK);
  IDirect3DVertexBuffer8* vb = nullptr;
  IDirect3DIndexBuffer8* ib = nullptr;
  // The vertex buffer is 64 bytes; with a stride of 4 that is 16 vertices, enough for the three
  // that each draw uses.
  ASSERT_EQ(dev->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &vb), D3D_OK);
  ASSERT_EQ(dev->CreateIndexBuffer(6 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
  ASSERT_EQ(dev->SetVertexShader(handle), D3D_OK);
  dev->SetIndices(ib, 0);
  dev->SetStreamSource(0, vb, 0);
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
  // With a stride the same draws go.
  dev->SetStreamSource(0, vb, 4);
  EXPECT_EQ(dev->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3D_OK);
  EXPECT_EQ(dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
  // The buffers are unbound before they are released.
  dev->SetStreamSource(0, nullptr, 0);
  dev->SetIndices(nullptr, 0);
  vb->Release();
  ib->Release();
}
