/*
 * Builds one table file from a folder of authoring files. generate reads defaults.json into
 * columns, keys and key sets, lets baseline.json replace defaults, then goes through the other
 * JSON files in name order, expanding macros, checking cells and gathering the rows in a map by
 * key. Faults are collected rather than thrown, so one run can report many of them, and they keep
 * the table from being rendered. The rendered text is then read by the table's own loader, where
 * there is one, and a refusal there drops the text again.
 */
#include "PropGen.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Curves.h"
#include "app/props/TableRegistry.h"
#include "app/props/core/CellReaders.h"
#include "app/props/core/ColumnType.h"

namespace orv::tools::propgen {
namespace {

namespace fs = std::filesystem;
namespace props = orv::app::props;
using Doc = nlohmann::ordered_json;

// Authoring files are small; one far larger is no authoring file.
constexpr std::uintmax_t kMaxAuthoringBytes = 4u << 20;

struct Column {
  std::string name;
  props::ColumnType type;
  Doc declaration;  // as the table file writes it (no default)
  // Already expanded when it comes from defaults.json, and replaced by the baseline's cell where
  // there is one.
  Doc fallback;     // the default cell
};

struct KeySet {
  std::vector<std::pair<int, int>> units;
  std::vector<int> indices;  // empty for a table of one key
};

// Filled by readDefaults and changed only by readBaseline; after that generate treats it as fixed,
// which lets the rows hold just the cells they were given.
struct Defaults {
  std::string table;
  std::string content;
  std::vector<std::string> keys;
  std::vector<KeySet> keySets;
  std::vector<Column> columns;
};

// Holds only the cells that the row or its row macros gave; render takes the rest from the
// columns. The file is kept to name the source in later faults.
struct Row {
  std::string file;
  std::map<std::string, Doc> cells;
};

std::optional<Doc> readJson(const fs::path& path, std::vector<std::string>& faults) {
  std::error_code ec;
  // The size is asked before the file is read, so an oversized one is refused without loading it.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    faults.push_back(path.string() + ": cannot be read");
    return std::nullopt;
  }
  if (size > kMaxAuthoringBytes) {
    faults.push_back(path.string() + ": " + std::to_string(size) + " bytes, more than an authoring file may have");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  Doc doc = Doc::parse(ss.str(), nullptr, false);
  if (doc.is_discarded()) {
    faults.push_back(path.string() + ": not valid JSON");
    return std::nullopt;
  }
  return doc;
}

// The cell read into the field its kind fills; an empty text when it fits.
std::string cellFault(const nlohmann::json& cell, const props::ColumnType& type) {
  using K = props::ColumnKind;
  // Apart from Record, the cases read into a throw-away variable of the type that fits the kind,
  // just for the message readCell returns. A new kind needs a case here, or its cells end at the
  // refusal after the switch.
  switch (type.kind) {
    case K::Int: {
      int v = 0;
      return props::readCell(cell, v, type);
    }
    case K::Number: {
      double v = 0;
      return props::readCell(cell, v, type);
    }
    case K::Text: {
      std::string v;
      return props::readCell(cell, v, type);
    }
    case K::IntList: {
      std::vector<int> v;
      return props::readCell(cell, v, type);
    }
    case K::NumberList: {
      std::vector<double> v;
      return props::readCell(cell, v, type);
    }
    case K::Level: {
      props::LevelFormula v;
      return props::readCell(cell, v, type);
    }
    case K::Formula: {
      props::ArgsFormula v;
      return props::readCell(cell, v, type);
    }
    case K::FormulaText: {
      props::FormulaText v;
      return props::readCell(cell, v, type);
    }
    case K::Segments: {
      props::SegmentTemplate v;
      return props::readCell(cell, v, type);
    }
    case K::Pieces: {
      props::PieceTemplate v;
      return props::readCell(cell, v, type);
    }
    case K::Joined: {
      props::JoinedTemplate v;
      return props::readCell(cell, v, type);
    }
    case K::Record: {
      // Which fields a record takes is its column's own; the table's loader checks them.
      if (!(cell.is_object() || cell.is_null())) return "expected a record (an object)";
      // A field an author marks "ZDY" is computed by its hook: the loader
      // lets a lone "ZDY" through (it gives nothing at run time), but an
      // authoring file that forgets the hook is refused.
      if (cell.is_object())
        for (const char* field : {"keepTime", "p1", "p2", "p3"}) {
          // {"p1": "ZDY"} is refused, while the same record with a "p1p" field passes; only the
          // presence of the hook is looked at, not its content.
          auto it = cell.find(field);
          if (it != cell.end() && it->is_string() && it->get<std::string>() == "ZDY" &&
              !cell.contains(std::string(field) + "p"))
            return std::string("\"") + field + "\" holds \"ZDY\" but its hook \"" + field + "p\" is not given";
        }
      return {};
    }
  }
  return "a column kind propgen does not know";
}

// Authoring values are ordered_json, which keeps their fields in the written order, while the cell
// and column readers are given plain json; going through text converts one into the other.
nlohmann::json plain(const Doc& d) { return nlohmann::json::parse(d.dump()); }

// A formula cell written as a curve macro ("@hit(2)") becomes the curve's
// formula text; any other cell stays as written. False with `fault` set for
// a macro the catalogue does not hold.
bool expandCell(const props::ColumnType& type, Doc& cell, std::string& fault) {
  using K = props::ColumnKind;
  // In a column of another kind, a text that begins with @ is just a text.
  if (type.kind != K::Level && type.kind != K::Formula && type.kind != K::FormulaText) return true;
  if (!cell.is_string()) return true;
  const std::string text = cell.get<std::string>();
  if (text.empty() || text[0] != '@') return true;
  std::optional<Curve> curve = cellMacro(text, fault);
  if (!curve) return false;
  // The result is not checked here; both callers pass it to cellFault next.
  cell = curve->text;
  return true;
}

std::optional<Defaults> readDefaults(const fs::path& folder, std::vector<std::string>& faults) {
  const fs::path path = folder / "defaults.json";
  std::optional<Doc> doc = readJson(path, faults);
  if (!doc) return std::nullopt;
  const std::string where = path.string() + ": ";
  // Returns nullopt so that a failing check can record its message and leave readDefaults in one
  // statement; the first fault therefore ends the reading.
  auto fault = [&](const std::string& msg) {
    faults.push_back(where + msg);
    return std::nullopt;
  };
  if (!doc->is_object()) return fault("must be an object");
  // Unknown fields are refused, so a misspelt "keySets" can't silently lift the limit on keys.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "table" && it.key() != "content" && it.key() != "keys" && it.key() != "keySets" &&
        it.key() != "columns")
      return fault("\"" + it.key() + "\" is not a field of a table's defaults");
  Defaults d;
  if (!doc->contains("table") || !(*doc)["table"].is_string()) return fault("\"table\" must be the table's name");
  d.table = (*doc)["table"].get<std::string>();
  // generate reports the table under its folder's name, so the two have to agree.
  if (d.table != folder.filename().string()) return fault("\"table\" must name its folder, \"" + folder.filename().string() + "\"");
  if (doc->contains("content")) {
    if (!(*doc)["content"].is_string()) return fault("\"content\" must be a text");
    d.content = (*doc)["content"].get<std::string>();
  }
  if (!doc->contains("keys") || !(*doc)["keys"].is_array()) return fault("\"keys\" must be a list of column names");
  for (const Doc& k : (*doc)["keys"]) {
    if (!k.is_string()) return fault("\"keys\" must be a list of column names");
    d.keys.push_back(k.get<std::string>());
  }
  if (!doc->contains("columns") || !(*doc)["columns"].is_array()) return fault("\"columns\" must be a list");
  for (const Doc& c : (*doc)["columns"]) {
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || !c.contains("default"))
      return fault("each column must be an object with a \"name\" and a \"default\"");
    Column col;
    col.name = c["name"].get<std::string>();
    col.fallback = c["default"];
    col.declaration = c;
    col.declaration.erase("default");
    std::string err;
    std::optional<props::ColumnType> type = props::parseColumnType(plain(col.declaration), err);
    if (!type) return fault("column " + col.name + ": " + err);
    col.type = *type;
    // Expansion comes before the cell check, so a default may be a macro and is judged by the
    // formula it becomes.
    if (std::string bad; !expandCell(col.type, col.fallback, bad)) return fault("column " + col.name + ": the default " + bad);
    if (std::string bad = cellFault(plain(col.fallback), col.type); !bad.empty())
      return fault("column " + col.name + ": the default " + bad);
    for (const Column& earlier : d.columns)
      if (earlier.name == col.name) return fault("column " + col.name + " is declared twice");
    d.columns.push_back(std::move(col));
  }
  // Keys are looked up among the columns, so this has to follow the column loop. They must be of
  // kind Int because rows are sorted and matched by int keys.
  for (const std::string& k : d.keys) {
    auto it = std::find_if(d.columns.begin(), d.columns.end(), [&](const Column& c) { return c.name == k; });
    if (it == d.columns.end() || it->type.kind != props::ColumnKind::Int)
      return fault("key " + k + " must be a whole-number column");
  }
  if (d.keys.empty() || d.keys.size() > 2) return fault("propgen builds tables of one or two keys");
  if (doc->contains("keySets")) {
    const Doc& sets = (*doc)["keySets"];
    if (!sets.is_array()) return fault("\"keySets\" must be a list");
    for (const Doc& s : sets) {
      KeySet ks;
      // "indices" is required with two keys and refused with one, so a set can't carry a limit
      // that would be ignored.
      const bool shaped = s.is_object() && s.contains("units") && s["units"].is_array() &&
                          (d.keys.size() == 1 ? !s.contains("indices") : s.contains("indices") && s["indices"].is_array());
      if (!shaped) return fault("each key set must be {\"units\": [[first, last], ...]" +
                                std::string(d.keys.size() == 2 ? ", \"indices\": [...]}" : "}"));
      for (const Doc& r : s["units"]) {
        // [5, 5] is a range of one; a range written backwards is refused, as it would match
        // nothing.
        if (!r.is_array() || r.size() != 2 || !r[0].is_number_integer() || !r[1].is_number_integer() || r[0] > r[1])
          return fault("a key set's units are ranges [first, last]");
        ks.units.emplace_back(r[0].get<int>(), r[1].get<int>());
      }
      if (d.keys.size() == 2)
        for (const Doc& i : s["indices"]) {
          if (!i.is_number_integer()) return fault("a key set's indices are whole numbers");
          ks.indices.push_back(i.get<int>());
        }
      d.keySets.push_back(std::move(ks));
    }
  }
  return d;
}

// baseline.json, when the folder has one: {"note": text, "cells": {column: cell}},
// the cells most rows share, put in place of the columns' defaults.
bool readBaseline(const fs::path& folder, Defaults& d, std::vector<std::string>& faults) {
  const fs::path path = folder / "baseline.json";
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  std::optional<Doc> doc = readJson(path, faults);
  if (!doc) return false;
  const std::string where = path.string() + ": ";
  const bool shaped = doc->is_object() && doc->contains("cells") && (*doc)["cells"].is_object() &&
                      doc->size() == (doc->contains("note") ? 2u : 1u) &&
                      (!doc->contains("note") || (*doc)["note"].is_string());
  if (!shaped) {
    faults.push_back(where + "a baseline is {\"note\": text, \"cells\": {column: cell, ...}}");
    return false;
  }
  // The loop goes on after a bad cell; comparing the counts tells whether it added a fault to
  // those already there.
  const std::size_t before = faults.size();
  for (auto it = (*doc)["cells"].begin(); it != (*doc)["cells"].end(); ++it) {
    auto col = std::find_if(d.columns.begin(), d.columns.end(), [&](const Column& c) { return c.name == it.key(); });
    if (col == d.columns.end()) {
      faults.push_back(where + "\"" + it.key() + "\" is not a column of " + d.table);
    } else if (std::find(d.keys.begin(), d.keys.end(), col->name) != d.keys.end()) {
      faults.push_back(where + "the key " + col->name + " has no baseline");
    } else if (std::string bad = cellFault(plain(it.value()), col->type); !bad.empty()) {
      faults.push_back(where + "column " + col->name + ": " + bad);
    } else {
      // From here on the baseline's cell is the column's default for render, for the MPType lookup
      // and for the list of chosen cells.
      col->fallback = it.value();
    }
  }
  return faults.size() == before;
}

// The table file read through the client's own loader of that table, when
// it has one: a record field, value code or hook that the loader refuses is
// refused here, named by the authoring file and key of its row.
void checkWithLoader(const Defaults& d, const std::string& text, const std::map<std::string, std::string>& fileOfKey,
                     std::vector<std::string>& faults) {
  // A table with no entry here passes without this check.
  for (const props::ShippedTableEntry& t : props::shippedTables()) {
    if (t.name != d.table) continue;
    for (const props::LoadError& e : t.checkText(text, "res/props/" + d.table + ".json")) {
      auto file = fileOfKey.find(e.rowKey);
      // Rows are found by comparing rowKey with the spelling keyText gives. An error whose row key
      // is empty or unknown keeps the loader's own description.
      if (file == fileOfKey.end() || e.rowKey.empty()) {
        faults.push_back(e.describe());
        continue;
      }
      faults.push_back(file->second + ": " + e.rowKey + (e.column.empty() ? "" : ", column " + e.column) + ": " +
                       e.message);
    }
  }
}

bool keyAllowed(const Defaults& d, const std::vector<int>& key) {
  if (d.keySets.empty()) return true;
  for (const KeySet& s : d.keySets) {
    bool unit = false;
    // A set allows a key when its unit lies in one of the ranges and, with two keys, its index is
    // listed. With units [1, 5] and [10, 12] and indices 1 and 2, key (11, 2) passes, while (11,
    // 3) fails here and goes on to the next set.
    for (const auto& [first, last] : s.units) unit = unit || (key[0] >= first && key[0] <= last);
    if (!unit) continue;
    if (key.size() == 1 || std::find(s.indices.begin(), s.indices.end(), key[1]) != s.indices.end()) return true;
  }
  return false;
}

// For keys named A and B, {5, 2} gives "A 5, B 2". generate uses the same text to look up the file
// behind a loader's error, so a change of form would cut those errors off from their files.
std::string keyText(const Defaults& d, const std::vector<int>& key) {
  std::string s;
  for (std::size_t i = 0; i < key.size(); ++i) s += (i ? ", " : "") + d.keys[i] + " " + std::to_string(key[i]);
  return s;
}

// The compact form of a cell, with a blank after each comma and colon.
void write(const Doc& v, std::string& out) {
  if (v.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      write(v[i], out);
    }
    out += ']';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out += ", ";
      first = false;
      out += Doc(it.key()).dump(-1, ' ', false) + ": ";
      write(it.value(), out);
    }
    out += '}';
  } else {
    // Passing false leaves non-ASCII characters as UTF-8 instead of escaping them.
    out += v.dump(-1, ' ', false);
  }
}

std::string render(const Defaults& d, const std::map<std::vector<int>, Row>& rows) {
  std::string out = "{\n  \"table\": " + Doc(d.table).dump(-1, ' ', false) + ",\n";
  if (!d.content.empty()) out += "  \"content\": " + Doc(d.content).dump(-1, ' ', false) + ",\n";
  out += "  \"keys\": ";
  write(Doc(d.keys), out);
  out += ",\n  \"columns\": [\n";
  for (std::size_t c = 0; c < d.columns.size(); ++c) {
    out += "    ";
    write(d.columns[c].declaration, out);
    out += c + 1 < d.columns.size() ? ",\n" : "\n";
  }
  out += "  ],\n  \"rows\": [\n";
  std::size_t n = 0;
  // The map orders rows by their keys as numbers, first key first, so {1, 2} precedes {1, 10} and
  // the order doesn't depend on which file a row came from.
  for (const auto& [key, row] : rows) {
    Doc cells = Doc::array();
    // Cells carry no names in the table file: their place must match the order of the declared
    // columns, so each column gives exactly one cell.
    for (const Column& c : d.columns) {
      auto it = row.cells.find(c.name);
      cells.push_back(it != row.cells.end() ? it->second : c.fallback);
    }
    out += "    ";
    write(cells, out);
    out += ++n < rows.size() ? ",\n" : "\n";
  }
  out += "  ]\n}\n";
  return out;
}

}  // namespace

std::vector<fs::path> tableFolders(const fs::path& contentRoot) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A root that can't be opened sets ec, ends the loop at once and gives an empty list.
  for (const auto& e : fs::directory_iterator(contentRoot, ec))
    if (e.is_directory() && fs::exists(e.path() / "defaults.json")) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Hands back text only for a table without faults. A fault in the defaults or the baseline ends
// the work at once, since rows can't be judged without columns; faults in rows are collected
// across all the files, and a bad row or file is skipped so that the rest is still checked.
Generated generate(const fs::path& folder) {
  Generated g;
  g.table = folder.filename().string();
  std::optional<Defaults> d = readDefaults(folder, g.faults);
  if (!d) return g;
  if (!readBaseline(folder, *d, g.faults)) return g;

  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".json" && e.path().filename() != "defaults.json" &&
        e.path().filename() != "baseline.json")
      files.push_back(e.path());
  // Fixes the order of the faults and, for a key given twice, which file counts as the first.
  std::sort(files.begin(), files.end());

  std::map<std::vector<int>, Row> rows;
  for (const fs::path& path : files) {
    std::optional<Doc> doc = readJson(path, g.faults);
    if (!doc) continue;
    const std::string file = path.string();
    if (!doc->is_object() || doc->size() != 1 || !doc->contains("rows") || !(*doc)["rows"].is_array()) {
      g.faults.push_back(file + ": an authoring file is {\"rows\": [...]}");
      continue;
    }
    std::size_t index = 0;
    for (const Doc& r : (*doc)["rows"]) {
      ++index;
      const std::string at = file + ": row " + std::to_string(index);
      if (!r.is_object()) {
        g.faults.push_back(at + ": a row is an object of column names and cells");
        continue;
      }
      // The values follow the order of the declared keys, which keyAllowed and keyText rely on.
      std::vector<int> key;
      bool keyed = true;
      for (const std::string& k : d->keys) {
        auto it = r.find(k);
        if (it == r.end() || !it->is_number_integer()) {
          g.faults.push_back(at + ": the key " + k + " must be given as a whole number");
          keyed = false;
          break;
        }
        key.push_back(it->get<int>());
      }
      if (!keyed) continue;
      const std::string named = file + ": " + keyText(*d, key);
      if (!keyAllowed(*d, key)) {
        g.faults.push_back(named + ": the key is outside the table's key sets");
        continue;
      }
      Row row{file, {}};
      // Row macros first: they fill several columns, which the row may not
      // give again itself.
      std::map<std::string, std::string> filledBy;
      for (auto it = r.begin(); it != r.end(); ++it) {
        if (it.key().empty() || it.key()[0] != '@') continue;
        int mpType = 0;
        // The row's own MPType comes first, then the column's default, which may come from the
        // baseline. With neither a whole number, 0 remains and rowMacro refuses it.
        if (auto own = r.find("MPType"); own != r.end() && own->is_number_integer()) mpType = own->get<int>();
        else if (auto def = std::find_if(d->columns.begin(), d->columns.end(), [](const Column& c) { return c.name == "MPType"; });
                 def != d->columns.end() && def->fallback.is_number_integer())
          mpType = def->fallback.get<int>();
        std::string bad;
        std::optional<std::map<std::string, Curve>> cells;
        if (!it->is_number_integer()) bad = it.key() + " takes a whole number";
        else cells = rowMacro(it.key(), it->get<int>(), mpType, bad);
        if (!cells) {
          g.faults.push_back(named + ": " + bad);
          continue;
        }
        for (const auto& [column, curve] : *cells) {
          // filledBy also catches two row macros on one row: with @profile and @eliteProfile both
          // given, the columns of the one read second are reported.
          if (r.contains(column) || filledBy.count(column)) {
            g.faults.push_back(named + ", column " + column + ": given by " + it.key() + " and again by " +
                               (filledBy.count(column) ? filledBy[column] : std::string("the row")));
            continue;
          }
          filledBy[column] = it.key();
          row.cells.emplace(column, Doc(curve.text));
        }
      }
      // Key columns go through this loop like the others, which is how their values reach the
      // rendered row.
      for (auto it = r.begin(); it != r.end(); ++it) {
        if (!it.key().empty() && it.key()[0] == '@') continue;
        // A row's note tells its author what the row is for; the table never holds it.
        if (it.key() == "note") {
          if (!it.value().is_string()) g.faults.push_back(named + ": \"note\" must be a text");
          continue;
        }
        auto col = std::find_if(d->columns.begin(), d->columns.end(), [&](const Column& c) { return c.name == it.key(); });
        if (col == d->columns.end()) {
          g.faults.push_back(named + ": \"" + it.key() + "\" is not a column of " + d->table);
          continue;
        }
        // A copy, since expansion overwrites the cell and the document is const here.
        Doc cell = it.value();
        if (std::string bad; !expandCell(col->type, cell, bad)) {
          g.faults.push_back(named + ", column " + col->name + ": " + bad);
          continue;
        }
        if (std::string bad = cellFault(plain(cell), col->type); !bad.empty()) {
          g.faults.push_back(named + ", column " + col->name + ": " + bad);
          continue;
        }
        row.cells.emplace(it.key(), std::move(cell));
      }
      // emplace keeps the row already there, so a repeated key doesn't overwrite it; placed then
      // points at that first row and gives its file.
      auto [placed, fresh] = rows.emplace(key, std::move(row));
      if (!fresh) g.faults.push_back(named + ": the key is given again (first in " + placed->second.file + ")");
    }
  }
  // Cells with a fault were left out above and would be rendered as defaults, so the work must
  // stop before a text is made from such rows.
  if (!g.ok()) return g;

  g.text = render(*d, rows);
  std::map<std::string, std::string> fileOfKey;
  for (const auto& [key, row] : rows) fileOfKey.emplace(keyText(*d, key), row.file);
  checkWithLoader(*d, g.text, fileOfKey, g.faults);
  if (!g.ok()) {
    g.text.clear();
    return g;
  }
  for (const auto& [key, row] : rows)
    for (const Column& c : d->columns) {
      auto it = row.cells.find(c.name);
      // A cell written out but equal to its default isn't listed, and neither is a key. A row with
      // key A 5 whose Hit differs from the default adds a line such as: A 5: Hit "return 0".
      if (it == row.cells.end() || it->second == c.fallback) continue;
      if (std::find(d->keys.begin(), d->keys.end(), c.name) != d->keys.end()) continue;
      std::string cell;
      write(it->second, cell);
      g.chosen += keyText(*d, key) + ": " + c.name + " " + cell + "\n";
    }
  return g;
}

}  // namespace orv::tools::propgen
