#pragma once
// One card of the monument: the achievement's title and condition, and its
// holder (nickname, the date won, the holder's avatar hero) or question
// marks while it is free. A tap on a won card opens the holder's player
// info; on a free one a toast says the place is waiting.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/achieve/achieveM.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class CustomListLabel;
class herobBones;

class achiItem : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiAchievement/uiAchiItem.json";
  static constexpr const char* kShadow = "res/common/texture/bighero/shadow_1.png";
  static constexpr const char* kUnknown = "?????";
  static constexpr float kWidth = 400, kHeight = 215;
  static constexpr float kTextSize = 18, kTitleSize = 19;
  static constexpr float kLineWidthEn = 170, kLineWidthCn = 150;
  static constexpr float kHeroScale = 0.8f, kShadowScale = 0.75f;
  static constexpr float kPressScale = 0.95f;
  static constexpr double kPressSecs = 0.1;
  static constexpr int kInfoAlpha = 190;
  static constexpr int kInfoZOrder = 999;
  static constexpr engine::Color3B kHolderColor{24, 112, 64};

  explicit achiItem(const AchieveRecord& record);
  static std::shared_ptr<achiItem> create(const AchieveRecord& record);
  const char* typeName() const override { return "achiItem"; }
  // The scale the card rests at; the press effect dips from it and returns.
  void setRestScale(float scale) {
    restScale_ = scale;
    setScale(scale);
  }

  // The tap's work: the press effect, then the player info or the toast.
  void onTap();

  int achieveId() const { return record_.id(); }
  const std::string& titleText() const { return title_; }
  const std::string& holderText() const { return holder_; }
  const std::string& dateText() const { return date_; }
  // The hero figure shown ({id, star}), or nothing for a free achievement.
  std::optional<std::pair<int, int>> shownHero() const;
  bool shadowShown() const { return shadow_ != nullptr; }
  CustomListLabel* condition() const { return condition_.get(); }

 private:
  void build();
  void buildCondition(engine::ui::Widget& bg);
  void buildTitle(engine::ui::Widget& strip);
  void buildDate(engine::ui::Widget& strip);
  void buildHero(engine::ui::Widget& bg);

  AchieveRecord record_;
  float restScale_ = 1.0f;
  std::string title_, holder_, date_;
  std::shared_ptr<CustomListLabel> condition_;
  std::shared_ptr<herobBones> hero_;
  std::shared_ptr<engine::ui::ImageView> shadow_;
};

}  // namespace orv::app
