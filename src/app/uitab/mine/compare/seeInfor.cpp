/*
 * Fills the defender view from the slot currently selected in mineM: a title line, the defence
 * team and a band of facts. create() constructs the view and then runs build(), which takes the
 * end of mining once into end_; the countdown started as the last step works through computeLeft()
 * against that stored value. Missing player data leads to empty texts and a power of 0 rather than
 * a failed build.
 */
#include "app/uitab/mine/compare/seeInfor.h"

#include <utility>

#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/models/mine/MineM.h"
#include "app/props/minetimetypeprop.h"
#include "app/uitab/mine/compare/teamViewText.h"
#include "engine/ui/Layout.h"
#include "native/SaturatingInt.h"

namespace orv::app::mineUi {

using namespace engine;

namespace {

constexpr Color3B kSeeGreen{0, 255, 0};
constexpr Color3B kSeePurple{200, 90, 255};
constexpr Color3B kSeeRed{255, 0, 0};
constexpr float kSeeFont = 22;

// Returned by reference, so the object has to outlive the call; every field read from it comes
// back empty.
const nlohmann::json& seeNone() {
  static const nlohmann::json kNone = nlohmann::json::object();
  return kNone;
}

}  // namespace

seeInfor::seeInfor(std::weak_ptr<UIControl> uiC) : mineTeamView(std::move(uiC)) {}

std::shared_ptr<seeInfor> seeInfor::create(std::weak_ptr<UIControl> uiC) {
  auto view = make<seeInfor>(std::move(uiC));
  view->build();
  return view;
}

std::optional<int64_t> seeInfor::miningEnd() {
  if (!mineM) return std::nullopt;
  const std::optional<int64_t> start = mineM->getStartMT(), type = mineM->getTimeType();
  const props::MineTimeTypeRow* row = type ? props::minetimetypeprop().getProp(static_cast<int>(*type)) : nullptr;
  if (!start || !row) return std::nullopt;
  // A start of 1000 with a NeedMineT of 3600 ends at 4600; the sum saturates instead of
  // overflowing on extreme values.
  return satAdd(*start, static_cast<int64_t>(row->NeedMineT));
}

std::optional<int64_t> seeInfor::computeLeft() const {
  if (!end_) return std::nullopt;
  // Turns negative once the end has passed: a converted end of 4600 at time 4700 gives -100.
  // Without TimeEventM nothing is subtracted and the end itself comes back.
  return satSub(TimeEventM ? TimeEventM->getServTZTimes(*end_) : *end_, TimeEventM ? TimeEventM->getTimes() : 0);
}

void seeInfor::build() {
  buildFrame(kLayout);
  end_ = miningEnd();
  const nlohmann::json& who = mineM && mineM->getSelectPlayerInfo() ? *mineM->getSelectPlayerInfo() : seeNone();
  const std::string nick = teamViewText(who, "Nickname");
  const std::optional<int> lvl = teamViewWhole(who, "Lvl");

  Node& top = part(kTopBg);
  TeamLine header(top, top.getContentSize().height * 0.5f, 20);
  header.text(getLangTxt("查看"), Color3B::white(), 26);
  header_ = header.text(nick, kSeeGreen, 26);
  header.text(getLangTxt("发掘中的"), Color3B::white(), 26);
  // Only type 2 selects the second name; no model, no type or another value falls back to the
  // first.
  const bool gold = !mineM || mineM->getSelectType().value_or(1) != 2;
  mine_ = header.text(getLangTxt(gold ? "黄金宝藏" : "声望石仓库"), kSeePurple, 26);

  Node& team = part(kEnemyLayout);
  const float h = team.getContentSize().height;
  TeamLine band(team, h - 25, 20);
  band.badge(lvl);
  name_ = band.text(nick, kSeeRed, kSeeFont);
  auto holder = ui::Layout::create();
  // In a band 200 high the name line is centred at 175 and this holder spans 10 to 150, which
  // keeps the heroes below the line.
  holder->setContentSize({team.getContentSize().width, h - 60});
  holder->setPosition(0, 10);
  team.addChild(holder, 1);
  buildRow(*holder, mineM ? mineM->getSelectHeroList() : nlohmann::json::array(), lvl,
           mineM ? mineM->getSelectReHeroIndex() : std::nullopt);

  Node& bottom = part(kBottomBg);
  const float bh = bottom.getContentSize().height;
  TeamLine end(bottom, bh * 0.72f, 20);
  end.text(getLangTxt("开采结束时间") + ":", Color3B::white(), kSeeFont);
  // Placed empty and last on its line: a TeamLine measures a label only while placing it, so later
  // runs would not move when the time fills in.
  auto time = end.text("", kSeeRed, kSeeFont);
  TeamLine facts(bottom, bh * 0.28f, 20);
  facts.text(getLangTxt("战力") + ":", Color3B::white(), kSeeFont);
  const std::optional<int64_t> power = mineM ? mineM->getSelectPlayerPower() : std::nullopt;
  power_ = facts.text(power ? std::to_string(*power) : "0", Color3B::white(), kSeeFont);
  facts.gap(40);
  facts.text(getLangTxt("公会") + ":", Color3B::white(), kSeeFont);
  union_ = facts.text(teamViewText(who, "UnionNi"), kSeeGreen, kSeeFont);
  startCountdown(time);
}

}  // namespace orv::app::mineUi
