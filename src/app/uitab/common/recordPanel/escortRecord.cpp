/*
 * Fills an escort row with the coins at stake, signed by who gained them. setData stores the coin
 * count, winOrLose turns it into one text per side, and only then are the amounts shown. That
 * order matters, as winOrLose reads the stored count.
 */
#include "app/uitab/common/recordPanel/escortRecord.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "platform/JsonFields.h"

namespace orv::app {

escortRecord::escortRecord() {
  for (int side = 0; side < 2; ++side) {
    auto& mark = resImg(side);
    mark.loadTexture(kCoin);
    const float w = mark.getContentSize().width;
    // Scales the coin to 28 wide whatever its texture size, so a 56 wide one gets 0.5; a width of
    // zero would divide by zero.
    if (w > 0) mark.setScale(28 / w);
    mark.setPosition(mark.getPosition().x - 5, mark.getPosition().y - 1);
  }
}

void escortRecord::setData(const nlohmann::json& entry) {
  constexpr const char* kWhere = "escort record";
  const auto& log = member(entry, "LogIf");
  const auto [other, chlgID, when] = fillReplayableHead(entry, EPVP_Escort, kWhere);

  robCoin_ = platform::readInt(log, "RobCoin", 0, INT32_MAX, kWhere).valueOr(0);
  // Unsigned defaults, which stay when the outcome is unknown and winOrLose is not called.
  ownAmount_ = enemyAmount_ = std::to_string(robCoin_);
  const bool mine = isPlayer(chlgID);
  switch (platform::readInt(log, "ChlgRlt", INT32_MIN, INT32_MAX, kWhere).valueOr(-1)) {
    case 0:
      winOrLose(true);
      break;
    case 1:
      winOrLose(false);
      break;
    case 2:
      // Result 2 depends on who challenged: a loss when the player did, a win otherwise.
      winOrLose(!mine);
      break;
    default:
      break;  // an outcome this client does not know keeps the look
  }
  const engine::Color3B colour = mine ? engine::Color3B{255, 0, 255} : engine::Color3B{255, 255, 0};
  desc().setString(getLangTxt(mine ? "打劫" : "被劫"));
  desc().setTextColor({colour.r, colour.g, colour.b, 255});
  showAmounts(robCoin_, ownAmount_, enemyAmount_);
  if (robCoin_ != 0)
    for (int side = 0; side < 2; ++side) resNum(side).setTextColor({kCyan.r, kCyan.g, kCyan.b, 255});
  time().setString(getTimeFrom(when));
  enabledEnemyHeadTouch(other.PlayerID);
}

void escortRecord::winOrLose(bool win) {
  paintOutcome(win);
  const std::string coins = std::to_string(robCoin_), lost = "-" + coins;
  // With 500 coins a win shows "500" for the player and "-500" for the opponent, a loss the
  // reverse.
  ownAmount_ = win ? coins : lost;
  enemyAmount_ = win ? lost : coins;
}

}  // namespace orv::app
