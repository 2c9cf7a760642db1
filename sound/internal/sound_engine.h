// CCricketSoundEngine: the game's one sound engine.  A load thread reads every
// sound file (banks, packs, names, effects, crowd loops, front-end sounds and
// music) into memory; the main thread takes the finished loads one at a time
// in `dispatch`, stores them in the engine's slots and plays them through the
// DirectMusic layer it derives from.  Reached through the global
// `sound_engine` (null = no sound).  Operations return 1 for done, 0 for
// failure; once a load has failed the engine is fatal for the rest of the run.
#pragma once

#include "sound/internal/load_queue.h"
#include "sound/internal/segment_engine.h"

#include <cstdint>
#include <deque>
#include <string>

class CMemStream;

// Command word: item id << 8 | operation.
enum : uint32_t {
  PLAY_SOUND = 1,   // play when loaded
  LOAD_SOUND = 2,   // keep for later use
  STREAM_SOUND = 3, // a stream or a piece of a sentence
};
inline constexpr uint32_t sound_command(const uint32_t item, const uint32_t operation) {
  return (item << 8) | operation;
}

// Error codes that replace a whole command word in a finished load.
inline constexpr uint32_t SOUND_LOAD_READ_ERROR = 999995;
inline constexpr uint32_t SOUND_LOAD_NO_MEMORY = 999987;

// Item ids (bits 8-15 of a command word); the first few are also command-list options.
enum : uint32_t {
  OPTION_PRIMARY_COMMENT = 0x01,
  OPTION_SECONDARY_COMMENT = 0x02,
  OPTION_ES_COMMENT = 0x03,
  OPTION_PLAYER_NAME = 0x04,
  OPTION_TEAM_NAME = 0x05,
  SOUND_ITEM_EFFECTS_BANK = 0x06,
  SOUND_ITEM_ONE_OFF_COMMENTARY = 0x07,
  SOUND_ITEM_COMMENTARY_STREAM = 0x0A,
  SOUND_ITEM_CROWD_LOOP = 0x0F,
  SOUND_ITEM_PRIMARY_HOME_START = 0x17, // team names 0x17..0x1E in the order of the team-name slots
  SOUND_ITEM_EXPERT_AWAY_END = 0x1E,
  OPTION_EXPERT_TEAM_NAME = 0x1F,
  SOUND_ITEM_EFFECTS_STREAM = 0x33,
  SOUND_ITEM_ONE_OFF_EFFECT = 0x34,
  SOUND_ITEM_FE_ALERT = 0x40, // front-end sounds 0x40..0x46
  SOUND_ITEM_MAIN_MUSIC = 0x47,
  SOUND_ITEM_MELLOW_MUSIC = 0x48,
  SOUND_ITEM_PRIMARY_BIN = 0x49,
  SOUND_ITEM_SECONDARY_BIN = 0x4A,
  SOUND_ITEM_EXPERT_BIN = 0x4B,
  SOUND_ITEM_POSITION_WORD = 0x4C, // position words 0x4C..0x55
  SOUND_ITEM_SENTENCE_FINAL = 0x56,
  OPTION_MULTIPLE_STREAMS_NONFINAL = 0x57,
  SOUND_ITEM_SILENCE = 0x58,
};

// Sizes of the engine's tables.
inline constexpr int SOUND_PRIMARY_CATEGORIES = 35;
inline constexpr int SOUND_SECONDARY_CATEGORIES = 17;
inline constexpr int SOUND_EXPERT_CATEGORIES = 23;
inline constexpr int SOUND_PRIMARY_POSSIBILITIES = 26;
inline constexpr int SOUND_SECONDARY_POSSIBILITIES = 11;
inline constexpr int SOUND_EXPERT_POSSIBILITIES = 9;
inline constexpr int SOUND_PRIMARY_UNPLAYABLE_CATEGORY = 23; // never given data
inline constexpr int SOUND_EFFECTS = 88;
inline constexpr int SOUND_NAME_SLOTS = 14;
inline constexpr int SOUND_FE_SOUNDS = 7;
inline constexpr int SOUND_TEAM_NAMES = 8;
inline constexpr int SOUND_POSITION_WORDS = 10;
inline constexpr int SOUND_STREAM_ENTRIES = 12;
inline constexpr int SOUND_SENTENCE_MAX_PIECES = 10;
inline constexpr int SOUND_SENTENCE_PIECE_MAX = 63; // characters of one piece
inline constexpr int SOUND_BANK_NAME_MAX = 95;      // characters of a bank name without extension
inline constexpr int SOUND_HIGHEST_NUMBER = 650;    // numbers 0..650 can be spoken

// Team-name slots (the order of the engine's team-name data and segments).
enum {
  TEAM_NAME_PRIMARY_HOME_START,
  TEAM_NAME_PRIMARY_HOME_END,
  TEAM_NAME_PRIMARY_AWAY_START,
  TEAM_NAME_PRIMARY_AWAY_END,
  TEAM_NAME_EXPERT_HOME_START,
  TEAM_NAME_EXPERT_HOME_END,
  TEAM_NAME_EXPERT_AWAY_START,
  TEAM_NAME_EXPERT_AWAY_END,
};

// One category of a commentary bank.
struct BANK_SLOT {
  IDirectMusicSegment8* segment; // made on first play
  BYTE* data;                    // inside the bank buffer, not owned
  CMemStream* stream;
  uint32_t size; // bytes
};

// One in-game effect.
struct SFX_SLOT {
  int32_t id;
  IDirectMusicSegment8* segment;
  BYTE* data; // inside the effects bank buffer, not owned
  CMemStream* stream;
  uint32_t size;
};

// The front-end sounds as trace lines name them.
extern const char* const SOUND_FE_WORDS[]; // SOUND_FE_SOUNDS entries

// One front-end sound.
struct FE_SOUND {
  SoundBuffer data; // the whole WAV
  IDirectMusicSegment8* segment;
  CMemStream* stream;
  uint32_t size;
};

// One player name: the start-of-sentence and the end-of-sentence form.
struct NAME_SLOT {
  IDirectMusicSegment8* start_segment;
  IDirectMusicSegment8* end_segment;
  SoundBuffer start_data; // the slot's own clips; null while it borrows the position words
  SoundBuffer end_data;
  CMemStream* start_stream;
  CMemStream* end_stream;
  uint32_t start_size;
  uint32_t end_size;
  int32_t id;             // player sound id; -1 = empty slot
  int32_t clips_due;      // clips queued for this slot that have not arrived yet (0..2)
  int32_t words_borrowed; // 1: an edited player named by the position words, until the names are all in
};

// One stream started by start_stream.
struct STREAM_ENTRY {
  std::string name;                        // full path of the streamed file; empty when free
  IDirectMusicSegment8* segment = nullptr; // referenced, so a later segment never takes its address
};

// One piece of a sentence waiting to be played.
struct SENTENCE_PIECE {
  int32_t kind = 0; // 1 number, 2 player end, 3 player start, 4..11 team names, 12 file
  SoundBuffer data; // kinds 1 and 12: the loaded WAV; null for the other kinds
  IDirectMusicSegment8* segment = nullptr;
  CMemStream* stream = nullptr;
  int32_t end_marker = 0;                    // 2 on the last piece of a sentence
  char path[SOUND_SENTENCE_PIECE_MAX + 1]{}; // kind 12
  int32_t player_id = 0;                     // kinds 2 and 3
  int32_t number = 0;                        // kind 1
};

class CCricketSoundEngine : public CSoundEngine {
public:
  CCricketSoundEngine();
  ~CCricketSoundEngine() override;

  // Readiness and switches.
  int is_fatal_error() const { return m_bFatalError; }
  int sounds_ready() const;
  int team_names_loaded() const { return m_bTeamNamesLoaded; }
  int ingame_sounds_ready() const;
  int toggle_commentary();
  int toggle_sfx();
  int toggle_front_end_music();
  int set_commentary_volume(int level);
  int set_sfx_volume(int level);

  // Loading.
  int load_primary_bank(const char* name);
  int load_secondary_bank(const char* name);
  int load_expert_bank(const char* name);
  int load_player_names(const int32_t* names); // 14 words
  int load_team_names(int home, int away);     // indexes are 2 x team
  int load_expert_team_names(int home, int away);
  int load_ingame_bank(const char* path);
  int load_front_end_sounds();
  void unload_front_end_sounds();
  void unload_ingame_sounds();
  int copy_possibility_values(int32_t* primary, int32_t* secondary, int32_t* expert);

  // Playing.
  int play_primary_comment(int category);
  int play_secondary_comment(int category);
  int play_expert_comment(int category);
  int play_player_name(int id, int position);
  int play_team_name(int which);
  int play_expert_team_name(int which);
  int play_batch(const int32_t* command_list);
  int play_multiple_streams_in_succession(int numfiles, const char* sentence);
  bool check_stream_tokens(int numfiles, const char* sentence);
  int play_ingame_sound(int id);
  int play_front_end_sound(int which);
  int switch_front_end_music();
  int restart_front_end_music();
  int play_one_off(int commentary, const char* path);
  int play_crowd_loop(const char* path);
  int stop_crowd_loop();
  int start_stream(int commentary, const char* path);
  int stop_stream(const char* path);
  int get_stream_status(const char* path);

  // The main-thread pump: ended segments, then the finished loads one by one.
  void dispatch();

  int32_t m_bCrowdLoopError;               // stopping a crowd loop failed; no more crowd loops
  int32_t m_iCommentaryLevel;              // 0..5
  int32_t m_iSfxLevel;                     // 0..5
  IDirectMusicSegment8* m_pSilenceSegment; // endless silence loop started with the front-end sounds
  SoundBuffer m_pSilenceData;
  CMemStream* m_pSilenceStream;
  FE_SOUND m_FeSounds[SOUND_FE_SOUNDS]; // alert, change, error, move, next, previous, transition
  SoundBuffer m_pMainMusicData;
  uint32_t m_dwMainMusicSize;
  SoundBuffer m_pMellowMusicData;
  uint32_t m_dwMellowMusicSize;
  SoundBuffer m_pCrowdLoopData;
  BYTE* m_pPrimaryBankData; // current: the buffer most recently loaded (A or B), not owned
  SoundBuffer m_pPrimaryBankA;
  SoundBuffer m_pPrimaryBankB;
  BYTE* m_pSecondaryBankData;
  SoundBuffer m_pSecondaryBankA;
  SoundBuffer m_pSecondaryBankB;
  BYTE* m_pExpertBankData;
  SoundBuffer m_pExpertBankA;
  SoundBuffer m_pExpertBankB;
  SoundBuffer m_pEffectsBankData;
  SoundBuffer m_pTeamNameData[SOUND_TEAM_NAMES];
  SoundBuffer
      m_pPositionData[SOUND_POSITION_WORDS]; // batsman, fielder, bowler, keeper, captain; start then end
  uint32_t m_dwPositionSize[SOUND_POSITION_WORDS];
  uint32_t m_dwTeamNameSize[SOUND_TEAM_NAMES]; // in the order of the team-name slots
  uint32_t m_dwEffectsBankSize;
  uint32_t m_dwPrimaryBankSize;
  uint32_t m_dwSecondaryBankSize;
  uint32_t m_dwExpertBankSize;
  IDirectMusicSegment8* m_pCrowdLoopSegment;
  IDirectMusicSegment8* m_pTeamNameSegment[SOUND_TEAM_NAMES];
  CMemStream* m_pCrowdLoopStream;
  CMemStream* m_pTeamNameStream[SOUND_TEAM_NAMES];
  SFX_SLOT m_Effects[SOUND_EFFECTS];
  STREAM_ENTRY m_Streams[SOUND_STREAM_ENTRIES]; // a ring
  int32_t m_iNextStream;                        // 0..11
  std::deque<SENTENCE_PIECE> m_Sentences;       // pieces of the sentences waiting to play, oldest first
  BANK_SLOT m_PrimaryA[SOUND_PRIMARY_CATEGORIES];
  BANK_SLOT m_PrimaryB[SOUND_PRIMARY_CATEGORIES];
  BANK_SLOT* m_pPrimary; // the active array: play operations read it
  BANK_SLOT m_SecondaryA[SOUND_SECONDARY_CATEGORIES];
  BANK_SLOT m_SecondaryB[SOUND_SECONDARY_CATEGORIES];
  BANK_SLOT* m_pSecondary;
  BANK_SLOT m_ExpertA[SOUND_EXPERT_CATEGORIES];
  BANK_SLOT m_ExpertB[SOUND_EXPERT_CATEGORIES];
  BANK_SLOT* m_pExpert;
  uint32_t m_dwPrimaryOffsets[SOUND_PRIMARY_CATEGORIES];
  uint32_t m_dwSecondaryOffsets[SOUND_SECONDARY_CATEGORIES];
  uint32_t m_dwExpertOffsets[SOUND_EXPERT_CATEGORIES];
  int32_t m_iPrimaryPossibilities[SOUND_PRIMARY_POSSIBILITIES];
  int32_t m_iSecondaryPossibilities[SOUND_SECONDARY_POSSIBILITIES];
  int32_t m_iExpertPossibilities[SOUND_EXPERT_POSSIBILITIES];
  int32_t m_bPrimaryLoaded;
  int32_t m_bSecondaryLoaded;
  int32_t m_bExpertLoaded;
  int32_t m_bTeamNamesLoaded;
  int32_t m_bCrowdLoopReady;
  int32_t m_bPlayerNamesLoaded;
  int32_t m_bIngameBankLoaded;
  int32_t m_bCrowdLoopRequested;
  int32_t m_bFatalError;
  int32_t m_bCommentaryOn;
  int32_t m_bEffectsOn;
  int32_t m_bFrontEndMusicOn;
  NAME_SLOT m_NamesA[SOUND_NAME_SLOTS];
  NAME_SLOT m_NamesB[SOUND_NAME_SLOTS];
  NAME_SLOT* m_pNames; // the active name array
  IDirectMusicSegment8* m_pMainMusicSegment;
  CMemStream* m_pMainMusicStream;
  IDirectMusicSegment8* m_pMellowMusicSegment;
  CMemStream* m_pMellowMusicStream;

  // One commentary bank's fields, by bank (0 primary, 1 secondary, 2 expert).
  struct BankView {
    BANK_SLOT* a;
    BANK_SLOT* b;
    BANK_SLOT** active;
    BYTE** current;
    SoundBuffer* buffer_a;
    SoundBuffer* buffer_b;
    uint32_t* size;
    uint32_t* offsets;
    int32_t* possibilities;
    int32_t* loaded;
    int categories;
    int possibility_count;
    const char* word; // "primary", "secondary", "expert"
  };
  BankView bank_view(int bank);

private:
  // Each store takes a finished load's buffer: what it does not keep or hand
  // to the playing list is freed when it returns.
  void store_loaded(uint32_t item, SoundBuffer data, uint32_t size, const std::string& path);
  void store_played(uint32_t item, SoundBuffer data, uint32_t size, const std::string& path);
  void store_streamed(uint32_t item, SoundBuffer data, uint32_t size, const std::string& path);
  void store_bank_bnk(int bank, SoundBuffer data, uint32_t size);
  void store_bank_bin(int bank, SoundBuffer data, uint32_t size, const std::string& path);
  void store_effects_bank(SoundBuffer data, uint32_t size, const std::string& path);
  void store_name_clip(SoundBuffer data, uint32_t size);
  void store_team_name(int slot, SoundBuffer data, uint32_t size);
  void store_front_end_sound(int index, SoundBuffer data, uint32_t size);
  void store_sentence_piece(bool final, SoundBuffer data, uint32_t size);
  void play_ready_sentences();
  bool segment_listed(const IDirectMusicSegment8* segment) const;
  int load_bank(int bank, const char* name);
  int load_team_name_files(bool expert, int home, int away);
  int play_team_slot(int slot, int which, const char* function);
  void queue_for_channel(int commentary, uint32_t commentary_item, uint32_t effects_item, uint32_t operation,
                         const char* path);
  int play_bank_comment(int bank, int category);
  void empty_bank_slots(BANK_SLOT* slots, int count);
  void empty_name_slots(NAME_SLOT* slots);
  void release_kept(IDirectMusicSegment8** segment, CMemStream** stream);
  void discard_sentences();
  // Releases what the piece holds (its loaded data, its segment and stream references).
  void free_piece(SENTENCE_PIECE& piece);
  bool make_segment(const char* label, BYTE* data, uint32_t size, IDirectMusicSegment8** segment,
                    CMemStream** stream);
  void release_effects();
  void release_team_name(int slot);
  void release_front_end_sound(int index);
  void clear_stream_entry(STREAM_ENTRY* entry);

  int32_t m_iFeReloads[SOUND_FE_SOUNDS]; // reloads of a front-end sound whose segment could not be made
};

// The one engine; null = no sound.
extern CCricketSoundEngine* sound_engine;

// The loader, outside the engine object: callable without an engine.
extern std::string sound_root_path; // root of all sound files; empty until the engine sets it
extern int32_t mellow_music_flag;   // 1 while the mellow front-end music is the chosen one
// add_load_request and the rest of the loader: sound/load_queue.h.
