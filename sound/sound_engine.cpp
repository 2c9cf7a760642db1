// The sound engine's life: finding the sound root, starting and stopping the
// load thread, the readiness queries, the switches and the volumes.
#include "sound/internal/sound_engine.h"

#include "app/global.h"
#include "app/ini_file.h"
#include "app/trace.h"
#include "platform/win32_module.h"
#include "sound/internal/load_queue.h"
#include "sound/internal/mem_stream.h"

#include <cstring>
#include <memory>
#include <new>

CCricketSoundEngine* sound_engine = nullptr;

namespace {
// GetModuleFileNameA returns the buffer size when the path is cut short, which is why
// find_sound_root accepts only shorter lengths.
constexpr DWORD MODULE_PATH_BUFFER = 20000;
constexpr int SOUND_ROOT_BUFFER = 256; // the INI values are read into buffers of this size

// Attenuation in hundredths of a decibel for the volume levels 0..5.
constexpr LONG LEVEL_VOLUMES[6] = {-9600, -1440, -1080, -720, -360, 0};

// The sound root from user.ini [Sound].
void find_sound_root(CCricketSoundEngine* const engine) {
  // The root is cleared first, so it stays empty when the level is unknown or the path cannot be
  // read.
  sound_root_path.clear();
  const int level = g_UserIni.GetKeyValueI("[Sound]", "InstallLevel");
  if (level == 1) {
    const std::unique_ptr<char[]> buffer(new (std::nothrow) char[MODULE_PATH_BUFFER]);
    if (buffer == nullptr) {
      engine->set_error_text("Could not retrieve sound root path.\n");
      return;
    }
    // With install level 1 the root is the executable's directory with its trailing backslash:
    // D:\Game\run.exe gives D:\Game\. A path that fills the buffer or has no backslash leaves the
    // root empty.
    const DWORD length = GetModuleFileNameA(nullptr, buffer.get(), MODULE_PATH_BUFFER);
    if (length > 0 && length < MODULE_PATH_BUFFER) {
      const char* const last = std::strrchr(buffer.get(), '\\');
      if (last != nullptr) sound_root_path.assign(buffer.get(), static_cast<size_t>(last - buffer.get()) + 1);
    }
  } else if (level == 2 || level == 3) {
    char value[SOUND_ROOT_BUFFER];
    // Levels 2 and 3 take the root as written in the INI, from CDDriveLetter or from
    // NetworkRootPath.
    g_UserIni.GetKeyValueS("[Sound]", level == 2 ? "CDDriveLetter" : "NetworkRootPath", value);
    sound_root_path = value;
  } else {
    trace("SOUND ERROR:  Error in the game .INI file, missing [Sound] - InstallLevel key!");
  }
}
} // namespace

// Each bank's active pointer and m_pNames start at the B half, so the first load fills the A half.
// The sound root is found before the loader thread starts, and a loader failure is kept as error
// text only when one was reported.
CCricketSoundEngine::CCricketSoundEngine()
    : CSoundEngine(Global::GetSafeHwnd() != nullptr ? *Global::GetSafeHwnd() : nullptr), m_bCrowdLoopError(0),
      m_iCommentaryLevel(5), m_iSfxLevel(5), m_pSilenceSegment(nullptr), m_pSilenceData(nullptr),
      m_pSilenceStream(nullptr), m_FeSounds{}, m_pMainMusicData(nullptr), m_dwMainMusicSize(0),
      m_pMellowMusicData(nullptr), m_dwMellowMusicSize(0), m_pCrowdLoopData(nullptr),
      m_pPrimaryBankData(nullptr), m_pPrimaryBankA(nullptr), m_pPrimaryBankB(nullptr),
      m_pSecondaryBankData(nullptr), m_pSecondaryBankA(nullptr), m_pSecondaryBankB(nullptr),
      m_pExpertBankData(nullptr), m_pExpertBankA(nullptr), m_pExpertBankB(nullptr),
      m_pEffectsBankData(nullptr), m_pTeamNameData{}, m_pPositionData{}, m_dwPositionSize{},
      m_dwTeamNameSize{}, m_dwEffectsBankSize(0), m_dwPrimaryBankSize(0), m_dwSecondaryBankSize(0),
      m_dwExpertBankSize(0), m_pCrowdLoopSegment(nullptr), m_pTeamNameSegment{},
      m_pCrowdLoopStream(nullptr), m_pTeamNameStream{}, m_Effects{},
      m_iNextStream(0), m_PrimaryA{}, m_PrimaryB{}, m_pPrimary(m_PrimaryB), m_SecondaryA{}, m_SecondaryB{},
      m_pSecondary(m_SecondaryB), m_ExpertA{}, m_ExpertB{},
      m_pExpert(m_ExpertB), m_dwPrimaryOffsets{}, m_dwSecondaryOffsets{}, m_dwExpertOffsets{},
      m_iPrimaryPossibilities{}, m_iSecondaryPossibilities{}, m_iExpertPossibilities{}, m_bPrimaryLoaded(0),
      m_bSecondaryLoaded(0), m_bExpertLoaded(0), m_bTeamNamesLoaded(0), m_bCrowdLoopReady(0),
      m_bPlayerNamesLoaded(0), m_bIngameBankLoaded(0), m_bCrowdLoopRequested(0), m_bFatalError(0),
      m_bCommentaryOn(1), m_bEffectsOn(1), m_bFrontEndMusicOn(1), m_NamesA{}, m_NamesB{}, m_pNames(m_NamesB),
      m_pMainMusicSegment(nullptr), m_pMainMusicStream(nullptr), m_pMellowMusicSegment(nullptr),
      m_pMellowMusicStream(nullptr), m_iFeReloads{} {
  find_sound_root(this);
  const char* error = nullptr;
  if (!sound_loader_start(&error) && error != nullptr) set_error_text(error);
  // Name slots start unused with id -1, the value empty_name_slots also sets after clearing a
  // slot.
  for (int i = 0; i < SOUND_NAME_SLOTS; ++i) m_NamesA[i].id = m_NamesB[i].id = -1;
}

CCricketSoundEngine::~CCricketSoundEngine() {
  // The loader thread stops first, so nothing new is stored while sounds are released. Silence is
  // released separately because neither unload touches it, and shutdown_audio comes last, after
  // every segment and stream is gone.
  sound_loader_stop();
  unload_front_end_sounds();
  unload_ingame_sounds();
  if (m_pSilenceSegment != nullptr) {
    if (m_pPerformance != nullptr) StopSegment(m_pSilenceSegment);
    ReleaseSegment(&m_pSilenceSegment);
  }
  m_pSilenceData.reset();
  if (m_pSilenceStream != nullptr) m_pSilenceStream->Release();
  m_pSilenceStream = nullptr;
  shutdown_audio();
}

int CCricketSoundEngine::sounds_ready() const {
  // A fatal engine reports ready, so callers do not wait on loads that will not finish. Commentary
  // needs the three banks and both kinds of name; effects need the effects bank, and also the
  // crowd loop once it has been requested.
  if (m_bFatalError) return 1;
  int ready = 1;
  if (m_bCommentaryOn)
    ready = m_bPrimaryLoaded && m_bSecondaryLoaded && m_bExpertLoaded && m_bTeamNamesLoaded &&
            m_bPlayerNamesLoaded;
  if (m_bEffectsOn && ready) {
    if (!m_bCrowdLoopRequested)
      ready = m_bIngameBankLoaded;
    else
      ready = m_bCrowdLoopReady ? m_bIngameBankLoaded : 0;
  }
  return ready ? 1 : 0;
}

int CCricketSoundEngine::ingame_sounds_ready() const {
  if (m_bFatalError || !m_bEffectsOn) return 1;
  return m_bCrowdLoopReady && m_bIngameBankLoaded ? 1 : 0;
}

int CCricketSoundEngine::toggle_commentary() {
  // Any value other than 1 becomes 1, so the switch always ends as 0 or 1.
  m_bCommentaryOn = m_bCommentaryOn == 1 ? 0 : 1;
  return m_bCommentaryOn;
}

int CCricketSoundEngine::toggle_sfx() {
  m_bEffectsOn = m_bEffectsOn == 1 ? 0 : 1;
  return m_bEffectsOn;
}

int CCricketSoundEngine::toggle_front_end_music() {
  m_bFrontEndMusicOn = m_bFrontEndMusicOn == 1 ? 0 : 1;
  return m_bFrontEndMusicOn;
}

int CCricketSoundEngine::set_commentary_volume(const int level) {
  if (m_bFatalError) return 0;
  // Levels 0 to 5 map through LEVEL_VOLUMES, with level 3 giving -720. A volume the engine refuses
  // leaves the stored level unchanged and returns 0.
  if (level >= 0 && level <= 5 && !SetSequentialVolume(LEVEL_VOLUMES[level])) return 0;
  m_iCommentaryLevel = level;
  return 1;
}

int CCricketSoundEngine::set_sfx_volume(const int level) {
  if (m_bFatalError) return 0;
  if (level >= 0 && level <= 5 && !SetNonSequentialVolume(LEVEL_VOLUMES[level])) return 0;
  m_iSfxLevel = level;
  return 1;
}

// The stream is released only when present and is always left null, after the segment has gone
// through ReleaseSegment.
void CCricketSoundEngine::release_kept(IDirectMusicSegment8** const segment, CMemStream** const stream) {
  ReleaseSegment(segment);
  if (*stream != nullptr) (*stream)->Release();
  *stream = nullptr;
}
