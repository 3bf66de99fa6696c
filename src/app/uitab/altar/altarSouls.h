#pragma once
// The soul summon, the altar's third panel: for diamonds, five rewards with
// a chance at the hero the server names. Open from the table's VIP level
// on; below it the whole panel is greyed (the hero's star badge keeps its
// colours), the pity line is hidden and the button opens the VIP dialog.
// Whether it is open is decided once, when it is built. Tapping the hero
// opens the catalogue's hero detail in either state.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class ActorIcon;
class HeroDetailController;
}  // namespace orv::app

namespace orv::app::altar {

class UIAltarController;

class altarSouls : public std::enable_shared_from_this<altarSouls> {
 public:
  static constexpr const char* kTemplate = "souls_bg_img";
  static constexpr float kBadgeFactor = 0.5f;

  static std::shared_ptr<altarSouls> create();
  altarSouls() = default;
  ~altarSouls();
  altarSouls(const altarSouls&) = delete;
  altarSouls& operator=(const altarSouls&) = delete;

  // False (logged, nothing built) when the hero has no row in the hero
  // table or the layout lacks the template.
  bool init(const std::shared_ptr<UIAltarController>& controller, int64_t heroID, bool isOpen, int openLvl);
  void callOne();
  void setGetNum(int64_t count);
  void addExtEnc(const nlohmann::json& reply) const;
  // The hero detail popup of the named hero.
  void showHero();

  engine::ui::Widget* uiWidget() const { return uiWidget_.get(); }
  const engine::ui::WidgetPtr& widgetPtr() const { return uiWidget_; }
  int64_t heroID() const { return heroID_; }
  bool isOpen() const { return open_; }
  engine::ui::Button* button() const { return button_; }
  engine::ui::Widget* touchArea() const { return touch_; }
  ActorIcon* heroIcon() const { return icon_.get(); }
  HeroDetailController* heroDetail() const { return detail_.get(); }
  const std::string& title() const { return title_; }
  const std::string& slogan() const { return slogan_; }
  std::string hint() const { return hint_ ? hint_->getString() : std::string(); }
  std::string pityText() const { return pity_ ? pity_->getString() : std::string(); }
  bool pityShown() const { return pity_ && pity_->isVisibleFlagSet(); }
  std::string tagText() const { return tag_ ? tag_->getString() : std::string(); }
  std::string priceText() const { return price_ ? price_->getString() : std::string(); }

 private:
  void build();
  void greyOut();
  void registerReply();
  void onReply(const nlohmann::json& reply);
  UIAltarController* controller() const;

  std::weak_ptr<UIAltarController> controller_;
  int64_t heroID_ = 0;
  bool open_ = false;
  int openLvl_ = 0;
  engine::ui::WidgetPtr uiWidget_;
  engine::ui::Button* button_ = nullptr;
  engine::ui::Widget* touch_ = nullptr;
  engine::ui::Text* hint_ = nullptr;
  std::shared_ptr<ActorIcon> icon_;
  std::shared_ptr<engine::ui::Text> pity_, tag_, price_;
  std::shared_ptr<HeroDetailController> detail_, retiredDetail_;
  std::string title_, slogan_;
};

}  // namespace orv::app::altar
