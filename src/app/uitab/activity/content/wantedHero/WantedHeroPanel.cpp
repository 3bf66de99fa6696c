/*
 * Shows the hero rows and sends a tap either to the standard claim or to the place where the hero
 * can be obtained. setData rebuilds the rows and then sets their states and titles; a marker
 * update repeats only the second step. A row's second target parameter is its source code, used
 * both for the title and for the go action. The go action reaches the screen through weak
 * callbacks handed to wantedHero::runGo.
 */
#include "app/uitab/activity/content/wantedHero/WantedHeroPanel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroGo.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroRow.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

namespace {
// A source code of the table: a whole number; 0 (no source) for anything else.
int64_t heroSourceCode(std::optional<double> v) {
  // 3.0 gives 3, while 3.5, infinity and an absent value give 0. The tests run before the cast,
  // because converting a double that does not fit the integer type is undefined.
  if (!v || !std::isfinite(*v) || *v != std::floor(*v) || std::fabs(*v) > 1e9) return 0;
  return static_cast<int64_t>(*v);
}
}  // namespace

bool ContentGetSpecificHero::isForever() const {
  const ActivityObjBase* obj = actDataObj();
  return obj && obj->getActivityKind() == luaDefine::KIND_FOREVER;
}

// The base call comes first, since the lines after it read the object back through actDataObj. The
// states come last because they need the built rows.
void ContentGetSpecificHero::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  if (!actDataObj() || !listView_) return;
  if (isForever()) setBottomInfo(getLangTxt("永久"));
  createItems();
  setItemStatus();
}

void ContentGetSpecificHero::createItems() {
  ActivityObjBase* obj = actDataObj();
  // The list and the array are emptied together, so a repeated setData leaves no old rows and
  // item(i) still matches the list. Without an object both stay empty.
  listView_->removeAllItems();
  itemArr_.clear();
  if (!obj) return;
  auto click = rowClickHandler();
  const auto& rows = obj->getData();
  for (size_t i = 0; i < rows.size(); ++i) {
    ActRowParams p;
    p.idx = static_cast<int>(i + 1);
    p.showW = listView_->getContentSize().width;
    p.btnTitle = getLangTxt("可领取");
    p.clickFun = click;
    p.encPlace = kEncPlace;
    auto row = ContentGetSpecificHeroItem::create(p);
    ActRowData d = ActRowData::fromRow(rows[i], " ");
    d.actDataObj = obj;
    row->setData(std::move(d));
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

// Counts from 1, so item(1) is itemArr_[0] and 0 gives null. The cast holds because createItems
// stores only this row type.
ContentGetSpecificHeroItem* ContentGetSpecificHero::item(size_t i) const {
  if (i < 1 || i > itemArr_.size()) return nullptr;
  return static_cast<ContentGetSpecificHeroItem*>(itemArr_[i - 1].get());
}

std::string ContentGetSpecificHero::getGoInfoTitle(int64_t i) const {
  const ActivityObjBase* obj = actDataObj();
  return obj ? wantedHero::sourceText(heroSourceCode(obj->getCurItemTargetParam(i, 2))) : std::string();
}

void ContentGetSpecificHero::setItemStatus() {
  if (!actDataObj()) return;
  for (size_t i = 1; i <= itemArr_.size(); ++i) {
    ContentGetSpecificHeroItem* row = item(i);
    row->setItemReceivedType();
    // A row whose index is 0 falls back to its place in the list, also counted from 1.
    const int64_t idx = row->getIdx() ? row->getIdx() : static_cast<int64_t>(i);
    row->showTitleInfo(std::vector<ContentGetSpecificHeroItem::Segment>{
        {getLangTxt("招募条件") + ": ", Color3B::white()}, {getGoInfoTitle(idx), kCyan}});
  }
}

void ContentGetSpecificHero::doUpdateMarker(const nlohmann::json&) { setItemStatus(); }

// The end handling is skipped for a forever activity, which has no end to count down to.
void ContentGetSpecificHero::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  if (!isForever()) standardCountDownEnd();
}

// Claimable, passed and claimed rows all go to the standard claim. The ready check here guards
// only the go action, so before the start a tap on such a row gives a warning instead of leaving
// the panel.
void ContentGetSpecificHero::onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) {
  if (!row) return;
  switch (row->getItemType()) {
    case kActRowClaimable:
    case kActRowDayPassed:
    case kActRowClaimed: standardClaim(row); return;
    default:
      if (isReadyActive()) {
        showWarning(ActivityWarning::named(warning::kReadyActive));
        return;
      }
      onGoBtnClick(row);
  }
}

void ContentGetSpecificHero::onGoBtnClick(ActCTOneItemBase* row) {
  const ActivityObjBase* obj = actDataObj();
  if (!obj || !row) return;
  const int64_t code = heroSourceCode(obj->getCurItemTargetParam(row->getIdx(), 2));
  wantedHero::GoContext ctx;
  // The callbacks capture this weak copy, not the panel: a jump replaces the current panel, and a
  // strong pointer would keep the screen alive. If the screen is gone, the toast does nothing and
  // the jump returns false.
  std::weak_ptr<UIControl> screen = screen_;
  ctx.toast = [screen](const std::string& text) {
    auto s = screen.lock();
    if (auto* h = s ? dynamic_cast<ActivityPanelHost*>(s->getControler()) : nullptr)
      h->showWarningMsg(ActivityWarning::plain(text));
  };
  ctx.jumpToActivity = [screen](int64_t type) {
    auto s = screen.lock();
    auto* h = s ? dynamic_cast<ActivityPanelHost*>(s->getControler()) : nullptr;
    return h && h->jumpToActivityByActType(type);
  };
  ctx.screen = screen_;
  if (!wantedHero::runGo(code, ctx))
    logInfo("specific hero: row %lld names no source (%lld); nothing opens", static_cast<long long>(row->getIdx()),
            static_cast<long long>(code));
}

}  // namespace orv::app::activityUi
