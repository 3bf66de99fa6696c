/*
 * Loads the mail templates and refuses a table whose texts would leave a mail without words. The
 * schema limits the type numbers and parses the bodies into parts; load then tests the six texts
 * of each row and looks for types that have no row. Bodies are judged by their fixed text alone,
 * because the slots are filled only when a mail is shown.
 */
#include "app/props/mailcontentprop.h"

#include <variant>

#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableLoader.h"

namespace orv::app::props {

// Works byte by byte, so any letter, sign or non-ASCII byte ends it with false. "12 3" gives true;
// an empty or blank text gives false, as no digit was seen.
bool isDigitsOnlyText(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != ' ' && c != '\t' && c != '\n') return false;
  }
  return digit;
}

namespace {

// The fixed text of a body, its slots left out.
std::string mailBodyLiterals(const JoinedTemplate& body) {
  std::string out;
  for (const auto& part : body.parts)
    if (const auto* text = std::get_if<std::string>(&part)) out += *text;
  return out;
}

}  // namespace

LoadResult<MailContentProp> MailContentProp::load(std::string_view text, const std::string& file) {
  using R = MailContentRow;
  Schema<R> s("mailcontentprop", {"TypeID"});
  // The two ranges leave out type 7: 5 to 6 and 8 to 35.
  s.keyRanges("TypeID", {{kFirstType, kTypeWithoutRow - 1}, {kTypeWithoutRow + 1, kLastType}},
              "a mail type with a template");
  s.col("TypeID", &R::TypeID)
      .pair("Sender", &R::Sender, PairNaming::BareChinese)
      .pair("Title", &R::Title, PairNaming::BareChinese)
      .pair("Content", &R::Content, PairNaming::BareChinese);
  auto result = loadTable<MailContentProp>(s, text, file);
  if (!result.ok()) return result;
  std::vector<LoadError> faults;
  int rowNo = 0;
  for (const MailContentRow& row : result.table->rows_) {
    ++rowNo;
    const std::string where = "TypeID " + std::to_string(row.TypeID);
    auto check = [&](const std::string& shown, const char* column) {
      // Emptiness is tested first because isDigitsOnlyText answers false for an empty text and
      // would let it through.
      if (shown.empty()) faults.push_back(LoadError{file, rowNo, where, column, "expected a text"});
      else if (isDigitsOnlyText(shown))
        faults.push_back(LoadError{file, rowNo, where, column, "expected words, not digits alone"});
    };
    check(row.Sender.cn, "Sender");
    check(row.Title.cn, "Title");
    // A body of slots alone comes out empty here and is refused; one with only "1" and "2" between
    // its slots comes out as "12" and is refused as well.
    check(mailBodyLiterals(row.Content.cn), "Content");
    check(row.Sender.en, "Sender_EN");
    check(row.Title.en, "Title_EN");
    check(mailBodyLiterals(row.Content.en), "Content_EN");
  }
  for (int type = kFirstType; type <= kLastType; ++type)
    if (type != kTypeWithoutRow && !result.table->getProp(type))
      faults.push_back(LoadError{file, 0, "", "TypeID", "no row for mail type " + std::to_string(type)});
  if (!faults.empty()) return LoadResult<MailContentProp>::failure(std::move(faults));
  return result;
}

const MailContentProp& mailcontentprop() { return shippedTable<MailContentProp>(); }

}  // namespace orv::app::props
