// The GL state cache of the Direct3D stand-in: remembers what was last sent to
// GL and skips calls that would not change it.  One cache per GL context.
//
// The cache can be switched off for the whole process (every call then goes to
// GL), so a test can show that it changes nothing on screen.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

void gl_state_cache_enable(bool enabled);
bool gl_state_cache_enabled();

class CGlState {
public:
  void Enable(GLenum capability, bool on); // GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_DEPTH_CLAMP,
                                           // GL_SCISSOR_TEST, GL_DITHER, GL_MULTISAMPLE
  void BlendFunc(GLenum source, GLenum dest);
  // Alpha with factors of its own; BlendFunc sets the same factors for both.
  void BlendFuncSeparate(GLenum source, GLenum dest, GLenum sourceAlpha, GLenum destAlpha);
  void BlendEquation(GLenum equation);
  void DepthFunc(GLenum func);
  void DepthMask(bool write);
  void CullFace(GLenum face);
  void FrontFace(GLenum winding);
  void PolygonMode(GLenum mode);
  void ColorMask(bool red, bool green, bool blue, bool alpha);
  void Viewport(GLint x, GLint y, GLsizei width, GLsizei height);
  void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);
  void DepthRange(float nearValue, float farValue);
  void UseProgram(GLuint program);
  void BindTexture(GLuint texture); // unit 0, GL_TEXTURE_2D
  void BindSampler(GLuint sampler); // unit 0
  void BindFramebuffer(GLuint framebuffer);
  void BindVertexArray(GLuint vao);
  void BindArrayBuffer(GLuint buffer);
  void BindElementBuffer(GLuint buffer);

  // A deleted name may be handed out again: forget any binding of it.
  void ForgetTexture(GLuint texture);
  void ForgetBuffer(GLuint buffer);
  void ForgetProgram(GLuint program);
  // The framebuffer binding was changed behind the cache's back.
  void ForgetFramebuffer() { m_uFramebuffer = UNKNOWN; }

private:
  static constexpr uint32_t UNKNOWN = 0xFFFFFFFFu;
  static constexpr int CAPABILITY_COUNT = 7;
  static int CapabilityIndex(GLenum capability);
  static bool Skip(const uint32_t cached, const uint32_t value) {
    return gl_state_cache_enabled() && cached == value;
  }

  uint32_t m_uCapability[CAPABILITY_COUNT] = {};
  uint32_t m_uBlendSource = UNKNOWN, m_uBlendDest = UNKNOWN, m_uBlendEquation = UNKNOWN;
  uint32_t m_uBlendSourceAlpha = UNKNOWN, m_uBlendDestAlpha = UNKNOWN;
  uint32_t m_uDepthFunc = UNKNOWN, m_uDepthMask = UNKNOWN;
  uint32_t m_uCullFace = UNKNOWN, m_uFrontFace = UNKNOWN, m_uPolygonMode = UNKNOWN;
  uint32_t m_uColorMask = UNKNOWN;
  GLint m_iViewport[4] = {-1, -1, -1, -1};
  GLint m_iScissor[4] = {-1, -1, -1, -1};
  float m_fDepthRange[2] = {-1.f, -1.f};
  uint32_t m_uProgram = UNKNOWN, m_uTexture = UNKNOWN, m_uSampler = UNKNOWN, m_uFramebuffer = UNKNOWN;
  uint32_t m_uVertexArray = UNKNOWN, m_uArrayBuffer = UNKNOWN, m_uElementBuffer = UNKNOWN;
};
