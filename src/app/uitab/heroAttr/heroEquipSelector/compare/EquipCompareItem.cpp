/*
 * Fills one side of the comparison from an Equip. The constructor finds the widgets in its panel
 * and creates empty labels once; setData() then rewrites them for each item, showing either the
 * no-equipment text or the results of the fill methods. Several of those test by dynamic_cast for
 * a HeroEquip, which adds strengthening values and inlaid gems to what a plain Equip offers. A
 * widget missing from the panel leaves a null pointer, and its part is skipped.
 */
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompareItem.h"

#include <cmath>
#include <utility>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Equip.h"
#include "app/props/gemprop.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroEquip/EquipInfoLines.h"
#include "app/uitab/heroEquip/heroEquipProp.h"

namespace orv::app {

using namespace engine;

namespace {

void ecItemSetX(Node& n, float x) { n.setPosition(x, n.getPositionY()); }

void ecItemShown(Node* n, bool on) {
  if (!n) return;
  n->setVisible(on);
  if (auto* w = dynamic_cast<ui::Widget*>(n)) w->setEnabled(on);
}

// A null parent gives a detached label, kept alive only by the returned pointer. The text starts
// empty, so nothing shows until a fill method sets it.
std::shared_ptr<ui::Text> ecItemLabel(Node* parent, float size, Vec2 anchor, Vec2 at, Color3B colour = Color3B::white()) {
  auto t = MyLabel::create("", size, colour);
  t->setAnchorPoint(anchor);
  t->setPosition(at);
  if (parent) parent->addChild(t, 2);
  return t;
}

void ecItemPaint(ui::Text& t, Color3B c) { t.setTextColor({c.r, c.g, c.b, 255}); }

// The label's right edge in its parent.
float ecItemRightOf(const ui::Text& t) { return t.getPositionX() + t.getContentSize().width * (1 - t.getAnchorPoint().x); }

}  // namespace

// The panel must not be null, as part() uses it unchecked. The type matters only to
// fillRequirement(), which words its line differently for the worn side.
EquipCompareItem::EquipCompareItem(std::shared_ptr<ui::Widget> panel, std::string equipType)
    : panel_(std::move(panel)), equipType_(std::move(equipType)) {
  noEquipArea_ = part("Panel_ec_no_equip");
  header_ = part("Panel_ec_item_icon");
  iconPlace_ = part("Panel_ec_item_icon_icon");
  gemRow_ = part("Panel_equip_compare_inlay");
  gemBg_ = part("Image_ec_inlay_bg");
  powerRow_ = part("Panel_ec_attr_title");
  attrBg_ = part("Image_ec_attr_bg");
  // The cast also yields null when the named widget exists but is not a list view, so both cases
  // are skipped alike later.
  attrList_ = dynamic_cast<ui::ListView*>(part("ListView_ec_attr"));
  strenTitle_ = part("Panel_ec_stren_title");
  strenBg_ = part("Image_ec_stren_bg");
  strenList_ = dynamic_cast<ui::ListView*>(part("ListView_ec_stren"));
  line1_ = part("Image_line1");
  line2_ = part("Image_line2");
  hasDress_ = part("Image_has_dress");
  ecItemShown(hasDress_, false);

  if (noEquipArea_) {
    const Size s = noEquipArea_->getContentSize();
    noEquip_ = ecItemLabel(noEquipArea_, kNameSize, {0.5f, 0.5f}, {s.width / 2, s.height / 2}, kTitle);
  }
  if (header_) {
    const Size s = header_->getContentSize();
    // The text column starts 12 to the right of the icon place: a place at x 10 with width 80
    // gives 102. Without an icon place it starts at 100.
    const float x = iconPlace_ ? iconPlace_->getPositionX() + iconPlace_->getContentSize().width + 12 : 100;
    name_ = ecItemLabel(header_, kNameSize, {0, 1}, {x, s.height - 8});
    // The level shares the name's x only until fillHeader() moves it behind the finished name. The
    // career label is moved behind the kind in the same way, and the power gain behind the base
    // power.
    level_ = ecItemLabel(header_, kNameSize, {0, 1}, {x, s.height - 8}, kGreen);
    useLvl_ = ecItemLabel(header_, kRowSize, {0, 1}, {x, s.height - 40});
    kind_ = ecItemLabel(header_, kRowSize, {0, 1}, {x, s.height - 68}, kTitle);
    career_ = ecItemLabel(header_, kRowSize, {0, 1}, {x, s.height - 68});
  }
  if (gemRow_) {
    const float y = gemRow_->getContentSize().height / 2;
    gemCaption_ = ecItemLabel(gemRow_, kRowSize, {0, 0.5f}, {10, y}, kTitle);
    // The socket images are made once and reused; fillHoles() swaps their textures and hides those
    // an item does not need.
    for (int i = 0; i < kHoleImages; ++i) {
      auto hole = ui::ImageView::create(kGroove);
      hole->setAnchorPoint({0, 0.5f});
      hole->setName("hole" + std::to_string(i + 1));
      gemRow_->addChild(hole, 3);
      holes_.push_back(hole);
    }
  }
  if (powerRow_) {
    const float y = powerRow_->getContentSize().height / 2;
    power_ = ecItemLabel(powerRow_, kRowSize, {0, 0.5f}, {10, y});
    powerAdd_ = ecItemLabel(powerRow_, kRowSize, {0, 0.5f}, {10, y}, kGreen);
  }
  if (strenTitle_) {
    const Size s = strenTitle_->getContentSize();
    strenTitleLab_ = ecItemLabel(strenTitle_, kRowSize, {0, 0.5f}, {10, s.height / 2}, kTitle);
  }
  // The label takes the image's position but is added to the image's parent. As a child of the
  // image, which was hidden above, it would never be seen.
  if (hasDress_ && hasDress_->getParent()) {
    require_ = ecItemLabel(hasDress_->getParent(), kLineSize, {0.5f, 0.5f}, hasDress_->getPosition(), kRed);
  }
}

// The search starts at this side's own panel, so the two clones, which carry the same widget
// names, do not get each other's parts.
ui::Widget* EquipCompareItem::part(const char* name) const { return panel_->seekByNameAs<ui::Widget>(name); }

// Callers reach the three labels by the names set here, so a renamed label must be renamed in the
// fill methods too. The row is 6 higher than the text size: size 20 gives a height of 26 with the
// labels at y 13. Without a value colour the value takes the title's.
std::shared_ptr<ui::Layout> EquipCompareItem::_createSimpleAttrLayout(Color3B titleColor, Color3B addColor, float size,
                                                                      std::optional<Color3B> valueColor) {
  auto row = ui::Layout::create();
  row->setContentSize({260, size + 6});
  const float y = (size + 6) / 2;
  auto name = ecItemLabel(row.get(), size, {0, 0.5f}, {kAttrNameX + 6, y}, titleColor);
  name->setName("labName");
  auto base = ecItemLabel(row.get(), size, {0, 0.5f}, {kAttrBaseX, y}, valueColor.value_or(titleColor));
  base->setName("labBaseAttr");
  auto add = ecItemLabel(row.get(), size, {0, 0.5f}, {kAttrAddX, y}, addColor);
  add->setName("labAddAttr");
  return row;
}

std::string EquipCompareItem::plainNumber(double v) { return equipValueText(v); }

// The growth list is not switched here: setData() hides it and fillGrowth() shows it again.
void EquipCompareItem::setNoEquip(bool flag) {
  ecItemShown(noEquipArea_, flag);
  // The cast gives all entries the one type that the braced list needs.
  for (ui::Widget* n : {header_, gemRow_, powerRow_, attrBg_, static_cast<ui::Widget*>(attrList_), line1_, line2_,
                        strenBg_, strenTitle_})
    ecItemShown(n, !flag);
}

void EquipCompareItem::setData(const Equip* equip, int heroLvl, const Hero* hero, bool showRequire) {
  // Everything is reset first because the same side is reused for each press. The row of sockets
  // is shown here for any item, so fillHoles() has to run afterwards to hide it for an item
  // without sockets.
  setNoEquip(false);
  ecItemShown(require_.get(), false);
  ecItemShown(strenList_, false);
  if (!equip) {
    setNoEquip(true);
    // An empty slot is marked by id 0. The old icon is removed as well, so that nothing of the
    // previous item stays behind.
    equipID_ = 0;
    if (equipIcon_) equipIcon_->removeFromParent();
    equipIcon_.reset();
    if (noEquip_) noEquip_->setString(getLangTxt("暂无穿戴此类装备"));
    return;
  }
  equipID_ = static_cast<int>(equip->getId());
  fillHeader(*equip);
  fillHoles(*equip);
  fillPower(*equip);
  fillAttributes(*equip);
  fillGrowth(*equip);
  fillRequirement(*equip, heroLvl, hero, showRequire);
}

void EquipCompareItem::fillHeader(const Equip& equip) {
  if (equipIcon_) equipIcon_->removeFromParent();
  equipIcon_.reset();
  if (iconPlace_) {
    auto icon = uiBaseGoodsIcon::create(equip.getId());
    icon->setLen(iconPlace_->getContentSize().width);
    icon->setAnchorPoint({0, 0});
    icon->setPosition(0, 0);
    iconPlace_->addChild(icon, 1);
    equipIcon_ = icon;
  }
  // The five header labels are created together in the constructor, so this one check covers them
  // all.
  if (!name_) return;
  const auto* worn = dynamic_cast<const HeroEquip*>(&equip);
  name_->setString(equip.getName());
  ecItemPaint(*name_, heroEquipProp::nameColor(equip.getColor().value_or(0)));
  // The suffix appears only for a strengthened HeroEquip, as in " +3"; level 0 or a plain item
  // clears what the previous item left.
  level_->setString(worn && worn->getLvl() > 0 ? " +" + std::to_string(worn->getLvl()) : "");
  // Must follow both texts' setString(), since the right edge depends on the name's width: a name
  // at x 102 that is 80 wide puts the level at 182.
  ecItemSetX(*level_, ecItemRightOf(*name_));
  // A use level of 0 or less is shown as 1; fillRequirement() applies the same floor, so both
  // texts agree.
  useLvl_->setString(getLangTxt("等级") + ": " + std::to_string(equip.getUseLvl() > 0 ? equip.getUseLvl() : 1));
  const props::EquipRow* row = equip.getProp();
  const int subKind = row && row->SubKind > 0 ? row->SubKind : 1;
  kind_->setString(heroEquipProp::equipType(subKind).value_or(""));
  const auto careerConfig = heroEquipProp::equipCareerConfig(heroEquipProp::getEquipEpCareerID(equip.getId()));
  // Without a career entry the label keeps its old text but is hidden below, so that text is not
  // seen.
  if (careerConfig) {
    career_->setString("(" + careerConfig->name_cn + getLangTxt("型") + ")");
    ecItemPaint(*career_, careerConfig->txt_color);
    ecItemSetX(*career_, ecItemRightOf(*kind_));
  }
  ecItemShown(career_.get(), careerConfig.has_value());
}

void EquipCompareItem::fillHoles(const Equip& equip) {
  // A negative count is treated as none, which hides the whole row.
  const int holes = std::max(0, equip.getInlayHole());
  ecItemShown(gemRow_, holes > 0);
  if (!gemRow_ || holes == 0) return;
  gemCaption_->setString(config().isEnglish() ? "Gems: " : "镶嵌: ");
  const auto* worn = dynamic_cast<const HeroEquip*>(&equip);
  const std::vector<int>* skins = worn ? &worn->getInlayGemSkinLst() : nullptr;
  const float holeW = holes_.empty() ? 0 : holes_[0]->getContentSize().width;
  const float left = gemBg_ ? gemBg_->getPositionX() - gemBg_->getContentSize().width * gemBg_->getAnchorPoint().x
                            : ecItemRightOf(*gemCaption_) + 4;
  for (int i = 1; i <= kHoleImages; ++i) {
    auto& img = holes_[static_cast<size_t>(i - 1)];
    if (i > holes) {
      ecItemShown(img.get(), false);
      continue;
    }
    // Skins are matched to sockets by position: with two skins and three sockets, the first two
    // show gems and the third the empty groove. A plain item has no skin list and shows grooves
    // only.
    const bool gem = skins && static_cast<int>(skins->size()) >= i;
    img->loadTexture(gem ? std::string(kGemPrefix) + std::to_string((*skins)[static_cast<size_t>(i - 1)]) + ".png"
                         : std::string(kGroove));
    // One gap stands before each socket. With a gap of 5 and sockets 30 wide, three of them start
    // at 5, 40 and 75 from the left edge. The background below is then 3 * 30 + 4 * 5 = 110 wide,
    // which leaves one more gap after the last.
    img->setPosition(left + mosaickerDis * i + holeW * (i - 1), gemRow_->getContentSize().height / 2);
    ecItemShown(img.get(), true);
  }
  if (gemBg_) gemBg_->setContentSize({holes * holeW + mosaickerDis * (holes + 1), gemBg_->getContentSize().height});
}

void EquipCompareItem::fillPower(const Equip& equip) {
  if (!power_) return;
  const int64_t base = equip.getBasePower();
  power_->setString(getLangTxt("基础战力") + ": " + std::to_string(base));
  // With a base of 1200 and a power of 1350 the green part reads " +150". A gain of zero or less
  // shows nothing.
  const int64_t gain = equip.getPower() - base;
  powerAdd_->setString(gain > 0 ? " +" + std::to_string(gain) : "");
  ecItemSetX(*powerAdd_, ecItemRightOf(*power_));
}

void EquipCompareItem::fillAttributes(const Equip& equip) {
  if (!attrList_) return;
  attrList_->removeAllItems();
  const auto* worn = dynamic_cast<const HeroEquip*>(&equip);
  struct Line {
    std::string name;
    double base = 0, add = 0;
  };
  std::map<int, Line> lines;  // ascending attribute id
  // A worn item supplies its original values and the strengthening gain for each attribute; a
  // plain one has only the table values, so its gain stays 0.
  if (worn) {
    for (const auto& [id, e] : worn->getAllStrenAttrVal()) lines[id] = {e.name, e.orinValue, e.val};
  } else if (const props::EquipRow* row = equip.getProp()) {
    const std::pair<int, double> slots[] = {{row->AttrID1, row->AttrVal1},
                                            {row->AttrID2, row->AttrVal2},
                                            {row->AttrID3, row->AttrVal3},
                                            {row->AttrID4, row->AttrVal4}};
    // The first slot with a given id wins and ids of 0 or less are skipped: (3, 10), (3, 5), (0,
    // 0), (7, 2) leaves 3 with 10 and 7 with 2.
    for (const auto& [id, val] : slots)
      if (id > 0 && !lines.count(id)) lines[id] = {equipAttrName(id), val, 0};
  }
  for (const auto& [id, l] : lines) {
    auto row = _createSimpleAttrLayout(kWhite, kGreen, kRowSize, kCyan);
    row->seekByNameAs<ui::Text>("labName")->setString(l.name);
    row->seekByNameAs<ui::Text>("labBaseAttr")->setString("+" + plainNumber(l.base));
    // The gain is rounded up to a whole number, so 4.2 reads "+5", while the base value is passed
    // on unrounded. No gain leaves the column empty.
    row->seekByNameAs<ui::Text>("labAddAttr")->setString(l.add > 0 ? "+" + plainNumber(std::ceil(l.add)) : "");
    attrList_->pushBackCustomItem(row);
  }
  if (!worn) return;
  // A multimap keeps two gems of the same attribute as two rows instead of merging them, sorted by
  // attribute id. Gem id 0 and ids without a table row add nothing.
  std::multimap<int, double> gems;
  for (int g : worn->getInlayGemLst())
    if (g != 0)
      if (const props::GemRow* row = props::gemprop().getProp(g)) gems.emplace(row->AddAttrID, row->AddAttrVal);
  for (const auto& [id, val] : gems) {
    auto row = _createSimpleAttrLayout(kOrange, kOrange, kRowSize, kOrange);
    row->seekByNameAs<ui::Text>("labName")->setString(equipAttrName(id));
    row->seekByNameAs<ui::Text>("labBaseAttr")->setString("+" + plainNumber(val));
    attrList_->pushBackCustomItem(row);
  }
}

void EquipCompareItem::fillGrowth(const Equip& equip) {
  if (strenTitleLab_) strenTitleLab_->setString(getLangTxt("强化成长"));
  if (!strenList_) return;
  strenList_->removeAllItems();
  // Undoes the hiding done at the start of setData(); an item without growth then shows an empty
  // list.
  ecItemShown(strenList_, true);
  const auto* worn = dynamic_cast<const HeroEquip*>(&equip);
  const props::AttrAmounts growth = worn ? worn->getNextStrenAttrVal() : equip.getNextStrenAttrVal();
  const float titleW = strenTitle_ ? strenTitle_->getContentSize().width : 260;
  for (const auto& [id, val] : growth) {
    if (val == 0) continue;
    auto row = _createSimpleAttrLayout(kWhite, kCyan, kRowSize, kCyan);
    row->seekByNameAs<ui::Text>("labName")->setString(equipAttrName(id));
    row->seekByNameAs<ui::Text>("labBaseAttr")->setString(plainNumber(val));
    auto badge = ui::ImageView::create(kUpBadge);
    badge->setName("upBadge");
    badge->setAnchorPoint({0, 0.5f});
    // The badge stands 70 before the title's right edge, so a width of 260, also the fallback,
    // puts it at x 190.
    badge->setPosition(titleW - 70, row->getContentSize().height / 2);
    row->addChild(badge, 3);
    strenList_->pushBackCustomItem(row);
  }
}

void EquipCompareItem::fillRequirement(const Equip& equip, int heroLvl, const Hero* hero, bool showRequire) {
  if (!require_) return;
  std::string text;
  Color3B colour = kRed;
  if (showRequire) {
    if (equipType_ == kCurrent) {
      text = getLangTxt("已装备");
      colour = kYellow;
    } else {
      const int useLvl = equip.getUseLvl() > 0 ? equip.getUseLvl() : 1;
      // A hero exactly at the use level is not short: for level 30, a hero at 30 passes and one at
      // 29 gets the level text.
      const bool levelShort = heroLvl < useLvl;
      if (levelShort) text = getLangTxt("需求英雄等级") + std::to_string(useLvl) + getLangTxt("级");
      const auto careerConfig = heroEquipProp::equipCareerConfig(heroEquipProp::getEquipEpCareerID(equip.getId()));
      // A null hero counts as not fitting, so an item with a career entry then shows its career
      // text.
      const bool fits = hero && hero->checkEquipIsFitCareerID(static_cast<int>(equip.getId()));
      // A career mismatch replaces the plain level text. If the level is short too, one line names
      // both, level first; otherwise only the career is named. Without a career entry the level
      // text, or an empty one, stands.
      if (!fits && careerConfig) {
        text = levelShort ? getLangTxt("等级") + std::to_string(useLvl) + " / " + careerConfig->name_cn +
                                getLangTxt("专属")
                          : careerConfig->name_cn + getLangTxt("型") + getLangTxt("英雄专属");
      }
    }
  }
  // The text is written even when empty, which wipes the line of the previous item; with
  // showRequire off the label is visible but blank.
  require_->setString(text);
  ecItemPaint(*require_, colour);
  ecItemShown(require_.get(), true);
}

std::vector<std::string> EquipCompareItem::shownHoles() const {
  std::vector<std::string> out;
  // The row has to be checked first: when an item has no sockets, fillHoles() hides only the row,
  // and the images inside keep their own visible flags from the item before.
  if (!gemRow_ || !gemRow_->isVisible()) return out;
  for (const auto& h : holes_)
    if (h->isVisible()) out.push_back(h->getTexture().name);
  return out;
}

}  // namespace orv::app
