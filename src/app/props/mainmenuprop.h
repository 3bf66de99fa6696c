#pragma once
// The menu bars' button table: per bar (group) and variant the buttons in
// order, nearest the toggle first, with their pictures and captions, and the
// length factor of the bar's light strip. Group 1 and 2 are the vertical bar
// (hero features) in the city and on feature screens, group 3 the
// horizontal bar (social features); variant 1 is the short form of a bar.
#include <string>
#include <string_view>
#include <vector>

#include "app/props/core/KeyedTable.h"
#include "app/props/core/LoadError.h"

namespace orv::app::props {

struct MainMenuRow {
  int Group = 0;
  int Variant = 0;
  double scale = 0;       // the light strip's length factor
  std::string menuRight;  // button keys, nearest the toggle first
  std::string btnPath;    // picture files under kPictureDir, parallel
  std::string btnTitle;   // captions (text-lookup keys), parallel

  // The three lists, split at the join mark.
  std::vector<std::string> keys() const;
  std::vector<std::string> pictures() const;
  std::vector<std::string> titles() const;
};

class MainMenuProp : public KeyedTable<MainMenuRow, 2> {
 public:
  static constexpr std::string_view kName = "mainmenuprop";
  static constexpr const char* kPictureDir = "res/common/texture/button/";
  // Lists are written as one text, entries joined by this mark (captions may
  // carry blanks of their own).
  static constexpr char kJoin = '|';
  static LoadResult<MainMenuProp> load(std::string_view text, const std::string& file);
  using KeyedTable::getProp;
};

const MainMenuProp& mainmenuprop();

// The keys the bars know, in no particular order.
const std::vector<std::string>& mainMenuKeys();
// A joined list split at the join mark; blanks are kept.
std::vector<std::string> splitMenuList(std::string_view text);

}  // namespace orv::app::props
