// Pictures drawn through a D3DX sprite, with shared frame animations.
#include "frontend/fe_sprite.h"

#include "frontend/internal/fe_draw.h"
#include "frontend/menu_manager.h"
#include "frontend/texture_manager.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"

CFESprite::CFESprite() = default;

CFESprite::CFESprite(const SpriteDef& def) { Create(def); }

// The positional form; Create drops the argument named ignored.
CFESprite::CFESprite(const char* const texture, const RECT* const rect, const int size, const int frames,
                     const int mode, const int ignored, const int framesPerSecond, const int z,
                     FEAnimation* const animation) {
  Create(texture, rect, size, frames, mode, ignored, framesPerSecond, z, animation);
}

// Releases only the D3DX sprite. Textures are not held here; they are looked up by name on each
// draw.
CFESprite::~CFESprite() {
  if (m_pSprite != nullptr) m_pSprite->Release();
  m_pSprite = nullptr;
}

// A null rect keeps the home rectangle from an earlier Create.
void CFESprite::Create(const char* const texture, const RECT* const rect, const int size, const int frames,
                       const int mode, int, const int framesPerSecond, const int z,
                       FEAnimation* const animation) {
  Create(SpriteDef{.texture = texture,
                   .rect = rect != nullptr ? *rect : m_rHome,
                   .size = size,
                   .frames = frames,
                   .mode = mode,
                   .framesPerSecond = framesPerSecond,
                   .z = z,
                   .animation = animation});
}

// frames is stored as the last frame index, so eight frames give 7. A null animation keeps the
// record from an earlier Create. The D3DX sprite is made only once; without a device it stays null
// and Draw tries again. Position, rotation, scale and colour return to their defaults on every
// call.
void CFESprite::Create(const SpriteDef& def) {
  fe_copy_clipped(m_szTextureName, sizeof(m_szTextureName), def.texture);
  m_rHome = def.rect;
  m_rCurrent = m_rHome;
  m_iLastFrameIndex = def.frames - 1;
  m_iSize = def.size;
  m_iMode = def.mode;
  m_iFramesPerSecond = def.framesPerSecond;
  m_iZ = def.z;
  m_fFrameClock = 0.0f;
  m_iShownFrame = 0;
  if (def.animation != nullptr) m_pAnimation = def.animation;
  if (m_pSprite == nullptr) {
    IDirect3DDevice8* const device = fe_device();
    if (device != nullptr && FAILED(D3DXCreateSprite(device, &m_pSprite))) m_pSprite = nullptr;
  }
  m_fPosition[0] = static_cast<float>(m_rHome.left);
  m_fPosition[1] = static_cast<float>(m_rHome.top);
  m_fRotationCentre[0] = m_fRotationCentre[1] = 0.0f;
  m_fRotation = 0.0f;
  m_fScale[0] = m_fScale[1] = 1.0f;
  m_uColour = 0xFFFFFFFF;
}

// transparency is inverted into the alpha byte and each value is masked to eight bits, so
// SetColour(255, 128, 0, 55) gives 0xC8FF8000.
void CFESprite::SetColour(const int red, const int green, const int blue, const int transparency) {
  m_uColour = ((static_cast<uint32_t>(255 - transparency) & 0xFF) << 24) |
              ((static_cast<uint32_t>(red) & 0xFF) << 16) | ((static_cast<uint32_t>(green) & 0xFF) << 8) |
              (static_cast<uint32_t>(blue) & 0xFF);
}

// Draw looks this name up in the texture manager, which is how Animate changes the picture.
void CFESprite::SetName(const char* const name) {
  fe_copy_clipped(m_szTextureName, sizeof(m_szTextureName), name);
}

// Always measured from the home rectangle, so repeated calls do not add up, and the width and
// height stay those of home.
void CFESprite::SetOffset(const int dx, const int dy) {
  m_rCurrent.left = m_rHome.left + dx;
  m_rCurrent.top = m_rHome.top + dy;
  m_rCurrent.right = m_rHome.right + dx;
  m_rCurrent.bottom = m_rHome.bottom + dy;
}

void CFESprite::SetScale(const float sx, const float sy) {
  m_fScale[0] = sx;
  m_fScale[1] = sy;
}

// m_fFrameClock is a fractional frame index that grows by frameTime times framesPerSecond; at 10
// per second and 0.05 s it grows by 0.5 each frame. Passing the last index wraps it to 0. On
// either pause frame the clock stands still while the record's pauseTimer grows, until
// pauseSeconds for that pause passes. The timer lives in the shared record, so every sprite using
// that record adds to it.
void CFESprite::Animate(const float frameTime) {
  if (m_iMode != SPRITE_ANIMATED || m_pAnimation == nullptr) return;
  FEAnimation& record = *m_pAnimation;
  const int frame = static_cast<int>(m_fFrameClock);
  const auto pause_step = [&](const int which) {
    record.pauseTimer += frameTime;
    if (record.pauseTimer > record.pauseSeconds[which]) {
      record.pauseTimer = 0.0f;
      // Jumping to the whole next index drops the fractional remainder; once frame + 1 reaches the
      // last index, the clock restarts at 0.
      m_fFrameClock = frame + 1 >= m_iLastFrameIndex ? 0.0f : static_cast<float>(frame + 1);
    }
  };
  if (frame != record.pauseFrame[0] && frame != record.pauseFrame[1]) {
    m_fFrameClock += frameTime * static_cast<float>(m_iFramesPerSecond);
    if (static_cast<int>(m_fFrameClock) > m_iLastFrameIndex) m_fFrameClock = 0.0f;
  } else if (frame == record.pauseFrame[0]) {
    pause_step(0);
  } else {
    pause_step(1);
  }
  const int shown = static_cast<int>(m_fFrameClock);
  // Renames only when the whole frame number changes and lies within the record's
  // FE_ANIM_MAX_FRAMES names.
  if (shown != m_iShownFrame && shown >= 0 && shown < FE_ANIM_MAX_FRAMES) SetName(record.frames[shown]);
  m_iShownFrame = shown;
}

// While a page records, the draw is stored and no state is touched. Otherwise stage 0 alpha
// becomes texture alpha times diffuse alpha, which is fed by SetColour's alpha byte. This state is
// set even when the sprite is null and nothing is drawn.
void fe_draw_sprite(ID3DXSprite* const sprite, IDirect3DTexture8* const texture, const FESpriteDraw& draw) {
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr) return;
  if (fe_page_recording()) {
    fe_record_sprite(sprite, texture, draw);
    return;
  }
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  if (sprite == nullptr) return;
  const D3DXVECTOR2 scale(draw.scale[0], draw.scale[1]);
  const D3DXVECTOR2 centre(draw.centre[0], draw.centre[1]);
  const D3DXVECTOR2 position(draw.position[0], draw.position[1]);
  // Each sprite makes its own Begin and End batch.
  sprite->Begin();
  sprite->Draw(texture, nullptr, &scale, &centre, draw.rotation, &position, draw.colour);
  sprite->End();
}

// Animate runs first, so the texture name used below is this frame's. The position comes from the
// offset rectangle, while the rotation centre is half the home size: 64 by 32 gives (32, 16).
void CFESprite::Draw() {
  Animate(MenuMgr()->GetFrameTime());
  IDirect3DDevice8* const device = fe_device();
  if (device != nullptr && m_pSprite == nullptr && FAILED(D3DXCreateSprite(device, &m_pSprite)))
    m_pSprite = nullptr;
  m_fPosition[0] = static_cast<float>(m_rCurrent.left);
  m_fPosition[1] = static_cast<float>(m_rCurrent.top);
  m_fRotationCentre[0] = static_cast<float>(RectWidth(m_rHome)) * 0.5f;
  m_fRotationCentre[1] = static_cast<float>(RectHeight(m_rHome)) * 0.5f;
  if (device != nullptr) {
    // With no D3DX sprite, no texture is looked up and fe_draw_sprite draws nothing.
    IDirect3DTexture8* const texture =
        m_pSprite != nullptr ? *GetTextureManager()->GetTexture(m_szTextureName) : nullptr;
    FESpriteDraw draw;
    draw.scale[0] = m_fScale[0];
    draw.scale[1] = m_fScale[1];
    draw.centre[0] = m_fRotationCentre[0];
    draw.centre[1] = m_fRotationCentre[1];
    draw.rotation = m_fRotation;
    draw.position[0] = m_fPosition[0];
    draw.position[1] = m_fPosition[1];
    draw.colour = m_uColour;
    fe_draw_sprite(m_pSprite, texture, draw);
  }
  m_iShownFrame = static_cast<int>(m_fFrameClock);
}
