#pragma once
// The coin summon ("神秘召唤", altarMystical) and the diamond summon
// ("史诗召唤", altarEpic): twin panels, each on its own copy of its template
// in the altar layout. Each offers one and ten summons, shows the ten price
// with its discount badge, a free label and the free-summon countdown, and
// sends its requests after checking the free state and the player's
// currency: one summon goes free, else paid, else the not-enough dialog;
// ten summons are never free. Each reply updates the player record and the
// altar model, applies the summon's bonus and opens the result panel.
//
// The replies are registered with the screen's wrapper as owner (they end
// with it) and reach the panel through a weak handle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/uitab/altar/altarTimeDown.h"
#include "app/uitab/altar/freeLab.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app::altar {

class UIAltarController;

class altarTwin : public std::enable_shared_from_this<altarTwin> {
 public:
  // Node names of a template.
  struct Names {
    const char* tmpl;
    const char* titleBg;
    const char* content;
    const char* sloganBg;
    const char* freeHolder;
    const char* tenHolder;
    const char* oneBtn;
    const char* tenBtn;
    const char* hint;
  };
  virtual ~altarTwin() = default;
  altarTwin(const altarTwin&) = delete;
  altarTwin& operator=(const altarTwin&) = delete;

  // Copies and fills the template, registers the replies.
  void init(const std::shared_ptr<UIAltarController>& controller);
  void callOne();
  void callTen();
  virtual void passToday() = 0;
  void addExtEnc(const nlohmann::json& reply) const;

  int kind() const { return kind_; }
  // The panel copy (null when the layout lacks the template).
  engine::ui::Widget* uiWidget() const { return uiWidget_.get(); }
  const engine::ui::WidgetPtr& widgetPtr() const { return uiWidget_; }
  altarTimeDown* timeDown() const { return timeDown_.get(); }
  freeLab* freeLabel() const { return freeLab_.get(); }
  engine::ui::Button* oneButton() const { return oneBtn_; }
  engine::ui::Button* tenButton() const { return tenBtn_; }
  // What the panel shows.
  const std::string& title() const { return title_; }
  const std::string& slogan() const { return slogan_; }
  std::string hint() const { return hint_ ? hint_->getString() : std::string(); }
  std::string tenPriceText() const { return tenPrice_ ? tenPrice_->getString() : std::string(); }
  std::string badgeText() const { return badge_ ? badge_->getString() : std::string(); }
  // The ten-summon price this panel checks against.
  virtual int64_t tenCost() const = 0;
  int64_t oneCost() const;

 protected:
  altarTwin(int kind, Names names);
  virtual void afterBuild() {}
  // The countdown's inputs from the model.
  virtual altarTimeDown::Params timeDownParams() const = 0;
  void feedTimeDown();
  void setTenPrice(int64_t price);
  void setBadge(const std::string& text);
  UIAltarController* controller() const;

  int kind_;
  Names names_;
  std::weak_ptr<UIAltarController> controller_;
  engine::ui::WidgetPtr uiWidget_;
  engine::ui::Widget* content_ = nullptr;
  engine::ui::Button* oneBtn_ = nullptr;
  engine::ui::Button* tenBtn_ = nullptr;
  engine::ui::Text* badge_ = nullptr;
  engine::ui::Text* hint_ = nullptr;
  std::shared_ptr<engine::ui::Text> tenPrice_;
  std::shared_ptr<altarTimeDown> timeDown_;
  std::shared_ptr<freeLab> freeLab_;
  std::string title_, slogan_;

 private:
  void build();
  void bindButtons();
  void registerReplies();
  void onReply(int replyId, const nlohmann::json& reply);
  bool checkCurrency(int64_t price) const;
  void send(int requestId) const;
};

class altarMystical : public altarTwin {
 public:
  static std::shared_ptr<altarMystical> create();
  altarMystical();
  void passToday() override;
  int64_t tenCost() const override;

 protected:
  void afterBuild() override;
  altarTimeDown::Params timeDownParams() const override;
};

class altarEpic : public altarTwin {
 public:
  static std::shared_ptr<altarEpic> create();
  altarEpic();
  void passToday() override;
  int64_t tenCost() const override { return tenCost_; }
  // The discount badge, the ten button's texture and the ten price.
  void showDcnt();
  // The pity line from the server's count.
  void setGetNum(int64_t count);
  std::string pityText() const { return pity_ ? pity_->getString() : std::string(); }
  bool pityHighlighted() const { return pityWhite_; }
  engine::ui::Text* pityLabel() const { return pity_.get(); }
  const std::string& tenButtonTexture() const { return tenTexture_; }

 protected:
  void afterBuild() override;
  altarTimeDown::Params timeDownParams() const override;

 private:
  int64_t tenCost_ = 0;
  std::string tenTexture_;
  std::shared_ptr<engine::ui::Text> pity_;
  bool pityWhite_ = false;
};

// The pity line of `left` summons: "本次召唤必得英雄" at 1, else the count
// and "次召唤必得英雄" (in English "Summon N time(s) to win a hero").
std::string altarPityText(int64_t left);

}  // namespace orv::app::altar
