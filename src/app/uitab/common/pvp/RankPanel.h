#pragma once
// The arena's new-best-rank panel: the best rank, the current rank with its
// change, and the gold reward (sent by mail), with one confirm button.
#include <functional>
#include <memory>

#include "app/uitab/common/pvp/PvpResultPanel.h"

namespace orv::app {

class RankPanel : public PvpResultPanel {
 public:
  static constexpr float kWidth = 320, kHeight = 280, kLinesX = 30;
  static constexpr float kEnglishNoteSize = 18;
  static constexpr const char* kTitlePicture = "res/common/texture/decorate/word3.png";
  static constexpr const char* kGlow = "res/common/texture/decorate/star_upgradeEffect.png";
  static constexpr const char* kSound = "res/common/sounds/effect/button/hero_lv_up.mp3";

  // Plays the level-up sound and builds the panel; the confirm button calls
  // onConfirm(1).
  explicit RankPanel(std::function<void(int)> onConfirm);
  static std::shared_ptr<RankPanel> create(std::function<void(int)> onConfirm = nullptr);
  const char* typeName() const override { return "RankPanel"; }

  void setHTRank(int64_t rank);
  void setCurRank(int64_t rank);
  // After setCurRank.
  void setAddRank(int64_t change);
  void setGold(int64_t amount);
  int64_t curRank() const { return value_; }
  int64_t goldNum() const { return goldNum_; }
};

}  // namespace orv::app
