// The renderers: skinned players through the vertex shaders, static models
// with their per-type states and lights, stadiums, and the blob and
// projected shadows with the shadow quad they share.
#include "engine/render_models.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/vector_math.h"
#include "engine/appearance.h"
#include "engine/internal/pose.h"
#include "engine/internal/render_parts.h"
#include "engine/internal/render_states.h"
#include "engine/internal/vertex_shaders.h"
#include "engine/model.h"
#include "engine/skeleton.h"
#include "engine/textures.h"
#include "match/fe_settings.h"
#include "match/video_screens.h"
#include "platform/d3dx8.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

struct QuadVertex {
  float x, y, z;
  D3DCOLOR colour;
  float u, v;
};
static_assert(sizeof(QuadVertex) == 24, "the shadow quad is XYZ, DIFFUSE, TEX1: resync with the format");

// The default shadow square is 14 units across. A player's square is 20, which is also the width
// of the light's view of a player.
constexpr float kQuadHalf = 7.0f;
constexpr float kPlayerShadowHalf = 10.0f;
// The light's eye sits 20 units back from its target, so with near 1 and far 40 the light sees
// from 19 units in front of the target to 20 beyond it.
constexpr float kLightDistance = 20.0f;
constexpr float kShadowNear = 1.0f;
constexpr float kShadowFar = 40.0f;
// A model with this texture base draws only subset 0 of its first meshed part and returns.
constexpr int kThirdUmpireBase = 2500;

IDirect3DVertexBuffer8* s_quad = nullptr;
// The CPU copy of the quad, in triangle-strip order. Every change rewrites and uploads all four
// vertices. The texture corners stay fixed, so the shadow target is stretched over whatever
// corners are set.
QuadVertex s_corners[4] = {
    {-kQuadHalf, 0, -kQuadHalf, 0, 0, 1},
    {-kQuadHalf, 0, kQuadHalf, 0, 0, 0},
    {kQuadHalf, 0, -kQuadHalf, 0, 1, 1},
    {kQuadHalf, 0, kQuadHalf, 0, 1, 0},
};

IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

StadiumParts s_stadium_parts = StadiumParts::ALL; // set around one draw by the frame
bool s_backdrop_behind = false;                   // set around the sky and horizon by the frame
// When false, draw_subset_seen draws whole subsets without testing runs.
bool s_runs_left_out = true;                      // off only to compare with every run drawn

// What the device shows through a world matrix and its view and projection:
// the four side planes and the near plane in the model's own units.  The
// sides are widened by a little more than the half pixel the device moves
// its pixel centres by, so a box wholly outside one plane gives no pixel.
class ViewVolume {
public:
  // If the view cannot be read, the volume stays invalid and sees everything.
  explicit ViewVolume(const D3DXMATRIX& world) {
    D3DXMATRIX view;
    if (SUCCEEDED(device()->GetTransform(D3DTS_VIEW, &view))) Build(world, view);
  }
  ViewVolume(const D3DXMATRIX& world, const D3DXMATRIX& view) { Build(world, view); }
  // Whether any of the box may show; true when the volume is unknown.
  bool Sees(const FaceRun& run) const {
    if (!m_valid) return true;
    // For each plane only the box corner farthest along its normal is tested: plane (1, 0, 0, -5)
    // against x from 0 to 4 gives -1, so the box is out.
    for (const float* const plane : m_planes) {
      float most = plane[3];
      for (int c = 0; c < 3; ++c) most += plane[c] * (plane[c] >= 0.0f ? run.high[c] : run.low[c]);
      if (most < 0.0f) return false;
    }
    return true;
  }

private:
  void Build(const D3DXMATRIX& world, const D3DXMATRIX& view) {
    IDirect3DDevice8* const d = device();
    D3DXMATRIX projection;
    D3DVIEWPORT8 viewport{};
    m_valid = SUCCEEDED(d->GetTransform(D3DTS_PROJECTION, &projection)) &&
              SUCCEEDED(d->GetViewport(&viewport)) && viewport.Width > 0 && viewport.Height > 0;
    if (!m_valid) return;
    // With row vectors the world comes first, so the planes come out in the model's own units and
    // the run boxes need no transforming.
    const D3DXMATRIX m = world * view * projection;
    // A 640 by 480 viewport gives 1 + 2/480, about 1.0042.
    const float widen = 1.0f + 2.0f / static_cast<float>(std::min(viewport.Width, viewport.Height));
    const auto column = [&m](const int c, const int row) { return m.m[row][c]; };
    for (int row = 0; row < 4; ++row) {
      const float w = column(3, row) * widen;
      // Matrix row r gives coefficient r of every plane. Clip space keeps -w <= x <= w and -w <= y
      // <= w, with w widened here.
      m_planes[0][row] = w - column(0, row);                           // right: x <= w
      m_planes[1][row] = w + column(0, row);                           // left
      m_planes[2][row] = w - column(1, row);                           // top
      m_planes[3][row] = w + column(1, row);                           // bottom
      m_planes[4][row] = column(2, row) + kNearSlack * column(3, row); // near: z >= 0
    }
  }

  static constexpr float kNearSlack = 1e-4f;
  float m_planes[5][4] = {};
  bool m_valid = false;
};

// Subset `subset` of the part as DrawSubset draws it, less the runs the view
// cannot see; the runs it does see go in their order, neighbours in one draw.
void draw_subset_seen(const ModelPart& part, const DWORD subset, const ViewVolume& volume) {
  const PartRuns* const runs = part.runs;
  // Whole subsets go to DrawSubset when leaving out is off, when the part has no runs, or when the
  // subset is out of range; lower down, the same happens when every run is seen.
  if (!s_runs_left_out || runs == nullptr || subset >= static_cast<DWORD>(runs->subset_count)) {
    part.mesh->DrawSubset(subset);
    return;
  }
  // first_run has one more entry than there are subsets: subset s owns runs first_run[s] up to,
  // but not including, first_run[s + 1].
  const int first = runs->first_run[subset], end = runs->first_run[subset + 1];
  int seen = 0;
  for (int r = first; r < end; ++r) seen += volume.Sees(runs->runs[r]) ? 1 : 0;
  if (seen == end - first) {
    part.mesh->DrawSubset(subset);
    return;
  }
  // The streams DrawSubset sets, whether or not a run is drawn.
  IDirect3DDevice8* const d = device();
  ID3DXMesh* const mesh = part.mesh;
  IDirect3DVertexBuffer8* vertices = nullptr;
  IDirect3DIndexBuffer8* indices = nullptr;
  // The device is left as DrawSubset would leave it, with the mesh's FVF as shader and its buffers
  // bound. The references the getters added are dropped at once.
  d->SetVertexShader(mesh->GetFVF());
  if (SUCCEEDED(mesh->GetVertexBuffer(&vertices))) {
    d->SetStreamSource(0, vertices, runs->stride);
    vertices->Release();
  }
  if (SUCCEEDED(mesh->GetIndexBuffer(&indices))) {
    d->SetIndices(indices, 0);
    indices->Release();
  }
  if (seen == 0) return;
  // Each stretch of seen runs that follow one another in the index buffer is one draw.
  uint32_t face = 0, faces = 0, low = 0, high = 0;
  // face and faces give the pending draw as a first face and a face count in the index buffer; low
  // and high give the vertex range it touches.
  const auto flush = [&] {
    // Indices start three per face, and the vertex count covers low to high inclusive.
    if (faces > 0) d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, low, high - low + 1, face * 3, faces);
    faces = 0;
  };
  for (int r = first; r < end; ++r) {
    const FaceRun& run = runs->runs[r];
    // An unseen run closes the pending draw, so the runs on either side of it are never joined.
    if (!volume.Sees(run)) {
      flush();
      continue;
    }
    const uint32_t run_high = run.first_vertex + run.vertex_span - 1;
    // A batch at face 10 with 20 faces ends at 30. A seen run starting at face 30 joins it; any
    // other start begins a new draw.
    if (faces > 0 && run.first_face == face + faces) {
      faces += run.face_count;
      low = std::min(low, run.first_vertex);
      high = std::max(high, run_high);
      continue;
    }
    flush();
    face = run.first_face;
    faces = run.face_count;
    low = run.first_vertex;
    high = run_high;
  }
  flush();
}

// The viewport's depth range pinned to the far end while it lives.
class FarDepth {
public:
  // MinZ and MaxZ both at 1 put everything drawn at the far depth. The destructor restores the
  // viewport read here.
  FarDepth() {
    device()->GetViewport(&m_kept);
    D3DVIEWPORT8 far = m_kept;
    far.MinZ = far.MaxZ = 1.0f;
    device()->SetViewport(&far);
  }
  ~FarDepth() { device()->SetViewport(&m_kept); }
  FarDepth(const FarDepth&) = delete;
  FarDepth& operator=(const FarDepth&) = delete;

private:
  D3DVIEWPORT8 m_kept{};
};

// Without a buffer, or if the lock fails, the device copy keeps its old corners until the next
// upload.
void upload_quad() {
  if (s_quad == nullptr) return;
  BYTE* data = nullptr;
  if (FAILED(s_quad->Lock(0, sizeof s_corners, &data, 0))) return;
  std::memcpy(data, s_corners, sizeof s_corners);
  s_quad->Unlock();
}

// Rows of the transposed matrix: each register one column of a row-vector matrix.
void set_matrix_registers(IDirect3DDevice8* const d, const DWORD first, const D3DXMATRIX& m,
                          const DWORD rows) {
  D3DXMATRIX t;
  D3DXMatrixTranspose(&t, &m);
  // rows is 4 for a full matrix and 3 for a bone or light matrix, whose last column is then not
  // sent.
  d->SetVertexShaderConstant(first, &t.m[0][0], rows);
}

void set_bones(IDirect3DDevice8* const d, const PlayerDrawBlock* const block) {
  // Bone b starts at register VS_REG_BONES + 3b, so bone 2 is at VS_REG_BONES + 6.
  for (int b = 0; b < JOINT_COUNT; ++b)
    set_matrix_registers(d, VS_REG_BONES + 3 * static_cast<DWORD>(b), block->bones[b], 3);
}

void set_identity_world() {
  D3DXMATRIX identity;
  mat_identity(&identity);
  device()->SetTransform(D3DTS_WORLD, &identity);
}

// A full-white ambient and no directional colour: the floodlight towers.
void lights_full_ambient(D3DXMATRIX* const colours) {
  std::memset(colours, 0, sizeof *colours);
  colours->m[3][0] = colours->m[3][1] = colours->m[3][2] = colours->m[3][3] = 1.0f;
}

// The render-target pass: keeps the back buffer and depth surface, draws
// into the shadow target from the light, and puts everything back.
class ShadowPass {
public:
  // The scene is ended before the target switch and begun again after the clear. The back buffer,
  // depth surface, view and projection saved here are put back by the destructor.
  ShadowPass(const int slot, const float grey) {
    IDirect3DDevice8* const d = device();
    d->GetRenderTarget(&m_back);
    d->GetDepthStencilSurface(&m_depth);
    d->GetTransform(D3DTS_VIEW, &m_view);
    d->GetTransform(D3DTS_PROJECTION, &m_projection);
    d->EndScene();
    // When the target cannot be set, nothing is cleared and callers skip drawing through ok().
    // Otherwise it is cleared to white, and untouched white texels leave the ground unchanged when
    // lay_shadow multiplies the target in.
    m_ok = texture_set_render_target(slot) == 0;
    engine_set_cull_cw();
    engine_set_alphablend(false);
    engine_set_zenable(false);
    engine_set_colour_op(ColourOp::SELECT_ARG2);
    // Drawn without depth, the target's depth surface is never read: only its colour is cleared.
    if (m_ok) d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    d->BeginScene();
    // A flat silhouette: three black lights and the grey as ambient.
    D3DXMATRIX directions, colours;
    mat_identity(&directions);
    std::memset(&colours, 0, sizeof colours);
    // The ambient is the caller's grey, 1 - shadow_darkness: a darkness of 0.4 draws the
    // silhouette at 0.6, which later multiplies the ground under it by 0.6.
    colours.m[3][0] = colours.m[3][1] = colours.m[3][2] = grey;
    colours.m[3][3] = 1.0f;
    engine_set_fixed_lights(&directions, &colours);
    engine_set_colour_op(ColourOp::SELECT_ARG2);
    engine_set_lighting(true);
    engine_set_colour_op(ColourOp::SELECT_ARG2);
  }
  // The light's scene is ended before the old target returns. The view, the projection and an
  // identity world are then restored for the next draw.
  ~ShadowPass() {
    IDirect3DDevice8* const d = device();
    d->EndScene();
    d->SetRenderTarget(m_back, m_depth);
    // Get* added references; a reset fails while any are held.
    if (m_back != nullptr) m_back->Release();
    if (m_depth != nullptr) m_depth->Release();
    d->BeginScene();
    d->SetTransform(D3DTS_VIEW, &m_view);
    d->SetTransform(D3DTS_PROJECTION, &m_projection);
    set_identity_world();
  }
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;
  bool ok() const { return m_ok; }

private:
  IDirect3DSurface8* m_back = nullptr;
  IDirect3DSurface8* m_depth = nullptr;
  D3DXMATRIX m_view, m_projection;
  bool m_ok = false;
};

// The eye stands kLightDistance back from the target, against the light's direction, and looks at
// it with +Y up; the orthographic box is size wide and size high.
void light_camera(const D3DXVECTOR4& at, const D3DXVECTOR4& light, const float size, D3DXMATRIX* const view,
                  D3DXMATRIX* const projection) {
  mat_look_at(view, at.x - kLightDistance * light.x, at.y - kLightDistance * light.y,
              at.z - kLightDistance * light.z, at.x, at.y, at.z, 0, 1, 0);
  D3DXMatrixOrthoLH(projection, size, size, kShadowNear, kShadowFar);
}

// The ground square around p, its corners projected along the light, then
// laid with the shadow target multiplied into the ground.
void lay_shadow(const int slot, const D3DXVECTOR4& p, const D3DXVECTOR4& light, const float half) {
  const D3DXVECTOR4 up(0, 1, 0, 0);
  D3DXVECTOR4 a, b;
  // a lies across the light and level with the ground, and b lies across both; each is made half
  // long. The corners thus form a square of side 2 × half facing the light, which
  // project_to_ground then lays flat along the light.
  vec_cross(&a, &light, &up);
  vec_cross(&b, &light, &a);
  vec_normalize(&a, &a);
  vec_normalize(&b, &b);
  vec_scale_xyz(&a, &a, half);
  vec_scale_xyz(&b, &b, half);
  const D3DXVECTOR4 corners[4] = {
      D3DXVECTOR4(p.x + a.x + b.x, p.y + a.y + b.y, p.z + a.z + b.z, 1),
      D3DXVECTOR4(p.x + a.x - b.x, p.y + a.y - b.y, p.z + a.z - b.z, 1),
      D3DXVECTOR4(p.x - a.x + b.x, p.y - a.y + b.y, p.z - a.z + b.z, 1),
      D3DXVECTOR4(p.x - a.x - b.x, p.y - a.y - b.y, p.z - a.z - b.z, 1),
  };
  D3DXVECTOR4 ground[4];
  for (int i = 0; i < 4; ++i) {
    ground[i] = D3DXVECTOR4(0, 0, 0, 1);
    // A corner whose projection fails keeps x and z at 0.
    project_to_ground(&light, &corners[i], &ground[i].x, &ground[i].z);
  }
  shadow_quad_set_corners(ground);
  texture_set(slot);
  // This blend multiplies the ground by the target's colour. The usual alpha blend is restored
  // afterwards, but the quad keeps these corners until it is reset.
  engine_set_blend(BlendMode::ZERO, BlendMode::SRC_COLOUR);
  engine_set_alpha_op(AlphaOp::SELECT_ARG1);
  D3DXMATRIX identity;
  mat_identity(&identity);
  draw_shadow_quad(&identity);
  texture_set(-1);
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
}

// World of a bat or stumps part as both the draw and the shadow place it.
void static_part_world(const cmodel* const model, const ModelPart& part, const D3DXMATRIX& w,
                       D3DXMATRIX* const out) {
  // Row-vector order, leftmost first. A posed bat gets scale, turn, a move to its rigid position,
  // then the world. Stumps get part_draw_matrix when posed (without the list scale), else a
  // quarter turn about X. The ball gets its local matrix, scale, then the world; the others get
  // scale, then the world.
  const ModelPartList& list = *model->part_list;
  D3DXMATRIX scale;
  D3DXMatrixScaling(&scale, list.scale, list.scale, list.scale);
  // Only these two list modes place the bat or the stumps from their rigid state.
  const bool placed = list.mode == PARTS_ANIMATED || list.mode == PARTS_REPLAYED;
  if (model->mmode == MMODE_BAT && placed && list.parts[0].rigid != nullptr) {
    const RigidBodyState& r = *list.parts[0].rigid;
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, r.position.x, r.position.y, r.position.z);
    *out = scale * r.rotation * move * w;
  } else if (model->mmode == MMODE_STUMPS) {
    if (placed && part.rigid != nullptr) {
      D3DXMATRIX m;
      part_draw_matrix(&m, part.rigid);
      *out = m * w;
    } else {
      D3DXMATRIX turn;
      D3DXMatrixRotationX(&turn, -1.5707963f);
      *out = turn * w;
    }
  } else if (model->mmode == MMODE_BALL) {
    *out = model->local * scale * w;
  } else {
    *out = scale * w;
  }
}

} // namespace

// A second call with the buffer already made does nothing. On failure the buffer stays null and
// every draw of the quad returns -1.
int create_shadow_quad() {
  if (s_quad != nullptr) return 0;
  if (device() == nullptr ||
      FAILED(device()->CreateVertexBuffer(sizeof s_corners, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                          D3DPOOL_MANAGED, &s_quad))) {
    s_quad = nullptr;
    return -1;
  }
  shadow_quad_reset();
  return 0;
}

void release_shadow_quad() {
  if (s_quad != nullptr) s_quad->Release();
  s_quad = nullptr;
}

// Only the positions change; the colours and texture corners keep their values.
void shadow_quad_reset() {
  const float xs[4] = {-kQuadHalf, -kQuadHalf, kQuadHalf, kQuadHalf};
  const float zs[4] = {-kQuadHalf, kQuadHalf, -kQuadHalf, kQuadHalf};
  for (int i = 0; i < 4; ++i) {
    s_corners[i].x = xs[i];
    s_corners[i].y = 0.0f;
    s_corners[i].z = zs[i];
  }
  upload_quad();
}

void shadow_quad_set_corners(const D3DXVECTOR4* const corners) {
  for (int i = 0; i < 4; ++i) {
    s_corners[i].x = corners[i].x;
    s_corners[i].y = corners[i].y;
    s_corners[i].z = corners[i].z;
  }
  upload_quad();
}

// The alpha goes in the top byte over black: 0.5 gives 127, or 0x7F000000.
void shadow_quad_set_alpha(const float alpha) {
  const float clamped = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
  const D3DCOLOR colour = static_cast<D3DCOLOR>(static_cast<uint32_t>(clamped * 255.0f) << 24);
  for (QuadVertex& v : s_corners) v.colour = colour;
  upload_quad();
}

// Leaves alpha blending on and lighting off for the caller; depth testing is switched back on
// after the two triangles.
int draw_shadow_quad(const D3DXMATRIX* const world) {
  if (s_quad == nullptr || device() == nullptr) return -1;
  engine_set_colour_op(ColourOp::SELECT_ARG1);
  device()->SetTransform(D3DTS_WORLD, world);
  engine_set_alphablend(true);
  engine_set_zenable(false);
  engine_set_lighting(false);
  engine_set_vertex_shader(ENGINE_SHADER_TEXTURED);
  device()->SetStreamSource(0, s_quad, sizeof(QuadVertex));
  device()->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  engine_set_zenable(true);
  return 0;
}

// Moves the point along the light to y = 0. For point (0, 10, 0) and light (0.5, -1, 0), qy is 9,
// t is 10, and the result is x 5, z 0. When adding the light's y leaves the height unchanged, as
// with a light that has no y part, it returns -1 with x and z untouched.
int project_to_ground(const D3DXVECTOR4* const light, const D3DXVECTOR4* const point, float* const x,
                      float* const z) {
  const float qy = point->y + light->y;
  if (point->y == qy) return -1;
  const float t = point->y / (point->y - qy);
  *x = point->x + light->x * t;
  *z = point->z + light->z * t;
  return 0;
}

// The depth test is LESS while the player draws and LESS_EQUAL afterwards. A negative shader index
// leaves the current shader in place.
int render_skinned_player(SkinnedLevel* const level, PlayerDrawBlock* const block, const int texture_base) {
  IDirect3DDevice8* const d = device();
  if (level == nullptr || level->vertices == nullptr || level->indices == nullptr ||
      level->subsets == nullptr || block == nullptr || d == nullptr)
    return -1;
  engine_set_cull_cw();
  engine_set_alphablend(true);
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
  engine_set_alpha_op(AlphaOp::SELECT_ARG1);
  engine_set_colour_op(ColourOp::MODULATE_2X);
  engine_set_alphatest(false);
  engine_set_zenable(true);
  engine_set_zfunc(ZFunc::LESS);
  const int shader = engine_player_shader(level->bones_per_vertex, FE_SETTINGS.resdetail);
  if (shader >= 0) engine_set_vertex_shader(shader);
  d->SetStreamSource(0, level->vertices, sizeof(SkinnedVertex));
  d->SetIndices(level->indices, 0);
  D3DXMATRIX view, projection;
  d->GetTransform(D3DTS_VIEW, &view);
  d->GetTransform(D3DTS_PROJECTION, &projection);
  // Matrices go in transposed: four registers for the world-view-projection, and three for each
  // bone and each light matrix.
  set_matrix_registers(d, VS_REG_WORLD_VIEW_PROJ, block->skin_world * view * projection, 4);
  set_bones(d, block);
  set_matrix_registers(d, VS_REG_LIGHT_DIRECTIONS, block->light_directions, 3);
  set_matrix_registers(d, VS_REG_LIGHT_COLOURS, block->light_colours, 3);
  const float constants[4] = {0.0f, 0.5f, 0.5f, 1.0f};
  d->SetVertexShaderConstant(VS_REG_CONSTANTS, constants, 1);
  for (int s = 0; s < level->subset_count; ++s) {
    const ModelSubset& subset = level->subsets[s];
    // The subset's texture id is offset by texture_base before RemapPlayerTextureId picks the
    // slot.
    texture_set(RemapPlayerTextureId(static_cast<int>(subset.texture_id) + texture_base));
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, subset.min_index, subset.vertex_count,
                            subset.first_triangle * 3, subset.triangle_count);
    texture_set(-1);
  }
  engine_set_zfunc(ZFunc::LESS_EQUAL);
  return 0;
}

// Returns 0 even when nothing can be drawn. States are chosen by model type; then each meshed part
// is drawn subset by subset, with unseen runs left out.
int render_static_model(cmodel* const model, const D3DXMATRIX* const world) {
  IDirect3DDevice8* const d = device();
  if (model == nullptr || model->part_list == nullptr || world == nullptr || d == nullptr) return 0;
  const LightRig* const rig = model->lights;
  const int type = model->mmode;
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
  D3DXMATRIX identity;
  mat_identity(&identity);
  // Both start at identity and stay so when the model has no light rig.
  const D3DXMATRIX* directions = &identity;
  const D3DXMATRIX* colours = &identity;
  bool lit = true;
  // Pitch and rope draw unculled, lit by the ground colours, without writing depth.
  if (type == MMODE_PITCH || type == MMODE_ROPE) {
    if (rig != nullptr) colours = &rig->ground_matrix;
    engine_set_cull_none();
    engine_set_lighting(true);
    engine_set_colour_op(ColourOp::MODULATE_2X);
    engine_set_alphablend(false);
    engine_set_zenable(true);
    engine_set_zwrite(false);
  } else if (type == MMODE_HORIZON || type == MMODE_SKY) {
    if (rig != nullptr) colours = &rig->sky_matrix;
    engine_set_cull_none();
    engine_set_lighting(true);
    engine_set_colour_op(ColourOp::MODULATE_2X);
    engine_set_alphablend(true);
    engine_set_alpha_op(AlphaOp::SELECT_ARG1);
    engine_set_zenable(s_backdrop_behind);
    if (s_backdrop_behind) {
      engine_set_zfunc(ZFunc::LESS_EQUAL);
      engine_set_zwrite(false);
    }
  } else if (type == MMODE_VIDEO_SCREEN) {
    lit = false;
    engine_set_cull_none();
    engine_set_lighting(false);
    engine_set_colour_op(ColourOp::SELECT_ARG1);
    engine_set_alphablend(false);
    engine_set_zenable(true);
  } else {
    // Ball, stumps, bat and cursor take the rig's set a; every other type takes set b.
    const bool set_a =
        type == MMODE_BALL || type == MMODE_STUMPS || type == MMODE_BAT || type == MMODE_CURSOR;
    if (rig != nullptr) {
      directions = set_a ? &rig->a.direction_matrix : &rig->b.direction_matrix;
      colours = set_a ? &rig->a.colour_matrix : &rig->b.colour_matrix;
    }
    engine_set_cull_cw();
    engine_set_lighting(true);
    engine_set_colour_op(ColourOp::MODULATE_2X);
    engine_set_alphablend(false);
    engine_set_zenable(true);
  }
  D3DXMATRIX floodlight_colours;
  // Floodlights pass through the default branch above, then swap to a full ambient with identity
  // directions.
  if (type == MMODE_FLOODLIGHTS) {
    lights_full_ambient(&floodlight_colours);
    directions = &identity;
    colours = &floodlight_colours;
  }
  const bool behind = s_backdrop_behind && (type == MMODE_HORIZON || type == MMODE_SKY);
  // The optional lives until the function returns, including the early return below, so the
  // viewport comes back then.
  const std::optional<FarDepth> far = behind ? std::optional<FarDepth>(std::in_place) : std::nullopt;
  const ModelPartList& list = *model->part_list;
  for (int p = 0; p < list.count; ++p) {
    const ModelPart& part = list.parts[p];
    if (part.mesh == nullptr) continue;
    if (lit) engine_set_fixed_lights(directions, colours);
    D3DXMATRIX w;
    // While nets are shown, the horizon is scaled, lowered 12 units and culled, instead of being
    // placed by static_part_world.
    if (type == MMODE_HORIZON && theGAME()->flow.nets) {
      D3DXMATRIX scale, down;
      D3DXMatrixScaling(&scale, 0.12f, 0.2f, 0.12f);
      D3DXMatrixTranslation(&down, 0, -12.0f, 0);
      w = scale * down * *world;
      engine_set_cull_cw();
    } else {
      static_part_world(model, part, *world, &w);
    }
    d->SetTransform(D3DTS_WORLD, &w);
    // Built from this part's world and the device's current view.
    const ViewVolume volume(w);
    for (int j = 0; j < part.subset_count; ++j) {
      // Returns straight after subset 0 of the first meshed part that has subsets, without running
      // the state resets at the end.
      if (model->texture_base == kThirdUmpireBase) {
        // The board's lamp texture is bound by its caller.
        part.mesh->DrawSubset(0);
        return 0;
      }
      if (type == MMODE_FLOODLIGHTS) {
        engine_set_lighting(false);
        engine_set_alphablend(true);
        engine_set_colour_op(ColourOp::SELECT_ARG1);
        texture_set(TEXTURE_SLOT_LAMP_GREEN);
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_ADD);
      } else {
        texture_set(model->texture_base + j);
      }
      draw_subset_seen(part, static_cast<DWORD>(j), volume);
      texture_set(-1);
    }
  }
  if (type == MMODE_FLOODLIGHTS) {
    // Set behind the cache's back above: read them back before restoring.
    engine_states_changed();
    engine_set_lighting(true);
    engine_set_alphablend(false);
    engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
    engine_set_alpha_op(AlphaOp::MODULATE);
  }
  // Depth writing is turned back on whatever the type, since pitch, rope and backdrops turned it
  // off.
  engine_set_zwrite(true);
  return 0;
}

// Part 0 draws opaque and the rest blended. StadiumParts::SOLID draws part 0 only; SEE_THROUGH
// goes through part 0's states and texture choices without drawing it.
int render_stadium(cmodel* const model, const D3DXMATRIX* const world) {
  IDirect3DDevice8* const d = device();
  if (model == nullptr || model->part_list == nullptr || world == nullptr || d == nullptr) return 0;
  d->SetTransform(D3DTS_WORLD, world);
  engine_set_lighting(true);
  engine_set_zenable(true);
  engine_set_colour_op(ColourOp::MODULATE_2X);
  if (model->lights != nullptr)
    engine_set_fixed_lights(&model->lights->b.direction_matrix, &model->lights->b.colour_matrix);
  engine_set_cull_cw();
  const ModelPartList& list = *model->part_list;
  // With three parts, SOLID gives a count of 1 and the other settings give 3.
  const int count = s_stadium_parts == StadiumParts::SOLID ? std::min(list.count, 1) : list.count;
  const ViewVolume volume(*world);
  for (int p = 0; p < count; ++p) {
    const ModelPart& part = list.parts[p];
    const bool drawn = s_stadium_parts != StadiumParts::SEE_THROUGH || p > 0;
    if (p == 0) {
      engine_set_alphablend(false);
    } else {
      engine_set_alphablend(true);
      // The alpha test starts at part 1 only when that part is flagged alpha, and then stays on
      // for the later parts.
      if (p == 1 && part.alpha) engine_set_alphatest(true);
      engine_set_alpha_op(AlphaOp::SELECT_ARG1);
    }
    if (part.mesh == nullptr) continue;
    for (int j = 0; j < part.subset_count; ++j) {
      int slot = model->texture_base + j;
      // Culling switched off here stays off for the rest of the call, since cull-clockwise is set
      // only once, at the top.
      if (video_screen_slot(j) != 0 && theGAME()->applause_level >= VIDEO_SCREEN_PACE_SHOWN) {
        // The screens show the shade set's moving pictures while the crowd is roused.
        engine_set_cull_none();
        slot = video_screen_texture(j);
      } else if (slot == 10) {
        engine_set_cull_none();
      }
      if (!drawn) continue;
      texture_set(slot);
      draw_subset_seen(part, static_cast<DWORD>(j), volume);
      texture_set(-1);
    }
  }
  // The solid part alone leaves the alpha test to the parts drawn after it.
  if (s_stadium_parts != StadiumParts::SOLID) engine_set_alphatest(false);
  return 0;
}

void stadium_parts_drawn(const StadiumParts parts) { s_stadium_parts = parts; }

void backdrop_behind_drawn(const bool on) { s_backdrop_behind = on; }

void unseen_runs_left_out(const bool on) { s_runs_left_out = on; }

// first_run[subset_count] is the total number of runs, so every run of every subset is tested,
// stopping at the first one seen. Without runs or a device, the part counts as seen.
bool part_seen(const ModelPart& part, const D3DXMATRIX& world, const D3DXMATRIX& view) {
  const PartRuns* const runs = part.runs;
  if (runs == nullptr || device() == nullptr) return true;
  const ViewVolume volume(world, view);
  for (int r = 0; r < runs->first_run[runs->subset_count]; ++r)
    if (volume.Sees(runs->runs[r])) return true;
  return false;
}

// Each meshed part gets its own pass: the target is cleared, the part is drawn from the light, and
// the pass closes before lay_shadow, so each part darkens the ground separately. The ball uses a
// 1-unit view with the world as given; the others use a 20-unit view and static_part_world.
int render_object_shadow(const int target_slot, cmodel* const model, const D3DXVECTOR4* const position,
                         const D3DXVECTOR4* const light, const D3DXMATRIX* const world) {
  IDirect3DDevice8* const d = device();
  if (model == nullptr || model->part_list == nullptr || d == nullptr || model->lights == nullptr) return 0;
  const float grey = 1.0f - model->lights->shadow_darkness;
  const float size = model->mmode == MMODE_BALL ? 1.0f : 20.0f;
  const ModelPartList& list = *model->part_list;
  for (int p = 0; p < list.count; ++p) {
    const ModelPart& part = list.parts[p];
    if (part.mesh == nullptr) continue;
    {
      ShadowPass pass(target_slot, grey);
      D3DXMATRIX view, projection, w;
      light_camera(*position, *light, size, &view, &projection);
      d->SetTransform(D3DTS_VIEW, &view);
      d->SetTransform(D3DTS_PROJECTION, &projection);
      if (model->mmode == MMODE_BALL)
        w = *world;
      else
        static_part_world(model, part, *world, &w);
      d->SetTransform(D3DTS_WORLD, &w);
      if (pass.ok())
        for (int j = 0; j < part.subset_count; ++j) part.mesh->DrawSubset(static_cast<DWORD>(j));
    }
    // half is 10 for most models and 0.5 for the ball, matching the width of the light's view.
    lay_shadow(target_slot, *position, *light, size / 2.0f);
  }
  return 0;
}

int render_player_shadow(const int target_slot, cmodel* const model, PlayerDrawBlock* const block,
                         const D3DXVECTOR4* const light) {
  IDirect3DDevice8* const d = device();
  // The shadow draws the model's shadow level with its own shader and vertex layout, and aims the
  // light at the skeleton's root.
  const SkinnedLevel* const level = model != nullptr ? model->shadow_level : nullptr;
  if (level == nullptr || level->vertices == nullptr || level->indices == nullptr ||
      level->subsets == nullptr || block == nullptr || d == nullptr || model->lights == nullptr ||
      model->level == nullptr)
    return -1;
  const D3DXVECTOR4& root = model->level->skeleton.root;
  const float grey = 1.0f - model->lights->shadow_darkness;
  {
    ShadowPass pass(target_slot, grey);
    if (pass.ok()) {
      D3DXMATRIX view, projection;
      light_camera(root, *light, 2.0f * kPlayerShadowHalf, &view, &projection);
      engine_set_vertex_shader(ENGINE_SHADER_SHADOW);
      d->SetStreamSource(0, level->vertices, sizeof(ShadowVertex));
      d->SetIndices(level->indices, 0);
      set_bones(d, block);
      set_matrix_registers(d, VS_REG_WORLD_VIEW_PROJ, block->skin_world * view * projection, 4);
      const float constants[4] = {grey, grey, grey, 1.0f};
      d->SetVertexShaderConstant(VS_REG_CONSTANTS, constants, 1);
      for (int s = 0; s < level->subset_count; ++s) {
        const ModelSubset& subset = level->subsets[s];
        d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, subset.min_index, subset.vertex_count,
                                subset.first_triangle * 3, subset.triangle_count);
      }
    }
  }
  // The square lies where the line through the root along the light meets the ground.
  D3DXVECTOR4 centre(root.x, 0, root.z, 1);
  // If the projection fails, the square stays under the root.
  project_to_ground(light, &root, &centre.x, &centre.z);
  lay_shadow(target_slot, centre, *light, kPlayerShadowHalf);
  return 0;
}
