#pragma once
// One reward place of the summon result (80 by 80): a goods icon with its
// count and name, a hero's icon and name, or a resource's picture, behind it
// a slowly turning light chosen by the goods' rarity, and the burst that
// reveals it. Everything is built hidden at scale 0.1; effect() reveals it.
// A revealed item place shows the goods card while it is pressed; hero places
// take no touches.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/common/MyArm.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class itemInfo;
class specialLabel;
struct EncRecord;
}  // namespace orv::app

namespace orv::app::altar {

class callArm : public engine::ui::Layout {
 public:
  static constexpr float kSide = 80;
  static constexpr const char* kArmDir = "res/common/animations/effect/altar_call/";
  static constexpr const char* kArmName = "tab_7";
  static constexpr const char* kRevealMove = "tab_7_2";
  static constexpr const char* kLightMove = "tab_7_1";
  static constexpr const char* kEvolveLight = "res/common/texture/decorate/evolve_upgradeEffect.png";
  static constexpr const char* kPurpleLight = "res/common/texture/decorate/purple_effect.png";
  static constexpr const char* kSweepLight = "res/common/texture/decorate/sweep_effect.png";
  static constexpr const char* kStarLight = "res/common/texture/decorate/star_upgradeEffect.png";
  static constexpr float kStartScale = 0.1f, kLightScale = 0.6f;
  // The icon shows this long after the burst starts, grows past its size and settles.
  static constexpr double kIconDelay = 0.5, kGrowTime = 0.1, kSettleTime = 0.2;
  static constexpr float kGrowScale = 1.1f;
  static constexpr double kLightTurnTime = 2.0;
  static constexpr float kLightTurn = 180;
  static constexpr float kNameSize = 22, kLongNameSize = 20;
  static constexpr size_t kLongName = 18;      // bytes
  static constexpr float kNameMaxWidth = 132;  // a column of five across the reward area, less a gap
  static constexpr int kCardDepth = 100000;

  // `kind`: the summon's kind (1 coin, 2 diamond, 3 soul).
  explicit callArm(int kind);
  static std::shared_ptr<callArm> create(int kind);
  const char* typeName() const override { return "callArm"; }

  // The hidden burst armature.
  void initArm();
  // A goods place; `isChip`: the shards of an owned hero.
  void initGoods(int64_t goodsID, int64_t count, bool isChip);
  // A hero place: the hero's icon and name, always the purple light.
  void initHead(int heroID);
  // A reward that is neither hero nor item: the resource's picture.
  void initRes(const EncRecord& record);
  // A place for a reward that cannot be shown (a hero the table lacks).
  void initPlaceholder();
  // The reveal: the burst, then the icon grows in.
  void effect();
  // A light burst above the place.
  void showLight();
  // The goods card while a revealed item place is pressed.
  void goodsIntro();

  // The light for a goods place: the rules run in order, a later match
  // replacing an earlier one; nothing for no light.
  static std::optional<std::string> lightFor(int kind, int64_t goodsID, std::optional<int> colour, bool isChip);

  // ---- state ----
  bool revealed() const { return revealed_; }
  bool iconShown() const { return content_ && content_->isVisible(); }
  bool isHero() const { return hero_; }
  std::optional<int64_t> goodsID() const { return goodsID_; }
  std::optional<int> heroID() const { return heroID_; }
  const std::optional<std::string>& lightPath() const { return lightPath_; }
  int lightBursts() const { return lightBursts_; }
  engine::Node* content() const { return content_.get(); }
  engine::ui::ImageView* light() const { return light_.get(); }
  engine::ui::Text* countLabel() const { return count_.get(); }
  specialLabel* nameLabel() const { return name_.get(); }
  itemInfo* card() const { return card_.get(); }

  void onExit() override;

 private:
  void addContent(const engine::NodePtr& icon);
  void addName(const std::string& name, std::optional<int64_t> goodsID);
  void setLight(const std::optional<std::string>& path);
  void showContent();
  void onPress(engine::ui::TouchEventType type);

  int kind_;
  bool revealed_ = false, hero_ = false;
  std::optional<int64_t> goodsID_;
  std::optional<int> heroID_;
  std::optional<std::string> lightPath_;
  int lightBursts_ = 0;
  std::shared_ptr<MyArm> arm_;
  engine::NodePtr content_;
  std::shared_ptr<engine::ui::ImageView> light_;
  std::shared_ptr<engine::ui::Text> count_;
  std::shared_ptr<specialLabel> name_;
  std::shared_ptr<itemInfo> card_;
};

}  // namespace orv::app::altar
