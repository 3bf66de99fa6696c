#pragma once
// A new-mine offer: its size (title and colour by duration), the
// recommended hero, the output bonus and the duration of the table row.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/uitab/mine/selectHeroPanel/mineOfferItem.h"

namespace orv::app::mineUi {

class mineHeroItem : public mineOfferItem {
 public:
  // Title and colour of a size; unknown sizes read as the small one.
  struct Size {
    const char* title;
    engine::Color3B color;
  };
  static Size sizeOf(int timeType);
  // The duration text of a size in the build's language (empty without a row).
  static std::string durationOf(int timeType);

  // data {timeType, mid, AddValue}.
  static std::shared_ptr<mineHeroItem> create(const nlohmann::json& data);
  const char* typeName() const override { return "mineHeroItem"; }
  void btnClickOn() override;
  int timeType() const { return timeType_; }

 private:
  void init(const nlohmann::json& data);
  int timeType_ = 1;
};

}  // namespace orv::app::mineUi
