/*
 * Checks a table file in stages and hands back the parsed JSON with a map from expected columns to
 * cell positions. openTableDoc returns at once where later checks would have nothing sound to
 * read, such as bad syntax, a missing field or a "columns" that is not a list. Otherwise it
 * carries on, so that one run reports many faults, all added through addLoadError. The cell
 * positions can be relied on only when the error list is empty.
 */
#include "app/props/core/TableDoc.h"

#include <map>

#include "app/props/core/ParseFault.h"
#include "platform/JsonDescribe.h"

namespace orv::app::props {

std::string tooLarge(std::size_t bytes) {
  return "the file has " + std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxTableFileBytes) +
         " a table file may have";
}

void addLoadError(std::vector<LoadError>& errors, LoadError e) {
  if (errors.size() < kMaxErrorsPerFile) {
    errors.push_back(std::move(e));
  } else if (errors.size() == kMaxErrorsPerFile) {
    // With this entry the list holds 26: 25 faults and the summary. From then on neither branch
    // matches, so later faults are dropped.
    errors.push_back(LoadError{e.file, 0, "", "", "more faults not listed"});
  }
}

TableDoc openTableDoc(std::string_view text, const std::string& file, const std::string& table,
                      const std::vector<std::string>& keys,
                      const std::vector<std::pair<std::string, ColumnType>>& columns) {
  TableDoc doc;
  auto fault = [&](std::string msg, int row = 0, std::string column = {}) {
    addLoadError(doc.errors, LoadError{file, row, "", std::move(column), std::move(msg)});
  };
  if (text.size() > kMaxTableFileBytes) {
    fault(tooLarge(text.size()));
    return doc;
  }
  // The last argument turns exceptions off: bad syntax gives a discarded value, which is tested
  // next. The slower search for the place of the fault then runs only for a broken file.
  doc.root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.root.is_discarded()) {
    ParseFault where = locateParseFault(text);
    fault("not valid JSON (" + where.message + ")", where.row, where.column);
    return doc;
  }
  if (!doc.root.is_object()) {
    fault("a table file must be a JSON object");
    return doc;
  }
  for (const char* field : {"table", "keys", "columns", "rows"})
    if (!doc.root.contains(field)) fault(std::string("missing \"") + field + "\"");
  // The lookups below use operator[] on a non-const object, which would insert a null for a
  // missing field, so they must not run unless all four exist.
  if (!doc.errors.empty()) return doc;

  if (auto it = doc.root.find("content"); it != doc.root.end()) {
    bool fits = it->is_string() && !it->get_ref<const std::string&>().empty() &&
                it->get_ref<const std::string&>().size() <= kMaxContentVersionBytes;
    if (fits)
      for (unsigned char ch : it->get_ref<const std::string&>()) fits = fits && ch >= 0x20 && ch < 0x7f;
    if (fits) doc.content = it->get<std::string>();
    else
      fault("\"content\" must be a version text of 1 to " + std::to_string(kMaxContentVersionBytes) +
            " printable characters, found " + describeJson(*it));
  }

  const auto& name = doc.root["table"];
  if (!name.is_string() || name.get<std::string>() != table)
    fault("\"table\" must be \"" + table + "\", found " + describeJson(name));
  const auto& declaredKeys = doc.root["keys"];
  std::vector<std::string> keyNames;
  if (declaredKeys.is_array())
    for (const auto& k : declaredKeys)
      if (k.is_string()) keyNames.push_back(k.get<std::string>());
  // The size test catches entries that were skipped because they are not strings: ["ID", 5] leaves
  // keyNames as ["ID"], which could equal `keys`, but 1 is not 2. The order of the keys counts
  // too.
  if (!declaredKeys.is_array() || keyNames.size() != declaredKeys.size() || keyNames != keys) {
    std::string want = nlohmann::json(keys).dump();
    fault("\"keys\" must be " + want + ", found " + describeJson(declaredKeys));
  }

  const auto& decls = doc.root["columns"];
  if (!decls.is_array()) {
    fault("\"columns\" must be a list");
    return doc;
  }
  std::map<std::string, std::size_t> declaredAt;
  // The index counts faulty declarations as well, so it stays equal to the cell's place in a row.
  for (std::size_t i = 0; i < decls.size(); ++i) {
    const auto& d = decls[i];
    auto nameIt = d.is_object() ? d.find("name") : d.end();
    if (!d.is_object() || nameIt == d.end() || !nameIt->is_string()) {
      fault("column " + std::to_string(i + 1) + " must be an object with a \"name\"");
      continue;
    }
    std::string colName = nameIt->get<std::string>();
    if (!declaredAt.emplace(colName, i).second) fault("declared twice", 0, colName);
  }
  // 0 is only a filler for columns not found; each of those also adds a fault.
  doc.position.assign(columns.size(), 0);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const auto& [colName, type] = columns[c];
    auto it = declaredAt.find(colName);
    if (it == declaredAt.end()) {
      fault("missing from the file (the client reads it as " + type.describe() + ")", 0, colName);
      continue;
    }
    // If the code expects ID, HP and the file declares HP, ID, position becomes {1, 0}.
    doc.position[c] = it->second;
    std::string err;
    auto declared = parseColumnType(decls[it->second], err);
    if (!declared) fault(err, 0, colName);
    else if (!(*declared == type))
      fault("declared as " + declared->describe() + ", the client reads " + type.describe(), 0, colName);
    // Matched names are taken out, so what is left after the loop are columns the table does not
    // know.
    declaredAt.erase(it);
  }
  for (const auto& [colName, at] : declaredAt) fault("not a column of this table", 0, colName);

  const auto& rows = doc.root["rows"];
  if (!rows.is_array()) {
    fault("\"rows\" must be a list");
    return doc;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows are measured against the file's own column count. As every stored position is below
    // that count, cell() stays inside a row that passes here.
    if (!rows[r].is_array() || rows[r].size() != decls.size())
      fault("must be a list of " + std::to_string(decls.size()) + " cells, found " +
                (rows[r].is_array() ? std::to_string(rows[r].size()) + " cells" : rows[r].type_name()),
            static_cast<int>(r + 1));
  }
  return doc;
}

}  // namespace orv::app::props
