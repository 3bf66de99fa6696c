#include "app/props/TableRegistry.h"

#include "app/props/CampaignTableRules.h"
#include "app/props/GetNormalGoodsShowID.h"
#include "app/props/GoodsCatalogueRules.h"
#include "app/props/GuideTableRules.h"
#include "app/props/HeroDamageFit.h"
#include "app/props/ResInfoProp.h"
#include "app/props/actexchgcakeprop.h"
#include "app/props/actherocardprayprop.h"
#include "app/props/activitybaseprop.h"
#include "app/props/activitycreateroletypeprop.h"
#include "app/props/arenanpcprop.h"
#include "app/props/artifactbaseprop.h"
#include "app/props/artifactprop.h"
#include "app/props/artifactstarprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/artresonanceheroattrprop.h"
#include "app/props/artresonanceunlockprop.h"
#include "app/props/attr1to2prop.h"
#include "app/props/attrkindprop.h"
#include "app/props/boxprop.h"
#include "app/props/buildopenprop.h"
#include "app/props/buttonviewprop.h"
#include "app/props/callerprop.h"
#include "app/props/careerkindprop.h"
#include "app/props/chapterInstPos.h"
#include "app/props/chipcompprop.h"
#include "app/props/commonprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "app/props/emblemprop.h"
#include "app/props/equipprop.h"
#include "app/props/equipstrenprop.h"
#include "app/props/exchgvitprop.h"
#include "app/props/fieldprop.h"
#include "app/props/fieldscenesprop.h"
#include "app/props/fmtheronumprop.h"
#include "app/props/gemprop.h"
#include "app/props/goodskindprop.h"
#include "app/props/goodsprop.h"
#include "app/props/guideprop.h"
#include "app/props/herocolorprop.h"
#include "app/props/herocommprop.h"
#include "app/props/herogemrecprop.h"
#include "app/props/heroprop.h"
#include "app/props/herorecommdequip.h"
#include "app/props/herostarprop.h"
#include "app/props/herotoherochipprop.h"
#include "app/props/heroupgradeprop.h"
#include "app/props/instanceitemprop.h"
#include "app/props/instanceprop.h"
#include "app/props/ladderrankprop.h"
#include "app/props/loadingtipsprop.h"
#include "app/props/moneytreebaseprop.h"
#include "app/props/moneytreevipprop.h"
#include "app/props/monstercolorattrprop.h"
#include "app/props/monsterprop.h"
#include "app/props/mpgetprop.h"
#include "app/props/onlinebagdrawprop.h"
#include "app/props/recastgemprop.h"
#include "app/props/reputationprop.h"
#include "app/props/shopkindprop.h"
#include "app/props/signbaseprop.h"
#include "app/props/signgoodsprop.h"
#include "app/props/skilldataprop.h"
#include "app/props/skillheroprop.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"
#include "app/props/strensubitemprop.h"
#include "app/props/syschatprop.h"
#include "app/props/sysnotemsg.h"
#include "app/props/talentresetprop.h"
#include "app/props/talentskillprop.h"
#include "app/props/talentskillusenumprop.h"
#include "app/props/unionbaseprop.h"
#include "app/props/unionlistprops.h"
#include "app/props/unionprogressprops.h"
#include "app/props/vipbagprop.h"
#include "app/props/vipbuyprop.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/props/vipquestionprop.h"
#include "app/props/wordfilteren.h"
// The mail templates and the ladder tables their texts read.
#include "app/props/ladderbase.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/props/mailcontentprop.h"
// The tasks and their liveness boxes.
#include "app/props/taskliveboxprop.h"
#include "app/props/inschapterstarboxprop.h"
#include "app/props/taskprop.h"
// The server-unique achievements.
#include "app/props/achievementprop.h"
// The source kinds of items and the constants they read.
#include "app/props/GoodsProvenanceProp.h"
#include "app/props/altarbaseprop.h"
#include "app/props/mysteryshopbaseprop.h"
// The world boss.
#include "app/props/worldbossbaseprop.h"
#include "app/props/worldbossrankencprop.h"
#include "app/props/worldbossstartlvlprop.h"
// The campaign's chapters.
#include "app/props/instancechapterprop.h"
// The demon invasion.
#include "app/props/evilbaseprop.h"
#include "app/props/evilencprop.h"
// The escort.
#include "app/props/escortbaseprop.h"
// The special instances' lines and levels.
#include "app/props/speinsprop.h"
// The rules-help texts.
#include "app/props/ruleprop.h"
// Where the feature-unlocked popup leads.
#include "app/props/openfuncgoprop.h"
// The mines.
#include "app/props/minebaseprop.h"
#include "app/props/minetimetypeprop.h"
// The escort grades.
#include "app/props/escortkindprop.h"
// The mystery shop's monster team.
#include "app/props/mysteryshopmonsterprop.h"
#include "app/props/commcostprop.h"
#include "app/props/viplevelprop.h"
#include "app/props/vipbuyresetzoneidprop.h"
#include "app/props/exchggold2coin.h"
#include "app/props/shopbaseprop.h"
#include "app/props/arenabaseprop.h"
#include "app/props/arenarankenc.h"
#include "app/props/friendbaseprop.h"
#include "app/props/instancebaseprop.h"
#include "app/props/littlemonstermid.h"
#include "app/props/dialogprop.h"
#include "app/props/mainmenuprop.h"
#include "app/props/taskTextureProp.h"

// The peerless and sky arenas.
#include "app/props/alarenabase.h"
#include "app/props/alarenarankenc.h"
#include "app/props/skyarenabase.h"
#include "app/props/skyarenachlgplayer.h"
#include "app/props/skyarenarankenc.h"

// The climb tower.
#include "app/props/TowerTableRules.h"
#include "app/props/towerbaseprop.h"
#include "app/props/towerlayerprop.h"
#include "app/props/towersanumprop.h"
#include "app/props/towersaprop.h"

namespace orv::app::props {
namespace {

template <class T>
std::vector<LoadError> shippedErrors() {
  return shippedSlot<T>().errors;
}

template <class T>
std::vector<LoadError> textErrors(std::string_view text, const std::string& file) {
  return T::load(text, file).errors;
}

template <class T>
std::vector<LoadError> setErrors(TableSet& set) {
  return set.slot<T>()->errors;
}

// Each entry's position is its table's slot in every set.
std::size_t g_nextSlot = 0;

template <class T>
std::string setContent(TableSet& set) {
  const auto* slot = set.slot<T>();
  if (!slot) return {};
  if constexpr (requires { slot->table.contentVersion(); }) return slot->table.contentVersion();
  else return {};
}

template <class T>
ShippedTableEntry entry() {
  detail::tableSlotIndex<T>() = g_nextSlot++;
  return ShippedTableEntry{T::kName, &shippedErrors<T>, &textErrors<T>, &setErrors<T>, &setContent<T>};
}

}  // namespace

const std::vector<ShippedTableEntry>& shippedTables() {
  static const std::vector<ShippedTableEntry> kTables = {
      entry<HeroProp>(),
      entry<HeroColorProp>(),
      entry<HeroStarProp>(),
      entry<HeroUpgradeProp>(),
      entry<HeroCommProp>(),
      entry<HeroToHeroChipProp>(),
      entry<CommonProp>(),
      entry<EmblemProp>(),
      entry<HeroGemRecProp>(),
      entry<HeroRecommdEquip>(),
      entry<AttrKindProp>(),
      entry<Attr1to2Prop>(),
      entry<CareerKindProp>(),
      entry<TalentSkillProp>(),
      entry<TalentSkillUseNumProp>(),
      entry<TalentResetProp>(),
      entry<ReputationProp>(),
      entry<GoodsKindProp>(),
      entry<SkillHeroProp>(),
      entry<MPGetProp>(),
      entry<BuildOpenProp>(),
      entry<LoadingTipsProp>(),
      entry<SkillUpProp>(),
      entry<SkillProp>(),
      entry<SkillDataProp>(),
      entry<ArtifactProp>(),
      entry<ArtifactUpgradeProp>(),
      entry<ArtResonanceHeroAttrProp>(),
      entry<ArtResonanceUnlockProp>(),
      entry<ArtifactStarProp>(),
      entry<ArtifactBaseProp>(),
      entry<EquipProp>(),
      entry<GemProp>(),
      entry<ButtonViewProp>(),
      entry<MonsterProp>(),
      entry<VipOpenFuncProp>(),
      entry<VipBuyProp>(),
      entry<GoodsProp>(),
      entry<VipNumProp>(),
      entry<ArenaNpcProp>(),
      entry<ChipCompProp>(),
      entry<CallerProp>(),
      entry<SysNoteMsg>(),
      entry<MonsterColorAttrProp>(),
      entry<FieldProp>(),
      entry<FieldScenesProp>(),
      entry<InstanceProp>(),
      entry<CompSubItemProp>(),
      entry<EquipStrenProp>(),
      entry<RecastGemProp>(),
      entry<StrenSubItemProp>(),
      entry<ResInfoProp>(),
      entry<GetNormalGoodsShowID>(),
      // The union's tables.
      entry<UnionBaseProp>(),
      entry<UnionIconProp>(),
      entry<UnionLogProp>(),
      entry<UnionMcrySiteProp>(),
      entry<ShopUnionGridProp>(),
      entry<UnionUpgradeProp>(),
      entry<UnionInsChapterProp>(),
      entry<UnionContributeProp>(),
      // The chat's sensitive words.
      entry<WordFilterEn>(),
      // The chat's system broadcasts and the free-PK tiers they name.
      entry<SysChatProp>(),
      entry<LadderRankProp>(),
      entry<MailContentProp>(),
      entry<LadderLvlGroupProp>(),
      entry<LadderSectionGradeProp>(),
      // The free duels' settings (the server's; kept with its values).
      entry<LadderBaseProp>(),
      entry<TaskProp>(),
      entry<TaskLiveBoxProp>(),
      entry<AchievementProp>(),
      entry<GoodsProvenanceProp>(),
      entry<AltarBaseProp>(),
      entry<MysteryShopBaseProp>(),
      // The profile's avatar monsters and currency icons.
      entry<LittleMonsterMidProp>(),
      entry<TaskTextureProp>(),
      // The advisor's hints in the city.
      entry<DialogProp>(),
      // The menu bars' buttons.
      entry<MainMenuProp>(),
      // The sign-in and the online-time gift.
      entry<SignBaseProp>(),
      entry<SignGoodsProp>(),
      entry<OnlineBagDrawProp>(),
      // The activities' constant tables.
      entry<ActivityBaseProp>(),
      entry<ActHeroCardPrayProp>(),
      entry<ActivityCreateRoleTypeProp>(),
      entry<ActExchgCakeProp>(),
      entry<ExchgVitProp>(),
      entry<VipBagProp>(),
      entry<MoneyTreeBaseProp>(),
      entry<MoneyTreeVipProp>(),
      entry<BoxProp>(),
      entry<VipQuestionProp>(),
      // The world boss.
      entry<WorldBossBaseProp>(),
      entry<WorldBossRankEncProp>(),
      entry<WorldBossStartLvlProp>(),
      // The campaign's chapters.
      entry<InstanceChapterProp>(),
      // The demon invasion.
      entry<EvilBaseProp>(),
      // The demon invasion's seal rewards.
      entry<EvilEncProp>(),
      // The escort.
      entry<EscortBaseProp>(),
      // The special instances' lines and levels.
      entry<SpeInsProp>(),
      // The rules-help texts.
      entry<RuleTextProp>(),
      // Where the feature-unlocked popup leads.
      entry<OpenFuncGoProp>(),
      // The mines.
      entry<MineBaseProp>(),
      entry<MineTimeTypeProp>(),
      // The escort grades.
      entry<EscortKindProp>(),
      // The mystery shop's monster team.
      entry<MysteryShopMonsterProp>(),
      // The shops' price currency by goods kind.
      entry<ShopKindProp>(),
      // The purchase counters, the VIP levels and the economy constants.
      entry<CommCostProp>(),
      entry<VipLevelProp>(),
      entry<VipBuyResetZoneIdProp>(),
      entry<ExchgGold2Coin>(),
      entry<ShopBaseProp>(),
      entry<ArenaBaseProp>(),
      // The friends' gifts and their daily limits.
      entry<FriendBaseProp>(),
      entry<InstanceBaseProp>(),
      // The campaign's node positions and drops.
      entry<ChapterInstPosProp>(),
      entry<InstanceItemProp>(),
      // The chapter star boxes.
      entry<InsChapterStarBoxProp>(),
      // The line-ups' nominal sizes.
      entry<FmtHeroNumProp>(),
      // The arena's daily rewards by rank.
      entry<ArenaRankEnc>(),
      // The peerless and sky arenas' constants, prices, brackets and rewards.
      entry<AlArenaBase>(),
      entry<AlArenaRankEnc>(),
      entry<SkyArenaBase>(),
      entry<SkyArenaChlgPlayer>(),
      entry<SkyArenaRankEnc>(),
      // The climb tower.
      entry<TowerBaseProp>(),
      entry<TowerLayerProp>(),
      entry<TowerSaNumProp>(),
      entry<TowerSaProp>(),
      // The tutorial's script.
      entry<GuideProp>(),
  };
  return kTables;
}

const std::vector<TableRule>& tableRules() {
  static const std::vector<TableRule> kRules = {
      &checkHeroDamageFit,
      &checkGoodsCatalogue,
      &checkUnionTables,
      &checkWordFilter,
      &checkSysChatRows,
      &checkLadderRanks,
      &checkLadderGrades,
      &checkSignGoods,
      &checkVipBags,
      &checkVitExchangeGoods,
      &checkBoxGoods,
      &checkMoneyTreeBoxes,
      &checkOpenFuncGoBuildings,
      &checkCampaignTables,
      &checkStarBoxTable,
      &checkArenaRankBands,
      // The peerless reward bands cover ranks 1 to 99999.
      &checkAlArenaRankBands,
      // Every tower fight has its instance row; the VIP resets and sweep prices run one way.
      &checkTowerTables,
      // The merchant prices every goods kind it may deal in coin or gold.
      &checkShopKindTable,
      // Every guide is offered under a feature, and every battle guide scripts a stage.
      &checkGuideTables,
  };
  return kRules;
}

void logContentVersions(TableSet& set) {
  for (const auto& t : shippedTables())
    if (const std::string v = t.contentIn(set); !v.empty())
      logInfo("data table %s: content %s", tableFileName(t.name).c_str(), v.c_str());
}

std::vector<LoadError> validateAllTables() {
  auto errors = tablesInForce().loadAll();
  if (errors.empty()) logContentVersions(tablesInForce());
  return errors;
}

std::vector<LoadError> checkAllTableFiles() {
  TableSet fresh(TableSource{});
  return fresh.loadAll();
}

std::vector<LoadError> checkTableFilesUnder(const std::string& root) {
  TableSet staged(TableSource{root});
  return staged.loadAll();
}

std::vector<LoadError> reloadTables() {
  std::vector<LoadError> faults;
  if (auto set = buildTableSet(TableSource{}, faults)) {
    logContentVersions(*set);
    stageTableSet(std::move(set));
    logInfo("data tables reloaded; the new set takes force at the next frame");
  } else {
    logError("data tables: the reload found %zu fault(s); the tables in force stay", faults.size());
  }
  return faults;
}

}  // namespace orv::app::props
