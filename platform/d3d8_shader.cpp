// Vertex shaders on the device: creation from a declaration and assembled
// tokens, the constant registers, and the transform-feedback capture that
// lets tests compare GL's results with the CPU's.
#include "platform/d3d8_impl.h"
#include "platform/d3d8_trace.h"

#include <cstring>

namespace {

// Scans stop here when a caller's tokens lack their end token.
constexpr size_t MAX_FUNCTION_TOKENS = 1u << 16;
constexpr size_t MAX_DECLARATION_TOKENS = 1024;

// The cast is unchecked, so the interface pointer must come from this device implementation.
CD3DDevice8* impl(IDirect3DDevice8* const device) { return static_cast<CD3DDevice8*>(device); }

// Maps a declaration element type to the GL type, component count and normalisation that
// glVertexAttribPointer needs; normalised is reset first so that each case leaves a defined value.
GLenum gl_type(const DWORD type, GLint& size, GLboolean& normalised) {
  normalised = GL_FALSE;
  switch (type) {
  case D3DVSDT_FLOAT1:
  case D3DVSDT_FLOAT2:
  case D3DVSDT_FLOAT3:
  case D3DVSDT_FLOAT4:
    // D3DVSDT_FLOAT1 is 0 and the four float types are consecutive, so the component count is the
    // type plus one: FLOAT3 (2) gives 3 floats.
    size = static_cast<GLint>(type + 1);
    return GL_FLOAT;
  case D3DVSDT_D3DCOLOR:
    // GL_BGRA as the size makes GL read the four bytes in the memory order of a little-endian
    // D3DCOLOR and hand the shader RGBA; normalising maps 0..255 to 0..1.
    size = GL_BGRA;
    normalised = GL_TRUE;
    return GL_UNSIGNED_BYTE;
  case D3DVSDT_UBYTE4:
    // Not normalised, so the shader sees whole numbers 0..255.
    size = 4;
    return GL_UNSIGNED_BYTE;
  case D3DVSDT_SHORT2:
    size = 2;
    return GL_SHORT;
  default:
    // Any other type is read as four shorts.
    size = 4;
    return GL_SHORT;
  }
}

} // namespace

// Returns null for an unknown handle, including a vertex-format value passed by mistake, since
// only shader handles are keys.
D3DVertexShader* CD3DDevice8::FindShader(const DWORD handle) const {
  const auto found = m_shaders.find(handle);
  return found != m_shaders.end() ? found->second.get() : nullptr;
}

D3DFvfLayout CD3DDevice8::InputLayout() const {
  // Bit 0 clear means the vertex source is a fixed-function vertex format, whose layout is derived
  // from its bits.
  if ((m_state.fvf & 1) == 0) return d3d8_fvf_layout(m_state.fvf);
  D3DFvfLayout layout;
  const D3DVertexShader* const shader = CurrentShader();
  if (shader == nullptr) return layout;
  // For a shader only validity and stride are filled in; the attribute offsets come from the
  // declaration when SetAttributes runs.
  layout.valid = true;
  layout.stride = shader->declaration.stride;
  return layout;
}

// Writes the declaration's constants into the live registers, then lets the program's own
// definitions overwrite them, so a definition wins over a declaration constant on the same
// register.
void CD3DDevice8::LoadShaderConstants(const D3DVertexShader& shader) {
  for (const VsConstant& c : shader.declaration.constants)
    std::memcpy(m_state.constants[c.index], c.value, sizeof c.value);
  vs_apply_definitions(shader.program, m_state.constants);
  // ConstantsChanged is raised only when a register was written, so a shader with no constants
  // leaves the uploaded values alone.
  if (!shader.declaration.constants.empty() || !shader.program.definitions.empty()) ConstantsChanged();
}

void CD3DDevice8::ReleaseShaders() {
  // EnterGl is asked once; without a context the GL programs are not deleted one by one.
  const bool gl = EnterGl();
  for (auto& [handle, shader] : m_shaders) {
    if (!gl) continue; // the context goes with the device
    m_programs.Remove(shader->number, m_gl);
    if (shader->captureProgram != 0) {
      m_gl.ForgetProgram(shader->captureProgram);
      glDeleteProgram(shader->captureProgram);
    }
  }
  // The map is cleared whether or not GL was reachable, so every handle becomes unknown.
  m_shaders.clear();
}

HRESULT CD3DDevice8::CreateVertexShader(const DWORD* const declaration, const DWORD* const function,
                                        DWORD* const handle, const DWORD usage) {
  if (handle == nullptr || declaration == nullptr) return D3DERR_INVALIDCALL;
  *handle = 0;
  // Past the null checks the handle is zeroed, so every refusal below leaves 0 in it.
  if (function == nullptr) {
    d3d8_trace("D3D8: CreateVertexShader: fixed-function declarations are not supported");
    return D3DERR_INVALIDCALL;
  }
  // The only usage flag accepted is software processing; any other bit refuses the call.
  if ((usage & ~static_cast<DWORD>(D3DUSAGE_SOFTWAREPROCESSING)) != 0) return D3DERR_INVALIDCALL;
  auto shader = std::make_unique<D3DVertexShader>();
  std::string error;
  // Both scans are bounded by the token limits above, and either failure leaves its reason in
  // error for the trace.
  if (vs_parse_declaration(declaration, MAX_DECLARATION_TOKENS, shader->declaration, &error) != 0 ||
      vs_decode(function, MAX_FUNCTION_TOKENS, shader->program, nullptr, &error) != 0) {
    d3d8_trace("D3D8: CreateVertexShader refused: %s", error.c_str());
    return D3DERR_INVALIDCALL;
  }
  shader->usage = usage;
  // false selects the drawing variant of the GLSL; CaptureVertexShader builds the
  // transform-feedback variant with true.
  shader->glsl = vs_glsl(shader->program, false);
  // The lock is taken only after the CPU-side parsing, and it guards the compile, the counter and
  // the map together.
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Compiled once here so that a text GL refuses fails the creation, not a draw.
  if (EnterGl()) {
    // Only the compile result matters here: the shader object is deleted at once, and without a
    // context the check is skipped.
    const GLuint compiled = gl_compile_shader(GL_VERTEX_SHADER, shader->glsl);
    if (compiled == 0) return D3DERR_INVALIDCALL;
    glDeleteShader(compiled);
  }
  shader->number = m_uNextShader++;
  // Shifting the number up and setting bit 0 keeps every shader handle odd, which SetVertexShader
  // and InputLayout use to tell it from a vertex format: shader number 3 gets handle 7.
  const DWORD h = (static_cast<DWORD>(shader->number) << 1) | 1u;
  m_shaders[h] = std::move(shader);
  *handle = h;
  return D3D_OK;
}

HRESULT CD3DDevice8::DeleteVertexShader(const DWORD handle) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const auto found = m_shaders.find(handle);
  if (found == m_shaders.end()) return D3DERR_INVALIDCALL;
  if (EnterGl()) {
    m_programs.Remove(found->second->number, m_gl);
    if (found->second->captureProgram != 0) {
      m_gl.ForgetProgram(found->second->captureProgram);
      glDeleteProgram(found->second->captureProgram);
    }
  }
  m_shaders.erase(found);
  // Deleting the shader that is the current vertex source resets the source to 0.
  if (m_state.fvf == handle) m_state.fvf = 0;
  return D3D_OK;
}

HRESULT CD3DDevice8::SetVertexShaderConstant(const DWORD reg, const void* const data, const DWORD count) {
  // Comparing count with VS_CONSTANTS - reg rather than reg + count keeps the sum from wrapping; a
  // count of zero passes and copies nothing.
  if (data == nullptr || reg >= VS_CONSTANTS || count > VS_CONSTANTS - reg) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Each register is four floats; Target() is the recording block while one is open, otherwise the
  // live state.
  std::memcpy(Target().constants[reg], data, sizeof(float) * 4 * count);
  // While recording only the touched registers are marked, and the upload is left to ApplyFrom
  // when the block is applied.
  if (m_pRecording) {
    for (DWORD r = reg; r < reg + count; ++r) m_pRecording->mask.constants.set(r);
  } else {
    ConstantsChanged();
  }
  return D3D_OK;
}

HRESULT CD3DDevice8::GetVertexShaderConstant(const DWORD reg, void* const data, const DWORD count) {
  if (data == nullptr || reg >= VS_CONSTANTS || count > VS_CONSTANTS - reg) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Reads the live registers, so values set while recording are not seen until the block is
  // applied.
  std::memcpy(data, m_state.constants[reg], sizeof(float) * 4 * count);
  return D3D_OK;
}

// Points the GL attributes at the bound array buffer, from the shader's declaration when a shader
// is given or else from the vertex-format layout, then enables exactly the attributes it set.
void CD3DDevice8::SetAttributes(const D3DFvfLayout& layout, const D3DVertexShader* const shader,
                                const UINT stride) {
  const auto pointer = [](const int offset) {
    // With a buffer bound, GL takes the pointer argument as a byte offset into that buffer.
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
  };
  const GLsizei s = static_cast<GLsizei>(stride);
  uint32_t attribs = 0;
  if (shader != nullptr) {
    for (const VsElement& e : shader->declaration.elements) {
      GLint size = 0;
      GLboolean normalised = GL_FALSE;
      const GLenum type = gl_type(e.type, size, normalised);
      glVertexAttribPointer(e.reg, size, type, normalised, s, pointer(e.offset));
      attribs |= 1u << e.reg;
    }
  } else {
    // Pretransformed positions carry four floats (x, y, z and the reciprocal w); the others carry
    // three.
    glVertexAttribPointer(GL_ATTRIB_POSITION, layout.pretransformed ? 4 : 3, GL_FLOAT, GL_FALSE, s,
                          pointer(0));
    attribs |= 1u << GL_ATTRIB_POSITION;
    if (layout.normal >= 0) {
      glVertexAttribPointer(GL_ATTRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, s, pointer(layout.normal));
      attribs |= 1u << GL_ATTRIB_NORMAL;
    }
    if (layout.diffuse >= 0) {
      glVertexAttribPointer(GL_ATTRIB_DIFFUSE, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, s,
                            pointer(layout.diffuse));
      attribs |= 1u << GL_ATTRIB_DIFFUSE;
    }
    if (layout.specular >= 0) {
      glVertexAttribPointer(GL_ATTRIB_SPECULAR, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, s,
                            pointer(layout.specular));
      attribs |= 1u << GL_ATTRIB_SPECULAR;
    }
    if (layout.texcoord0 >= 0) {
      // At most two texture coordinates reach the shader, whatever size the format declares.
      glVertexAttribPointer(GL_ATTRIB_TEXCOORD0, static_cast<GLint>(std::min(layout.texcoord0Size, 2u)),
                            GL_FLOAT, GL_FALSE, s, pointer(layout.texcoord0));
      attribs |= 1u << GL_ATTRIB_TEXCOORD0;
    }
  }
  for (GLuint i = 0; i < VS_INPUTS; ++i) {
    const bool on = (attribs >> i) & 1;
    // With the state cache on, an attribute whose enable bit matches the last mask is skipped; an
    // all-ones mask means the enables are not known, so every attribute is set.
    if (gl_state_cache_enabled() && m_uAttribMask != 0xFFFFFFFFu && ((m_uAttribMask >> i) & 1) == on)
      continue;
    if (on)
      glEnableVertexAttribArray(i);
    else
      glDisableVertexAttribArray(i);
  }
  m_uAttribMask = attribs;
}

// Runs the shader on the given vertices with rasterisation off and reads the outputs back through
// transform feedback, so they can be compared with the CPU's.
HRESULT CD3DDevice8::CaptureVertexShader(const DWORD handle, const void* const vertices, const UINT count,
                                         const UINT stride, std::vector<VsOutput>& out) {
  // The output is emptied first, so every refusal leaves it empty.
  out.clear();
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  D3DVertexShader* const shader = FindShader(handle);
  // The stride may exceed the declaration's, leaving gaps between vertices, but it may not be
  // smaller.
  if (shader == nullptr || vertices == nullptr || count == 0 || stride < shader->declaration.stride)
    return D3DERR_INVALIDCALL;
  if (!EnterGl()) return D3DERR_INVALIDCALL;
  // The capture program is built on first use and kept on the shader; DeleteVertexShader and
  // ReleaseShaders free it.
  if (shader->captureProgram == 0) {
    const GLuint vs = gl_compile_shader(GL_VERTEX_SHADER, vs_glsl(shader->program, true));
    if (vs == 0) return D3DERR_INVALIDCALL;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    static const char* const VARYINGS[] = {"x_pos", "x_diffuse", "x_specular", "x_texcoord0", "x_fog"};
    // Five vec4 outputs, interleaved, give 4 × 5 floats per vertex, which FLOATS below repeats.
    glTransformFeedbackVaryings(program, 5, VARYINGS, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);
    // The program keeps the attached shader after linking, so the shader object can go now.
    glDeleteShader(vs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      glDeleteProgram(program);
      return D3DERR_INVALIDCALL;
    }
    shader->captureProgram = program;
  }
  // A local copy gets the same declaration constants and definitions that LoadShaderConstants
  // applies, without changing the device's registers.
  float constants[VS_CONSTANTS][4];
  std::memcpy(constants, m_state.constants, sizeof constants);
  for (const VsConstant& c : shader->declaration.constants)
    std::memcpy(constants[c.index], c.value, sizeof c.value);
  vs_apply_definitions(shader->program, constants);

  m_gl.UseProgram(shader->captureProgram);
  glUniform4fv(glGetUniformLocation(shader->captureProgram, "u_c"), VS_CONSTANTS, &constants[0][0]);
  glUniform4f(glGetUniformLocation(shader->captureProgram, "u_viewport"), 0.f, 0.f, 1.f, 1.f);
  constexpr size_t FLOATS = 4 * 5;
  GLuint input = 0, feedback = 0;
  glGenBuffers(1, &input);
  glGenBuffers(1, &feedback);
  m_gl.BindVertexArray(m_glVertexArray);
  m_gl.BindArrayBuffer(input);
  // The size is count times stride: 3 vertices of 28 bytes upload 84 bytes.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(count - 1) * stride + stride),
               vertices, GL_STREAM_DRAW);
  // The empty layout is ignored because a shader is given; this also changes the device's tracked
  // attribute mask.
  SetAttributes(D3DFvfLayout(), shader, stride);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, feedback);
  glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(count * FLOATS * sizeof(float)), nullptr,
               GL_STREAM_READ);
  // Discarding rasterisation means the points only feed transform feedback and nothing reaches the
  // render target.
  glEnable(GL_RASTERIZER_DISCARD);
  glBeginTransformFeedback(GL_POINTS);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
  glEndTransformFeedback();
  glDisable(GL_RASTERIZER_DISCARD);
  std::vector<float> values(count * FLOATS);
  glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, static_cast<GLsizeiptr>(values.size() * sizeof(float)),
                     values.data());
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
  m_gl.ForgetBuffer(input);
  glDeleteBuffers(1, &input);
  glDeleteBuffers(1, &feedback);
  // Any GL error raised while the shader was drawn and read back refuses the whole capture, with
  // the output still empty.
  if (glGetError() != GL_NO_ERROR) return D3DERR_INVALIDCALL;
  out.resize(count);
  for (UINT i = 0; i < count; ++i) {
    const float* const v = &values[i * FLOATS];
    VsOutput& o = out[i];
    // Zeroing first leaves defined values in any part of VsOutput that the copies below don't
    // fill.
    std::memset(&o, 0, sizeof o);
    std::memcpy(o.position, v, sizeof o.position);
    std::memcpy(o.diffuse, v + 4, sizeof o.diffuse);
    std::memcpy(o.specular, v + 8, sizeof o.specular);
    std::memcpy(o.texcoord[0], v + 12, sizeof o.texcoord[0]);
    // Floats 16 to 19 are the fog output; only the first is kept.
    o.fog = v[16];
  }
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Hooks

size_t d3d8_vertex_shader_count(IDirect3DDevice8* const device) {
  // A null device counts as having no shaders.
  return device != nullptr ? impl(device)->VertexShaderCount() : 0;
}

HRESULT d3d8_capture_vertex_shader(IDirect3DDevice8* const device, const DWORD handle,
                                   const void* const vertices, const UINT count, const UINT stride,
                                   std::vector<VsOutput>& out) {
  if (device == nullptr) return D3DERR_INVALIDCALL;
  return impl(device)->CaptureVertexShader(handle, vertices, count, stride, out);
}
