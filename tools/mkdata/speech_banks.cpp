/*
 * Plans the commentary banks of the three voices and writes each bank's BIN file. For every bank
 * path of a kind and every category, plan_banks picks one wording line and records the possibility
 * code that line carries. Lines aimed at a bank are found by key_fits_bank through names, prefixes
 * and FAMILIES. The entry tables make categories that share a possibility entry agree on one code.
 * The bank's index and the category number rotate the choices so that different banks take
 * different codes and lines. bank_bin then serialises the codes followed by the clip offsets
 * measured in the BNK.
 */
#include "tools/mkdata/speech_banks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace mkdata {
namespace {

// Possibility entry of each category (-1: the category has no code).
const int PRIMARY_ENTRY[35] = {15, 0,  1,  2,  3,  -1, 4,  5,  6,  -1, 8,  9,  -1, 10, 11, -1, 13, -1,
                               -1, 16, 17, 18, -1, -1, 19, -1, -1, -1, 20, 21, -1, -1, 22, 23, 24};
// Indexed by category; a value at or above zero is the slot in BankPlan::possibilities that the
// category's chosen code fills. Several categories may name the same slot.
const int SECONDARY_ENTRY[17] = {0, 1, 2, 3, 4, 4, 5, -1, 6, 6, -1, -1, 7, 8, 9, -1, 10};
const int EXPERT_ENTRY[23] = {-1, 0,  1, -1, 2,  3,  -1, -1, -1, -1, 7, -1,
                              6,  -1, 4, -1, -1, -1, -1, -1, -1, -1, 5};

// Categories no rule plays: they get a short pause so every slot is a clip.
const std::set<int> UNPLAYED[BANK_KINDS] = {{9, 15, 17}, {7, 15}, {6, 7, 18}};

// Appended after PRI1 to PRI40 in this order. A bank's position in the list is the k that rotates
// its codes and lines, so reordering changes what every later bank says.
const char* const SITUATIONS[94] = {
    "1STPAIR",  "2NDPAIR",  "3RDPAIR",  "4THPAIR",  "5THPAIR",  "6THPAIR",  "7THPAIR",  "8THPAIR",  "9THPAIR",
    "LASTAOV2", "LASTMORN", "LBINNING", "LOLUNCH",  "LOSESS",   "LOTEA",    "MORN1",    "MORN2",    "NEWDAY",
    "NEWOVER",  "NEWOVERL", "START1",   "START10",  "START2",   "START3",   "START4",   "START5",   "START6",
    "START7",   "START8",   "START9",   "ANOTHF1",  "ANOTHF2",  "ANOTHF3",  "ANOTHF4",  "ANOTHF5",  "ANOTHF6",
    "CENTURY1", "CENTURY2", "CENTURY3", "CENTURY4", "CENTURY5", "CENTURY6", "DBLFIG1",  "DBLFIG2",  "DBLFIG3",
    "DBLFIG4",  "FIFTY1",   "FIFTY2",   "FIFTY3",   "FIFTY4",   "FIFTY5",   "FIFTY6",   "FIFTY7",   "FIFTY8",
    "GDPAIR1",  "GDPAIR2",  "GDPAIR3",  "HATTRIK1", "HATTRIK2", "LASTAOV",  "LEGSPIN",  "LODAY",    "LPAIR1",
    "LPAIR2",   "LPAIR3",   "NEAR31",   "NEAR32",   "NEAR33",   "NEARREC",  "NEWBAT1",  "NEWBAT2",  "NEWBAT3",
    "NEWBAT4",  "NEWBAT5",  "NEWBAT6",  "NEWBAT7",  "NINETY1",  "NINETY2",  "NINETY3",  "NINETY4",  "OFFSPIN",
    "PARTNER1", "PARTNER2", "PARTNER3", "PARTNER4", "SPINOVR",  "TRIPLEH1", "TRIPLEH2", "WORLDREC", "WRSPIN",
    "DOUBLEH1", "DOUBLEH2", "DOUBLEH3", "DOUBLEH4"};

// Bank families the rules treat apart: their clips must say what the rule
// that reads the family expects.
const std::map<std::string, std::set<std::string>> FAMILIES = {
    // The about-to-bowl clip announces the bowler back in the attack.
    {"BACK",
     {"PRI24", "ANOTHF5", "DOUBLEH1", "CENTURY4", "FIFTY7", "6THPAIR", "9THPAIR", "PRI1", "PRI6", "PRI8",
      "PRI9", "PRI10", "PRI11", "PRI37", "PRI22", "PRI28", "PRI29", "PRI34"}},
    // The outfield stop is said alone.
    {"ALONE",
     {"LASTMORN", "LBINNING", "NEWBAT5", "NEAR33", "CENTURY5", "PARTNER4", "GDPAIR3", "PRI18", "PRI24",
      "PRI30", "PRI35", "PRI36"}},
    // Expert banks whose bouncer clip is about a ball that struck the batsman,
    // and those whose clip is about a batsman who got out of the way.
    {"HIT", {"EX10", "EX11", "EX12", "EX13", "EX31", "EX32", "EX33", "EX34"}},
    {"DUCK", {"EX1", "EX22", "EX43"}},
};

// With no backslash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is kept.
std::string short_name(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

// A token names a bank, a family, a prefix ending in '*', or several of them split by ','.
bool key_fits_bank(const std::string& token, const std::string& bank) {
  // Only the first comma is split here; the recursion handles the rest. "PRI1,EX*,BACK" is
  // therefore tested piece by piece.
  const size_t comma = token.find(',');
  if (comma != std::string::npos)
    return key_fits_bank(token.substr(0, comma), bank) || key_fits_bank(token.substr(comma + 1), bank);
  if (token == bank) return true;
  // This is a starts-with test: "EX*" fits EX1 and EXEOL1 alike, and a lone "*" fits every bank.
  if (!token.empty() && token.back() == '*') return bank.rfind(token.substr(0, token.size() - 1), 0) == 0;
  const auto family = FAMILIES.find(token);
  return family != FAMILIES.end() && family->second.count(bank) != 0;
}

struct Candidate {
  std::string code; // a number or "-"
  std::string words;
};

// Splits "FIFTY2 98" into the bank token and the code; a key of one token is a code.
void split_key(const std::string& key, std::string* bank, std::string* code) {
  const size_t space = key.find(' ');
  if (space == std::string::npos) {
    bank->clear();
    *code = key;
  } else {
    *bank = key.substr(0, space);
    *code = key.substr(key.find_first_not_of(' ', space));
  }
}

// atoi turns any text that is not a number into 0, the same value as "-".
int32_t code_value(const std::string& code) { return code == "-" ? 0 : std::atoi(code.c_str()); }

} // namespace

// The fields are the heading, voice, category count, possibility count and entry table. The counts
// must match the sizes of the entry arrays above.
const BankShape BANK_SHAPES[BANK_KINDS] = {
    {"PRIMARY", "lead", 35, 26, PRIMARY_ENTRY},
    {"SECONDARY", "second", 17, 11, SECONDARY_ENTRY},
    {"EXPERT", "expert", 23, 9, EXPERT_ENTRY},
};

std::vector<std::string> all_bank_paths(const int kind) {
  std::vector<std::string> paths;
  if (kind == BANK_PRIMARY) {
    // Primary gives 40 numbered banks plus 94 situations, 134 in all. Secondary gives 44, and
    // expert gives 47 numbered plus 9 named, 56 in all.
    for (int i = 1; i <= 40; ++i) paths.push_back("\\SOUND\\BANKS\\PRI\\PRI" + std::to_string(i));
    for (const char* const name : SITUATIONS) paths.push_back(std::string("\\SOUND\\BANKS\\PRI\\") + name);
  } else if (kind == BANK_SECONDARY) {
    for (int i = 1; i <= 44; ++i) paths.push_back("\\SOUND\\BANKS\\SEC\\SEC" + std::to_string(i));
  } else {
    for (int i = 1; i <= 47; ++i) paths.push_back("\\SOUND\\BANKS\\EXP\\EX" + std::to_string(i));
    for (const char* const name :
         {"EXEOL1", "EXEOL2", "EXEOL3", "EXEOL4", "EXEB1", "EXEB2", "EXEB4", "EXEB5", "EXEB6"})
      paths.push_back(std::string("\\SOUND\\BANKS\\EXP\\") + name);
  }
  return paths;
}

bool plan_banks(const std::vector<WordingGroup>& wording, std::vector<BankPlan>* const plans) {
  for (int kind = 0; kind < BANK_KINDS; ++kind) {
    const BankShape& shape = BANK_SHAPES[kind];
    // The wording of each category, and the codes its general lines offer.
    std::vector<const WordingGroup*> group(static_cast<size_t>(shape.categories), nullptr);
    // If two groups carry the same number, the later one wins. Headings whose number is out of
    // range are ignored.
    for (const WordingGroup& w : wording) {
      const std::string prefix = std::string(shape.heading) + " ";
      if (w.heading.rfind(prefix, 0) != 0) continue;
      const int category = std::atoi(w.heading.c_str() + prefix.size());
      if (category >= 0 && category < shape.categories) group[static_cast<size_t>(category)] = &w;
    }
    const std::vector<std::string> paths = all_bank_paths(kind);
    for (size_t k = 0; k < paths.size(); ++k) {
      const std::string bank = short_name(paths[k]);
      BankPlan plan{paths[k], kind, std::vector<std::string>(static_cast<size_t>(shape.categories)),
                    std::vector<int32_t>(static_cast<size_t>(shape.possibilities), 0)};
      std::vector<std::string> entry_code(static_cast<size_t>(shape.possibilities));
      for (int c = 0; c < shape.categories; ++c) {
        // These categories keep empty words, which marks a clip that is never played.
        if (UNPLAYED[kind].count(c) != 0 || (kind == BANK_PRIMARY && c == PRIMARY_NO_SLOT)) continue;
        if (group[static_cast<size_t>(c)] == nullptr) {
          std::fprintf(stderr, "mkdata: no wording for [%s %d]\n", shape.heading, c);
          return false;
        }
        std::vector<Candidate> own, general;
        for (const WordingLine& line : group[static_cast<size_t>(c)]->lines) {
          std::string token, code;
          split_key(line.key, &token, &code);
          // A key without a bank token is general and available to every bank. A key with a token
          // counts only when the token fits this bank.
          if (token.empty())
            general.push_back({code, line.words});
          else if (key_fits_bank(token, bank))
            own.push_back({code, line.words});
        }
        const int entry = shape.entry_of[c];
        // This is the code an earlier category of this bank already fixed for the same entry. An
        // empty entry_code means none has been fixed yet.
        const std::string* shared = entry >= 0 && !entry_code[static_cast<size_t>(entry)].empty()
                                        ? &entry_code[static_cast<size_t>(entry)]
                                        : nullptr;
        std::vector<Candidate> choice;
        // Lines aimed at the bank are used whatever their code, and no rotation by code applies to
        // them.
        if (!own.empty()) {
          choice = own;
        } else {
          std::vector<std::string> codes;
          for (const Candidate& g : general)
            if (std::find(codes.begin(), codes.end(), g.code) == codes.end()) codes.push_back(g.code);
          if (codes.empty()) {
            std::fprintf(stderr, "mkdata: [%s %d] has no general lines\n", shape.heading, c);
            return false;
          }
          // A code shared with an earlier category of the same entry wins;
          // otherwise the banks take the codes in turn, so each occurs.
          std::string code = codes[(k + static_cast<size_t>(c)) % codes.size()];
          if (shared != nullptr)
            code = std::find(codes.begin(), codes.end(), *shared) != codes.end() ? *shared : "-";
          for (const Candidate& g : general)
            if (g.code == code) choice.push_back(g);
          if (choice.empty())
            for (const Candidate& g : general) choice.push_back(g);
          // After a shared code has been chosen, only lines carrying that exact code may be
          // picked. If none carry it, the next fallback restores every general line.
          if (shared != nullptr)
            choice.erase(std::remove_if(choice.begin(), choice.end(),
                                        [&](const Candidate& x) { return x.code != code; }),
                         choice.end());
          if (choice.empty())
            for (const Candidate& g : general) choice.push_back(g);
        }
        const size_t spread = std::max<size_t>(1, general.size());
        // Example: k=10, c=2, four general lines and three choices give (10/4 + 70 + 2) % 3 = 74 %
        // 3 = 2, so the third choice is picked.
        const Candidate& picked = choice[(k / spread + k * 7 + static_cast<size_t>(c)) % choice.size()];
        plan.words[static_cast<size_t>(c)] = picked.words;
        // Only the first category to reach an entry sets its value. Later categories sharing the
        // entry read it through shared and leave it unchanged.
        if (entry >= 0 && shared == nullptr) {
          entry_code[static_cast<size_t>(entry)] = picked.code;
          plan.possibilities[static_cast<size_t>(entry)] = code_value(picked.code);
        }
      }
      plans->push_back(std::move(plan));
    }
  }
  return true;
}

std::vector<uint8_t> bank_bin(const BankPlan& plan, const std::vector<uint32_t>& offsets) {
  // The header is the four letters WBNK followed by four fixed bytes. The whole file is 8 + 4 ×
  // (possibilities + offsets) bytes.
  std::vector<uint8_t> out = {'W', 'B', 'N', 'K', 1, 0, 0, 0};
  const auto put = [&](const uint32_t v) {
    // Each word is written little-endian: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // A negative possibility is stored as its two's-complement 32-bit pattern.
  for (const int32_t p : plan.possibilities) put(static_cast<uint32_t>(p));
  for (const uint32_t o : offsets) put(o);
  return out;
}

} // namespace mkdata
