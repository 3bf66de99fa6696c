/*
 * Builds one slot as a small tree on a host node and repaints it from a state number and an item.
 * create runs init, which hangs the clipped box with icon and frame, the markers, the level labels
 * and the glow on the host and hooks up touch. From then on setState drives the look: it clears
 * what the previous state showed, then turns on what the new one calls for. A touch and the
 * tutorial both end in the same clickCB_.
 */
#include "app/uitab/common/equip/EquipLinkButton.h"

#include "app/common/ClientConstants.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/guide/GuideM.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/equip/SuccessEffect.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

EquipLinkButton::EquipLinkButton(int slotId, NodePtr host, ClickCB onClick, bool readOnly)
    : id_(slotId), readOnly_(readOnly), host_(std::move(host)), clickCB_(std::move(onClick)) {}

std::shared_ptr<EquipLinkButton> EquipLinkButton::create(int slotId, NodePtr host, ClickCB onClick, bool readOnly) {
  // The parts need a parent, so a missing host is replaced by a fresh node that the button holds.
  if (!host) host = Node::create();
  auto b = std::make_shared<EquipLinkButton>(slotId, std::move(host), std::move(onClick), readOnly);
  // Not done in the constructor: init takes weak_from_this, which is empty until the shared handle
  // exists.
  b->init();
  return b;
}

void EquipLinkButton::init() {
  ui_ = ClipLayout::create();
  ui_->setAnchorPoint({0, 0});
  host_->addChild(ui_, 1);
  auto picture = [](const char* path, Vec2 anchor, Vec2 at) {
    auto v = *path ? ui::ImageView::create(path) : ui::ImageView::create();
    v->setAnchorPoint(anchor);
    v->setPosition(at);
    return v;
  };
  icon_ = picture("", {0, 0}, {0, 0});  // loaded by setState
  // A picture 82 units wide comes out at 80, the side of the slot.
  icon_->setScale(80.0f / 82.0f);
  ui_->addChild(icon_);
  frame_ = picture("", {0, 0}, {0, 0});
  frame_->setScale(80.0f / 82.0f);
  ui_->addChild(frame_, 1);
  lvlBg_ = picture("res/common/texture/background/bg_25.png", {0.5f, 0.5f}, {70, 15});
  lvlBg_->setScale(0.21f, 0.4f);
  lvlBg_->setVisible(false);
  icon_->addChild(lvlBg_);
  greenMarker_ = picture(kAdd2, {0.5f, 0.5f}, {69, 69});
  greenMarker_->setVisible(false);
  host_->addChild(greenMarker_, 2);
  strenMarker_ = picture(kStrenMark, {0, 0}, {70, 8});
  strenMarker_->setScale(1.2f);
  strenMarker_->setVisible(false);
  host_->addChild(strenMarker_, 2);
  LabelParams sp;
  sp.size = 22;
  sp.color = Color3B{0, 255, 0};
  strenLab_ = MyLabel::newShadow(sp);
  strenLab_->setAnchorPoint({1, 0});
  strenLab_->setPosition(70, 4);
  strenLab_->setVisible(false);
  host_->addChild(strenLab_, 3);
  equipLvlBg_ = picture("res/common/texture/head/hero_lvl_bg.png", {0, 1}, {0, 80});
  equipLvlBg_->setVisible(false);
  host_->addChild(equipLvlBg_, 29);
  equipLvlLab_ = ui::Text::create("", "", 19);
  equipLvlLab_->setTextColor({240, 215, 0, 255});
  equipLvlLab_->setAnchorPoint({0.5f, 0.5f});
  const Size b = equipLvlBg_->getContentSize();
  equipLvlLab_->setPosition(b.width / 2, b.height / 2);
  equipLvlBg_->addChild(equipLvlLab_);
  marker_ = picture("", {0.5f, 0.5f}, {69, 69});
  marker_->setVisible(false);
  host_->addChild(marker_, 3);
  eff_ = MyArm::newArm("tab_23", kGlowDir, true);
  eff_->setPosition(40, 40);
  eff_->setVisible(false);
  host_->addChild(eff_, 0);

  ui_->setTouchEnabled(true);
  // Weak, because the button owns ui_ and ui_ owns the listener: a shared handle here would keep
  // both alive for good.
  std::weak_ptr<EquipLinkButton> self = weak_from_this();
  ui_->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto b = self.lock(); b && b->clickCB_) b->clickCB_(*b);
  });
  registerGuide("EquipSlot_" + std::to_string(id_));
}

void EquipLinkButton::registerGuide(const std::string& name) {
  if (!GuideM) return;
  std::weak_ptr<EquipLinkButton> self = weak_from_this();
  GuideM->regGuidNodeClickEvent(
      ui_, name,
      [self](Node&, TouchEventType t, int) {
        // The guide ends its step on a true answer: a press alone must not,
        // or the release that opens the slot never comes and the next step
        // waits for a list that was never shown.
        if (t != TouchEventType::Ended) return false;
        // A release is answered with true even when the button is gone or has no callback.
        auto b = self.lock();
        if (b && b->clickCB_) b->clickCB_(*b);
        return true;
      },
      host_);
}

void EquipLinkButton::addInlayGuide() { registerGuide("EquipSlot_canInlay"); }

void EquipLinkButton::setState(int state, const Goods* item) {
  // The slot also registers under the inlay name when the guide's target matches both this item
  // and this slot id.
  if (GuidCondIDM && item)
    if (auto target = GuidCondIDM->getCanInlayObj();
        target && target->equipID == item->getId() && target->equipPosID == id_)
      addInlayGuide();
  state_ = state;
  // Everything optional goes off first, so the branches below only ever switch parts on.
  greenMarker_->setVisible(false);
  strenMarker_->setVisible(false);
  strenLab_->setVisible(false);
  lvlBg_->setVisible(false);
  marker_->setVisible(false);

  if (!readOnly_) {
    // State 5 with an item shows kAdd1 and the green marker; state 3 without one shows kAdd2
    // alone.
    if (state >= 2 && state <= 5) {
      marker_->loadTexture(state == 5 ? kAdd1 : kAdd2);
      marker_->setVisible(true);
      greenMarker_->setVisible(item != nullptr);
    } else if (state == 6) {
      // With no opening level configured the marker stays hidden; a missing player counts as level
      // 0.
      const auto open = props::buildopenprop().openLevel(STREN_OPEN);
      const int level = Player && Player->getData() ? Player->getData()->lvl : 0;
      strenMarker_->setVisible(open && level >= *open);
    }
  }

  const bool showItem = item && state >= 4 && state <= 7;
  if (showItem) {
    // Must follow the reset above, which hid the level label. Goods that are not a HeroEquip leave
    // it hidden.
    if (const auto* worn = dynamic_cast<const HeroEquip*>(item)) setStrenLvl(worn->getLvl());
    frame_->loadTexture(item->getFrameIconPath());
    icon_->loadTexture(item->getIconPath());
    const int use = item->getUseLvl();
    equipLvlLab_->setString(std::to_string(use));
    equipLvlLab_->setFontSize(useLvlFontSize(use));
    // The text is a child of its plate, so the scales multiply: at level 100 it shows at 0.8 * 1.2
    // = 0.96 while the plate grows by a fifth.
    equipLvlLab_->setScale(use >= 100 ? 0.8f : 1);
    equipLvlBg_->setScale(use >= 100 ? 1.2f : 1);
  }
  equipLvlBg_->setVisible(showItem);
  icon_->setVisible(showItem);
  frame_->setVisible(showItem);
  if (!showItem && !unDressBg_) {
    // Inside the slot's own clipped box: set beside it, the clip hid it and
    // the empty slot showed the player nothing to press.
    unDressBg_ = ui::ImageView::create();
    unDressBg_->setAnchorPoint({0.5f, 0.5f});
    unDressBg_->setPosition(kSide / 2, kSide / 2);
    ui_->addChild(unDressBg_);
  }
  // The sub kind is read here only, so setDefaultSubKind has to come before the setState that
  // shows the empty slot; sub kind 2 loads "2.png".
  if (!showItem) unDressBg_->loadTexture(std::string(kEmptySlotDir) + std::to_string(subKind_) + ".png");
  if (unDressBg_) unDressBg_->setVisible(!showItem);
  ui_->setContentSize({kSide, kSide});
  ui_->setCoreRectClipp(8);
}

void EquipLinkButton::setStrenLvl(int level) {
  if (level <= 0) {
    strenLab_->setString("");
    strenLab_->setVisible(false);
    lvlBg_->setVisible(false);
    return;
  }
  strenLab_->setString(std::to_string(level));
  strenLab_->setVisible(true);
  lvlBg_->setVisible(true);
}

void EquipLinkButton::setDefaultSubKind(std::optional<int> kind) {
  // Keeps the picture name within 1 to 3: 2 stays 2, while 0, 4 or no value become 1.
  subKind_ = kind && *kind >= 1 && *kind <= 3 ? *kind : 1;
}

void EquipLinkButton::playSuccessEffect(const std::string& kind) {
  // ui_ is anchored at its lower left corner, so half of kSide each way gives the slot's centre.
  const Vec2 at = ui_->getPosition() + Vec2{40, 40};
  if (kind == "stren")
    playSuccessCopies(*host_, at, "tab_12", "res/common/animations/effect/stren_big/", {"tab_12_2_1", -1},
                      std::nullopt);
  else
    playSuccessCopies(*host_, at, "tab_9", "res/common/animations/item/dress/", {"tab_9_1", -1},
                      SuccessCopy{"tab_9_2", 100});
}

void EquipLinkButton::runBlink() {
  // Stopping first keeps a second call from stacking another blink on the running one. A round
  // takes 1.6 seconds: 0.8 still, 0.4 down to 120, 0.4 up to 225.
  eff_->stopAllActions();
  eff_->setOpacity(255);
  eff_->play(std::string("tab_23"));
  eff_->setVisible(true);
  eff_->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.8), FadeTo::create(0.4, 120), FadeTo::create(0.4, 225))));
}

void EquipLinkButton::hiddenEff() {
  eff_->stopAllActions();
  eff_->setVisible(false);
}

}  // namespace orv::app
