#pragma once
// The union view of the union boards: a card over the leaderboard with the
// tapped union's logo, name, level, chairman, weekly liveness and recharge
// total, all taken from the tapped row (no request). The card opens centred
// on the screen's layer, growing from 0.1 to 1.2 and settling to 1, over a
// transparent full-screen touch catcher; a tap anywhere shrinks it away and
// gives the touches back to the list.
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "app/UIControl.h"
#include "app/uitab/rankList/union/UnionBoardRow.h"
#include "base/LifeToken.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UnionInfoController {
 public:
  static constexpr float kCardW = 460, kCardH = 290;
  static constexpr float kLogoW = 90;
  static constexpr int kCardZ = 100;
  static constexpr const char* kCardBg = "res/common/texture/background/bg_name_3.png";

  // `uiC`: the leaderboard's wrapper, whose layer takes the card.
  explicit UnionInfoController(std::weak_ptr<UIControl> uiC);
  ~UnionInfoController();
  UnionInfoController(const UnionInfoController&) = delete;
  UnionInfoController& operator=(const UnionInfoController&) = delete;

  // Shows the union of the tapped reply row; a card already up gives way.
  // False (logged) when the row does not read or the screen has gone.
  bool showUnionInfo(const nlohmann::json& row);
  // Shrinks the card away (the catcher's tap).
  void close();

  bool isOpen() const { return card_ != nullptr; }
  const std::optional<rankUnion::UnionBoardRow>& shown() const { return shown_; }
  engine::ui::Layout* catcher() const { return catcher_.get(); }
  engine::ui::Layout* card() const { return card_.get(); }
  engine::ui::ImageView* logo() const { return logo_.get(); }
  engine::ui::Text* nameLab() const { return name_.get(); }
  // The four figure lines: level, chairman, liveness, recharge.
  engine::ui::Text* lineLab(int index) const;

 private:
  void build(const rankUnion::UnionBoardRow& row);

  std::weak_ptr<UIControl> uiC_;
  std::shared_ptr<engine::ui::Layout> catcher_, card_;
  std::shared_ptr<engine::ui::ImageView> logo_;
  std::shared_ptr<engine::ui::Text> name_;
  std::shared_ptr<engine::ui::Text> lines_[4];
  std::optional<rankUnion::UnionBoardRow> shown_;
  LifeToken alive_;
};

}  // namespace orv::app
