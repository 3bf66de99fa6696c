#pragma once
// The system-mail templates: for each mail type whose texts the client writes
// itself, the sender, the title and the body in Chinese and in English. A
// body is a joined template of up to six values, which the mail passes in the
// order its type's builder gives them; a slot may stand more than once and in
// any order. Types without a row (notices, announcements, compensation,
// activity rewards, the ladder season notice) show the server's own texts.
//
// Rows are kept for the types 5, 6 and 8 to 35, each once. An English text
// made of digits alone is refused at load: an English build would show it.
#include <string>
#include <string_view>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LangPair.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/TextTemplate.h"

namespace orv::app::props {

struct MailContentRow {
  int TypeID = 0;
  TextPair Sender;  // Sender (Chinese) and Sender_EN
  TextPair Title;   // Title (Chinese) and Title_EN
  LangPair<JoinedTemplate> Content;  // Content (Chinese) and Content_EN
};

class MailContentProp : public KeyedTable<MailContentRow, 1> {
 public:
  static constexpr std::string_view kName = "mailcontentprop";
  // The mail types with a row: 5, 6 and 8 to 35.
  static constexpr int kFirstType = 5;
  static constexpr int kLastType = 35;
  static constexpr int kTypeWithoutRow = 7;
  static LoadResult<MailContentProp> load(std::string_view text, const std::string& file);
};

// True for a text that shows nothing but digits (spaces aside): no words.
bool isDigitsOnlyText(std::string_view text);

const MailContentProp& mailcontentprop();

}  // namespace orv::app::props
