/*
 * Shows, fills and places the goods card in one call, setData. The goods icon made for the id also
 * supplies the goods object, from which the name, use level and description are read.
 */
#include "app/uitab/common/touchInfo/itemTInfo.h"

#include <set>
#include <string>

#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "base/Log.h"

namespace orv::app {

itemTInfo::itemTInfo(std::optional<bool> hideInfoArrow) : touchInfoBase(hideInfoArrow.value_or(false)) {
  setVisible(false);
  setLvlDesLabString(getLangTxt("使用等级") + getLangTxt("："));
}

std::shared_ptr<itemTInfo> itemTInfo::create(std::optional<bool> hideInfoArrow) {
  return engine::make<itemTInfo>(hideInfoArrow);
}

void itemTInfo::setData(const ItemTouchData& p) {
  setVisible(p.isShow);
  // Hiding stops here, so shownId() still reports the last goods filled in.
  if (!p.isShow) return;
  fill(p.id);
  // A touch at (100, 200) puts the card's bottom-left corner at (135, 258).
  setPosition(p.x + kOffsetX, p.y + kOffsetY);
}

void itemTInfo::fill(int64_t goodsId) {
  shownId_ = goodsId;
  auto icon = uiBaseGoodsIcon::create(goodsId);
  icon->setLen(kIconSide);
  addIcon_(icon);
  const std::shared_ptr<Goods>& obj = icon->getGoodsObj();
  if (!obj || !obj->getGoodsProp()) {
    // An id the catalogue does not know shows by its number, never blank.
    static std::set<int64_t> logged;
    // insert reports true only for an id not yet in the set, so each unknown id is logged once per
    // run, whichever card meets it.
    if (logged.insert(goodsId).second) {
      logInfo("itemTInfo: goods %lld has no goodsprop row; the card shows its id", static_cast<long long>(goodsId));
    }
    setName_(std::to_string(goodsId));
    setLvl_(0);
    setDesc_("");
    return;
  }
  setName_(obj->getName());
  setLvl_(obj->getUseLvl());
  setDesc_(obj->getDesc());
}

}  // namespace orv::app
