#pragma once
// The friends screen's full-screen player panels over the arenas' player
// panel: they keep its card, tier animation, power label and line-up block,
// draw their own header (portrait, VIP badge, four lines), close only by
// the close button and remove themselves once shrunk away.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/uitab/freePK/playerPKPanel.h"
#include "engine/ui/Button.h"

namespace orv::app {

class partnerFmtIcon;

class friendDetailBase : public playerPKPanel {
 public:
  static constexpr const char* kHeadFrame = "res/common/texture/head/hero_icon_bg_2.png";
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";
  static constexpr const char* kLvlBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kVipImage = "res/common/texture/decorate/vip.png";
  static constexpr const char* kGradeDir = "res/common/animations/grade/";
  static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kCloseSound = "res/common/sounds/effect/button/panel_2_close.mp3";
  static constexpr float kHeadWidth = 110;
  static constexpr float kLineSize = 22, kLineGap = 5;
  static constexpr int kPanelZOrder = 10;

  const char* typeName() const override { return "friendDetailBase"; }

  // The header of {PlayerIf: {BaseIf}} into the player block.
  void createPlayerPanel(const nlohmann::json& record);
  void closeAc();
  virtual void exitToRemove();

  int64_t id() const { return id_; }
  bool shown() const { return isEnabled(); }
  bool closing() const { return closing_; }
  // The header's four values, top down, as drawn ("" before the header).
  const std::array<std::string, 4>& headerValues() const { return headerValues_; }
  bool vipShown() const { return vipShown_; }
  const std::string& gradeName() const { return gradeName_; }
  const std::string& powerText() const { return powerText_; }
  partnerFmtIcon* lineup() const { return lineup_.get(); }
  engine::ui::Button* closeButton() const;

 protected:
  friendDetailBase() = default;
  void _initIcon() override {}
  void _resEvent() override;
  // Enables the panel and pops the card in.
  void pop();
  void showGrade(const std::string& name);
  void showPower(const std::string& text);
  // The line-up block from a full player block's HeroFmt.
  void showLineup(const nlohmann::json& fullBlock, int level);
  void toast(const std::string& text) const;
  std::weak_ptr<friendDetailBase> weakPanel();

  int64_t id_ = 0;
  engine::Node* imgHead_ = nullptr;

 private:
  std::shared_ptr<engine::Node> header_;
  std::shared_ptr<partnerFmtIcon> lineup_;
  std::array<std::string, 4> headerValues_;
  bool vipShown_ = false;
  bool closing_ = false;
  bool removed_ = false;
  std::string gradeName_, powerText_;
};

}  // namespace orv::app
