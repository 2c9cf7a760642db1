// The commentary banks: which words each category clip of each bank says and
// which possibility codes its BIN file carries, chosen from the wording so
// that, across the banks of a voice, every code of every category occurs.
#pragma once

#include "tools/mkdata/commentary_lines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mkdata {

enum BankKind { BANK_PRIMARY = 0, BANK_SECONDARY = 1, BANK_EXPERT = 2, BANK_KINDS = 3 };

struct BankShape {
  const char* heading; // wording group prefix: "PRIMARY", "SECONDARY", "EXPERT"
  const char* voice;   // "lead", "second", "expert"
  int categories;      // clips of the BNK
  int possibilities;   // words of the BIN before the offsets
  const int* entry_of; // per category: its possibility entry, or -1
};
extern const BankShape BANK_SHAPES[BANK_KINDS];

inline constexpr int PRIMARY_NO_SLOT = 23; // the category the engine never fills

struct BankPlan {
  std::string path;                   // game path without extension, "\SOUND\BANKS\PRI\FIFTY2"
  int kind;                           // BankKind
  std::vector<std::string> words;     // per category; empty = a clip never played
  std::vector<int32_t> possibilities; // the BIN's possibility values
};

// Every bank the game can load, in the order the director's table names them,
// then the expert banks it names directly.
std::vector<std::string> all_bank_paths(int kind);

// Plans every bank of every kind; false with the reason on stderr when the
// wording lacks a category.
bool plan_banks(const std::vector<WordingGroup>& wording, std::vector<BankPlan>* plans);

// The BIN file: an 8-byte header, the possibility values, the clip offsets.
std::vector<uint8_t> bank_bin(const BankPlan& plan, const std::vector<uint32_t>& offsets);

} // namespace mkdata
