#include "app/uitab/activity/content/spend/ContentSpend.h"

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/config/BuildConfig.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/activity/content/claimList/ClaimListTexts.h"

namespace orv::app::activityUi {

using namespace engine;

std::string ContentSpend::countText(double n) { return claimAmountText(n); }

ClaimListPanel::BottomRule ContentSpend::bottomRuleOf(const ActivityObjBase& obj) const {
  return obj.getActivityKind() == luaDefine::KIND_FOREVER ? BottomRule::Permanent : BottomRule::EndCountdown;
}

ClaimRowPtr ContentSpend::newRow(ActRowParams params) const { return ContentSpendItem::create(std::move(params)); }

ContentSpendItem* ContentSpend::spendRow(size_t i) const { return dynamic_cast<ContentSpendItem*>(claimRow(i)); }

std::vector<TitleSegment> ContentSpend::rowSegments(double total, double need, bool met) const {
  const Color3B white = Color3B::white();
  const std::string unit = prop_.getSpendTypeShowName(activityType());
  const std::string needText = countText(need);
  // English keeps blanks around the need and its unit; Chinese runs them on.
  const std::string gap = config().isEnglish() ? " " : "";
  return {{getLangTxt("累计消费") + gap, white},
          {needText, kYellow},
          {gap + unit + gap + "(", white},
          {countText(total), met ? kGreen : kRed},
          {"/", white},
          {needText, white},
          {")", white}};
}

void ContentSpend::setItemStatus() {
  ClaimListPanel::setItemStatus();
  const ActivityObjBase* obj = actDataObj();
  if (!obj) return;
  // Another kind under a spending type has no counter: nothing counted yet.
  const auto* spend = dynamic_cast<const ActivityObjSpend*>(obj);
  const double total = spend ? spend->getTotalSpendNum() : 0;
  for (size_t i = 0; i < rowCount(); ++i) {
    ContentSpendItem* row = spendRow(i);
    if (!row) continue;
    // A row the server sent without a target reads 0 and is never met, as
    // the data object never makes it claimable.
    const std::optional<double> need = obj->getCurItemTargetParam(row->getIdx(), 1);
    row->showTitleInfo(rowSegments(total, need.value_or(0), need && *need <= total));
  }
}

}  // namespace orv::app::activityUi
