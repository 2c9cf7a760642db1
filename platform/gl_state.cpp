/*
 * Keeps a shadow copy of GL state so each setter makes its GL call only when the value differs
 * from the last one set through it. A process-wide switch turns the comparison off, so every call
 * reaches GL while the shadow values are still updated. The Forget methods set a field to UNKNOWN
 * when its object is deleted, since GL may give the same name to a new object, and a later bind of
 * that name must not be skipped. GL calls that bypass this class leave its copy wrong.
 */
#include "platform/gl_state.h"

#include <atomic>

namespace {
// Shared by every CGlState; atomic, so reading and setting it from different threads is defined.
std::atomic<bool> s_cacheEnabled{true};
}

void gl_state_cache_enable(const bool enabled) { s_cacheEnabled = enabled; }
bool gl_state_cache_enabled() { return s_cacheEnabled; }

// Slots 0 to 4 and 6 are named; any other capability shares slot 5 with GL_DITHER.
int CGlState::CapabilityIndex(const GLenum capability) {
  switch (capability) {
  case GL_BLEND:
    return 0;
  case GL_DEPTH_TEST:
    return 1;
  case GL_CULL_FACE:
    return 2;
  case GL_DEPTH_CLAMP:
    return 3;
  case GL_SCISSOR_TEST:
    return 4;
  case GL_MULTISAMPLE:
    return 6;
  default:
    return 5; // GL_DITHER
  }
}

// Enable(GL_BLEND, true) twice calls glEnable and stores 2, then returns at once while the cache
// is on.
void CGlState::Enable(const GLenum capability, const bool on) {
  // 0 is "unknown" here, so the stored values are 1 (off) and 2 (on).
  uint32_t& cached = m_uCapability[CapabilityIndex(capability)];
  const uint32_t value = on ? 2u : 1u;
  if (gl_state_cache_enabled() && cached == value) return;
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
  cached = value;
}

void CGlState::BlendFunc(const GLenum source, const GLenum dest) {
  BlendFuncSeparate(source, dest, source, dest);
}

// The call is skipped only when all four factors match; any difference sends all four and stores
// them. BlendFunc passes the colour factors as the alpha ones too.
void CGlState::BlendFuncSeparate(const GLenum source, const GLenum dest, const GLenum sourceAlpha,
                                 const GLenum destAlpha) {
  if (Skip(m_uBlendSource, source) && Skip(m_uBlendDest, dest) && Skip(m_uBlendSourceAlpha, sourceAlpha) &&
      Skip(m_uBlendDestAlpha, destAlpha))
    return;
  glBlendFuncSeparate(source, dest, sourceAlpha, destAlpha);
  m_uBlendSource = source;
  m_uBlendDest = dest;
  m_uBlendSourceAlpha = sourceAlpha;
  m_uBlendDestAlpha = destAlpha;
}

void CGlState::BlendEquation(const GLenum equation) {
  if (Skip(m_uBlendEquation, equation)) return;
  glBlendEquation(equation);
  m_uBlendEquation = equation;
}

void CGlState::DepthFunc(const GLenum func) {
  if (Skip(m_uDepthFunc, func)) return;
  glDepthFunc(func);
  m_uDepthFunc = func;
}

void CGlState::DepthMask(const bool write) {
  if (Skip(m_uDepthMask, write)) return;
  glDepthMask(write ? GL_TRUE : GL_FALSE);
  m_uDepthMask = write;
}

void CGlState::CullFace(const GLenum face) {
  if (Skip(m_uCullFace, face)) return;
  glCullFace(face);
  m_uCullFace = face;
}

void CGlState::FrontFace(const GLenum winding) {
  if (Skip(m_uFrontFace, winding)) return;
  glFrontFace(winding);
  m_uFrontFace = winding;
}

void CGlState::PolygonMode(const GLenum mode) {
  if (Skip(m_uPolygonMode, mode)) return;
  glPolygonMode(GL_FRONT_AND_BACK, mode);
  m_uPolygonMode = mode;
}

void CGlState::ColorMask(const bool red, const bool green, const bool blue, const bool alpha) {
  // The four flags are packed into one value so a single comparison decides, e.g. red, green and
  // blue without alpha give 7.
  const uint32_t mask = (red ? 1u : 0u) | (green ? 2u : 0u) | (blue ? 4u : 0u) | (alpha ? 8u : 0u);
  if (Skip(m_uColorMask, mask)) return;
  glColorMask(red, green, blue, alpha);
  m_uColorMask = mask;
}

// The four values are compared here by hand and only while the cache is on.
void CGlState::Viewport(const GLint x, const GLint y, const GLsizei width, const GLsizei height) {
  const GLint v[4] = {x, y, width, height};
  if (gl_state_cache_enabled() && v[0] == m_iViewport[0] && v[1] == m_iViewport[1] &&
      v[2] == m_iViewport[2] && v[3] == m_iViewport[3])
    return;
  glViewport(x, y, width, height);
  for (int i = 0; i < 4; ++i) m_iViewport[i] = v[i];
}

void CGlState::Scissor(const GLint x, const GLint y, const GLsizei width, const GLsizei height) {
  const GLint v[4] = {x, y, width, height};
  if (gl_state_cache_enabled() && v[0] == m_iScissor[0] && v[1] == m_iScissor[1] && v[2] == m_iScissor[2] &&
      v[3] == m_iScissor[3])
    return;
  glScissor(x, y, width, height);
  for (int i = 0; i < 4; ++i) m_iScissor[i] = v[i];
}

// The range is compared exactly as floats, so only an identical pair is skipped.
void CGlState::DepthRange(const float nearValue, const float farValue) {
  if (gl_state_cache_enabled() && m_fDepthRange[0] == nearValue && m_fDepthRange[1] == farValue) return;
  glDepthRange(nearValue, farValue);
  m_fDepthRange[0] = nearValue;
  m_fDepthRange[1] = farValue;
}

void CGlState::UseProgram(const GLuint program) {
  if (Skip(m_uProgram, program)) return;
  glUseProgram(program);
  m_uProgram = program;
}

// Only unit 0's 2D binding is tracked, and the unit is selected again on each bind that goes
// through.
void CGlState::BindTexture(const GLuint texture) {
  if (Skip(m_uTexture, texture)) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  m_uTexture = texture;
}

void CGlState::BindSampler(const GLuint sampler) {
  if (Skip(m_uSampler, sampler)) return;
  glBindSampler(0, sampler);
  m_uSampler = sampler;
}

void CGlState::BindFramebuffer(const GLuint framebuffer) {
  if (Skip(m_uFramebuffer, framebuffer)) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  m_uFramebuffer = framebuffer;
}

void CGlState::BindVertexArray(const GLuint vao) {
  if (Skip(m_uVertexArray, vao)) return;
  glBindVertexArray(vao);
  m_uVertexArray = vao;
  m_uElementBuffer = UNKNOWN; // the element binding belongs to the vertex array
}

void CGlState::BindArrayBuffer(const GLuint buffer) {
  if (Skip(m_uArrayBuffer, buffer)) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  m_uArrayBuffer = buffer;
}

void CGlState::BindElementBuffer(const GLuint buffer) {
  if (Skip(m_uElementBuffer, buffer)) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  m_uElementBuffer = buffer;
}

void CGlState::ForgetTexture(const GLuint texture) {
  if (m_uTexture == texture) m_uTexture = UNKNOWN;
}

// A deleted buffer may be cached in either binding, so both are checked.
void CGlState::ForgetBuffer(const GLuint buffer) {
  if (m_uArrayBuffer == buffer) m_uArrayBuffer = UNKNOWN;
  if (m_uElementBuffer == buffer) m_uElementBuffer = UNKNOWN;
}

// Called before the program cache deletes a program, so a later program with the reused name is
// still bound.
void CGlState::ForgetProgram(const GLuint program) {
  if (m_uProgram == program) m_uProgram = UNKNOWN;
}
