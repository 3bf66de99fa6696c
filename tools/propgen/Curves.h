#pragma once
// The curve catalogue of the level-formula tables: named curves of the level
// L that authoring files write as macros and propgen expands into plain
// formula texts, so a table file never needs macro support.
//
// A cell macro stands for one curve:
//   @hit(n), @dodge(n), @decrit(n), @pen(n)   the rungs n = 1 to 4
//   @hp(a, b, c)                              a + (b + L/2) × L × c
//   @attack(a, c)                             a + (2.5 + L/10) × L × c
//   @armour(a, b)                             a + L × b
//   @crit(k)                                  k × L
//   @addhurt(x, z)                            x × L below 55, then 55x + z(L − 55)
//   @late                                     0 below 55, then 125 + 25(L − 55)
//   @vampire, @hpref, @critv, @dechurt, @deccrithurt   the common tertiaries
//   @zero                                     a formula that gives 0
//   @starsA(b), @starsB(b), @starsC(b), @steps(v1, ..., v10)
//                                             a partner's ten star steps (StarSteps.h)
// A row macro names the rungs of the tertiary columns at once:
//   "@profile": p, "@eliteProfile": p         p = 1 to 3
// and fills Hit, Dodge, PDeCrit, MDeCrit and the penetration column of the
// row's damage type (PDeArmor for MPType 1, MDeArmor for 2; the other gives 0).
//
// Every curve has a catalogue id ("hit2", "addhurt(3,24)", "late", ...), the
// name by which the tables' checks and later content refer to it. The rows of
// heroes fought as monsters name the same curves by rung counted from the
// top: H3, H2, H1 are hit1 to hit3; D3 to D1 dodge1 to dodge3; C3 to C1
// decrit1 to decrit3; A3 to A1 pen1 to pen3; A0 is zero; U1 late, U2
// addhurt(3,24) and U3 addhurt(2,25); H4, D4, C4 and A4 are hit4 to pen4.
// The shapes are no curves of the catalogue: their parameters are the row's.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::tools::propgen {

struct Curve {
  std::string id;    // unique in the catalogue
  std::string text;  // the formula text of L
};

// The curve a cell macro names, or nothing with `fault` set (an unknown
// macro, or an argument outside its rungs or pairs).
std::optional<Curve> cellMacro(const std::string& macro, std::string& fault);

// The cells a row macro fills, by column, for a row of that damage type; or
// nothing with `fault` set.
std::optional<std::map<std::string, Curve>> rowMacro(const std::string& name, int argument, int mpType,
                                                     std::string& fault);

// Every curve of the catalogue, by id.
std::vector<Curve> catalogue();

}  // namespace orv::tools::propgen
