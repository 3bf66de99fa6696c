#pragma once
// The gem holes of one worn item around its icon: what each hole holds, the
// up arrows of the holes that one-key fitting would fill or improve, a hole
// pick handed to the host, and the two one-key buttons. The panel sends
// nothing itself: the one-key requests go through the gem view-model to the
// worn item once the host has started waiting for their events. It redraws
// on "gem_update" under a key of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/models/GemOneKeyPlan.h"
#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class BaseInfoPanel;
class CustomButton;
class EquipUI;
class GemLinkButton;
class GemSelectorVO;

// What the hole panel reads of and asks of the page that hosts it.
class GemHoleHost {
 public:
  virtual ~GemHoleHost() = default;
  virtual std::weak_ptr<UIControl> getUiC() const = 0;
  // The worn item's dress position, 1 to 6.
  virtual int getPosID() const = 0;
  // Called just before the request goes out: the host starts waiting for
  // EQUIP_ONE_KEY_INLAY (whose `gemLst` is the plan) or EQUIP_ONE_KEY_LOAD.
  virtual void doOneKeyInlay() = 0;
  virtual void doOneKeyOffload() = 0;
};

class GemInlaySelectPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 438, kHeight = 530;
  static constexpr float kHoleDx = 95, kHoleDy = 110;  // hole centres from the icon's centre
  static constexpr double kTextStep = 0.5;             // between the floating texts of one-key fitting
  static constexpr const char* kFrame = "res/common/texture/background/bg_2.png";
  static constexpr const char* kTitlePlate = "res/common/texture/background/bg_name_4.png";
  static constexpr const char* kBubbleBg = "res/common/texture/background/bg_31.png";
  static constexpr const char* kEffectSet = "tab_9";
  static constexpr const char* kEffectDir = "res/common/animations/item/dress/";
  using HolePicked = std::function<void(GemLinkButton&)>;

  GemInlaySelectPanel() = default;
  ~GemInlaySelectPanel() override;
  // `title` is the worn item's name; `vo` is reset for the item by the host.
  static std::shared_ptr<GemInlaySelectPanel> create(std::weak_ptr<GemHoleHost> host, std::shared_ptr<GemSelectorVO> vo,
                                                     const std::string& title, HolePicked onHolePicked);
  const char* typeName() const override { return "GemInlaySelectPanel"; }

  // Redraws the holes from the view-model (on "gem_update").
  void update();
  void select(GemLinkButton& button);
  // The fitting effect, with a floating gain text when one is given.
  void playSuccessEffect(const std::optional<std::string>& text = std::nullopt);
  // One floating gain text per fitted gem, kTextStep apart, the first at once;
  // the later ones are actions of this panel and go with it.
  void playSuccessTexts(const std::vector<std::string>& texts);
  void showInfo(bool show);
  void onekeyOffload();
  void oneKeyInlay();
  // None: only the planned holes show their arrow; true: the planned holes'
  // arrows show, others stay as they are; false: every arrow hides.
  void setUpArrowVisible(std::optional<bool> mode);
  void playBtnEffect(const std::vector<InlayPair>& plan);
  // The host leaves: this panel's "gem_update" listener goes (other
  // panels' listeners stay).
  void exit();

  // ---- state ----
  const std::vector<std::shared_ptr<GemLinkButton>>& glbs() const { return glbs_; }
  GemLinkButton* hole(int h) const;
  EquipUI* equipUI() const { return equipUI_.get(); }
  engine::ui::Text* titleLabel() const { return title_.get(); }
  CustomButton* offloadButton() const { return offloadBtn_.get(); }
  CustomButton* inlayButton() const { return inlayBtn_.get(); }
  BaseInfoPanel* info() const { return info_.get(); }
  bool infoShown() const;
  engine::ui::Layout* touchArea() const { return touchArea_.get(); }
  bool listening() const { return listening_; }

 private:
  void build(const std::string& title);
  void showInfoAt(engine::Vec2 at);
  void floatText(const std::string& text);
  bool planned(int hole) const;

  std::weak_ptr<GemHoleHost> host_;
  std::weak_ptr<UIControl> uiC_;
  int posID_ = 0;
  HolePicked callback_;
  std::shared_ptr<GemSelectorVO> data_;
  std::shared_ptr<EquipUI> equipUI_;
  std::shared_ptr<engine::ui::Text> title_;
  std::vector<std::shared_ptr<engine::ui::Layout>> holes_;
  std::vector<std::shared_ptr<GemLinkButton>> glbs_;
  std::shared_ptr<CustomButton> offloadBtn_, inlayBtn_;
  std::shared_ptr<BaseInfoPanel> info_;
  std::shared_ptr<engine::ui::Layout> touchArea_;
  bool listening_ = false;
};

}  // namespace orv::app
