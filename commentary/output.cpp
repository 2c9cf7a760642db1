// The output forms, the random draws and the shared readings of the match.
#include "commentary/output.h"

#include "app/services.h"
#include "commentary/internal/mechanics.h"
#include "sound/sound.h"

#include <cstdio>
#include <cstring>

// Holds the single output path of the commentary and the shared helpers its rules lean on.
// CommentList and Sentence build command lists and sentence strings; commentary_bank,
// commentary_list, commentary_stream and commentary_sentence either append a CommentaryRequest to
// an installed recorder or call the sound layer. Every random draw goes through commentary_random,
// so an installed source controls all picks made here. The rest reads match state: scores and
// wickets, the current stroke, per-player sound records and whether the next wicket ends the
// match.
int32_t primary_comment_specifics[26];
int32_t secondary_comment_specifics[11];
int32_t expert_comment_specifics[9];

CommentaryBallFacts commentary_ball;
CommentaryVariantKinds commentary_kinds;

namespace {
// Null sends every request to the sound layer.
CommentaryRecorder* recorder = nullptr;
// Null falls back to vu0_random.
float (*random_source)() = nullptr;

// Output is refused while the sound API reports a fatal error.
bool output_refused() { return sound_api_fatal_error != 0; }
} // namespace

void commentary_ball_reset() {
  // Zeroes every fact, then sets the non-zero defaults: no fielding player (−1) and the ball with
  // the bowler.
  commentary_ball = CommentaryBallFacts{};
  commentary_ball.fielding_player = -1;
  commentary_ball.ball_holder = BALL_HOLDER_BOWLER;
  commentary_ball.placement_squad[9] = 0;
}

void commentary_forget_variant_kinds() { commentary_kinds = CommentaryVariantKinds{}; }

// A recorder counts as a listener even without the sound engine.
bool commentary_listener() { return recorder != nullptr || sound_engine_present(); }

void commentary_set_recorder(CommentaryRecorder* const r) { recorder = r; }
void commentary_set_random_source(float (*const source)()) { random_source = source; }

// ---- Command lists ----------------------------------------------------------------------------------

void CommentList::append(const int32_t* const entry, const int count) {
  // An entry that does not fit is dropped whole and the count stays; 13 words hold the count word
  // and three entries of at most four words.
  if (m_used + count > COMMENT_LIST_WORDS) return; // rules build at most three entries
  std::memcpy(m_words + m_used, entry, sizeof(int32_t) * static_cast<size_t>(count));
  m_used += count;
  // m_words[0] counts entries; each entry starts with its own length word.
  ++m_words[0];
}

CommentList& CommentList::comment(const int32_t voice, const int32_t category) {
  const int32_t option = voice == VOICE_SECOND   ? LIST_SECOND_COMMENT
                         : voice == VOICE_EXPERT ? LIST_EXPERT_COMMENT
                                                 : LIST_LEAD_COMMENT;
  // Length 3, the option for the voice (second, expert, or lead for any other value), then the
  // category.
  const int32_t entry[3] = {3, option, category};
  append(entry, 3);
  return *this;
}

CommentList& CommentList::name(const int32_t player_id, const int32_t form) {
  // Length 4: option, player id and the name form.
  const int32_t entry[4] = {4, LIST_PLAYER_NAME, player_id, form};
  append(entry, 4);
  return *this;
}

CommentList& CommentList::team(const int32_t voice, const int32_t choice) {
  // Only VOICE_EXPERT gets the expert team option; any other voice uses the lead one.
  const int32_t entry[3] = {3, voice == VOICE_EXPERT ? LIST_EXPERT_TEAM : LIST_LEAD_TEAM, choice};
  append(entry, 3);
  return *this;
}

// ---- Sentences --------------------------------------------------------------------------------------

void Sentence::add(const std::string& piece) {
  // A piece past the tenth, or longer than 63 characters, spoils the sentence and is not appended.
  if (m_count >= SENTENCE_PIECES_MAX || piece.size() > static_cast<size_t>(SENTENCE_PIECE_CHARS)) {
    m_spoiled = true;
    return;
  }
  m_text += piece;
  // Each piece is closed by '|', so two pieces read like "X.WAV|NUMBER5|".
  m_text += '|';
  ++m_count;
}

Sentence& Sentence::file(const std::string& path) {
  add(path);
  return *this;
}

Sentence& Sentence::clip(const char* const folder, const int number) {
  char name[16];
  // The number is written in decimal; e.g. 37 becomes folder + "37.WAV".
  std::snprintf(name, sizeof(name), "%d", number);
  return clip(folder, name);
}

Sentence& Sentence::clip(const char* const folder, const char* const name) {
  add(std::string(folder) + name + ".WAV");
  return *this;
}

Sentence& Sentence::number(const int value) {
  // The number pack holds 0..650: anything else would make the engine refuse the sentence.
  if (value < 0 || value > 650) m_spoiled = true;
  // The piece is still appended; the spoiled flag alone keeps the sentence from going out.
  add("NUMBER" + std::to_string(value));
  return *this;
}

Sentence& Sentence::player_start(const int32_t id) {
  add("PLAYERSTART" + std::to_string(id));
  return *this;
}

Sentence& Sentence::player_end(const int32_t id) {
  add("PLAYEREND" + std::to_string(id));
  return *this;
}

Sentence& Sentence::piece(const char* const text) {
  add(text);
  return *this;
}

// ---- Output forms -----------------------------------------------------------------------------------

void commentary_bank(const int32_t voice, const int32_t category) {
  // With a recorder installed the request is kept instead of played, or dropped while output is
  // refused.
  if (recorder != nullptr) {
    if (output_refused()) return;
    CommentaryRequest r;
    r.kind = CommentaryRequest::BANK;
    r.voice = voice;
    r.category = category;
    recorder->requests.push_back(r);
    return;
  }
  // Any voice other than second or expert goes to the primary bank.
  if (voice == VOICE_SECOND)
    sound_play_comment_secondary(category);
  else if (voice == VOICE_EXPERT)
    sound_play_comment_expert(category);
  else
    sound_play_comment_primary(category);
}

void commentary_list(const CommentList& list) {
  if (recorder != nullptr) {
    if (output_refused()) return;
    CommentaryRequest r;
    r.kind = CommentaryRequest::LIST;
    int used = 1;
    // Walks the entries by their length words; e.g. a comment and a name give 1 + 3 + 4 = 8 words
    // kept.
    for (int e = 0; e < list.entries(); ++e) used += list.words()[used];
    r.list.assign(list.words(), list.words() + used);
    recorder->requests.push_back(r);
    return;
  }
  sound_play_batch(list.words());
}

void commentary_stream(const std::string& path) {
  if (recorder != nullptr) {
    if (output_refused()) return;
    CommentaryRequest r;
    r.kind = CommentaryRequest::STREAM;
    r.text = path;
    recorder->requests.push_back(r);
    return;
  }
  sound_play_stream(1, path.c_str());
}

void commentary_sentence(const Sentence& sentence) {
  // Spoiled, empty or refused sentences are dropped before either path.
  if (sentence.spoiled() || sentence.count() == 0 || output_refused()) return;
  if (recorder != nullptr) {
    CommentaryRequest r;
    r.kind = CommentaryRequest::SENTENCE;
    r.text = sentence.text();
    r.count = sentence.count();
    recorder->requests.push_back(r);
    return;
  }
  // The sound layer gets the piece count along with the string.
  sound_play_sentence(sentence.count(), sentence.text().c_str());
}

void commentary_say(const Sentence& sentence) {
  // A single unspoiled piece goes out as a stream without its closing '|'; a spoiled one falls
  // through to commentary_sentence, which drops it.
  if (sentence.count() == 1 && !sentence.spoiled()) {
    std::string path = sentence.text();
    path.pop_back(); // the closing '|'
    commentary_stream(path);
    return;
  }
  commentary_sentence(sentence);
}

// ---- Random draws -----------------------------------------------------------------------------------

float commentary_random() { return random_source != nullptr ? random_source() : vu0_random(); }

// True for draws below 1.5.
bool commentary_coin_below() { return commentary_random() < 1.5f; }

// count ≤ 0 gives 0; otherwise e.g. 1.25 × 1000000 = 1250000, and 1250000 % 3 = 2.
int commentary_pick(const int count, const double multiplier) {
  if (count <= 0) return 0;
  const double product = static_cast<double>(commentary_random()) * multiplier;
  return static_cast<int>(static_cast<long long>(product) % count);
}

// e.g. percent 20 is true for picks 0..19.
bool commentary_percent(const int percent) { return commentary_pick(100) < percent; }

// ---- Team pieces ------------------------------------------------------------------------------------

const char* lead_team_start(const int team) { return is_away(team) ? "PAWAYSTART" : "PHOMESTART"; }
const char* lead_team_end(const int team) { return is_away(team) ? "PAWAYEND" : "PHOMEEND"; }
const char* expert_team_start(const int team) { return is_away(team) ? "EAWAYSTART" : "EHOMESTART"; }
const char* expert_team_end(const int team) { return is_away(team) ? "EAWAYEND" : "EHOMEEND"; }

int32_t team_choice(const int team, const bool end_form) {
  // Any team other than home_team_id takes the away choices.
  const bool home = team == snd().home_team_id;
  if (home) return end_form ? TEAM_HOME_END : TEAM_HOME_START;
  return end_form ? TEAM_AWAY_END : TEAM_AWAY_START;
}

// ---- Shared readings --------------------------------------------------------------------------------

int score_of(const int i) {
  // The index is masked to 0..3; 65535 reads as 0 and a negative value as −1 − v, e.g. −5 gives 4.
  const int16_t v = g.game_score[i & 3];
  if (static_cast<uint16_t>(v) == 65535) return 0;
  return v < 0 ? -1 - v : v;
}

int wickets_of(const int i) {
  const int16_t v = g.game_wickets[i & 3];
  // Same reading as score_of, without the 65535 case.
  return v < 0 ? -1 - v : v;
}

int overs_of(const int i) { return g.game_overs[i & 3]; }

bool stroke_is(const std::initializer_list<int32_t> shots) {
  if (!has_stroke()) return false;
  for (const int32_t s : shots)
    if (ball().shot_id == s) return true;
  return false;
}

SoundPlayerRecord* player_record(const int team, const int squad_index) {
  MatchSoundState& s = snd();
  // Any team other than the away id reads the home records.
  SoundPlayerRecord* const side = team == s.away_team_id ? s.away_players : s.home_players;
  // A negative index reads record 0; others wrap modulo 20, e.g. 23 reads 3.
  return &side[(squad_index < 0 ? 0 : squad_index) % 20];
}

BattingCardEntry* striker_entry() { return striker; }
BattingCardEntry* non_striker_entry() { return non_striker; }
BowlingCardEntry* bowler_entry() { return current_bowler; }
// Null when there is no current bowler.
PlayerRecord* bowler_player() { return current_bowler != nullptr ? card_player(*current_bowler) : nullptr; }

// ---- The last wicket --------------------------------------------------------------------------------

bool is_last_wicket_of_match() {
  // Limited overs: innings index 1 with nine down in it.
  if (limited_overs()) return g.game_inning == 1 && wickets_of(1) == 9;
  // Follow-on: the batting side trails and has nine down.
  if (g.follow_on != 0)
    return current_score(batting_side()) < current_score(bowling_side()) && wickets_of(innings()) == 9;
  // Otherwise innings index 3 with nine down.
  return g.game_inning == 3 && wickets_of(3) == 9;
}
