/*
 * Builds the two hidden cards of the item screens on top of the shared touch card. The goods card
 * adds only its starting state, while the resource card adds a line with the owned amount and its
 * own fill. That fill looks the resource up by kind, writes the labels through the base's setters
 * and ends with the icon.
 */
#include "app/uitab/common/touchInfo/itemInfo.h"

#include <string>

#include "app/common/LangM.h"
#include "app/common/StringM.h"
#include "app/models/Player.h"
#include "app/models/goods/ResInfo.h"
#include "app/uitab/common/goodsIcon/uiBaseResIcon.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

itemInfo::itemInfo(std::optional<bool> flag) : itemTInfo(flag) {
  setVisible(false);
  setAnchorPoint({0, 0});
}

std::shared_ptr<itemInfo> itemInfo::create(std::optional<bool> flag) { return engine::make<itemInfo>(flag); }

resItemInfo::resItemInfo() : touchInfoBase(true) {
  setVisible(false);
  setAnchorPoint({0, 0});
  setLvlDesLabString(getLangTxt("使用等级") + getLangTxt("："));
  LabelParams caption;
  caption.text = getLangTxt("拥有") + getLangTxt("：");
  caption.size = m_nNameFontSize;
  caption.color = colorProp().getTilteColor();
  ownCaption_ = MyLabel::create(caption);
  LabelParams amount;
  amount.size = m_nNameFontSize;
  amount.color = colorProp().value;
  auto own = MyLabel::newShadow(amount);
  // Registered by name because ownLab() looks it up with at(), which throws when the entry is
  // absent.
  labs()[kOwnLab] = own;
  addLine_({ownCaption_, own});
}

std::shared_ptr<resItemInfo> resItemInfo::create() { return engine::make<resItemInfo>(); }

void resItemInfo::setData(const ResTouchData& p) {
  // Read afresh on every fill: the amount may have changed since the last.
  // A kind without a row, or with an empty one, shows its number as its name.
  std::optional<ResInfo> res = resInfoOfKind(p.id);
  const int64_t amount = res ? res->hasNum : (Player ? Player->getEncNumByID(p.id) : 0);
  setName_(res && !res->name.empty() ? res->name : std::to_string(p.id));
  setLvl_(1);
  // Writing the label directly does not lay the card out again; the setDesc_ and setIcon calls
  // after it do, so this must come before them.
  ownLab().setString(StringM::to_ten_thousand(amount));
  setDesc_(res ? res->desc : "");
  setIcon(p.id);
}

void resItemInfo::setIcon(int kind) {
  auto icon = uiBaseResIcon::create(kind);
  const float w = icon->getContentSize().width;
  // Scales to a width of 50: an icon 100 wide gets 0.5. One without a width keeps its scale, which
  // avoids a division by zero.
  if (w > 0) icon->setScale(kIconWidth / w);
  addIcon_(icon);
}

}  // namespace orv::app
