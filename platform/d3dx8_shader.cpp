// The D3DX buffer and the vs.1.1 assembler: text to the tokens of
// d3d8_vertex_shader.h, checked as CreateVertexShader will check them.
#include "platform/d3dx8_shader.h"

#include "platform/d3d8_vertex_shader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds a zero-filled byte vector of the requested size; a zero-size buffer reports a null pointer
// rather than an empty array.
class CD3DXBuffer final : public ComObject<ID3DXBuffer> {
public:
  explicit CD3DXBuffer(const DWORD bytes) : m_data(bytes) {}
  LPVOID GetBufferPointer() override { return m_data.empty() ? nullptr : m_data.data(); }
  DWORD GetBufferSize() override { return static_cast<DWORD>(m_data.size()); }

private:
  std::vector<BYTE> m_data;
};

// Wraps D3DXCreateBuffer and copies the bytes in, returning null if creation fails; the copy is
// skipped for zero bytes because such a buffer has no pointer to write through.
ID3DXBuffer* make_buffer(const void* const data, const size_t bytes) {
  ID3DXBuffer* buffer = nullptr;
  if (FAILED(D3DXCreateBuffer(static_cast<DWORD>(bytes), &buffer))) return nullptr;
  if (bytes > 0) std::memcpy(buffer->GetBufferPointer(), data, bytes);
  return buffer;
}

// One line of source, lower case, comments gone.
struct Line {
  int number;
  std::string text;
};

std::vector<Line> source_lines(const char* const text, const size_t length) {
  std::vector<Line> lines;
  std::string current;
  int number = 1;
  bool block = false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '\0') break;
    if (block) {
      if (c == '*' && i + 1 < length && text[i + 1] == '/') {
        block = false;
        ++i;
      } else if (c == '\n') {
        ++number;
      }
      continue;
    }
    if (c == '/' && i + 1 < length && text[i + 1] == '*') {
      block = true;
      ++i;
      continue;
    }
    // A ';' starts a comment just as "//" does.
    const bool lineComment = c == ';' || (c == '/' && i + 1 < length && text[i + 1] == '/');
    if (lineComment) {
      while (i < length && text[i] != '\n' && text[i] != '\0') ++i;
      // Backing up one lets the loop's ++i land on the newline, so the line is still pushed and
      // counted.
      --i;
      continue;
    }
    if (c == '\n') {
      lines.push_back({number++, current});
      current.clear();
      continue;
    }
    current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The last line is pushed even when the text has no final newline; if the text ends with a
  // newline this adds an empty line, which Run skips.
  lines.push_back({number, current});
  return lines;
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Operands pass through this, so "r0 . x" becomes "r0.x" and the version line may be written as
// "vs . 1 . 1".
std::string without_spaces(const std::string& s) {
  std::string out;
  for (const char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// A whole number of at most four digits; -1 when the text is not one.
int small_number(const std::string& s) {
  // The four-digit cap keeps n below 10000 so it cannot overflow; an empty string gives -1.
  if (s.empty() || s.size() > 4) return -1;
  int n = 0;
  for (const char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Builds one program: Run walks the lines once, and the counters, written-register masks and token
// lists all accumulate in order, so each instance assembles a single source.
class Assembler {
public:
  explicit Assembler(const bool validate) : m_bValidate(validate) {}

  // The first non-empty line must be the version; vs.1.0 and the underscore spellings are
  // accepted, but the version token emitted is always VS_VERSION_1_1. Assembly stops at the first
  // failing line.
  bool Run(const std::vector<Line>& lines) {
    bool version = false;
    for (const Line& line : lines) {
      m_iLine = line.number;
      const std::string text = trim(line.text);
      if (text.empty()) continue;
      if (!version) {
        const std::string v = without_spaces(text);
        if (v != "vs.1.1" && v != "vs_1_1" && v != "vs.1.0" && v != "vs_1_0")
          return Error("the program must start with vs.1.1");
        m_tokens.push_back(VS_VERSION_1_1);
        version = true;
        continue;
      }
      if (!Instruction(text)) return false;
    }
    if (!version) return Error("the program must start with vs.1.1");
    // This check runs only when validating, and the end token is appended only after every line
    // has succeeded.
    if (m_bValidate && (m_uOutputs & VS_OUT_POSITION) == 0) return Error("oPos is never written");
    m_tokens.push_back(VS_END_TOKEN);
    return true;
  }

  const std::vector<DWORD>& Tokens() const { return m_tokens; }
  const std::vector<DWORD>& Constants() const { return m_constants; }
  const std::string& Errors() const { return m_errors; }

private:
  // Prefixes the current source line, as in "(12): error: ...", and returns false so callers can
  // write return Error(...).
  bool Error(const std::string& message) {
    m_errors += "(" + std::to_string(m_iLine) + "): error: " + message + "\n";
    return false;
  }

  // The mnemonic ends at the first whitespace. The rest is split on commas outside square
  // brackets, so "mad r0, v0, c[a0.x+2], r1" gives "mad" and the operands r0, v0, c[a0.x+2] and
  // r1.
  bool Instruction(const std::string& text) {
    size_t split = 0;
    while (split < text.size() && !std::isspace(static_cast<unsigned char>(text[split]))) ++split;
    const std::string name = text.substr(0, split);
    std::vector<std::string> operands;
    std::string rest = trim(text.substr(split));
    if (!rest.empty()) {
      std::string current;
      int depth = 0;
      for (const char c : rest) {
        if (c == '[') ++depth;
        if (c == ']') --depth;
        if (c == ',' && depth == 0) {
          operands.push_back(without_spaces(current));
          current.clear();
        } else {
          current += c;
        }
      }
      // The last operand is kept even when empty, so "mov r0," yields an empty operand that
      // Register rejects.
      operands.push_back(without_spaces(current));
    }
    // def is handled before the opcode lookup and does not count towards the instruction limit.
    if (name == "def") return Definition(operands);
    uint16_t opcode = 0xFFFF;
    // Scans opcodes 0 to 127 for one whose name from vs_opcode_name matches, skipping DEF.
    for (uint16_t op = 0; op < 128; ++op) {
      const char* const known = vs_opcode_name(op);
      if (known != nullptr && name == known && op != VS_OP_DEF) opcode = op;
    }
    if (opcode == 0xFFFF) return Error("unknown instruction '" + name + "'");
    const int sources = vs_source_count(opcode);
    // nop has no destination, emits one token and returns before the instruction counter, so it
    // never counts towards the limit.
    if (opcode == VS_OP_NOP) {
      if (!operands.empty()) return Error("nop takes no operands");
      m_tokens.push_back(VS_OP_NOP);
      return true;
    }
    // The operand count is the opcode's source count plus one for the destination.
    if (static_cast<int>(operands.size()) != sources + 1)
      return Error(name + " takes " + std::to_string(sources + 1) + " operands");
    if (++m_iInstructions > static_cast<int>(VS_MAX_INSTRUCTIONS))
      return Error("more than " + std::to_string(VS_MAX_INSTRUCTIONS) + " instructions");
    VsDest dest;
    if (!Dest(operands[0], dest)) return false;
    if (dest.type == VS_REG_ADDRESS && opcode != VS_OP_MOV) return Error("only mov writes a0");
    VsSource source[3];
    for (int i = 0; i < sources; ++i)
      if (!Source(operands[i + 1], source[i])) return false;
    // Opcodes numbered from M4X4 through M3X2 are treated as the matrix forms, whose second source
    // names the first row of the matrix.
    const bool matrix = opcode >= VS_OP_M4X4 && opcode <= VS_OP_M3X2;
    // This rule is checked even when validation is skipped.
    if (matrix && (source[1].type != VS_REG_CONST || source[1].negate))
      return Error(name + " takes its matrix from constant registers");
    if (m_bValidate && !Validate(opcode, dest, source, sources, matrix)) return false;

    m_tokens.push_back(opcode);
    m_tokens.push_back(vs_dest_token(dest.type, dest.index, dest.mask));
    for (int i = 0; i < sources; ++i) {
      const VsSource& s = source[i];
      // Two bits per slot with x in the lowest bits: .yzwx packs to 1 + (2<<2) + (3<<4) + (0<<6) =
      // 57.
      const UINT swizzle = s.swizzle[0] | (s.swizzle[1] << 2) | (s.swizzle[2] << 4) | (s.swizzle[3] << 6);
      m_tokens.push_back(vs_source_token(s.type, s.index, swizzle, s.negate, s.relative));
    }
    // Written components are recorded only after validation, so "mov r0, r0" fails when r0 was
    // never written before.
    if (dest.type == VS_REG_TEMP) m_written[dest.index] |= dest.mask;
    if (dest.type == VS_REG_ADDRESS) m_bAddress = true;
    if (dest.type == VS_REG_RASTOUT && dest.index == 0) m_uOutputs |= VS_OUT_POSITION;
    return true;
  }

  // Enforces three rules: at most one distinct constant register (the same index read the same way
  // may repeat), at most one input register, and every temp component read must have been written
  // earlier. A relative constant read also needs a0 to be written already.
  bool Validate(const uint16_t opcode, const VsDest& dest, const VsSource* const source, const int sources,
                const bool matrix) {
    int constant = -1, input = -1;
    bool relative = false;
    for (int i = 0; i < sources; ++i) {
      const VsSource& s = source[i];
      if (s.type == VS_REG_CONST) {
        if ((constant >= 0 && (constant != s.index || relative != s.relative)))
          return Error("an instruction reads one constant register at most");
        constant = s.index;
        relative = s.relative;
        if (s.relative && !m_bAddress) return Error("a0 is read before it is written");
      }
      if (s.type == VS_REG_INPUT) {
        if (input >= 0 && input != s.index) return Error("an instruction reads one input register at most");
        input = s.index;
      }
      if (s.type == VS_REG_TEMP) {
        uint8_t needed = 0;
        // The scalar opcodes read only the component that the last swizzle slot selects, so a
        // single-letter swizzle such as .y needs just y.
        const bool scalar = opcode == VS_OP_RCP || opcode == VS_OP_RSQ || opcode == VS_OP_EXP ||
                            opcode == VS_OP_LOG || opcode == VS_OP_EXPP || opcode == VS_OP_LOGP;
        if (scalar) {
          needed = static_cast<uint8_t>(1u << s.swizzle[3]);
        } else if (opcode == VS_OP_DP3 || (matrix && opcode != VS_OP_M4X4 && opcode != VS_OP_M4X3)) {
          for (int c = 0; c < 3; ++c) needed |= static_cast<uint8_t>(1u << s.swizzle[c]);
        } else if (opcode == VS_OP_DP4 || matrix || opcode == VS_OP_LIT || dest.type == VS_REG_ADDRESS) {
          const int n = dest.type == VS_REG_ADDRESS ? 1 : 4;
          for (int c = 0; c < n; ++c) needed |= static_cast<uint8_t>(1u << s.swizzle[c]);
        } else {
          // Other opcodes read only the slots the write mask keeps: "add r2.xz, r0.yxwz" needs
          // slots 0 and 2 of r0, that is y and w.
          for (int c = 0; c < 4; ++c)
            if (dest.mask & (1u << c)) needed |= static_cast<uint8_t>(1u << s.swizzle[c]);
        }
        if ((m_written[s.index] & needed) != needed)
          return Error("r" + std::to_string(s.index) + " is read before it is written");
      }
    }
    return true;
  }

  // Exact names are tried first, then the prefixes in table order; a prefix followed by something
  // that is not a number of at most four digits ends the search as an unknown register. For
  // example "od1" is attribute output 1 and "r" alone is unknown.
  bool Register(const std::string& text, VsRegisterType& type, int& index) {
    struct Named {
      const char* name;
      VsRegisterType type;
      int index;
    };
    static const Named NAMED[] = {{"opos", VS_REG_RASTOUT, 0},
                                  {"ofog", VS_REG_RASTOUT, 1},
                                  {"opts", VS_REG_RASTOUT, 2},
                                  {"a0", VS_REG_ADDRESS, 0}};
    for (const Named& n : NAMED)
      if (text == n.name) {
        type = n.type;
        index = n.index;
        return true;
      }
    struct Prefixed {
      const char* prefix;
      VsRegisterType type;
      UINT limit;
    };
    static const Prefixed PREFIXED[] = {{"od", VS_REG_ATTROUT, 2},
                                        {"ot", VS_REG_TEXCRDOUT, VS_TEXCOORDS},
                                        {"r", VS_REG_TEMP, VS_TEMPS},
                                        {"v", VS_REG_INPUT, VS_INPUTS},
                                        {"c", VS_REG_CONST, VS_CONSTANTS}};
    for (const Prefixed& p : PREFIXED) {
      const size_t length = std::strlen(p.prefix);
      if (text.compare(0, length, p.prefix) != 0) continue;
      const int n = small_number(text.substr(length));
      if (n < 0) break;
      // Each limit is exclusive, so od accepts only 0 and 1.
      if (static_cast<UINT>(n) >= p.limit) return Error("register " + text + " is out of range");
      type = p.type;
      index = n;
      return true;
    }
    return Error("unknown register '" + text + "'");
  }

  // The register is the text before the first '.', and inputs and constants are refused. Mask
  // letters must come in strictly increasing xyzw order, so "r1.xw" gives 1|8 = 9, while "r1.wx",
  // "r1.xx" and "r1." are errors; without a dot the mask is 0xF.
  bool Dest(const std::string& text, VsDest& dest) {
    const size_t dot = text.find('.');
    VsRegisterType type = VS_REG_TEMP;
    int index = 0;
    if (!Register(text.substr(0, dot), type, index)) return false;
    if (type == VS_REG_INPUT || type == VS_REG_CONST) return Error(text + " cannot be written");
    dest.type = type;
    dest.index = static_cast<uint16_t>(index);
    dest.mask = 0xF;
    if (dot != std::string::npos) {
      const std::string mask = text.substr(dot + 1);
      uint8_t bits = 0;
      int last = -1;
      for (const char c : mask) {
        const char* const at = std::strchr("xyzw", c);
        // strchr matches a NUL against the string's terminator, so NUL is excluded explicitly.
        if (at == nullptr || c == '\0') return Error("unknown write mask '" + mask + "'");
        const int component = static_cast<int>(at - "xyzw");
        if (component <= last) return Error("write mask '" + mask + "' is not in xyzw order");
        last = component;
        bits |= static_cast<uint8_t>(1u << component);
      }
      if (bits == 0) return Error("empty write mask");
      dest.mask = bits;
    }
    if (type == VS_REG_ADDRESS && dest.mask != 1) return Error("a0 is written as a0.x");
    // oFog and oPts accept only a .x mask; oPos may take any mask.
    if (type == VS_REG_RASTOUT && index != 0 && dest.mask != 1) return Error(text + " has only x");
    return true;
  }

  // A leading '-' negates the operand. The swizzle starts at the first '.' after any ']', so the
  // dot inside "c[a0.x+1].y" stays in the index.
  bool Source(std::string text, VsSource& source) {
    source = VsSource();
    if (!text.empty() && text[0] == '-') {
      source.negate = true;
      text = text.substr(1);
    }
    std::string swizzle;
    const size_t close = text.find(']');
    const size_t dot = text.find('.', close == std::string::npos ? 0 : close);
    if (dot != std::string::npos) {
      swizzle = text.substr(dot + 1);
      text = text.substr(0, dot);
    }
    // The index is a '+'-separated sum with at most one a0.x term: "c[a0.x+2+3]" is relative with
    // offset 5 and "c[2+3]" is plain c5. A second a0.x, or "c[]", fails as not a number.
    if (text.size() > 2 && text[0] == 'c' && text[1] == '[') {
      if (text.back() != ']') return Error("unclosed constant index in '" + text + "'");
      const std::string inside = text.substr(2, text.size() - 3);
      int offset = 0;
      bool relative = false;
      size_t start = 0;
      while (start <= inside.size()) {
        const size_t plus = inside.find('+', start);
        const std::string term =
            inside.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (term == "a0.x" && !relative) {
          relative = true;
        } else {
          const int n = small_number(term);
          if (n < 0) return Error("constant index '" + inside + "' is not a0.x plus a number");
          offset += n;
        }
        if (plus == std::string::npos) break;
        start = plus + 1;
      }
      // Only the offset is checked against the constant count; the value a0 adds is not known
      // while assembling.
      if (offset >= static_cast<int>(VS_CONSTANTS))
        return Error("constant c" + std::to_string(offset) + " is out of range");
      source.type = VS_REG_CONST;
      source.index = static_cast<uint16_t>(offset);
      source.relative = relative;
    } else {
      VsRegisterType type = VS_REG_TEMP;
      int index = 0;
      if (!Register(text, type, index)) return false;
      // Only temps, inputs and constants can be read; outputs and a0 cannot.
      if (type != VS_REG_TEMP && type != VS_REG_INPUT && type != VS_REG_CONST)
        return Error(text + " cannot be read");
      source.type = type;
      source.index = static_cast<uint16_t>(index);
    }
    // A swizzle of fewer than four letters repeats its last letter, so .xy becomes xyyy and .z
    // becomes zzzz.
    if (!swizzle.empty()) {
      if (swizzle.size() > 4) return Error("swizzle '" + swizzle + "' is too long");
      for (size_t c = 0; c < 4; ++c) {
        const char letter = swizzle[std::min(c, swizzle.size() - 1)];
        const char* const at = std::strchr("xyzw", letter);
        if (at == nullptr || letter == '\0') return Error("unknown swizzle '" + swizzle + "'");
        source.swizzle[c] = static_cast<uint8_t>(at - "xyzw");
      }
    }
    return true;
  }

  // "def c5, 1, 0, 0.5, 1" emits the DEF token, a full-mask destination token and the four float
  // bit patterns. It also appends a D3DVSD_CONST header for one register followed by the same four
  // DWORDs to the constants list.
  bool Definition(const std::vector<std::string>& operands) {
    if (operands.size() != 5) return Error("def takes a constant register and four numbers");
    VsRegisterType type = VS_REG_TEMP;
    int index = 0;
    if (!Register(operands[0], type, index)) return false;
    if (type != VS_REG_CONST) return Error("def names a constant register");
    m_tokens.push_back(VS_OP_DEF);
    m_tokens.push_back(vs_dest_token(VS_REG_CONST, static_cast<UINT>(index), 0xF));
    m_constants.push_back(D3DVSD_CONST(static_cast<DWORD>(index), 1));
    for (size_t i = 1; i < 5; ++i) {
      char* end = nullptr;
      // strtof must consume the whole operand, so "1.0x" and an empty operand are rejected.
      const float value = std::strtof(operands[i].c_str(), &end);
      if (operands[i].empty() || end == nullptr || *end != '\0')
        return Error("'" + operands[i] + "' is not a number");
      DWORD bits;
      std::memcpy(&bits, &value, sizeof bits);
      m_tokens.push_back(bits);
      m_constants.push_back(bits);
    }
    return true;
  }

  // When false, Validate and the oPos check are skipped, but the checks on syntax, registers and
  // operand counts still run.
  const bool m_bValidate;
  // The source line being assembled, used in error messages.
  int m_iLine = 0;
  int m_iInstructions = 0;
  // One bitmask per temp register of the components written so far, with x = 1, y = 2, z = 4 and w
  // = 8.
  uint8_t m_written[VS_TEMPS] = {};
  bool m_bAddress = false;
  // The outputs written so far; only VS_OUT_POSITION is set, when oPos is written.
  uint32_t m_uOutputs = 0;
  std::vector<DWORD> m_tokens;
  // Grows only through def, as the constant declaration data handed back by D3DXAssembleShader.
  std::vector<DWORD> m_constants;
  // Accumulates one line per error, each ended by a newline.
  std::string m_errors;
};

} // namespace

// Returns a zero-filled buffer of the requested size, or D3DERR_INVALIDCALL if the out pointer is
// null.
HRESULT WINAPI D3DXCreateBuffer(const DWORD bytes, ID3DXBuffer** const buffer) {
  if (buffer == nullptr) return D3DERR_INVALIDCALL;
  *buffer = new CD3DXBuffer(bytes);
  return D3D_OK;
}

// Every out pointer is cleared first, so on any failure callers see null. Validation runs unless
// D3DXASM_SKIPVALIDATION is set, and reading stops at sourceBytes or at the first NUL.
HRESULT WINAPI D3DXAssembleShader(const LPCVOID source, const UINT sourceBytes, const DWORD flags,
                                  ID3DXBuffer** const constants, ID3DXBuffer** const code,
                                  ID3DXBuffer** const errors) {
  if (constants != nullptr) *constants = nullptr;
  if (code != nullptr) *code = nullptr;
  if (errors != nullptr) *errors = nullptr;
  if (source == nullptr || sourceBytes == 0) return D3DERR_INVALIDCALL;
  Assembler assembler((flags & D3DXASM_SKIPVALIDATION) == 0);
  if (!assembler.Run(source_lines(static_cast<const char*>(source), sourceBytes))) {
    // The size includes the terminating NUL from c_str, so the errors buffer can be read as a C
    // string.
    if (errors != nullptr) *errors = make_buffer(assembler.Errors().c_str(), assembler.Errors().size() + 1);
    return D3DXERR_INVALIDDATA;
  }
  const std::vector<DWORD>& tokens = assembler.Tokens();
  if (code != nullptr) *code = make_buffer(tokens.data(), tokens.size() * sizeof(DWORD));
  if (constants != nullptr)
    *constants = make_buffer(assembler.Constants().data(), assembler.Constants().size() * sizeof(DWORD));
  return D3D_OK;
}
