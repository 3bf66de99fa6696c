/*
 * Shows one hero at a time out of a filtered copy of the list it is given. The first setLst that
 * succeeds builds the widgets through init; later calls reuse them until doExit takes them down,
 * after which the next setLst builds anew. setLst and page both move startId_, a 1-based position
 * among the open heroes, and end in pagechange, which sets the arrows and passes the current model
 * to setData. Widget callbacks hold a raw this, so each checks a life token before using it.
 */
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Tweens.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

HeroDetailController::HeroDetailController(UIControl* owner, std::function<void()> exitCallBack, int zOrder)
    : exitCallBack_(std::move(exitCallBack)), localZOrder_(zOrder) {
  // shared_from_this needs the owner to be held by a shared_ptr already, so this cannot run inside
  // the owner's own constructor. Only a weak reference is kept.
  if (owner) uiC_ = std::static_pointer_cast<UIControl>(owner->shared_from_this());
}

HeroDetailController::~HeroDetailController() {
  // With a layer present the back button hangs on it beside the popup, not inside it, so each has
  // to be removed on its own.
  if (uiWidget_) uiWidget_->removeFromParent();
  if (back_) back_->removeFromParent();
}

std::optional<bool> HeroDetailController::setLst(const std::vector<HeroModel>& models, int index) {
  if (models.empty() || index < 1 || index > static_cast<int>(models.size())) return std::nullopt;
  const HeroModel& chosen = models[static_cast<size_t>(index - 1)];
  // The refusal comes before init and before herolst_ is touched, so a popup that is already open
  // keeps its hero and its list.
  if (!chosen.isActive()) {
    showToast(getLangTxt("该英雄尚未开放"), uiC_.lock().get());
    return false;
  }
  if (!uiWidget_) init();
  // index counts all models while startId_ counts only the open ones. With five models of which
  // the second is closed, index 4 gives startId_ 3.
  herolst_.clear();
  startId_ = 0;
  for (size_t i = 0; i < models.size(); ++i) {
    if (!models[i].isActive()) continue;
    herolst_.push_back(models[i]);
    if (static_cast<int>(i) == index - 1) startId_ = static_cast<int>(herolst_.size());
  }
  if (uiWidget_) uiWidget_->setVisible(true);
  pagechange();
  return true;
}

// The icon, chip panel and skill list are created whether or not the layout has their panel,
// because setData uses them unchecked. The description and the stamp exist only with Panel_attr,
// so setData tests those two.
void HeroDetailController::init() {
  auto owner = uiC_.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  uiWidget_ = ui::loadLayout(kLayout);
  if (!uiWidget_) {
    logError("HeroDetailController: %s does not load; the hero is shown on a plain panel", kLayout);
    uiWidget_ = ui::Layout::create();
  }
  if (layer) layer->addChild(uiWidget_, localZOrder_);
  if (auto* back = uiWidget_->seekByName("Button_back")) back->setVisible(false);
  std::weak_ptr<void> alive = alive_.watch();
  // Without a layer the popup itself becomes the parent of the back button.
  Node* backParent = layer ? static_cast<Node*>(layer.get()) : static_cast<Node*>(uiWidget_.get());
  back_ = PanelBackButton::create(backParent, [this, alive](ui::Widget&, ui::TouchEventType t) {
    if (t == ui::TouchEventType::Ended && !alive.expired()) doExit();
  });
  if (back_) back_->setLocalZOrder(localZOrder_);

  heroIcon_ = HeroIcon::create();
  // The three parts have a middle anchor, so half the panel's size centres them.
  if (auto* p = uiWidget_->seekByName("Panel_icon")) {
    heroIcon_->setPosition(p->getContentSize().width / 2, p->getContentSize().height / 2);
    p->addChild(heroIcon_);
  }
  chipPanel_ = HeroChipPanel::create([this, alive](std::optional<int> heroId) {
    if (!alive.expired()) showGoodSource(chipID_, heroId);
  });
  if (auto* p = uiWidget_->seekByName("Panel_clip")) {
    chipPanel_->setPosition(p->getContentSize().width / 2, p->getContentSize().height / 2);
    p->addChild(chipPanel_);
  }
  skillList_ = HeroSkillList::create();
  if (auto* p = uiWidget_->seekByName("Panel_skill")) {
    skillList_->setPosition(p->getContentSize().width / 2, p->getContentSize().height / 2);
    p->addChild(skillList_);
  }
  if (auto* p = uiWidget_->seekByName("Panel_attr")) {
    auto plate = ui::ImageView::create("res/common/texture/background/bg_19.png");
    plate->setScale9Enabled(true);
    plate->setContentSize({280, 180});
    plate->setAnchorPoint({0, 1});
    plate->setPosition(0, p->getContentSize().height);
    p->addChild(plate);
    LabelParams lp;
    lp.size = 20;
    introText_ = specialLabel::create(lp);
    // Starting at x 10, a wrap width of 260 leaves 10 free on each side of the 280 wide plate.
    introText_->setMaxLineWidth(260);
    introText_->setAnchorPoint({0, 1});
    introText_->setPosition(10, p->getContentSize().height - 10);
    p->addChild(introText_, 1);
    haveImg_ = ui::ImageView::create(kNoHave);
    // The stamp keeps to the plate's corner below the description, drawn
    // smaller: the longest descriptions (six English lines) reach down
    // beside where its full height would stand.
    haveImg_->setScale(kStampScale);
    haveImg_->setAnchorPoint({1, 0});
    haveImg_->setPosition(p->getContentSize().width, 0);
    p->addChild(haveImg_, 1);
  }
  nextBtn_ = dynamic_cast<ui::Widget*>(uiWidget_->seekByName("next_btn"));
  uponBtn_ = dynamic_cast<ui::Widget*>(uiWidget_->seekByName("upon_btn"));
  // An arrow the layout lacks is skipped, and the other still works. The negative scale flips the
  // previous arrow. Each visible arrow pulses in a cycle of 2 seconds.
  for (auto [btn, step] : {std::pair{nextBtn_, 1}, std::pair{uponBtn_, -1}}) {
    if (!btn) continue;
    btn->setScale(step > 0 ? 1.5f : -1.5f);
    btn->setTouchEnabled(true);
    btn->addTouchEventListener([this, alive, dir = step](ui::Widget&, ui::TouchEventType t) {
      if (!alive.expired()) onArrow(t, dir);
    });
    btn->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.7), FadeOut::create(1.3))));
  }
}

void HeroDetailController::onArrow(ui::TouchEventType type, int step) {
  if (Audio) Audio->playSound(kArrowSound, this, false);
  if (type == ui::TouchEventType::Ended) page(step);
}

// Paging stops at both ends instead of wrapping: on hero 3 of 3, step 1 gives 4 and nothing
// changes.
void HeroDetailController::page(int step) {
  const int next = startId_ + step;
  if (next < 1 || next > static_cast<int>(herolst_.size())) return;
  startId_ = next;
  pagechange();
}

// A single open hero hides both arrows.
void HeroDetailController::pagechange() {
  if (uponBtn_) uponBtn_->setVisible(startId_ > 1);
  if (nextBtn_) nextBtn_->setVisible(startId_ < static_cast<int>(herolst_.size()));
  if (startId_ >= 1 && startId_ <= static_cast<int>(herolst_.size()))
    setData(herolst_[static_cast<size_t>(startId_ - 1)]);
}

void HeroDetailController::setData(const HeroModel& model) {
  // The chip panel's callback reads chipID_ when it is tapped, so it has to change with each page.
  chipID_ = model.clipItemID;
  heroIcon_->setData(model);
  chipPanel_->setData(model);
  skillList_->setHeroID(model.id);
  const props::HeroRow* row = props::heroprop().getProp(model.id);
  if (introText_) introText_->setString(row ? row->Desc.pick() : std::string());
  if (haveImg_) haveImg_->loadTexture(model.have ? kHave : kNoHave);
}

void HeroDetailController::bagChange() {
  // After doExit the chip panel pointer is still set; the cleared uiWidget_ is what marks the
  // popup as closed.
  if (chipPanel_ && uiWidget_) chipPanel_->refresh();
}

void HeroDetailController::doExit() {
  if (uiWidget_) uiWidget_->removeFromParent();
  if (back_) back_->removeFromParent();
  uiWidget_.reset();
  back_.reset();
  // These are raw pointers into the widget tree released just above, so they must not outlive it.
  nextBtn_ = uponBtn_ = nullptr;
  if (exitCallBack_) {
    // Calling the copy keeps the function alive even if exitCallBack_ is destroyed during the
    // call. Nothing after cb() may touch a member.
    auto cb = exitCallBack_;  // the callback may drop this controller
    cb();
  }
}

// heroId is empty for a hero the player does not have. If the owner or its layer is gone, the new
// popup is not attached.
void HeroDetailController::showGoodSource(int chipId, std::optional<int> heroId) {
  auto owner = uiC_.lock();
  auto popup = UIGoodsSource::create(chipId, owner.get(), [] {}, heroId);
  if (owner && owner->getLayer()) owner->getLayer()->addChild(popup, localZOrder_);
}

}  // namespace orv::app
