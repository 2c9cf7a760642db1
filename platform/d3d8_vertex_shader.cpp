/*
 * Decodes Direct3D 8 vertex shader tokens into a VsProgram, then either interprets that program on
 * the CPU one vertex at a time or turns it into GLSL 330 source. It also parses vertex
 * declarations and unpacks raw vertex bytes into input registers. vs_decode checks every token and
 * records the instructions, the def constants, and bit masks of the inputs read, temps used and
 * outputs written; vs_glsl uses those masks to declare only what is needed. vs_apply_definitions
 * copies def constants into the caller's constant table, which vs_execute reads through a Machine.
 * The GLSL helpers copy the CPU's edge-case results so both paths agree.
 */
#include "platform/d3d8_vertex_shader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// One row per accepted opcode: its mnemonic and how many source tokens follow its destination
// token.
struct OpcodeInfo {
  uint16_t opcode;
  const char* name;
  int sources;
};

const OpcodeInfo OPCODES[] = {
    {VS_OP_NOP, "nop", 0},   {VS_OP_MOV, "mov", 1},   {VS_OP_ADD, "add", 2},   {VS_OP_SUB, "sub", 2},
    {VS_OP_MAD, "mad", 3},   {VS_OP_MUL, "mul", 2},   {VS_OP_RCP, "rcp", 1},   {VS_OP_RSQ, "rsq", 1},
    {VS_OP_DP3, "dp3", 2},   {VS_OP_DP4, "dp4", 2},   {VS_OP_MIN, "min", 2},   {VS_OP_MAX, "max", 2},
    {VS_OP_SLT, "slt", 2},   {VS_OP_SGE, "sge", 2},   {VS_OP_EXP, "exp", 1},   {VS_OP_LOG, "log", 1},
    {VS_OP_LIT, "lit", 1},   {VS_OP_DST, "dst", 2},   {VS_OP_FRC, "frc", 1},   {VS_OP_M4X4, "m4x4", 2},
    {VS_OP_M4X3, "m4x3", 2}, {VS_OP_M3X4, "m3x4", 2}, {VS_OP_M3X3, "m3x3", 2}, {VS_OP_M3X2, "m3x2", 2},
    {VS_OP_EXPP, "expp", 1}, {VS_OP_LOGP, "logp", 1}, {VS_OP_DEF, "def", 0},
};

// Linear search of OPCODES; nullptr marks an opcode the decoder rejects.
const OpcodeInfo* opcode_info(const uint16_t opcode) {
  for (const OpcodeInfo& info : OPCODES)
    if (info.opcode == opcode) return &info;
  return nullptr;
}

// Rows and the dot product of a matrix macro: m4x3 is three dp4 rows.
bool matrix_shape(const uint16_t opcode, int& rows, int& width) {
  // Rows are the dot products written to x, y, z, w in turn, and width is 3 or 4 components per
  // dot; m3x2 fills only x and y.
  switch (opcode) {
  case VS_OP_M4X4:
    rows = 4, width = 4;
    return true;
  case VS_OP_M4X3:
    rows = 3, width = 4;
    return true;
  case VS_OP_M3X4:
    rows = 4, width = 3;
    return true;
  case VS_OP_M3X3:
    rows = 3, width = 3;
    return true;
  case VS_OP_M3X2:
    rows = 2, width = 3;
    return true;
  default:
    return false;
  }
}

// Always returns false so validators can write return fail(...); a null error just drops the
// reason.
bool fail(std::string* const error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// Counts of registers per type; 0 for any other type, so every index of it fails the range check.
UINT register_limit(const VsRegisterType type) {
  switch (type) {
  case VS_REG_TEMP:
    return VS_TEMPS;
  case VS_REG_INPUT:
    return VS_INPUTS;
  case VS_REG_CONST:
    return VS_CONSTANTS;
  case VS_REG_ADDRESS:
    return 1;
  case VS_REG_RASTOUT:
    return 3;
  case VS_REG_ATTROUT:
    return 2;
  case VS_REG_TEXCRDOUT:
    return VS_TEXCOORDS;
  default:
    return 0;
  }
}

// Type is bits 28 to 30, the write mask bits 16 to 19 (bit 0 is x); inputs, constants and types
// past texture outputs are refused.
bool decode_dest(const DWORD token, VsDest& dest, std::string* const error) {
  if ((token & VS_PARAM) == 0) return fail(error, "a destination token lacks its marker bit");
  const DWORD type = (token >> 28) & 7;
  dest.type = static_cast<VsRegisterType>(type);
  dest.index = static_cast<uint16_t>(token & VS_REGNUM_MASK);
  dest.mask = static_cast<uint8_t>((token >> 16) & 0xF);
  // The range check below relies on this one, since register_limit gives 0 only for types refused
  // here.
  if (type == VS_REG_INPUT || type == VS_REG_CONST || type > VS_REG_TEXCRDOUT)
    return fail(error, "register type " + std::to_string(type) + " cannot be written");
  if (dest.index >= register_limit(dest.type))
    return fail(error, "destination register " + std::to_string(dest.index) + " is out of range");
  if (token & VS_RELATIVE) return fail(error, "a destination cannot be addressed through a0");
  if (dest.mask == 0) return fail(error, "a destination writes no component");
  if (type == VS_REG_ADDRESS && dest.mask != 1) return fail(error, "a0 has only its x component");
  // Rasterizer output 0 is the position and may take any mask; outputs 1 and 2 are scalars.
  if (type == VS_REG_RASTOUT && dest.index != 0 && dest.mask != 1)
    return fail(error, "oFog and oPts have only their x component");
  return true;
}

// The modifier sits in bits 24 to 27 and only none or negate pass; only temps, inputs and
// constants can be read.
bool decode_source(const DWORD token, VsSource& source, std::string* const error) {
  if ((token & VS_PARAM) == 0) return fail(error, "a source token lacks its marker bit");
  const DWORD type = (token >> 28) & 7;
  const DWORD modifier = (token >> 24) & 0xF;
  if (type != VS_REG_TEMP && type != VS_REG_INPUT && type != VS_REG_CONST)
    return fail(error, "register type " + std::to_string(type) + " cannot be read");
  if (modifier > VS_MODIFIER_NEGATE)
    return fail(error, "unknown source modifier " + std::to_string(modifier));
  source.type = static_cast<VsRegisterType>(type);
  source.index = static_cast<uint16_t>(token & VS_REGNUM_MASK);
  source.negate = modifier == VS_MODIFIER_NEGATE;
  source.relative = (token & VS_RELATIVE) != 0;
  // Two bits per component from bit 16: component c reads source component swizzle[c], so a token
  // with bits 16 to 23 clear reads .xxxx.
  for (int c = 0; c < 4; ++c) source.swizzle[c] = static_cast<uint8_t>((token >> (16 + 2 * c)) & 3);
  if (source.relative && type != VS_REG_CONST) return fail(error, "only constants are addressed through a0");
  // A relative read may start anywhere: a0 moves it, and the read is checked then.
  if (!source.relative && source.index >= register_limit(source.type))
    return fail(error, "source register " + std::to_string(source.index) + " is out of range");
  return true;
}

// Maps a destination to its VS_OUT_* flag; texture outputs take one bit each, shifted up from
// TEXCOORD0 by index.
uint32_t output_bit(const VsDest& dest) {
  switch (dest.type) {
  case VS_REG_RASTOUT:
    return dest.index == 0 ? VS_OUT_POSITION : dest.index == 1 ? VS_OUT_FOG : VS_OUT_POINT_SIZE;
  case VS_REG_ATTROUT:
    return dest.index == 0 ? VS_OUT_DIFFUSE : VS_OUT_SPECULAR;
  case VS_REG_TEXCRDOUT:
    return VS_OUT_TEXCOORD0 << dest.index;
  default:
    return 0;
  }
}

// Reinterprets the bits of a def or declaration token as a float without conversion.
float bits_to_float(const DWORD bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// ---------------------------------------------------------------------------
// The CPU

struct Machine {
  // Temps, the address register, and every output in the order dest_register indexes them.
  float r[VS_TEMPS][4] = {};
  int a0 = 0;
  float out[3 + 2 + VS_TEXCOORDS][4] = {}; // oPos oFog oPts oD0 oD1 oT0..
  // c and v are borrowed for one vs_execute call and never written.
  const float (*c)[4];
  const float (*v)[4];
};

// rowOffset picks a matrix macro's later rows; a constant index that lands outside the table after
// rowOffset and a0 reads zeros, e.g. c2 relative with a0 = -5 gives index -3 and reads (0, 0, 0,
// 0).
void read_source(const Machine& m, const VsSource& s, const int rowOffset, float value[4]) {
  const float* reg = nullptr;
  static const float zero[4] = {0.f, 0.f, 0.f, 0.f};
  switch (s.type) {
  case VS_REG_TEMP:
    reg = m.r[s.index];
    break;
  case VS_REG_INPUT:
    reg = m.v[s.index];
    break;
  default: {
    const long index = static_cast<long>(s.index) + rowOffset + (s.relative ? m.a0 : 0);
    reg = index >= 0 && index < static_cast<long>(VS_CONSTANTS) ? m.c[index] : zero;
    break;
  }
  }
  // Negation is applied after the swizzle, per component.
  for (int i = 0; i < 4; ++i) value[i] = s.negate ? -reg[s.swizzle[i]] : reg[s.swizzle[i]];
}

// Outputs sit in out as 0 to 2 rasterizer, 3 and 4 colors, 5 on texture coordinates; a0 has no row
// and gives nullptr.
float* dest_register(Machine& m, const VsDest& d) {
  switch (d.type) {
  case VS_REG_TEMP:
    return m.r[d.index];
  case VS_REG_RASTOUT:
    return m.out[d.index];
  case VS_REG_ATTROUT:
    return m.out[3 + d.index];
  case VS_REG_TEXCRDOUT:
    return m.out[5 + d.index];
  default:
    return nullptr;
  }
}

// Sums n products starting from the first, so n is 3 for dp3 and m3xN and 4 otherwise.
float dot(const float* a, const float* b, const int n) {
  float s = a[0] * b[0];
  for (int i = 1; i < n; ++i) s += a[i] * b[i];
  return s;
}

// Exactly 1 stays exactly 1, and 0 gives FLT_MAX rather than infinity; rsq takes the magnitude
// first, so rsq of -4 is 0.5.
float reciprocal(const float x) { return x == 1.f ? 1.f : x == 0.f ? FLT_MAX : 1.f / x; }
float reciprocal_root(const float x) {
  const float a = std::fabs(x);
  return a == 1.f ? 1.f : a == 0.f ? FLT_MAX : 1.f / std::sqrt(a);
}
// Log of zero is -FLT_MAX rather than minus infinity, and negative inputs use their magnitude.
float log2_of(const float x) {
  const float a = std::fabs(x);
  return a == 0.f ? -FLT_MAX : std::log2(a);
}

// Evaluates one instruction into result, then stores only the masked components; a matrix macro's
// second source is read inside the matrix loop instead, once per row.
void run(Machine& m, const VsInstruction& in) {
  float a[4] = {}, b[4] = {}, c[4] = {}, result[4] = {};
  const int sources = vs_source_count(in.opcode);
  if (sources > 0) read_source(m, in.source[0], 0, a);
  int rows = 0, width = 0;
  const bool matrix = matrix_shape(in.opcode, rows, width);
  if (sources > 1 && !matrix) read_source(m, in.source[1], 0, b);
  if (sources > 2) read_source(m, in.source[2], 0, c);
  // The scalar is taken after swizzle and negate, so rcp r0.x gives 1 / r0.x when the swizzle is
  // .xxxx.
  const float w = a[3]; // scalar operations take the last swizzle component
  switch (in.opcode) {
  case VS_OP_MOV:
    std::memcpy(result, a, sizeof result);
    break;
  case VS_OP_ADD:
    for (int i = 0; i < 4; ++i) result[i] = a[i] + b[i];
    break;
  case VS_OP_SUB:
    for (int i = 0; i < 4; ++i) result[i] = a[i] - b[i];
    break;
  case VS_OP_MAD:
    for (int i = 0; i < 4; ++i) result[i] = a[i] * b[i] + c[i];
    break;
  case VS_OP_MUL:
    for (int i = 0; i < 4; ++i) result[i] = a[i] * b[i];
    break;
  case VS_OP_RCP:
    std::fill(result, result + 4, reciprocal(w));
    break;
  case VS_OP_RSQ:
    std::fill(result, result + 4, reciprocal_root(w));
    break;
  case VS_OP_DP3:
    std::fill(result, result + 4, dot(a, b, 3));
    break;
  case VS_OP_DP4:
    std::fill(result, result + 4, dot(a, b, 4));
    break;
  case VS_OP_MIN:
    // Written with < and >= so that when a comparison fails, as with NaN, the second operand is
    // chosen; min_d3d and max_d3d do the same in GLSL.
    for (int i = 0; i < 4; ++i) result[i] = a[i] < b[i] ? a[i] : b[i];
    break;
  case VS_OP_MAX:
    for (int i = 0; i < 4; ++i) result[i] = a[i] >= b[i] ? a[i] : b[i];
    break;
  case VS_OP_SLT:
    for (int i = 0; i < 4; ++i) result[i] = a[i] < b[i] ? 1.f : 0.f;
    break;
  case VS_OP_SGE:
    for (int i = 0; i < 4; ++i) result[i] = a[i] >= b[i] ? 1.f : 0.f;
    break;
  case VS_OP_EXP:
    std::fill(result, result + 4, std::exp2(w));
    break;
  case VS_OP_LOG:
    std::fill(result, result + 4, log2_of(w));
    break;
  case VS_OP_EXPP: {
    // For w = 2.5: f = 2, result = (4, 0.5, 2^2.5 ≈ 5.657, 1).
    const float f = std::floor(w);
    result[0] = std::exp2(f);
    result[1] = w - f;
    result[2] = std::exp2(w);
    result[3] = 1.f;
    break;
  }
  case VS_OP_LOGP: {
    // For w = 10: l ≈ 3.32, e = 3, result = (3, 10 / 8 = 1.25, 3.32, 1); w = 0 gives -FLT_MAX in
    // x, y and z.
    const float l = log2_of(w);
    const float e = std::floor(l);
    result[0] = l == -FLT_MAX ? -FLT_MAX : e;
    result[1] = l == -FLT_MAX ? -FLT_MAX : std::fabs(w) / std::exp2(e);
    result[2] = l;
    result[3] = 1.f;
    break;
  }
  case VS_OP_LIT: {
    // Result is (1, x if x > 0 else 0, y to the clamped power w only when x and y are both
    // positive, 1); e.g. (0.5, 0.25, any, 2) gives (1, 0.5, 0.0625, 1).
    result[0] = 1.f;
    result[3] = 1.f;
    if (a[0] > 0.f) {
      result[1] = a[0];
      const float power = std::clamp(a[3], -127.9961f, 127.9961f);
      if (a[1] > 0.f) result[2] = std::pow(a[1], power);
    }
    break;
  }
  case VS_OP_DST:
    // Takes y from the product of both sources, z from the first and w from the second.
    result[0] = 1.f;
    result[1] = a[1] * b[1];
    result[2] = a[2];
    result[3] = b[3];
    break;
  case VS_OP_FRC:
    for (int i = 0; i < 4; ++i) result[i] = a[i] - std::floor(a[i]);
    break;
  default:
    // Each row reads the constant at source index + row, e.g. m4x3 r0, v0, c4 dots v0 with c4, c5
    // and c6 into x, y and z; result's w stays 0 but is stored only if the mask asks.
    if (matrix) {
      for (int row = 0; row < rows; ++row) {
        read_source(m, in.source[1], row, b);
        result[row] = dot(a, b, width);
      }
    }
    break;
  }
  // Only mov reaches here, so a[0] is the value; it is floored after clamping to ±1e6 to stay
  // within int, e.g. -1.5 gives a0 = -2.
  if (in.dest.type == VS_REG_ADDRESS) {
    m.a0 = static_cast<int>(std::floor(std::clamp(a[0], -1e6f, 1e6f)));
    return;
  }
  float* const d = dest_register(m, in.dest);
  if (d == nullptr) return;
  // Masked-out components keep their previous value, so partial writes to the same register
  // combine.
  for (int i = 0; i < 4; ++i)
    if (in.dest.mask & (1u << i)) d[i] = result[i];
}

// ---------------------------------------------------------------------------
// GLSL

const char COMPONENTS[] = "xyzw";

// Builds the swizzle letters of a write mask, e.g. 0b0101 gives "xz".
std::string mask_of(const uint8_t mask) {
  std::string s;
  for (int i = 0; i < 4; ++i)
    if (mask & (1u << i)) s += COMPONENTS[i];
  return s;
}

// Turns a source into a GLSL vec4 expression; relative reads go through k(), which returns zeros
// out of range, matching read_source.
std::string glsl_source(const VsSource& s, const int rowOffset = 0) {
  std::string base;
  switch (s.type) {
  case VS_REG_TEMP:
    base = "r" + std::to_string(s.index);
    break;
  case VS_REG_INPUT:
    base = "i_v" + std::to_string(s.index);
    break;
  default:
    if (s.relative)
      base = "k(a0 + " + std::to_string(s.index + rowOffset) + ")";
    else if (s.index + rowOffset < static_cast<int>(VS_CONSTANTS))
      base = "u_c[" + std::to_string(s.index + rowOffset) + "]";
    else
      base = "vec4(0.0)"; // a matrix macro's rows past c95
    break;
  }
  std::string swizzle = ".";
  for (int i = 0; i < 4; ++i) swizzle += COMPONENTS[s.swizzle[i]];
  // The identity swizzle is left off to keep the emitted expressions short.
  if (swizzle != ".xyzw") base += swizzle;
  return s.negate ? "(-" + base + ")" : base;
}

// Names the locals vs_glsl declares for each destination; anything not temp or colors here is a
// texture output.
std::string glsl_dest(const VsDest& d) {
  switch (d.type) {
  case VS_REG_TEMP:
    return "r" + std::to_string(d.index);
  case VS_REG_RASTOUT:
    return d.index == 0 ? "o_pos" : d.index == 1 ? "o_fog" : "o_pts";
  case VS_REG_ATTROUT:
    return d.index == 0 ? "o_d0" : "o_d1";
  default:
    return "o_t" + std::to_string(d.index);
  }
}

// Emits one GLSL statement; the value is always a full vec4 and the mask is applied by swizzling
// both sides, e.g. r0.xz = (value).xz.
std::string glsl_instruction(const VsInstruction& in) {
  const VsSource* const s = in.source;
  const auto src = [&](const int i) { return glsl_source(s[i]); };
  // Scalar operations read .w of the swizzled source, as the CPU reads a[3].
  const std::string scalar = "(" + src(0) + ").w";
  std::string value; // a vec4 expression
  switch (in.opcode) {
  case VS_OP_MOV:
    value = src(0);
    break;
  case VS_OP_ADD:
    value = src(0) + " + " + src(1);
    break;
  case VS_OP_SUB:
    value = src(0) + " - " + src(1);
    break;
  case VS_OP_MAD:
    value = src(0) + " * " + src(1) + " + " + src(2);
    break;
  case VS_OP_MUL:
    value = src(0) + " * " + src(1);
    break;
  case VS_OP_RCP:
    value = "vec4(rcp_d3d(" + scalar + "))";
    break;
  case VS_OP_RSQ:
    value = "vec4(rsq_d3d(" + scalar + "))";
    break;
  case VS_OP_DP3:
    value = "vec4(dot((" + src(0) + ").xyz, (" + src(1) + ").xyz))";
    break;
  case VS_OP_DP4:
    value = "vec4(dot(" + src(0) + ", " + src(1) + "))";
    break;
  case VS_OP_MIN:
    value = "min_d3d(" + src(0) + ", " + src(1) + ")";
    break;
  case VS_OP_MAX:
    value = "max_d3d(" + src(0) + ", " + src(1) + ")";
    break;
  case VS_OP_SLT:
    value = "vec4(lessThan(" + src(0) + ", " + src(1) + "))";
    break;
  case VS_OP_SGE:
    value = "vec4(greaterThanEqual(" + src(0) + ", " + src(1) + "))";
    break;
  case VS_OP_EXP:
    value = "vec4(exp2(" + scalar + "))";
    break;
  case VS_OP_LOG:
    value = "vec4(log_d3d(" + scalar + "))";
    break;
  case VS_OP_EXPP:
    value = "expp_d3d(" + scalar + ")";
    break;
  case VS_OP_LOGP:
    value = "logp_d3d(" + scalar + ")";
    break;
  case VS_OP_LIT:
    value = "lit_d3d(" + src(0) + ")";
    break;
  case VS_OP_DST:
    value = "dst_d3d(" + src(0) + ", " + src(1) + ")";
    break;
  case VS_OP_FRC:
    value = "fract(" + src(0) + ")";
    break;
  default: {
    int rows = 0, width = 0;
    // Non-matrix opcodes with no case here, such as nop and def, produce no line; vs_decode keeps
    // neither in the code list.
    if (!matrix_shape(in.opcode, rows, width)) return "";
    value = "vec4(";
    // Rows past the macro's count are written as 0.0, as the CPU leaves result components at zero.
    for (int row = 0; row < 4; ++row) {
      if (row > 0) value += ", ";
      if (row >= rows) {
        value += "0.0";
      } else if (width == 4) {
        value += "dot(" + src(0) + ", " + glsl_source(s[1], row) + ")";
      } else {
        value += "dot((" + src(0) + ").xyz, (" + glsl_source(s[1], row) + ").xyz)";
      }
    }
    value += ")";
    break;
  }
  }
  // a0 is declared as an int in main; a0_d3d floors and clamps exactly like run.
  if (in.dest.type == VS_REG_ADDRESS) return "  a0 = a0_d3d((" + value + ").x);\n";
  const std::string d = glsl_dest(in.dest);
  if (in.dest.mask == 0xF) return "  " + d + " = " + value + ";\n";
  const std::string m = mask_of(in.dest.mask);
  return "  " + d + "." + m + " = (" + value + ")." + m + ";\n";
}

} // namespace

// Unknown opcodes read no sources.
int vs_source_count(const uint16_t opcode) {
  const OpcodeInfo* const info = opcode_info(opcode);
  return info != nullptr ? info->sources : 0;
}

// nullptr for unknown opcodes, so callers must check before printing.
const char* vs_opcode_name(const uint16_t opcode) {
  const OpcodeInfo* const info = opcode_info(opcode);
  return info != nullptr ? info->name : nullptr;
}

// Returns 0 on success, -1 with a reason otherwise; program is reset first, so on failure it holds
// only what was decoded before the error, and used is written only on success.
int vs_decode(const DWORD* const tokens, const size_t count, VsProgram& program, size_t* const used,
              std::string* const error) {
  program = VsProgram();
  if (tokens == nullptr || count == 0) {
    fail(error, "no tokens");
    return -1;
  }
  // The first token must be a version token for vs 1.1 or 1.0.
  if (tokens[0] != VS_VERSION_1_1 && tokens[0] != D3DVS_VERSION(1, 0)) {
    fail(error, "not a vs.1.1 program");
    return -1;
  }
  // take refuses to read past count, so every truncated stream fails instead of overrunning.
  size_t at = 1;
  const auto take = [&](DWORD& token) {
    if (at >= count) return false;
    token = tokens[at++];
    return true;
  };
  UINT instructions = 0;
  for (;;) {
    DWORD token = 0;
    if (!take(token)) {
      fail(error, "the program has no end token");
      return -1;
    }
    if (token == VS_END_TOKEN) break;
    const uint16_t opcode = static_cast<uint16_t>(token & 0xFFFF);
    if (opcode == VS_COMMENT_OPCODE) {
      // A comment token carries its length in DWORDs in bits 16 to 30, and those DWORDs are
      // skipped unread.
      const size_t length = (token >> 16) & 0x7FFF;
      if (length > count - at) {
        fail(error, "a comment runs past the program");
        return -1;
      }
      at += length;
      continue;
    }
    // Instruction tokens must use only the low 16 bits for the opcode.
    if ((token & 0xFFFF0000u) != 0) {
      fail(error, "instruction token with unknown control bits");
      return -1;
    }
    const OpcodeInfo* const info = opcode_info(opcode);
    if (info == nullptr) {
      fail(error, "unknown opcode " + std::to_string(opcode));
      return -1;
    }
    // nop and def are not counted against VS_MAX_INSTRUCTIONS.
    if (opcode == VS_OP_NOP) continue;
    if (opcode == VS_OP_DEF) {
      DWORD dest = 0;
      VsConstant constant;
      if (!take(dest)) {
        fail(error, "def is cut short");
        return -1;
      }
      const DWORD type = (dest >> 28) & 7;
      constant.index = static_cast<uint16_t>(dest & VS_REGNUM_MASK);
      // A def names one constant register and is followed by four raw float DWORDs; later defs of
      // the same index are kept too, and applying them in order lets the last win.
      if ((dest & VS_PARAM) == 0 || type != VS_REG_CONST || constant.index >= VS_CONSTANTS) {
        fail(error, "def names no constant register");
        return -1;
      }
      for (float& v : constant.value) {
        DWORD bits = 0;
        if (!take(bits)) {
          fail(error, "def is cut short");
          return -1;
        }
        v = bits_to_float(bits);
      }
      program.definitions.push_back(constant);
      continue;
    }
    if (++instructions > VS_MAX_INSTRUCTIONS) {
      fail(error, "more than " + std::to_string(VS_MAX_INSTRUCTIONS) + " instructions");
      return -1;
    }
    VsInstruction in;
    in.opcode = opcode;
    DWORD dest = 0;
    if (!take(dest)) {
      fail(error, "an instruction is cut short");
      return -1;
    }
    if (!decode_dest(dest, in.dest, error)) return -1;
    // The machine sets a0 from the first source's x, which is only meaningful for mov.
    if (in.dest.type == VS_REG_ADDRESS && opcode != VS_OP_MOV) {
      fail(error, "only mov writes a0");
      return -1;
    }
    for (int i = 0; i < info->sources; ++i) {
      DWORD source = 0;
      if (!take(source)) {
        fail(error, "an instruction is cut short");
        return -1;
      }
      if (!decode_source(source, in.source[i], error)) return -1;
      // Bits record each input and temp touched so vs_glsl declares only those.
      if (in.source[i].type == VS_REG_INPUT)
        program.inputsRead |= static_cast<uint16_t>(1u << in.source[i].index);
      if (in.source[i].type == VS_REG_TEMP)
        program.tempsUsed |= static_cast<uint16_t>(1u << in.source[i].index);
    }
    int rows = 0, width = 0;
    // The machine steps through the matrix rows by index offset, which only constant registers
    // support.
    if (matrix_shape(opcode, rows, width) && in.source[1].type != VS_REG_CONST) {
      fail(error, std::string(info->name) + " takes its matrix from constant registers");
      return -1;
    }
    if (in.dest.type == VS_REG_TEMP) program.tempsUsed |= static_cast<uint16_t>(1u << in.dest.index);
    program.outputsWritten |= output_bit(in.dest);
    program.code.push_back(in);
  }
  // Counts every token consumed including the end token, e.g. a version token followed at once by
  // the end token gives 2.
  if (used != nullptr) *used = at;
  return 0;
}

// Writes each def into the caller's table in program order; indices were checked below
// VS_CONSTANTS during decoding.
void vs_apply_definitions(const VsProgram& program, float (*const constants)[4]) {
  for (const VsConstant& d : program.definitions) std::memcpy(constants[d.index], d.value, sizeof d.value);
}

// Runs the whole program once for one vertex on a zeroed Machine; inputs must hold VS_INPUTS rows,
// as filled by vs_read_vertex.
void vs_execute(const VsProgram& program, const float (*const constants)[4], const float (*const inputs)[4],
                VsOutput& out) {
  Machine m;
  m.c = constants;
  m.v = inputs;
  // Every other output starts at zero when no instruction writes it.
  for (int i = 0; i < 4; ++i) m.out[3][i] = 1.f; // oD0 unwritten is white
  for (const VsInstruction& in : program.code) run(m, in);
  std::memcpy(out.position, m.out[0], sizeof out.position);
  out.fog = m.out[1][0];
  out.pointSize = m.out[2][0];
  std::memcpy(out.diffuse, m.out[3], sizeof out.diffuse);
  std::memcpy(out.specular, m.out[4], sizeof out.specular);
  std::memcpy(out.texcoord, m.out[5], sizeof out.texcoord);
}

// Builds a complete GLSL 330 vertex shader; with capture it also writes the raw, unclamped outputs
// to x_* variables so they can be compared with vs_execute.
std::string vs_glsl(const VsProgram& program, const bool capture) {
  std::string s = "#version 330 core\n";
  for (UINT v = 0; v < VS_INPUTS; ++v)
    if (program.inputsRead & (1u << v))
      s += "layout(location = " + std::to_string(v) + ") in vec4 i_v" + std::to_string(v) + ";\n";
  s += "uniform vec4 u_c[" + std::to_string(VS_CONSTANTS) +
       "];\n"
       "uniform vec4 u_viewport;\n"
       "out vec4 v_diffuse;\n"
       "out vec4 v_specular;\n"
       "out vec2 v_texcoord;\n";
  // These extra outputs are declared only when capture is set, and assigned at the end of main
  // under the same flag.
  if (capture)
    s += "out vec4 x_pos;\nout vec4 x_diffuse;\nout vec4 x_specular;\nout vec4 x_texcoord0;\nout vec4 "
         "x_fog;\n";
  // The helpers give what the CPU gives where GLSL leaves a value open.
  s += "const float FLT_MAX = 3.402823466e38;\n"
       "vec4 k(int i) { return (i >= 0 && i < " +
       std::to_string(VS_CONSTANTS) +
       ") ? u_c[i] : vec4(0.0); }\n"
       "int a0_d3d(float x) { return int(floor(clamp(x, -1e6, 1e6))); }\n"
       "float rcp_d3d(float x) { return x == 1.0 ? 1.0 : (x == 0.0 ? FLT_MAX : 1.0 / x); }\n"
       "float rsq_d3d(float x) { float a = abs(x); return a == 1.0 ? 1.0 : (a == 0.0 ? FLT_MAX : "
       "1.0 / sqrt(a)); }\n"
       "float log_d3d(float x) { float a = abs(x); return a == 0.0 ? -FLT_MAX : log2(a); }\n"
       "vec4 min_d3d(vec4 a, vec4 b) { return mix(b, a, lessThan(a, b)); }\n"
       "vec4 max_d3d(vec4 a, vec4 b) { return mix(b, a, greaterThanEqual(a, b)); }\n"
       "vec4 expp_d3d(float w) { float f = floor(w); return vec4(exp2(f), w - f, exp2(w), 1.0); }\n"
       "vec4 logp_d3d(float w) { float l = log_d3d(w); if (l == -FLT_MAX) return vec4(-FLT_MAX, -FLT_MAX, "
       "-FLT_MAX, 1.0); float e = floor(l); return vec4(e, abs(w) / exp2(e), l, 1.0); }\n"
       "vec4 lit_d3d(vec4 a) { vec4 r = vec4(1.0, 0.0, 0.0, 1.0); if (a.x > 0.0) { r.y = a.x; if (a.y > "
       "0.0) r.z = pow(a.y, clamp(a.w, -127.9961, 127.9961)); } return r; }\n"
       "vec4 dst_d3d(vec4 a, vec4 b) { return vec4(1.0, a.y * b.y, a.z, b.w); }\n"
       "void main() {\n"
       "  int a0 = 0;\n";
  // Temps start at zero and o_d0 at white, the same starting values as the Machine.
  for (UINT r = 0; r < VS_TEMPS; ++r)
    if (program.tempsUsed & (1u << r)) s += "  vec4 r" + std::to_string(r) + " = vec4(0.0);\n";
  s += "  vec4 o_pos = vec4(0.0), o_fog = vec4(0.0), o_pts = vec4(0.0);\n"
       "  vec4 o_d0 = vec4(1.0), o_d1 = vec4(0.0);\n";
  // Every texture output is declared, since instructions may write them whether or not they are
  // used later.
  for (UINT t = 0; t < VS_TEXCOORDS; ++t) s += "  vec4 o_t" + std::to_string(t) + " = vec4(0.0);\n";
  // Instructions are emitted in decode order, one statement each.
  for (const VsInstruction& in : program.code) s += glsl_instruction(in);
  // Direct3D clip space to GL's, as the fixed-function shader does.
  s += "  v_diffuse = clamp(o_d0, 0.0, 1.0);\n"
       "  v_specular = clamp(o_d1, 0.0, 1.0);\n"
       "  v_texcoord = o_t0.xy;\n"
       "  gl_Position = vec4(o_pos.x + o_pos.w / u_viewport.z, -o_pos.y + o_pos.w / u_viewport.w, "
       "2.0 * o_pos.z - o_pos.w, o_pos.w);\n";
  // Copies the raw outputs to the capture variables after the clamped varyings are set, so the
  // clamping does not reach them.
  if (capture)
    s += "  x_pos = o_pos;\n  x_diffuse = o_d0;\n  x_specular = o_d1;\n  x_texcoord0 = o_t0;\n"
         "  x_fog = o_fog;\n";
  s += "}\n";
  return s;
}

// ---------------------------------------------------------------------------
// Declarations

UINT vs_element_size(const DWORD type) {
  // Bytes each declaration data type takes in a vertex; 0 marks a type the parser refuses.
  switch (type) {
  case D3DVSDT_FLOAT1:
  case D3DVSDT_D3DCOLOR:
  case D3DVSDT_UBYTE4:
  case D3DVSDT_SHORT2:
    return 4;
  case D3DVSDT_FLOAT2:
  case D3DVSDT_SHORT4:
    return 8;
  case D3DVSDT_FLOAT3:
    return 12;
  case D3DVSDT_FLOAT4:
    return 16;
  default:
    return 0;
  }
}

// Returns 0 and the stride on reaching the end token, -1 otherwise; only stream 0, stream data,
// constants and zero nop tokens are accepted.
int vs_parse_declaration(const DWORD* const tokens, const size_t count, VsDeclaration& declaration,
                         std::string* const error) {
  declaration = VsDeclaration();
  if (tokens == nullptr) {
    fail(error, "no declaration");
    return -1;
  }
  bool stream = false;
  UINT offset = 0;
  uint16_t fed = 0;
  for (size_t at = 0; at < count;) {
    const DWORD token = tokens[at++];
    if (token == D3DVSD_END()) {
      declaration.stride = offset;
      return 0;
    }
    const DWORD kind = token >> D3DVSD_TOKENTYPESHIFT;
    switch (kind) {
    case D3DVSD_TOKEN_NOP:
      // A nonzero token of the nop kind falls through to the unsupported-token failure.
      if (token != 0) break;
      continue;
    case D3DVSD_TOKEN_STREAM:
      if ((token & 0x0FFFFFFF) != 0 || stream) {
        fail(error, "only one stream, stream 0, is supported");
        return -1;
      }
      stream = true;
      continue;
    case D3DVSD_TOKEN_STREAMDATA: {
      if (!stream) {
        fail(error, "stream data before a stream token");
        return -1;
      }
      // Bit 28 marks a skip: bits 16 to 19 count DWORDs to leave unread in each vertex.
      if (token & 0x10000000) { // a skip of whole DWORDs
        offset += 4 * ((token >> 16) & 0xF);
        continue;
      }
      const DWORD type = (token >> 16) & 0xF;
      const DWORD reg = token & 0x1F;
      const UINT size = vs_element_size(type);
      // Any bit outside the type field and the register field rejects the token.
      if (size == 0 || reg >= VS_INPUTS || (token & 0x0FF0FFE0) != 0) {
        fail(error, "unknown register or data type in the declaration");
        return -1;
      }
      if (fed & (1u << reg)) {
        fail(error, "v" + std::to_string(reg) + " is fed twice");
        return -1;
      }
      fed |= static_cast<uint16_t>(1u << reg);
      // Example: FLOAT3 into v0 then D3DCOLOR into v1 gives offsets 0 and 12 and a stride of 16.
      declaration.elements.push_back(
          {static_cast<uint8_t>(reg), static_cast<uint8_t>(type), static_cast<uint16_t>(offset)});
      offset += size;
      // The 255-byte cap keeps every offset well inside the uint16_t field.
      if (offset > 255) {
        fail(error, "a vertex of more than 255 bytes");
        return -1;
      }
      continue;
    }
    case D3DVSD_TOKEN_CONSTMEM: {
      // Bits 25 to 28 count registers from the first in bits 0 to 6; each takes four float tokens,
      // checked against the tokens left before any are read.
      const DWORD registers = (token >> 25) & 0xF;
      const DWORD first = token & 0x7F;
      if (first + registers > VS_CONSTANTS || registers * 4 > count - at) {
        fail(error, "declaration constants out of range");
        return -1;
      }
      for (DWORD r = 0; r < registers; ++r) {
        VsConstant c;
        c.index = static_cast<uint16_t>(first + r);
        for (float& v : c.value) v = bits_to_float(tokens[at++]);
        declaration.constants.push_back(c);
      }
      continue;
    }
    default:
      break;
    }
    fail(error, "declaration token of kind " + std::to_string(kind) + " is not supported");
    return -1;
  }
  // Running out of tokens before the end token is an error, even when everything before it parsed.
  fail(error, "the declaration has no end token");
  return -1;
}

// Fills every input register for one vertex: unfed registers read (0, 0, 0, 1), and fed ones keep
// those defaults in components their type does not supply.
void vs_read_vertex(const VsDeclaration& declaration, const BYTE* const vertex, float (*const inputs)[4]) {
  for (UINT r = 0; r < VS_INPUTS; ++r) {
    inputs[r][0] = inputs[r][1] = inputs[r][2] = 0.f;
    inputs[r][3] = 1.f;
  }
  for (const VsElement& e : declaration.elements) {
    float* const v = inputs[e.reg];
    const BYTE* const p = vertex + e.offset;
    switch (e.type) {
    case D3DVSDT_FLOAT1:
    case D3DVSDT_FLOAT2:
    case D3DVSDT_FLOAT3:
    case D3DVSDT_FLOAT4:
      // The float types are numbered 0 to 3 in Direct3D 8, so type + 1 is the number of floats
      // copied.
      std::memcpy(v, p, sizeof(float) * (e.type + 1));
      break;
    case D3DVSDT_D3DCOLOR: // bytes B G R A
      // Bytes are stored B, G, R, A in memory and are scaled to 0..1 into x, y, z, w as red,
      // green, blue, alpha.
      v[0] = p[2] / 255.f;
      v[1] = p[1] / 255.f;
      v[2] = p[0] / 255.f;
      v[3] = p[3] / 255.f;
      break;
    case D3DVSDT_UBYTE4:
      // Unsigned bytes are converted unscaled, so they range from 0 to 255.
      for (int i = 0; i < 4; ++i) v[i] = p[i];
      break;
    default: { // SHORT2, SHORT4
      // Signed shorts are converted unscaled; SHORT2 leaves z and w at 0 and 1.
      const int n = e.type == D3DVSDT_SHORT2 ? 2 : 4;
      for (int i = 0; i < n; ++i) {
        int16_t value;
        std::memcpy(&value, p + 2 * i, 2);
        v[i] = value;
      }
      break;
    }
    }
  }
}
