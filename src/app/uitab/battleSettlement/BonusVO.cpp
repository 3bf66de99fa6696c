/*
 * Turns battle answers into what a result shows: per-block sessions, item lists, ranks and running
 * player values. The constructor takes the starting balances from Player, analysis walks the
 * reward blocks in order and moves those values along, and synchrodata then hands the outcome to
 * Player. The init methods read different answer formats; the instance and two arena forms reach
 * analysis only after a win, while the sky arena reads no rewards. Answer fields are read with a
 * range and mostly fall back to a default when absent.
 */
#include "app/uitab/battleSettlement/BonusVO.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/BagEvents.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/instance/InsM.h"
#include "app/models/sky/skyM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/commonprop.h"
#include "app/props/goodsprop.h"
#include "base/Log.h"

namespace orv::app {

namespace {
constexpr int64_t kBonusMaxValue = int64_t{1} << 53;
// Ids up to this bound fit an int, so the casts of Param2 and Param3 below lose nothing.
constexpr int kBonusMaxId = 1 << 30;
}  // namespace

BonusVO::BonusVO() {
  if (!Player) return;
  player_.curDiamond = Player->getGold();
  player_.curHgold = Player->getCoin();
  player_.curVit = Player->getVitM() ? Player->getVitM()->getVit() : 0;
  // lvl keeps the level from before the rewards, while curLvl advances with the records.
  player_.curLvl = player_.lvl = Player->getLvl();
  player_.curExp = Player->getExp();
}

// Besides converting the counts, this raises addItemToBag_ as soon as there is one entry, which
// later decides whether synchrodata posts the bag event. The map's order makes the result ascend
// by id; an item without a known colour gets 0.
std::vector<BonusItem> BonusVO::entries(const std::map<int, int64_t>& counts) {
  std::vector<BonusItem> out;
  for (const auto& [id, count] : counts) {
    BonusItem item;
    item.id = id;
    item.count = count;
    item.color = props::goodsprop().colorOf(id).value_or(0);
    item.mark = markList_.count(id) != 0;
    out.push_back(item);
    addItemToBag_ = true;
  }
  return out;
}

// Results of an earlier call are dropped, but player_ is not reset: a second call on the same
// object continues from the balances and sums the first one left.
void BonusVO::analysis(const nlohmann::json& blocks, std::set<int> markList) {
  addItemToBag_ = false;
  heroList_.clear();
  markList_ = std::move(markList);
  sessions_.clear();
  extra_.clear();
  // A null value means no rewards and is not logged. In this early return synchrodata is not
  // reached, so Player stays untouched.
  if (!blocks.is_array() || blocks.size() > kMaxBlocks) {
    if (!blocks.is_null()) logError("BonusVO: the reward blocks are not a list of at most %zu", kMaxBlocks);
    return;
  }
  const int maxLvl = props::commonprop().getProp().MaxPlayerLvl;
  // The cap is judged once, by the level before the first block, so a player who reaches the
  // maximum within these blocks still has the experience counted. A configured maximum of 0
  // switches the cap off.
  const bool atCap = maxLvl > 0 && player_.curLvl >= maxLvl;
  std::map<int, int64_t> extraCounts;
  int number = 0;
  for (const auto& block : blocks) {
    BonusSession s;
    s.session = ++number;
    // The -1 marks experience withheld at the level cap, as distinct from 0 for none gained.
    s.exp = atCap ? -1 : 0;
    std::map<int, int64_t> counts;
    ServerFieldReader r("reward block");
    const nlohmann::json* enc = block.is_object() ? r.object(block, "Enc") : nullptr;
    const nlohmann::json* info = enc ? r.list(*enc, "EncInfo", kMaxRecords) : nullptr;
    // A block without a readable list runs this loop zero times but still yields a numbered
    // session, so sessions stay in step with the blocks.
    for (const auto& rec : info ? *info : nlohmann::json::array()) {
      if (!rec.is_object()) continue;
      ServerFieldReader f("reward record");
      auto kind = f.whole(rec, "ID", 0, kBonusMaxId);
      auto cur = f.whole(rec, "CurValue", -kBonusMaxValue, kBonusMaxValue);
      auto p1 = f.whole(rec, "Param1", -kBonusMaxValue, kBonusMaxValue);
      auto p2 = f.whole(rec, "Param2", 0, kBonusMaxId);
      auto p3 = f.whole(rec, "Param3", 0, kBonusMaxId);
      // The kind decides how the other fields are read, so without it the record cannot be used;
      // the remaining records still count.
      if (!kind.present()) {
        f.fault("ID", "no readable kind; skipped");
        f.logFaults();
        continue;
      }
      const int64_t gain = p1.valueOr(0);
      switch (*kind.value) {
        case ERK_Coin:
          s.hgold = gain;
          // CurValue is an absolute balance and replaces the running one, whereas Param1 is the
          // gain. With 100 coins at the start, a record of CurValue 150 and Param1 50 leaves
          // curHgold at 150 and adds 50 to hgold.
          if (cur.present()) player_.curHgold = *cur.value;
          player_.hgold += gain;
          break;
        case ERK_Gold:
          s.diamond = gain;
          if (cur.present()) player_.curDiamond = *cur.value;
          break;
        case ERK_Vit:
          s.vit = gain;
          if (cur.present()) player_.curVit = *cur.value;
          break;
        case ERK_Item:
          if (!p2.present() || p2.valueOr(0) == 0 || !props::goodsprop().rowOf(p2.valueOr(0))) {
            f.fault("Param2", "an item the goods table does not know; skipped");
            break;
          }
          // Several records of one item in a block merge: gains of 3 and 2 give one entry of 5.
          counts[static_cast<int>(*p2.value)] += gain;
          break;
        case ERK_Exp: {
          // A record without a level (0) leaves the level as it was.
          const int heroId = static_cast<int>(p2.valueOr(0));
          auto levelOr = [&p3](int current) { return p3.valueOr(0) > 0 ? static_cast<int>(p3.valueOr(0)) : current; };
          // Hero id 0 stands for the player; other ids name a hero.
          if (heroId == 0) {
            const int newLvl = levelOr(player_.curLvl);
            if (atCap) {
              player_.exp = -1;
            } else {
              s.exp = gain;
              player_.exp += gain;
            }
            // The difference is taken before curLvl moves on. From level 10 a record with Param3
            // 12 gives lvl 2, and a following record that again says 12 gives 0.
            s.lvl = newLvl - player_.curLvl;
            s.curLvl = newLvl;
            player_.curExp = cur.valueOr(player_.curExp);
            player_.curLvl = newLvl;
          } else {
            // A hero's level and experience come from HeroM at the first record and from the
            // previous record afterwards, so the steps across blocks join up. A hero that HeroM
            // does not know starts from the defaults of Running.
            auto it = heroList_.find(heroId);
            if (it == heroList_.end()) {
              Running run;
              if (HeroM)
                if (const Hero* h = HeroM->getHeroById(heroId)) {
                  run.curLvl = h->getData().lvl;
                  run.curExp = h->getData().exp;
                }
              it = heroList_.emplace(heroId, run).first;
            }
            const int newLvl = levelOr(it->second.curLvl);
            // The entry stores the values before the gain, so it must be added before the running
            // ones change. A hero at level 5 with 40 experience, a gain of 100 and Param3 6 gives
            // {id, 5, 40, 100, 1}.
            s.heroExp.push_back({heroId, it->second.curLvl, it->second.curExp, gain, newLvl - it->second.curLvl});
            it->second.curLvl = newLvl;
            it->second.curExp = cur.valueOr(it->second.curExp);
          }
          break;
        }
        default: break;  // the other kinds show nowhere on a result
      }
      f.logFaults();
    }
    s.prop = entries(counts);
    // Extra items are summed over the blocks into one list of their own and do not appear in a
    // session's prop.
    if (const nlohmann::json* ext = block.is_object() ? r.object(block, "ExtEnc") : nullptr) {
      ServerFieldReader f("extra reward");
      if (f.whole(*ext, "ID", 0, kBonusMaxId).valueOr(0) == ERK_Item) {
        auto id = f.whole(*ext, "Param2", 1, kBonusMaxId);
        if (id.present() && props::goodsprop().rowOf(*id.value))
          extraCounts[static_cast<int>(*id.value)] +=
              f.whole(*ext, "Param1", -kBonusMaxValue, kBonusMaxValue).valueOr(0);
        else f.fault("Param2", "an item the goods table does not know; skipped");
      }
      f.logFaults();
    }
    r.logFaults();
    sessions_.push_back(std::move(s));
  }
  // This must come before synchrodata: when the blocks hold extra items alone, this call is what
  // raises addItemToBag_.
  extra_ = entries(extraCounts);
  synchrodata(blocks);
}

// Passes the final vit and the raw blocks to Player. The "byUnion" sweep type skips this entirely,
// including the bag event, so its rewards are only displayed from here.
void BonusVO::synchrodata(const nlohmann::json& blocks) {
  if (sweepType == "byUnion" || !Player) return;
  Player->setVit(player_.curVit, false);
  // The value is present only if the answer carried RefrCD; otherwise the player's own one is
  // kept.
  if (player_.vitRefrCD) Player->setVitRefrCD(*player_.vitRefrCD);
  double delay = 1.5;
  if (!blocks.empty() && blocks[0].is_object()) {
    ServerFieldReader r("reward block");
    // Only the first block's Score lengthens the delay: a Score of 3 gives 4.5, and a missing one
    // leaves 1.5.
    delay += static_cast<double>(r.whole(blocks[0], "Score", 0, 100).valueOr(0));
  }
  Player->setInsEncourage(blocks, delay);
  if (addItemToBag_ && ObjNotificationM) ObjNotificationM->postEvent(BAG_ADD_GOODS);
}

// Merges the lists by item id. The first occurrence supplies colour and mark, later ones add just
// their count: 2 and 5 of the same item become one entry of 7. The lists are passed as pointers,
// so they are not copied before merging.
static std::vector<BonusItem> bonusSum(const std::vector<const std::vector<BonusItem>*>& lists) {
  std::map<int, BonusItem> byId;
  for (const auto* list : lists)
    for (const BonusItem& item : *list) {
      auto [it, fresh] = byId.emplace(item.id, item);
      if (!fresh) it->second.count += item.count;
    }
  std::vector<BonusItem> out;
  for (auto& [id, item] : byId) out.push_back(item);
  return out;
}

std::vector<BonusItem> BonusVO::getTotalData() const {
  std::vector<const std::vector<BonusItem>*> lists;
  for (const auto& s : sessions_) lists.push_back(&s.prop);
  lists.push_back(&extra_);
  return bonusSum(lists);
}

// Leaves out the extra rewards that getTotalData includes.
std::vector<BonusItem> BonusVO::getSessionTotalData() const {
  std::vector<const std::vector<BonusItem>*> lists;
  for (const auto& s : sessions_) lists.push_back(&s.prop);
  return bonusSum(lists);  // by ascending id
}

void BattleSettleVO::init(const nlohmann::json& answer) {
  ServerFieldReader r("instance result");
  if (!answer.is_object()) return;
  // Vit is read before analysis because synchrodata, at the end of analysis, writes curVit to
  // Player. A vit record in the blocks may still replace the value read here.
  if (const nlohmann::json* vit = r.object(answer, "VitIf")) {
    if (auto v = r.whole(*vit, "CurVit", 0, kBonusMaxValue); v.present()) player_.curVit = *v.value;
    if (auto cd = r.whole(*vit, "RefrCD", 0, kBonusMaxValue); cd.present()) player_.vitRefrCD = *cd.value;
  }
  // A missing or unreadable PassFlag counts as a defeat, so neither the instance data nor the
  // rewards are processed.
  pass = r.whole(answer, "PassFlag", 0, 1).valueOr(0) == 1;
  if (pass) {
    const auto insType = r.whole(answer, "InsType", 0, INT32_MAX);
    if (const nlohmann::json* ins = r.object(answer, "InsIf"); ins && InsM)
      InsM->setDataByBattle(*ins, static_cast<int>(insType.valueOr(INS_TYPE_NOR)));
    if (const nlohmann::json* blocks = r.list(answer, "PassLvlIf", kMaxBlocks)) analysis(*blocks);
  } else {
    BRet = r.whole(answer, "BRet", 0, 100).valueOr(0);
  }
  r.logFaults();
}

// The arena's "Brk" reward: diamonds for a new best rank.
static int64_t bonusAddGold(const nlohmann::json& answer, ServerFieldReader& r) {
  const nlohmann::json* brk = r.object(answer, "BrkEnc");
  // A missing BrkEnc, or one of a kind other than ERK_Gold, means no bonus diamonds.
  if (!brk || r.whole(*brk, "ID", 0, kBonusMaxId).valueOr(0) != ERK_Gold) return 0;
  return r.whole(*brk, "Param1", 0, kBonusMaxValue).valueOr(0);
}

// Wraps the answer's single Enc as a list of one block, the form analysis expects. Without an Enc
// the block is empty and gives one session with no gains. No Score is copied, so synchrodata uses
// its base delay of 1.5.
static void bonusSingleBlock(BonusVO& vo, const nlohmann::json& answer) {
  nlohmann::json block = nlohmann::json::object();
  if (auto it = answer.find("Enc"); it != answer.end()) block["Enc"] = *it;
  vo.analysis(nlohmann::json::array({block}));
}

// A smaller number is a better rank, so the gain is old minus new: from 120 to 100 gives 20.
void ArenaBattleSettleVO::init(const nlohmann::json& answer) {
  if (!answer.is_object()) return;
  ServerFieldReader r("arena result");
  pass = battle::isWin(static_cast<int>(r.whole(answer, "BTRlt", 0, 100).valueOr(0)));
  // The arena record still holds the ranks from before this fight.
  const bool rankKnown = arenaM && arenaM->getData().rank.has_value();
  const int64_t oldRank = rankKnown ? *arenaM->getData().rank : 0;
  // A result without a rank leaves the rank where it was: nothing gained.
  curRank = r.whole(answer, "Rank", 0, kBonusMaxValue).valueOr(oldRank);
  // Without the rank before the fight the gain is unknown: none is shown.
  rank = rankKnown ? oldRank - curRank : 0;
  if (arenaM) htRank = arenaM->getHTRank().value_or(0);
  addGold = bonusAddGold(answer, r);
  if (pass) bonusSingleBlock(*this, answer);
  r.logFaults();
}

void WushuangBattleSettleVO::init(const nlohmann::json& answer) {
  if (!answer.is_object()) return;
  ServerFieldReader r("peerless arena result");
  pass = battle::isWin(static_cast<int>(r.whole(answer, "BTRlt", 0, 100).valueOr(0)));
  curRank = r.whole(answer, "Rank", 0, kBonusMaxValue).valueOr(0);
  if (wushuangM) {
    rank = wushuangM->getPreRank().value_or(0) - curRank;
    htRank = wushuangM->getHTRank();
  }
  // Read whatever the outcome, unlike the reward block below, which a lost fight skips.
  addGold = bonusAddGold(answer, r);
  if (pass) bonusSingleBlock(*this, answer);
  r.logFaults();
}

// The answer supplies just the outcome; both ranks come from skyM, the gain is fixed at 0 and no
// reward is analysed. Without skyM the ranks keep their earlier values.
void SkyBattleSettleVO::init(const nlohmann::json& answer) {
  if (!answer.is_object()) return;
  ServerFieldReader r("sky arena result");
  pass = battle::isWin(static_cast<int>(r.whole(answer, "BTRlt", 0, 100).valueOr(0)));
  rank = 0;
  if (skyM) {
    htRank = skyM->getHTRank();
    curRank = skyM->getRank();
  }
  r.logFaults();
}

}  // namespace orv::app
