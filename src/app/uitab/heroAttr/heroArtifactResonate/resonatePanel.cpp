/*
 * Builds the resonance panel of four grids and a ceiling part, and keeps it in step with the
 * artifact tab that opened it. Hero, artifact, screen and request book are asked of the tab
 * through a weak pointer at each use, so the panel copies none of them. Touches in the parts come
 * back here as unlock or ceiling requests, and their replies redraw only if the tab still shows
 * the hero they were for. setData is the one full refill, used at creation and after a raise or a
 * refine.
 */
#include "app/uitab/heroAttr/heroArtifactResonate/resonatePanel.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/Artifact.h"
#include "app/models/Hero.h"
#include "app/props/artifactprop.h"
#include "app/props/attrkindprop.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/ruleInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateRequests.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateText.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonateItem.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonateUpPanel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRsPanelTitle{255, 214, 120}, kRsTraitOn{255, 60, 60}, kRsTraitOff{120, 120, 120};
constexpr int kRsToastTag = 2101;

}  // namespace

// build() and listen() take weak pointers to the panel, so they run after make and not in a
// constructor. The result is null without a layout; with no artifact on the tab the panel is
// returned unfilled.
std::shared_ptr<resonatePanel> resonatePanel::create(artifactPanel& tab) {
  auto p = make<resonatePanel>();
  if (!p->build(tab)) return nullptr;
  p->listen();
  if (Artifact* af = tab.artifactObj()) p->setData(*af);
  return p;
}

resonatePanel::~resonatePanel() { close(); }

bool resonatePanel::build(artifactPanel& tab) {
  tab_ = std::static_pointer_cast<artifactPanel>(tab.shared_from_this());
  readOnly_ = tab.readOnly();
  // Falls back to loading the layout directly when there is no cache manager.
  root_ = CacheM ? CacheM->getUIWidget(kLayoutName, kLayoutFile) : ui::loadLayout(kLayoutFile);
  if (!root_) {
    logError("resonatePanel: no layout %s; the panel stays shut", kLayoutFile);
    return false;
  }
  setContentSize(root_->getContentSize());
  addChild(root_);
  LayoutParts parts(*root_);
  ui::Widget* bg = parts.find("Image_rs_bg");
  ui::Widget* titleHost = parts.find("Panel_rs_title");
  rules_ = parts.find("Button_rs_rules");
  ui::Widget* traitHost = parts.find("Panel_rs_trait");
  ui::Widget* ceilingHost = parts.find("Panel_rs_ceiling");
  std::array<ui::Widget*, 4> gridHosts{};
  for (int g = 1; g <= 4; ++g) gridHosts[static_cast<size_t>(g - 1)] = parts.find("Panel_rs_grid_" + std::to_string(g));
  parts.report("resonatePanel: the layout");

  // The panel's plate takes the touches that would reach what is under it.
  if (bg) {
    bg->setTouchEnabled(true);
    bg->setSwallowTouches(true);
  }
  const Size titleSize = titleHost ? titleHost->getContentSize() : Size{};
  title_ =
      MyLabel::newOutlineOn(titleHost, 24, kRsPanelTitle, {0.5f, 0.5f}, {titleSize.width / 2, titleSize.height / 2});
  const Size traitSize = traitHost ? traitHost->getContentSize() : Size{};
  condition_ =
      MyLabel::newOutlineOn(traitHost, 18, kRsTraitOff, {0.5f, 0.5f}, {traitSize.width / 2, traitSize.height * 0.72f});
  traitCaption_ = MyLabel::newOutlineOn(traitHost, 19, kRsTraitOff, {0, 0.5f}, {20, traitSize.height * 0.28f});
  trait_ = MyLabel::newOutlineOn(traitHost, 19, kRsTraitOff, {0, 0.5f}, {20, traitSize.height * 0.28f});
  condition_->setString(getLangTxt("拥有4个5星 共鸣英雄解锁"));
  traitCaption_->setString(getLangTxt("最终特质："));
  // Placed after the caption's text is set, because its width depends on the language.
  trait_->setPosition(20 + traitCaption_->getContentSize().width, traitSize.height * 0.28f);

  std::weak_ptr<resonatePanel> self = std::static_pointer_cast<resonatePanel>(shared_from_this());
  for (int g = 1; g <= 4; ++g) {
    auto item = resonateItem::create(self, g);
    // An item is made for each grid even when the layout lacks its host, since item() and setData
    // use the four slots unchecked.
    resItem_[static_cast<size_t>(g - 1)] = item;
    ui::Widget* host = gridHosts[static_cast<size_t>(g - 1)];
    if (host) host->addChild(item, 1);
    else addChild(item, 1);  // stays off-screen rather than crash the grid's fills
  }
  if (ceilingHost) {
    upPanel_ = resonateUpPanel::create(self, *ceilingHost);
  } else {
    // An empty layout takes the ceiling part when its host is missing, so upPanel_ can be used
    // without a check later.
    auto stand = ui::Layout::create();
    addChild(stand);
    upPanel_ = resonateUpPanel::create(self, *stand);
  }
  if (rules_) {
    rules_->setTouchEnabled(true);
    rules_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      auto me = self.lock();
      if (!me || t != ui::TouchEventType::Ended) return;
      // The screen is looked up at the touch; if it has gone, the rules are not opened.
      auto screen = me->uiCPtr().lock();
      if (auto layer = screen ? screen->getLayer() : nullptr)
        layer->addChild(ruleInfo::create({screenRefOf(screen.get()), kRulesType, nullptr}), kDialogZ);
    }));
  }
  return true;
}

void resonatePanel::listen() {
  if (!ObjNotificationM) return;
  // The listener holds the panel weakly, so being registered does not keep it alive. The key made
  // from `this` is what close() uses to remove it.
  std::weak_ptr<resonatePanel> self = std::static_pointer_cast<resonatePanel>(shared_from_this());
  ObjNotificationM->addEventListener(
      RESONATE_UPDATE,
      [self](EventData*) {
        if (auto me = self.lock()) me->colourTrait();
      },
      ListenerKey::object(this), this);
  listening_ = true;
}

// May run more than once, as the destructor calls it again: the second time listening_ is false
// and the removal is skipped. It uses the bare `this` as key because shared_from_this() is no
// longer usable in a destructor.
void resonatePanel::close() {
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(RESONATE_UPDATE, ListenerKey::object(this));
  listening_ = false;
  stopAllActions();
  // Hold and pause delays run on the items, not on the panel, so they are stopped one by one and
  // no delayed refine fires after the close. Slots are null when build() failed before making the
  // items.
  for (auto& item : resItem_)
    if (item) item->stopAllActions();
}

void resonatePanel::show() {
  // Grows from whatever scale the caller has set; at full size already, nothing would be seen to
  // move.
  runAction(ScaleTo::create(kShowTime, 1.0f, 1.0f));
}

// ---- what the parts use ----

artifactPanel* resonatePanel::fromClass() const { return tab_.lock().get(); }

Hero* resonatePanel::heroObj() const {
  auto t = tab_.lock();
  return t ? t->heroObj() : nullptr;
}

Artifact* resonatePanel::artifactObj() const {
  auto t = tab_.lock();
  return t ? t->artifactObj() : nullptr;
}

// The pointer keeps nothing alive and is meant for use at once. Code that waits for a touch or a
// reply takes uiCPtr() and locks it then.
UIControl* resonatePanel::uiC() const { return uiCPtr().lock().get(); }

std::weak_ptr<UIControl> resonatePanel::uiCPtr() const {
  auto t = tab_.lock();
  return t ? t->uiCPtr() : std::weak_ptr<UIControl>();
}

void resonatePanel::toast(const std::string& text) const {
  if (auto t = tab_.lock()) t->toast(text);
}

// Puts the dialog on the screen's layer, not on the panel, so it does not scale or vanish with it.
// Without a screen or a layer the dialog is dropped.
void resonatePanel::addDialog(const std::shared_ptr<Node>& dialog) const {
  auto screen = uiCPtr().lock();
  if (auto layer = screen ? screen->getLayer() : nullptr; layer && dialog) layer->addChild(dialog, kDialogZ);
}

ArtifactUpgradeQueue* resonatePanel::upgradeQueue() const {
  auto t = tab_.lock();
  return t ? &t->upgradeQueue() : nullptr;
}

// The book is the tab's, so it is null once the tab is gone, and both request methods then send
// nothing.
ResonateRequests* resonatePanel::requests() const {
  auto t = tab_.lock();
  return t ? &t->resonateRequests() : nullptr;
}

// A grid outside 1 to 4 is pulled to the nearest one: 0 gives grid 1 and 9 gives grid 4. The slot
// must be filled, so this is for use after build() has succeeded.
resonateItem& resonatePanel::item(int grid) const {
  return *resItem_[static_cast<size_t>(grid < 1 ? 0 : grid > 4 ? 3 : grid - 1)];
}

bool resonatePanel::shows(int heroId) const {
  Hero* h = heroObj();
  return h && h->getData().id == heroId;
}

// ---- showing ----

void resonatePanel::setData(Artifact& artifact) {
  // Reads the four records once, so all grids are filled from the same state. Each is reset before
  // its state is set, as setItemState does not clear old content.
  const std::array<ResGridRecord, 4> grids = artifact.getResGridInfo();
  for (size_t i = 0; i < resItem_.size(); ++i) {
    resItem_[i]->resetData(artifact);
    resItem_[i]->setItemState(grids[i]);
  }
  const props::HeroRow* hero = props::heroprop().getProp(artifact.getHeroID());
  title_->setString(buildLanguageIs("en") ? std::string("Resonance")
                                          : (hero ? hero->Name.pick() : std::string()) + getLangTxt("  神器共鸣"));
  colourTrait();
  upPanel_->setData();
}

void resonatePanel::colourTrait() {
  // Fetches the artifact itself because it also runs as the RESONATE_UPDATE listener, which is
  // handed none. The tab may have lost its artifact by then, and the text is emptied.
  Artifact* af = artifactObj();
  if (!af) {
    trait_->setString("");
    return;
  }
  trait_->setString(artifactPanel::traitText(*af));
  const Color3B c = af->getAwakeFlag() ? kRsTraitOn : kRsTraitOff;
  trait_->setTextColor(Color4B{c.r, c.g, c.b, 255});
}

// ---- requests ----

void resonatePanel::requestUnlock(int grid) {
  Hero* hero = heroObj();
  ResonateRequests* book = requests();
  // Another player's hero is never changed from here, and without a hero there is no id to send.
  if (readOnly_ || !hero || !book) return;
  std::weak_ptr<resonatePanel> self = std::static_pointer_cast<resonatePanel>(shared_from_this());
  std::weak_ptr<artifactPanel> tab = tab_;
  book->sendUnlock(hero->getData().id, grid, [self, tab](const ResonateApplied* applied) {
    // Null stands for a refusal or an unreadable reply, and a null hero for one no longer held;
    // neither leaves anything to draw.
    if (!applied || !applied->hero) return;
    // The tab redraws the hero it asked for only while it still shows it.
    auto t = tab.lock();
    // Compares the hero the reply was applied to with the one on the tab now. If the player
    // switched from one hero to another meanwhile, the effect and the redraw are left out.
    const bool shown = t && t->heroObj() == applied->hero;
    auto me = self.lock();
    if (me && shown) me->item(applied->grid).playEffect();
    if (shown) {
      t->setAfData(*applied->hero);
      t->textFly();
    }
    // Needs only the panel, so the sound is heard even when the tab has moved on to another hero.
    if (me && Audio) Audio->playSound(kUpSound, me->uiC(), false);
  });
}

void resonatePanel::requestCeiling() {
  Hero* hero = heroObj();
  ResonateRequests* book = requests();
  if (readOnly_ || !hero || !book) return;
  std::weak_ptr<resonatePanel> self = std::static_pointer_cast<resonatePanel>(shared_from_this());
  std::weak_ptr<artifactPanel> tab = tab_;
  book->sendCeiling(hero->getData().id, [self, tab](const ResonateApplied* applied) {
    if (!applied || !applied->hero) return;
    // While the panel lives it handles the whole redraw, the tab's rows included; the other branch
    // covers only the tab.
    if (auto me = self.lock()) {
      me->onCeilingRaised(*applied);
    } else if (auto t = tab.lock(); t && t->heroObj() == applied->hero) {
      t->setView();  // the panel was closed meanwhile; the tab's rows still follow
    }
  });
}

void resonatePanel::onCeilingRaised(const ResonateApplied& applied) {
  auto t = tab_.lock();
  // Stops before any drawing if the tab has gone or shows another hero; the raise itself does not
  // depend on this method.
  if (!t || t->heroObj() != applied.hero) return;
  t->setView();
  Artifact* af = applied.hero->getArtifactObj();
  if (!af) return;
  // Marks only the grids the raise really helped: rows of 10, 10, 10, 10 before and 10, 12, 10, 15
  // now play the effect on grids 2 and 4.
  for (int g = 1; g <= 4; ++g)
    if (af->getValue()[static_cast<size_t>(g - 1)] > applied.valuesBefore[static_cast<size_t>(g - 1)]) item(g).playEffect();
  setData(*af);
  upPanel_->playRaised();
  const props::ArtifactRow* row = props::artifactprop().getProp(af->getHeroID());
  const std::string name = row ? row->Name.pick() : std::string();
  // Counts awakened ranks, which follow the five plain stars in starName. A ceiling of 2 asks for
  // star 7, "觉醒二阶", while the English text writes the 2 itself.
  const int ceiling = af->getArtifactStar();
  const std::string text = buildLanguageIs("en")
                               ? name + "'s resonance level has now reached rank " + std::to_string(ceiling) + " awakening"
                               : name + getLangTxt("的共鸣属性有效提升至") + resonate::starName(5 + ceiling);
  std::weak_ptr<resonatePanel> self = std::static_pointer_cast<resonatePanel>(shared_from_this());
  // The finished text is copied into the action, so the toast names the hero that was raised even
  // if another is shown when the delay ends. close() stops it with the panel's other actions.
  auto later = Sequence::create(DelayTime::create(kToastDelay), CallFunc::create([self, text] {
                                  if (auto me = self.lock()) me->toast(text);
                                }));
  later->setTag(kRsToastTag);
  runAction(std::move(later));
}

void resonatePanel::onPartnerRefined(int grid) {
  (void)grid;
  if (Audio) Audio->playSound(kUpSound, uiC(), false);
  auto t = tab_.lock();
  if (!t) return;
  // Redraws the tab's rows first, then resets and refills all four grids, including the one whose
  // onRefined is still running and called this.
  t->setView();
  if (Artifact* af = t->artifactObj()) setData(*af);
}

}  // namespace orv::app
