/*
 * Builds the labels and icons for the player's figures from the Player singleton, all within the
 * constructor. The fixed figures fill rows the layout already holds, found by name, while the
 * currency rows are created here and appended to the list behind them. The labels are kept as
 * members, so setNickName can rewrite the plate and value can read back what is on screen. Without
 * a Player, the level falls back to 1, the amounts to 0 and the name to an empty text.
 */
#include "app/uitab/headAttr/PlayerDataCtrl.h"

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/Player.h"
#include "app/props/heroupgradeprop.h"
#include "app/props/taskTextureProp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// The anchor is the middle of the left edge, so callers give x as where the text starts and half
// the row height as y.
std::shared_ptr<ui::Text> dataLabel(const std::string& s, float size = 20) {
  LabelParams lp;
  lp.text = s;
  lp.size = size;
  auto l = MyLabel::newOutline(lp);
  l->setAnchorPoint({0, 0.5f});
  return l;
}

struct ProfileCurrency {
  int kind;
  const char* title;
};
// The table's order is the order of the rows on screen. The kind picks both the icon path and the
// amount, so a new entry also needs its case in profileAmountOf, or its row shows 0.
constexpr ProfileCurrency kProfileCurrencies[] = {
    {ERK_Coin, "金币"},         {ERK_Gold, "钻石"},         {ERK_TqMedal, "竞技场币"}, {ERK_SunMoney, "太阳币"},
    {ERK_MagicStone, "神石碎片"}, {ERK_UnionMedal, "公会勋章"}, {ERK_HeroChip, "英灵碎片"}, {ERK_BSoul, "战魂"},
    {ERK_AlCoin, "无双战币"},    {ERK_SkyCoin, "天空战币"},
};

// A balance the player record holds no value for counts as 0, so its row still appears.
int64_t profileAmountOf(int kind) {
  if (!Player) return 0;
  switch (kind) {
    case ERK_Coin: return Player->getCoin();
    case ERK_Gold: return Player->getGold();
    case ERK_TqMedal: return Player->getTqMdal().value_or(0);
    case ERK_SunMoney: return Player->getSunMoney().value_or(0);
    case ERK_MagicStone: return Player->getMagicStone().value_or(0);
    case ERK_UnionMedal: return Player->getUnionMedal();
    case ERK_HeroChip: return Player->getHeroChip().value_or(0);
    case ERK_BSoul: return Player->getBsoul();
    case ERK_AlCoin: return Player->getAlCoin();
    case ERK_SkyCoin: return Player->getSkyCoin();
    default: return 0;
  }
}

}  // namespace

PlayerDataCtrl::PlayerDataCtrl(ui::Widget* namePlate, ui::ListView* dataList) {
  if (namePlate) {
    nameLab_ = dataLabel("", 22);
    // Replaces the left anchor of dataLabel: centred on the plate, a name of another length stays
    // centred after setNickName changes the text.
    nameLab_->setAnchorPoint({0.5f, 0.5f});
    nameLab_->setPosition(namePlate->getContentSize().width / 2, namePlate->getContentSize().height / 2);
    namePlate->addChild(nameLab_);
  }
  setNickName();
  // The plate is finished before this check, so the nickname shows even when the layout has no
  // list.
  if (!dataList) return;
  const int lvl = Player ? Player->getLvl() : 1;
  struct Fixed {
    const char* key;
    std::string title, value;
    std::shared_ptr<ui::Text>* into;
  };
  // Each entry ties a layout row, "Panel_" plus the key, to the member that receives its value
  // label. Experience reads as held over needed, so 120 with 300 to the next level shows "120 /
  // 300".
  const Fixed fixed[] = {
      {"lvl", getLangTxt("战队等级："), std::to_string(lvl), &ui_lvl},
      {"exp", getLangTxt("战队经验") + langMarks("："),
       std::to_string(Player ? Player->getExp() : 0) + " / " +
           std::to_string(props::heroupgradeprop().getToNextLvlNeedPlayerExp(lvl)),
       &ui_exp},
      {"heroMax", getLangTxt("英雄等级上限") + langMarks("："), std::to_string(getOwnerHeroMaxLvl(lvl)), &ui_heroMax},
      {"id", getLangTxt("战队ID") + langMarks("："), std::to_string(Player ? Player->getID() : 0), &ui_id},
  };
  ui::Widget* lvlRow = nullptr;
  for (const Fixed& f : fixed) {
    auto* row = dataList->seekByNameAs<ui::Widget>(std::string("Panel_") + f.key);
    if (!row) continue;
    // The first row found lends its size to the currency rows below.
    if (!lvlRow) lvlRow = row;
    Size s = row->getContentSize();
    s.height -= 3;
    row->setContentSize(s);
    auto title = dataLabel(f.title);
    title->setPosition(0, s.height / 2);
    row->addChild(title);
    *f.into = dataLabel(f.value);
    (*f.into)->setPosition(title->getContentSize().width + 4, s.height / 2);
    row->addChild(*f.into);
  }
  // Read after the loop, so the height already has the 3 units taken off: a 33-high layout row
  // gives 30-high currency rows.
  const Size rowSize = lvlRow ? lvlRow->getContentSize() : Size{dataList->getContentSize().width, 30};
  for (const ProfileCurrency& c : kProfileCurrencies) {
    CurrencyRow r{c.kind, getLangTxt(c.title) + langMarks("："), props::taskTextureProp().pathOf(c.kind), profileAmountOf(c.kind)};
    auto row = ui::Layout::create();
    row->setContentSize(rowSize);
    const std::string amount = std::to_string(r.amount);
    if (!r.icon.empty()) {
      auto icon = ui::ImageView::create(r.icon);
      icon->ignoreContentAdaptWithSize(false);
      // A 30-high row gets a 25-unit icon, which leaves 10 units before the amount at x 35. The
      // lower bound keeps the side positive in rows of 5 units or less.
      const float side = std::max(1.0f, rowSize.height - 5);
      icon->setContentSize({side, side});
      icon->setAnchorPoint({0, 0.5f});
      icon->setPosition(0, rowSize.height / 2);
      row->addChild(icon);
      auto value = dataLabel(amount);
      value->setPosition(35, rowSize.height / 2);
      row->addChild(value);
    } else {
      auto value = dataLabel(r.title + amount);
      value->setPosition(0, rowSize.height / 2);
      row->addChild(value);
    }
    dataList->pushBackCustomItem(row);
    // Moved last, since the icon path, title and amount are read from r above.
    rows_.push_back(std::move(r));
  }
  dataList->refreshView();
}

void PlayerDataCtrl::setNickName() {
  if (nameLab_) nameLab_->setString(Player ? Player->getNickname() : std::string());
}

// An unknown key and a figure whose layout row was not found both give an empty string.
std::string PlayerDataCtrl::value(const std::string& key) const {
  const std::shared_ptr<ui::Text>* t = key == "lvl"       ? &ui_lvl
                                       : key == "exp"     ? &ui_exp
                                       : key == "heroMax" ? &ui_heroMax
                                       : key == "id"      ? &ui_id
                                                          : nullptr;
  return t && *t ? (*t)->getString() : std::string();
}

}  // namespace orv::app
