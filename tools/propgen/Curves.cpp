/*
 * Turns macros such as "@hit(2)" into the text of a formula of L. cellMacro parses the macro, then
 * tries star steps, the rung families, the shapes with free parameters, the addhurt pairs and
 * finally the bare names; the first name that matches decides between a curve and a fault.
 * rowMacro skips that parsing and picks rungs from the profile tables. The catalogue's curves
 * other than zero get their text from piecewise, so a change there alters all of them.
 */
#include "Curves.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "StarSteps.h"

namespace orv::tools::propgen {
namespace {

// A coefficient as a formula text writes it: the shortest form that reads back.
// The catalogue's coefficients are small decimals, never in exponent form.
std::string num(double v) {
  char buf[48];
  // 1.5 prints as "2" and then as "1.5", which reads back equal and ends the loop. A value that
  // needs more than six decimals leaves rounded to six.
  for (int decimals = 0; decimals <= 6; ++decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

// Pieces of L: below the first threshold, then each later one from its start.
struct Piece {
  double from;   // the threshold the piece starts at (ignored for the first)
  double start;  // its value at the threshold (the first piece: 0)
  double slope;
};

// slope × L below t1; start + slope × (L − t) from each later threshold.
std::string piecewise(const std::vector<Piece>& p) {
  auto tail = [](const Piece& q) {
    if (q.slope == 0) return "return " + num(q.start);
    return "return " + num(q.start) + " + " + num(q.slope) + " * (L - " + num(q.from) + ")";
  };
  // At least two pieces are needed, as p[1] is read without a check. The first gives only its
  // slope, so it starts from 0. Hit rung 3 becomes "if L < 60 then return 4 * L elseif L < 75 then
  // return 240 + 8 * (L - 60) else return 360 + 10 * (L - 75) end".
  const std::string first = p[0].slope == 0 ? "return 0" : "return " + num(p[0].slope) + " * L";
  std::string s = "if L < " + num(p[1].from) + " then " + first;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (i + 1 < p.size())
      s += " elseif L < " + num(p[i + 1].from) + " then " + tail(p[i]);
    else
      s += " else " + tail(p[i]);
  }
  return s + " end";
}

// The rungs of the tertiary columns, lowest first; each lies strictly above
// the one below at every level (penetration from 55, where all start).
constexpr int kRungs = 4;
using Rungs = std::array<std::vector<Piece>, kRungs>;
// Each start repeats what the piece before reaches at the threshold, so the curve has no jump: in
// rung 3, 4 * 60 = 240 and 240 + 8 * 15 = 360. Changing a slope means recomputing the starts after
// it.
const Rungs kHit = {{
    {{0, 0, 2}, {60, 120, 3}},
    {{0, 0, 3}, {60, 180, 6}},
    {{0, 0, 4}, {60, 240, 8}, {75, 360, 10}},
    {{0, 0, 6}, {60, 360, 10}, {75, 510, 14}},
}};
const Rungs kDodge = {{
    {{0, 0, 1.5}, {60, 90, 2}},
    {{0, 0, 2}, {60, 120, 4}},
    {{0, 0, 2.5}, {60, 150, 5}, {75, 225, 6.5}},
    {{0, 0, 4}, {60, 240, 6.5}, {75, 337.5, 9}},
}};
const Rungs kDeCrit = {{
    {{0, 0, 3}, {60, 180, 6}},
    {{0, 0, 4}, {60, 240, 8}, {75, 360, 10}},
    {{0, 0, 6}, {60, 360, 10}, {75, 510, 14}},
    {{0, 0, 8}, {60, 480, 14}, {75, 690, 20}},
}};
// Penetration jumps at 55, from 0 to its start, and joins without a jump only at 75: 100 + 5 * 20
// = 200.
const Rungs kPen = {{
    {{0, 0, 0}, {55, 100, 5}, {75, 200, 15}},
    {{0, 0, 0}, {55, 150, 8}, {75, 310, 20}},
    {{0, 0, 0}, {55, 180, 10}, {75, 380, 25}},
    {{0, 0, 0}, {55, 200, 15}, {75, 500, 30}},
}};

// 0 below 55, then start + slope × (L − 55).
std::string fromFiftyFive(double start, double slope) { return piecewise({{0, 0, 0}, {55, start, slope}}); }

struct Common {
  const char* name;
  double start, slope;
};
constexpr Common kCommon[] = {
    {"vampire", 60, 4}, {"hpref", 200, 80}, {"critv", 75, 15}, {"dechurt", 125, 25}, {"deccrithurt", 75, 15},
};

// The AddHurt pairs (x, z): the larger x with the smaller z.
constexpr std::pair<double, double> kPairs[] = {{1.5, 26}, {2, 25}, {3, 24}, {4, 22},
                                                {6, 19},   {8, 16}, {10, 13}, {12, 10}};

// The rungs (Hit, Dodge, de-crit, penetration) of each profile.
constexpr std::array<std::array<int, 4>, 3> kProfiles = {{{1, 2, 2, 1}, {1, 1, 1, 1}, {2, 1, 1, 2}}};
// Each entry is one rung above the one in the same place of kProfiles.
constexpr std::array<std::array<int, 4>, 3> kEliteProfiles = {{{2, 3, 3, 2}, {2, 2, 2, 2}, {3, 2, 2, 3}}};

// n counts from 1 and is not checked here; the callers pass 1 to 4.
Curve rung(const char* column, const Rungs& rungs, int n) {
  return Curve{std::string(column) + std::to_string(n), piecewise(rungs[static_cast<std::size_t>(n - 1)])};
}

// The second piece starts at 55 * x, where the first one ends: (3, 24) gives 3 * L and then 165 +
// 24 * (L - 55).
Curve addHurt(double x, double z) {
  return Curve{"addhurt(" + num(x) + "," + num(z) + ")", piecewise({{0, 0, x}, {55, 55 * x, z}})};
}

Curve zero() { return Curve{"zero", "return 0"}; }

// The macro's name and its arguments; false when it is not of the form
// @name or @name(a, b, ...).
bool parse(const std::string& macro, std::string& name, std::vector<double>& args) {
  if (macro.size() < 2 || macro[0] != '@') return false;
  const std::size_t open = macro.find('(');
  // In "@hit(2)" the bracket is at 4, so three characters are taken from position 1, "hit"; the
  // inner text is then 7 - 4 - 2 = 1 character long.
  name = macro.substr(1, open == std::string::npos ? std::string::npos : open - 1);
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  if (open == std::string::npos) return true;
  if (macro.back() != ')') return false;
  std::string inner = macro.substr(open + 1, macro.size() - open - 2);
  std::size_t at = 0;
  // Using <= lets an empty last part be seen: "@hit()" and "@hit(1,)" both reach strtod with no
  // text and are refused.
  while (at <= inner.size()) {
    std::size_t comma = inner.find(',', at);
    std::string part = inner.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    const char* begin = part.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v)) return false;
    // strtod itself skips blanks in front; only spaces may follow the number, so "2x" is refused.
    for (const char* c = end; *c; ++c)
      if (*c != ' ') return false;
    args.push_back(v);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return true;
}

// The shapes of a monster row's primary columns, with the row's own
// parameters: nothing and no fault when `name` is no shape.
std::optional<Curve> shapeMacro(const std::string& macro, const std::string& name, const std::vector<double>& args,
                                std::string& fault) {
  struct Shape {
    const char* name;
    const char* parameters;
    std::size_t count;
  } const shapes[] = {{"hp", "a, b, c", 3}, {"attack", "a, c", 2}, {"armour", "a, b", 2}, {"crit", "k", 1}};
  for (const Shape& s : shapes) {
    if (name != s.name) continue;
    if (args.size() != s.count) {
      fault = "\"" + macro + "\": @" + name + " takes the parameters (" + s.parameters + ")";
      return std::nullopt;
    }
    // The id is built from the numbers, not from the macro's text, so "@hp(1, 2.0, 3)" and
    // "@hp(1,2,3)" share the id "hp(1,2,3)".
    std::string id = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) id += (i ? "," : "") + num(args[i]);
    id += ")";
    std::string text;
    if (name == "hp") text = "return " + num(args[0]) + " + (" + num(args[1]) + " + L / 2) * L * " + num(args[2]);
    else if (name == "attack") text = "return " + num(args[0]) + " + (2.5 + L / 10) * L * " + num(args[1]);
    else if (name == "armour") text = "return " + num(args[0]) + " + L * " + num(args[1]);
    else text = "return L * " + num(args[0]);
    return Curve{id, text};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Curve> cellMacro(const std::string& macro, std::string& fault) {
  std::string name;
  std::vector<double> args;
  if (!parse(macro, name, args)) {
    fault = "\"" + macro + "\" is no curve macro (@name or @name(arguments))";
    return std::nullopt;
  }
  if (isStarStepMacro(name)) return starStepMacro(macro, name, args, fault);
  struct Family {
    const char* name;
    const Rungs* rungs;
  } const families[] = {{"hit", &kHit}, {"dodge", &kDodge}, {"decrit", &kDeCrit}, {"pen", &kPen}};
  for (const Family& f : families) {
    if (name != f.name) continue;
    // Arguments are doubles, so the floor test keeps out a rung such as 1.5, which the cast to int
    // would cut down to 1.
    if (args.size() != 1 || args[0] != std::floor(args[0]) || args[0] < 1 || args[0] > kRungs) {
      fault = "\"" + macro + "\": @" + name + " takes a rung of 1 to 4";
      return std::nullopt;
    }
    return rung(f.name, *f.rungs, static_cast<int>(args[0]));
  }
  // A set fault ends the search here, so the caller must pass fault in empty; leftover text would
  // make the names tested below return nothing without a message of their own.
  if (std::optional<Curve> s = shapeMacro(macro, name, args, fault); s || !fault.empty()) return s;
  if (name == "addhurt") {
    // Exact comparison works because the literal 1.5 and the text "1.5" convert to the same
    // double. A pair must match as a whole, so (1.5, 25) is refused.
    if (args.size() == 2)
      for (const auto& [x, z] : kPairs)
        if (x == args[0] && z == args[1]) return addHurt(x, z);
    fault = "\"" + macro + "\": @addhurt takes one of the pairs (1.5, 26), (2, 25), (3, 24), (4, 22), (6, 19), "
            "(8, 16), (10, 13), (12, 10)";
    return std::nullopt;
  }
  // For curves without parameters: "@late" passes, "@late(3)" sets the fault.
  auto bare = [&](Curve c) -> std::optional<Curve> {
    if (!args.empty() || macro.find('(') != std::string::npos) {
      fault = "\"" + macro + "\": @" + name + " takes no arguments";
      return std::nullopt;
    }
    return c;
  };
  if (name == "late") return bare(Curve{"late", fromFiftyFive(125, 25)});
  if (name == "zero") return bare(zero());
  for (const Common& c : kCommon)
    if (name == c.name) return bare(Curve{c.name, fromFiftyFive(c.start, c.slope)});
  fault = "\"" + macro + "\": @" + name + " is not a curve of the catalogue";
  return std::nullopt;
}

std::optional<std::map<std::string, Curve>> rowMacro(const std::string& name, int argument, int mpType,
                                                     std::string& fault) {
  const std::array<std::array<int, 4>, 3>* table = nullptr;
  if (name == "@profile") table = &kProfiles;
  else if (name == "@eliteProfile") table = &kEliteProfiles;
  if (!table) {
    fault = "\"" + name + "\" is not a row macro (@profile or @eliteProfile)";
    return std::nullopt;
  }
  if (argument < 1 || argument > 3) {
    fault = name + " takes a profile of 1, 2 or 3, found " + std::to_string(argument);
    return std::nullopt;
  }
  if (mpType != 1 && mpType != 2) {
    fault = name + " needs the row's MPType, 1 or 2, to place its penetration";
    return std::nullopt;
  }
  // @profile 3 with MPType 2 reads {2, 1, 1, 2}: hit2, dodge1, decrit1 in both de-crit columns,
  // pen2 in MDeArmor and zero in PDeArmor.
  const std::array<int, 4>& r = (*table)[static_cast<std::size_t>(argument - 1)];
  std::map<std::string, Curve> cells;
  cells["Hit"] = rung("hit", kHit, r[0]);
  cells["Dodge"] = rung("dodge", kDodge, r[1]);
  cells["PDeCrit"] = rung("decrit", kDeCrit, r[2]);
  cells["MDeCrit"] = cells["PDeCrit"];
  cells[mpType == 1 ? "PDeArmor" : "MDeArmor"] = rung("pen", kPen, r[3]);
  cells[mpType == 1 ? "MDeArmor" : "PDeArmor"] = zero();
  return cells;
}

// Built by the same helpers as cellMacro, so ids and texts agree. A new entry in kPairs or kCommon
// shows up by itself, while a curve that cellMacro handles by its own name, as it does late, must
// be added here too.
std::vector<Curve> catalogue() {
  std::vector<Curve> all;
  for (int n = 1; n <= kRungs; ++n) {
    all.push_back(rung("hit", kHit, n));
    all.push_back(rung("dodge", kDodge, n));
    all.push_back(rung("decrit", kDeCrit, n));
    all.push_back(rung("pen", kPen, n));
  }
  for (const auto& [x, z] : kPairs) all.push_back(addHurt(x, z));
  all.push_back(Curve{"late", fromFiftyFive(125, 25)});
  for (const Common& c : kCommon) all.push_back(Curve{c.name, fromFiftyFive(c.start, c.slope)});
  all.push_back(zero());
  return all;
}

}  // namespace orv::tools::propgen
