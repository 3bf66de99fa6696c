#pragma once
// The system broadcasts of the chat, one row per kind (1 to 30, in order):
// its title and its sentence in each language as the fixed pieces between
// the broadcast's values. The sentences the chat shows, with their colours
// and values, are built by the system-line builder; the pieces follow them
// word for word.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"
#include "app/props/core/TextTemplate.h"

namespace orv::app::props {

class TableSet;

struct SysChatRow {
  int SysChatType = 0;  // the broadcast kind, equal to the row's place
  std::string Title;
  PieceTemplate Content;     // Chinese; an empty first piece: the sentence opens with a value
  PieceTemplate Content_EN;  // English
};

class SysChatProp : public KeyedTable<SysChatRow, 1> {
 public:
  static constexpr std::string_view kName = "syschatprop";
  static constexpr int kTypeCount = 30;
  static LoadResult<SysChatProp> load(std::string_view text, const std::string& file);
};

const SysChatProp& syschatprop();

// Every kind 1 to 30 has its row, titled, with pieces in both languages.
std::vector<LoadError> checkSysChatRows(const SysChatProp& table, const std::string& file);
std::vector<LoadError> checkSysChatRows(TableSet& set);

}  // namespace orv::app::props
