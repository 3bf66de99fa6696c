/*
 * Binds the widgets of the awakening screen's main panel to one hero. create() builds the lasting
 * widgets once, fills them through setData() and then listens for WASH_SAVE, which plays the burst
 * on the circle. Every change of hero goes through setData(), which reads HeroM and BagM afresh
 * and rebuilds the figure and the shard icon; the chooser opened from the figure calls it too.
 * Popups are opened through the controller, which is held weakly, so a tap does nothing once it is
 * gone.
 */
#include "app/uitab/awaken/AwakenHeroPanel.h"

#include <algorithm>
#include <atomic>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/EquipEvents.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/uitab/awaken/AwakenHeroList.h"
#include "app/uitab/awaken/AwakenPanel.h"
#include "app/uitab/awaken/AwakenRules.h"
#include "app/uitab/awaken/AwakenText.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/starImg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "app/uitab/heroCard/heroArm.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace orv::app {

using namespace engine;

AwakenHeroPanel::AwakenHeroPanel(std::weak_ptr<UIAwakenController> controller, int heroId)
    : fromClass(std::move(controller)), heroId_(heroId) {
  // Gives each panel its own listener key, such as "AwakenHeroPanel#1", so that a panel going away
  // removes its own listener and not that of another panel.
  static std::atomic<uint64_t> serial{0};
  listenerKey_ = "AwakenHeroPanel#" + std::to_string(++serial);
}

AwakenHeroPanel::~AwakenHeroPanel() {
  if (ObjNotificationM) ObjNotificationM->removeEventListener(WASH_SAVE, ListenerKey(listenerKey_));
}

std::shared_ptr<AwakenHeroPanel> AwakenHeroPanel::create(std::weak_ptr<UIAwakenController> controller,
                                                         ui::Widget& mainPanel, int heroId) {
  // The object must be owned by a shared_ptr before build() and listen() run: weak_from_this()
  // would be empty inside the constructor, and the callbacks would never reach the panel.
  auto p = std::make_shared<AwakenHeroPanel>(std::move(controller), heroId);
  p->build(mainPanel);
  p->setData();
  p->listen(mainPanel);
  return p;
}

void AwakenHeroPanel::build(ui::Widget& mainPanel) {
  panel_ = std::static_pointer_cast<ui::Widget>(mainPanel.shared_from_this());
  // The named widgets are optional. A missing one leaves its member empty, which the other methods
  // check before use; without the background the panel's own middle serves as the centre.
  auto* bg = mainPanel.seekByNameAs<ui::Widget>("Image_bg_1");
  const float centre = bg ? bg->getPositionX() : mainPanel.getContentSize().width / 2;
  const float height = mainPanel.getContentSize().height;
  if (bg) {
    if (auto* magic = bg->seekByNameAs<ui::Widget>("Image_magic")) {
      // The layout's picture only marks the place: it is hidden, and the animated circle takes
      // over its position and depth.
      magic->setVisible(false);
      circle_ = MyArm::newArm(std::string(kCircle), std::string(kCircleDir));
      circle_->setPosition(magic->getPosition());
      circle_->play("juexingtx_1", MaxLoopNum);
      bg->addChild(circle_, magic->getLocalZOrder());
    }
  }
  // The figure and the shard icon are rebuilt in slots of their own.
  auto slot = ui::Layout::create();
  slot->setPosition({centre, height * 0.3f});
  mainPanel.addChild(slot, 3);
  figureSlot_ = slot;
  for (size_t i = 0; i < stars_.size(); ++i) {
    stars_[i] = starImg::create(kStarPic);
    stars_[i]->setScale(kStarScale);
    // Subtracting 2 from the index centres the five stars, at offsets -72, -36, 0, 36 and 72.
    stars_[i]->setPosition({centre + (static_cast<float>(i) - 2) * kStarGap, height * 0.86f});
    mainPanel.addChild(stars_[i], 4);
  }
  if (auto* title = mainPanel.seekByNameAs<ui::Widget>("Image_title")) {
    name_ = MyLabel::newOutline(awaken::labelOf("", 24.0f));
    name_->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
    title->addChild(name_, 2);
  }
  rank_ = MyLabel::newOutline(awaken::labelOf("", 24.0f));
  rank_->setPosition(centre, height * 0.78f);
  mainPanel.addChild(rank_, 4);
  hint_ = MyLabel::create(getLangTxt("点击更换英雄"), 18, {255, 230, 160});
  hint_->setPosition(centre, height * 0.24f);
  mainPanel.addChild(hint_, 4);
  if (auto* bar = mainPanel.seekByNameAs<ui::Widget>("Image_bar")) {
    bar_ = std::static_pointer_cast<ui::Widget>(bar->shared_from_this());
    shards_ = MyLabel::newOutline(awaken::labelOf("", 18.0f));
    // The label is a child of the main panel and not of the bar, because setData() shows progress
    // by scaling the bar and a child would be squeezed with it.
    shards_->setPosition(bar->getPositionX() + bar->getContentSize().width / 2, bar->getPositionY());
    mainPanel.addChild(shards_, 5);
    auto shardSlot = ui::Layout::create();
    shardSlot->setPosition({bar->getPositionX() - 30, bar->getPositionY()});
    mainPanel.addChild(shardSlot, 5);
    shardSlot_ = shardSlot;
  } else {
    logError("AwakenHeroPanel: the layout lacks Image_bar; the shard progress is left out");
  }
  std::weak_ptr<AwakenHeroPanel> self = weak_from_this();
  if (auto* btn = mainPanel.seekByNameAs<ui::Widget>("Button_Awaken")) {
    detailsBtn_ = std::static_pointer_cast<ui::Widget>(btn->shared_from_this());
    auto caption = MyLabel::newOutline(awaken::labelOf(getLangTxt("查看觉醒"), 22.0f));
    caption->setPosition(btn->getContentSize().width / 2, btn->getContentSize().height / 2);
    btn->addChild(caption, 2);
    dot_ = ui::ImageView::create(kDot);
    dot_->setPosition({btn->getContentSize().width - 8, btn->getContentSize().height - 8});
    // Hidden until setData() has asked the hero whether the next awakening is possible.
    dot_->setVisible(false);
    btn->addChild(dot_, 3);
    btn->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->openDetails();
    });
  }
  if (auto* rule = mainPanel.seekByNameAs<ui::Widget>("Button_rule"))
    rule->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->openRules();
    });
}

// Registers under the key that the destructor uses to unregister. The callback holds the panel
// weakly, so the subscription does not keep it alive.
void AwakenHeroPanel::listen(ui::Widget& mainPanel) {
  if (!ObjNotificationM) return;
  std::weak_ptr<AwakenHeroPanel> self = weak_from_this();
  ObjNotificationM->addEventListener(
      WASH_SAVE,
      [self](EventData*) {
        if (auto me = self.lock()) me->playEffect();
      },
      ListenerKey(listenerKey_), &mainPanel);
}

// These getters return references, so a missing label needs a string that outlives the call; a
// temporary empty one would dangle.
const std::string& AwakenHeroPanel::nameText() const { return name_ ? name_->getString() : awaken::noText(); }
const std::string& AwakenHeroPanel::rankText() const { return rank_ ? rank_->getString() : awaken::noText(); }
const std::string& AwakenHeroPanel::shardText() const { return shards_ ? shards_->getString() : awaken::noText(); }
float AwakenHeroPanel::fillScale() const {
  auto b = bar_.lock();
  return b ? b->getScaleX() : 0;
}
bool AwakenHeroPanel::dotShown() const { return dot_ && dot_->isVisible(); }
ui::Widget* AwakenHeroPanel::detailsButton() const { return detailsBtn_.lock().get(); }

// Without an id it refreshes the hero already shown, for instance after its stars or shards have
// changed. If HeroM has no such hero, it returns before touching any widget.
void AwakenHeroPanel::setData(std::optional<int> heroId) {
  if (heroId) heroId_ = *heroId;
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  if (!hero) return;
  const HeroData& d = hero->getData();
  std::weak_ptr<AwakenHeroPanel> self = weak_from_this();
  if (auto slot = figureSlot_.lock()) {
    // The figure is made for one id and star level, so it is replaced even when the hero stays the
    // same. The old one is taken out first, or both would stand in the slot.
    if (figure_) figure_->removeFromParent();
    figure_ = heroArm::create(d.id, d.star);
    figure_->setTouchEvent([self] {
      if (auto me = self.lock()) me->openChooser();
    });
    slot->addChild(figure_);
  }
  const int shardId = hero->getStarID();
  if (auto slot = shardSlot_.lock()) {
    if (shardIcon_) shardIcon_->removeFromParent();
    shardIcon_ = EncImg::create(EncRecord{ERK_Item, 0, shardId, 1});
    shardIcon_->setScale(kShardScale);
    shardIcon_->setTouchEnabled(true);
    // The tap callback captures the controller and the shard id instead of this, so it does not
    // depend on the panel being alive.
    auto controller = fromClass;
    shardIcon_->addTouchEventListener([controller, shardId](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      auto c = controller.lock();
      if (!c || !MenuM) return;
      auto info = MenuM->makePopup(menu_entry::GoodsInfo, c->uiC(), Menu::ScreenArgs::array({shardId}));
      c->addPopup(info, EncImg::kCardDepth);
    });
    slot->addChild(shardIcon_);
  }
  if (name_) {
    auto full = HeroNameM::getHeroFullName(hero->getProp().Name.pick(), d.color);
    name_->setString(full.fullName);
    name_->setTextColor(awaken::opaque(full.color));
  }
  if (rank_) {
    const std::string key = awaken::rankKey(d.star);
    // An empty key means the hero has no rank to show, and the label is cleared without a text
    // lookup.
    rank_->setString(key.empty() ? "" : getLangTxt(key));
    rankOutline_ = d.star == awaken::kFirstStar ? awaken::kMagenta : awaken::kRed;
    rank_->enableOutline(awaken::opaque(rankOutline_), MyLabel::kOutlineWidth);
  }
  // One star lights for each step above kFirstStar: two steps light two, none at or below it, and
  // never more than the five there are.
  lit_ = std::clamp(d.star - awaken::kFirstStar, 0, static_cast<int>(stars_.size()));
  for (size_t i = 0; i < stars_.size(); ++i) stars_[i]->showEffect(static_cast<int>(i) < lit_);
  auto bar = bar_.lock();
  auto btn = detailsBtn_.lock();
  // At the top there is no next star to price, so the shard count is replaced by a fixed text, the
  // bar is shown full and the method ends here. The grey button still has a purpose: openDetails()
  // answers with a toast.
  if (d.star >= awaken::kTopStar) {
    if (shards_) shards_->setString(getLangTxt("满阶"));
    if (bar) bar->setScaleX(1);
    if (dot_) dot_->setVisible(false);
    if (btn && MyShaderM) MyShaderM->setEffect(btn.get(), SHADERE_GRAY);
    detailsGrey_ = true;
    return;
  }
  // Takes the grey off again when the view moves from a top-star hero to a lower one; the flag
  // avoids resetting a button that was not greyed.
  if (btn && MyShaderM && detailsGrey_) MyShaderM->resetDefault(btn.get());
  detailsGrey_ = false;
  const props::HeroStarRow* row = awaken::starRow(d.id, awaken::nextStar(d.star));
  const int64_t owned = BagM ? BagM->getNumById(shardId) : 0;
  // Without a table row the need is 0, and the bar below is shown full instead of dividing by
  // zero.
  const int need = row ? row->ClipNum : 0;
  if (shards_) shards_->setString(std::to_string(owned) + "/" + std::to_string(need));
  // Owning 30 of 40 gives 0.75, and 50 of 40 is held at 1 so that the bar does not outgrow its
  // frame.
  if (bar) bar->setScaleX(need > 0 ? std::min(1.0f, static_cast<float>(owned) / static_cast<float>(need)) : 1.0f);
  // Asks the hero itself and does not judge by the shard count shown beside it.
  if (dot_) dot_->setVisible(hero->getNextAwakenEnable());
}

// Chains three movements: the burst (juexingtx_2), the settling (juexingtx_3), then the idle loop
// (juexingtx_1). The callback holds the circle weakly, because the circle stores it and a shared
// pointer would make the circle own itself.
void AwakenHeroPanel::playEffect() {
  if (!circle_) return;
  std::weak_ptr<MyArm> arm = circle_;
  circle_->setCallBack([arm](Armature*, MovementEventType type, const std::string& id) {
    auto a = arm.lock();
    if (!a || type != MovementEventType::COMPLETE) return;
    if (id == "juexingtx_2") a->play("juexingtx_3", 0);
    else if (id == "juexingtx_3") a->play("juexingtx_1", MaxLoopNum);
  });
  // Once each (0): a count above 0 repeats a movement without end, and the
  // burst would never give way to the settling and the idle circle.
  circle_->play("juexingtx_2", 0);
}

// Looks the hero up again at the tap, so the check against the top star uses its present level and
// not the one last drawn.
void AwakenHeroPanel::openDetails() {
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  auto c = fromClass.lock();
  if (!hero || !c) return;
  if (hero->getData().star >= awaken::kTopStar) {
    c->toast(getLangTxt("本英雄已觉醒满阶"));
    return;
  }
  auto panel = AwakenPanel::create(weak_from_this(), heroId_);
  // The controller learns of the panel and hides its arrows only once the popup was accepted;
  // otherwise the arrows would be hidden with nothing open.
  if (!c->addPopup(panel)) return;
  c->setDetails(panel);
  c->setArrowBtnVisible(false);
}

void AwakenHeroPanel::openChooser() {
  auto c = fromClass.lock();
  if (!c) return;
  auto list = AwakenHeroList::create(weak_from_this());
  // The rows have to exist before the popup is shown, because the end of its opening animation
  // fills the first two of them.
  list->loadItemLayout();
  c->addPopup(list);
}

// Shown at a depth of its own, kRulesZ, unlike the chooser and the details panel, which use the
// default.
void AwakenHeroPanel::openRules() {
  auto c = fromClass.lock();
  if (!c) return;
  ruleInfo::Params p;
  p.uiC = screenRefOf(c->uiC());
  p.type = UIAwakenController::kRulesType;
  c->addPopup(ruleInfo::create(std::move(p)), UIAwakenController::kRulesZ);
}

}  // namespace orv::app
