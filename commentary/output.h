// The one door through which every commentary rule speaks, and the random
// draws the rules make.  Normally a request goes to the sound layer; a test
// (or a tool) can install a recorder that keeps what would have been played
// instead, and a scripted random source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum CommentaryVoice : int32_t {
  VOICE_LEAD = 1,   // primary bank, \SOUND\CORVAN\ clips
  VOICE_SECOND = 2, // secondary bank, \SOUND\TALLISK\ clips
  VOICE_EXPERT = 3, // expert bank, \SOUND\EXPERT\ clips
};

// Command-list option words of the entries the commentary builds.
inline constexpr int32_t LIST_LEAD_COMMENT = 0x0101;
inline constexpr int32_t LIST_SECOND_COMMENT = 0x0201;
inline constexpr int32_t LIST_EXPERT_COMMENT = 0x0301;
inline constexpr int32_t LIST_PLAYER_NAME = 0x0401;
inline constexpr int32_t LIST_LEAD_TEAM = 0x0501;
inline constexpr int32_t LIST_EXPERT_TEAM = 0x1F01;
inline constexpr int32_t NAME_START = 1; // the name opens the phrase
inline constexpr int32_t NAME_END = 2;   // the name closes the phrase
// Team entry choices.
inline constexpr int32_t TEAM_HOME_START = 1;
inline constexpr int32_t TEAM_HOME_END = 2;
inline constexpr int32_t TEAM_AWAY_START = 3;
inline constexpr int32_t TEAM_AWAY_END = 4;

inline constexpr int COMMENT_LIST_WORDS = 1 + 3 * 4; // count word and at most three entries

// A command list under construction: a count word, then the entries.
class CommentList {
public:
  CommentList& comment(int32_t voice, int32_t category);
  CommentList& name(int32_t player_id, int32_t form);
  CommentList& team(int32_t voice, int32_t choice); // VOICE_LEAD or VOICE_EXPERT
  const int32_t* words() const { return m_words; }
  int32_t entries() const { return m_words[0]; }

private:
  void append(const int32_t* entry, int count);
  int32_t m_words[COMMENT_LIST_WORDS] = {0};
  int m_used = 1;
};

inline constexpr int SENTENCE_PIECES_MAX = 10;
inline constexpr int SENTENCE_PIECE_CHARS = 63;

// A sentence string under construction: pieces each ended by '|'.  A piece
// that would not fit (more than 10 pieces, more than 63 characters, a number
// outside 0..650) spoils the sentence, which is then never handed over.
class Sentence {
public:
  Sentence& file(const std::string& path);              // a clip path
  Sentence& clip(const char* folder, int number);       // folder + number + ".WAV"
  Sentence& clip(const char* folder, const char* name); // folder + name + ".WAV"
  Sentence& number(int value);                          // NUMBER<value>
  Sentence& player_start(int32_t id);                   // PLAYERSTART<id>
  Sentence& player_end(int32_t id);                     // PLAYEREND<id>
  Sentence& piece(const char* text);                    // a team piece such as PHOMESTART
  int count() const { return m_count; }
  bool spoiled() const { return m_spoiled; }
  const std::string& text() const { return m_text; }

private:
  void add(const std::string& piece);
  std::string m_text;
  int m_count = 0;
  bool m_spoiled = false;
};

// One request a rule handed over, as a recorder keeps it.
struct CommentaryRequest {
  enum Kind : int32_t { BANK = 1, LIST = 2, STREAM = 3, SENTENCE = 4 };
  Kind kind = BANK;
  int32_t voice = 0;         // BANK
  int32_t category = 0;      // BANK
  std::vector<int32_t> list; // LIST: the whole command list
  std::string text;          // STREAM: the path; SENTENCE: the sentence string
  int32_t count = 0;         // SENTENCE: the declared piece count
};

struct CommentaryRecorder {
  std::vector<CommentaryRequest> requests;
};

// Installs a recorder (null: requests go to the sound layer again).
void commentary_set_recorder(CommentaryRecorder* recorder);
// Installs a random source returning values in [1, 2] (null: vu0_random).
void commentary_set_random_source(float (*source)());

// True while something takes sentences: the sound engine, or a recorder standing in for it.
bool commentary_listener();

// Output forms.  A sentence goes out only while sound has not been given up and
// an engine (or a recorder) is there to take it.
void commentary_bank(int32_t voice, int32_t category);
void commentary_list(const CommentList& list);
void commentary_stream(const std::string& path);
void commentary_sentence(const Sentence& sentence);
// A sentence of one piece goes out as a stream, as every rule that builds one does.
void commentary_say(const Sentence& sentence);

// Random draws: the value in [1, 2]; a coin toss is value < 1.5.
float commentary_random();
bool commentary_coin_below();                                  // a draw below 1.5
int commentary_pick(int count, double multiplier = 1000000.0); // (int)(value x M) mod count
bool commentary_percent(int percent);                          // a pick of 100 below percent

// Team pieces and entries: the side's home/away form against the match sound state.
const char* lead_team_start(int team); // "PAWAYSTART" or "PHOMESTART"
const char* lead_team_end(int team);
const char* expert_team_start(int team);
const char* expert_team_end(int team);
int32_t team_choice(int team, bool end_form); // 1..4 of a team entry

// Program-lifetime memory of the last variant kinds (tests start from zero).
void commentary_forget_variant_kinds();
