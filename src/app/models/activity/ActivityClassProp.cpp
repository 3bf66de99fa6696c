/*
 * Resolves an activity type to its classes in two steps: the static table gives a class name, and
 * the maps filled by registration give the factory for that name. If either step finds nothing,
 * the base data class or the common panel steps in, so callers need no case for unknown types.
 * Registration accepts just names the table knows, which means a new class needs its table row
 * first. Lookups read the maps at call time, so a registration affects later lookups and not
 * objects already made.
 */
#include "app/models/activity/ActivityClassProp.h"

#include "base/Log.h"

namespace orv::app {

namespace {

// Built on the first call and never changed, so row pointers and the names in them stay valid for
// the whole run. Types may share classes: 5 and 7 use the same data class and panel, so one
// registration of each serves both. The pairing is not fixed either: 37, 38 and 39 share a data
// class but have three panels, while the panel of 35 and 36 also serves 49, whose data object is
// the base.
const std::vector<ActivityClassRow>& classRows() {
  static const std::vector<ActivityClassRow> kRows{
      {1, "ACT_Login_Enc", "ActivityObjMiddleMonthSign", "ContentMiddleMonthSign", ActivityTab::Normal, false},
      {2, "ACT_PlayerLvl", "ActivityObjPlayerLvl", "ContentPlayerLvl", ActivityTab::Normal, false},
      {3, "ACT_VipLvl", "ActivityObjVipLvl", "ContentVipLvl", ActivityTab::Normal, false},
      {4, "ACT_RcGold", "ActivityObjRcGold", "ContentRcGold", ActivityTab::Recharge, false},
      {5, "ACT_SpendGold", "ActivityObjSpend", "ContentSpend", ActivityTab::Normal, false},
      {6, "ACT_GetSpecificHero", "ActivityObjGetSpecificHero", "ContentGetSpecificHero", ActivityTab::Normal, false},
      {7, "ACT_SpendVit", "ActivityObjSpend", "ContentSpend", ActivityTab::Normal, false},
      {8, "ACT_Exchange_Mooncake", "ActivityObjExchange", "ContentExchange", ActivityTab::Normal, false},
      {9, "ACT_HeroIns_Goods_Double", "ActivityObjBase", "ContentHeroinsGoodsDouble", ActivityTab::Normal, false},
      {10, "ACT_NormalIns_Goods_Double", "ActivityObjBase", "ContentNormalinsGoodsDouble", ActivityTab::Normal, false},
      {11, "ACT_SpeIns_Goods_Double", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {12, "ACT_TowerIns_Goods_Double", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {13, "ACT_Escort_Double", "ActivityObjBase", "ContentEscortGoodsDouble", ActivityTab::Normal, false},
      {14, "ACT_XX_INS_OPEN", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {15, "ACT_ArenaShop_Dis", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {16, "ACT_TowerShop_Dis", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {17, "ACT_Mshop_ActGoods", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {18, "ACT_VIP_Question", "ActivityObjQuestion", "ContentQuestion", ActivityTab::Normal, false},
      {19, "ACT_Sign", "ActivityObjSign", "ContentSign", ActivityTab::Normal, false},
      {20, "ACT_SpeIns_MoonNight", "ActivityObjBase", "ContentSpeInsMoonNight", ActivityTab::Normal, false},
      {21, "ACT_Vit_ExChange", "ActivityObjExchangeVit", "ContentExchangeVit", ActivityTab::Normal, false},
      {22, "ACT_LeiJi_Login_Enc", "ActivityObjLastLogin", "ContentLastLogin", ActivityTab::Normal, false},
      {23, "ACT_LeiJi_Recharge", "ActivityObjLastRecharge", "ContentLastRecharge", ActivityTab::Recharge, false},
      {24, "ACT_First_Recharge", "ActivityObjFirstRecharge", "ContentFirstRecharge", ActivityTab::Normal, true},
      {25, "ACT_Level_Fund", "ActivityObjLevelFund", "ContentLevelFund", ActivityTab::Normal, false},
      {26, "ACT_RECHARGE_BACK", "ActivityObjBase", "ContentRechargeBack", ActivityTab::Normal, false},
      {27, "ACT_Ins_Chapter", "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {28, "ACT_PlayerLvl_Risen", "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {29, "ACT_TeamPower", "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {30, "ACT_Hero_Color", "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {31, "ACT_Hero_Star", "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {32, "ACT_Arena_Rank", "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {33, "ACT_GetTowerBox", "ActivityObjReward", "ContentReward", ActivityTab::Reward, false},
      {34, "ACT_Daily_LeiJi_Rcg", "ActivityObjLastRecharge", "ContentLastRecharge", ActivityTab::Recharge, false},
      {35, "ACT_DmdTenCNum_Dcnt", "ActivityObjDcnt", "DiscountPrompt", ActivityTab::Normal, false},
      {36, "ACT_BlackShop_Dcnt", "ActivityObjDcnt", "DiscountPrompt", ActivityTab::Normal, false},
      {37, "ACT_LeiJiBuyVitNum", "ActivityObjSpend", "ContentSpendLeiJiBuyVitNum", ActivityTab::Normal, false},
      {38, "ACT_LeiJiBuyCoinNum", "ActivityObjSpend", "ContentSpendLeiJiBuyCoinNum", ActivityTab::Normal, false},
      {39, "ACT_LeiJiGoldCallNum", "ActivityObjSpend", "ContentSpendLeiJiGoldCallNum", ActivityTab::Normal, false},
      {40, "ACT_LeiJiRechargeDays", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {41, "ACT_LeiJiSpendGold", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {42, "ACT_PlayerLvlHeroNum", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {43, "ACT_DiscountBag", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {44, "ACT_ItemOnSale", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {45, "ACT_VIP_Bag", "ActivityObjVipBag", "ContentVipBag", ActivityTab::Normal, false},
      {46, "ACT_Share_LvlFund", "ActivityObjLevelFundShare", "ContentCommon", ActivityTab::Normal, true},
      {47, "ACT_Groupbuy_AllPeople", "ActivityObjGroupBuy", "ContentGroupBuy", ActivityTab::Recharge, false},
      {48, "ACT_Groupbuy_Union", "ActivityObjGroupBuyUnion", "ContentGroupBuyUnion", ActivityTab::Recharge, false},
      {49, "ACT_Recharge_Rebate", "ActivityObjBase", "DiscountPrompt", ActivityTab::Recharge, false},
      {50, "ACT_Discount_Sale1", "ActivityObjDiscountSale", "ContentDscntSale", ActivityTab::Discount, false},
      {51, "ACT_Discount_Sale2", "ActivityObjDiscountSale", "ContentDscntSale", ActivityTab::Discount, false},
      {52, "ACT_Discount_Sale3", "ActivityObjDiscountSale", "ContentDscntSale", ActivityTab::Discount, false},
      {53, "ACT_Lotto", "ActivityObjLotto", "ContentLotto", ActivityTab::Normal, false},
      {54, "ACT_Extract_Hero", "ActivityObjHeroCard", "ContentCommon", ActivityTab::Normal, true},
      {55, "ACT_Show_Text1", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {56, "ACT_Show_Text2", "ActivityObjBase", "ContentCommon", ActivityTab::Normal, false},
      {57, "ACT_NIns_Goods_Double_CR", "ActivityObjBase", "ContentNormalinsGoodsDouble", ActivityTab::Normal, false},
      {58, "ACT_LeiJi_Login_Enc_CR", "ActivityObjLastLogin", "ContentLastLogin", ActivityTab::Normal, false},
      {59, "ACT_Discount_Sale_CR", "ActivityObjDiscountSale", "ContentDscntSale", ActivityTab::Discount, false},
      {60, "ACT_Specify_Recharge", "ActivityObjSpecifyRecharge", "ContentSpecifyRecharge", ActivityTab::Recharge, false},
      {61, "ACT_Money_Tree", "ActivityObjMoneytree", "ContentCommon", ActivityTab::Normal, true},
  };
  return kRows;
}

// Keeps misspelt names out of data_, where no type would ever look them up.
bool tableNamesData(std::string_view name) {
  if (name == ActivityClassProp::kBaseDataClass) return true;
  for (const auto& r : classRows())
    if (r.dataClass == name) return true;
  return false;
}

// The common panel is accepted by its constant, so registering the fallback does not depend on a
// row that uses it.
bool tableNamesPanel(std::string_view name) {
  if (name == ActivityClassProp::kCommonPanelClass) return true;
  for (const auto& r : classRows())
    if (r.panelClass == name) return true;
  return false;
}

}  // namespace

const std::vector<ActivityClassRow>& ActivityClassProp::rows() { return classRows(); }

// Searches by the type field, so rows need not be in order or without gaps. The comparison is made
// in 64 bits: a huge server value finds nothing instead of being cut down to a valid type.
const ActivityClassRow* ActivityClassProp::row(int64_t type) {
  for (const auto& r : classRows())
    if (r.type == type) return &r;
  return nullptr;
}

// The view refers to a string literal, from the table or the constant, so it may outlive this
// object.
std::string_view ActivityClassProp::dataClassName(int64_t type) {
  const ActivityClassRow* r = row(type);
  return r ? r->dataClass : kBaseDataClass;
}

std::string_view ActivityClassProp::panelClassName(int64_t type) {
  const ActivityClassRow* r = row(type);
  return r ? r->panelClass : kCommonPanelClass;
}

bool ActivityClassProp::registerDataClass(std::string_view className, DataFactory make) {
  // An empty factory is refused because calling it would throw. The base class is refused because
  // makeDataObj builds it directly and needs no factory.
  if (!make || className == kBaseDataClass || !tableNamesData(className)) {
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    logError("ActivityClassProp: data class %.*s is no kind of the type table; not registered",
             static_cast<int>(className.size()), className.data());
    return false;
  }
  // Registering the same name again replaces the earlier factory.
  data_[std::string(className)] = std::move(make);
  return true;
}

// Unlike the base data class, the common panel has to be registered, since nothing here can build
// one. The type inside `make` is not checked: if it differs from the F later asked for,
// panelFactory returns null.
bool ActivityClassProp::registerPanelClass(std::string_view className, std::any make) {
  if (!make.has_value() || !tableNamesPanel(className)) {
    logError("ActivityClassProp: panel class %.*s is no panel of the type table; not registered",
             static_cast<int>(className.size()), className.data());
    return false;
  }
  panels_[std::string(className)] = std::move(make);
  return true;
}

void ActivityClassProp::unregisterPanelClass(std::string_view className) {
  // Erased through the iterator because std::map has no erase by string_view key before C++23. An
  // unknown name changes nothing; types that used the panel go back to the common one.
  if (auto it = panels_.find(className); it != panels_.end()) panels_.erase(it);
}

// Type 2 gives "ActivityObjPlayerLvl" once that class is registered and "ActivityObjBase" before;
// a type outside the table, such as 99, gives the base too. Types whose row names the base end
// there as well, since data_ never holds it.
std::string_view ActivityClassProp::getActivityMClass(int64_t type) const {
  const std::string_view name = dataClassName(type);
  return data_.count(name) ? name : kBaseDataClass;
}

// Never returns null: each path without an object from a factory ends at the base object.
std::unique_ptr<ActivityObjBase> ActivityClassProp::makeDataObj(int64_t type, std::vector<ActivityDataRow> rows) const {
  if (auto it = data_.find(dataClassName(type)); it != data_.end()) {
    // The factory takes its rows by value and gets a copy. Moving them here would leave the base
    // object below without rows whenever the factory returns null.
    if (auto obj = it->second(rows)) return obj;
    logError("ActivityClassProp: the data class of type %lld made no object; the base serves",
             static_cast<long long>(type));
  }
  // Reached for a type outside the table, for a class that is the base or not registered, and
  // after a factory that made nothing. The rows are not needed again, so they can be moved.
  return std::make_unique<ActivityObjBase>(std::move(rows));
}

// The result can name a panel that is not registered, because the common panel is returned without
// a check. panelFactory therefore looks the name up again and handles a miss.
std::string_view ActivityClassProp::getActivityCClass(int64_t type) const {
  const std::string_view name = panelClassName(type);
  // Type 35 gives "DiscountPrompt" while that panel is registered and "ContentCommon" after
  // unregisterPanelClass has removed it.
  return panels_.count(name) ? name : kCommonPanelClass;
}

}  // namespace orv::app
