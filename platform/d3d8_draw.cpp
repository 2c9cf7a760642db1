// Drawing: vertex formats, the draw calls, and the translation of the device's
// state into the generated fixed-function program and GL state.
#include "platform/d3d8_impl.h"
#include "platform/d3d8_trace.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace {

// Running total of the primitive counts passed to Draw, shared by every device in the process and
// read by d3d8_primitive_count; relaxed ordering suffices because it is only a tally with no other
// data tied to it.
std::atomic<uint64_t> s_primitives{0};

// Capping primitives here keeps every product in vertices_for well inside a UINT: at most 0xFFFFF
// * 3 vertices for a triangle list.
constexpr UINT MAX_PRIMITIVES = 0xFFFFF; // as the capabilities report

// Returns how many vertices a draw of this many primitives reads, or 0 for a zero count, an
// over-cap count or an unknown type; every draw call refuses a 0. For example, 4 triangles read 12
// vertices as a list but 6 as a strip or fan.
UINT vertices_for(const D3DPRIMITIVETYPE type, const UINT primitives) {
  if (primitives == 0 || primitives > MAX_PRIMITIVES) return 0;
  switch (type) {
  case D3DPT_POINTLIST:
    return primitives;
  case D3DPT_LINELIST:
    return primitives * 2;
  case D3DPT_LINESTRIP:
    return primitives + 1;
  case D3DPT_TRIANGLELIST:
    return primitives * 3;
  case D3DPT_TRIANGLESTRIP:
  case D3DPT_TRIANGLEFAN:
    return primitives + 2;
  default:
    return 0;
  }
}

// Any type not matched falls to GL_TRIANGLE_FAN, which covers D3DPT_TRIANGLEFAN; the draw calls
// refuse other unknown types earlier because vertices_for gives them 0.
GLenum gl_primitive(const D3DPRIMITIVETYPE type) {
  switch (type) {
  case D3DPT_POINTLIST:
    return GL_POINTS;
  case D3DPT_LINELIST:
    return GL_LINES;
  case D3DPT_LINESTRIP:
    return GL_LINE_STRIP;
  case D3DPT_TRIANGLELIST:
    return GL_TRIANGLES;
  case D3DPT_TRIANGLESTRIP:
    return GL_TRIANGLE_STRIP;
  default:
    return GL_TRIANGLE_FAN;
  }
}

// Unlisted factors, D3DBLEND_ONE among them, map to GL_ONE. The two BOTH* factors also land here,
// and ApplyPipeline replaces them for both source and destination.
GLenum gl_blend(const DWORD blend) {
  switch (blend) {
  case D3DBLEND_ZERO:
    return GL_ZERO;
  case D3DBLEND_SRCCOLOR:
    return GL_SRC_COLOR;
  case D3DBLEND_INVSRCCOLOR:
    return GL_ONE_MINUS_SRC_COLOR;
  case D3DBLEND_SRCALPHA:
    return GL_SRC_ALPHA;
  case D3DBLEND_INVSRCALPHA:
    return GL_ONE_MINUS_SRC_ALPHA;
  case D3DBLEND_DESTALPHA:
    return GL_DST_ALPHA;
  case D3DBLEND_INVDESTALPHA:
    return GL_ONE_MINUS_DST_ALPHA;
  case D3DBLEND_DESTCOLOR:
    return GL_DST_COLOR;
  case D3DBLEND_INVDESTCOLOR:
    return GL_ONE_MINUS_DST_COLOR;
  case D3DBLEND_SRCALPHASAT:
    return GL_SRC_ALPHA_SATURATE;
  default:
    return GL_ONE;
  }
}

GLenum gl_blend_equation(const DWORD op) {
  switch (op) {
  case D3DBLENDOP_SUBTRACT:
    return GL_FUNC_SUBTRACT;
  case D3DBLENDOP_REVSUBTRACT:
    return GL_FUNC_REVERSE_SUBTRACT;
  case D3DBLENDOP_MIN:
    return GL_MIN;
  case D3DBLENDOP_MAX:
    return GL_MAX;
  default:
    return GL_FUNC_ADD;
  }
}

GLenum gl_compare(const DWORD func) {
  switch (func) {
  case D3DCMP_NEVER:
    return GL_NEVER;
  case D3DCMP_LESS:
    return GL_LESS;
  case D3DCMP_EQUAL:
    return GL_EQUAL;
  case D3DCMP_LESSEQUAL:
    return GL_LEQUAL;
  case D3DCMP_GREATER:
    return GL_GREATER;
  case D3DCMP_NOTEQUAL:
    return GL_NOTEQUAL;
  case D3DCMP_GREATEREQUAL:
    return GL_GEQUAL;
  default:
    return GL_ALWAYS;
  }
}

GLint gl_address(const DWORD address) {
  switch (address) {
  case D3DTADDRESS_MIRROR:
    return GL_MIRRORED_REPEAT;
  case D3DTADDRESS_CLAMP:
    return GL_CLAMP_TO_EDGE;
  case D3DTADDRESS_BORDER:
    return GL_CLAMP_TO_BORDER;
  default:
    return GL_REPEAT;
  }
}

// D3DCOLOR packs alpha, red, green and blue from the high byte down; for example 0x80FF0000 gives
// red 1, green 0, blue 0 and alpha 128/255, about 0.502.
void colour_of(const D3DCOLOR c, float* const out) {
  out[0] = ((c >> 16) & 0xFF) / 255.f;
  out[1] = ((c >> 8) & 0xFF) / 255.f;
  out[2] = (c & 0xFF) / 255.f;
  out[3] = (c >> 24) / 255.f;
}

// Some state values hold a float's bits in a DWORD, such as the LOD bias; memcpy reinterprets them
// without breaking aliasing rules.
float float_of(const DWORD bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Row-major product r = a * b in Direct3D's row-vector convention, so multiply(multiply(W, V), P)
// transforms a vertex by world, then view, then projection.
D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}

// GL's column-major mat3 of the inverse of the world's 3 x 3 part: it turns
// normals as Direct3D does (by the inverse transpose, in row-vector terms).
void normal_matrix(const D3DMATRIX& w, float* const out) {
  // The letters name the 3 x 3 part row by row: a b c is the first row, d e f the second and g h i
  // the third.
  const float a = w._11, b = w._12, c = w._13, d = w._21, e = w._22, f = w._23, g = w._31, h = w._32,
              i = w._33;
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // A determinant at or below 1e-20 in size counts as singular; the scale then becomes 0 and every
  // normal comes out as zero instead of reaching inf or NaN.
  const float s = std::fabs(det) > 1e-20f ? 1.f / det : 0.f;
  // Adjugate times 1/det gives the inverse; each entry is a cofactor placed in transposed
  // position.
  const float inv[3][3] = {{(e * i - f * h) * s, (c * h - b * i) * s, (b * f - c * e) * s},
                           {(f * g - d * i) * s, (a * i - c * g) * s, (c * d - a * f) * s},
                           {(d * h - e * g) * s, (b * g - a * h) * s, (a * e - b * d) * s}};
  // Storing inv[row][col] at col * 3 + row lays the matrix out column by column, the order
  // glUniformMatrix3fv expects when it is not asked to transpose.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) out[col * 3 + row] = inv[row][col];
}

// Only the source-select bits count, so a texture argument carrying modifier flags such as
// complement still counts as reading the texture.
bool uses_texture(const DWORD arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE; }

// Mesa's software rasteriser reads texels at 8 bits a channel, 16-bit ones
// widened by bit replication, only for plain wrapped or clamped sampling
// without anisotropy.  Otherwise it reads 16-bit texels through floats, which
// round otherwise than the widened bytes: such draws sample the texture's own bits.
bool samples_own_bits(const DWORD* const stage, const bool anisotropy) {
  // Only wrap and clamp count as plain; mirror, border and any other address mode make the result
  // true.
  const auto plain = [](const DWORD address) {
    return address == D3DTADDRESS_WRAP || address == D3DTADDRESS_CLAMP;
  };
  // Anisotropic filtering counts only when the device has anisotropy (the flag passed in);
  // otherwise the sampler runs without it and the stage's anisotropic filter does not force the
  // texture's own bits.
  const bool anisotropic = anisotropy && (stage[D3DTSS_MAGFILTER] == D3DTEXF_ANISOTROPIC ||
                                          stage[D3DTSS_MINFILTER] == D3DTEXF_ANISOTROPIC);
  return anisotropic || !plain(stage[D3DTSS_ADDRESSU]) || !plain(stage[D3DTSS_ADDRESSV]);
}

// One stage-0 operation as the key holds it: arguments that are not read are
// zeroed, and without a texture the texture argument drops out, as Windows
// drivers do (a MODULATE of texture and diffuse gives the diffuse colour).
void stage_operation(DWORD op, DWORD arg1, DWORD arg2, const bool texture, uint8_t& keyOp, uint8_t& keyArg1,
                     uint8_t& keyArg2) {
  // Example: MODULATE(TEXTURE, DIFFUSE) with no texture sees t1, becomes SELECTARG2 and then
  // zeroes arg1, so the key says "select diffuse". With texture in both arguments, the stage
  // selects the diffuse colour alone.
  if (!texture && op != D3DTOP_DISABLE) {
    const bool t1 = uses_texture(arg1), t2 = uses_texture(arg2);
    if (t1 && t2) {
      op = D3DTOP_SELECTARG1;
      arg1 = D3DTA_DIFFUSE;
    } else if (t1 && op != D3DTOP_SELECTARG2) {
      op = D3DTOP_SELECTARG2;
    } else if (t2 && op != D3DTOP_SELECTARG1) {
      op = D3DTOP_SELECTARG1;
    }
  }
  // Zeroing unread arguments lets states that differ only in ignored arguments share one key and
  // so one generated program.
  if (op == D3DTOP_DISABLE) arg1 = arg2 = 0;
  if (op == D3DTOP_SELECTARG1) arg2 = 0;
  if (op == D3DTOP_SELECTARG2) arg1 = 0;
  // Operation and argument codes are narrowed to a byte for the key.
  keyOp = static_cast<uint8_t>(op);
  keyArg1 = static_cast<uint8_t>(arg1);
  keyArg2 = static_cast<uint8_t>(arg2);
}

} // namespace

// Builds the byte layout of one vertex from an FVF code; an early return leaves valid unset, and
// every draw call refuses the layout then. Example: XYZ | DIFFUSE | TEX1 puts diffuse at 12 and
// texcoord 0 at 16 with two floats, giving a stride of 24.
D3DFvfLayout d3d8_fvf_layout(const DWORD fvf) {
  D3DFvfLayout layout;
  // Reserved bits make the whole code unusable rather than being ignored.
  if ((fvf & (D3DFVF_RESERVED0 | D3DFVF_RESERVED2)) != 0) return layout;
  UINT offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
  case D3DFVF_XYZ:
    offset = 12;
    break;
  case D3DFVF_XYZRHW:
    offset = 16;
    layout.pretransformed = true;
    break;
  // Each blend weight adds one float after the 12-byte position, so XYZB1 through XYZB5 take 16 to
  // 32 bytes; no field records where the weights are.
  case D3DFVF_XYZB1:
    offset = 16;
    break;
  case D3DFVF_XYZB2:
    offset = 20;
    break;
  case D3DFVF_XYZB3:
    offset = 24;
    break;
  case D3DFVF_XYZB4:
    offset = 28;
    break;
  case D3DFVF_XYZB5:
    offset = 32;
    break;
  default:
    return layout; // no position
  }
  if (fvf & D3DFVF_NORMAL) {
    // A screen-space vertex with a normal is refused.
    if (layout.pretransformed) return layout;
    layout.normal = static_cast<int>(offset);
    offset += 12;
  }
  // The point size takes its 4 bytes, but no field records its offset, so nothing reads it.
  if (fvf & D3DFVF_PSIZE) offset += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    layout.diffuse = static_cast<int>(offset);
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    layout.specular = static_cast<int>(offset);
    offset += 4;
  }
  layout.texcoordCount = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // The count field can encode up to 15 sets, but only 8 are accepted.
  if (layout.texcoordCount > 8) return layout;
  for (UINT i = 0; i < layout.texcoordCount; ++i) {
    // Each set's format takes two bits from bit 16 up. Code 0 is two floats, which is also the
    // default when no format bit is set.
    const DWORD format = (fvf >> (16 + 2 * i)) & 3;
    const UINT size = format == D3DFVF_TEXTUREFORMAT2   ? 2
                      : format == D3DFVF_TEXTUREFORMAT3 ? 3
                      : format == D3DFVF_TEXTUREFORMAT4 ? 4
                                                        : 1;
    // Only the first set's offset and size are kept; later sets only move the offset so the stride
    // comes out right.
    if (i == 0) {
      layout.texcoord0 = static_cast<int>(offset);
      layout.texcoord0Size = size;
    }
    offset += 4 * size;
  }
  layout.stride = offset;
  layout.valid = true;
  return layout;
}

// ---------------------------------------------------------------------------
// The pipeline

void CD3DDevice8::ApplySampler() {
  const DWORD* const st = m_state.stage[0];
  const bool anisotropic =
      st[D3DTSS_MAGFILTER] == D3DTEXF_ANISOTROPIC || st[D3DTSS_MINFILTER] == D3DTEXF_ANISOTROPIC;
  const bool magLinear =
      st[D3DTSS_MAGFILTER] == D3DTEXF_LINEAR || st[D3DTSS_MAGFILTER] == D3DTEXF_ANISOTROPIC;
  const bool minLinear =
      st[D3DTSS_MINFILTER] == D3DTEXF_LINEAR || st[D3DTSS_MINFILTER] == D3DTEXF_ANISOTROPIC;
  // Without a mip filter the minification filter has no mipmap part, so only level 0 is sampled.
  // Point and linear mip filters select the nearest level or blend two levels.
  GLint minFilter = minLinear ? GL_LINEAR : GL_NEAREST;
  if (st[D3DTSS_MIPFILTER] == D3DTEXF_POINT)
    minFilter = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  // Anisotropy is the sampler's own setting; between levels it blends linearly.
  if (st[D3DTSS_MIPFILTER] == D3DTEXF_LINEAR || st[D3DTSS_MIPFILTER] == D3DTEXF_ANISOTROPIC)
    minFilter = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  // The array order is the order the changed(i) checks below use, and m_uSampler keeps the same
  // order between calls.
  const uint32_t params[SAMPLER_PARAMS] = {
      static_cast<uint32_t>(magLinear ? GL_LINEAR : GL_NEAREST),
      static_cast<uint32_t>(minFilter),
      static_cast<uint32_t>(gl_address(st[D3DTSS_ADDRESSU])),
      static_cast<uint32_t>(gl_address(st[D3DTSS_ADDRESSV])),
      st[D3DTSS_BORDERCOLOR],
      st[D3DTSS_MIPMAPLODBIAS],
      st[D3DTSS_MAXMIPLEVEL],
      anisotropic && m_bAnisotropy ? std::clamp<DWORD>(st[D3DTSS_MAXANISOTROPY], 1, 16) : 1u,
  };
  // Everything is sent when the state cache is off or the sampler's GL values are not yet known,
  // such as on the first call.
  const bool all = !gl_state_cache_enabled() || !m_bSamplerKnown;
  const auto changed = [&](const int i) { return all || params[i] != m_uSampler[i]; };
  if (changed(0)) glSamplerParameteri(m_glSampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params[0]));
  if (changed(1)) glSamplerParameteri(m_glSampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params[1]));
  if (changed(2)) glSamplerParameteri(m_glSampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(params[2]));
  if (changed(3)) glSamplerParameteri(m_glSampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(params[3]));
  if (changed(4)) {
    float border[4];
    colour_of(params[4], border);
    glSamplerParameterfv(m_glSampler, GL_TEXTURE_BORDER_COLOR, border);
  }
  if (changed(5)) glSamplerParameterf(m_glSampler, GL_TEXTURE_LOD_BIAS, float_of(params[5]));
  if (changed(6)) glSamplerParameterf(m_glSampler, GL_TEXTURE_MIN_LOD, static_cast<float>(params[6]));
  // Without anisotropy support the parameter is never sent, though its value is still recorded
  // below.
  if (changed(7) && m_bAnisotropy)
    glSamplerParameterf(m_glSampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(params[7]));
  // The record is written only after every changed parameter has gone to GL, so the next call
  // compares against what GL now holds.
  std::memcpy(m_uSampler, params, sizeof params);
  m_bSamplerKnown = true;
  m_gl.BindSampler(m_glSampler);
}

// Builds the generated program's key from the vertex layout, the vertex shader (when one is bound)
// and the render and stage-0 states. It then fetches or creates the program, fills its uniforms
// and sets GL's blend, depth, cull and related state. It returns false only when no program can be
// had, and Draw then refuses the draw.
bool CD3DDevice8::ApplyPipeline(const D3DFvfLayout& layout, const D3DVertexShader* const shader) {
  const DWORD* const r = m_state.render;
  const DWORD* const st = m_state.stage[0];
  GlFixedFunctionKey key;
  if (shader != nullptr) {
    // The shader does the vertex part; only the texture stage is fixed.
    key.vertexShader = shader->number;
  } else {
    key.pretransformed = layout.pretransformed;
    key.hasNormal = layout.normal >= 0;
    key.hasDiffuse = layout.diffuse >= 0;
    key.hasSpecular = layout.specular >= 0;
    key.hasTexcoord = layout.texcoord0 >= 0;
  }

  // Lights, in index order; the first eight enabled ones shine.
  const D3DLIGHT8* lights[GL_FF_MAX_LIGHTS] = {};
  // Lighting runs only for untransformed vertices without a vertex shader; screen-space vertices
  // keep their colours as they are.
  if (r[D3DRS_LIGHTING] && !layout.pretransformed && shader == nullptr) {
    key.lighting = 1;
    // Enabled lights beyond GL_FF_MAX_LIGHTS are skipped, and key.lightCount ends as the number
    // collected.
    for (const auto& [index, slot] : m_state.lights)
      if (slot.enabled && key.lightCount < GL_FF_MAX_LIGHTS) lights[key.lightCount++] = &slot.light;
    key.normalize = r[D3DRS_NORMALIZENORMALS] ? 1 : 0;
    const bool colourVertex = r[D3DRS_COLORVERTEX] != FALSE;
    // A material source reads a vertex colour only if colour-vertex is on and the vertex has that
    // colour; any other case uses the material. For example, COLOR1 without a diffuse component
    // becomes MATERIAL.
    const auto source = [&](const DWORD s) -> uint8_t {
      if (colourVertex && s == D3DMCS_COLOR1 && key.hasDiffuse) return D3DMCS_COLOR1;
      if (colourVertex && s == D3DMCS_COLOR2 && key.hasSpecular) return D3DMCS_COLOR2;
      return D3DMCS_MATERIAL;
    };
    key.diffuseSource = source(r[D3DRS_DIFFUSEMATERIALSOURCE]);
    key.ambientSource = source(r[D3DRS_AMBIENTMATERIALSOURCE]);
    key.emissiveSource = source(r[D3DRS_EMISSIVEMATERIALSOURCE]);
  }

  GLuint texture = 0;
  // Prepare returns the GL texture name, and 0 is taken to mean no usable texture, which
  // stage_operation then treats as untextured.
  if (m_state.texture[0] != nullptr)
    texture = static_cast<CD3DTexture8*>(m_state.texture[0])->Prepare(samples_own_bits(st, m_bAnisotropy));
  key.texture = texture != 0;
  stage_operation(st[D3DTSS_COLOROP], st[D3DTSS_COLORARG1], st[D3DTSS_COLORARG2], key.texture, key.colorOp,
                  key.colorArg1, key.colorArg2);
  // A disabled colour stage leaves the alpha arguments as the key's default.
  if (key.colorOp == D3DTOP_DISABLE) {
    key.alphaOp = D3DTOP_DISABLE; // a disabled stage 0 disables alpha as well
  } else {
    stage_operation(st[D3DTSS_ALPHAOP], st[D3DTSS_ALPHAARG1], st[D3DTSS_ALPHAARG2], key.texture, key.alphaOp,
                    key.alphaArg1, key.alphaArg2);
  }
  // An untextured program is not given texture coordinates, so layouts that differ only in
  // texcoords share it.
  if (!key.texture) key.hasTexcoord = 0;
  // An ALWAYS alpha test passes every pixel, so it leaves alphaFunc at its default, as a disabled
  // test does.
  if (r[D3DRS_ALPHATESTENABLE] && r[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS)
    key.alphaFunc = static_cast<uint8_t>(r[D3DRS_ALPHAFUNC]);
  key.texelAligned2D = m_bTexelAligned2D ? 1 : 0;

  GlFixedFunctionProgram* const program =
      m_programs.Get(key, m_gl, shader != nullptr ? &shader->glsl : nullptr);
  if (program == nullptr) return false;
  m_gl.UseProgram(program->program);

  const D3DVIEWPORT8& vp = m_state.viewport;
  glUniform4f(program->viewport, static_cast<float>(vp.X), static_cast<float>(vp.Y),
              static_cast<float>(vp.Width), static_cast<float>(vp.Height));
  if (shader != nullptr) {
    // The constants are uploaded only when this program last received an older version of them, or
    // when the state cache is off. One program can then skip the upload across many draws.
    if (!gl_state_cache_enabled() || program->constantsVersion != m_uConstantsVersion) {
      glUniform4fv(program->constants, VS_CONSTANTS, &m_state.constants[0][0]);
      program->constantsVersion = m_uConstantsVersion;
    }
  } else if (layout.pretransformed) {
    // Screen z is the depth itself: undo the viewport's depth range.
    const float span = vp.MaxZ - vp.MinZ;
    // Maps screen z in [MinZ, MaxZ] to GL's -1..1: z * 2/span - 2*MinZ/span - 1. With MinZ 0 and
    // MaxZ 1 the map is z * 2 - 1, so 0 goes to -1 and 1 goes to 1. A zero span puts every vertex
    // at 0.
    if (span != 0.f)
      glUniform2f(program->depthMap, 2.f / span, -2.f * vp.MinZ / span - 1.f);
    else
      glUniform2f(program->depthMap, 0.f, 0.f);
  } else {
    const D3DMATRIX wvp = multiply(multiply(m_state.world, m_state.view), m_state.projection);
    // GL reads this row-major array as columns, so the uniform holds the transpose of wvp.
    glUniformMatrix4fv(program->worldViewProj, 1, GL_FALSE, &wvp.m[0][0]);
  }
  float colour[4];
  colour_of(r[D3DRS_TEXTUREFACTOR], colour);
  glUniform4fv(program->textureFactor, 1, colour);
  // Only the reference's low byte counts, as a value from 0 to 255.
  glUniform1f(program->alphaRef, static_cast<float>(r[D3DRS_ALPHAREF] & 0xFF));
  if (key.lighting) {
    float normals[9];
    normal_matrix(m_state.world, normals);
    glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, normals);
    colour_of(r[D3DRS_AMBIENT], colour);
    glUniform4fv(program->ambient, 1, colour);
    const D3DMATERIAL8& m = m_state.material;
    glUniform4fv(program->materialDiffuse, 1, &m.Diffuse.r);
    glUniform4fv(program->materialAmbient, 1, &m.Ambient.r);
    glUniform4fv(program->materialEmissive, 1, &m.Emissive.r);
    // The arrays are sized for the full light maximum and zero-filled; only key.lightCount entries
    // are filled in and sent.
    float direction[GL_FF_MAX_LIGHTS * 3] = {}, diffuse[GL_FF_MAX_LIGHTS * 4] = {},
                                       ambient[GL_FF_MAX_LIGHTS * 4] = {};
    for (int i = 0; i < key.lightCount; ++i) {
      const D3DVECTOR& d = lights[i]->Direction;
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      // Directions are sent at unit length; a zero direction stays zero instead of dividing by
      // zero.
      const float s = length > 0.f ? 1.f / length : 0.f;
      direction[i * 3 + 0] = d.x * s;
      direction[i * 3 + 1] = d.y * s;
      direction[i * 3 + 2] = d.z * s;
      // The light's colours are four floats each, copied straight into the packed arrays.
      std::memcpy(&diffuse[i * 4], &lights[i]->Diffuse, sizeof(float) * 4);
      std::memcpy(&ambient[i * 4], &lights[i]->Ambient, sizeof(float) * 4);
    }
    // With lighting on and no lights enabled, no light arrays are sent.
    if (key.lightCount > 0) {
      glUniform3fv(program->lightDirection, key.lightCount, direction);
      glUniform4fv(program->lightDiffuse, key.lightCount, diffuse);
      glUniform4fv(program->lightAmbient, key.lightCount, ambient);
    }
  }

  // Fixed-function GL state.
  const bool blend = r[D3DRS_ALPHABLENDENABLE] != FALSE;
  m_gl.Enable(GL_BLEND, blend);
  if (blend) {
    GLenum source = gl_blend(r[D3DRS_SRCBLEND]), dest = gl_blend(r[D3DRS_DESTBLEND]);
    // The BOTH* factors set both sides from the source factor alone, and the destination factor is
    // ignored.
    if (r[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA) {
      source = GL_SRC_ALPHA;
      dest = GL_ONE_MINUS_SRC_ALPHA;
    } else if (r[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA) {
      source = GL_ONE_MINUS_SRC_ALPHA;
      dest = GL_SRC_ALPHA;
    }
    // A coverage target keeps in its alpha what a premultiplied picture needs.
    const bool coverage = m_bCoverageAlpha && source == GL_SRC_ALPHA && dest == GL_ONE_MINUS_SRC_ALPHA;
    // With coverage, alpha blends as ONE and ONE_MINUS_SRC_ALPHA, so alpha builds up as total
    // coverage. For example, 0.5 drawn over 0.5 leaves 0.75 rather than 0.5.
    m_gl.BlendFuncSeparate(source, dest, coverage ? GL_ONE : source, dest);
    m_gl.BlendEquation(gl_blend_equation(r[D3DRS_BLENDOP]));
  }
  // The depth test needs a depth-stencil surface as well as the Z state; Draw derives the same
  // condition.
  const bool depth = r[D3DRS_ZENABLE] != D3DZB_FALSE && m_pDepthStencil != nullptr;
  m_gl.Enable(GL_DEPTH_TEST, depth);
  if (depth) {
    m_gl.DepthFunc(gl_compare(r[D3DRS_ZFUNC]));
    m_gl.DepthMask(r[D3DRS_ZWRITEENABLE] != FALSE);
  }
  // Rows are stored top first, so Direct3D's clockwise is GL's counter-clockwise.
  const DWORD cull = r[D3DRS_CULLMODE];
  m_gl.Enable(GL_CULL_FACE, cull != D3DCULL_NONE);
  if (cull != D3DCULL_NONE) {
    // The front face is fixed, and the cull face is chosen from the mode: CW culls GL's front
    // faces and CCW culls its back faces.
    m_gl.FrontFace(GL_CCW);
    m_gl.CullFace(cull == D3DCULL_CW ? GL_FRONT : GL_BACK);
  }
  const DWORD fill = r[D3DRS_FILLMODE];
  m_gl.PolygonMode(fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
  const DWORD write = r[D3DRS_COLORWRITEENABLE];
  // Alpha writes are also masked off when the render target's format has no alpha channel.
  m_gl.ColorMask(write & D3DCOLORWRITEENABLE_RED, write & D3DCOLORWRITEENABLE_GREEN,
                 write & D3DCOLORWRITEENABLE_BLUE,
                 (write & D3DCOLORWRITEENABLE_ALPHA) && m_pRenderTarget->Format().alpha);
  // Screen-space vertices are never cut by depth (the front end draws at z 10 and -100).
  m_gl.Enable(GL_DEPTH_CLAMP, layout.pretransformed);
  m_gl.Enable(GL_SCISSOR_TEST, false);
  m_gl.Enable(GL_DITHER, r[D3DRS_DITHERENABLE] != FALSE);
  m_gl.Enable(GL_MULTISAMPLE, r[D3DRS_MULTISAMPLEANTIALIAS] != FALSE);
  m_gl.Viewport(static_cast<GLint>(vp.X), static_cast<GLint>(vp.Y), static_cast<GLsizei>(vp.Width),
                static_cast<GLsizei>(vp.Height));
  // The viewport's depth range is clamped to 0..1 before GL sees it.
  m_gl.DepthRange(std::clamp(vp.MinZ, 0.f, 1.f), std::clamp(vp.MaxZ, 0.f, 1.f));
  // The sampler is updated only for textured draws, after the texture is bound.
  if (texture != 0) {
    m_gl.BindTexture(texture);
    ApplySampler();
  }
  return true;
}

// Shared tail of every draw call: binds the targets, builds the pipeline, points the vertex
// attributes at the buffer and issues one GL draw. An indexType of 0 draws straight from
// firstVertex; otherwise indexOffset is a byte offset into the bound element buffer, and
// baseVertex is added to each index.
HRESULT CD3DDevice8::Draw(const D3DPRIMITIVETYPE type, const UINT count, const D3DFvfLayout& layout,
                          const GLuint vertexBuffer, const UINT stride, const GLenum indexType,
                          const size_t indexOffset, const GLint baseVertex, const GLint firstVertex) {
  const D3DVertexShader* const shader = CurrentShader();
  const bool depth = m_state.render[D3DRS_ZENABLE] != D3DZB_FALSE && m_pDepthStencil != nullptr;
  // This records whether any draw this frame used depth.
  m_bDepthThisFrame = m_bDepthThisFrame || depth;
  // Without a depth buffer Mesa's software rasteriser finds rectangles in
  // triangle lists and sets up triangles by other rules: a quad's texel ties
  // and edges on pixel centres fall otherwise.  Only the sprite's marked
  // quads, checked to draw the same pixels, go without it.
  const bool general = !m_bTexelAligned2D;
  // When either step fails, nothing has been drawn, the target is not marked drawn and the
  // primitive count is unchanged.
  if (!BindTargets(depth || general) || !ApplyPipeline(layout, shader)) return D3DERR_INVALIDCALL;
  m_gl.BindVertexArray(m_glVertexArray);
  m_gl.BindArrayBuffer(vertexBuffer);
  SetAttributes(layout, shader, stride);
  m_pRenderTarget->MarkDrawn();
  // The tally adds primitives, not vertices, and only for draws that reach this point; draws
  // refused earlier or skipped on a lost device are not counted.
  s_primitives.fetch_add(count, std::memory_order_relaxed);
  const GLsizei n = static_cast<GLsizei>(vertices_for(type, count));
  if (indexType == 0)
    glDrawArrays(gl_primitive(type), firstVertex, n);
  else
    glDrawElementsBaseVertex(gl_primitive(type), n, indexType,
                             reinterpret_cast<const void*>(static_cast<uintptr_t>(indexOffset)), baseVertex);
  return D3D_OK;
}

// Reads count indices of the given format starting at index first, unaligned reads included. It
// refuses the draw when any index plus baseVertex reaches vertexCount. For example, with 4
// vertices and baseVertex 2, index 2 names vertex 4 and is refused.
HRESULT CD3DDevice8::CheckIndices(const BYTE* const indices, const D3DFORMAT format, const UINT first,
                                  const UINT count, const UINT baseVertex, const UINT vertexCount) const {
  // Every index must name a vertex that exists: GL would read past the buffer.
  for (UINT i = 0; i < count; ++i) {
    uint64_t index = 0;
    if (format == D3DFMT_INDEX16) {
      uint16_t v;
      std::memcpy(&v, indices + (static_cast<size_t>(first) + i) * 2, 2);
      index = v;
    } else {
      uint32_t v;
      std::memcpy(&v, indices + (static_cast<size_t>(first) + i) * 4, 4);
      index = v;
    }
    // The sum is taken in 64 bits, so a large index and base vertex cannot wrap to a small vertex
    // number.
    if (index + baseVertex >= vertexCount) {
      d3d8_trace("D3D8: index %llu names a vertex past the %u in the buffer; draw refused",
                 static_cast<unsigned long long>(index + baseVertex), vertexCount);
      return D3DERR_INVALIDCALL;
    }
  }
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Draw calls

HRESULT CD3DDevice8::DrawPrimitive(const D3DPRIMITIVETYPE type, const UINT startVertex,
                                   const UINT primitiveCount) {
  // Every draw call holds the device lock for its whole run; the lock is recursive, so nested
  // calls on this thread do not block.
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const D3DFvfLayout layout = InputLayout();
  const UINT vertices = vertices_for(type, primitiveCount);
  CD3DVertexBuffer8* const buffer = static_cast<CD3DVertexBuffer8*>(m_state.stream);
  // GL reads a zero stride as packed vertices, which the size checks here never counted.
  if (!layout.valid || vertices == 0 || buffer == nullptr || m_state.stride == 0 ||
      m_state.stride < layout.stride)
    return D3DERR_INVALIDCALL;
  // The last vertex needs only the layout's bytes, not a full stride. For example, start 10, 3
  // vertices, stride 32 and layout 24 need (12 * 32) + 24 = 408 bytes.
  const uint64_t end = (static_cast<uint64_t>(startVertex) + vertices - 1) * m_state.stride + layout.stride;
  if (end > buffer->Store().Size()) return D3DERR_INVALIDCALL;
  // Checks run before the lost-device test, so a bad call fails even while the device is lost.
  if (!Drawable()) return D3D_OK; // a lost device takes draws and does nothing
  if (!EnterGl()) return D3DERR_INVALIDCALL;
  m_gl.BindVertexArray(m_glVertexArray);
  const GLuint vbo = buffer->Store().Prepare(m_gl, false);
  return Draw(type, primitiveCount, layout, vbo, m_state.stride, 0, 0, 0, static_cast<GLint>(startVertex));
}

// The vertex range arguments are unnamed and ignored; every index is checked against the buffer
// instead.
HRESULT CD3DDevice8::DrawIndexedPrimitive(const D3DPRIMITIVETYPE type, UINT, UINT, const UINT startIndex,
                                          const UINT primitiveCount) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const D3DFvfLayout layout = InputLayout();
  const UINT count = vertices_for(type, primitiveCount);
  CD3DVertexBuffer8* const vb = static_cast<CD3DVertexBuffer8*>(m_state.stream);
  CD3DIndexBuffer8* const ib = static_cast<CD3DIndexBuffer8*>(m_state.indices);
  if (!layout.valid || count == 0 || vb == nullptr || ib == nullptr || m_state.stride == 0 ||
      m_state.stride < layout.stride)
    return D3DERR_INVALIDCALL;
  const UINT indexSize = ib->Format() == D3DFMT_INDEX16 ? 2 : 4;
  // The indices read must lie inside the index buffer; the sum is taken in 64 bits against
  // overflow.
  if ((static_cast<uint64_t>(startIndex) + count) * indexSize > ib->Store().Size()) return D3DERR_INVALIDCALL;
  const UINT vbSize = vb->Store().Size();
  // Counts the vertices whose layout bytes fit. For example, 408 bytes with layout 24 and stride
  // 32 hold (384 / 32) + 1 = 13 vertices; a buffer shorter than one layout holds none.
  const UINT vertexCount = vbSize >= layout.stride ? (vbSize - layout.stride) / m_state.stride + 1 : 0;
  const HRESULT hr = CheckIndices(ib->Store().Data().data(), ib->Format(), startIndex, count,
                                  m_state.baseVertex, vertexCount);
  if (FAILED(hr)) return hr;
  if (!Drawable()) return D3D_OK;
  if (!EnterGl()) return D3DERR_INVALIDCALL;
  m_gl.BindVertexArray(m_glVertexArray);
  const GLuint vbo = vb->Store().Prepare(m_gl, false);
  // The index store is prepared as an element buffer; its name is not needed, so the return value
  // is dropped.
  ib->Store().Prepare(m_gl, true);
  return Draw(type, primitiveCount, layout, vbo, m_state.stride,
              indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
              static_cast<size_t>(startIndex) * indexSize, static_cast<GLint>(m_state.baseVertex), 0);
}

HRESULT CD3DDevice8::DrawPrimitiveUP(const D3DPRIMITIVETYPE type, const UINT primitiveCount,
                                     const void* const vertices, const UINT stride) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const D3DFvfLayout layout = InputLayout();
  const UINT count = vertices_for(type, primitiveCount);
  if (!layout.valid || count == 0 || vertices == nullptr || stride < layout.stride) return D3DERR_INVALIDCALL;
  // As on Windows, the call leaves stream 0 unset.
  IDirect3DVertexBuffer8* const old = m_state.stream;
  m_state.stream = nullptr;
  m_state.stride = 0;
  if (old != nullptr) old->Release();
  if (!Drawable()) return D3D_OK;
  if (!EnterGl()) return D3DERR_INVALIDCALL;
  m_gl.BindVertexArray(m_glVertexArray);
  m_gl.BindArrayBuffer(m_glStreamBuffer);
  // Uploads from the first vertex through the last vertex's layout bytes into the shared stream
  // buffer, replacing its contents on every call.
  const size_t bytes = static_cast<size_t>(count - 1) * stride + layout.stride;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
  return Draw(type, primitiveCount, layout, m_glStreamBuffer, stride, 0, 0, 0, 0);
}

// Checks the user's indices against minIndex + vertexCount vertices, unsets stream 0 and the index
// buffer with their base vertex, and copies vertices and indices into the device's stream buffers.
// It then draws with a zero index offset and base vertex.
HRESULT CD3DDevice8::DrawIndexedPrimitiveUP(const D3DPRIMITIVETYPE type, const UINT minIndex,
                                            const UINT vertexCount, const UINT primitiveCount,
                                            const void* const indices, const D3DFORMAT indexFormat,
                                            const void* const vertices, const UINT stride) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const D3DFvfLayout layout = InputLayout();
  const UINT count = vertices_for(type, primitiveCount);
  if (!layout.valid || count == 0 || indices == nullptr || vertices == nullptr || stride < layout.stride ||
      vertexCount == 0 || (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32))
    return D3DERR_INVALIDCALL;
  const uint64_t vertexTotal = static_cast<uint64_t>(minIndex) + vertexCount;
  // A vertex total above 0xFFFFFF is refused before any index is read.
  if (vertexTotal > 0xFFFFFFu) return D3DERR_INVALIDCALL;
  const HRESULT hr = CheckIndices(static_cast<const BYTE*>(indices), indexFormat, 0, count, 0,
                                  static_cast<UINT>(vertexTotal));
  if (FAILED(hr)) return hr;
  IDirect3DVertexBuffer8* const oldStream = m_state.stream;
  IDirect3DIndexBuffer8* const oldIndices = m_state.indices;
  m_state.stream = nullptr;
  m_state.stride = 0;
  m_state.indices = nullptr;
  m_state.baseVertex = 0;
  if (oldStream != nullptr) oldStream->Release();
  if (oldIndices != nullptr) oldIndices->Release();
  if (!Drawable()) return D3D_OK;
  if (!EnterGl()) return D3DERR_INVALIDCALL;
  m_gl.BindVertexArray(m_glVertexArray);
  m_gl.BindArrayBuffer(m_glStreamBuffer);
  // Vertices are copied from vertex 0, not from minIndex, because the indices name vertices from
  // the start of the user's array. For example, minIndex 4, 6 vertices, stride 32 and layout 24
  // copy (9 * 32) + 24 = 312 bytes.
  const size_t bytes = static_cast<size_t>(vertexTotal - 1) * stride + layout.stride;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
  const UINT indexSize = indexFormat == D3DFMT_INDEX16 ? 2 : 4;
  m_gl.BindElementBuffer(m_glStreamIndices);
  // Only the indices this draw reads are uploaded, so the draw starts at offset 0 in the stream
  // index buffer.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(count) * indexSize),
               indices, GL_STREAM_DRAW);
  return Draw(type, primitiveCount, layout, m_glStreamBuffer, stride,
              indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, 0, 0, 0);
}

// Total primitives counted by every device's Draw so far.
uint64_t d3d8_primitive_count() { return s_primitives.load(std::memory_order_relaxed); }
