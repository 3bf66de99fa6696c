#pragma once
// The offers panel on the layout's panel "select_hero_layer" of the screen
// behind the wrapper (the mine screen, or the assist screen on the same
// layout): new-mine offers (kind 1, from the model) or the one free-slot
// offer of an assisted mine (kind 2), spread evenly over "show_hero_frame".
// Its close button returns to the new-mine choice, or just closes while the
// player is assisting (the chosen slot is forgotten either way).
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/Widget.h"

namespace orv::app::mineUi {

class mineOfferItem;

class selectMineHero {
 public:
  static constexpr const char* kPanel = "select_hero_layer";
  static constexpr const char* kFrame = "show_hero_frame";
  static constexpr const char* kTitlePoint = "select_hero_title_point";
  // Above the screen's title plate and its round buttons.
  static constexpr int kOverScreenButtons = 4;
  static constexpr const char* kCloseButton = "Button_close_hero";
  static constexpr int kNewMineOffers = 1;
  static constexpr int kFreeSlotOffer = 2;

  explicit selectMineHero(std::weak_ptr<UIControl> uiC);
  ~selectMineHero();
  static std::shared_ptr<selectMineHero> create(std::weak_ptr<UIControl> uiC);

  // Replaces the items: kind 1 the model's offers of open heroes (data
  // unread), kind 2 one free-slot offer {mid, AddValue, time}.
  void initHeroInfo(int kind, const nlohmann::json& data = nullptr);
  void addHeroInfo(int kind, const nlohmann::json& data);
  void clear(int kind = 0);
  void show();
  void hide();
  // The close button.
  void close();

  bool shown() const;
  const std::vector<std::shared_ptr<mineOfferItem>>& items() const { return items_; }
  engine::ui::Widget* panel() const { return panel_.lock().get(); }
  // The centre x of item i (from 1) of n items of width w in a frame of width f.
  static float itemCentre(int i, int n, float w, float f);

 private:
  void build();
  void layoutItems();

  std::weak_ptr<UIControl> uiC_;
  std::weak_ptr<engine::ui::Widget> panel_;
  std::vector<std::shared_ptr<mineOfferItem>> items_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
