#pragma once
// The unit tooltip of the enemy rows: name, level and stars of the touched
// unit over a small plate. Hidden when made; setData with the payload of
// TOWER_SHOW_EMENY_INFO shows it at (x + 54, y + 98), or hides it when
// isShow is false. Faulty payloads hide it with a log line.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::priShop {

// The touch-information base: a plate with a title line and detail lines.
class touchInfoBase : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 220, kLineHeight = 26, kPad = 10;
  static constexpr const char* kPlate = "res/common/texture/background/bg_51.png";

  touchInfoBase();
  const char* typeName() const override { return "touchInfoBase"; }
  // Replaces the title and the lines; the plate fits them.
  void setLines(const std::string& title, const std::vector<std::string>& lines);
  std::string titleText() const;
  std::vector<std::string> lineTexts() const;

 protected:
  std::shared_ptr<engine::ui::ImageView> plate_;
  std::shared_ptr<engine::ui::Text> title_;
  std::vector<std::shared_ptr<engine::ui::Text>> lines_;
};

class monsterInfo : public touchInfoBase {
 public:
  static constexpr float kDx = 54, kDy = 98;

  static std::shared_ptr<monsterInfo> create();
  const char* typeName() const override { return "priShopMonsterInfo"; }
  void setData(const nlohmann::json& payload);
};

}  // namespace orv::app::priShop
