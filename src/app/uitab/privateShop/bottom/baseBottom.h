#pragma once
// The guard bar at the bottom of the mystery-shop screen: the own-guard bar
// (type 1) or the other-guard bar (type 2), each on its own layout. The
// base loads the layout, shows the guard's dividend and ends the bar: on
// the screen's exit it drops its listeners and timer; on a guard change it
// goes away too (faded out from a snapshot while the shop screen is the
// active one, at once otherwise) and the screen builds the new guard's bar.
//
// Listeners are keyed to the bar and tied to its node; every deferred call
// holds the bar's LifeToken.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/LifeToken.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {
class UIControl;
}

namespace orv::app::priShop {

class baseBottom : public engine::ui::Layout {
 public:
  static constexpr int kOwnGuardBar = 1;
  static constexpr int kOtherGuardBar = 2;
  static constexpr const char* kOwnLayout = "res/uitab/uiPrivateShop/bottomMyself/bottomMyself.json";
  static constexpr const char* kOtherLayout = "res/uitab/uiPrivateShop/bottomOther/bottomOther.json";
  // The leaving bar's snapshot: above the screen's parts, in at once, held, faded out.
  static constexpr int kFadeZ = 1000;
  static constexpr double kFadeIn = 0, kFadeHold = 0.5, kFadeOut = 0.5;
  // Dividend amounts shown are bounded (a hostile payload cannot draw a huge text).
  static constexpr int64_t kMaxShownAmount = 999'999'999'999;

  baseBottom(int bottomType, std::weak_ptr<UIControl> uiC);
  ~baseBottom() override;
  const char* typeName() const override { return "priShopBaseBottom"; }

  // The layout file of a bar type (the other-guard bar's for any type but 1).
  static const char* layoutOf(int bottomType);

  int bottomType() const { return bottomType_; }
  // The loaded layout (none when the file did not load: the bar stays empty).
  engine::ui::Widget* panel() const { return panel_.get(); }
  // True once the bar ended (exit or guard change): no listener or timer left.
  bool isEnded() const { return ended_; }

  // ---- bus events, also called by tests ----
  // PRIVATE_SHOP_SET_ENC {coin, gold, ...}.
  virtual void onSetEnc(const nlohmann::json& payload);
  // PRIVATE_SHOP_EXIT.
  void onShopExit();
  // PRIVATE_SHOP_CWATCH {isFadeOut, ...}.
  void onGuardChange(const nlohmann::json& payload);

  // ---- read by tests ----
  engine::ui::Text* coinLabel() const { return enc.coin.get(); }
  engine::ui::Text* goldLabel() const { return enc.gold.get(); }

 protected:
  // Loads the layout, makes the dividend labels, runs buildParts() and adds
  // the common listeners; the subclasses' create calls it once.
  void build();
  virtual void buildParts() = 0;
  // The subclass's own listeners, under listenerKey().
  virtual void addOwnListeners() {}
  virtual void removeOwnListeners() {}
  // Stops the bar's timer (the own guard's countdown).
  virtual void stopTimer() {}
  // Shows a dividend amount (clamped to 0 .. kMaxShownAmount) and lays the
  // dividend line out again.
  void showEnc(std::optional<int64_t> coin, std::optional<int64_t> gold);
  // Stands `node` on the line of `leader`, `gap` right of its right edge
  // (a node anchored at its left middle); returns the node's right edge.
  static float placeAfter(const engine::Node& leader, engine::Node& node, float gap = 6);

  const std::string& listenerKey() const { return key_; }
  const std::weak_ptr<UIControl>& uiC() const { return uiC_; }
  // A named node of the layout, or null.
  engine::Node* part(const std::string& name) const;
  // The layout's label of that name; a detached one (noted as missing) when
  // the layout lacks it, so the bar's logic stays whole.
  std::shared_ptr<engine::ui::Text> textPart(const std::string& name);

  struct {
    std::shared_ptr<engine::ui::Text> coin, gold;
  } enc;
  LifeToken life_;

 private:
  void end();
  bool shopScreenActive() const;

  int bottomType_;
  std::weak_ptr<UIControl> uiC_;
  engine::ui::WidgetPtr panel_;
  std::string key_;
  std::string missing_;
  bool ended_ = false;
};

}  // namespace orv::app::priShop
