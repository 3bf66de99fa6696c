/*
 * Builds the awakening popup from a JSON layout, fills it from the hero and bag models and starts
 * an awakening. create() builds the widgets once; setData() then writes the current amounts into
 * them and can be called again. A press on the awaken button runs doAwaken(), which reads the
 * models afresh and hands the request to the controller, while starUp() turns a raised star into
 * flying lines and a result dialog. Parts the layout lacks stay null, so later steps test the
 * pointers. The controller is reached through weak pointers and may be gone by any call.
 */
#include "app/uitab/awaken/AwakenPanel.h"

#include <nlohmann/json.hpp>

#include "app/MenuM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/config/BuildConfig.h"
#include "app/effects/MyShaderM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/props/commonprop.h"
#include "app/props/goodsprop.h"
#include "app/uitab/awaken/AwakenHeroPanel.h"
#include "app/uitab/awaken/AwakenRules.h"
#include "app/uitab/awaken/AwakenText.h"
#include "app/uitab/awaken/AwakenUpLabel.h"
#include "app/uitab/awaken/UIAwakenController.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroDescGains.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/heroCard/heroArm.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// An id without a goods row gives an empty name, so labels and toasts can be built without testing
// for the row first.
std::string detailsGoodsName(int id) {
  const props::GoodsRow* row = props::goodsprop().getProp(id);
  return row ? row->Name.pick() : std::string();
}

// Two links have to hold: the hero area must still exist, and so must the controller it points
// back to. If either is gone the result is null, and callers test for that before they play a
// sound, open a popup or send.
std::shared_ptr<UIAwakenController> detailsControllerOf(const std::weak_ptr<AwakenHeroPanel>& area) {
  auto a = area.lock();
  return a ? a->fromClass.lock() : nullptr;
}

// Takes the hero area, not the panel, so a touch listener can call it without keeping the panel
// alive or even knowing it. Without a controller or a menu the press does nothing.
void detailsOpenGoodsInfo(const std::weak_ptr<AwakenHeroPanel>& area, int goodsId) {
  auto c = detailsControllerOf(area);
  if (!c || !MenuM) return;
  c->addPopup(MenuM->makePopup(menu_entry::GoodsInfo, c->uiC(), Menu::ScreenArgs::array({goodsId})),
              EncImg::kCardDepth);
}

}  // namespace

// Covers the whole screen, which together with the touch setting in build() keeps presses from
// reaching what lies below. The widgets are not made here, because build() needs the panel to have
// an owner already.
AwakenPanel::AwakenPanel(std::weak_ptr<AwakenHeroPanel> heroArea, int heroId)
    : heroArea_(std::move(heroArea)), heroId_(heroId) {
  setContentSize(screenSize());
}

// build() makes weak pointers to the panel through ptr(), so it has to run after make() has put
// the panel under shared ownership.
std::shared_ptr<AwakenPanel> AwakenPanel::create(std::weak_ptr<AwakenHeroPanel> heroArea, int heroId) {
  auto p = make<AwakenPanel>(std::move(heroArea), heroId);
  p->build();
  return p;
}

// The order matters: the slots, rows and labels are made first and setData() fills them
// afterwards. Called earlier, setData() would find null pointers and skip them, leaving the texts
// empty.
void AwakenPanel::build() {
  if (auto c = detailsControllerOf(heroArea_)) c->playSound(kOpenSound);
  root_ = ui::loadLayout(kLayout);
  // An empty layout stands in for one that did not load, so the lookups on root_ below still have
  // an object to search. They then find nothing and log what is left out.
  if (!root_) {
    logError("AwakenPanel: %s did not load; the details panel is empty", kLayout);
    root_ = ui::Layout::create();
  }
  addChild(root_);
  setTouchEnabled(true);  // the screen under the panel takes no touches
  // The listeners are stored in widgets the panel itself owns. A strong pointer in them would form
  // a cycle and the panel would never be freed.
  std::weak_ptr<AwakenPanel> self = std::static_pointer_cast<AwakenPanel>(ptr());
  if (auto* title = root_->seekByName("Image_title_1")) {
    auto t = MyLabel::newOutline(awaken::labelOf(getLangTxt("英雄觉醒详情"), 24.0f));
    t->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
    title->addChild(t, 2);
  }
  if (auto* exitBtn = root_->seekByNameAs<ui::Widget>("Button_exit"))
    exitBtn->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      // The locked pointer holds the panel alive until exit() returns, although exit() takes it
      // off its parent.
      if (auto me = self.lock()) me->exit();
    });
  buildSlot(1);
  buildSlot(2);
  buildComparison();
  buildConditions();
  setAttrUpInfo();
  setData();
  // The glow's files are read once the panel is on screen; the shows and
  // hides asked for before then are applied when it loads.
  runAction(Sequence::create(DelayTime::create(kGlowDelay), CallFunc::create([self] {
                               auto me = self.lock();
                               if (!me) return;
                               for (auto& g : me->glow_)
                                 if (g) {
                                   // The first glow plays "tab_6_1" and the second "tab_6_2".
                                   // Playing starts both, so they are hidden again right away if
                                   // setData() found a requirement unmet in the meantime.
                                   g->create(kGlow, kGlowDir);
                                   g->play(std::string(kGlow) + (g == me->glow_[0] ? "_1" : "_2"), MaxLoopNum);
                                   if (!me->glowOn_) g->pauseAndHide();
                                 }
                             })));
}

// Slots are numbered from 1, as in the layout's names, and the arrays from 0: slot 2 is "hero_bg2"
// and uses rank_[1]. The rank label is left empty here; setSlot() writes its text and adds the
// figure.
void AwakenPanel::buildSlot(int slot) {
  auto* w = root_->seekByNameAs<ui::Widget>("hero_bg" + std::to_string(slot));
  if (!w) {
    logError("AwakenPanel: the layout lacks hero_bg%d; that figure is left out", slot);
    return;
  }
  // Held weakly because the layout owns the widget; setSlot() locks it before adding the figure.
  slots_[slot - 1] = std::static_pointer_cast<ui::Widget>(w->shared_from_this());
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  const int star = hero ? hero->getData().star : 0;
  // Slot 1 stands for the star the hero has, slot 2 for the one it would reach. A missing hero
  // counts as star 0.
  const int shown = slot == 1 ? star : awaken::nextStar(star);
  auto rank = MyLabel::newOutline(awaken::labelOf("", kRankSize));
  // The outline is chosen once, at build time, from the star shown: magenta for the first star,
  // red for others. setData() recolours slot 1 when the hero moves past the first star.
  rank->enableOutline(awaken::opaque(shown == awaken::kFirstStar ? awaken::kMagenta : awaken::kRed), MyLabel::kOutlineWidth);
  rank->setPosition(w->getContentSize().width / 2, -14);
  w->addChild(rank, 3);
  rank_[slot - 1] = rank;
}

// Makes the two blocks of three rows with their titles and empty values. setAttrUpInfo() fills
// them by the same index, so the titles' order of strength, agility, intelligence has to match the
// order there.
void AwakenPanel::buildComparison() {
  auto* plate = root_->seekByName("Image_bg1");
  if (!plate) {
    logError("AwakenPanel: the layout lacks Image_bg1; the comparison is left out");
    return;
  }
  const Size s = plate->getContentSize();
  const char* titles[3] = {"力量: ", "敏捷: ", "智力: "};
  auto heading = [&](const char* text, float y) {
    auto h = MyLabel::newOutline(awaken::labelOf(getLangTxt(text), 20.0f));
    h->setAnchorPoint({0, 0.5f});
    h->setPosition(16, y);
    plate->addChild(h, 2);
  };
  // A heading stands 38 points over its first row (from its middle to the
  // row's foot), so that its descenders ("Refining cap") keep off the row's
  // letters, and rows 24 apart, so that the last growth row keeps off the
  // caps' heading.
  constexpr float kHeadingToRow = 38, kRowStep = 24;
  // On a plate 300 points high the growth heading stands at 280 with rows at 242, 218 and 194, and
  // the caps heading at 142 with rows at 104, 80 and 56.
  const float growthAt = s.height - 20, capsAt = s.height / 2 - 8;
  heading("属性成长: ", growthAt);
  heading("洗炼上限: ", capsAt);
  for (int i = 0; i < 3; ++i) {
    const float step = static_cast<float>(i) * kRowStep;
    growth_[static_cast<size_t>(i)] = AwakenUpLabel::create({getLangTxt(titles[i]), "", ""});
    growth_[static_cast<size_t>(i)]->setPosition({30, growthAt - kHeadingToRow - step});
    plate->addChild(growth_[static_cast<size_t>(i)], 2);
    caps_[static_cast<size_t>(i)] = AwakenUpLabel::create({getLangTxt(titles[i]), "", ""});
    caps_[static_cast<size_t>(i)]->setPosition({30, capsAt - kHeadingToRow - step});
    plate->addChild(caps_[static_cast<size_t>(i)], 2);
  }
}

// Makes the shard row, the rune row, the quality line and the awaken button. The amounts and the
// required quality stay empty until setData(); a layout without the plate also ends up without a
// wired button.
void AwakenPanel::buildConditions() {
  auto* holder = root_->seekByName("Image_bg2");
  auto* plate = holder ? holder->seekByName("Image_bg") : nullptr;
  if (!plate) {
    logError("AwakenPanel: the layout lacks Image_bg2/Image_bg; the conditions are left out");
    return;
  }
  if (auto* title = holder->seekByName("Image_title_2")) {
    auto t = MyLabel::newOutline(awaken::labelOf(getLangTxt("觉醒条件"), 22.0f));
    t->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
    title->addChild(t, 2);
  }
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  // The shard's goods id belongs to the hero, while the rune's id is a common setting shared by
  // all heroes. Without a hero the shard id is 0.
  const int shardId = hero ? hero->getStarID() : 0;
  const int runeId = props::commonprop().getProp().RuneGoodsID;
  const Size s = plate->getContentSize();
  // Builds one requirement row and stores its widgets in the members passed by reference, so
  // setData() can update them later. The name stands 12 points above y and the amount 14 below,
  // both to the right of the icon.
  auto row = [&](int id, float y, std::shared_ptr<EncImg>& icon, std::shared_ptr<specialLabel>& name,
                 std::shared_ptr<ui::Text>& count) {
    icon = EncImg::create(EncRecord{ERK_Item, 0, id, 1});
    icon->setScale(0.6f);
    icon->setPosition({40, y});
    icon->setTouchEnabled(true);
    // The listener gets its own copy of the weak pointer and the id. It does not touch the panel,
    // so it needs no pointer to it.
    auto area = heroArea_;
    icon->addTouchEventListener([area, id](ui::Widget&, ui::TouchEventType t) {
      if (t == ui::TouchEventType::Ended) detailsOpenGoodsInfo(area, id);
    });
    plate->addChild(icon, 2);
    name = specialLabel::create(awaken::labelOf(detailsGoodsName(id), 20.0f));
    name->setIcon(id);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition({90, y + 12});
    plate->addChild(name, 2);
    count = MyLabel::newOutline(awaken::labelOf("", 20.0f));
    count->setAnchorPoint({0, 0.5f});
    count->setPosition(90, y - 14);
    plate->addChild(count, 2);
  };
  row(shardId, s.height - 40, shardIcon_, shardName_, shardCount_);
  row(runeId, s.height - 110, runeIcon_, runeName_, runeCount_);
  colourTitle_ = MyLabel::newOutline(awaken::labelOf(getLangTxt("品质: "), 20.0f));
  colourTitle_->setAnchorPoint({0, 0.5f});
  colourTitle_->setPosition(20, s.height - 170);
  plate->addChild(colourTitle_, 2);
  colour_ = MyLabel::newOutline(awaken::labelOf("", 20.0f));
  colour_->setAnchorPoint({0, 0.5f});
  // The value starts where the title ends, measured after translation, so a longer title in
  // another language moves it to the right instead of running into it.
  colour_->setPosition(20 + colourTitle_->getContentSize().width, s.height - 170);
  plate->addChild(colour_, 2);
  auto* btn = holder->seekByNameAs<ui::Widget>("Button_awaken");
  // The button may sit inside the condition holder or elsewhere in the layout, so the whole layout
  // is searched second.
  if (!btn) btn = root_->seekByNameAs<ui::Widget>("Button_awaken");
  if (!btn) {
    logError("AwakenPanel: the layout lacks Button_awaken; nothing can be awakened here");
    return;
  }
  awakenBtn_ = std::static_pointer_cast<ui::Widget>(btn->shared_from_this());
  auto caption = MyLabel::newOutline(awaken::labelOf(getLangTxt("觉 醒"), 24.0f));
  caption->setPosition(btn->getContentSize().width / 2, btn->getContentSize().height / 2);
  btn->addChild(caption, 3);
  std::weak_ptr<AwakenPanel> self = std::static_pointer_cast<AwakenPanel>(ptr());
  btn->setTouchEnabled(true);
  btn->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    // The listener does not test whether the glow is on: doAwaken() decides, and answers a press
    // that comes too early with a toast.
    if (auto me = self.lock()) me->doAwaken();
  });
  const Vec2 mid{btn->getContentSize().width / 2, btn->getContentSize().height / 2};
  // Both glows share the button's middle. The first lies above the caption (4 against 3), the
  // second is larger and lies at -1, below it. They hold no animation yet; build()'s delayed step
  // loads it.
  glow_[0] = MyArm::newArm();
  glow_[0]->setPosition(mid);
  btn->addChild(glow_[0], 4);
  glow_[1] = MyArm::newArm();
  glow_[1]->setPosition(mid);
  glow_[1]->setScale(kGlowBackScale);
  btn->addChild(glow_[1], -1);
}

// The first call makes the figure and later calls change its star in place, so repeated setData()
// calls do not pile up figures. If the slot's widget is missing, no figure is made, and the next
// call tries again.
void AwakenPanel::setSlot(int slot, int star, bool) {
  auto w = slots_[slot - 1].lock();
  auto& arm = arm_[slot - 1];
  if (w && !arm) {
    arm = heroArm::create(heroId_, star);
    arm->setPosition({w->getContentSize().width / 2, 10});
    w->addChild(arm, 2);
  } else if (arm) {
    arm->setAwakenArm(star);
  }
  if (auto& r = rank_[slot - 1]) {
    const std::string key = awaken::rankKey(star);
    // A star without a rank name clears the label, so the text of an earlier star cannot remain.
    r->setString(key.empty() ? "" : getLangTxt(key));
  }
}

// The wish is stored in glowOn_ even when the glows are missing or not yet loaded; build()'s
// delayed step reads it after loading.
void AwakenPanel::showGlow(bool on) {
  glowOn_ = on;
  for (auto& g : glow_) {
    if (!g) continue;
    if (on) g->resumeAndShow();
    else g->pauseAndHide();
  }
}

// Without an argument it refreshes the present hero, with one it switches to that id first. If the
// player does not own the hero, it returns before touching a label, and the old contents stay on
// screen.
void AwakenPanel::setData(std::optional<int> heroId) {
  if (heroId) heroId_ = *heroId;
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  if (!hero) return;
  const HeroData& d = hero->getData();
  const int next = awaken::nextStar(d.star);
  // The row of the next star holds the price, not the row of the present one. Without a row the
  // needs below become 0 and count as met, which is why the glow also asks for the row itself.
  const props::HeroStarRow* row = awaken::starRow(d.id, next);
  const int64_t shards = BagM ? BagM->getNumById(hero->getStarID()) : 0;
  const int64_t runes = BagM ? BagM->getNumById(props::commonprop().getProp().RuneGoodsID) : 0;
  const int needShards = row ? row->ClipNum : 0, needRunes = row ? row->AwakenCostRune : 0;
  const bool shardsOk = shards >= needShards, runesOk = runes >= needRunes;
  if (shardCount_) {
    // With 12 shards owned and 30 needed the label reads "12/30" in red and the icon offers its
    // sources; at 30 it turns green and the offer goes away, since an equal amount is enough.
    shardCount_->setString(std::to_string(shards) + "/" + std::to_string(needShards));
    shardCount_->setTextColor(awaken::opaque(shardsOk ? awaken::kGreen : awaken::kRed));
  }
  // Both icons invite to the item's sources exactly while it falls short.
  if (shardIcon_) shardIcon_->setShowSource(!shardsOk);
  if (runeCount_) {
    runeCount_->setString(std::to_string(runes) + "/" + std::to_string(needRunes));
    runeCount_->setTextColor(awaken::opaque(runesOk ? awaken::kGreen : awaken::kRed));
  }
  if (runeIcon_) runeIcon_->setShowSource(!runesOk);
  setSlot(1, d.star, false);
  // The outline set in buildSlot() fits the star at that time. After an awakening from the first
  // star it would still be magenta, so it is set again here.
  if (d.star > awaken::kFirstStar && rank_[0]) rank_[0]->enableOutline(awaken::opaque(awaken::kRed), MyLabel::kOutlineWidth);
  setSlot(2, next, false);
  const int needColour = row ? row->AwakenNeedColor : 0;
  if (colour_) {
    const std::string tier = awaken::tierKey(needColour);
    auto full = HeroNameM::getHeroFullName(tier.empty() ? "" : getLangTxt(tier), needColour);
    // The name and its colour both come from the required quality, not the hero's own, so the line
    // states the demand and does not turn green or red like the amounts.
    colour_->setString(full.fullName);
    colour_->setTextColor(awaken::opaque(full.color));
  }
  // The glow needs a row for the next star, enough shards and runes, the required quality and a
  // star below the top one, all at once.
  showGlow(row && shardsOk && runesOk && d.color >= needColour && d.star < awaken::kTopStar);
  auto btn = awakenBtn_.lock();
  if (d.star >= awaken::kTopStar) {
    showGlow(false);
    // Greying changes the look alone. The button still takes touches, so a press at the top star
    // reaches doAwaken().
    if (btn && MyShaderM) MyShaderM->setEffect(btn.get(), SHADERE_GRAY);
    grey_ = true;
  }
  setAttrUpInfo();
}

// Sets two numbers per row: the left one for the hero's present star, the right one for the next.
// It reads tables and the hero's star but no bag amounts.
void AwakenPanel::setAttrUpInfo() {
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  if (!hero) return;
  const int star = hero->getData().star, next = awaken::nextStar(star);
  // Rows in the order strength, agility, intelligence.
  const int primary[3] = {1, 3, 2};
  const props::HeroStarRow* now = awaken::starRow(heroId_, star);
  const props::HeroStarRow* after = awaken::starRow(heroId_, next);
  auto cap = [](const props::HeroStarRow* r, int i) {
    // A star without a row shows a cap of zero instead of stopping the update of the other rows.
    if (!r) return Decimal();
    return Decimal::fromDouble(i == 0 ? r->AwakenForzaMax : i == 1 ? r->AwakenAgilityMax : r->AwakenWitMax);
  };
  for (int i = 0; i < 3; ++i) {
    if (auto& g = growth_[static_cast<size_t>(i)])
      g->setValue(awaken::growthUpTo(heroId_, star, primary[i]).toString(),
                  awaken::growthUpTo(heroId_, next, primary[i]).toString());
    if (auto& c = caps_[static_cast<size_t>(i)]) c->setValue(cap(now, i).toString(), cap(after, i).toString());
  }
}

// Amounts are read from the bag again instead of trusting the labels, which may be older than the
// last change. A missing bag counts as owning nothing.
bool AwakenPanel::doAwaken() {
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  auto c = detailsControllerOf(heroArea_);
  if (!hero || !c) return false;
  const int64_t shards = BagM ? BagM->getNumById(hero->getStarID()) : 0;
  const int runeId = props::commonprop().getProp().RuneGoodsID;
  const int64_t runes = BagM ? BagM->getNumById(runeId) : 0;
  const awaken::Shortage s = awaken::firstShortage(*hero, shards, runes);
  // A missing table row is a data error the player can do nothing about, so it goes to the log;
  // real shortages are told to the player as a toast.
  if (s == awaken::Shortage::NoRow) {
    logError("AwakenPanel: hero %d has no row for its next star; nothing is sent", heroId_);
    return false;
  }
  if (s != awaken::Shortage::None) {
    c->toast(awaken::shortageText(s, detailsGoodsName(runeId), config().isEnglish()));
    return false;
  }
  return c->sendAwaken(heroId_);
}

// attrBefore has to be a copy taken before the star was raised, because the hero record read here
// already carries the present state.
void AwakenPanel::starUp(const HeroAttr& attrBefore) {
  Hero* hero = HeroM ? HeroM->getHeroById(heroId_) : nullptr;
  if (!hero) return;
  HeroDescGains g = starUpGains(*hero, attrBefore);
  textFly(g.lines, std::move(g.rows));
}

void AwakenPanel::textFly(const std::vector<std::string>& texts, std::vector<UpgradeRow> rows) {
  auto c = detailsControllerOf(heroArea_);
  auto ui = c ? c->uiCPtr() : nullptr;
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!c || !layer) return;
  c->playSound(kGainSound);
  flyTexts(*layer, texts, kGainX, screenSize().height / 2, kGainRise, kGainZ);
  // The rows name their hero by record; the panel is built a step later and
  // looks it up again by id.
  for (UpgradeRow& r : rows) r.currHero = r.orignHero = nullptr;
  auto panelRows = std::make_shared<std::vector<UpgradeRow>>(std::move(rows));
  const int heroId = heroId_;
  std::weak_ptr<UIAwakenController> weakC = c;
  // The result panel belongs to the screen: the details panel may be gone by then.
  auto* root = c->uiWidget();
  if (!root) return;
  // Runs on the controller's root widget and captures no pointer to this panel, so closing the
  // details first does not cancel the result.
  root->runAction(CallFunc::create([weakC, panelRows, heroId] {
    auto ctl = weakC.lock();
    Hero* h = HeroM ? HeroM->getHeroById(heroId) : nullptr;
    if (!ctl || !h) return;
    ctl->playSound(kResultSound);
    std::vector<UpgradeRow> rowsNow = *panelRows;
    // The test comes first because front() on an empty vector is undefined. The first row alone
    // gets the hero back.
    if (!rowsNow.empty()) rowsNow.front().currHero = h;
    auto panel = StarUpgradePanel::create(*h, std::move(rowsNow), kResultWidth, true);
    auto dialog = CenterLayout::create(true);
    const Size screen = screenSize();
    // The panel is added under kResultKey, and the show and close actions find it by that same
    // key; all three have to agree.
    dialog->addChildByParams({panel, kResultKey, screen.width / 2, screen.height / 2, std::nullopt});
    // The dialog owns the panel and the panel owns this callback, so a strong pointer back would
    // keep both alive for good.
    std::weak_ptr<CenterLayout> weakDialog = dialog;
    panel->setConfirmEvent([weakDialog] {
      auto d = weakDialog.lock();
      // A second press during the closing animation is ignored, so the animation does not start
      // twice.
      if (d && !d->isClosing()) d->closeActionByKey(kResultKey);
    });
    dialog->setTouchEnabled(true);
    dialog->addTouchEventListener([weakDialog](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      // A tap on the dialog itself removes it at once, without the closing animation the confirm
      // button plays.
      if (auto d = weakDialog.lock()) d->removeFromParent();
    });
    // The opening action runs after the controller has taken the dialog in; if it refuses, there
    // is nothing to show.
    if (!ctl->addPopup(dialog)) return;
    dialog->showActionByKey(kResultKey);
  }));
}

// Showing the arrows and the sound need the controller, but the removal does not, so the panel
// goes away even when the controller is already gone.
void AwakenPanel::exit() {
  if (auto c = detailsControllerOf(heroArea_)) {
    c->setArrowBtnVisible(true);
    c->playSound(kCloseSound);
  }
  removeFromParent();
}

// The delay is an action of the panel itself. The arrows stay as they are and no sound is played,
// so a caller who wants those has to see to them.
void AwakenPanel::closeLater(double seconds) {
  std::weak_ptr<AwakenPanel> self = std::static_pointer_cast<AwakenPanel>(ptr());
  runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([self] {
                               if (auto me = self.lock()) me->removeFromParent();
                             })));
}

}  // namespace orv::app
