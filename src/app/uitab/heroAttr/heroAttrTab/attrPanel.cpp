/*
 * Builds the attribute tab once from its layout and refills it for each hero it is given. Creation
 * finds the layout's named areas, puts the fixed rows into the list and then wires the level-up
 * button; each step uses what the one before it left in the members. A refill takes its totals
 * from attrTab::shownTotals, writes them into the fixed rows, and rebuilds the rows whose number
 * depends on the hero: non-zero attributes before the divider, per-point rows at the end. The hero
 * is kept as a plain pointer, which the experience bar and the level-up code read later.
 */
#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"

#include <algorithm>
#include <string>

#include "app/config/BuildConfig.h"
#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/Player.h"
#include "app/props/attrkindprop.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/ListLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroAttrTab/AttrTabValues.h"
#include "app/uitab/heroAttr/heroAttrTab/attrLab.h"
#include "base/Log.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr Color3B kAttrTabGrey = attrLab::kNameGrey;
constexpr Color3B kAttrTabCareerGlue{234, 244, 255};
constexpr const char* kAttrTabExpBar = "res/common/texture/progress_viplv.png";
constexpr const char* kAttrTabDivider = "res/common/texture/division.png";
constexpr const char* kAttrTabPointer = "res/common/texture/background/bg_29_trangle.png";

// An id without a property row gives just ": ", so the caller still gets a usable label.
std::string attrTabKindName(int attrId) {
  const props::AttrKindRow* row = props::attrkindprop().getProp(attrId);
  return (row ? row->Desc.pick() : std::string()) + ": ";
}

// The colour comes from the career's equipment configuration; `fallback` is used when that career
// has none.
Color3B attrTabCareerColour(int career, Color3B fallback) {
  auto c = heroEquipProp::equipCareerConfig(career);
  return c ? c->txt_color : fallback;
}

std::shared_ptr<ui::Layout> attrTabBlank() {
  auto b = ui::Layout::create();
  b->setContentSize({360, 20});
  return b;
}

std::shared_ptr<ui::Text> attrTabPiece(Color3B colour) {
  LabelParams p;
  p.size = 18;
  p.color = colour;
  auto t = MyLabel::create(p);
  t->setAnchorPoint({0, 0});
  return t;
}
}  // namespace

// listView_ doubles as the success flag: _initCCS sets it only after every required area was
// found, so a null list means the layout is unusable and the caller gets nullptr. The panel must
// already be held by a shared_ptr when the rows and the button are made, because both call
// shared_from_this.
std::shared_ptr<attrPanel> attrPanel::create(UIHeroAttrController& controller) {
  auto p = make<attrPanel>();
  p->_initCCS(controller.readOnly());
  if (!p->listView_) return nullptr;
  p->_initAttrLab();
  p->wireLevelUpButton(controller);
  return p;
}

// Takes the layout from CacheM when there is one and loads it directly otherwise. Both early
// returns leave listView_ null, which create() checks.
void attrPanel::_initCCS(bool readOnly) {
  root_ = CacheM ? CacheM->getUIWidget(kLayoutName, kLayoutFile) : ui::loadLayout(kLayoutFile);
  if (!root_) {
    logError("attrPanel: no layout %s", kLayoutFile);
    return;
  }
  setContentSize(root_->getContentSize());
  addChild(root_);
  auto find = [&](const char* name) { return dynamic_cast<ui::Widget*>(root_->seekByName(name)); };
  // The root may itself be the attr_panel widget, so its own name is tested before its descendants
  // are searched. With neither match the root stands in, so the tooltip code has a panel to attach
  // to.
  basePanel_ = root_->getName() == "attr_panel" ? root_.get() : find("attr_panel");
  if (!basePanel_) basePanel_ = root_.get();
  auto* list = dynamic_cast<ui::ListView*>(find("heroAtrr_listView"));
  titleArea_ = find("Panel_base_atrr");
  infoArea_ = find("Panel_hero_info");
  expArea_ = find("Panel_exp_info");
  lvlArea_ = find("Panel_lvl_info");
  // This test comes before listView_ is set, so a non-null list also guarantees the four areas;
  // setAttrData checks the list alone and then uses infoArea_.
  if (!list || !titleArea_ || !infoArea_ || !expArea_ || !lvlArea_) {
    logError("attrPanel: the layout lacks its named widgets");
    return;
  }
  listView_ = std::static_pointer_cast<ui::ListView>(list->shared_from_this());

  LabelParams title;
  title.text = getLangTxt("英雄属性");
  title.size = 22;
  auto titleLab = MyLabel::newOutline(title);
  titleLab->setAnchorPoint({0.5f, 1});
  titleLab->setPosition(titleArea_->getContentSize().width / 2, titleArea_->getContentSize().height);
  titleArea_->addChild(titleLab);

  const Size info = infoArea_->getContentSize();
  LabelParams desc;
  desc.size = 18;
  desc3_ = specialLabel::create(desc);
  desc3_->setMaxLineWidth(info.width - 10);
  desc3_->setAnchorPoint({0, 1});
  desc3_->setPosition(10, info.height - 5);
  infoArea_->addChild(desc3_);

  const Size exp = expArea_->getContentSize();
  expProgressBar_ = ui::LoadingBar::create(kAttrTabExpBar, 0);
  expProgressBar_->setDirection(ui::LoadingBar::Direction::Left);
  expProgressBar_->setScale9Enabled(true);
  // 8 less in each direction, together with the offset of 4, leaves an even border of 4 around the
  // bar.
  expProgressBar_->setContentSize({exp.width - 8, exp.height - 8});
  expProgressBar_->setAnchorPoint({0, 0});
  expProgressBar_->setPosition(4, 4);
  expArea_->addChild(expProgressBar_);
  LabelParams el;
  el.size = 20;
  expLab_ = MyLabel::newShadow(el);
  expLab_->setPosition(exp.width / 2, exp.height / 2);
  expArea_->addChild(expLab_, 1);

  LabelParams caption;
  caption.text = getLangTxt("经验值") + ": ";
  caption.size = 20;
  auto capLab = MyLabel::newOutline(caption);
  capLab->setAnchorPoint({0, 0});
  lvlArea_->addChild(capLab);

  // Levelling up with potions; another player's hero has no such button.
  if (auto* button = find("Button_add_lvl")) {
    // The button is optional: without it levelUpButton_ stays null and the tab still works, only
    // without levelling.
    levelUpButton_ = std::static_pointer_cast<ui::Widget>(button->shared_from_this());
    if (auto* b = dynamic_cast<ui::Button*>(button)) b->setTitleText(getLangTxt(kLevelUpTitle));
    button->setVisible(!readOnly);
  }
}

// Makes a row whose touches open the explanation of `attrId`. The callback holds the panel weakly,
// because the panel owns its rows and a strong pointer would form a cycle that keeps both alive.
std::shared_ptr<attrLab> attrPanel::newTipRow(int attrId) {
  auto row = attrLab::create();
  row->attrID = attrId;
  std::weak_ptr<attrPanel> self = std::static_pointer_cast<attrPanel>(shared_from_this());
  row->setTouchEvent([self](attrLab& sender, ui::TouchEventType type) {
    if (auto me = self.lock()) me->showArrtInfo(sender, type);
  });
  return row;
}

void attrPanel::_initAttrLab() {
  static const char* const kGrowth[3] = {"力量成长", "智力成长", "敏捷成长"};
  static const char* const kPrimary[3] = {"力量", "智力", "敏捷"};
  // The growth rows are plain attrLab rows without an attrID, so touching them shows no tooltip.
  for (size_t i = 0; i < 3; ++i) {
    auto row = attrLab::create();
    row->upname().setString(getLangTxt(kGrowth[i]) + ": ");
    row->attrname().setString(getLangTxt(kPrimary[i]) + ": ");
    attrlay_[i] = row;
    listView_->pushBackCustomItem(row);
  }
  listView_->pushBackCustomItem(attrTabBlank());
  for (size_t i = 3; i < 8; ++i) {
    // Rows 3 to 7 stand for ids 11 to 15; setAttrData uses the same sum to fetch their values, so
    // the two must change together.
    const int id = 11 + static_cast<int>(i - 3);
    auto row = newTipRow(id);
    row->upname().setString(attrTabKindName(id));
    row->upname().setColor(kAttrTabGrey);
    attrlay_[i] = row;
    listView_->pushBackCustomItem(row);
  }
  blank2_ = attrTabBlank();
  listView_->pushBackCustomItem(blank2_);
  // The divider is a blank with a line in it. It is kept as a member because setAttrData finds the
  // place for the variable rows by looking up its index.
  divider_ = attrTabBlank();
  auto line = ui::ImageView::create(kAttrTabDivider);
  line->setAnchorPoint({0, 0});
  line->setPosition(10, 5);
  line->setScaleX(0.75f);
  divider_->addChild(line);
  listView_->pushBackCustomItem(divider_);

  attrIntro_ = attrLab::create();
  attrIntro_->upname().setFontSize(18);
  attrIntro_->upname().setColor({255, 255, 255});
  careerPieces_[0] = attrTabPiece(kAttrTabCareerGlue);
  careerPieces_[1] = attrTabPiece({255, 255, 255});
  careerPieces_[2] = attrTabPiece(kAttrTabCareerGlue);
  for (auto& piece : careerPieces_) attrIntro_->addChild(piece);
  listView_->pushBackCustomItem(attrIntro_);
}

// Can be called again for the same or another hero: fixed rows are overwritten, variable ones
// removed and rebuilt. Only the pointer to the hero is stored, so the hero has to outlive its time
// on the tab.
void attrPanel::setAttrData(Hero& hero, bool keepExp) {
  heroObj_ = &hero;
  if (!listView_) return;
  if (!keepExp) {
    // The running bar animation is stopped first; its next tick would otherwise draw the old
    // percentage over what setCurExp shows.
    clearLvlUpHandler();
    setCurExp();
  }
  const props::HeroRow& prop = hero.getProp();
  const Size info = infoArea_->getContentSize();
  desc3_->setString(prop.Desc.pick());
  // The anchor is the top left corner, so y is the text's top edge. In an area 100 high, a text of
  // 40 gets max(40, 70) = 70 and is centred; one of 140 gets max(140, 120) = 140, which keeps its
  // last line inside and lets the top overflow. The height is valid only after setString.
  desc3_->setPosition(10, std::max(desc3_->getHeight(), (info.height + desc3_->getHeight()) / 2));

  const attrTab::ShownTotals t = attrTab::shownTotals(hero);
  if (Player) Player->setCurHeroAttrData(attrTab::storedRows(t));

  for (size_t i = 0; i < 3; ++i) {
    attrLab& row = *attrlay_[i];
    row.setUpData(t.primary[i].growth.toString());
    row.setUpDataPos();
    row.setAttrData(t.primary[i].total.toString());
    row.setAttrDataPos();
    row.setAddData("");
  }
  attrlay_[0]->_addPowerLab();
  attrlay_[0]->setPower(t.power.toString());
  for (size_t i = 3; i < 8; ++i) {
    attrLab& row = *attrlay_[i];
    row.setUpData(t.combat.at(11 + static_cast<int>(i - 3)).toString());
    row.setUpDataPos();
    row.setAddData("");
  }

  attrLab& pattack = *attrlay_[4];
  // The holy row is made once, as a child of the physical-attack row. The original size is
  // recorded before any growth, so later refills can switch between the two heights without adding
  // up.
  if (!pattack.attrlay) {
    pattack.orignSize = pattack.getContentSize();
    pattack.largeSize = {pattack.orignSize.width, pattack.orignSize.height * 2};
    pattack.attrlay = newTipRow(attrTab::kHolyAttrId);
    pattack.attrlay->upname().setString(getLangTxt("神圣攻击") + ": ");
    pattack.attrlay->upname().setColor(attrTabCareerColour(3, {255, 255, 0}));
    pattack.attrlay->setPosition(0, pattack.orignSize.height);
    pattack.addChild(pattack.attrlay);
  }
  // Damage type 3 doubles the row's height and shows the holy row in the upper half. Types 1 and 2
  // highlight the physical row or the one after it instead; both colours are written on every
  // refill, so no highlight survives from the previous hero.
  if (t.damageType == 3) {
    pattack.attrlay->setVisible(true);
    pattack.attrlay->setUpData(t.holy.toString());
    pattack.attrlay->setUpDataPos();
    pattack.setContentSize(pattack.largeSize);
    pattack.upname().setColor(kAttrTabGrey);
  } else {
    pattack.attrlay->setVisible(false);
    pattack.setContentSize(pattack.orignSize);
    pattack.upname().setColor(t.damageType == 1 ? attrTabCareerColour(1, {255, 184, 80}) : kAttrTabGrey);
  }
  attrlay_[5]->upname().setColor(t.damageType == 2 ? attrTabCareerColour(2, {0, 255, 255}) : kAttrTabGrey);

  // The secondary attributes and speeds that are not 0, before the divider.
  for (auto& row : attr3Lay_) {
    if (auto idx = listView_->getIndex(row.get())) listView_->removeItem(*idx);
  }
  attr3Lay_.clear();
  auto addVariable = [&](int id, bool tooltip) {
    const Decimal total = t.combat.at(id);
    if (total == Decimal()) return;
    auto row = tooltip ? newTipRow(id) : attrLab::create();
    row->upname().setString(attrTabKindName(id));
    row->upname().setColor(kAttrTabGrey);
    row->setUpData(total.toString());
    row->setUpDataPos();
    // The divider's index is looked up anew for each row because every insertion moves it down.
    // With the divider at 10, the first row takes 10 and the divider becomes 11, so the next row
    // takes 11 and the rows keep the order of the calls.
    if (auto at = listView_->getIndex(divider_.get())) listView_->insertCustomItem(row, *at);
    attr3Lay_.push_back(row);
  };
  for (int id = 51; id <= 76; ++id) addVariable(id, true);
  addVariable(16, false);
  addVariable(17, false);

  // Career line: "<name> 是 <career>型 英雄".
  attrIntro_->upname().setString(hero.getName());
  static const char* const kCareerWord[3] = {"力量", "智力", "敏捷"};
  // A CareerID outside 1 to 3 gives a single space instead of reading past the word table.
  std::string career = prop.CareerID >= 1 && prop.CareerID <= 3 ? getLangTxt(kCareerWord[prop.CareerID - 1]) : " ";
  if (!config().isEnglish()) career += getLangTxt("型");
  careerPieces_[0]->setString(getLangTxt("是"));
  careerPieces_[1]->setString(career);
  careerPieces_[2]->setString(getLangTxt("英雄"));
  // The pieces are laid out from left to right by their measured widths, so the name and the three
  // texts must be set before this.
  float x = attrIntro_->upname().getPositionX() + attrIntro_->upname().getContentSize().width + 10;
  for (auto& piece : careerPieces_) {
    piece->setPosition(x, 0);
    x += piece->getContentSize().width;
  }

  _addAttr1UpData();
  listView_->refreshView();
}

void attrPanel::_clearAttr1UpData() {
  for (auto& row : attr1DataLst_) {
    if (auto idx = listView_->getIndex(row.get())) listView_->removeItem(*idx);
  }
  attr1DataLst_.clear();
}

// Rebuilds the rows at the end of the list that tell what one point of each primary gives.
// heroObj_ must be set, which setAttrData sees to. A primary without entries gets no row.
void attrPanel::_addAttr1UpData() {
  _clearAttr1UpData();
  static const char* const kPerPoint[3] = {"每点力量", "每点智力", "每点敏捷"};
  const props::HeroRow& prop = heroObj_->getProp();
  for (int primary = 1; primary <= 3; ++primary) {
    const auto entries = attrTab::perPointEntries(prop.CareerID, primary, prop.MPType);
    float indent = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      auto row = attrLab::create();
      const props::AttrKindRow* kind = props::attrkindprop().getProp(entries[i].attrId);
      const std::string name = kind ? kind->Desc.pick() : std::string();
      if (i == 0) {
        row->upname().setString(getLangTxt(kPerPoint[primary - 1]) + ": ");
        // The label first holds the prefix alone so that its width can be measured, then gets the
        // full text. With a prefix 90 wide, the following rows of the same primary start 90
        // further right, under the first attribute name.
        indent = row->upname().getContentSize().width;
        row->upname().setString(getLangTxt(kPerPoint[primary - 1]) + ": " + name);
      } else {
        row->upname().setString(name);
        row->upname().setPosition(row->upname().getPositionX() + indent, 0);
      }
      row->setAttrData(" +" + numberText(entries[i].amount));
      // These rows leave the second name empty, so its value is placed by hand, 2 past the end of
      // the first name.
      row->attrdata().setPosition(row->upname().getPositionX() + row->upname().getContentSize().width + 2, 11);
      listView_->pushBackCustomItem(row);
      attr1DataLst_.push_back(row);
    }
  }
}

void attrPanel::setCurExp() {
  if (!heroObj_ || !expProgressBar_) return;
  const attrTab::ExpShown s = attrTab::expShown(heroObj_->getData().exp, heroObj_->getData().maxExp);
  expProgressBar_->setPercent(s.percent);
  expLab_->setString(s.caption);
}

// Gives the pointer's place: 25 left of the row at half its height. The clamp is done in world
// space because kTipMinY and kTipMaxY are world heights; a row at 90 gives 160, one at 300 stays
// at 300. Only then is the point converted for basePanel_, the pointer's parent.
Vec2 attrPanel::tipAnchor(attrLab& row) const {
  Vec2 world = row.convertToWorldSpace({-25, row.getContentSize().height / 2});
  world.y = std::clamp(world.y, kTipMinY, kTipMaxY);
  return basePanel_->convertToNodeSpace(world);
}

void attrPanel::showArrtInfo(attrLab& row, ui::TouchEventType type) {
  if (!basePanel_ || !row.attrID) return;
  switch (type) {
    case ui::TouchEventType::Began: {
      // The pointer and its text box are made at the first touch and reused. The box is the
      // pointer's child, so moving or hiding the pointer takes it along.
      if (!trangle_) {
        trangle_ = ui::ImageView::create(kAttrTabPointer);
        trangle_->setAnchorPoint({1, 0.5f});
        basePanel_->addChild(trangle_, 5);
        introduce_ = introduceimg::create();
        trangle_->addChild(introduce_);
      }
      const props::AttrKindRow* kind = props::attrkindprop().getProp(*row.attrID);
      introduce_->setImgText(kind ? kind->Desc2.pick() : std::string());
      introduce_->setUpText();
      introduce_->setUsefulText();
      introduce_->setRangeText();
      introduce_->setSizeAndPos(1, false);
      trangle_->setPosition(tipAnchor(row));
      trangle_->setVisible(true);
      break;
    }
    case ui::TouchEventType::Moved:
      // The anchor is worked out again on each move, since the row itself may have scrolled.
      if (trangle_) trangle_->setPosition(tipAnchor(row));
      break;
    case ui::TouchEventType::Ended:
    // A cancelled touch must hide the tooltip too, or it would stay on the screen.
    case ui::TouchEventType::Canceled:
      if (trangle_) trangle_->setVisible(false);
      break;
  }
}

}  // namespace orv::app
