#pragma once
// The profile's own figures: the nickname plate, level, experience, hero
// level cap and id, then the ten currencies with their icons. Read once, on
// entry; only the nickname follows a rename.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class PlayerDataCtrl {
 public:
  // One currency row: its kind, title and amount as shown.
  struct CurrencyRow {
    int kind = 0;
    std::string title;  // shown when the kind has no icon
    std::string icon;   // empty when the kind has none
    int64_t amount = 0;
  };
  PlayerDataCtrl(engine::ui::Widget* namePlate, engine::ui::ListView* dataList);
  void setNickName();

  std::string nickname() const { return nameLab_ ? nameLab_->getString() : std::string(); }
  // "lvl", "exp", "heroMax", "id".
  std::string value(const std::string& key) const;
  const std::vector<CurrencyRow>& currencies() const { return rows_; }

 private:
  std::shared_ptr<engine::ui::Text> nameLab_, ui_lvl, ui_exp, ui_heroMax, ui_id;
  std::vector<CurrencyRow> rows_;
};

}  // namespace orv::app
