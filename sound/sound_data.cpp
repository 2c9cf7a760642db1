// Sound data: asking the load thread for banks, names, team names, position
// words, the effects bank and the front-end sounds, storing each arrival in its
// slot, and giving them up again.  Offsets read from files are checked against
// the data they index before anything points into it.
#include "app/trace.h"
#include "platform/win32_thread.h"
#include "sound/internal/load_queue.h"
#include "sound/internal/mem_stream.h"
#include "sound/internal/sound_engine.h"
#include "sound/pack_tables.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

// Human-readable names of the front-end sounds, in front-end slot order. The trace messages in
// store_front_end_sound take their wording from here, and the static_assert keeps the count in
// step with SOUND_FE_SOUNDS.
const char* const SOUND_FE_WORDS[] = {"alert",     "change parameter", "error",     "move cursor",
                                      "next menu", "previous menu",    "transition"};
static_assert(std::size(SOUND_FE_WORDS) == SOUND_FE_SOUNDS, "a word for every front-end sound");

namespace {
// Bytes that come before the possibility values in a bank's .BIN index. The possibility values and
// then the category offsets follow it, each as a 4-byte word.
constexpr uint32_t BIN_HEADER_BYTES = 8;
// The most one-second waits load_player_names makes for the position words; reaching it puts the
// engine into its fatal error state.
constexpr int POSITION_WAIT_SECONDS = 30;

// Stream labels (seven characters) naming what a segment is made of.
const char* const FE_SOUND_LABELS[] = {"FEALERT", "FECHNGE", "FEERROR", "FEMOVE ",
                                       "FENEXT ", "FEPREV ", "FETRANS"};
static_assert(std::size(FE_SOUND_LABELS) == SOUND_FE_SOUNDS, "a label for every front-end sound");
// Indexed by team-name slot, 0 to 7, and used only to word the trace when a team-name segment
// cannot be made.
const char* const TEAM_NAME_WORDS[] = {
    "primary home team start of sentence", "primary home team end of sentence",
    "primary away team start of sentence", "primary away team end of sentence",
    "expert home team start of sentence",  "expert home team end of sentence",
    "expert away team start of sentence",  "expert away team end of sentence"};
static_assert(std::size(TEAM_NAME_WORDS) == SOUND_TEAM_NAMES, "a word for every team-name slot");
// Indexed by an edited player's role minus one, so role 1 reads "batsman" and role 5 "captain".
const char* const ROLE_WORDS[5] = {"batsman", "fielder", "bowler", "keeper", "captain"};

// Builds a little-endian 32-bit value byte by byte, so p needs no alignment; for example the bytes
// 0x10 0x00 0x00 0x00 give 16.
uint32_t read_u32(const BYTE* const p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The team-name size slots list the expert names first.
int team_size_index(const int slot) { return slot >= 4 ? slot - 4 : slot + 4; }

// A recorded player's id names two clips of the names pack: id and id + 20.
bool valid_recorded_id(const int32_t id) { return id >= 0 && id + 20 < SOUND_NAME_CLIPS && id % 40 < 20; }

// Every named slot has both clips, its own or the position words it borrows.
bool names_complete(const NAME_SLOT* const names) {
  // A slot with id -1 is unused and never makes the set incomplete. A slot with id 7 whose end
  // clip has not arrived, and which borrows no words, makes the whole answer false.
  for (int k = 0; k < SOUND_NAME_SLOTS; ++k) {
    const NAME_SLOT& slot = names[k];
    const bool has_clips =
        slot.words_borrowed != 0 || (slot.start_data != nullptr && slot.end_data != nullptr);
    if (slot.id != -1 && !has_clips) return false;
  }
  return true;
}
} // namespace

// Bank 0 is primary, 1 secondary and any other value falls to expert. The view holds the two slot
// arrays and pointers to the active-array pointer, both kept buffers, the current data and size,
// the offset and possibility arrays and the loaded flag. It also holds the counts and a word for
// traces, so the loaders write the engine's own members through it.
CCricketSoundEngine::BankView CCricketSoundEngine::bank_view(const int bank) {
  switch (bank) {
  case 0:
    return {m_PrimaryA,
            m_PrimaryB,
            &m_pPrimary,
            &m_pPrimaryBankData,
            &m_pPrimaryBankA,
            &m_pPrimaryBankB,
            &m_dwPrimaryBankSize,
            m_dwPrimaryOffsets,
            m_iPrimaryPossibilities,
            &m_bPrimaryLoaded,
            SOUND_PRIMARY_CATEGORIES,
            SOUND_PRIMARY_POSSIBILITIES,
            "primary"};
  case 1:
    return {m_SecondaryA,
            m_SecondaryB,
            &m_pSecondary,
            &m_pSecondaryBankData,
            &m_pSecondaryBankA,
            &m_pSecondaryBankB,
            &m_dwSecondaryBankSize,
            m_dwSecondaryOffsets,
            m_iSecondaryPossibilities,
            &m_bSecondaryLoaded,
            SOUND_SECONDARY_CATEGORIES,
            SOUND_SECONDARY_POSSIBILITIES,
            "secondary"};
  default:
    return {m_ExpertA,
            m_ExpertB,
            &m_pExpert,
            &m_pExpertBankData,
            &m_pExpertBankA,
            &m_pExpertBankB,
            &m_dwExpertBankSize,
            m_dwExpertOffsets,
            m_iExpertPossibilities,
            &m_bExpertLoaded,
            SOUND_EXPERT_CATEGORIES,
            SOUND_EXPERT_POSSIBILITIES,
            "expert"};
  }
}

// The label sits in m_szStreamTag only while CreateSegmentFromResource runs; the tag is filled
// with spaces afterwards, so a later call with a null label sees a blank tag rather than the last
// label. On failure *stream may still hold a stream.
bool CCricketSoundEngine::make_segment(const char* const label, BYTE* const data, const uint32_t size,
                                       IDirectMusicSegment8** const segment, CMemStream** const stream) {
  if (label != nullptr) std::memcpy(m_szStreamTag, label, sizeof(m_szStreamTag));
  *segment = CreateSegmentFromResource(data, size, stream);
  std::memset(m_szStreamTag, ' ', sizeof(m_szStreamTag));
  return *segment != nullptr;
}

// Slots point into a bank buffer they do not own, so only their pointer and size are cleared,
// while each slot's segment and stream are released.
void CCricketSoundEngine::empty_bank_slots(BANK_SLOT* const slots, const int count) {
  for (int i = 0; i < count; ++i) {
    slots[i].data = nullptr;
    slots[i].size = 0;
    release_kept(&slots[i].segment, &slots[i].stream);
  }
}

// Segments and streams are released before the buffers they were made from are reset. Then the
// whole slot is value-initialised and marked unused with id -1, the value names_complete treats as
// empty.
void CCricketSoundEngine::empty_name_slots(NAME_SLOT* const slots) {
  for (int k = 0; k < SOUND_NAME_SLOTS; ++k) {
    NAME_SLOT& slot = slots[k];
    release_kept(&slot.start_segment, &slot.start_stream);
    slot.start_data.reset();
    release_kept(&slot.end_segment, &slot.end_stream);
    slot.end_data.reset();
    slot = NAME_SLOT{};
    slot.id = -1;
  }
}

// ---- Loaders ---------------------------------------------------------------------------------

int CCricketSoundEngine::load_bank(const int bank, const char* const name) {
  // In the fatal error state nothing is requested and 0 is returned. With commentary off the bank
  // counts as loaded at once, so sounds_ready does not wait on it.
  if (m_bFatalError) return 0;
  const BankView view = bank_view(bank);
  if (!m_bCommentaryOn) {
    *view.loaded = 1;
    return 1;
  }
  *view.loaded = 0;
  *view.active = *view.active == view.a ? view.b : view.a;
  // The active array swaps between its A and B halves on each load, and the half now made active
  // is emptied with the buffer behind it. If the bank's current data was that buffer it is dropped
  // too, so no pointer outlives the reset. This happens before the name check, so a refused name
  // still leaves the new half empty and the bank not loaded.
  empty_bank_slots(*view.active, view.categories);
  SoundBuffer* const buffer = *view.active == view.a ? view.buffer_a : view.buffer_b;
  if (*view.current == buffer->get()) *view.current = nullptr;
  buffer->reset();
  if (name == nullptr || std::strlen(name) > static_cast<size_t>(SOUND_BANK_NAME_MAX)) {
    trace("SOUND ERROR:  Bank name too long in load_%s_bank().", view.word);
    return 0;
  }
  const std::string base = name;
  // The .BNK is requested first under the bank's option item and the .BIN index second.
  // store_bank_bin slices the bank that store_bank_bnk made current and drops an index that
  // arrives with no current bank. The caller gets the second request's result.
  const uint32_t item = static_cast<uint32_t>(OPTION_PRIMARY_COMMENT + bank);
  if (!add_load_request(sound_command(item, LOAD_SOUND), (base + ".BNK").c_str(), 0, 0)) {
    trace("SOUND ERROR:  Failed to add load request for %s bank in load_%s_bank().", view.word, view.word);
    return 0;
  }
  return add_load_request(sound_command(SOUND_ITEM_PRIMARY_BIN + static_cast<uint32_t>(bank), LOAD_SOUND),
                          (base + ".BIN").c_str(), 0, 0);
}

// Bank numbers 0, 1 and 2 are the ones bank_view maps to primary, secondary and expert.
int CCricketSoundEngine::load_primary_bank(const char* const name) { return load_bank(0, name); }
int CCricketSoundEngine::load_secondary_bank(const char* const name) { return load_bank(1, name); }
int CCricketSoundEngine::load_expert_bank(const char* const name) { return load_bank(2, name); }

int CCricketSoundEngine::load_team_name_files(const bool expert, const int home, const int away) {
  const char* const* const files = expert ? SOUND_EXPERT_TEAM_NAME_FILES : SOUND_PRIMARY_TEAM_NAME_FILES;
  const int count = expert ? SOUND_EXPERT_TEAM_FILES : SOUND_PRIMARY_TEAM_FILES;
  // home and away index the file table directly and each also uses the next entry, so both must
  // lie in 0 to count - 2. With count 10, home 8 is accepted and home 9 refused.
  if (home < 0 || home + 1 >= count || away < 0 || away + 1 >= count) {
    trace("SOUND ERROR:  Team name index out of range in load_%steam_names() (%d, %d).",
          expert ? "expert_" : "", home, away);
    return 0;
  }
  // Cleared here and set again only in store_team_name, when the expert away start form arrives.
  m_bTeamNamesLoaded = 0;
  // Items follow the team-name slots (home start, home end, away start, away end); file
  // entry 2t is a team's end form, 2t + 1 its start form.
  const uint32_t home_start = SOUND_ITEM_PRIMARY_HOME_START + (expert ? TEAM_NAME_EXPERT_HOME_START : 0);
  // The file at home goes to the end slot home_start + 1 and the file at home + 1 to the start
  // slot; the away pair uses +3 and +2 the same way. Expert names shift home_start by
  // TEAM_NAME_EXPERT_HOME_START.
  add_load_request(sound_command(home_start + 1, LOAD_SOUND), files[home], 0, 0);
  add_load_request(sound_command(home_start, LOAD_SOUND), files[home + 1], 0, 0);
  add_load_request(sound_command(home_start + 3, LOAD_SOUND), files[away], 0, 0);
  add_load_request(sound_command(home_start + 2, LOAD_SOUND), files[away + 1], 0, 0);
  return 1;
}

int CCricketSoundEngine::load_team_names(const int home, const int away) {
  if (m_bFatalError) return 0;
  // Unlike the expert call, this returns with commentary off without touching m_bTeamNamesLoaded.
  if (!m_bCommentaryOn) return 1;
  return load_team_name_files(false, home, away);
}

int CCricketSoundEngine::load_expert_team_names(const int home, const int away) {
  if (m_bFatalError) return 0;
  if (!m_bCommentaryOn) {
    m_bTeamNamesLoaded = 1;
    return 1;
  }
  return load_team_name_files(true, home, away);
}

int CCricketSoundEngine::load_ingame_bank(const char* const path) {
  if (m_bFatalError) return 0;
  m_bIngameBankLoaded = 0;
  // The effects bank is requested whatever the commentary switch says; the position words only
  // with commentary on. The request results are not checked and 1 is returned.
  add_load_request(sound_command(SOUND_ITEM_EFFECTS_BANK, LOAD_SOUND), path, 0, 0);
  if (m_bCommentaryOn)
    for (int i = 0; i < SOUND_POSITION_WORDS; ++i)
      add_load_request(sound_command(SOUND_ITEM_POSITION_WORD + static_cast<uint32_t>(i), LOAD_SOUND),
                       SOUND_POSITION_WORD_FILES[i], 0, 0);
  return 1;
}

int CCricketSoundEngine::load_front_end_sounds() {
  if (m_bFatalError) return 0;
  int result = 1;
  // Sounds that still hold data are skipped. Each requested one has its reload count reset, so
  // store_front_end_sound may retry it again. The loop stops at the first request that fails, and
  // then the two music files, entries 7 and 8 of the file table, are not asked for either.
  for (int i = 0; i < SOUND_FE_SOUNDS && result; ++i) {
    if (m_FeSounds[i].data != nullptr) continue;
    m_iFeReloads[i] = 0;
    result = add_load_request(sound_command(SOUND_ITEM_FE_ALERT + static_cast<uint32_t>(i), LOAD_SOUND),
                              SOUND_FRONT_END_SOUND_FILES[i], 0, 0);
  }
  if (result)
    result = add_load_request(sound_command(SOUND_ITEM_MAIN_MUSIC, LOAD_SOUND),
                              SOUND_FRONT_END_SOUND_FILES[7], 0, 0);
  if (result)
    result = add_load_request(sound_command(SOUND_ITEM_MELLOW_MUSIC, LOAD_SOUND),
                              SOUND_FRONT_END_SOUND_FILES[8], 0, 0);
  // Silence is requested only while no silence segment exists, with PLAY_SOUND rather than
  // LOAD_SOUND, and its result does not affect the return value.
  if (m_pSilenceSegment == nullptr)
    add_load_request(sound_command(SOUND_ITEM_SILENCE, PLAY_SOUND), SOUND_SILENCE_FILE, 0, 0);
  return result;
}

int CCricketSoundEngine::load_player_names(const int32_t* const names) {
  if (m_bFatalError) return 0;
  if (!m_bCommentaryOn) {
    m_bPlayerNamesLoaded = 1;
    return 1;
  }
  m_bPlayerNamesLoaded = 0;
  // Names go into the half not in use, flipping between m_NamesA and m_NamesB, and that half is
  // emptied first. m_bPlayerNamesLoaded stays 0 until the new set is complete.
  m_pNames = m_pNames == m_NamesA ? m_NamesB : m_NamesA;
  empty_name_slots(m_pNames);
  bool all_edited = true;
  for (int k = 0; k < SOUND_NAME_SLOTS; ++k) {
    NAME_SLOT& slot = m_pNames[k];
    const int32_t word = names[k];
    // Each word packs a role in its high 16 bits and a player id in its low 16 bits. A zero high
    // half marks a recorded player whose clips come from the names pack; 0x00030007 is an edited
    // player with role 3 and id 7.
    const int32_t id = word & 0xFFFF;
    if ((static_cast<uint32_t>(word) & 0xFFFF0000u) == 0) {
      all_edited = false;
      // valid_recorded_id wants id + 20 inside the pack and id % 40 below 20. Id 5 passes if clip
      // 25 exists, while id 25 is refused since 25 % 40 = 25.
      if (!valid_recorded_id(id)) {
        // Refused: the slot stays empty, so nothing is read past the pack's table.
        trace("SOUND ERROR:  Player id %d is outside the names pack in load_player_names().", id);
        continue;
      }
      slot.id = id;
      uint32_t offset = 0;
      // sound_name_clip gives a clip's offset and length in the pack. Both requests share the
      // OPTION_PLAYER_NAME item, so store_name_clip tells them apart only by arrival order, and
      // clips_due counts how many are still to come.
      sound_name_clip(id, &offset, &slot.start_size);
      add_load_request(sound_command(OPTION_PLAYER_NAME, LOAD_SOUND), SOUND_NAMES_PACK, offset,
                       slot.start_size);
      sound_name_clip(id + 20, &offset, &slot.end_size);
      add_load_request(sound_command(OPTION_PLAYER_NAME, LOAD_SOUND), SOUND_NAMES_PACK, offset,
                       slot.end_size);
      slot.clips_due = 2;
      continue;
    }
    // An edited player is named by the position words of his role.
    int waited = 0;
    // Every position word must be stored before any is borrowed. The wait sleeps a second at a
    // time and calls dispatch() between sleeps, and after POSITION_WAIT_SECONDS waits it sets the
    // fatal error state.
    for (;;) {
      bool missing = false;
      for (const SoundBuffer& word : m_pPositionData) missing = missing || word == nullptr;
      if (!missing) break;
      if (m_bFatalError) return 0;
      if (waited == POSITION_WAIT_SECONDS) {
        for (int i = 0; i < 3; ++i)
          trace("SOUND ERROR:  FATAL ERROR!  CAN'T LOAD THE POSITION SOUNDS IN TIME.");
        m_bFatalError = 1;
        return 0;
      }
      trace("SOUND:  Waiting in load_player_names() for 1 second for the position files to finish loading.");
      Sleep(1000);
      dispatch();
      ++waited;
    }
    // Role r uses position words 2(r - 1) and 2(r - 1) + 1 as start and end, so role 3, bowler,
    // uses words 4 and 5.
    const int32_t role = word >> 16;
    // An unknown role leaves the slot's id at -1, so the slot does not hold back names_complete.
    if (role < 1 || role > 5) {
      trace("SOUND ERROR:  Unknown role %d for an edited player in load_player_names().", role);
      continue;
    }
    slot.id = id;
    const int start = (role - 1) * 2;
    char message[160];
    // No label is passed, so the tag is blank while these segments are made. A failed segment
    // leaves the id set with no borrowed words, so names_complete counts the slot as incomplete.
    if (!make_segment(nullptr, m_pPositionData[start].get(), m_dwPositionSize[start], &slot.start_segment,
                      &slot.start_stream)) {
      std::snprintf(message, sizeof(message),
                    "SOUND ERROR:  Could not create segment for the %s start position for a player name.",
                    ROLE_WORDS[role - 1]);
      trace("%s", message);
      continue;
    }
    if (!make_segment(nullptr, m_pPositionData[start + 1].get(), m_dwPositionSize[start + 1],
                      &slot.end_segment, &slot.end_stream)) {
      std::snprintf(message, sizeof(message),
                    "SOUND ERROR:  Could not create segment for the %s end position for a player name.",
                    ROLE_WORDS[role - 1]);
      trace("%s", message);
      continue;
    }
    slot.start_size = m_dwPositionSize[start];
    slot.end_size = m_dwPositionSize[start + 1];
    // Lets names_complete accept a slot that has segments but no clip buffers of its own.
    slot.words_borrowed = 1;
  }
  // When every slot was edited, the set counts as loaded without asking names_complete. Otherwise
  // it waits for names_complete, which store_name_clip asks again as each clip arrives. Once the
  // set is loaded, every slot's words_borrowed flag is cleared.
  m_bPlayerNamesLoaded = all_edited || names_complete(m_pNames) ? 1 : 0;
  if (m_bPlayerNamesLoaded)
    for (int k = 0; k < SOUND_NAME_SLOTS; ++k) m_pNames[k].words_borrowed = 0;
  return 1;
}

int CCricketSoundEngine::copy_possibility_values(int32_t* const primary, int32_t* const secondary,
                                                 int32_t* const expert) {
  // Each caller array must be at least as large as its member array, since that is the size copied
  // or cleared. With commentary off they are zeroed and the call succeeds.
  if (!m_bCommentaryOn) {
    std::memset(primary, 0, sizeof(m_iPrimaryPossibilities));
    std::memset(secondary, 0, sizeof(m_iSecondaryPossibilities));
    std::memset(expert, 0, sizeof(m_iExpertPossibilities));
    return 1;
  }
  // store_bank_bin fills the possibility values, so all three banks must have had their indexes
  // stored; otherwise nothing is copied and 0 is returned.
  if (!m_bExpertLoaded || !m_bPrimaryLoaded || !m_bSecondaryLoaded) {
    trace("SOUND ERROR:  In copy_possibility_values() but the banks have not been fully loaded yet.");
    return 0;
  }
  std::memcpy(primary, m_iPrimaryPossibilities, sizeof(m_iPrimaryPossibilities));
  std::memcpy(secondary, m_iSecondaryPossibilities, sizeof(m_iSecondaryPossibilities));
  std::memcpy(expert, m_iExpertPossibilities, sizeof(m_iExpertPossibilities));
  return 1;
}

// ---- Storing what arrives --------------------------------------------------------------------

void CCricketSoundEngine::store_loaded(const uint32_t item, SoundBuffer data, const uint32_t size,
                                       const std::string& path) {
  // Each arrival is routed by its item number, with the ranges tested in this order. An item that
  // matches none of them only sets and traces the error text, and its buffer is not kept.
  if (item >= OPTION_PRIMARY_COMMENT && item <= OPTION_ES_COMMENT) {
    store_bank_bnk(static_cast<int>(item - OPTION_PRIMARY_COMMENT), std::move(data), size);
  } else if (item >= SOUND_ITEM_PRIMARY_BIN && item <= SOUND_ITEM_EXPERT_BIN) {
    store_bank_bin(static_cast<int>(item - SOUND_ITEM_PRIMARY_BIN), std::move(data), size, path);
  } else if (item == OPTION_PLAYER_NAME) {
    store_name_clip(std::move(data), size);
  } else if (item == SOUND_ITEM_EFFECTS_BANK) {
    store_effects_bank(std::move(data), size, path);
  } else if (item >= SOUND_ITEM_PRIMARY_HOME_START && item <= SOUND_ITEM_EXPERT_AWAY_END) {
    store_team_name(static_cast<int>(item - SOUND_ITEM_PRIMARY_HOME_START), std::move(data), size);
  } else if (item >= SOUND_ITEM_FE_ALERT && item < SOUND_ITEM_FE_ALERT + SOUND_FE_SOUNDS) {
    store_front_end_sound(static_cast<int>(item - SOUND_ITEM_FE_ALERT), std::move(data), size);
  } else if (item == SOUND_ITEM_MAIN_MUSIC || item == SOUND_ITEM_MELLOW_MUSIC) {
    // Main and mellow music share this path through references to their own fields. A segment
    // already there is stopped before its segment, stream and buffer are replaced. Only the main
    // music starts playing, looping forever and only while front-end music is on. When no segment
    // is made, the stream is released here.
    const bool main = item == SOUND_ITEM_MAIN_MUSIC;
    IDirectMusicSegment8** const segment = main ? &m_pMainMusicSegment : &m_pMellowMusicSegment;
    CMemStream** const stream = main ? &m_pMainMusicStream : &m_pMellowMusicStream;
    SoundBuffer& owned = main ? m_pMainMusicData : m_pMellowMusicData;
    if (*segment != nullptr) StopSegment(*segment);
    release_kept(segment, stream);
    owned = std::move(data);
    (main ? m_dwMainMusicSize : m_dwMellowMusicSize) = size;
    if (make_segment(main ? "MAINMUS" : "MELLMUS", owned.get(), size, segment, stream)) {
      if (main && m_bFrontEndMusicOn)
        PlaySegmentNonSequentialLooping(*segment, SOUND_REPEAT_FOREVER, SOUND_TYPE_MAIN_MUSIC, *stream);
    } else if (*stream != nullptr) {
      (*stream)->Release();
      *stream = nullptr;
    }
  } else if (item >= SOUND_ITEM_POSITION_WORD && item < SOUND_ITEM_POSITION_WORD + SOUND_POSITION_WORDS) {
    // Position words are only stored here; load_player_names waits for all of them and makes
    // segments from them itself.
    const int i = static_cast<int>(item - SOUND_ITEM_POSITION_WORD);
    m_pPositionData[i] = std::move(data);
    m_dwPositionSize[i] = size;
  } else {
    set_error_text("Ended up in the default case in dispatch()!!");
    trace("SOUND ERROR:  Error in LOAD_SOUND - %s", m_szErrorText);
  }
}

// The .BNK goes into the buffer of the half that load_bank made active and becomes the bank's
// current data and size, which store_bank_bin then slices.
void CCricketSoundEngine::store_bank_bnk(const int bank, SoundBuffer data, const uint32_t size) {
  const BankView view = bank_view(bank);
  SoundBuffer* const buffer = *view.active == view.a ? view.buffer_a : view.buffer_b;
  if (*buffer != nullptr) {
    // A second bank arrived for the same array before it was flipped: the
    // first one's slots go with its buffer.
    empty_bank_slots(*view.active, view.categories);
    if (*view.current == buffer->get()) *view.current = nullptr;
  }
  *buffer = std::move(data);
  *view.current = buffer->get();
  *view.size = size;
}

void CCricketSoundEngine::store_bank_bin(const int bank, const SoundBuffer data, const uint32_t size,
                                         const std::string& path) {
  const BankView view = bank_view(bank);
  const uint32_t count = static_cast<uint32_t>(view.categories);
  // The index must hold the header, one 4-byte value per possibility and one 4-byte offset per
  // category. With 2 possibilities and 3 categories that is 8 + 8 + 12 = 28 bytes.
  const uint32_t needed = BIN_HEADER_BYTES + 4 * static_cast<uint32_t>(view.possibility_count) + 4 * count;
  BYTE* const bank_data = *view.current;
  const uint32_t bank_size = *view.size;
  if (bank_data == nullptr) {
    // Its bank was given up before this index arrived.
    trace("SOUND ERROR:  The %s bank index arrived without its bank; dropped.", view.word);
    return;
  }
  uint32_t offsets[SOUND_PRIMARY_CATEGORIES];
  // Each offset must lie below the bank size and above the one before it, so every clip has at
  // least one byte. Only the primary entry after its unplayable category may repeat. In a 30-byte
  // bank, offsets 0, 10, 10 fail outside that case, while 0, 10, 25 pass.
  bool valid = size >= needed;
  if (valid) {
    const BYTE* const words =
        data.get() + BIN_HEADER_BYTES + 4 * static_cast<uint32_t>(view.possibility_count);
    for (uint32_t i = 0; i < count; ++i) offsets[i] = read_u32(words + 4 * i);
    // Ascending, inside the bank, every clip at least one byte; the primary
    // category that is never played may be empty.
    for (uint32_t i = 0; i < count && valid; ++i) {
      const bool may_be_empty = bank == 0 && i == SOUND_PRIMARY_UNPLAYABLE_CATEGORY + 1;
      valid = offsets[i] < bank_size &&
              (i == 0 || offsets[i] > offsets[i - 1] || (may_be_empty && offsets[i] == offsets[i - 1]));
    }
  }
  // A bad index puts the whole engine into the fatal error state, and the bank stays not loaded
  // with its slots empty.
  if (!valid) {
    set_error_text_with_path("Bank index does not fit its bank, file was ", path.c_str());
    trace("SOUND ERROR:  Error in dispatch() - %s", m_szErrorText);
    m_bFatalError = 1;
    return;
  }
  // The index is read here and not kept: it is freed on the way out.
  for (int i = 0; i < view.possibility_count; ++i)
    view.possibilities[i] =
        static_cast<int32_t>(read_u32(data.get() + BIN_HEADER_BYTES + 4 * static_cast<uint32_t>(i)));
  // Each slot runs from its offset to the next, and the last one to the end of the bank, so
  // offsets 0, 10, 25 in a 30-byte bank give sizes 10, 15 and 5. The primary unplayable category
  // keeps its offset but gets no slot.
  BANK_SLOT* const slots = *view.active;
  for (uint32_t i = 0; i < count; ++i) {
    view.offsets[i] = offsets[i];
    if (bank == 0 && i == SOUND_PRIMARY_UNPLAYABLE_CATEGORY) continue;
    slots[i].data = bank_data + offsets[i];
    slots[i].size = (i + 1 < count ? offsets[i + 1] : bank_size) - offsets[i];
  }
  *view.loaded = 1;
}

// Effect slots point into m_pEffectsBankData, so their segments and streams go before the bank
// buffer is reset.
void CCricketSoundEngine::release_effects() {
  for (SFX_SLOT& effect : m_Effects) {
    release_kept(&effect.segment, &effect.stream);
    effect.id = 0;
    effect.data = nullptr;
    effect.size = 0;
  }
  m_pEffectsBankData.reset();
  m_dwEffectsBankSize = 0;
}

void CCricketSoundEngine::store_effects_bank(SoundBuffer data, const uint32_t size, const std::string& path) {
  // The last table offset must fall inside the bank, so the last clip has at least one byte. A
  // shorter bank is a fatal error, and the effects already held are kept.
  if (size <= SOUND_EFFECTS_OFFSETS[SOUND_EFFECT_CLIPS - 1]) {
    set_error_text_with_path("Effects bank is shorter than its clip table, file was ", path.c_str());
    trace("SOUND ERROR:  Error in dispatch() - %s", m_szErrorText);
    m_bFatalError = 1;
    return;
  }
  release_effects();
  m_pEffectsBankData = std::move(data);
  // Each effect runs from its table offset to the next, and the last one to the end of the bank. A
  // segment that cannot be made is traced and its stream released, the other effects still get
  // theirs, and the bank counts as loaded either way.
  for (int i = 0; i < SOUND_EFFECTS; ++i) {
    SFX_SLOT& effect = m_Effects[i];
    const uint32_t end = i + 1 < SOUND_EFFECTS ? SOUND_EFFECTS_OFFSETS[i + 1] : size;
    effect.id = i;
    effect.data = m_pEffectsBankData.get() + SOUND_EFFECTS_OFFSETS[i];
    effect.size = end - SOUND_EFFECTS_OFFSETS[i];
    if (!make_segment("EFFECTS", effect.data, effect.size, &effect.segment, &effect.stream)) {
      trace("SOUND ERROR:  Error creating segment for ingame sfx ID %d", i);
      if (effect.stream != nullptr) effect.stream->Release();
      effect.stream = nullptr;
    }
  }
  m_dwEffectsBankSize = size;
  m_bIngameBankLoaded = 1;
}

void CCricketSoundEngine::store_name_clip(SoundBuffer data, const uint32_t size) {
  // The clip goes to the first slot still waiting. A slot's clips_due stays above zero until both
  // its clips arrive, so with slots 0 and 1 recorded, arrivals 1 and 2 fill slot 0's start and end
  // and arrivals 3 and 4 fill slot 1. After each clip the loaded flag follows names_complete.
  for (int k = 0; k < SOUND_NAME_SLOTS; ++k) {
    NAME_SLOT& slot = m_pNames[k];
    if (slot.clips_due <= 0) continue;
    --slot.clips_due;
    if (slot.start_data == nullptr) {
      slot.start_data = std::move(data);
      slot.start_size = size;
    } else {
      slot.end_data = std::move(data);
      slot.end_size = size;
    }
    const bool complete = names_complete(m_pNames);
    m_bPlayerNamesLoaded = complete ? 1 : 0;
    if (complete)
      for (int j = 0; j < SOUND_NAME_SLOTS; ++j) m_pNames[j].words_borrowed = 0;
    return;
  }
  trace("SOUND ERROR:  A player name arrived that no name slot waits for; dropped.");
}

void CCricketSoundEngine::release_team_name(const int slot) {
  release_kept(&m_pTeamNameSegment[slot], &m_pTeamNameStream[slot]);
  m_pTeamNameData[slot].reset();
  // Sizes are indexed through team_size_index, which swaps the two halves of the table: slot 0
  // maps to size entry 4 and slot 5 to entry 1.
  m_dwTeamNameSize[team_size_index(slot)] = 0;
}

void CCricketSoundEngine::store_team_name(const int slot, SoundBuffer data, const uint32_t size) {
  // Any name already in the slot is released first. A failed segment is traced and its stream
  // released, while the buffer and size stay.
  release_team_name(slot);
  m_pTeamNameData[slot] = std::move(data);
  m_dwTeamNameSize[team_size_index(slot)] = size;
  if (!make_segment(nullptr, m_pTeamNameData[slot].get(), size, &m_pTeamNameSegment[slot],
                    &m_pTeamNameStream[slot])) {
    trace("SOUND ERROR:  Failed to create segment for %s sound.", TEAM_NAME_WORDS[slot]);
    if (m_pTeamNameStream[slot] != nullptr) m_pTeamNameStream[slot]->Release();
    m_pTeamNameStream[slot] = nullptr;
  }
  // The expert away start form is the last of the four expert names requested,
  // so its arrival means all of them are in.
  if (slot == TEAM_NAME_EXPERT_AWAY_START) m_bTeamNamesLoaded = 1;
}

void CCricketSoundEngine::release_front_end_sound(const int index) {
  FE_SOUND& sound = m_FeSounds[index];
  release_kept(&sound.segment, &sound.stream);
  sound.data.reset();
  sound.size = 0;
}

void CCricketSoundEngine::store_front_end_sound(const int index, SoundBuffer data, const uint32_t size) {
  constexpr int MAX_RELOADS = 3; // a file that never makes a segment is not read again and again
  release_front_end_sound(index);
  FE_SOUND& sound = m_FeSounds[index];
  sound.data = std::move(data);
  sound.size = size;
  if (make_segment(FE_SOUND_LABELS[index], sound.data.get(), size, &sound.segment, &sound.stream)) return;
  // A failed segment also gives up the buffer, so the sound holds no data and
  // load_front_end_sounds will request it again.
  release_front_end_sound(index);
  // Counts 0, 1 and 2 each lead to a fresh request, and at 3 the sound is given up. A file is read
  // at most four times between calls to load_front_end_sounds, which resets the count.
  if (m_iFeReloads[index] >= MAX_RELOADS) {
    trace("SOUND ERROR:  Error creating segment for the front end %s sound.  Giving up.",
          SOUND_FE_WORDS[index]);
    return;
  }
  ++m_iFeReloads[index];
  trace("SOUND ERROR:  Error creating segment for the front end %s sound.  Attempting reload.",
        SOUND_FE_WORDS[index]);
  add_load_request(sound_command(SOUND_ITEM_FE_ALERT + static_cast<uint32_t>(index), LOAD_SOUND),
                   SOUND_FRONT_END_SOUND_FILES[index], 0, 0);
}

// ---- Giving sounds up ------------------------------------------------------------------------

void CCricketSoundEngine::unload_front_end_sounds() {
  // Front-end sounds are stopped by type before their segments are released, and each music
  // segment is stopped before its own release.
  StopAllOfType(SOUND_TYPE_FE_PREVIOUS);
  for (int i = 0; i < SOUND_FE_SOUNDS; ++i) release_front_end_sound(i);
  if (m_pMainMusicSegment != nullptr) StopSegment(m_pMainMusicSegment);
  if (m_pMellowMusicSegment != nullptr) StopSegment(m_pMellowMusicSegment);
  release_kept(&m_pMainMusicSegment, &m_pMainMusicStream);
  release_kept(&m_pMellowMusicSegment, &m_pMellowMusicStream);
  m_pMainMusicData.reset();
  m_pMellowMusicData.reset();
  m_dwMainMusicSize = m_dwMellowMusicSize = 0;
}

void CCricketSoundEngine::unload_ingame_sounds() {
  // Playing sounds are stopped by type only while the loader is not exiting and the engine is not
  // in error. In the fatal state the whole performance is stopped instead, and during loader exit
  // nothing is stopped here.
  if (!sound_loader_exit_requested() && !m_bFatalError) {
    UpdateSegmentList();
    StopAllOfType(SOUND_TYPE_COMMENTARY);
    StopAllOfType(SOUND_TYPE_EFFECT);
    StopAllOfType(SOUND_TYPE_CROWD_LOOP);
  } else if (m_bFatalError) {
    trace("SOUND:  sound engine is in a fatal error state, not calling StopAllOfType() in "
          "unload_ingame_sounds().");
    if (m_pPerformance != nullptr) m_pPerformance->Stop(nullptr, nullptr, 0, 0);
  }
  // Sentences still waiting name the segments given up below: they go too.
  discard_sentences();
  // Both halves of each bank are emptied and their buffers reset. The active pointer then returns
  // to the B half, as in the constructor, so the next load_bank flips to A.
  for (int bank = 0; bank < 3; ++bank) {
    const BankView view = bank_view(bank);
    empty_bank_slots(view.a, view.categories);
    empty_bank_slots(view.b, view.categories);
    view.buffer_a->reset();
    view.buffer_b->reset();
    *view.current = nullptr;
    *view.active = view.b;
  }
  release_effects();
  for (int slot = 0; slot < SOUND_TEAM_NAMES; ++slot) release_team_name(slot);
  if (m_pCrowdLoopSegment != nullptr) {
    if (m_pPerformance != nullptr) StopSegment(m_pCrowdLoopSegment);
    release_kept(&m_pCrowdLoopSegment, &m_pCrowdLoopStream);
  }
  if (m_pCrowdLoopData == nullptr)
    trace("SOUND:  Did not have to release the crowd loop as it was already NULL.");
  m_pCrowdLoopData.reset();
  // Both name halves are emptied and m_pNames points to B again, so the next load_player_names
  // fills A.
  empty_name_slots(m_NamesA);
  empty_name_slots(m_NamesB);
  m_pNames = m_NamesB;
  for (int i = 0; i < SOUND_POSITION_WORDS; ++i) {
    m_pPositionData[i].reset();
    m_dwPositionSize[i] = 0;
  }
  m_bPrimaryLoaded = m_bSecondaryLoaded = m_bExpertLoaded = 0;
  m_bTeamNamesLoaded = m_bCrowdLoopReady = m_bPlayerNamesLoaded = m_bIngameBankLoaded = 0;
  // Stream entries and the next-stream index are reset. The loader's search directory is then set
  // empty and its cache cleared and garbage-collected.
  for (STREAM_ENTRY& entry : m_Streams) clear_stream_entry(&entry);
  m_iNextStream = 0;
  if (m_pLoader != nullptr) {
    m_pLoader->SetSearchDirectory(GUID_DirectMusicAllTypes, L"", TRUE);
    m_pLoader->ClearCache(GUID_DirectMusicAllTypes);
    m_pLoader->CollectGarbage();
  }
}
