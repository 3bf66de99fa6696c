// A sealed invasion's rewards: when the last stage of an invasion is
// sealed, the invasion ends and each stage the player sealed pays the
// rewards of its stars at his level (the seven rows of evilencprop, their
// random counts and items drawn on the world's seeded sequence), all in one
// mail, the invasion seal mail (type 24). The mail joins the mailbox in the
// change that ends the invasion, so it comes once with the end.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/props/evilencprop.h"
#include "app/props/formula/RandomSource.h"
#include "base/Random.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/EvilParts.h"
#include "world/handlers/MailBox.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::evil {
namespace {

namespace props = orv::app::props;

constexpr int kMailKindRewards = 2;   // an envelope with attachments
constexpr double kMaxAmount = 1e9;

int64_t wholeOf(std::optional<double> v) {
  if (!v || !std::isfinite(*v) || *v <= 0) return 0;
  return static_cast<int64_t>(std::floor(std::min(*v, kMaxAmount)));
}

}  // namespace

json sealMail(World& world, PlayerRecord& p, const json& evil, int64_t now) {
  const int64_t lvl = std::max<int64_t>(1, wholeAt(p.section("PlayerIf"), "Lvl", 1));
  Random random(static_cast<uint32_t>(world.random()()));
  props::formula::ScopedRandomSource draws(random);
  // One attachment per kind and goods, summed over the player's stages.
  std::map<std::pair<int, int64_t>, int64_t> sums;
  int stages = 0;
  if (evil.contains("InsLst") && evil["InsLst"].is_array())
    for (const json& st : evil["InsLst"]) {
      if (wholeAt(&st, "SealPID") != p.id() || wholeAt(&st, "SealF") == 0) continue;
      ++stages;
      const double score = static_cast<double>(std::clamp<int64_t>(wholeAt(&st, "Score"), 1, 3));
      for (int row = props::EvilEncProp::kFirstRow; row <= props::EvilEncProp::kLastRow; ++row) {
        const props::EvilEncRow* r = props::evilencprop().getProp(row);
        if (!r) continue;
        const int64_t amount = wholeOf(props::evilencprop().encNum(row, static_cast<double>(lvl), score));
        if (amount <= 0) continue;
        const int64_t goods =
            r->ResKind == app::ERK_Item ? wholeOf(props::evilencprop().encItemId(row, static_cast<double>(lvl), score)) : 0;
        if (r->ResKind == app::ERK_Item && goods <= 0) continue;
        sums[{r->ResKind, goods}] += amount;
      }
    }
  if (stages == 0) return nullptr;
  json attachments = json::array();
  for (const auto& [key, amount] : sums)
    attachments.push_back({{"ID", key.first}, {"Param1", amount}, {"Param2", key.second}, {"Param3", 0}});
  json mail = deliverMail(world, p, rewardMail(kMailKindRewards, app::luaDefine::MAIL_EVIL_ENC_TYPE, now, attachments));
  say("player " + std::to_string(p.id()) + ": the invasion of " + std::to_string(wholeAt(evil, "TriPID")) +
      " is sealed; the rewards of " + std::to_string(stages) + " stage(s) go by mail");
  return mail;
}

}  // namespace orv::devserver::world::evil
