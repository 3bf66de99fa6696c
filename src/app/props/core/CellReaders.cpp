/*
 * Converts single JSON cells into the typed fields of a table row, with one readCell overload for
 * each field type. Formula cells go through compileInto, which looks in the cache of the innermost
 * FormulaShareScope on this thread before compiling. Template cells are built item by item, and
 * their formula references are parsed by readRef, which stores column name and keys without
 * looking the column up. A fault is returned as text and ends the cell at once, so a list or
 * template may then be partly filled.
 */
#include "app/props/core/CellReaders.h"

#include <climits>
#include <cmath>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "platform/JsonDescribe.h"

namespace orv::app::props {

// Maps the keys built by shareKey to compiled formulas. Only successful compilations are entered.
struct FormulaShareScope::Cache {
  std::unordered_map<std::string, FormulaPtr> compiled;
};

namespace {

using nlohmann::json;

// The cache in use on this thread, or null when no scope is alive, in which case each formula cell
// is compiled on its own. The scope owns the cache; this pointer only borrows it.
thread_local FormulaShareScope::Cache* activeFormulaShare = nullptr;

// The text and everything of the signature that changes what it compiles to.
std::string shareKey(const std::string& text, const FormulaSignature& sig) {
  // The separators keep different signatures apart: the argument lists {"ab"} and {"a", "b"} would
  // give the same key if the names were simply joined. A new signature member that affects
  // compilation must be added here, or formulas would be shared wrongly.
  std::string key = text;
  key += '\0';
  for (const std::string& a : sig.args) key += a + '\x1f';
  key += std::to_string(sig.maxResults) + ':' + std::to_string(static_cast<int>(sig.results));
  return key;
}

std::string expected(const char* what, const json& found) {
  return std::string("expected ") + what + ", found " + describeJson(found, 37);
}

bool wholeNumber(const json& j, int& out) {
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Accepts a float with no fraction, so 3.0 reads as 3. The comparison is negated so that NaN,
    // which equals nothing, is refused; infinities fail the range test.
    if (!(d == std::floor(d)) || d < INT_MIN || d > INT_MAX) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

// The cell must already be known to be a text, because get<std::string> throws on other kinds; the
// callers check this first. The same text under another signature is compiled again.
std::string compileInto(const json& cell, const ColumnType& type, FormulaPtr& out) {
  const auto text = cell.get<std::string>();
  std::string key;
  if (activeFormulaShare) {
    key = shareKey(text, type.signature);
    if (auto it = activeFormulaShare->compiled.find(key); it != activeFormulaShare->compiled.end()) {
      out = it->second;
      return {};
    }
  }
  CompiledFormula c = Formula::compile(text, type.signature);
  if (!c.formula) return "formula does not compile (" + c.error->describe() + ")";
  out = std::move(c.formula);
  // The key was built only if a scope was active, so it is moved under the same condition. The
  // output keeps its own pointer to the formula stored here.
  if (activeFormulaShare) activeFormulaShare->compiled.emplace(std::move(key), out);
  return {};
}

// Appends to ref.keys, so the caller must pass a fresh reference. "keys" may be left out but may
// not be an empty list, hence empty keys in the result mean that none were written.
std::string readRef(const json& j, FormulaRef& ref) {
  auto col = j.find("formula");
  if (col == j.end() || !col->is_string()) return "a formula reference needs \"formula\", a column name";
  ref.column = col->get<std::string>();
  if (auto keys = j.find("keys"); keys != j.end()) {
    if (!keys->is_array() || keys->empty()) return "\"keys\" of a formula reference must be a list of whole numbers";
    for (const auto& k : *keys) {
      int v = 0;
      if (!wholeNumber(k, v)) return "\"keys\" of a formula reference must be a list of whole numbers";
      ref.keys.push_back(v);
    }
  }
  // Refusing other names turns a misspelt "keys" into a fault instead of a reference that silently
  // lacks its keys.
  for (const auto& [name, value] : j.items())
    if (name != "formula" && name != "keys") return "unknown field \"" + name + "\" in a formula reference";
  return {};
}

}  // namespace

std::string readCell(const json& cell, int& out, const ColumnType&) {
  return wholeNumber(cell, out) ? std::string() : expected("a whole number", cell);
}

std::string readCell(const json& cell, double& out, const ColumnType&) {
  if (!cell.is_number()) return expected("a number", cell);
  out = cell.get<double>();
  return {};
}

std::string readCell(const json& cell, std::string& out, const ColumnType&) {
  if (!cell.is_string()) return expected("a text", cell);
  out = cell.get<std::string>();
  return {};
}

// A fault describes the whole list, not the element that caused it. An empty list is accepted.
std::string readCell(const json& cell, std::vector<int>& out, const ColumnType&) {
  if (!cell.is_array()) return expected("a list of whole numbers", cell);
  out.clear();
  for (const auto& e : cell) {
    int v = 0;
    if (!wholeNumber(e, v)) return expected("a list of whole numbers", cell);
    out.push_back(v);
  }
  return {};
}

std::string readCell(const json& cell, std::vector<double>& out, const ColumnType&) {
  if (!cell.is_array()) return expected("a list of numbers", cell);
  out.clear();
  for (const auto& e : cell) {
    if (!e.is_number()) return expected("a list of numbers", cell);
    out.push_back(e.get<double>());
  }
  return {};
}

// A number becomes a constant formula without compiling; a text is compiled with the signature of
// the column. The output is assigned only on success, so a failed compilation leaves it unchanged.
std::string readCell(const json& cell, LevelFormula& out, const ColumnType& type) {
  if (cell.is_number()) {
    out = LevelFormula(cell.get<double>());
    return {};
  }
  if (!cell.is_string()) return expected("a number or a formula text", cell);
  FormulaPtr f;
  std::string err = compileInto(cell, type, f);
  if (err.empty()) out = LevelFormula(std::move(f));
  return err;
}

std::string readCell(const json& cell, ArgsFormula& out, const ColumnType& type) {
  if (cell.is_number()) {
    out = ArgsFormula(cell.get<double>());
    return {};
  }
  if (!cell.is_string()) return expected("a number or a formula text", cell);
  FormulaPtr f;
  std::string err = compileInto(cell, type, f);
  if (err.empty()) out = ArgsFormula(std::move(f));
  return err;
}

// A plain number is refused here, unlike in the two formula overloads above, because this type
// keeps the source text together with the compiled formula.
std::string readCell(const json& cell, FormulaText& out, const ColumnType& type) {
  if (!cell.is_string()) return expected("a formula text", cell);
  FormulaPtr f;
  std::string err = compileInto(cell, type, f);
  if (err.empty()) out = FormulaText(cell.get<std::string>(), std::move(f));
  return err;
}

// A list of lists: the outer level holds segments, the inner one the items of a segment. Order is
// kept, and an empty segment is stored as such.
std::string readCell(const json& cell, SegmentTemplate& out, const ColumnType&) {
  if (!cell.is_array()) return expected("a list of segments", cell);
  out.segments.clear();
  for (const auto& seg : cell) {
    if (!seg.is_array()) return expected("a segment (a list of texts, numbers and formula references)", seg);
    std::vector<SegmentTemplate::Item> items;
    for (const auto& item : seg) {
      if (item.is_string()) {
        items.emplace_back(item.get<std::string>());
      } else if (item.is_number()) {
        items.emplace_back(item.get<double>());
      } else if (item.is_object()) {
        FormulaRef ref;
        if (auto err = readRef(item, ref); !err.empty()) return err;
        items.emplace_back(std::move(ref));
      } else {
        return expected("a text, a number or a formula reference", item);
      }
    }
    out.segments.push_back(std::move(items));
  }
  return {};
}

std::string readCell(const json& cell, PieceTemplate& out, const ColumnType&) {
  if (!cell.is_array()) return expected("a list of texts", cell);
  out.pieces.clear();
  for (const auto& p : cell) {
    if (!p.is_string()) return expected("a list of texts", cell);
    out.pieces.push_back(p.get<std::string>());
  }
  return {};
}

std::string readCell(const json& cell, JoinedTemplate& out, const ColumnType&) {
  if (!cell.is_array()) return expected("a list of template parts", cell);
  out.parts.clear();
  for (const auto& part : cell) {
    if (part.is_string()) {
      out.parts.emplace_back(part.get<std::string>());
    } else if (part.is_object() && part.contains("arg")) {
      int pos = 0;
      // An object with "arg" is always treated as an argument reference and may hold nothing else.
      // {"arg": 2} names the second argument, while {"arg": 2, "formula": "x"} is refused here and
      // never reaches readRef.
      if (part.size() != 1 || !wholeNumber(*part.find("arg"), pos) || pos < 1 || pos > 6)
        return expected("an argument reference {\"arg\": 1 to 6}", part);
      out.parts.emplace_back(JoinedTemplate::Arg{pos});
    } else if (part.is_object()) {
      FormulaRef ref;
      if (auto err = readRef(part, ref); !err.empty()) return err;
      out.parts.emplace_back(std::move(ref));
    } else {
      return expected("a text, an argument reference or a formula reference", part);
    }
  }
  return {};
}

// The outer cache is remembered, not searched: a nested scope starts empty.
FormulaShareScope::FormulaShareScope() : cache_(std::make_unique<Cache>()), previous_(activeFormulaShare) {
  activeFormulaShare = cache_.get();
}

// Runs before cache_ is freed, so the thread's pointer never refers to a dead cache. Scopes must
// end on the thread that began them, in reverse order, or the wrong cache would be restored.
FormulaShareScope::~FormulaShareScope() { activeFormulaShare = previous_; }

}  // namespace orv::app::props
