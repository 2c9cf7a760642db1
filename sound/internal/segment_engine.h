// CSoundEngine: the game's layer over DirectMusic.  It owns the loader, the
// performance and two audiopaths (effects: sounds start at once and mix;
// commentary: each sound queued after the one before), turns WAVs held in
// memory into segments, keeps the list of what plays so sounds can be stopped
// by kind and freed when they end, and turns result codes into text.
// Main thread only.  Operations return 1 for done and 0 for failure, with the
// reason in the error text.
#pragma once

#include "platform/dmusic8.h"
#include "platform/win32_types.h"
#include "sound/internal/sound_buffer.h"

#include <list>

class CMemStream;

// Kinds of playing sound (one bit each), for stopping by kind.
enum : DWORD {
  SOUND_TYPE_COMMENTARY = 0x1, // bank categories, names, numbers, commentary streams, sentences
  SOUND_TYPE_CROWD_LOOP = 0x4,
  SOUND_TYPE_EFFECT = 0x8, // in-game effects and effect streams
  SOUND_TYPE_FE_ALERT = 0x10,
  SOUND_TYPE_FE_CHANGE = 0x20,
  SOUND_TYPE_FE_ERROR = 0x40,
  SOUND_TYPE_FE_MOVE = 0x80,
  SOUND_TYPE_FE_NEXT = 0x100,
  SOUND_TYPE_FE_PREVIOUS = 0x200,
  SOUND_TYPE_FE_TRANSITION = 0x400,
  SOUND_TYPE_MELLOW_MUSIC = 0x800,
  SOUND_TYPE_MAIN_MUSIC = 0x1000,
  SOUND_TYPE_SILENCE = 0x2000,
};

inline constexpr int SOUND_ERROR_TEXT_SIZE = 300;
inline constexpr DWORD SOUND_REPEAT_FOREVER = 0xFFFFFFFF;

// One playing segment.  A kept segment (keep 1) belongs to the caller with its
// stream and data; otherwise the entry owns all three and RemoveSegment frees
// them when it ends.
struct SEGMENT_LIST {
  IDirectMusicSegment8* segment = nullptr;
  IDirectMusicSegmentState8* segment_state = nullptr; // from the play call, or null
  CMemStream* stream = nullptr;
  int32_t keep = 0;
  IDirectMusicAudioPath8* audio_path = nullptr;
  DWORD type = 0;   // one SOUND_TYPE_ bit
  SoundBuffer data; // what the segment plays from; null for a kept segment
};

class CSoundEngine {
public:
  explicit CSoundEngine(HWND hwnd);
  virtual ~CSoundEngine();
  CSoundEngine(const CSoundEngine&) = delete;
  CSoundEngine& operator=(const CSoundEngine&) = delete;

  int init_audio(DWORD path_type, HWND hwnd);
  void shutdown_audio();

  // A segment of the WAV at data; the caller owns the segment and *stream (set
  // even when the segment could not be made, unless the stream itself failed).
  IDirectMusicSegment8* CreateSegmentFromResource(BYTE* data, uint64_t size, CMemStream** stream);
  // Play a segment: non-sequential on the effects path at once, sequential
  // queued on the commentary path.  Without `handed` the caller keeps the
  // segment, its stream and its data.  With it, a play that starts takes the
  // segment, the stream and *handed into the playing list, which frees them
  // when it ends; a play that fails leaves all three with the caller.
  int PlaySegmentNonSequential(IDirectMusicSegment8* segment, DWORD type, CMemStream* stream,
                               SoundBuffer* handed = nullptr);
  int PlaySegmentSequential(IDirectMusicSegment8* segment, DWORD type, CMemStream* stream,
                            SoundBuffer* handed = nullptr);
  int PlaySegmentNonSequentialLooping(IDirectMusicSegment8* segment, DWORD repeats, DWORD type,
                                      CMemStream* stream, SoundBuffer* handed = nullptr);
  // Lists a playing segment: kept without `handed`, else owning *handed.
  int add_segment(IDirectMusicSegment8* segment, IDirectMusicSegmentState8* state,
                  IDirectMusicAudioPath8* path, DWORD type, CMemStream* stream, SoundBuffer* handed);
  int RemoveSegment(IDirectMusicSegment8* segment);
  int UpdateSegmentList();
  int StopSegment(IDirectMusicSegment8* segment);
  int StopAllOfType(DWORD mask);
  int SetSequentialVolume(LONG volume);    // hundredths of a decibel
  int SetNonSequentialVolume(LONG volume); // hundredths of a decibel
  // Gives up a segment the engine kept: unloads it, drops it from the loader,
  // releases it and nulls *segment.  The caller releases stream and data.
  void ReleaseSegment(IDirectMusicSegment8** segment);

  int error_text_from_hresult(HRESULT result);
  void FormatSoundError(const char* message);
  // Sets the error text (cut to 299 characters).
  void set_error_text(const char* text);
  void set_error_text_with_path(const char* text, const char* path);

  IDirectSoundBuffer* m_pEffectsBuffer;      // of the effects path; kept, not used
  IDirectSoundBuffer* m_pCommentaryBuffer;   // of the commentary path; kept, not used
  IDirectMusicLoader8* m_pLoader;            // null when start-up failed before it
  IDirectMusicPerformance8* m_pPerformance;  // null when start-up failed before it
  IDirectMusicAudioPath8* m_pEffectsPath;    // non-sequential: effects, crowd, front end, music
  IDirectMusicAudioPath8* m_pCommentaryPath; // sequential: commentary, names, numbers, sentences
  char m_szErrorText[SOUND_ERROR_TEXT_SIZE]; // last failure
  HWND m_hWnd;                               // main window
  std::list<SEGMENT_LIST> m_segments;        // playing segments, oldest first
  char m_szStreamTag[7];                     // seven spaces, or the label of the segment being made

private:
  int play_segment(const char* operation, IDirectMusicSegment8* segment, DWORD type, CMemStream* stream,
                   SoundBuffer* handed, IDirectMusicAudioPath8* path, DWORD flags);
  int set_path_volume(IDirectMusicAudioPath8* path, LONG volume, const char* message);
};

// The descriptions of the result codes the engine knows (for tests).
const char* sound_hresult_description(HRESULT result);
