/*
 * Builds the widgets that the pre-battle screens share, fills them through setters and ties the
 * screen to the sweep stack, the tutorial and the scene manager. onEnter looks up the layout's
 * panels by name and adds labels and groups to them, skipping a panel the layout lacks. Taps
 * travel through weak pointers to the virtual goLineup, doFight and doClose, so the derived kind
 * decides what happens. Rows that can be refilled drop their old icons first and keep their title.
 * onExit pops the sweep stack, posts the closing events and releases the sweep handle.
 */
#include "app/uitab/battleReadyNew/UIBattleReadyControllerNewBase.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/sweep/SweepUicStake.h"

namespace orv::app {

using namespace engine;
using ui::TouchEventType;

namespace {

std::shared_ptr<ui::Text> readyLabel(const std::string& text, Color3B color) {
  LabelParams p;
  p.text = text;
  p.size = UIBattleReadyControllerNewBase::normalFontSize;
  p.color = color;
  return MyLabel::create(p);
}

}  // namespace

std::shared_ptr<ui::Text> UIBattleReadyControllerNewBase::rowLabel(const std::string& text, Color3B color) {
  return readyLabel(text, color);
}

// Gives null when the screen has no root or the name is not found, so callers test the result and
// leave that part out.
ui::Widget* UIBattleReadyControllerNewBase::widget(const char* name) const {
  auto* root = uiWidget();
  return root ? root->seekByNameAs<ui::Widget>(name) : nullptr;
}

// Acts on the end of a touch, not on its start or movement. The call through the member pointer is
// virtual: passing the base's doFight still runs the derived kind's override.
ui::Widget::TouchEventListener UIBattleReadyControllerNewBase::onTap(void (UIBattleReadyControllerNewBase::*fn)()) {
  std::weak_ptr<UIController> self = weak_from_this();
  return [self, fn](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<UIBattleReadyControllerNewBase>(self.lock())) ((*me).*fn)();
  };
}

// Places the title at the row's left edge, centred in height, and returns it so that the caller
// can start the row's content at the title's width.
std::shared_ptr<ui::Text> UIBattleReadyControllerNewBase::rowTitle(ui::Widget& row, const std::string& text) {
  auto t = readyLabel(text, kTitleGrey);
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(0, row.getContentSize().height / 2);
  row.addChild(t);
  return t;
}

void UIBattleReadyControllerNewBase::onEnter() {
  syncLoadResMenuChat(*this, true, std::nullopt, false);
  // Virtual, so the derived kind's listeners are registered here, before the labels below exist
  // and before the rest of the kind's own onEnter runs.
  addListen();
  buildTalents();

  if (auto* panel = widget("Panel_content_content")) {
    desc_ = readyLabel(" ", kValueWhite);
    // Text longer than the panel is wide wraps instead of running out of it.
    desc_->setMaxLineWidth(panel->getContentSize().width);
    desc_->setAnchorPoint({0, 0.5f});
    desc_->setPosition(0, panel->getContentSize().height / 2);
    panel->addChild(desc_);
  }
  // The stars stay hidden until setPassStars shows the ones earned.
  for (int i = 1; i <= 3; ++i)
    if (auto* star = widget(("Image_title_star" + std::to_string(i)).c_str())) star->setVisible(false);

  if (auto* btn = dynamic_cast<ui::Button*>(widget("Button_lineup"))) {
    // Kept by pointer because the tutorial may rename the button, after which a search by its
    // layout name would miss it. The pointer is weak, so it does not prolong the button's life.
    lineupBtn_ = std::static_pointer_cast<ui::Widget>(btn->ptr());
    btn->setTitleText(getLangTxt("布阵"));
    btn->addTouchEventListener(onTap(&UIBattleReadyControllerNewBase::goLineup));
    std::weak_ptr<UIController> self = weak_from_this();
    if (GuideM)
      GuideM->regGuidNodeClickEvent(btn->ptr(), "instance_lineup_btn", [self](Node&, TouchEventType t, int) {
        // The result tells the tutorial whether the tap was acted on: false for a screen that has
        // gone or a touch that has not ended.
        auto me = std::static_pointer_cast<UIBattleReadyControllerNewBase>(self.lock());
        if (!me || t != TouchEventType::Ended) return false;
        me->goLineup();
        return true;
      });
  }

  if (auto* panel = widget("Panel_vit")) {
    vitTitle_ = rowTitle(*panel, getLangTxt("消耗") + ": ");
    // x runs along the row: a title 50 wide, then an icon 40 wide at scale 0.5 and the gap of 6
    // put the number at 50 + 20 + 6 = 76.
    float x = vitTitle_->getContentSize().width;
    if (auto* icon = widget("Image_vit_icon")) {
      icon->setAnchorPoint({0, 0.5f});
      icon->setPosition(x, panel->getContentSize().height / 2);
      x += icon->getContentSize().width * icon->getScaleX() + kRowGap;
    }
    vitNum_ = readyLabel("0", kValueWhite);
    vitNum_->setAnchorPoint({0, 0.5f});
    vitNum_->setPosition(x, panel->getContentSize().height / 2);
    panel->addChild(vitNum_);
  }
  if (auto* panel = widget("Panel_battle_times")) {
    timesTitle_ = rowTitle(*panel, getLangTxt("今日次数") + ": ");
    timesValue_ = readyLabel("", kValueWhite);
    timesValue_->setAnchorPoint({0, 0.5f});
    timesValue_->setPosition(timesTitle_->getContentSize().width, panel->getContentSize().height / 2);
    panel->addChild(timesValue_);
  }
  if (auto* panel = widget("Panel_sweepcar_num")) {
    // Title and count share a group so that they can be centred and hidden as one.
    sweepCardGroup_ = ui::Layout::create();
    sweepTitle_ = readyLabel(getLangTxt("扫荡卡") + ": ", kTitleGrey);
    sweepCards_ = readyLabel("0", kValueWhite);
    for (auto* t : {sweepTitle_.get(), sweepCards_.get()}) t->setAnchorPoint({0, 0.5f});
    sweepCardGroup_->addChild(sweepTitle_);
    sweepCardGroup_->addChild(sweepCards_);
    panel->addChild(sweepCardGroup_);

    // One sweep's diamonds below, several sweeps' above.
    costGroup_ = ui::Layout::create();
    costGroup_->setVisible(false);
    const float h = panel->getContentSize().height;
    costOne_ = readyLabel("0", kValueWhite);
    costMany_ = readyLabel("0", kValueWhite);
    int k = 0;
    // The first pass sets the single price 16 under the panel's middle, the second the other price
    // 16 over it: 14 and 46 in a panel 60 high. Icons are 26 wide and the numbers start at 30,
    // which leaves 4 between them.
    for (auto* label : {costOne_.get(), costMany_.get()}) {
      auto icon = ui::ImageView::create(kDiamond);
      // Without this the icon would keep its texture's size and the 26 by 26 below would not hold.
      icon->ignoreContentAdaptWithSize(false);
      icon->setContentSize({26, 26});
      icon->setAnchorPoint({0, 0.5f});
      const float y = h / 2 + (k == 0 ? -16.0f : 16.0f);
      icon->setPosition(0, y);
      costGroup_->addChild(icon);
      label->setAnchorPoint({0, 0.5f});
      label->setPosition(30, y);
      costGroup_->addChild(label->ptr());
      ++k;
    }
    // The prices stand to the right of the panel, outside its width, so they do not cover the card
    // count.
    costGroup_->setPosition(panel->getContentSize().width + kRowGap, 0);
    panel->addChild(costGroup_);
  }
  if (auto* btns = widget("Panel_sweep_btns")) btns->setVisible(false);
  if (auto* more = dynamic_cast<ui::Button*>(widget("Button_sweep_more"))) more->setTitleText(getLangTxt("扫荡n次"));
  if (auto* one = dynamic_cast<ui::Button*>(widget("Button_sweep_one"))) one->setTitleText(getLangTxt("扫  荡"));
  if (auto ui = uiCPtr()) {
    // onExit pops this entry again. The flag records that the push took place, so a screen without
    // a wrapper does not pop an entry it never added.
    SWEEP_UIC_STAKE().push(ui);
    pushedSweep_ = true;
  }

  if (auto* fight = dynamic_cast<ui::Button*>(widget("Button_fight"))) {
    fightBtn_ = std::static_pointer_cast<ui::Widget>(fight->ptr());
    fight->setTitleText(getLangTxt(kFightTitle));
    fight->addTouchEventListener(onTap(&UIBattleReadyControllerNewBase::doFight));
    std::weak_ptr<UIController> self = weak_from_this();
    if (GuideM)
      GuideM->regGuidNodeClickEvent(fight->ptr(), "instance_fight_btn", [self](Node&, TouchEventType t, int) {
        auto me = std::static_pointer_cast<UIBattleReadyControllerNewBase>(self.lock());
        if (!me || t != TouchEventType::Ended) return false;
        me->doFight();
        return true;
      });
  }
}

// Hands the strip whichever talent widgets the layout has, leaving the others null, with the
// screen's root as parent for its popup. It runs inside onEnter, and onResume shows the same strip
// again.
void UIBattleReadyControllerNewBase::buildTalents() {
  auto* root = uiWidget();
  if (!root) return;
  TalentStripWidgets w;
  if (auto* p = widget("Panel_talent")) w.panel = std::static_pointer_cast<ui::Widget>(p->ptr());
  if (auto* b = dynamic_cast<ui::Button*>(widget("Button_talent"))) w.button = std::static_pointer_cast<ui::Button>(b->ptr());
  if (auto* i = widget("Panel_talent_item")) w.items = std::static_pointer_cast<ui::Widget>(i->ptr());
  w.popupParent = root->ptr();
  talents_ = std::make_unique<TalentStrip>(uiCPtr(), std::move(w));
  talents_->init();
  talents_->show();
}

void UIBattleReadyControllerNewBase::onResume() {
  if (talents_) talents_->show();
}

void UIBattleReadyControllerNewBase::onExit() {
  // The flag is cleared after the pop, so a second call would leave the stack alone.
  if (pushedSweep_) SWEEP_UIC_STAKE().pop();
  pushedSweep_ = false;
  if (auto* root = uiWidget()) root->stopAllActions();
  auto ui = uiCPtr();
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(INSTANCE_SHOW_UI);
    // Names the screen that is closing, or sends an empty name when the wrapper is already gone.
    ObjNotificationM->postEvent(INSTANCE_REMOVE_SWEEP_HANDLE,
                                EventData{{"uiC", ui ? ui->getRealName() : std::string()}});
  }
  // Released last, after both events have been posted.
  sweep_.reset();
}

void UIBattleReadyControllerNewBase::setBgFrame(const std::string& path) {
  if (auto* bg = dynamic_cast<ui::ImageView*>(widget("Image_BR_bg"))) bg->loadTexture(path);
}

void UIBattleReadyControllerNewBase::setIntroduceTxt(const std::string& text) {
  auto* panel = widget("Panel_content_content");
  if (!desc_ || !panel) return;
  desc_->setString(text);
  desc_->setPosition(0, panel->getContentSize().height / 2);
}

void UIBattleReadyControllerNewBase::setTitle(int kind, const std::string& value) {
  auto* panel = widget("Panel_title_title");
  if (!panel) return;
  // Both forms are removed, since the previous call may have used the other kind; otherwise two
  // titles would lie on top of each other.
  if (titleLabel_) titleLabel_->removeFromParent();
  if (titleImage_) titleImage_->removeFromParent();
  titleLabel_.reset();
  titleImage_.reset();
  const Vec2 centre{panel->getContentSize().width / 2, panel->getContentSize().height / 2};
  if (kind == 1) {
    LabelParams p;
    p.text = value;
    p.size = 24;
    p.color = kTitleGreen;
    titleLabel_ = MyLabel::newOutline(p);
    titleLabel_->setPosition(centre.x, centre.y);
    panel->addChild(titleLabel_);
    return;
  }
  titleImage_ = ui::ImageView::create(value);
  titleImage_->setPosition(centre.x, centre.y);
  panel->addChild(titleImage_);
}

// Sets all three stars on each call, so a lower number also hides stars shown before: 2 shows the
// first two and hides the third, 0 hides them all.
void UIBattleReadyControllerNewBase::setPassStars(int number) {
  for (int i = 1; i <= 3; ++i)
    if (auto* star = widget(("Image_title_star" + std::to_string(i)).c_str())) star->setVisible(i <= number);
}

// Puts the boss at the end, found in one of two ways. A kUnionIns table marks it by the Boss flag
// of the entry; other tables name its key in BossID. With keys 1, 2, 3 and BossID 2 the order
// becomes 1, 3, 2. Without a boss the entries keep the table's order.
std::vector<ShowMonster> UIBattleReadyControllerNewBase::shownEnemies(const ShowMonsterTable& table,
                                                                      const std::string& kind) {
  std::vector<ShowMonster> out;
  if (kind == kUnionIns) {
    std::optional<ShowMonster> boss;
    for (const auto& [key, m] : table.entries) {
      if (m.Boss)
        boss = m;
      else
        out.push_back(m);
    }
    if (boss) out.push_back(*boss);
    return out;
  }
  for (const auto& [key, m] : table.entries)
    if (!table.BossID || key != *table.BossID) out.push_back(m);
  if (table.BossID)
    if (const ShowMonster* b = table.find(*table.BossID)) {
      // The table is const, so the Boss flag is set on a copy; the icon made from it then knows it
      // shows the boss.
      ShowMonster boss = *b;
      boss.Boss = true;
      out.push_back(boss);
    }
  return out;
}

void UIBattleReadyControllerNewBase::setEnemyTeam(const ShowMonsterTable& table, const std::string& kind) {
  auto* row = widget("Panel_team_enemy");
  if (!row) return;
  // The icons leave the row before the list is cleared, because the row holds them too and would
  // go on showing them.
  for (auto& icon : enemyIcons_) icon->removeFromParent();
  enemyIcons_.clear();
  if (!enemyTitle_) enemyTitle_ = rowTitle(*row, getLangTxt("怪物") + ": ");
  const float h = row->getContentSize().height;
  float x = enemyTitle_->getContentSize().width + kRowGap;
  for (const ShowMonster& m : shownEnemies(table, kind)) {
    auto icon = ActorIconForBReady::create(m, true);
    // An icon that reports no height is taken to have the default width as its side, which avoids
    // a division by zero. With a row 60 high and an icon 120 square the scale is 0.5, and the next
    // icon starts 60 + 6 further on.
    const float side = icon->getContentSize().height > 0 ? icon->getContentSize().height : HeroIconParams::kDefaultWidth;
    const float scale = h / side;
    icon->setScale(scale);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(x, 0);
    x += icon->getContentSize().width * scale + kRowGap;
    row->addChild(icon);
    enemyIcons_.push_back(std::move(icon));
  }
}

// The same number can mean two things. In a kEvil row an id from the list is a resource kind and
// fills both ID and Param2; otherwise it is an item's id, so ID becomes ERK_Item and the id goes
// into Param2 alone.
EncRecord UIBattleReadyControllerNewBase::dropRecord(int id, const std::string& kind) {
  static constexpr int kResourceKinds[] = {ERK_Coin,     ERK_Gold,       ERK_Vit,       ERK_Exp,
                                           ERK_SkillP,   ERK_TqMedal,    ERK_FWMedal,   ERK_SunMoney,
                                           ERK_MagicStone, ERK_VipExp,   ERK_UnionMedal, ERK_HeroChip};
  EncRecord r;
  r.Param1 = 0;
  r.UseIconType = 1;
  if (kind == kEvil && std::find(std::begin(kResourceKinds), std::end(kResourceKinds), id) != std::end(kResourceKinds)) {
    r.ID = id;
    r.Param2 = id;
    return r;
  }
  r.ID = ERK_Item;
  r.Param2 = id;
  return r;
}

void UIBattleReadyControllerNewBase::setGetItems(const std::vector<int>& ids, const std::string& kind) {
  auto* row = widget("Panel_get_goods");
  if (!row) return;
  for (auto& icon : dropIcons_) icon->removeFromParent();
  dropIcons_.clear();
  if (!dropTitle_) dropTitle_ = rowTitle(*row, getLangTxt("掉落") + ": ");
  const float h = row->getContentSize().height;
  const float left = dropTitle_->getContentSize().width + kRowGap;
  // The list is made on the first call and reused, so a refill replaces the icons inside it and
  // not the list itself.
  if (!dropList_) {
    dropList_ = ui::ScrollView::create();
    dropList_->setDirection(ui::ScrollView::Direction::Horizontal);
    dropList_->setBounceEnabled(true);
    // The view is as wide as kDropsShown square icons with their gaps: a row 50 high gives 9 * 56
    // = 504.
    dropList_->setContentSize({kDropsShown * (h + kRowGap), h});
    dropList_->setPosition(left, 0);
    row->addChild(dropList_);
  }
  float x = 0;
  for (int id : ids) {
    auto icon = EncImg::create(dropRecord(id, kind), false, nullptr, true, false, EncImgOptions{true});
    const float side = icon->getContentSize().height > 0 ? icon->getContentSize().height : h;
    const float scale = h / side;
    icon->setScale(scale);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(x, 0);
    x += icon->getContentSize().width * scale + kRowGap;
    dropList_->getInnerContainer()->addChild(icon);
    dropIcons_.push_back(std::move(icon));
  }
  // The inner area is never narrower than the view. In a view 504 wide, two icons of 50 reach 112
  // and the area stays 504; twelve reach 672 and can be scrolled.
  dropList_->setInnerContainerSize({std::max(x, dropList_->getContentSize().width), h});
  // A refill may find the list scrolled away, so it goes back to the first drop.
  dropList_->jumpToLeft();
}

// Slots count from 1, and one without a record is skipped, so the heroes close up without gaps.
// The row widget is created on the first call and takes fmtType then; a derived kind must have set
// fmtType by that time.
void UIBattleReadyControllerNewBase::setSelfTeam(const LineUp& lineUp) {
  auto* row = widget("Panel_team_self");
  if (!row) return;
  std::vector<SlotRecord> heroes;
  for (int k = 1; k <= kLineUpSlots; ++k)
    if (const SlotRecord* r = lineUp.slot(k).record()) heroes.push_back(*r);
  if (!selfRow_) {
    selfTitle_ = rowTitle(*row, getLangTxt("我方") + ": ");
    selfRow_ = fmtIcon::create(fmtType);
    selfRow_->setAnchorPoint({0, 0});
    row->addChild(selfRow_);
  }
  selfRow_->setFmt(heroes);
  const float h = row->getContentSize().height;
  const float scale = h / selfRow_->getContentSize().height;
  selfRow_->setScale(scale);
  const float x = selfTitle_->getContentSize().width + kRowGap;
  selfRow_->setPosition(x, 0);
  // Done on each call, because the used width may change with the heroes. With the row at x 60,
  // 200 used at scale 0.5 and the gap of 6, the button starts at 60 + 100 + 6 = 166, measured in
  // the row's space before the conversion.
  if (auto* btn = lineupButton()) {
    // Right behind the row's end, in the button's parent's space.
    Vec2 end = row->convertToWorldSpace({x + selfRow_->usedWidth() * scale + kRowGap, h / 2});
    if (auto* parent = btn->getParent()) end = parent->convertToNodeSpace(end);
    btn->setAnchorPoint({0, 0.5f});
    btn->setPosition(end.x, end.y);
  }
}

void UIBattleReadyControllerNewBase::setSuggest(const std::string& text) {
  auto* row = widget("Panel_suggest");
  if (!row) return;
  if (!suggest_) {
    rowTitle(*row, getLangTxt("建议") + ": ");
    suggest_ = readyLabel("", kValueWhite);
    suggest_->setAnchorPoint({0, 0.5f});
    row->addChild(suggest_);
  }
  // The title is not kept in a field, so its width is read back from the row: the widest child
  // other than the suggestion sets where the suggestion starts.
  float x = 0;
  for (const auto& child : row->getChildren())
    if (child.get() != suggest_.get()) x = std::max(x, child->getContentSize().width);
  suggest_->setString(text);
  suggest_->setPosition(x, row->getContentSize().height / 2);
}

void UIBattleReadyControllerNewBase::setUseVit(int number) {
  if (vitNum_) vitNum_->setString(std::to_string(number));
}

// With limited set, 2 left of 5 reads "2/5"; otherwise both numbers are ignored.
void UIBattleReadyControllerNewBase::setLastTimes(bool limited, int left, int max) {
  if (!timesValue_) return;
  timesValue_->setString(limited ? std::to_string(left) + "/" + std::to_string(max) : getLangTxt("无限"));
}

void UIBattleReadyControllerNewBase::setSweepCarNumVisible(bool visible) {
  if (sweepCardGroup_) sweepCardGroup_->setVisible(visible);
}

// Reads the card count from the bag again and lays the texts out anew, since their width changes
// with the digits. It also sets the two diamond prices, which show only when no card is left. Call
// it after a sweep and once ID and ins are set.
void UIBattleReadyControllerNewBase::showSweepCarNum() {
  const int64_t cards = BagM ? BagM->getNumById(SWEEP_CARD_ID) : 0;
  if (sweepCards_ && sweepTitle_ && sweepCardGroup_) {
    sweepCards_->setString(std::to_string(cards));
    const float tw = sweepTitle_->getContentSize().width;
    const float w = tw + sweepCards_->getContentSize().width;
    if (auto* panel = widget("Panel_sweepcar_num")) {
      const float h = panel->getContentSize().height;
      sweepTitle_->setPosition(0, h / 2);
      sweepCards_->setPosition(tw, h / 2);
      // Centres title and count together: a title 60 wide and a count 20 wide in a panel of 200
      // put the group at (200 - 80) / 2 = 60.
      sweepCardGroup_->setPosition((panel->getContentSize().width - w) / 2, 0);
    }
  }
  if (!costGroup_) return;
  const bool elite = ID >= ELITE_BASE_ID && ID <= ELITE_END_ID;
  // The number of sweeps the larger price covers: at a CostGold of 10 it shows 30 for an elite
  // instance and 100 for another.
  const int many = elite ? 3 : 10;
  const props::InstanceRow* row = ins ? ins->getProp() : nullptr;
  // Without an instance or its row both prices read 0.
  const int64_t costGold = row ? row->CostGold : 0;
  costOne_->setString(std::to_string(costGold));
  costMany_->setString(std::to_string(costGold * many));
  costGroup_->setVisible(cards <= 0);
}

// Shows the buttons that onEnter hid and connects them to a new SweepHandle, replacing an earlier
// one. The handle takes ID and needGoodsID here, so both must be set before the call.
void UIBattleReadyControllerNewBase::initSweepControl() {
  if (auto* btns = widget("Panel_sweep_btns")) btns->setVisible(true);
  sweep_ = std::make_unique<SweepHandle>(ID, needGoodsID, uiCPtr());
  // Capturing this is enough, as the lambda is used only within this call. The handle must exist
  // by then, because each button found is passed to it.
  auto bind = [this](const char* name, bool isNum) {
    auto* btn = dynamic_cast<ui::Button*>(widget(name));
    if (!btn) return;
    SweepHandle::Btn b;
    b.btn = std::static_pointer_cast<ui::Widget>(btn->ptr());
    if (auto* title = btn->getTitleRenderer()) b.title = std::static_pointer_cast<ui::Text>(title->ptr());
    b.isNum = isNum;
    sweep_->setBtn(b);
  };
  bind("Button_sweep_one", false);
  // isNum is true for the button that sweeps several times and false for the single sweep above.
  bind("Button_sweep_more", true);
}

void UIBattleReadyControllerNewBase::addBackButton() {
  auto* root = uiWidget();
  if (!root) return;
  std::weak_ptr<UIController> self = weak_from_this();
  back_ = PanelBackButton::create(root, [self](engine::ui::Widget&, engine::ui::TouchEventType) {
    // doClose is virtual, so a kind that overrides it closes in its own way.
    if (auto me = std::static_pointer_cast<UIBattleReadyControllerNewBase>(self.lock())) me->doClose();
  });
  if (back_) back_->setLocalZOrder(kBackZ);
}

void UIBattleReadyControllerNewBase::doClose() {
  if (closing_) return;
  auto ui = uiCPtr();
  // Returns before closing_ is set, so a close refused here can still succeed on a later tap.
  if (!ui || !ScenesM || ScenesM->screenOf(ui->getRealName()) != ui) return;
  // Set before anything is taken down, so a call that comes in during the removal returns at the
  // top. The local ui keeps the wrapper alive until this method ends.
  closing_ = true;
  if (back_) back_->removeFromParent();
  ScenesM->destroyCCSUI(ui->getRealName());
}

}  // namespace orv::app
