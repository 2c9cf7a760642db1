// The spoken data set: every phrase clip the commentary names, the team
// names, position words, player names and numbers, and the commentary banks,
// spoken from the wording files.  Speaking is slow, so each output is
// remembered in an index by a hash of its words, voices and form, and is
// spoken again only when that changes or the file is gone.
#include "commentary/commentary_paths.h"
#include "match/teams.h"
#include "platform/audio_wave.h"
#include "sound/pack_tables.h"
#include "tools/mkdata/commentary_lines.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/speech.h"
#include "tools/mkdata/speech_banks.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace {

using mkdata::Speech;
using mkdata::Utterance;

// Raised whenever the way words become files changes, so old outputs go.
constexpr const char* SPEECH_FORM = "speech form 2";
constexpr const char* INDEX_FILE = ".speech_index";
// Raised whenever the way a pack's clips are fitted to their slices changes.
constexpr const char* PACK_FORM = "pack form 3";
// The lowest rate a pack's clip drops to before its words are said quicker.
constexpr int BRIGHT_RATE = 11025;

std::string file_path(const mkdata::Context& ctx, const std::string& game_path) {
  std::string relative = game_path.substr(game_path[0] == '\\' ? 1 : 0);
  for (char& ch : relative)
    if (ch == '\\') ch = '/';
  return ctx.root + relative;
}

// One output file and the words it holds.
struct Output {
  std::string game_path;
  std::vector<Utterance> words;     // in file order
  std::vector<std::string> names;   // INAM of each clip
  std::vector<std::string> shorter; // PACK: words to fall back on when a clip will not fit (may be empty)
  enum Form { LOOSE, PACK, BANK } form = LOOSE;
  const uint32_t* pack_offsets = nullptr; // PACK: clip i starts at offsets[i]
  uint32_t pack_end = 0;                  // PACK: where the last clip ends
  const mkdata::BankPlan* bank = nullptr;
  uint64_t hash = 0;
};

uint64_t output_hash(const Output& out) {
  uint64_t h = mkdata::speech_hash(SPEECH_FORM);
  if (out.form == Output::PACK) h = mkdata::speech_hash(PACK_FORM, h);
  h = mkdata::speech_hash(out.game_path, h);
  for (const std::string& brief : out.shorter) h = mkdata::speech_hash(brief + ";", h);
  for (size_t i = 0; i < out.words.size(); ++i) {
    h = mkdata::speech_hash(std::to_string(out.words[i].voice) + "|" + out.words[i].text + "|" + out.names[i],
                            h);
  }
  if (out.bank != nullptr)
    for (const int32_t p : out.bank->possibilities) h = mkdata::speech_hash(std::to_string(p) + ",", h);
  return h;
}

class SpeechIndex {
public:
  explicit SpeechIndex(std::string path) : m_path(std::move(path)) {
    std::ifstream in(m_path);
    std::string hash, game_path;
    while (in >> hash >> game_path) m_done[game_path] = hash;
  }
  bool current(const mkdata::Context& ctx, const Output& out) const {
    const auto found = m_done.find(out.game_path);
    if (found == m_done.end() || found->second != hex(out.hash)) return false;
    if (out.form != Output::BANK) return mkdata::keep_file(file_path(ctx, out.game_path));
    return mkdata::keep_file(file_path(ctx, out.game_path + ".BNK")) &&
           mkdata::keep_file(file_path(ctx, out.game_path + ".BIN"));
  }
  void mark(const Output& out) { m_done[out.game_path] = hex(out.hash); }
  bool save() const {
    std::ostringstream text;
    for (const auto& [path, hash] : m_done) text << hash << ' ' << path << '\n';
    const std::string bytes = text.str();
    return mkdata::write_file(m_path, bytes.data(), bytes.size()) == 0;
  }

private:
  static std::string hex(const uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
  }
  std::string m_path;
  std::map<std::string, std::string> m_done;
};

bool valid_wave(const std::vector<uint8_t>& bytes, const std::string& what) {
  WaveInfo info;
  if (wave_parse(bytes.data(), bytes.size(), &info)) return true;
  std::fprintf(stderr, "mkdata: the spoken clip %s does not parse\n", what.c_str());
  return false;
}

// A short pause: the clip of a bank category that no rule plays.
std::vector<uint8_t> pause_wave() {
  return mkdata::speech_wave(Speech(mkdata::SPEECH_RATE / 10, 0), "PAUSE");
}

// An output's files as bytes, by path, in the order they are written.
using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Makes an output's files from its spoken words; slot is the calling worker's.
bool assemble(const mkdata::Context& ctx, const Output& out, const std::vector<Speech>& speech,
              const int slot, Files* const files) {
  std::vector<uint8_t> file;
  if (out.form == Output::LOOSE) {
    file = mkdata::speech_wave(speech[0], out.names[0]);
    if (!valid_wave(file, out.game_path)) return false;
  } else if (out.form == Output::PACK) {
    for (size_t i = 0; i < speech.size(); ++i) {
      const uint32_t end = i + 1 < speech.size() ? out.pack_offsets[i + 1] : out.pack_end;
      std::vector<uint8_t> clip;
      const uint32_t size = end - out.pack_offsets[i];
      const bool has_brief = i < out.shorter.size() && !out.shorter[i].empty();
      const Utterance brief{out.words[i].voice, has_brief ? out.shorter[i] : std::string()};
      // The slices are small: a word said a little quicker, or the short way
      // of saying a number ("two forty-seven"), keeps the voice as bright as
      // the words around it; only then does the rate fall.
      bool fits = mkdata::speech_wave_sized(speech[i], out.names[i], size, &clip, BRIGHT_RATE);
      for (double stretch = 0.9; !fits && stretch > 0.72; stretch -= 0.075)
        fits = mkdata::speech_wave_sized(mkdata::speak_faster(out.words[i], stretch, slot), out.names[i],
                                         size, &clip, BRIGHT_RATE);
      for (double stretch = 1.0; !fits && has_brief && stretch > 0.72; stretch -= 0.075)
        fits = mkdata::speech_wave_sized(mkdata::speak_faster(brief, stretch, slot), out.names[i], size,
                                         &clip, BRIGHT_RATE);
      if (!fits) fits = mkdata::speech_wave_sized(speech[i], out.names[i], size, &clip);
      for (double stretch = 0.85; !fits && stretch > 0.6; stretch -= 0.12)
        fits = mkdata::speech_wave_sized(mkdata::speak_faster(out.words[i], stretch, slot), out.names[i],
                                         size, &clip);
      for (double stretch = 1.0; !fits && has_brief && stretch > 0.6; stretch -= 0.12)
        fits =
            mkdata::speech_wave_sized(mkdata::speak_faster(brief, stretch, slot), out.names[i], size, &clip);
      if (file.size() != out.pack_offsets[i] || !fits) {
        std::fprintf(stderr, "mkdata: \"%s\" does not fit clip %zu of %s\n", out.words[i].text.c_str(), i,
                     out.game_path.c_str());
        return false;
      }
      if (!valid_wave(clip, out.names[i])) return false;
      file.insert(file.end(), clip.begin(), clip.end());
    }
  } else {
    const mkdata::BankPlan& plan = *out.bank;
    std::vector<uint32_t> offsets;
    size_t spoken = 0;
    for (size_t c = 0; c < plan.words.size(); ++c) {
      offsets.push_back(static_cast<uint32_t>(file.size()));
      if (plan.kind == mkdata::BANK_PRIMARY && c == mkdata::PRIMARY_NO_SLOT) continue;
      const std::vector<uint8_t> clip =
          plan.words[c].empty() ? pause_wave() : mkdata::speech_wave(speech[spoken], out.names[spoken]);
      if (!plan.words[c].empty()) ++spoken;
      file.insert(file.end(), clip.begin(), clip.end());
    }
    files->emplace_back(file_path(ctx, out.game_path + ".BIN"), mkdata::bank_bin(plan, offsets));
    files->emplace_back(file_path(ctx, out.game_path + ".BNK"), std::move(file));
    return true;
  }
  files->emplace_back(file_path(ctx, out.game_path), std::move(file));
  return true;
}

// Speaks what is out of date, a batch at a time so the samples held stay few.
bool produce(const mkdata::Context& ctx, std::vector<Output>& outputs, SpeechIndex& index) {
  constexpr size_t BATCH = 1200; // utterances spoken together
  size_t at = 0;
  while (at < outputs.size()) {
    std::vector<Output*> batch;
    std::vector<Utterance> words;
    for (; at < outputs.size() && words.size() < BATCH; ++at) {
      Output& out = outputs[at];
      out.hash = output_hash(out);
      if (index.current(ctx, out)) continue;
      batch.push_back(&out);
      words.insert(words.end(), out.words.begin(), out.words.end());
    }
    const std::vector<Speech> spoken = mkdata::speak_all(words);
    std::vector<size_t> first(batch.size() + 1, 0);
    for (size_t b = 0; b < batch.size(); ++b) first[b + 1] = first[b] + batch[b]->words.size();
    // Fitting the packs' clips (resampling, quicker takes) is the slow part:
    // the outputs are made at once, then written in order.
    std::vector<Files> files(batch.size());
    std::vector<char> made(batch.size(), 0);
    mkdata::for_each_in_parallel(batch.size(), [&](const size_t b, const int slot) {
      const std::vector<Speech> mine(spoken.begin() + static_cast<long>(first[b]),
                                     spoken.begin() + static_cast<long>(first[b + 1]));
      made[b] = assemble(ctx, *batch[b], mine, slot, &files[b]) ? 1 : 0;
    });
    for (size_t b = 0; b < batch.size(); ++b) {
      if (made[b] == 0) return false;
      for (const auto& [path, bytes] : files[b])
        if (mkdata::write_file(path, bytes.data(), bytes.size()) != 0) return false;
      index.mark(*batch[b]);
    }
    if (!batch.empty() && !index.save()) return false;
  }
  return true;
}

// The words of every loose clip, by game path.
bool loose_words(const std::vector<mkdata::WordingGroup>& wording,
                 std::map<std::string, std::string>* words) {
  for (const mkdata::WordingGroup& group : wording) {
    if (group.heading.empty() || group.heading[0] != '\\') continue;
    for (const mkdata::WordingLine& line : group.lines) {
      const std::string path = group.heading + line.key + ".WAV";
      if (!words->emplace(path, line.words).second) {
        std::fprintf(stderr, "mkdata: the clip %s is worded twice\n", path.c_str());
        return false;
      }
    }
  }
  return true;
}

// How the commentators say the twenty sides.
const char* const SPOKEN_TEAMS[TEAM_COUNT] = {"Australia",
                                              "Bangladesh",
                                              "England",
                                              "India",
                                              "Kenya",
                                              "New Zealand",
                                              "Pakistan",
                                              "South Africa",
                                              "Scotland",
                                              "Sri Lanka",
                                              "the West Indies",
                                              "Zimbabwe",
                                              "the All Stars",
                                              "the All-Time England side",
                                              "the All-Time Australians",
                                              "the All-Time New Zealanders",
                                              "the All-Time South Africans",
                                              "the All-Time World eleven",
                                              "the All-Time West Indians",
                                              "Tarrowby"};

// The end form falls like the close of a sentence; the start form runs on.
std::string start_form(const std::string& words) { return words + ","; }
std::string end_form(const std::string& words) { return words + "."; }

// A number as a commentator says it: "two hundred and forty-seven".
std::string number_words(const int n) {
  static const char* const SMALL[20] = {"nought",  "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const TENS[10] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n < 20) return SMALL[n];
  if (n < 100) return std::string(TENS[n / 10]) + (n % 10 != 0 ? std::string("-") + SMALL[n % 10] : "");
  const std::string hundreds = std::string(SMALL[n / 100]) + " hundred";
  return n % 100 == 0 ? hundreds : hundreds + " and " + number_words(n % 100);
}

// The quick form: "one twenty-one", "three oh five", "two hundred".
std::string number_short(const int n) {
  if (n < 100 || n % 100 == 0) return "";
  const std::string rest = n % 100 < 10 ? "oh " + number_words(n % 100) : number_words(n % 100);
  return number_words(n / 100) + " " + rest;
}

std::string surname(const char* const name) {
  const std::string full = name;
  const size_t dot = full.rfind('.');
  return dot == std::string::npos ? full : full.substr(dot + 1);
}

bool list_outputs(const mkdata::Context& ctx, std::vector<Output>* outputs) {
  // Team names: the lead's for every side, the expert's for all but the last.
  for (int file = 0; file < SOUND_PRIMARY_TEAM_FILES + SOUND_EXPERT_TEAM_FILES; ++file) {
    const bool expert = file >= SOUND_PRIMARY_TEAM_FILES;
    const int entry = expert ? file - SOUND_PRIMARY_TEAM_FILES : file;
    const int team = entry / 2;
    const bool end = entry % 2 == 0;
    Output out;
    out.game_path = expert ? SOUND_EXPERT_TEAM_NAME_FILES[entry] : SOUND_PRIMARY_TEAM_NAME_FILES[entry];
    const std::string words = end ? end_form(SPOKEN_TEAMS[team]) : start_form(SPOKEN_TEAMS[team]);
    out.words.push_back({expert ? mkdata::SPEAKER_EXPERT : mkdata::SPEAKER_LEAD, words});
    out.names.push_back(std::string(expert ? "EXPERT TEAM " : "TEAM ") + std::to_string(team) +
                        (end ? " END" : " START"));
    outputs->push_back(out);
  }
  // Position words, said for a player the user edited: start form, end form.
  const char* const roles[5] = {"the batsman", "the fielder", "the bowler", "the keeper", "the captain"};
  for (int i = 0; i < SOUND_POSITION_FILES; ++i) {
    Output out;
    out.game_path = SOUND_POSITION_WORD_FILES[i];
    const bool end = i % 2 == 1;
    std::string role = roles[i / 2];
    if (!end) role[0] = 'T';
    out.words.push_back({mkdata::SPEAKER_LEAD, end ? end_form(role) : start_form(role)});
    out.names.push_back(std::string("POSITION ") + roles[i / 2] + (end ? " END" : " START"));
    outputs->push_back(out);
  }
  // Player names from the team files, each squad member in both forms.
  Output names;
  names.game_path = SOUND_NAMES_PACK;
  names.form = Output::PACK;
  names.pack_offsets = SOUND_NAMES_OFFSETS;
  names.pack_end = SOUND_NAMES_PACK_SIZE;
  for (int team = 0; team < TEAM_COUNT; ++team) {
    const std::string path = ctx.root + "db/" + team_code[team] + ".ctm";
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TeamRecord record{};
    if (parse_team_file(bytes.data(), bytes.size(), &record) != 0) {
      std::fprintf(stderr, "mkdata: the team file %s cannot be read for the players' names\n", path.c_str());
      return false;
    }
    for (int form = 0; form < 2; ++form)
      for (int s = 0; s < SQUAD_SIZE; ++s) {
        const std::string name = surname(record.players[s].name);
        names.words.push_back({mkdata::SPEAKER_LEAD, form == 0 ? start_form(name) : end_form(name)});
        names.names.push_back(name + (form == 0 ? " START" : " END"));
      }
  }
  outputs->push_back(names);
  // The numbers 0 to 650 as said in a sentence.
  Output numbers;
  numbers.game_path = SOUND_NUMBERS_PACK;
  numbers.form = Output::PACK;
  numbers.pack_offsets = SOUND_NUMBERS_OFFSETS;
  numbers.pack_end = SOUND_NUMBERS_OFFSETS[SOUND_NUMBER_CLIPS - 1] + SOUND_LAST_NUMBER_SIZE;
  for (int n = 0; n < SOUND_NUMBER_CLIPS; ++n) {
    numbers.words.push_back({mkdata::SPEAKER_LEAD, number_words(n)});
    numbers.names.push_back("NUMBER " + std::to_string(n));
    numbers.shorter.push_back(number_short(n));
  }
  outputs->push_back(numbers);
  return true;
}

} // namespace

MKDATA_WRITER(speech, STAGE_PACKS) {
  std::vector<mkdata::WordingGroup> wording;
  if (!mkdata::read_all_wording(mkdata::wording_folder(), &wording)) return 1;
  std::map<std::string, std::string> words;
  if (!loose_words(wording, &words)) return 1;

  std::vector<Output> outputs;
  if (!list_outputs(ctx, &outputs)) return 1;
  for (int g = 0; g < COMMENTARY_CLIP_GROUP_COUNT; ++g) {
    const CommentaryClipGroup& group = COMMENTARY_CLIP_GROUPS[g];
    const int voice = std::strcmp(group.voice, "list") == 0 ? mkdata::SPEAKER_LEAD
                                                            : mkdata::speech_voice_by_name(group.voice);
    for (const std::string& name : commentary_group_files(group)) {
      const std::string path = std::string(group.folder) + name + ".WAV";
      const auto found = words.find(path);
      if (found == words.end()) {
        std::fprintf(stderr, "mkdata: no words for the clip %s\n", path.c_str());
        return 1;
      }
      Output out;
      out.game_path = path;
      out.words.push_back({voice, found->second});
      out.names.push_back(path);
      outputs.push_back(out);
    }
  }
  std::vector<mkdata::BankPlan> plans;
  if (!mkdata::plan_banks(wording, &plans)) return 1;
  for (const mkdata::BankPlan& plan : plans) {
    Output out;
    out.game_path = plan.path;
    out.form = Output::BANK;
    out.bank = &plan;
    const int voice = mkdata::speech_voice_by_name(mkdata::BANK_SHAPES[plan.kind].voice);
    for (size_t c = 0; c < plan.words.size(); ++c)
      if (!plan.words[c].empty()) {
        out.words.push_back({voice, plan.words[c]});
        out.names.push_back(plan.path + " " + std::to_string(c));
      }
    outputs.push_back(out);
  }
  SpeechIndex index(ctx.root + INDEX_FILE);
  return produce(ctx, outputs, index) && index.save() ? 0 : 1;
}
