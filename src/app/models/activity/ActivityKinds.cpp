// The data classes of the activity kinds, registered with the type table
// under the names it gives them.
#include "app/models/activity/ActivityKinds.h"

#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityLottoQuiz.h"
#include "app/models/activity/ActivityMoneyTree.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/models/activity/ActivitySignKinds.h"
#include "app/models/activity/ActivityThresholdKinds.h"

namespace orv::app {

namespace {

// T has to be constructible from the row vector alone. The lambda captures nothing, and the rows
// are taken by value and moved on, so the new object owns them.
template <typename T>
void actKind(ActivityClassProp& classes, std::string_view name) {
  classes.registerDataClass(name, [](std::vector<ActivityDataRow> rows) { return std::make_unique<T>(std::move(rows)); });
}

}  // namespace

// The compiler cannot check the text against the class beside it: a wrong pair or a mistyped name
// still builds. A new kind needs its header above and an entry here, with the spelling the type
// table uses.
void registerActivityKinds(ActivityClassProp& classes) {
  actKind<ActivityObjPlayerLvl>(classes, "ActivityObjPlayerLvl");
  actKind<ActivityObjVipLvl>(classes, "ActivityObjVipLvl");
  actKind<ActivityObjLastLogin>(classes, "ActivityObjLastLogin");
  actKind<ActivityObjGetSpecificHero>(classes, "ActivityObjGetSpecificHero");
  actKind<ActivityObjRcGold>(classes, "ActivityObjRcGold");
  actKind<ActivityObjLastRecharge>(classes, "ActivityObjLastRecharge");
  actKind<ActivityObjSpend>(classes, "ActivityObjSpend");
  actKind<ActivityObjSpecifyRecharge>(classes, "ActivityObjSpecifyRecharge");
  actKind<ActivityObjFirstRecharge>(classes, "ActivityObjFirstRecharge");
  actKind<ActivityObjReward>(classes, "ActivityObjReward");
  // Kinds that differ from each other in little more than counter() still need an entry each,
  // because the name alone selects the class.
  actKind<ActivityObjGroupBuy>(classes, "ActivityObjGroupBuy");
  actKind<ActivityObjGroupBuyUnion>(classes, "ActivityObjGroupBuyUnion");
  actKind<ActivityObjLevelFund>(classes, "ActivityObjLevelFund");
  // Registered apart from the fund although the two count as one activity, since the fund looks
  // the share up as an object of its own.
  actKind<ActivityObjLevelFundShare>(classes, "ActivityObjLevelFundShare");
  actKind<ActivityObjSign>(classes, "ActivityObjSign");
  actKind<ActivityObjMiddleMonthSign>(classes, "ActivityObjMiddleMonthSign");
  actKind<ActivityObjHeroCard>(classes, "ActivityObjHeroCard");
  actKind<ActivityObjDcnt>(classes, "ActivityObjDcnt");
  actKind<ActivityObjDiscountSale>(classes, "ActivityObjDiscountSale");
  actKind<ActivityObjExchange>(classes, "ActivityObjExchange");
  actKind<ActivityObjExchangeVit>(classes, "ActivityObjExchangeVit");
  actKind<ActivityObjVipBag>(classes, "ActivityObjVipBag");
  // Note the small t, which differs from the header's file name.
  actKind<ActivityObjMoneytree>(classes, "ActivityObjMoneytree");
  actKind<ActivityObjLotto>(classes, "ActivityObjLotto");
  actKind<ActivityObjQuestion>(classes, "ActivityObjQuestion");
}

}  // namespace orv::app
