#pragma once
// The awakening details popup: the hero at its current and its next star,
// growth and refining caps before and after, the three requirements with
// the amounts owned, and the awaken button with its glow while everything
// suffices. The button always takes presses and tests the requirements
// itself; the screen sends the request, one at a time.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/models/AttrTable.h"
#include "app/uitab/common/UpgradePanel.h"
#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class AwakenHeroPanel;
class AwakenUpLabel;
class EncImg;
class MyArm;
class heroArm;
class specialLabel;

class AwakenPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiAwaken/uiAwaken_awaken.json";
  static constexpr const char* kGlowDir = "res/common/animations/effect/upStarAndGrade/";
  static constexpr const char* kGlow = "tab_6";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/panel_2_close.mp3";
  static constexpr const char* kGainSound = "res/common/sounds/effect/button/hero_lv_up.mp3";
  static constexpr const char* kResultSound = "res/common/sounds/effect/button/player_lv_up.mp3";
  static constexpr const char* kResultKey = "upPanel";
  static constexpr double kGlowDelay = 0.05;
  static constexpr float kGlowBackScale = 1.2f, kRankSize = 22, kGainRise = 110, kGainX = 568, kResultWidth = 420;
  static constexpr int kGainZ = 5;

  AwakenPanel(std::weak_ptr<AwakenHeroPanel> heroArea, int heroId);
  static std::shared_ptr<AwakenPanel> create(std::weak_ptr<AwakenHeroPanel> heroArea, int heroId);
  const char* typeName() const override { return "AwakenPanel"; }

  void setData(std::optional<int> heroId = std::nullopt);
  void setAttrUpInfo();
  // The awaken button's release: tests the requirements, then asks the
  // screen to send; true when a request went out.
  bool doAwaken();
  void starUp(const HeroAttr& attrBefore);
  void textFly(const std::vector<std::string>& texts, std::vector<UpgradeRow> rows);
  // The exit button: the arrows back, the sound, the panel gone.
  void exit();
  // Removes the panel after `seconds` without the exit's steps.
  void closeLater(double seconds);

  // ---- state ----
  int heroId() const { return heroId_; }
  engine::ui::Text* shardLabel() const { return shardCount_.get(); }
  engine::ui::Text* runeLabel() const { return runeCount_.get(); }
  engine::ui::Text* colourLabel() const { return colour_.get(); }
  engine::ui::Text* rankLabel(int slot) const { return rank_[slot == 1 ? 0 : 1].get(); }
  heroArm* figure(int slot) const { return arm_[slot == 1 ? 0 : 1].get(); }
  EncImg* shardIcon() const { return shardIcon_.get(); }
  EncImg* runeIcon() const { return runeIcon_.get(); }
  bool glowShown() const { return glowOn_; }
  MyArm* glow(int i) const { return glow_[i == 0 ? 0 : 1].get(); }
  AwakenUpLabel* growthRow(int i) const { return growth_[static_cast<size_t>(i)].get(); }
  AwakenUpLabel* capRow(int i) const { return caps_[static_cast<size_t>(i)].get(); }
  engine::ui::Widget* awakenButton() const { return awakenBtn_.lock().get(); }
  bool awakenGrey() const { return grey_; }

 private:
  void build();
  void buildSlot(int slot);
  void buildComparison();
  void buildConditions();
  void showGlow(bool on);
  void setSlot(int slot, int star, bool atBuild);

  std::weak_ptr<AwakenHeroPanel> heroArea_;
  int heroId_ = 0;
  engine::ui::WidgetPtr root_;
  std::weak_ptr<engine::ui::Widget> slots_[2], awakenBtn_;
  std::shared_ptr<heroArm> arm_[2];
  std::shared_ptr<engine::ui::Text> rank_[2];
  std::array<std::shared_ptr<AwakenUpLabel>, 3> growth_, caps_;
  std::shared_ptr<EncImg> shardIcon_, runeIcon_;
  std::shared_ptr<specialLabel> shardName_, runeName_;
  std::shared_ptr<engine::ui::Text> shardCount_, runeCount_, colourTitle_, colour_;
  std::shared_ptr<MyArm> glow_[2];
  bool glowOn_ = false, grey_ = false;
};

}  // namespace orv::app
