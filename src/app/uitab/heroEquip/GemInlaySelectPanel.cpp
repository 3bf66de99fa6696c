/*
 * Draws an item's holes from a shared view-model and redraws them when GEM_UPDATE reaches update,
 * which copies state and gem into the buttons. A press goes to select, which either passes the
 * button to the host's callback or raises a bubble together with a screen-wide touch catcher. The
 * one-key buttons first ask the view-model whether there is anything to do, then tell the host,
 * then send through the view-model. Callbacks hold the panel weakly, so a listener or child cannot
 * keep it alive.
 */
#include "app/uitab/heroEquip/GemInlaySelectPanel.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/models/GemSelectorVO.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/common/equip/SuccessEffect.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {
// The order matters: the catcher lies under the buttons so they still get their touches, and the
// effect is split into a layer behind the content and one in front of it.
constexpr int kGhpCatcherZ = 0, kGhpEffectBehindZ = 1, kGhpContentZ = 2, kGhpEffectFrontZ = 6, kGhpTextZ = 8,
              kGhpBubbleZ = 10;
constexpr int kGhpMaxHoles = 4;
// Lets playSuccessTexts cancel its own waiting texts without stopping other actions of the panel.
constexpr int kGhpTextActionTag = 0x6e7;
constexpr float kGhpIconY = 290, kGhpTitleY = 490, kGhpButtonY = 50;
}  // namespace

std::shared_ptr<GemInlaySelectPanel> GemInlaySelectPanel::create(std::weak_ptr<GemHoleHost> host,
                                                                 std::shared_ptr<GemSelectorVO> vo,
                                                                 const std::string& title, HolePicked onHolePicked) {
  auto p = make<GemInlaySelectPanel>();
  p->host_ = std::move(host);
  // Read once here; if the host is already gone, posID_ stays 0 and uiC_ stays empty.
  if (auto h = p->host_.lock()) {
    p->uiC_ = h->getUiC();
    p->posID_ = h->getPosID();
  }
  p->callback_ = std::move(onHolePicked);
  p->data_ = std::move(vo);
  // Comes last, because build reads data_ and needs the panel to be owned by a shared pointer
  // already. It sets the arrows but not the gems, which are drawn by update.
  p->build(title);
  return p;
}

// A panel dropped without leaving the scene still gives its key back: a new
// panel at the same address would otherwise be refused its listener.
GemInlaySelectPanel::~GemInlaySelectPanel() { exit(); }

void GemInlaySelectPanel::build(const std::string& title) {
  setContentSize({kWidth, kHeight});
  setTouchEnabled(true);
  addPanelFrame(*this, kFrame, kWidth, kHeight);

  // Behind the content: a touch anywhere while the bubble shows hides it and
  // goes on to whatever lies under it.
  std::weak_ptr<GemInlaySelectPanel> self = std::static_pointer_cast<GemInlaySelectPanel>(shared_from_this());
  touchArea_ = ui::Layout::create();
  touchArea_->setContentSize(screenSize());
  touchArea_->setSwallowTouches(false);
  // Stays off until showInfo turns it on together with the bubble.
  touchArea_->setTouchEnabled(false);
  touchArea_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Began) return;
    if (auto me = self.lock()) me->showInfo(false);
  });
  addChild(touchArea_, kGhpCatcherZ);

  auto plate = ui::ImageView::create(kTitlePlate);
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(kWidth / 2, kGhpTitleY);
  addChild(plate, kGhpContentZ);
  LabelParams tp;
  tp.text = title;
  tp.size = 22;
  title_ = MyLabel::newOutline(tp);
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition(kWidth / 2, kGhpTitleY);
  addChild(title_, kGhpContentZ + 1);

  equipUI_ = EquipUI::create(static_cast<int64_t>(data_ ? data_->getEquipID() : 0));
  equipUI_->setAnchorPoint({0.5f, 0.5f});
  equipUI_->setPosition(kWidth / 2, kGhpIconY);
  addChild(equipUI_, kGhpContentZ);

  // Two holes a line, 1 and 2 above the item, 3 and 4 below; odd ones left.
  const int holes = std::clamp(data_ ? data_->getInlayHole() : 0, 0, kGhpMaxHoles);
  for (int h = 1; h <= holes; ++h) {
    auto holder = ui::Layout::create();
    holder->setContentSize({GemLinkButton::kSide, GemLinkButton::kSide});
    // Hole 2 is centred at 219 + 95 = 314 and 290 + 110 = 400, hole 3 at 124 and 180. The holder
    // is then placed by its lower left corner, half a side back from that centre.
    const float cx = kWidth / 2 + (h % 2 == 1 ? -kHoleDx : kHoleDx);
    const float cy = kGhpIconY + (h <= 2 ? kHoleDy : -kHoleDy);
    holder->setPosition(cx - GemLinkButton::kSide / 2, cy - GemLinkButton::kSide / 2);
    auto b = GemLinkButton::create(h, [self](GemLinkButton& pressed) {
      if (auto me = self.lock()) me->select(pressed);
    });
    holder->addChild(b);
    addChild(holder, kGhpContentZ);
    // The two vectors grow in step, so hole h is found at index h - 1 in both.
    holes_.push_back(holder);
    glbs_.push_back(std::move(b));
  }

  offloadBtn_ = CustomButton::create(
      getLangTxt("一健卸下"), 1,
      [self](int) {
        if (auto me = self.lock()) me->onekeyOffload();
      },
      std::nullopt, std::nullopt, std::nullopt, true);
  offloadBtn_->setPosition(kWidth / 4 + 10, kGhpButtonY);
  addChild(offloadBtn_, kGhpContentZ);
  inlayBtn_ = CustomButton::create(
      getLangTxt("一健镶嵌"), 2,
      [self](int) {
        if (auto me = self.lock()) me->oneKeyInlay();
      },
      std::nullopt, std::nullopt, std::nullopt, true);
  inlayBtn_->setPosition(kWidth * 3 / 4 - 10, kGhpButtonY);
  addChild(inlayBtn_, kGhpContentZ);

  setUpArrowVisible(true);

  // The bus may be absent, in which case the panel works without redraws. The flag records whether
  // this panel's own registration succeeded, so that exit removes nothing it did not add.
  if (ObjNotification* bus = ObjNotificationM.tryGet()) {
    listening_ = bus->addEventListener(
                        GEM_UPDATE,
                        [self] {
                          if (auto me = self.lock()) me->update();
                        },
                        ListenerKey::object(this), this)
                     .has_value();
    if (!listening_) logError("GemInlaySelectPanel: its gem_update key is taken; the holes will not redraw");
  }
}

GemLinkButton* GemInlaySelectPanel::hole(int h) const {
  // Holes count from 1; anything outside the built ones gives null, which playBtnEffect relies on
  // to skip them.
  return h >= 1 && h <= static_cast<int>(glbs_.size()) ? glbs_[static_cast<size_t>(h - 1)].get() : nullptr;
}

void GemInlaySelectPanel::update() {
  showInfo(false);
  // A refresh may drop holes from the plan (a compose, a bag change): their
  // arrows go as well, not only after a fitting.
  setUpArrowVisible(std::nullopt);
  if (!data_) return;
  const auto& states = data_->getStateLst();
  // Stops at the shorter of the two lists, since the view-model may hold more or fewer states than
  // there are buttons.
  for (size_t i = 0; i < states.size() && i < glbs_.size(); ++i) {
    GemLinkButton& b = *glbs_[i];
    const GemHoleState& s = states[i];
    // Kept on the button because select later decides by it between the bubble and the callback.
    b.state = s.state;
    if (s.ID != 0) {
      b.setIconVisible(true, s.ID);
      b.setLabel(Gemstone(s.ID).getName());
      b.setInlayIconVisible(false);
    } else {
      b.setLabel("");
      b.setIconVisible(false);
      // An empty hole shows the inlay icon just when some gem could go in; a filled one had it
      // hidden above.
      b.setInlayIconVisible(s.state == kGemHoleFittable);
    }
  }
}

void GemInlaySelectPanel::select(GemLinkButton& button) {
  showInfo(false);
  if (!button.state) {
    const size_t i = static_cast<size_t>(button.id() - 1);
    // The button sits inside its holder, so the holder's position is the one in panel coordinates
    // that the bubble needs. An id of 0 wraps to a huge index and falls back to the button's own
    // position.
    const Vec2 at = i < holes_.size() ? holes_[i]->getPosition() : button.getPosition();
    showInfoAt({at.x + button.getWidth() / 2, at.y + button.getHeight() / 2});
    return;
  }
  // Calls a copy, so the function stays alive even if the host replaces or drops this panel during
  // the call.
  if (auto cb = callback_) cb(button);
}

bool GemInlaySelectPanel::infoShown() const { return info_ && info_->isVisible(); }

void GemInlaySelectPanel::showInfo(bool show) {
  // The bubble is made on first showing. Hiding before that has nothing to undo, as the catcher is
  // still off.
  if (!info_) {
    if (!show) return;
    info_ = BaseInfoPanel::create();
    info_->setString(getLangTxt("没有可镶嵌宝石"));
    addChild(info_, kGhpBubbleZ);
  }
  info_->setVisible(show);
  touchArea_->setTouchEnabled(show);
  // Puts the catcher's corner at the world origin wherever the panel stands: for an unscaled panel
  // at 200, 50 that is -200, -50.
  if (show) touchArea_->setPosition(convertToNodeSpace({0, 0}));
}

void GemInlaySelectPanel::showInfoAt(Vec2 at) {
  // Has to come first, since it creates info_ when there is none yet.
  showInfo(true);
  info_->setPosition(at);
}

void GemInlaySelectPanel::onekeyOffload() {
  if (!data_) return;
  if (data_->getInlayGemNum() <= 0) {
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt("没有镶嵌宝石，无法一键卸下"));
    toast->fadeInOut(screenRefOf(uiC_.lock().get()));
    return;
  }
  auto host = host_.lock();
  if (!host) {
    logError("GemInlaySelectPanel: its host is gone; one-key removal is not sent");
    return;
  }
  // The host must be waiting before the request leaves, or an event posted during the call below
  // would be missed.
  host->doOneKeyOffload();
  data_->oneKeyOffload(posID_, uiC_.lock().get());
}

void GemInlaySelectPanel::oneKeyInlay() {
  if (!data_) return;
  // The plan lists holes that could be filled or improved, so an empty plan means there is nothing
  // to send.
  if (data_->getCanUpGemLst().empty()) {
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt("已镶嵌战力最高的宝石，无法一键镶嵌"));
    toast->fadeInOut(screenRefOf(uiC_.lock().get()));
    return;
  }
  auto host = host_.lock();
  if (!host) {
    logError("GemInlaySelectPanel: its host is gone; one-key fitting is not sent");
    return;
  }
  host->doOneKeyInlay();
  data_->oneKeyInlay(posID_, uiC_.lock().get());
}

bool GemInlaySelectPanel::planned(int hole) const {
  if (!data_) return false;
  const auto& plan = data_->getCanUpGemLst();
  return std::any_of(plan.begin(), plan.end(), [hole](const InlayPair& p) { return p.HoleIdx == hole; });
}

void GemInlaySelectPanel::setUpArrowVisible(std::optional<bool> mode) {
  for (const auto& b : glbs_) {
    // With holes 2 and 3 planned and an arrow left on hole 1, no mode clears hole 1, true leaves
    // it on, and false clears all three.
    if (mode && !*mode) b->setUpArrowVisible(false);
    else if (planned(b->id())) b->setUpArrowVisible(true);
    else if (!mode) b->setUpArrowVisible(false);
  }
}

void GemInlaySelectPanel::playBtnEffect(const std::vector<InlayPair>& plan) {
  for (const InlayPair& p : plan)
    if (GemLinkButton* b = hole(p.HoleIdx)) b->playSuccessEffect();
}

void GemInlaySelectPanel::playSuccessEffect(const std::optional<std::string>& text) {
  // One copy plays at the panel's centre behind the content, the other over the item icon in front
  // of it.
  playSuccessCopies(*this, {kWidth / 2, kHeight / 2}, kEffectSet, kEffectDir, {"tab_9_1", kGhpEffectBehindZ},
                    std::nullopt);
  playSuccessCopies(*this, equipUI_->getPosition(), kEffectSet, kEffectDir, {"tab_9_2", kGhpEffectFrontZ},
                    std::nullopt);
  if (text) floatText(*text);
}

void GemInlaySelectPanel::floatText(const std::string& text) {
  TextEffectStyle style;
  style.text = text;
  textEffect fx(style, 1);
  const Vec2 icon = equipUI_->getPosition();
  fx.lab()->setPosition(icon.x, icon.y - EquipUI::kSide / 2);
  addChild(fx.lab(), kGhpTextZ);
}

void GemInlaySelectPanel::playSuccessTexts(const std::vector<std::string>& texts) {
  // Texts still waiting from an earlier fitting are dropped; those already floating are left to
  // finish.
  stopAllActionsByTag(kGhpTextActionTag);
  std::weak_ptr<GemInlaySelectPanel> self = std::static_pointer_cast<GemInlaySelectPanel>(shared_from_this());
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i == 0) {
      floatText(texts[0]);
      continue;
    }
    const std::string text = texts[i];
    // The sequences all start now and differ in their delay: the third text, index 2, waits 1
    // second. Each holds its own copy of the text because the caller's vector may be gone by then.
    auto step = Sequence::create(DelayTime::create(kTextStep * static_cast<double>(i)), CallFunc::create([self, text] {
                                   if (auto me = self.lock()) me->floatText(text);
                                 }));
    step->setTag(kGhpTextActionTag);
    runAction(std::move(step));
  }
}

void GemInlaySelectPanel::exit() {
  // Makes a second call harmless, as both the host and the destructor may call this.
  if (!listening_) return;
  listening_ = false;
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->removeEventListener(GEM_UPDATE, ListenerKey::object(this));
}

}  // namespace orv::app
