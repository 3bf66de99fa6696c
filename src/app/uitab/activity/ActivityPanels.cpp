/*
 * Fills the type table with the activity screen's content panels by passing it to one register
 * function per panel family. It keeps no state of its own: whether the work was done is read from
 * the table itself. A new family needs its header included here and its call added to the
 * function.
 */
#include "app/uitab/activity/ActivityPanels.h"

#include "app/models/activity/ActivityClassProp.h"
#include "app/uitab/activity/content/claimList/ClaimListPanels.h"
#include "app/uitab/activity/content/common/CommonPanels.h"
#include "app/uitab/activity/content/discountSale/DiscountSalePanels.h"
#include "app/uitab/activity/content/double/DoublePanels.h"
#include "app/uitab/activity/content/exchange/ExchangePanels.h"
#include "app/uitab/activity/content/firstRecharge/FirstRechargePanels.h"
#include "app/uitab/activity/content/groupBuy/GroupBuyPanels.h"
#include "app/uitab/activity/content/levelFund/LevelFundPanels.h"
#include "app/uitab/activity/content/lotto/LottoPanels.h"
#include "app/uitab/activity/content/question/QuestionPanels.h"
#include "app/uitab/activity/content/rechargeback/RechargeBackPanels.h"
#include "app/uitab/activity/content/reward/RewardListPanels.h"
#include "app/uitab/activity/content/sign/SignPanels.h"
#include "app/uitab/activity/content/speInsMoonNight/MoonNightPanels.h"
#include "app/uitab/activity/content/spend/SpendPanels.h"
#include "app/uitab/activity/content/vipBag/VipBagPanels.h"
#include "app/uitab/activity/content/vipLvl/VipLvlPanels.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroPanels.h"

namespace orv::app::activityUi {

// One line per panel family, each family's own register function. The
// panels are registered once per class table: a later opening of the screen
// finds them in place, and leaves a stand-in a test put over one alone.
void registerActivityPanels(ActivityClassProp& classes) {
  // One class stands for the whole set. A table that already holds the common panel's class is
  // left entirely as it is, so registering that class alone beforehand would keep the other
  // families out.
  if (classes.hasPanelClass(ActivityClassProp::kCommonPanelClass)) return;
  registerLottoPanels(classes);
  registerQuestionPanels(classes);
  registerWantedHeroPanels(classes);
  registerGroupBuyPanels(classes);
  registerLevelFundPanels(classes);
  registerDiscountSalePanels(classes);
  registerExchangePanels(classes);
  // The check at the top depends on the common panel's class being in the table; without it, every
  // call would run through all the families again.
  registerCommonPanels(classes);
  registerDoublePanels(classes);
  registerFirstRechargePanels(classes);
  registerClaimListPanels(classes);
  registerVipBagPanels(classes);
  registerVipLvlPanels(classes);
  registerSpendPanels(classes);
  registerRechargeBackPanels(classes);
  registerMoonNightPanels(classes);
  registerSignPanels(classes);
  registerRewardListPanels(classes);
}

}  // namespace orv::app::activityUi
