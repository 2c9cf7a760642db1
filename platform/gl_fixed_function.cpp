/*
 * Generates GLSL for the vertex and fragment halves of Direct3D's fixed-function pipeline from a
 * GlFixedFunctionKey, and compiles, links and caches one program per key. On a miss, Get builds
 * the fragment text and either the generated vertex text or a vs.1.1 shader's GLSL supplied by the
 * caller. It then compiles and links them, records every uniform location and leaves the program
 * in use through CGlState. Remove and Clear tell CGlState to forget a program before deleting it,
 * so the cached current program is never a deleted name. A key whose compile or link failed stays
 * in the map with program 0.
 */
#include "platform/gl_fixed_function.h"

#include "platform/d3d8.h"
#include "platform/d3d8_trace.h"

#include <vector>

namespace {

// One texture-stage argument as a vec4 expression.
std::string stage_argument(const uint8_t arg) {
  // The select bits pick the source; complement and alpha-replicate are then applied in that
  // order, so COMPLEMENT|ALPHAREPLICATE on the texture gives vec4((vec4(1.0) - tex).a).
  std::string value;
  switch (arg & D3DTA_SELECTMASK) {
  case D3DTA_DIFFUSE:
  case D3DTA_CURRENT:
    value = "v_diffuse";
    break; // stage 0: the current colour is the diffuse
  case D3DTA_TEXTURE:
    value = "tex";
    break;
  case D3DTA_TFACTOR:
    value = "u_textureFactor";
    break;
  case D3DTA_SPECULAR:
    value = "v_specular";
    break;
  default:
    value = "vec4(0.0)";
    break; // D3DTA_TEMP starts at zero
  }
  if (arg & D3DTA_COMPLEMENT) value = "(vec4(1.0) - " + value + ")";
  if (arg & D3DTA_ALPHAREPLICATE) value = "vec4(" + value + ".a)";
  return value;
}

// The result of one operation, swizzled to ".rgb" or ".a".
std::string stage_operation(const uint8_t op, const uint8_t arg1, const uint8_t arg2,
                            const char* const swizzle) {
  // Both arguments carry the swizzle, so each operation is written once for colour and alpha; the
  // mixed operations below rebuild arguments without it where they need a colour argument's alpha.
  const std::string a = stage_argument(arg1) + swizzle;
  const std::string b = stage_argument(arg2) + swizzle;
  const std::string s = swizzle;
  switch (op) {
  case D3DTOP_SELECTARG1:
    return a;
  case D3DTOP_SELECTARG2:
    return b;
  case D3DTOP_MODULATE:
    return a + " * " + b;
  case D3DTOP_MODULATE2X:
    return "2.0 * " + a + " * " + b;
  case D3DTOP_MODULATE4X:
    return "4.0 * " + a + " * " + b;
  case D3DTOP_ADD:
    return a + " + " + b;
  case D3DTOP_ADDSIGNED:
    return a + " + " + b + " - 0.5";
  case D3DTOP_ADDSIGNED2X:
    return "2.0 * (" + a + " + " + b + " - 0.5)";
  case D3DTOP_SUBTRACT:
    return a + " - " + b;
  case D3DTOP_ADDSMOOTH:
    return a + " + " + b + " * (1.0 - " + a + ")";
  case D3DTOP_BLENDDIFFUSEALPHA:
    return "mix(" + b + ", " + a + ", v_diffuse.a)";
  case D3DTOP_BLENDTEXTUREALPHA:
    return "mix(" + b + ", " + a + ", tex.a)";
  case D3DTOP_BLENDFACTORALPHA:
    return "mix(" + b + ", " + a + ", u_textureFactor.a)";
  // At stage 0 the current colour is the diffuse, so this blends by the same factor as
  // BLENDDIFFUSEALPHA.
  case D3DTOP_BLENDCURRENTALPHA:
    return "mix(" + b + ", " + a + ", v_diffuse.a)";
  case D3DTOP_BLENDTEXTUREALPHAPM:
    return a + " + " + b + " * (1.0 - tex.a)";
  case D3DTOP_MODULATEALPHA_ADDCOLOR:
    // These four return arg1 unchanged for alpha; for colour, MODULATEALPHA_ADDCOLOR gives
    // arg1.rgb + arg1.a * arg2.rgb.
    return s == ".a" ? a : stage_argument(arg1) + ".rgb + " + stage_argument(arg1) + ".a * " + b;
  case D3DTOP_MODULATECOLOR_ADDALPHA:
    return s == ".a" ? a : a + " * " + b + " + " + stage_argument(arg1) + ".a";
  case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
    return s == ".a" ? a : "(1.0 - " + stage_argument(arg1) + ".a) * " + b + " + " + a;
  case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
    return s == ".a" ? a : "(vec3(1.0) - " + a + ") * " + b + " + " + stage_argument(arg1) + ".a";
  // Each colour is moved from 0..1 to -0.5..0.5, and the factor 4 makes the dot of two unit
  // vectors 1, e.g. both (1, 0.5, 0.5) give 4 * 0.25 = 1; colour gets the scalar in all three
  // channels.
  case D3DTOP_DOTPRODUCT3: {
    const std::string dot =
        "4.0 * dot(" + stage_argument(arg1) + ".rgb - 0.5, " + stage_argument(arg2) + ".rgb - 0.5)";
    return s == ".a" ? dot : "vec3(" + dot + ")";
  }
  // Any operation not listed falls here and passes the diffuse through, as DISABLE does.
  default:
    return s == ".a" ? "v_diffuse.a" : "v_diffuse.rgb"; // D3DTOP_DISABLE
  }
}

// Null for NEVER tells the caller to discard every fragment; an empty string for ALWAYS or any
// unlisted value means no test is written.
const char* compare_operator(const uint8_t func) {
  switch (func) {
  case D3DCMP_NEVER:
    return nullptr;
  case D3DCMP_LESS:
    return "<";
  case D3DCMP_EQUAL:
    return "==";
  case D3DCMP_LESSEQUAL:
    return "<=";
  case D3DCMP_GREATER:
    return ">";
  case D3DCMP_NOTEQUAL:
    return "!=";
  case D3DCMP_GREATEREQUAL:
    return ">=";
  default:
    return ""; // D3DCMP_ALWAYS
  }
}

// COLOR1 and COLOR2 read the vertex colour attributes, which the vertex text makes constants when
// the format lacks them, so COLOR1 on a vertex without colour reads white and COLOR2 zero.
std::string material_colour(const uint8_t source, const char* const material) {
  if (source == D3DMCS_COLOR1) return "a_diffuse";
  if (source == D3DMCS_COLOR2) return "a_specular";
  return material;
}

} // namespace

// Returns 0 on failure, after tracing up to 1023 bytes of the info log with the source, and
// deletes the failed shader object.
GLuint gl_compile_shader(const GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const char* const text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLchar log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    d3d8_trace("D3D8: generated shader failed to compile: %s\n%s", log, text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Attribute locations match GlAttribute; missing diffuse and specular become constants so the
// lines below read them the same way either way.
std::string gl_ff_vertex_source(const GlFixedFunctionKey& key) {
  std::string s = "#version 330 core\n"
                  "layout(location = 0) in vec4 a_position;\n";
  if (key.hasNormal) s += "layout(location = 1) in vec3 a_normal;\n";
  s += key.hasDiffuse ? "layout(location = 2) in vec4 a_diffuse;\n" : "const vec4 a_diffuse = vec4(1.0);\n";
  s +=
      key.hasSpecular ? "layout(location = 3) in vec4 a_specular;\n" : "const vec4 a_specular = vec4(0.0);\n";
  if (key.hasTexcoord) s += "layout(location = 4) in vec2 a_texcoord;\n";
  s += "uniform mat4 u_worldViewProj;\n"
       "uniform vec4 u_viewport;\n"
       "uniform vec2 u_depthMap;\n"
       "out vec4 v_diffuse;\n"
       "out vec4 v_specular;\n"
       "out vec2 v_texcoord;\n";
  if (key.lighting) {
    s += "uniform mat3 u_normalMatrix;\n"
         "uniform vec4 u_ambient;\n"
         "uniform vec4 u_materialDiffuse;\n"
         "uniform vec4 u_materialAmbient;\n"
         "uniform vec4 u_materialEmissive;\n"
         "uniform vec3 u_lightDirection[8];\n"
         "uniform vec4 u_lightDiffuse[8];\n"
         "uniform vec4 u_lightAmbient[8];\n";
  }
  s += "void main() {\n";
  // A pretransformed x of 0 in a viewport 640 wide maps to (0 + 0.5) / 640 * 2 - 1, the NDC centre
  // of GL's first pixel. Multiplying everything by w leaves the same point after the divide but
  // keeps interpolation perspective-correct. On the transformed path, adding c.w / width moves x
  // by half a pixel after the divide, and 2z - w maps depth 0..1 to -1..1.
  if (key.pretransformed) {
    // Screen pixels, Direct3D's pixel centres at whole numbers; w is 1 / rhw.
    s += "  float w = a_position.w > 0.0 ? 1.0 / a_position.w : 1.0;\n"
         "  vec2 ndc = (a_position.xy + 0.5 - u_viewport.xy) / u_viewport.zw * 2.0 - 1.0;\n"
         "  float z = a_position.z * u_depthMap.x + u_depthMap.y;\n"
         "  gl_Position = vec4(ndc, z, 1.0) * w;\n";
  } else {
    // Direct3D clip space: y up, depth 0..1, pixel centres at whole numbers.
    // The render target's rows are stored top first, so y is turned over.
    s += "  vec4 c = u_worldViewProj * vec4(a_position.xyz, 1.0);\n"
         "  gl_Position = vec4(c.x + c.w / u_viewport.z, -c.y + c.w / u_viewport.w, 2.0 * c.z - c.w, c.w);\n";
  }
  // Only directional lights and no specular: each light adds its ambient, and with a normal its
  // diffuse times N·(-L), clamped at 0. The result is emissive + ambient + diffuse, clamped to
  // 0..1, with alpha taken from the diffuse source.
  if (key.lighting) {
    s += "  vec4 cd = " + material_colour(key.diffuseSource, "u_materialDiffuse") + ";\n";
    s += "  vec4 ca = " + material_colour(key.ambientSource, "u_materialAmbient") + ";\n";
    s += "  vec4 ce = " + material_colour(key.emissiveSource, "u_materialEmissive") + ";\n";
    s += "  vec3 ambient = u_ambient.rgb;\n"
         "  vec3 diffuse = vec3(0.0);\n";
    if (key.hasNormal) {
      s += key.normalize ? "  vec3 n = normalize(u_normalMatrix * a_normal);\n"
                         : "  vec3 n = u_normalMatrix * a_normal;\n";
    }
    // The loop is unrolled into the text, so lightCount must stay within the 8 entries the uniform
    // arrays declare.
    for (int i = 0; i < key.lightCount; ++i) {
      const std::string l = std::to_string(i);
      s += "  ambient += u_lightAmbient[" + l + "].rgb;\n";
      if (key.hasNormal)
        s += "  diffuse += u_lightDiffuse[" + l + "].rgb * max(dot(n, -u_lightDirection[" + l + "]), 0.0);\n";
    }
    s += "  v_diffuse = vec4(clamp(ce.rgb + ca.rgb * ambient + cd.rgb * diffuse, 0.0, 1.0), cd.a);\n"
         "  v_specular = vec4(0.0);\n";
  } else {
    s += "  v_diffuse = a_diffuse;\n"
         "  v_specular = a_specular;\n";
  }
  s += key.hasTexcoord ? "  v_texcoord = a_texcoord;\n" : "  v_texcoord = vec2(0.0);\n";
  s += "}\n";
  return s;
}

std::string gl_ff_fragment_source(const GlFixedFunctionKey& key) {
  std::string s = "#version 330 core\n";
  // A vertex without a colour is white: known here, the multiply by it folds
  // away, and an untinted picture is a plain texture copy.
  const bool white = key.vertexShader == 0 && !key.lighting && !key.hasDiffuse;
  s += white ? "const vec4 v_diffuse = vec4(1.0);\n" : "in vec4 v_diffuse;\n";
  s += "in vec4 v_specular;\n"
       "in vec2 v_texcoord;\n"
       "uniform sampler2D u_texture;\n"
       "uniform vec4 u_textureFactor;\n"
       "uniform float u_alphaRef;\n"
       "out vec4 o_color;\n"
       "void main() {\n";
  // Without a texture, tex is white, so MODULATE by it leaves the diffuse unchanged.
  s += key.texture ? "  vec4 tex = texture(u_texture, v_texcoord);\n" : "  vec4 tex = vec4(1.0);\n";
  // Every render target is fixed point, which GL clamps to 0..1 before
  // blending and storing, so the clamp matters only to the alpha test.  It
  // also keeps Mesa's software rasteriser on its general path: its fast 2D
  // path draws other pixels for a wrapped or stretched quad.
  const bool clamp = key.alphaFunc != 0 || !key.texelAligned2D;
  const std::string open = clamp ? "clamp(" : "(", close = clamp ? ", 0.0, 1.0)" : ")";
  // A disabled colour stage ignores the alpha operation entirely.
  if (key.colorOp == D3DTOP_DISABLE) {
    s += "  o_color = " + open + "v_diffuse" + close + ";\n"; // a disabled stage 0 passes the diffuse through
  } else {
    s += "  vec3 color = " + open + stage_operation(key.colorOp, key.colorArg1, key.colorArg2, ".rgb") +
         close + ";\n";
    s += "  float alpha = " + open + stage_operation(key.alphaOp, key.alphaArg1, key.alphaArg2, ".a") +
         close + ";\n";
    s += "  o_color = vec4(color, alpha);\n";
  }
  // u_alphaRef is 0..255 and alpha is rounded to 8 bits, so alpha 0.5 becomes 128 and passes
  // GREATER against a reference of 127; a fragment is kept only where the comparison holds.
  if (key.alphaFunc != 0) {
    // The alpha test compares 8-bit values, as the hardware does.
    const char* const op = compare_operator(key.alphaFunc);
    if (op == nullptr)
      s += "  discard;\n";
    else if (op[0] != '\0')
      s += std::string("  if (!(floor(o_color.a * 255.0 + 0.5) ") + op + " u_alphaRef)) discard;\n";
  }
  s += "}\n";
  return s;
}

// erase returns the next entry, so the iterator only advances by hand when nothing is erased;
// entries that failed to compile are removed too, so the key can be compiled again.
void CGlProgramCache::Remove(const uint32_t vertexShader, CGlState& state) {
  for (auto it = m_programs.begin(); it != m_programs.end();) {
    if (it->first.vertexShader != vertexShader) {
      ++it;
      continue;
    }
    if (it->second.program != 0) {
      state.ForgetProgram(it->second.program);
      glDeleteProgram(it->second.program);
    }
    it = m_programs.erase(it);
  }
}

void CGlProgramCache::Clear(CGlState& state) {
  for (auto& [key, program] : m_programs) {
    if (program.program == 0) continue;
    state.ForgetProgram(program.program);
    glDeleteProgram(program.program);
  }
  m_programs.clear();
}

// An entry found with program 0 is an earlier failure and answers null without compiling again.
GlFixedFunctionProgram* CGlProgramCache::Get(const GlFixedFunctionKey& key, CGlState& state,
                                             const std::string* const vertexSource) {
  const auto found = m_programs.find(key);
  if (found != m_programs.end()) return found->second.program != 0 ? &found->second : nullptr;

  // A failed compile is remembered too, so it is reported once.
  GlFixedFunctionProgram& p = m_programs[key];
  // A shader key without its text returns null, and the zero entry just made answers this key from
  // then on.
  if (key.vertexShader != 0 && vertexSource == nullptr) return nullptr;
  const GLuint vs =
      gl_compile_shader(GL_VERTEX_SHADER, key.vertexShader != 0 ? *vertexSource : gl_ff_vertex_source(key));
  const GLuint fs = gl_compile_shader(GL_FRAGMENT_SHADER, gl_ff_fragment_source(key));
  // Both shaders are compiled before the check, so each one's failure is traced; whichever did
  // compile is deleted.
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The shaders can be deleted once linked: GL keeps them while attached, and the program no
  // longer needs them.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLchar log[1024] = {};
    glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
    d3d8_trace("D3D8: generated program failed to link: %s", log);
    glDeleteProgram(program);
    return nullptr;
  }
  p.program = program;
  // A uniform the text does not declare gets -1, e.g. u_ambient in an unlit program; GL ignores
  // uploads to -1.
  p.worldViewProj = glGetUniformLocation(program, "u_worldViewProj");
  p.normalMatrix = glGetUniformLocation(program, "u_normalMatrix");
  p.viewport = glGetUniformLocation(program, "u_viewport");
  p.depthMap = glGetUniformLocation(program, "u_depthMap");
  p.textureFactor = glGetUniformLocation(program, "u_textureFactor");
  p.alphaRef = glGetUniformLocation(program, "u_alphaRef");
  p.ambient = glGetUniformLocation(program, "u_ambient");
  p.materialDiffuse = glGetUniformLocation(program, "u_materialDiffuse");
  p.materialAmbient = glGetUniformLocation(program, "u_materialAmbient");
  p.materialEmissive = glGetUniformLocation(program, "u_materialEmissive");
  p.lightDirection = glGetUniformLocation(program, "u_lightDirection");
  p.lightDiffuse = glGetUniformLocation(program, "u_lightDiffuse");
  p.lightAmbient = glGetUniformLocation(program, "u_lightAmbient");
  p.constants = glGetUniformLocation(program, "u_c");
  // glUniform acts on the current program, so this one is made current first; sampler unit 0
  // matches the unit CGlState::BindTexture binds.
  state.UseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  // The pointer into the map stays valid until Remove or Clear erases the entry.
  return &p;
}
