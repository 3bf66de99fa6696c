#pragma once
// The defender view of another player's mine slot: who mines there and in
// which mine, his level, his defence team (the last defence-team reply)
// with the slot's recommended hero marked, the time left of his mining,
// his power and union. It closes with its back button and when his mining
// ends.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/uitab/mine/compare/mineTeamView.h"

namespace orv::app::mineUi {

class seeInfor : public mineTeamView {
 public:
  static constexpr const char* kLayout = "res/uitab/uiMine/seeInfor.json";
  static constexpr const char* kTopBg = "topBg";
  static constexpr const char* kEnemyLayout = "enemyLayout";
  static constexpr const char* kBottomBg = "bottomBg";

  explicit seeInfor(std::weak_ptr<UIControl> uiC);
  // The caller adds the view to the running scene.
  static std::shared_ptr<seeInfor> create(std::weak_ptr<UIControl> uiC = {});
  const char* typeName() const override { return "mineSeeInfor"; }

  // Server time at which the viewed slot's mining ends; none without a row
  // of its duration or a start.
  static std::optional<int64_t> miningEnd();

  // ---- read by tests ----
  engine::ui::Text* headerName() const { return header_.get(); }
  engine::ui::Text* mineLabel() const { return mine_.get(); }
  engine::ui::Text* nameLabel() const { return name_.get(); }
  engine::ui::Text* powerLabel() const { return power_.get(); }
  engine::ui::Text* unionLabel() const { return union_.get(); }

 protected:
  // Against the end of the slot viewed when the view opened: later taps
  // choose other slots.
  std::optional<int64_t> computeLeft() const override;

 private:
  void build();
  std::optional<int64_t> end_;
  std::shared_ptr<engine::ui::Text> header_, mine_, name_, power_, union_;
};

}  // namespace orv::app::mineUi
