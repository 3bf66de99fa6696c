#pragma once
// The money tree's reward popup: a dark layer that takes every touch and a
// panel listing rewards (a box's contents as a preview, or what an opened
// box gave). The new totals of a real opening are applied only on its
// "确  定", every kind through the player record (items to the bag with
// their gain event); a preview's are dropped.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app::moneytree {

class moneytreeRewardLst : public engine::ui::Layout {
 public:
  static constexpr float kPanelW = 420, kPanelH = 340, kListH = 200, kCellW = 65, kCellH = 85;
  static constexpr uint8_t kVeil = 180;
  // More entries than this are not shown (and not applied).
  static constexpr size_t kMaxEntries = 64;
  static constexpr const char* kFlower = "res/common/texture/flower_2.png";
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr const char* kFrame = "res/common/texture/background/bg_color_5.png";

  struct Params {
    nlohmann::json data;  // {EncInfo, EncNum}
    std::weak_ptr<UIControl> uiC;
    bool isPreview = false;
  };

  explicit moneytreeRewardLst(Params p);
  static std::shared_ptr<moneytreeRewardLst> create(Params p);
  const char* typeName() const override { return "moneytreeRewardLst"; }

  void doInit();
  void setTitle(const std::string& text);
  // The "确  定" action: a preview drops its totals, then doClose.
  void confirm();

  // What the popup shows and will apply.
  size_t cellCount() const { return cells_.size(); }
  const std::vector<std::string>& cellTexts() const { return cellTexts_; }
  const std::vector<nlohmann::json>& pending() const { return pending_; }
  std::string title() const;
  bool closing() const { return closing_; }
  engine::ui::Layout* panel() const { return panel_; }

 private:
  void showContent();
  void createContentItemByID(int kind, int64_t goodsId, int64_t amount);
  void doClose();

  Params p_;
  engine::ui::Layout* panel_ = nullptr;
  engine::ui::Text* title_ = nullptr;
  engine::ui::ListView* list_ = nullptr;
  std::vector<engine::ui::WidgetPtr> cells_;
  std::vector<std::string> cellTexts_;
  std::vector<nlohmann::json> pending_;
  bool closing_ = false;
};

}  // namespace orv::app::moneytree
