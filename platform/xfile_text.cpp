/*
 * Reads text-format DirectX .x files into XFileData: the 16-byte header is checked, then a
 * tokenizer feeds a recursive-descent parser over template declarations and data objects. Declared
 * template names and named top-level materials are remembered, so later objects can be skipped or
 * referenced. Frames apply their matrices to every mesh parsed inside them once their bodies
 * close. The first error is kept with its line number; on any failure the result is emptied.
 */
#include "platform/xfile_text.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

namespace {

// TOKEN_END also stands for running out of data; TOKEN_BAD covers an unterminated string or GUID
// and any character that starts no token.
enum TokenKind {
  TOKEN_END,
  TOKEN_NAME,
  TOKEN_NUMBER,
  TOKEN_STRING,
  TOKEN_GUID,
  TOKEN_OPEN,
  TOKEN_CLOSE,
  TOKEN_BAD
};

// text stays empty for braces and for the end.
struct Token {
  TokenKind kind = TOKEN_END;
  std::string text;
};

// Templates every .x reader knows; objects of them that meshes do not need are skipped.
const char* const SKIPPED_TEMPLATES[] = {"Header",           "AnimationSet",     "Animation",
                                         "AnimationKey",     "AnimationOptions", "AnimTicksPerSecond",
                                         "XSkinMeshHeader",  "SkinWeights",      "VertexDuplicationIndices",
                                         "MeshVertexColors", "MeshFaceWraps",    "FVFData",
                                         "DeclData",         "EffectInstance",   "Boolean",
                                         "Boolean2d",        "ColorRGB",         "ColorRGBA",
                                         "Coords2d",         "Vector",           "Matrix4x4"};

// Reads straight from the caller's buffer through m_p, so the data must stay alive while Run
// works.
class Parser {
public:
  Parser(const char* const data, const size_t size) : m_p(data), m_end(data + size) {}

  // Template declarations are not parsed: their bodies are skipped and only their names are kept,
  // so objects of those types are later skipped rather than rejected. Any other name starts a data
  // object.
  bool Run(XFileData& out) {
    m_out = &out;
    if (!Header()) return false;
    for (;;) {
      const Token t = Next();
      if (t.kind == TOKEN_END) return !m_bFailed;
      if (t.kind != TOKEN_NAME) return Fail("expected a template or data object");
      if (t.text == "template") {
        const Token name = Next();
        if (name.kind != TOKEN_NAME) return Fail("template without a name");
        if (!Expect(TOKEN_OPEN) || !SkipBody()) return false;
        m_declared.insert(name.text);
        continue;
      }
      if (!Object(t.text, 0)) return false;
    }
  }

  const std::string& Error() const { return m_error; }

private:
  // Only the first reason is kept, so an error from a nested call is not overwritten as callers
  // unwind; it always returns false so callers can return it directly.
  bool Fail(const std::string& reason) {
    if (!m_bFailed) m_error = "line " + std::to_string(m_iLine) + ": " + reason;
    m_bFailed = true;
    return false;
  }

  // Layout checked: "xof ", a four-character version, "txt ", then four bytes that are skipped
  // unread.
  bool Header() {
    if (m_end - m_p < 16 || std::memcmp(m_p, "xof ", 4) != 0) return Fail("not a .x file");
    if (std::memcmp(m_p + 8, "txt ", 4) != 0) return Fail("only text .x files are read");
    if (std::memcmp(m_p + 4, "0302", 4) != 0 && std::memcmp(m_p + 4, "0303", 4) != 0)
      return Fail("unknown .x version");
    m_p += 16;
    return true;
  }

  // White space, comments and the separators, which counts make redundant.
  void Skip() {
    // A comment loop stops on its '\n' without consuming it, so the next pass still counts that
    // line.
    while (m_p < m_end) {
      const char c = *m_p;
      if (c == '\n') {
        ++m_iLine;
        ++m_p;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == ',' || c == ';') {
        ++m_p;
      } else if (c == '#' || (c == '/' && m_end - m_p > 1 && m_p[1] == '/')) {
        while (m_p < m_end && *m_p != '\n') ++m_p;
      } else {
        return;
      }
    }
  }

  // The first character picks the kind. Numbers and names are just runs of allowed characters,
  // capped at 64 and 256 characters; a longer run ends the token and the rest starts the next one.
  // Number text is only checked later by Float and Count, so "1-2" is a number token here.
  Token Next() {
    Skip();
    Token t;
    if (m_p >= m_end) return t;
    const char c = *m_p;
    if (c == '{' || c == '}') {
      ++m_p;
      t.kind = c == '{' ? TOKEN_OPEN : TOKEN_CLOSE;
      return t;
    }
    if (c == '"') {
      // A backslash keeps the next character: "gfx\\wall.tga" names gfx\wall.tga.
      ++m_p;
      while (m_p < m_end && *m_p != '"' && *m_p != '\n') {
        // A backslash before a newline is kept as text, and the string then ends at the newline as
        // TOKEN_BAD.
        if (*m_p == '\\' && m_end - m_p > 1 && m_p[1] != '\n') ++m_p;
        t.text += *m_p++;
      }
      if (m_p >= m_end || *m_p != '"') {
        t.kind = TOKEN_BAD;
        return t;
      }
      ++m_p;
      t.kind = TOKEN_STRING;
      return t;
    }
    if (c == '<') {
      const char* const start = ++m_p;
      while (m_p < m_end && *m_p != '>' && m_p - start < 64) ++m_p;
      if (m_p >= m_end || *m_p != '>') {
        t.kind = TOKEN_BAD;
        return t;
      }
      t.text.assign(start, m_p);
      ++m_p;
      t.kind = TOKEN_GUID;
      return t;
    }
    // std::strchr would match the terminating NUL, so '\0' is excluded explicitly.
    const auto in = [](const char ch, const char* const set) { return ch != '\0' && std::strchr(set, ch); };
    // A lone '.', '-' or '+' also starts a number token.
    if (std::isdigit(static_cast<unsigned char>(c)) || in(c, "-+.")) {
      const char* const start = m_p;
      while (m_p < m_end && (std::isdigit(static_cast<unsigned char>(*m_p)) || in(*m_p, "-+.eE")) &&
             m_p - start < 64)
        ++m_p;
      t.text.assign(start, m_p);
      t.kind = TOKEN_NUMBER;
      return t;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const char* const start = m_p;
      while (m_p < m_end && (std::isalnum(static_cast<unsigned char>(*m_p)) || in(*m_p, "_-")) &&
             m_p - start < 256)
        ++m_p;
      t.text.assign(start, m_p);
      t.kind = TOKEN_NAME;
      return t;
    }
    t.kind = TOKEN_BAD;
    return t;
  }

  // Both the cursor and the line count are restored, so a look-ahead across a newline does not
  // shift error lines.
  Token Peek() {
    const char* const p = m_p;
    const int line = m_iLine;
    const Token t = Next();
    m_p = p;
    m_iLine = line;
    return t;
  }

  bool Expect(const TokenKind kind) {
    const Token t = Next();
    if (t.kind == kind) return true;
    if (t.kind == TOKEN_END) return Fail("the file ends early");
    return Fail(kind == TOKEN_OPEN    ? "expected '{'"
                : kind == TOKEN_CLOSE ? "expected '}'"
                                      : "unexpected token");
  }

  // After '{': an optional GUID.
  void SkipGuid() {
    if (Peek().kind == TOKEN_GUID) Next();
  }

  // From just after '{' to the matching '}'.
  bool SkipBody() {
    // Braces inside quoted strings are read as part of a string token, so they do not change the
    // depth.
    int depth = 1;
    while (depth > 0) {
      const Token t = Next();
      if (t.kind == TOKEN_END) return Fail("the file ends inside an object");
      if (t.kind == TOKEN_BAD) return Fail("unreadable text");
      if (t.kind == TOKEN_OPEN) ++depth;
      if (t.kind == TOKEN_CLOSE) --depth;
    }
    return true;
  }

  bool Float(float& value) {
    const Token t = Next();
    if (t.kind != TOKEN_NUMBER)
      return Fail(t.kind == TOKEN_END ? "the file ends early" : "expected a number");
    char* end = nullptr;
    value = std::strtof(t.text.c_str(), &end);
    // The whole token must convert and be finite: "1-2" stops early and "1e40" overflows to
    // infinity, and both are rejected.
    if (end == nullptr || *end != '\0' || !std::isfinite(value))
      return Fail("'" + t.text + "' is not a number");
    return true;
  }

  bool Count(uint32_t& value, const size_t limit, const char* const what) {
    const Token t = Next();
    if (t.kind != TOKEN_NUMBER) return Fail(t.kind == TOKEN_END ? "the file ends early" : "expected a count");
    // Digits only and at most ten of them, so "-1", "3.0" and "+4" fail, and the value always fits
    // before the limit check.
    if (t.text.empty() || t.text.size() > 10 || t.text.find_first_not_of("0123456789") != std::string::npos)
      return Fail(std::string(what) + " '" + t.text + "' is not a whole number");
    const unsigned long long v = std::strtoull(t.text.c_str(), nullptr, 10);
    if (v > limit) return Fail(std::string(what) + " " + t.text + " is out of range");
    value = static_cast<uint32_t>(v);
    return true;
  }

  // A count of items of at least `bytesEach` bytes in the file: never more than the file can hold.
  bool ListCount(uint32_t& value, const size_t limit, const size_t bytesEach, const char* const what) {
    if (!Count(value, limit, what)) return false;
    // Example: 1000 vertices at 6 bytes each need at least 6000 bytes left after the count, which
    // rejects huge counts before any allocation.
    if (static_cast<size_t>(value) * bytesEach > static_cast<size_t>(m_end - m_p))
      return Fail(std::string(what) + " " + std::to_string(value) + " is more than the file holds");
    return true;
  }

  bool Floats(std::vector<float>& out, const size_t n) {
    out.resize(n);
    for (float& f : out)
      if (!Float(f)) return false;
    return true;
  }

  // limit is what indexes must stay below: the vertex count for mesh faces and the normal count
  // for normal faces.
  bool Faces(std::vector<std::vector<uint32_t>>& faces, const uint32_t limit, const char* const what) {
    uint32_t count = 0;
    if (!ListCount(count, XFILE_MAX_FACES, 8, what)) return false;
    faces.resize(count);
    for (std::vector<uint32_t>& face : faces) {
      uint32_t n = 0;
      if (!Count(n, XFILE_MAX_FACE_VERTICES, "face size")) return false;
      if (n < 3) return Fail("a face of fewer than three vertices");
      face.resize(n);
      for (uint32_t& index : face) {
        if (!Count(index, 0xFFFFFFFFu, "index")) return false;
        if (index >= limit)
          return Fail(std::string(what) + " index " + std::to_string(index) + " is out of range");
      }
    }
    return true;
  }

  // Built-in skipped templates first, then those the file itself declared before this point.
  bool Known(const std::string& type) const {
    for (const char* const name : SKIPPED_TEMPLATES)
      if (type == name) return true;
    return m_declared.count(type) != 0;
  }

  // A data object of the type; its name (if any) and '{' come next.
  bool Object(const std::string& type, const int depth) {
    // The object's instance name is optional; only materials use it, and a later material of the
    // same name replaces the earlier one.
    std::string name;
    Token t = Next();
    if (t.kind == TOKEN_NAME) {
      name = t.text;
      t = Next();
    }
    if (t.kind != TOKEN_OPEN) return Fail("expected '{' after " + type);
    SkipGuid();
    if (type == "Mesh") return Mesh();
    if (type == "Frame") return Frame(depth + 1);
    if (type == "Material") {
      XMaterial material;
      if (!Material(material)) return false;
      m_materials[name] = material;
      return true;
    }
    if (Known(type)) return SkipBody();
    return Fail("unknown template '" + type + "'");
  }

  bool Frame(const int depth) {
    // A top-level Frame enters with depth 1.
    if (depth > XFILE_MAX_DEPTH) return Fail("frames nested too deeply");
    // Meshes appended from here on, including those of nested frames, belong to this frame.
    const size_t first = m_out->meshes.size();
    // Starts as the identity, so a frame without FrameTransformMatrix leaves its meshes unchanged.
    float local[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (;;) {
      const Token t = Next();
      if (t.kind == TOKEN_CLOSE) break;
      if (t.kind == TOKEN_OPEN) { // a reference to a frame elsewhere
        if (!SkipBody()) return false;
        continue;
      }
      if (t.kind != TOKEN_NAME)
        return Fail(t.kind == TOKEN_END ? "the file ends inside a frame" : "bad frame");
      if (t.text == "FrameTransformMatrix") {
        if (!Expect(TOKEN_OPEN)) return false;
        SkipGuid();
        for (float& f : local)
          if (!Float(f)) return false;
        if (!Expect(TOKEN_CLOSE)) return false;
        continue;
      }
      if (!Object(t.text, depth)) return false;
    }
    // The frame's transform applies after those of the frames inside it.
    for (size_t m = first; m < m_out->meshes.size(); ++m) Transform(m_out->meshes[m], local);
    return true;
  }

  // Row vector times a row-major matrix with translation in m[12..14]: with the identity and m[12]
  // = 5, (1, 2, 3) becomes (6, 2, 3). Normals take only the upper 3x3 and are renormalised; a
  // zero-length result stays zero.
  static void Transform(XMesh& mesh, const float* const m) {
    for (size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
      const float x = mesh.positions[i], y = mesh.positions[i + 1], z = mesh.positions[i + 2];
      for (int c = 0; c < 3; ++c) mesh.positions[i + c] = x * m[c] + y * m[4 + c] + z * m[8 + c] + m[12 + c];
    }
    for (size_t i = 0; i + 2 < mesh.normals.size(); i += 3) {
      const float x = mesh.normals[i], y = mesh.normals[i + 1], z = mesh.normals[i + 2];
      float n[3];
      for (int c = 0; c < 3; ++c) n[c] = x * m[c] + y * m[4 + c] + z * m[8 + c];
      const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (int c = 0; c < 3; ++c) mesh.normals[i + c] = length > 0.f ? n[c] / length : 0.f;
    }
  }

  // Positions and faces must come first, in that order; optional child objects follow until '}'.
  // The mesh's name is not kept, and the mesh is added only once every child has parsed.
  bool Mesh() {
    XMesh mesh;
    uint32_t vertices = 0;
    if (!ListCount(vertices, XFILE_MAX_VERTICES, 6, "vertex count")) return false;
    if (!Floats(mesh.positions, static_cast<size_t>(vertices) * 3)) return false;
    if (!Faces(mesh.faces, vertices, "face")) return false;
    for (;;) {
      const Token t = Next();
      if (t.kind == TOKEN_CLOSE) break;
      if (t.kind != TOKEN_NAME) return Fail(t.kind == TOKEN_END ? "the file ends inside a mesh" : "bad mesh");
      if (t.text != "MeshNormals" && t.text != "MeshTextureCoords" && t.text != "MeshMaterialList") {
        if (!Known(t.text)) return Fail("unknown template '" + t.text + "'");
        Token open = Next();
        // An optional instance name may sit between the template name and '{'.
        if (open.kind == TOKEN_NAME) open = Next();
        if (open.kind != TOKEN_OPEN || !SkipBody()) return Fail("bad " + t.text);
        continue;
      }
      Token open = Next();
      if (open.kind == TOKEN_NAME) open = Next();
      if (open.kind != TOKEN_OPEN) return Fail("expected '{' after " + t.text);
      SkipGuid();
      bool ok = false;
      if (t.text == "MeshNormals") ok = Normals(mesh);
      if (t.text == "MeshTextureCoords") ok = TextureCoords(mesh, vertices);
      if (t.text == "MeshMaterialList") ok = MaterialList(mesh);
      if (!ok) return false;
    }
    m_out->meshes.push_back(std::move(mesh));
    return true;
  }

  bool Normals(XMesh& mesh) {
    uint32_t count = 0;
    if (!ListCount(count, XFILE_MAX_VERTICES, 6, "normal count")) return false;
    if (!Floats(mesh.normals, static_cast<size_t>(count) * 3)) return false;
    if (!Faces(mesh.normalFaces, count, "normal")) return false;
    // Normal faces must pair one-for-one with the mesh's faces, in both count and size.
    if (mesh.normalFaces.size() != mesh.faces.size())
      return Fail("the normals' faces do not match the mesh's");
    for (size_t f = 0; f < mesh.faces.size(); ++f)
      if (mesh.normalFaces[f].size() != mesh.faces[f].size()) return Fail("a normal face has the wrong size");
    return Expect(TOKEN_CLOSE);
  }

  bool TextureCoords(XMesh& mesh, const uint32_t vertices) {
    uint32_t count = 0;
    if (!ListCount(count, XFILE_MAX_VERTICES, 4, "texture coordinate count")) return false;
    // Exactly one pair of coordinates per vertex; any other count fails.
    if (count != vertices) return Fail("texture coordinates do not match the vertices");
    if (!Floats(mesh.texcoords, static_cast<size_t>(count) * 2)) return false;
    return Expect(TOKEN_CLOSE);
  }

  // Example: 4 faces, 3 materials and a list of one index [2] give faces 1 to 3 material 2 as
  // well. A count of zero materials is allowed only for a mesh with no faces.
  bool MaterialList(XMesh& mesh) {
    uint32_t materials = 0, indexes = 0;
    if (!ListCount(materials, XFILE_MAX_MATERIALS, 4, "material count")) return false;
    if (!ListCount(indexes, XFILE_MAX_FACES, 2, "face material count")) return false;
    if (indexes > mesh.faces.size()) return Fail("more face materials than faces");
    if (materials == 0 && !mesh.faces.empty()) return Fail("a material list without materials");
    // Indexes are checked against the count before any material is read, since the count is
    // already known.
    mesh.faceMaterials.assign(mesh.faces.size(), 0);
    mesh.materials.clear(); // a second list replaces the first
    for (uint32_t i = 0; i < indexes; ++i) {
      if (!Count(mesh.faceMaterials[i], 0xFFFFFFFFu, "material index")) return false;
      if (mesh.faceMaterials[i] >= materials) return Fail("material index out of range");
    }
    // Faces past the list take its last material.
    for (size_t i = indexes; indexes > 0 && i < mesh.faces.size(); ++i)
      mesh.faceMaterials[i] = mesh.faceMaterials[indexes - 1];
    mesh.hasMaterials = true;
    for (;;) {
      const Token t = Next();
      if (t.kind == TOKEN_CLOSE) break;
      // A reference has the form {Name}, and it can only find materials already stored by Object.
      if (t.kind == TOKEN_OPEN) { // a reference to a material named at the top
        const Token name = Next();
        if (name.kind != TOKEN_NAME) return Fail("bad material reference");
        SkipGuid();
        if (!Expect(TOKEN_CLOSE)) return false;
        const auto found = m_materials.find(name.text);
        if (found == m_materials.end()) return Fail("no material named '" + name.text + "'");
        mesh.materials.push_back(found->second);
      } else if (t.kind == TOKEN_NAME && t.text == "Material") {
        Token open = Next();
        if (open.kind == TOKEN_NAME) open = Next();
        if (open.kind != TOKEN_OPEN) return Fail("expected '{' after Material");
        SkipGuid();
        XMaterial material;
        if (!Material(material)) return false;
        mesh.materials.push_back(material);
      } else {
        return Fail(t.kind == TOKEN_END ? "the file ends inside a material list" : "bad material list");
      }
      // Checked after each material, so extra materials fail as soon as they appear.
      if (mesh.materials.size() > materials) return Fail("more materials than the list counts");
    }
    if (mesh.materials.size() != materials) return Fail("fewer materials than the list counts");
    return true;
  }

  // The numbers come in a fixed order: diffuse, power, specular, emissive. Then child objects
  // follow, of which only TextureFilename is kept; a later one replaces an earlier one.
  bool Material(XMaterial& material) {
    for (float& f : material.diffuse)
      if (!Float(f)) return false;
    if (!Float(material.power)) return false;
    for (float& f : material.specular)
      if (!Float(f)) return false;
    for (float& f : material.emissive)
      if (!Float(f)) return false;
    for (;;) {
      const Token t = Next();
      if (t.kind == TOKEN_CLOSE) return true;
      if (t.kind != TOKEN_NAME)
        return Fail(t.kind == TOKEN_END ? "the file ends inside a material" : "bad material");
      Token open = Next();
      if (open.kind == TOKEN_NAME) open = Next();
      if (open.kind != TOKEN_OPEN) return Fail("expected '{' after " + t.text);
      if (t.text == "TextureFilename") {
        SkipGuid();
        const Token file = Next();
        if (file.kind != TOKEN_STRING) return Fail("TextureFilename without a string");
        material.texture = file.text;
        if (!Expect(TOKEN_CLOSE)) return false;
      } else if (Known(t.text)) {
        if (!SkipBody()) return false;
      } else {
        return Fail("unknown template '" + t.text + "'");
      }
    }
  }

  // m_iLine counts newlines consumed; m_out is set by Run and receives each finished mesh.
  const char* m_p;
  const char* const m_end;
  int m_iLine = 1;
  bool m_bFailed = false;
  std::string m_error;
  XFileData* m_out = nullptr;
  // Names from template declarations read so far.
  std::set<std::string> m_declared;
  // Materials stored by Object, by instance name, for the {Name} references inside material lists.
  std::map<std::string, XMaterial> m_materials;
};

} // namespace

// out is cleared first and again on failure, so the caller never sees a partial result. It returns
// 0 or -1, and error is filled only when non-null.
int xfile_parse_text(const char* const data, const size_t size, XFileData& out, std::string* const error) {
  out = XFileData();
  if (data == nullptr) {
    if (error != nullptr) *error = "no data";
    return -1;
  }
  Parser parser(data, size);
  if (!parser.Run(out)) {
    if (error != nullptr) *error = parser.Error();
    out = XFileData();
    return -1;
  }
  return 0;
}
