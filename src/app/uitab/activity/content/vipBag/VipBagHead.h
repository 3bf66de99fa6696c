#pragma once
// The VIP gift-bag panel's head strip: the player's VIP level, what is left
// to recharge for the next level, and the experience bar with its text. It
// reads the quiz's head layout and sets its two lines 60 high. Its pieces
// are made once; a refresh only changes their texts, places and shows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

// What the head shows for a VIP level and experience.
struct VipHeadValues {
  int64_t level = 0;
  int64_t exp = 0;
  bool atTop = false;  // the highest level: no next one to reach
  int64_t need = 0;    // the next level's total recharge (the level's own at the top)
  int64_t owed = 0;    // still to recharge for the next level, never below 0
  float percent = 0;   // the bar, 0 to 100
  std::string expText() const { return std::to_string(exp) + "/" + std::to_string(need); }

  static VipHeadValues of(int64_t level, int64_t exp);
  // The player's: level and experience 0 while the record has no id, and an
  // experience the record lacks reads 0.
  static VipHeadValues ofPlayer();
  // The diamonds still to recharge to reach `vipLvl` from the player's
  // experience; 0 once reached.
  static int64_t missingRecharge(int64_t vipLvl);
};

class VipBagHead : public engine::ui::Layout {
 public:
  static constexpr const char* kHeadLayout = "res/uitab/uiActivity/uiQuestionHead.json";
  static constexpr const char* kVipPic = "res/common/texture/VIP.png";
  static constexpr const char* kGoldPic = "res/common/texture/gold.png";
  static constexpr const char* kBarPic = "res/common/texture/progress_viplv.png";
  static constexpr float kH = 60;
  static constexpr float kLineY = 44, kBarY = 15;  // the two lines' middles
  static constexpr float kBarPanelH = 24, kBarBgH = 22, kBarH = 16;
  static constexpr float kTitleFont = 20, kLevelFont = 24, kInfoFont = 20, kOwedFont = 22, kNextFont = 25;
  static constexpr float kExpFont = 18;
  static constexpr float kGoldScale = 0.5f, kBadgeScale = 0.9f;

  explicit VipBagHead(float width);
  const char* typeName() const override { return "VipBagHead"; }
  static std::shared_ptr<VipBagHead> create(float width);
  void init();

  // Shows these values (the panel's setVipData).
  void show(const VipHeadValues& v);

  engine::ui::Widget* headLayout() const { return head_.get(); }
  engine::ui::Text* titleLab() const { return labTitle_.get(); }
  engine::ui::Text* levelLab() const { return labLevel_.get(); }
  engine::ui::Text* expLab() const { return labExp_.get(); }
  engine::ui::LoadingBar* bar() const { return bar_.get(); }
  engine::ui::Text* owedLab() const { return labOwed_.get(); }
  engine::ui::Text* nextLab() const { return labNext_.get(); }
  engine::ui::Text* topLab() const { return labTop_.get(); }
  // The info line's shown pieces, left to right.
  std::vector<engine::Node*> infoLine() const;
  // The info line's shown texts joined, pictures as "[gold]" and "[VIP]".
  std::string infoText() const;

 private:
  engine::ui::Widget* part(engine::ui::Widget* root, const char* name);
  void buildLevel();
  void buildInfo();
  void buildProgress();
  void placeInfo();

  float width_;
  engine::ui::WidgetPtr head_;
  engine::ui::Widget* info_ = nullptr;
  engine::ui::TextPtr labTitle_, labLevel_, labExp_;
  std::shared_ptr<engine::ui::LoadingBar> bar_;
  engine::ui::TextPtr labRecharge_, labOwed_, labBecome_, labNext_, labTop_;
  std::shared_ptr<engine::ui::ImageView> imgGold_, imgBadge_;
  std::vector<std::shared_ptr<engine::Node>> pieces_;  // the info line in its order
};

}  // namespace orv::app::activityUi
