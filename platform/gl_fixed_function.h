// Direct3D's fixed-function pipeline as generated GLSL: one program per
// combination of the states that change the shader's text, compiled once and
// kept for the life of the GL context.
#pragma once

#include "platform/gl_state.h"

#include <epoxy/gl.h>

#include <compare>
#include <cstdint>
#include <map>
#include <string>

// Everything that changes the generated text.  The device fills it from its
// states and the vertex format, with the parts that do not matter zeroed, so
// equal pictures share a program.
struct GlFixedFunctionKey {
  uint8_t pretransformed = 0; // XYZRHW: screen position, no transform or lighting
  uint8_t hasNormal = 0;
  uint8_t hasDiffuse = 0;
  uint8_t hasSpecular = 0;
  uint8_t hasTexcoord = 0;
  uint8_t lighting = 0;
  uint8_t lightCount = 0;    // enabled directional lights, 0..8
  uint8_t normalize = 0;     // NORMALIZENORMALS
  uint8_t diffuseSource = 0; // D3DMATERIALCOLORSOURCE, resolved against the vertex's colours
  uint8_t ambientSource = 0;
  uint8_t emissiveSource = 0;
  uint8_t texture = 0; // a texture is bound at stage 0
  uint8_t colorOp = 0; // D3DTEXTUREOP of stage 0
  uint8_t colorArg1 = 0;
  uint8_t colorArg2 = 0;
  uint8_t alphaOp = 0;
  uint8_t alphaArg1 = 0;
  uint8_t alphaArg2 = 0;
  uint8_t alphaFunc = 0; // D3DCMPFUNC; 0 = no alpha test
  // A texel-aligned, clamped 2D quad drawn as a list: its colour is left
  // unclamped (see gl_ff_fragment_source), which lets Mesa's software
  // rasteriser draw it by its fast 2D path.  Other draws keep the clamp, and
  // with it the general path.
  uint8_t texelAligned2D = 0;
  uint32_t vertexShader = 0; // a vs.1.1 shader's number: its GLSL replaces the vertex part above

  auto operator<=>(const GlFixedFunctionKey&) const = default;
};

inline constexpr int GL_FF_MAX_LIGHTS = 8;

// Vertex attribute locations the programs read.
enum GlAttribute : GLuint {
  GL_ATTRIB_POSITION = 0,
  GL_ATTRIB_NORMAL = 1,
  GL_ATTRIB_DIFFUSE = 2,
  GL_ATTRIB_SPECULAR = 3,
  GL_ATTRIB_TEXCOORD0 = 4,
};

struct GlFixedFunctionProgram {
  GLuint program = 0;
  GLint worldViewProj = -1; // mat4, D3D row-vector order
  GLint normalMatrix = -1;  // mat3: world's inverse transpose
  GLint viewport = -1;      // vec4 x, y, width, height in pixels
  GLint depthMap = -1;      // vec2 scale, offset: screen z to GL depth
  GLint textureFactor = -1;
  GLint alphaRef = -1; // float 0..255
  GLint ambient = -1;
  GLint materialDiffuse = -1, materialAmbient = -1, materialEmissive = -1;
  GLint lightDirection = -1, lightDiffuse = -1, lightAmbient = -1; // arrays of GL_FF_MAX_LIGHTS
  GLint constants = -1;                                            // vs.1.1 programs: vec4 u_c[96]
  uint64_t constantsVersion = 0; // the device's constants last sent to this program
};

// The GLSL texts, for the cache and for tests that read them.
std::string gl_ff_vertex_source(const GlFixedFunctionKey& key);
std::string gl_ff_fragment_source(const GlFixedFunctionKey& key);

// A compiled shader object of the type, or 0 (traced with the text).
GLuint gl_compile_shader(GLenum type, const std::string& source);

// The programs of one GL context.
class CGlProgramCache {
public:
  // The program for the key, compiled on first use and left in use; null when
  // GL refused it.  A key with a vertex shader takes that shader's GLSL text.
  GlFixedFunctionProgram* Get(const GlFixedFunctionKey& key, CGlState& state,
                              const std::string* vertexSource = nullptr);
  // Deletes the programs made with a vertex shader that is going.
  void Remove(uint32_t vertexShader, CGlState& state);
  // Deletes every program; the owner calls it before its context goes.
  void Clear(CGlState& state);
  size_t Size() const { return m_programs.size(); }

private:
  std::map<GlFixedFunctionKey, GlFixedFunctionProgram> m_programs;
};
