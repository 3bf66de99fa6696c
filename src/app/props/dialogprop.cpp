/*
 * Loads the hints and draws one of them at random. `load` reads both languages of each row, then
 * gathers the faults of all rows before refusing the table, so one run reports them together. The
 * `getRandom` without arguments only supplies the shared random sequence and the configured
 * language to the other, which picks the row.
 */
#include "app/props/dialogprop.h"

#include <cstdint>

#include "app/config/BuildConfig.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"
#include "base/OwnRandom.h"

namespace orv::app::props {

namespace {

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): a three-byte Chinese
// character counts once, so 40 of them pass although they take 120 bytes.
std::size_t utf8Chars(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool hasWideChar(const std::string& s) {
  for (unsigned char c : s)
    if (c > 127) return true;
  return false;
}

// Without the casts, a platform with signed char would see the first byte of a Chinese character
// as negative and take it for a blank.
bool trimmed(const std::string& s) {
  return !s.empty() && static_cast<unsigned char>(s.front()) > ' ' && static_cast<unsigned char>(s.back()) > ' ';
}

}  // namespace

LoadResult<DialogProp> DialogProp::load(std::string_view text, const std::string& file) {
  using R = DialogRow;
  Schema<R> s("dialogprop", {"ID"});
  s.keyRange("ID", 1, kRows, "a hint's number");
  s.col("ID", &R::ID).pair("Dialog", &R::Dialog);
  auto result = loadTable<DialogProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const auto& row : result.table->rows()) {
    ++rowNo;
    const std::string where = "ID " + std::to_string(row.ID);
    const std::string& cn = row.Dialog.cn;
    const std::string& en = row.Dialog.en;
    if (!trimmed(cn) || !hasWideChar(cn) || utf8Chars(cn) > kMaxCnChars)
      faults.push_back(LoadError{file, rowNo, where, "Dialog_CN",
                                 "expected a Chinese hint of at most 40 characters, no blank at either end"});
    if (!trimmed(en) || hasWideChar(en) || en.size() > kMaxEnBytes)
      faults.push_back(LoadError{file, rowNo, where, "Dialog_EN",
                                 "expected an English hint of at most 120 plain characters, no blank at either end"});
  }
  if (static_cast<int>(result.table->rows().size()) != kRows)
    faults.push_back(LoadError{file, 0, "", "ID", "expected 30 hints, numbered 1 to 30"});
  if (!faults.empty()) return LoadResult<DialogProp>::failure(std::move(faults));
  return result;
}

const DialogProp& dialogprop() { return shippedTable<DialogProp>(); }

std::string getRandom(Random& random, std::string_view language) {
  const auto rows = dialogprop().rows();
  // An empty table leaves before the draw, since there is no index below 0 to pick.
  if (rows.empty()) return {};
  const auto i = static_cast<std::size_t>(random.below(static_cast<int64_t>(rows.size())));
  return rows[i].Dialog.pick(language);
}

std::string getRandom() { return getRandom(hintRandom(), config().ORVANE_LANGUAGE); }

Random& hintRandom() {
  // Built on the first call and kept, so later calls continue the sequence instead of restarting
  // it.
  static OwnRandom r("hints");
  return r.get();
}

}  // namespace orv::app::props
