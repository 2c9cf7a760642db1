/*
 * Drives DirectMusic for the game's sounds, which run on two standard audiopaths: an effects path,
 * where segments play as overlapping secondary segments, and a commentary path, where they queue
 * one after another. Construction initialises COM, the loader, the performance, both paths and
 * their DirectSound buffers in a fixed order. Segments are built by the loader from memory
 * streams, downloaded, played, and recorded in m_segments together with the stream and data they
 * depend on. Entries leave the list when UpdateSegmentList drains segment-end notifications, or
 * through StopSegment, StopAllOfType and shutdown_audio. Failures put a description in
 * m_szErrorText and trace it after a fixed prefix through FormatSoundError.
 */
#include "sound/internal/segment_engine.h"

#include "app/trace.h"
#include "sound/internal/mem_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {
// Passed to InitAudio as the performance's channel count.
constexpr DWORD PERFORMANCE_CHANNELS = 1024;
// The channel count of each of the two standard audiopaths.
constexpr DWORD PATH_CHANNELS = 512;
constexpr DWORD VOICES = 1024;
constexpr DWORD SAMPLE_RATE = 22050;
// Seven spaces mean no stream tag; CreateSegmentFromResource tests only the first character.
constexpr char NO_TAG[7] = {' ', ' ', ' ', ' ', ' ', ' ', ' '};
} // namespace

CSoundEngine::CSoundEngine(const HWND hwnd)
    : m_pEffectsBuffer(nullptr), m_pCommentaryBuffer(nullptr), m_pLoader(nullptr), m_pPerformance(nullptr),
      m_pEffectsPath(nullptr), m_pCommentaryPath(nullptr), m_szErrorText{}, m_hWnd(hwnd) {
  std::memcpy(m_szStreamTag, NO_TAG, sizeof(m_szStreamTag));
  // Init failure is not reported here. Each step returns early, so members for the later steps
  // stay null, and the methods that follow check for null before using them.
  init_audio(DMUS_APATH_DYNAMIC_STEREO, hwnd);
}

CSoundEngine::~CSoundEngine() {
  // The derived engine shuts DirectMusic down itself; this covers a bare layer.
  if (m_pPerformance != nullptr || m_pLoader != nullptr) shutdown_audio();
}

void CSoundEngine::set_error_text(const char* const text) {
  // snprintf truncates to the buffer and always terminates it, so a long description is cut rather
  // than overflowing.
  std::snprintf(m_szErrorText, sizeof(m_szErrorText), "%s", text);
}

void CSoundEngine::set_error_text_with_path(const char* const text, const char* const path) {
  std::snprintf(m_szErrorText, sizeof(m_szErrorText), "%s%s", text, path);
}

// The error text is whatever was stored last, so it belongs to the most recent failure that set
// it.
void CSoundEngine::FormatSoundError(const char* const message) { trace("%s%s", message, m_szErrorText); }

int CSoundEngine::error_text_from_hresult(const HRESULT result) {
  // Only S_OK counts as success here; other success codes such as S_FALSE return 1.
  if (result == S_OK) return 0;
  const char* const description = sound_hresult_description(result);
  // A code with no known description leaves the earlier error text in place.
  if (description != nullptr) set_error_text(description);
  return 1;
}

namespace {
// Fetches the first DirectSound buffer an audiopath gives.
IDirectSoundBuffer* path_buffer(IDirectMusicAudioPath8* const path, HRESULT* const result) {
  IDirectSoundBuffer* buffer = nullptr;
  // Objects are asked for by rising index until one comes back or the call fails; on failure null
  // is returned and the caller reads the failing code through result.
  for (DWORD index = 0;; ++index) {
    *result = path->GetObjectInPath(DMUS_PCHANNEL_ALL, DMUS_PATH_BUFFER, 0, GUID_All_Objects, index,
                                    IID_IDirectSoundBuffer, reinterpret_cast<void**>(&buffer));
    if (FAILED(*result) || buffer != nullptr) return buffer;
  }
}
} // namespace

// Returns 1 when every step succeeds, and 0 at the first step that fails, since each step needs
// the objects made before it.
int CSoundEngine::init_audio(const DWORD path_type, const HWND hwnd) {
  HRESULT result = CoInitialize(nullptr);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed to initialize COM - ");
    return 0;
  }
  result = CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                            reinterpret_cast<void**>(&m_pLoader));
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed to create the DirectMusic loader - ");
    return 0;
  }
  result = CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                            IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&m_pPerformance));
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed to create the DirectMusic performance - ");
    return 0;
  }
  DMUS_AUDIOPARAMS params{};
  params.dwSize = sizeof(params);
  params.fInitNow = TRUE;
  // dwValidData lists which of the following fields InitAudio is to read.
  params.dwValidData = DMUS_AUDIOPARAMS_FEATURES | DMUS_AUDIOPARAMS_VOICES | DMUS_AUDIOPARAMS_SAMPLERATE;
  params.dwFeatures = DMUS_AUDIOF_ALL;
  params.dwVoices = VOICES;
  params.dwSampleRate = SAMPLE_RATE;
  // With null music and DirectSound pointers, DirectMusic creates these objects itself, using hwnd
  // for the DirectSound cooperative level.
  result = m_pPerformance->InitAudio(nullptr, nullptr, hwnd, 0, PERFORMANCE_CHANNELS, 0, &params);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed InitAudio call - ");
    return 0;
  }
  IDirectMusicAudioPath* path = nullptr;
  // The same local pointer is reused for the second path once the first is stored.
  result = m_pPerformance->CreateStandardAudioPath(path_type, PATH_CHANNELS, TRUE, &path);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed CreateStandardAudioPath call for non-sequential path - ");
    return 0;
  }
  m_pEffectsPath = static_cast<IDirectMusicAudioPath8*>(path);
  result = m_pPerformance->CreateStandardAudioPath(path_type, PATH_CHANNELS, TRUE, &path);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed CreateStandardAudioPath call for sequential path - ");
    return 0;
  }
  m_pCommentaryPath = static_cast<IDirectMusicAudioPath8*>(path);
  // Volume is in hundredths of a decibel, so 0 leaves both paths unattenuated.
  if (!SetNonSequentialVolume(0) || !SetSequentialVolume(0)) return 0;
  m_pCommentaryBuffer = path_buffer(m_pCommentaryPath, &result);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed to get the DirectSound buffer of the sequential path - ");
    return 0;
  }
  m_pEffectsBuffer = path_buffer(m_pEffectsPath, &result);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed to get the DirectSound buffer of the non-sequential path - ");
    return 0;
  }
  // Segments made from memory are never to be shared or kept by the loader.
  m_pLoader->EnableCache(GUID_DirectMusicAllTypes, TRUE);
  m_pLoader->EnableCache(CLSID_DirectMusicSegment, FALSE);
  m_pLoader->EnableCache(CLSID_DirectSoundWave, FALSE);
  // Without segment notifications UpdateSegmentList would never see segment ends, and finished
  // segments would stay in the list.
  result = m_pPerformance->AddNotificationType(GUID_NOTIFICATION_SEGMENT);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed to add the segment notification type - ");
    return 0;
  }
  return 1;
}

void CSoundEngine::shutdown_audio() {
  if (m_pPerformance != nullptr) {
    // The performance is stopped first so that nothing is still playing while the segments are
    // released.
    const HRESULT result = m_pPerformance->Stop(nullptr, nullptr, 0, 0);
    if (FAILED(result)) {
      error_text_from_hresult(result);
      FormatSoundError("SOUND ERROR:  Could not stop the performance - ");
    }
  }
  while (!m_segments.empty()) RemoveSegment(m_segments.front().segment);
  if (m_pLoader != nullptr) {
    m_pLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, L"", TRUE);
    m_pLoader->ClearCache(GUID_DirectMusicAllTypes);
    m_pLoader->CollectGarbage();
    m_pLoader->Release();
    m_pLoader = nullptr;
  }
  // Buffers go before the paths that gave them, and the performance is closed down last, after
  // everything that played through it.
  if (m_pEffectsBuffer != nullptr) m_pEffectsBuffer->Release();
  if (m_pCommentaryBuffer != nullptr) m_pCommentaryBuffer->Release();
  m_pEffectsBuffer = m_pCommentaryBuffer = nullptr;
  if (m_pEffectsPath != nullptr) m_pEffectsPath->Release();
  if (m_pCommentaryPath != nullptr) m_pCommentaryPath->Release();
  m_pEffectsPath = m_pCommentaryPath = nullptr;
  if (m_pPerformance != nullptr) {
    m_pPerformance->CloseDown();
    m_pPerformance->Release();
    m_pPerformance = nullptr;
  }
  // This balances the CoInitialize made in init_audio.
  CoUninitialize();
}

IDirectMusicSegment8* CSoundEngine::CreateSegmentFromResource(BYTE* const data, const uint64_t size,
                                                              CMemStream** const stream) {
  // The stream goes to the caller even when a later step fails; only an Attach failure releases it
  // and sets it back to null.
  CMemStream* const created = new (std::nothrow) CMemStream();
  *stream = created;
  if (created == nullptr) {
    set_error_text("Insufficient memory.");
    return nullptr;
  }
  if (m_szStreamTag[0] != ' ') {
    char label[8];
    // The seven tag characters are copied and terminated, because m_szStreamTag itself carries no
    // terminator.
    std::memcpy(label, m_szStreamTag, 7);
    label[7] = '\0';
    created->SetTag(label);
  }
  HRESULT result = created->Attach(data, size);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Could not create IStream object in CreateSegmentFromResource() - ");
    created->Release();
    *stream = nullptr;
    return nullptr;
  }
  if (m_pLoader == nullptr) {
    error_text_from_hresult(DMUS_E_NOT_INIT);
    FormatSoundError("SOUND ERROR:  Could not create segment in CreateSegmentFromResource() - ");
    // Here and after a GetObject failure the attached stream stays with the caller through
    // *stream.
    return nullptr;
  }
  DMUS_OBJECTDESC desc{};
  desc.dwSize = sizeof(desc);
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_STREAM;
  desc.guidClass = CLSID_DirectMusicSegment;
  desc.llMemLength = static_cast<LONGLONG>(size);
  desc.pStream = created;
  IDirectMusicSegment8* segment = nullptr;
  result = m_pLoader->GetObject(&desc, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&segment));
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Could not create segment in CreateSegmentFromResource() - ");
    return nullptr;
  }
  return segment;
}

// Shared by the three play methods. Returns 1 once the segment is downloaded, playing and listed,
// otherwise 0 with the operation's name in the trace.
int CSoundEngine::play_segment(const char* const operation, IDirectMusicSegment8* const segment,
                               const DWORD type, CMemStream* const stream, SoundBuffer* const handed,
                               IDirectMusicAudioPath8* const path, const DWORD flags) {
  char message[160];
  if (segment == nullptr || m_pPerformance == nullptr) {
    error_text_from_hresult(segment == nullptr ? E_POINTER : DMUS_E_NOT_INIT);
    std::snprintf(message, sizeof(message), "SOUND ERROR:  NULL pointer passed to %s() - ", operation);
    FormatSoundError(message);
    return 0;
  }
  // The segment's instruments and waves must be downloaded to the performance before it can play.
  HRESULT result = segment->Download(m_pPerformance);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    std::snprintf(message, sizeof(message),
                  "SOUND ERROR:  Failed to download the segment to the synthesizer in %s() - ", operation);
    FormatSoundError(message);
    return 0;
  }
  IDirectMusicSegmentState* state = nullptr;
  result = m_pPerformance->PlaySegmentEx(segment, nullptr, nullptr, flags, 0,
                                         handed != nullptr ? &state : nullptr, nullptr, path);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    std::snprintf(message, sizeof(message), "SOUND ERROR:  Failed to play the segment in %s() - ", operation);
    FormatSoundError(message);
    return 0;
  }
  if (!add_segment(segment, static_cast<IDirectMusicSegmentState8*>(state), path, type, stream, handed)) {
    std::snprintf(message, sizeof(message), "SOUND ERROR:  Could not add segment to segment list in %s() - ",
                  operation);
    FormatSoundError(message);
    // The play call has already started the segment, so only the state reference obtained here is
    // released.
    if (state != nullptr) state->Release();
    return 0;
  }
  return 1;
}

int CSoundEngine::PlaySegmentNonSequential(IDirectMusicSegment8* const segment, const DWORD type,
                                           CMemStream* const stream, SoundBuffer* const handed) {
  // DMUS_SEGF_SECONDARY lets effects play over one another on the effects path.
  return play_segment("PlaySegmentNonSequential", segment, type, stream, handed, m_pEffectsPath,
                      DMUS_SEGF_DEFAULT | DMUS_SEGF_SECONDARY);
}

int CSoundEngine::PlaySegmentSequential(IDirectMusicSegment8* const segment, const DWORD type,
                                        CMemStream* const stream, SoundBuffer* const handed) {
  // DMUS_SEGF_QUEUE starts each commentary segment after those already queued, so sentences play
  // in order.
  return play_segment("PlaySegmentSequential", segment, type, stream, handed, m_pCommentaryPath,
                      DMUS_SEGF_DEFAULT | DMUS_SEGF_QUEUE);
}

int CSoundEngine::PlaySegmentNonSequentialLooping(IDirectMusicSegment8* const segment, const DWORD repeats,
                                                  const DWORD type, CMemStream* const stream,
                                                  SoundBuffer* const handed) {
  if (segment == nullptr) {
    error_text_from_hresult(E_POINTER);
    FormatSoundError("SOUND ERROR:  NULL pointer passed to PlaySegmentNonSequentialLooping() - ");
    return 0;
  }
  // The repeat count must be set before play starts; 0 plays the segment once.
  const HRESULT result = segment->SetRepeats(repeats);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Failed to set the repeat count on the segment in "
                     "PlaySegmentNonSequentialLooping() - ");
    return 0;
  }
  return play_segment("PlaySegmentNonSequentialLooping", segment, type, stream, handed, m_pEffectsPath,
                      DMUS_SEGF_DEFAULT | DMUS_SEGF_SECONDARY);
}

int CSoundEngine::add_segment(IDirectMusicSegment8* const segment, IDirectMusicSegmentState8* const state,
                              IDirectMusicAudioPath8* const path, const DWORD type, CMemStream* const stream,
                              SoundBuffer* const handed) {
  // The list holds its own reference to a kept segment, so that the owner
  // giving it up while it plays leaves no dangling entry.
  const int keep = handed == nullptr ? 1 : 0;
  // An entry that owns handed data takes the caller's reference and moves the buffer in, so the
  // caller's SoundBuffer is left moved-from.
  if (keep != 0) segment->AddRef();
  m_segments.push_back(
      SEGMENT_LIST{segment, state, stream, keep, path, type, keep != 0 ? SoundBuffer() : std::move(*handed)});
  return 1;
}

int CSoundEngine::RemoveSegment(IDirectMusicSegment8* const segment) {
  int removed = 0;
  // Each entry leaves the list before it is released, and the search starts
  // again at the head, so a release that reaches the list finds it whole.
  for (;;) {
    const auto found =
        std::find_if(m_segments.begin(), m_segments.end(),
                     [segment](const SEGMENT_LIST& entry) { return entry.segment == segment; });
    if (found == m_segments.end()) return removed;
    // The entry is moved out and erased before any release, as the loop comment above requires.
    SEGMENT_LIST entry = std::move(*found);
    m_segments.erase(found);
    // An owning entry unloads and releases its segment before dropping the data and stream. A kept
    // entry only drops the reference add_segment added.
    if (entry.keep == 0) {
      IDirectMusicSegment8* owned = entry.segment;
      ReleaseSegment(&owned);
      entry.data.reset();
      if (entry.stream != nullptr) entry.stream->Release();
    } else if (entry.segment != nullptr) {
      entry.segment->Release();
    }
    if (entry.segment_state != nullptr) entry.segment_state->Release();
    // Returns 1 when at least one entry matched, and 0 when the segment was not listed, as after
    // StopSegment has already removed it.
    removed = 1;
  }
}

int CSoundEngine::UpdateSegmentList() {
  // With no performance there is nothing to drain, and the result is still 1.
  if (m_pPerformance == nullptr) return 1;
  DMUS_NOTIFICATION_PMSG* message = nullptr;
  // Every pending message is drained in one call and each is freed with FreePMsg, whatever its
  // type.
  while (m_pPerformance->GetNotificationPMsg(&message) == S_OK) {
    if (message->guidNotificationType == GUID_NOTIFICATION_SEGMENT &&
        message->dwNotificationOption == DMUS_NOTIFICATION_SEGEND) {
      // For a segment notification, punkUser carries the ended segment state.
      if (message->punkUser == nullptr) {
        FormatSoundError(
            "SOUND ERROR:  Could not do anything with a terminated segment (punkUser was NULL) in "
            "UpdateSegmentList() - ");
      } else {
        IDirectMusicSegmentState8* state = nullptr;
        HRESULT result = message->punkUser->QueryInterface(IID_IDirectMusicSegmentState8,
                                                           reinterpret_cast<void**>(&state));
        if (FAILED(result)) {
          error_text_from_hresult(result);
          FormatSoundError("SOUND ERROR:  Could not get the segment state of a terminated segment in "
                           "UpdateSegmentList() - ");
        } else {
          IDirectMusicSegment* ended = nullptr;
          result = state->GetSegment(&ended);
          if (FAILED(result)) {
            error_text_from_hresult(result);
            FormatSoundError("SOUND ERROR:  Could not get the segment of a terminated segment state in "
                             "UpdateSegmentList() - ");
          } else {
            // All entries for that segment go at once, even if it was playing several times;
            // GetSegment's own reference is released after.
            RemoveSegment(static_cast<IDirectMusicSegment8*>(ended));
            ended->Release();
          }
          state->Release();
        }
      }
    }
    m_pPerformance->FreePMsg(message);
  }
  return 1;
}

int CSoundEngine::StopSegment(IDirectMusicSegment8* const segment) {
  if (segment == nullptr || m_pPerformance == nullptr) {
    error_text_from_hresult(segment == nullptr ? E_POINTER : DMUS_E_NOT_INIT);
    FormatSoundError("SOUND ERROR:  Could not stop the segment in StopSegment() - ");
    return 0;
  }
  // Flags of 0 stop the segment at once rather than on a beat or measure.
  const HRESULT result = m_pPerformance->StopEx(segment, 0, 0);
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError("SOUND ERROR:  Could not stop the segment in StopSegment() - ");
    return 0;
  }
  RemoveSegment(segment);
  return 1;
}

int CSoundEngine::StopAllOfType(const DWORD mask) {
  for (;;) {
    // The search restarts at the head after each removal because RemoveSegment changes the list;
    // an entry matches when any bit of its type is in mask.
    const auto found = std::find_if(m_segments.begin(), m_segments.end(), [mask](const SEGMENT_LIST& entry) {
      return (entry.type & mask) != 0 && entry.segment != nullptr;
    });
    if (found == m_segments.end()) return 1;
    IDirectMusicSegment8* const segment = found->segment;
    if (m_pPerformance != nullptr) {
      const HRESULT result = m_pPerformance->StopEx(segment, 0, 0);
      if (FAILED(result)) {
        error_text_from_hresult(result);
        FormatSoundError("SOUND ERROR:  Could not stop a segment in StopAllOfType() - ");
        // A failed stop returns at once and leaves the rest of the matching entries playing and
        // listed.
        return 0;
      }
    }
    RemoveSegment(segment);
  }
}

int CSoundEngine::set_path_volume(IDirectMusicAudioPath8* const path, const LONG volume,
                                  const char* const message) {
  // A missing path reports DMUS_E_NOT_INIT instead of calling through null; the 0 duration applies
  // the volume at once.
  const HRESULT result = path != nullptr ? path->SetVolume(volume, 0) : DMUS_E_NOT_INIT;
  if (FAILED(result)) {
    error_text_from_hresult(result);
    FormatSoundError(message);
    return 0;
  }
  return 1;
}

int CSoundEngine::SetSequentialVolume(const LONG volume) {
  return set_path_volume(m_pCommentaryPath, volume,
                         "SOUND ERROR:  Could not set the volume of the sequential path - ");
}

int CSoundEngine::SetNonSequentialVolume(const LONG volume) {
  return set_path_volume(m_pEffectsPath, volume,
                         "SOUND ERROR:  Could not set the volume of the non-sequential path - ");
}

void CSoundEngine::ReleaseSegment(IDirectMusicSegment8** const segment) {
  if (*segment == nullptr) return;
  // Unload frees the segment's downloaded data from the performance before the loader forgets it.
  if (m_pPerformance != nullptr) (*segment)->Unload(m_pPerformance);
  if (m_pLoader != nullptr) {
    m_pLoader->ReleaseObjectByUnknown(*segment);
    // The segment and wave caches are emptied and garbage-collected so the loader keeps nothing
    // from this segment.
    m_pLoader->ClearCache(CLSID_DirectMusicSegment);
    m_pLoader->ClearCache(CLSID_DirectSoundWave);
    m_pLoader->CollectGarbage();
    m_pLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, L"", TRUE);
  }
  (*segment)->Release();
  *segment = nullptr;
}
