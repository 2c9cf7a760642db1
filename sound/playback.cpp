// Playing: bank comments, names, team names, command lists, sentences,
// effects, front-end sounds and music, one-off sounds, the crowd loop and
// streams.  Commentary queues on the commentary audiopath, one sound after
// another; everything else starts at once on the effects audiopath.
#include "app/trace.h"
#include "sound/internal/load_queue.h"
#include "sound/internal/mem_stream.h"
#include "sound/internal/sound_engine.h"
#include "sound/pack_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {
// Plays every sound the game asks for: bank comments, player and team names, batched command
// lists, parsed sentences, effects, front-end sounds, music, one-off sounds, the crowd loop and
// streams. Most methods first return 0 once m_bFatalError is set, and return 1 without playing
// when their channel is switched off, so a disabled channel counts as success. Segments for
// comments and names are built lazily from in-memory data by make_segment and then cached on their
// slots. Sentences are split into pieces and appended to m_Sentences, while number and file pieces
// also go to the load queue. The final loading piece carries SOUND_ITEM_SENTENCE_FINAL. BANK_NAMES
// is indexed by bank 0, 1 and 2, which match the primary, secondary and expert comment calls.
const char* const BANK_NAMES[3] = {"Primary", "Secondary", "Expert"};

// Sentence piece kinds.
enum {
  // Kinds 4 to 11 come from TEAM_PREFIXES. PIECE_FILE is the kind given to any piece that matches
  // no prefix, and its text is loaded as a path.
  PIECE_NUMBER = 1,
  PIECE_PLAYER_END = 2,
  PIECE_PLAYER_START = 3,
  PIECE_FILE = 12,
};

// Maps a text prefix to a piece kind and to the team-name slot whose cached segment the piece
// plays.
struct PiecePrefix {
  const char* text;
  int kind;
  int team_slot; // team-name slot of kinds 4..11
};
// Tested in this order.
const PiecePrefix TEAM_PREFIXES[] = {
    {"PHOMEEND", 4, TEAM_NAME_PRIMARY_HOME_END}, {"PHOMESTART", 5, TEAM_NAME_PRIMARY_HOME_START},
    {"PAWAYEND", 6, TEAM_NAME_PRIMARY_AWAY_END}, {"PAWAYSTART", 7, TEAM_NAME_PRIMARY_AWAY_START},
    {"EHOMEEND", 8, TEAM_NAME_EXPERT_HOME_END},  {"EHOMESTART", 9, TEAM_NAME_EXPERT_HOME_START},
    {"EAWAYEND", 10, TEAM_NAME_EXPERT_AWAY_END}, {"EAWAYSTART", 11, TEAM_NAME_EXPERT_AWAY_START},
};

// When the text is shorter than the prefix, compare looks only at what exists and reports a
// mismatch, so a short piece is never mistaken for a prefix.
bool starts_with(const std::string& text, const char* const prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The decimal after a prefix, read as the C library's atoi reads it.
int32_t number_after(const std::string& text, const size_t prefix_length) {
  // strtol stops at the first non-digit and gives 0 when no digits follow. For example, "NUMBER42"
  // with prefix length 6 gives 42, while "NUMBER" alone gives 0.
  return static_cast<int32_t>(std::strtol(text.c_str() + prefix_length, nullptr, 10));
}

// team_slot is -1 unless a team prefix matched. value is 0 for file and team pieces.
struct ParsedPiece {
  int kind;
  int team_slot;
  int32_t value; // the number or the player id
  std::string text;
};

// Splits a sentence into numfiles pieces and names each one's kind.  False
// for a count or a piece beyond what a sentence may hold.
bool parse_sentence(const int numfiles, const char* const sentence, ParsedPiece* const pieces) {
  // A null sentence or a count outside 1 to SOUND_SENTENCE_MAX_PIECES is rejected before the
  // caller's array is touched.
  if (sentence == nullptr || numfiles < 1 || numfiles > SOUND_SENTENCE_MAX_PIECES) {
    trace("SOUND ERROR:  A sentence must have 1 to %d pieces (%d given).", SOUND_SENTENCE_MAX_PIECES,
          numfiles);
    return false;
  }
  const char* at = sentence;
  // Each piece runs to the next '|' or to the end of the string. If the string holds fewer pieces
  // than numfiles, the remaining pieces get empty text and stay PIECE_FILE. For example, "A|B"
  // with numfiles 3 gives "A", "B" and "". Bars beyond the numfiles-th piece are not read.
  for (int i = 0; i < numfiles; ++i) {
    const char* const bar = std::strchr(at, '|');
    const size_t length = bar != nullptr ? static_cast<size_t>(bar - at) : std::strlen(at);
    // A piece of exactly SOUND_SENTENCE_PIECE_MAX characters is allowed; only a longer one fails.
    if (length > static_cast<size_t>(SOUND_SENTENCE_PIECE_MAX)) {
      trace("SOUND ERROR:  A sentence piece is longer than %d characters.", SOUND_SENTENCE_PIECE_MAX);
      return false;
    }
    ParsedPiece& piece = pieces[i];
    piece.text.assign(at, length);
    at = bar != nullptr ? bar + 1 : at + length;
    // Each piece is reset to a plain file before matching, so none keeps a kind or value from an
    // earlier parse into the same array.
    piece.kind = PIECE_FILE;
    piece.team_slot = -1;
    piece.value = 0;
    for (const PiecePrefix& prefix : TEAM_PREFIXES)
      if (starts_with(piece.text, prefix.text)) {
        piece.kind = prefix.kind;
        piece.team_slot = prefix.team_slot;
        break;
      }
    // A team prefix wins outright, and such a piece is never tested as a number or player.
    if (piece.kind != PIECE_FILE) continue;
    if (starts_with(piece.text, "NUMBER")) {
      piece.kind = PIECE_NUMBER;
      piece.value = number_after(piece.text, 6);
    } else if (starts_with(piece.text, "PLAYEREND")) {
      piece.kind = PIECE_PLAYER_END;
      // 9 and 11 are the lengths of "PLAYEREND" and "PLAYERSTART". For example, "PLAYERSTART305"
      // gives player id 305.
      piece.value = number_after(piece.text, 9);
    } else if (starts_with(piece.text, "PLAYERSTART")) {
      piece.kind = PIECE_PLAYER_START;
      piece.value = number_after(piece.text, 11);
    }
  }
  return true;
}

// Every number can be spoken and every player named is in one of the name slots.
bool tokens_valid(const ParsedPiece* const pieces, const int numfiles, const NAME_SLOT* const names) {
  for (int i = 0; i < numfiles; ++i) {
    const ParsedPiece& piece = pieces[i];
    // A number outside 0 to SOUND_HIGHEST_NUMBER fails without a trace, unlike an unknown player.
    if (piece.kind == PIECE_NUMBER && (piece.value < 0 || piece.value > SOUND_HIGHEST_NUMBER)) return false;
    if (piece.kind == PIECE_PLAYER_END || piece.kind == PIECE_PLAYER_START) {
      bool known = false;
      for (int k = 0; k < SOUND_NAME_SLOTS; ++k)
        known = known || (names[k].id == piece.value && piece.value != -1);
      if (!known) {
        trace("SOUND ERROR:  Unknown player id %d passed to play_multiple_streams_in_succession()...",
              piece.value);
        return false;
      }
    }
  }
  return true;
}
} // namespace

// ---- Commentary ------------------------------------------------------------------------------

int CCricketSoundEngine::play_bank_comment(const int bank, const int category) {
  if (m_bFatalError) return 0;
  if (!m_bCommentaryOn) return 1;
  const BankView view = bank_view(bank);
  char prefix[80];
  std::snprintf(prefix, sizeof(prefix), "SOUND ERROR:  In play_%s_comment() - ", view.word);
  // view.current points at the bank pointer and view.loaded at its loaded flag. Both must hold
  // before any category is read.
  if (*view.current == nullptr || !*view.loaded) {
    char text[64];
    std::snprintf(text, sizeof(text), "%s bank not loaded, can't play comment.", BANK_NAMES[bank]);
    set_error_text(text);
    FormatSoundError(prefix);
    return 0;
  }
  if (category < 0 || category >= view.categories) {
    set_error_text("category parameter is not valid.");
    FormatSoundError(prefix);
    return 0;
  }
  BANK_SLOT& slot = (*view.active)[category];
  // The segment is built on first use and kept on the slot for later calls. If building fails, any
  // half-made stream is released and cleared so the next call starts over.
  if (slot.segment == nullptr && !make_segment(nullptr, slot.data, slot.size, &slot.segment, &slot.stream)) {
    trace("SOUND ERROR:  Can't create segment in play_%s_comment().", view.word);
    if (slot.stream != nullptr) slot.stream->Release();
    slot.stream = nullptr;
    return 0;
  }
  // Queues on the commentary audiopath, so the comment plays after whatever is already queued
  // there.
  return PlaySegmentSequential(slot.segment, SOUND_TYPE_COMMENTARY, slot.stream);
}

int CCricketSoundEngine::play_primary_comment(const int category) { return play_bank_comment(0, category); }
int CCricketSoundEngine::play_secondary_comment(const int category) { return play_bank_comment(1, category); }
int CCricketSoundEngine::play_expert_comment(const int category) { return play_bank_comment(2, category); }

// The first slot with a matching id is used. An empty slot's -1 never matches, even when -1 is
// asked for.
int CCricketSoundEngine::play_player_name(const int id, const int position) {
  if (m_bFatalError) return 0;
  if (!m_bCommentaryOn) return 1;
  NAME_SLOT* slot = nullptr;
  for (int k = 0; k < SOUND_NAME_SLOTS && slot == nullptr; ++k)
    if (m_pNames[k].id == id && id != -1) slot = &m_pNames[k];
  if (slot == nullptr) {
    set_error_text("Player ID passed was not found in loaded player naems.");
    FormatSoundError("SOUND ERROR:  In play_player_name() - ");
    return 0;
  }
  // Only position 1 picks the start form; any other value picks the end form.
  const bool start = position == 1;
  IDirectMusicSegment8** const segment = start ? &slot->start_segment : &slot->end_segment;
  CMemStream** const stream = start ? &slot->start_stream : &slot->end_stream;
  BYTE* const data = (start ? slot->start_data : slot->end_data).get();
  const uint32_t size = start ? slot->start_size : slot->end_size;
  if (*segment == nullptr && data != nullptr) make_segment(nullptr, data, size, segment, stream);
  if (*segment == nullptr) {
    set_error_text("The segment for this player ID was NULL.");
    FormatSoundError("SOUND ERROR:  In play_player_name() - ");
    // Streams of both forms that have no segment are released, so a failed build leaves no stream
    // behind for the next try.
    if (slot->start_stream != nullptr && slot->start_segment == nullptr)
      slot->start_stream->Release(), slot->start_stream = nullptr;
    if (slot->end_stream != nullptr && slot->end_segment == nullptr)
      slot->end_stream->Release(), slot->end_stream = nullptr;
    return 0;
  }
  return PlaySegmentSequential(*segment, SOUND_TYPE_COMMENTARY, *stream);
}

int CCricketSoundEngine::play_team_slot(const int first_slot, const int which, const char* const function) {
  if (m_bFatalError) return 0;
  if (!m_bCommentaryOn) return 1;
  if (which < 1 || which > 4) {
    trace("SOUND ERROR:  In %s() with a bad id.", function);
    return 0;
  }
  // which 1 names first_slot itself, and 4 names the slot three past it.
  const int slot = first_slot + which - 1;
  return PlaySegmentSequential(m_pTeamNameSegment[slot], SOUND_TYPE_COMMENTARY, m_pTeamNameStream[slot]);
}

int CCricketSoundEngine::play_team_name(const int which) {
  return play_team_slot(TEAM_NAME_PRIMARY_HOME_START, which, "play_team_name");
}

int CCricketSoundEngine::play_expert_team_name(const int which) {
  return play_team_slot(TEAM_NAME_EXPERT_HOME_START, which, "play_expert_team_name");
}

// The list layout is word 0 = entry count, then entries that each begin with their own word count.
// Word 1 of an entry holds the option in bits 8 to 15 (0x1234 gives option 0x12), word 2 holds the
// argument, and word 3 holds the player position. Sounds queued before an abort stay queued.
int CCricketSoundEngine::play_batch(const int32_t* const command_list) {
  if (m_bFatalError) return 0;
  if (command_list == nullptr) {
    trace("SOUND ERROR:  In play_batch() with a NULL command_list...");
    return 0;
  }
  const int32_t entries = command_list[0];
  const int32_t* entry = command_list + 1;
  for (int32_t n = 0; n < entries; ++n) {
    const int32_t words = entry[0];
    if (words < 3) {
      // An entry too short for its arguments: the rest of the list cannot be read.
      trace("SOUND ERROR:  Aborting play_batch() as one of the play_X() functions returned an error.");
      return 0;
    }
    const uint32_t option = (static_cast<uint32_t>(entry[1]) >> 8) & 0xFF;
    int result = 1;
    switch (option) {
    case OPTION_PRIMARY_COMMENT:
      result = play_primary_comment(entry[2]);
      break;
    case OPTION_SECONDARY_COMMENT:
      result = play_secondary_comment(entry[2]);
      break;
    case OPTION_ES_COMMENT:
      result = play_expert_comment(entry[2]);
      break;
    case OPTION_PLAYER_NAME:
      // A player-name entry needs a fourth word for the position. Without one, it fails and ends
      // the batch.
      result = words >= 4 ? play_player_name(entry[2], entry[3]) : 0;
      break;
    case OPTION_TEAM_NAME:
      result = play_team_name(entry[2]);
      break;
    case OPTION_EXPERT_TEAM_NAME:
      result = play_expert_team_name(entry[2]);
      break;
    // An unknown option is traced but result stays 1, so the batch carries on past it.
    default:
      trace("SOUND ERROR:  Ack!  Ended up in the default case in play_batch()!!\n");
      break;
    }
    if (result == 0) {
      trace("SOUND ERROR:  Aborting play_batch() as one of the play_X() functions returned an error.");
      return 0;
    }
    // Stepping by the entry's own word count lets an entry carry words beyond those read here.
    entry += words;
  }
  return 1;
}

// Runs the same parse and checks as play_multiple_streams_in_succession but queues nothing.
bool CCricketSoundEngine::check_stream_tokens(const int numfiles, const char* const sentence) {
  ParsedPiece pieces[SOUND_SENTENCE_MAX_PIECES];
  return parse_sentence(numfiles, sentence, pieces) && tokens_valid(pieces, numfiles, m_pNames);
}

int CCricketSoundEngine::play_multiple_streams_in_succession(const int numfiles, const char* const sentence) {
  if (m_bFatalError) return 0;
  if (!m_bCommentaryOn) return 1;
  ParsedPiece parsed[SOUND_SENTENCE_MAX_PIECES];
  if (!parse_sentence(numfiles, sentence, parsed) || !tokens_valid(parsed, numfiles, m_pNames)) return 0;
  // Team and player pieces are already in memory, so only number and file pieces load.
  // last_loading is the index of the last such piece, or -1 when there is none.
  int last_loading = -1;
  for (int i = 0; i < numfiles; ++i)
    if (parsed[i].kind == PIECE_NUMBER || parsed[i].kind == PIECE_FILE) last_loading = i;

  for (int i = 0; i < numfiles; ++i) {
    const ParsedPiece& source = parsed[i];
    SENTENCE_PIECE& piece = m_Sentences.emplace_back();
    piece.kind = source.kind;
    // End marker 2 tags the last piece of the sentence whatever its kind.
    piece.end_marker = i == numfiles - 1 ? 2 : 0;
    if (source.team_slot >= 0) {
      piece.segment = m_pTeamNameSegment[source.team_slot];
      piece.stream = m_pTeamNameStream[source.team_slot];
    } else if (source.kind == PIECE_PLAYER_END || source.kind == PIECE_PLAYER_START) {
      piece.player_id = source.value;
      const bool start = source.kind == PIECE_PLAYER_START;
      // There is no break, so if several slots hold the same id, the last one's segment is used.
      // tokens_valid has already proved that at least one slot matches.
      for (int k = 0; k < SOUND_NAME_SLOTS; ++k) {
        NAME_SLOT& slot = m_pNames[k];
        if (slot.id != source.value) continue;
        IDirectMusicSegment8** const segment = start ? &slot.start_segment : &slot.end_segment;
        CMemStream** const stream = start ? &slot.start_stream : &slot.end_stream;
        BYTE* const data = (start ? slot.start_data : slot.end_data).get();
        if (*segment == nullptr && data != nullptr)
          make_segment(nullptr, data, start ? slot.start_size : slot.end_size, segment, stream);
        piece.segment = *segment;
        piece.stream = *stream;
      }
    } else if (source.kind == PIECE_NUMBER) {
      piece.number = source.value;
    } else {
      // The path is copied into the piece and cut to the size of piece.path if it is longer.
      std::snprintf(piece.path, sizeof(piece.path), "%s", source.text.c_str());
    }
    // A name piece holds its own references: the slot may give them up before it plays.
    if (source.kind != PIECE_NUMBER && source.kind != PIECE_FILE) {
      if (piece.segment != nullptr) piece.segment->AddRef();
      if (piece.stream != nullptr) piece.stream->AddRef();
    }

    const uint32_t item = i == last_loading ? SOUND_ITEM_SENTENCE_FINAL : OPTION_MULTIPLE_STREAMS_NONFINAL;
    if (source.kind == PIECE_NUMBER) {
      uint32_t offset = 0;
      uint32_t size = 0;
      // The clip's offset and size inside the numbers pack become the range of the load request.
      sound_number_clip(source.value, &offset, &size);
      add_load_request(sound_command(item, STREAM_SOUND), SOUND_NUMBERS_PACK, offset, size);
    } else if (source.kind == PIECE_FILE) {
      // A file piece loads from its own path, with offset and size left 0 instead of a pack range.
      add_load_request(sound_command(item, STREAM_SOUND), piece.path, 0, 0);
    }
  }
  // A sentence of names alone loads nothing: it waits in the queue and plays
  // ahead of the next sentence when that one's last piece arrives.
  return 1;
}

// ---- Effects, front end and music ------------------------------------------------------------

int CCricketSoundEngine::play_ingame_sound(const int id) {
  if (m_bFatalError) return 0;
  if (!m_bEffectsOn) return 1;
  // An id outside 0 to SOUND_EFFECTS, or one whose segment has not been made, falls through to the
  // error.
  if (id >= 0 && id < SOUND_EFFECTS && m_Effects[id].segment != nullptr)
    return PlaySegmentNonSequential(m_Effects[id].segment, SOUND_TYPE_EFFECT, m_Effects[id].stream);
  set_error_text("There was no segment for this sfx ID in the sound effects array.");
  FormatSoundError("SOUND ERROR:  Could not play ingame sfx in play_ingame_sound() - ");
  return 0;
}

int CCricketSoundEngine::play_front_end_sound(const int which) {
  if (m_bFatalError) return 0;
  if (!m_bEffectsOn) {
    trace("SOUND:  In play_front_end_sound() but sfx are disabled.");
    return 1;
  }
  // A which outside 1 to SOUND_FE_SOUNDS is ignored and reported as success, unlike an unloaded
  // sound.
  if (which < 1 || which > SOUND_FE_SOUNDS) return 1;
  FE_SOUND& sound = m_FeSounds[which - 1];
  if (sound.data == nullptr || sound.segment == nullptr) {
    trace("SOUND ERROR:  Not playing front end %s menu sound because it hasn't loaded succesffully yet.",
          SOUND_FE_WORDS[which - 1]);
    return 0;
  }
  // Each front-end sound gets its own type bit. For example, which 3 plays as SOUND_TYPE_FE_ALERT
  // << 2.
  return PlaySegmentNonSequential(sound.segment, SOUND_TYPE_FE_ALERT << (which - 1), sound.stream);
}

int CCricketSoundEngine::switch_front_end_music() {
  if (m_bFatalError) return 0;
  if (!m_bFrontEndMusicOn) return 1;
  // A flag of 0 means the main music is the current one, so this switch moves to the mellow music
  // and sets the flag to 1.
  if (mellow_music_flag == 0) {
    if (m_pMainMusicSegment != nullptr) StopSegment(m_pMainMusicSegment);
    PlaySegmentNonSequentialLooping(m_pMellowMusicSegment, SOUND_REPEAT_FOREVER, SOUND_TYPE_MELLOW_MUSIC,
                                    m_pMellowMusicStream);
    mellow_music_flag = 1;
  } else {
    if (m_pMellowMusicSegment != nullptr) StopSegment(m_pMellowMusicSegment);
    // Never twice at once: the main music may already be playing.
    if (m_pMainMusicSegment != nullptr) StopSegment(m_pMainMusicSegment);
    PlaySegmentNonSequentialLooping(m_pMainMusicSegment, SOUND_REPEAT_FOREVER, SOUND_TYPE_MAIN_MUSIC,
                                    m_pMainMusicStream);
    mellow_music_flag = 0;
  }
  return 1;
}

// This always returns to the main music, even when m_bFrontEndMusicOn is off. mellow_music_flag is
// left as it was, so the next switch acts on that old value.
int CCricketSoundEngine::restart_front_end_music() {
  if (m_bFatalError) return 0;
  if (m_pMellowMusicSegment != nullptr) StopSegment(m_pMellowMusicSegment);
  if (m_pMainMusicSegment != nullptr) StopSegment(m_pMainMusicSegment);
  PlaySegmentNonSequentialLooping(m_pMainMusicSegment, SOUND_REPEAT_FOREVER, SOUND_TYPE_MAIN_MUSIC,
                                  m_pMainMusicStream);
  return 1;
}

// A nonzero commentary selects the commentary item, which is gated by m_bCommentaryOn; zero
// selects the effects item, gated by m_bEffectsOn. A request for a switched-off channel is dropped
// without any trace.
void CCricketSoundEngine::queue_for_channel(const int commentary, const uint32_t commentary_item,
                                            const uint32_t effects_item, const uint32_t operation,
                                            const char* const path) {
  if (commentary && m_bCommentaryOn)
    add_load_request(sound_command(commentary_item, operation), path, 0, 0);
  else if (!commentary && m_bEffectsOn)
    add_load_request(sound_command(effects_item, operation), path, 0, 0);
}

// Returns 1 even when the request was dropped because its channel is off.
int CCricketSoundEngine::play_one_off(const int commentary, const char* const path) {
  if (m_bFatalError) return 0;
  queue_for_channel(commentary, SOUND_ITEM_ONE_OFF_COMMENTARY, SOUND_ITEM_ONE_OFF_EFFECT, PLAY_SOUND, path);
  return 1;
}

// ---- Crowd loop and streams ------------------------------------------------------------------

int CCricketSoundEngine::play_crowd_loop(const char* const path) {
  if (m_bFatalError) return 0;
  if (!m_bEffectsOn) return 1;
  // A loop that is already ready is stopped first. If that stop fails, the error flag it sets
  // blocks the new request just below.
  if (m_bCrowdLoopReady) stop_crowd_loop();
  if (m_bCrowdLoopError) {
    trace("SOUND:  In play_crowd_loop() but not playing crowd loop because crowd_loop_error is TRUE.");
    return 0;
  }
  // Ready is cleared and Requested set before the request is queued, so the loop does not count as
  // playable until it is marked ready again.
  m_bCrowdLoopReady = 0;
  m_bCrowdLoopRequested = 1;
  add_load_request(sound_command(SOUND_ITEM_CROWD_LOOP, PLAY_SOUND), path, 0, 0);
  return 1;
}

int CCricketSoundEngine::stop_crowd_loop() {
  if (m_bFatalError) return 0;
  if (!m_bCrowdLoopReady) return 1;
  if (m_pCrowdLoopData != nullptr && m_pCrowdLoopSegment != nullptr) {
    // A failed stop sets m_bFatalError, after which every method here that checks it returns 0.
    if (!StopAllOfType(SOUND_TYPE_CROWD_LOOP)) {
      trace("SOUND ERROR:  Error stopping the crowd loop, putting engine in fatal error state.");
      m_bCrowdLoopReady = 0;
      m_bCrowdLoopError = 1;
      m_bFatalError = 1;
      return 0;
    }
    // The segment and stream are released before the data they were made from is freed.
    release_kept(&m_pCrowdLoopSegment, &m_pCrowdLoopStream);
    m_pCrowdLoopData.reset();
  }
  m_bCrowdLoopReady = 0;
  return 1;
}

int CCricketSoundEngine::start_stream(const int commentary, const char* const path) {
  if (m_bFatalError) return 0;
  queue_for_channel(commentary, SOUND_ITEM_COMMENTARY_STREAM, SOUND_ITEM_EFFECTS_STREAM, STREAM_SOUND, path);
  return 1;
}

namespace {
// The full path as the load thread names it (root + path, doubled backslashes cleaned).
std::string stream_name(const char* const path) {
  // A null path gives the root path alone.
  std::string name = sound_root_path + (path != nullptr ? path : "");
  sound_clean_path(&name);
  return name;
}
} // namespace

// A null segment is never reported as listed.
bool CCricketSoundEngine::segment_listed(const IDirectMusicSegment8* const segment) const {
  return segment != nullptr &&
         std::any_of(m_segments.begin(), m_segments.end(),
                     [segment](const SEGMENT_LIST& entry) { return entry.segment == segment; });
}

// Only the first entry with this name and a still-listed segment is stopped, and its StopSegment
// result is returned. Finding no such entry counts as success.
int CCricketSoundEngine::stop_stream(const char* const path) {
  if (m_bFatalError) return 0;
  const std::string name = stream_name(path);
  for (const STREAM_ENTRY& entry : m_Streams)
    if (entry.name == name && segment_listed(entry.segment)) return StopSegment(entry.segment);
  return 1;
}

// Returns 2 if the first entry with this name has a listed segment, and 3 otherwise or when no
// entry has the name. Unlike the other methods, it works even after a fatal error.
int CCricketSoundEngine::get_stream_status(const char* const path) {
  const std::string name = stream_name(path);
  for (const STREAM_ENTRY& entry : m_Streams)
    if (entry.name == name) return segment_listed(entry.segment) ? 2 : 3;
  return 3;
}
