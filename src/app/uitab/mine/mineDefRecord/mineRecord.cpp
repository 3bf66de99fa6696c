/*
 * Fills one row of the defence list from a server record and offers the claim of its rob energy.
 * The constructor adjusts the inherited row and builds the energy button hidden; setData() then
 * either fills the row or empties it through clearRow(), and may run again for another record.
 * idx_ and claimed_ link the button to the record on show: a tap sends the request for idx_, and
 * hideEnergyButton() withdraws the button.
 */
#include "app/uitab/mine/mineDefRecord/mineRecord.h"

#include <string>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/mine/MineRequests.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "platform/JsonFields.h"
#include "platform/JsonParser.h"

namespace orv::app::mineUi {

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kMineRowWhere = "mine defence record";
// A robber record is four short fields; anything far longer is no robber.
constexpr std::size_t kMineRowMaxRobberBytes = 4096;
constexpr std::size_t kMineRowRobberDepth = 4;

// The robber of a record: his fields when ChlgPIf is a JSON text of an object.
std::optional<RecordPlayer> mineRowRobber(const nlohmann::json& rec) {
  const auto text = platform::readString(rec, "ChlgPIf", kMineRowWhere);
  // The length is checked before parsing, so an oversized text costs no parse; one of exactly 4096
  // bytes still passes.
  if (!text.present() || text.value->size() > kMineRowMaxRobberBytes) return std::nullopt;
  const JsonParseResult parsed = parseJsonText(*text.value, kMineRowRobberDepth);
  if (!parsed.value || !parsed.value->is_object()) return std::nullopt;
  return RecordPlayer::read(*parsed.value, kMineRowWhere);
}

}  // namespace

mineRecord::mineRecord() {
  desc().setString(getLangTxt("VS"));
  // Neither side of a mine record shows the inherited reward background and picture.
  for (int side = 0; side < 2; ++side) {
    encBg(side).setVisible(false);
    resImg(side).setVisible(false);
  }
  // Replay and share move up a little: the energy button sits below them.
  share().setPosition(share().getPosition().x, 58);
  mv().setPosition(mv().getPosition().x, 58);
  buildEnergyButton();
}

void mineRecord::buildEnergyButton() {
  energyBtn_ = ui::Layout::create();
  energyBtn_->setContentSize({kEnergyW, kEnergyH});
  energyBtn_->setAnchorPoint({0.5f, 0.5f});
  energyBtn_->setPosition(620, kEnergyY);
  energyBtn_->setTouchEnabled(true);
  auto plate = ui::ImageView::create(kEnergyPlate);
  plate->setScale9Enabled(true);
  // Otherwise the plate would take its texture's size instead of the one set next.
  plate->ignoreContentAdaptWithSize(false);
  plate->setContentSize({kEnergyW, kEnergyH});
  plate->setAnchorPoint({0, 0});
  energyBtn_->addChild(plate);
  auto icon = ui::ImageView::create(kEnergyIcon);
  icon->setAnchorPoint({0.5f, 0.5f});
  const float w = icon->getContentSize().width;
  // Scales the icon to 28 wide: one 56 wide gets 0.5. An icon without width is left as it is,
  // which avoids a division by zero.
  if (w > 0) icon->setScale(28 / w);
  icon->setPosition(30, kEnergyH / 2);
  energyBtn_->addChild(icon, 1);
  LabelParams np;
  np.size = 20;
  np.color = kYellow;
  energyNum_ = MyLabel::create(np);
  energyNum_->setAnchorPoint({0, 0.5f});
  energyNum_->setPosition(50, kEnergyH / 2);
  energyNum_->setString("+ " + std::to_string(props::minebaseprop().getProp().GetEnergyPerLog));
  energyBtn_->addChild(energyNum_, 1);
  energyBtn_->addTouchEventListener(
      ui::Widget::TouchEventListener(guarded(alive_, [this](ui::Widget&, TouchEventType t) {
        // idx_ is read at the moment of the tap, so a refilled row claims for its current record.
        // A record without a usable Idx sends nothing.
        if (t != TouchEventType::Ended || !idx_ || claimed_) return;
        mineReq::sendRcvEnergy(*idx_);
      })));
  energyBtn_->setVisible(false);
  addChild(energyBtn_, 8);
}

bool mineRecord::energyButtonShown() const { return energyBtn_ && energyBtn_->isVisible(); }

void mineRecord::clearRow() {
  empty_ = true;
  // Hidden on its own as well as with the row, because energyButtonShown() looks only at the
  // button's own flag.
  energyBtn_->setVisible(false);
  setMvAndShareBtnVisible(false);
  setContentSize({0, 0});
  setVisible(false);
}

bool mineRecord::setData(const nlohmann::json& rec) {
  const auto idx = platform::readInt(rec, "Idx", 0, kMaxShareChalID, kMineRowWhere);
  idx_ = idx.value;
  // Cleared before the early returns, so a claim on the row's previous record does not carry over.
  claimed_ = false;
  const std::optional<RecordPlayer> robber = mineRowRobber(rec);
  if (!robber) {
    logError("mineRecord: record %lld names its robber in no JSON record; its row stays empty",
             static_cast<long long>(idx.valueOr(-1)));
    clearRow();
    return false;
  }
  if (platform::readInt(rec, "PlayerID", 0, kMaxShareChalID, kMineRowWhere).valueOr(0) == 0) {
    // No robbing player: such a record is neither shown nor worth energy.
    clearRow();
    return false;
  }
  // Undoes what clearRow() did, so a row that was empty can show a readable record again.
  empty_ = false;
  setContentSize({kWidth, kHeight});
  setVisible(true);

  const auto when = platform::readInt(rec, "ChlgTime", 0, kMaxShareBLIdx, kMineRowWhere);
  setReplayInfo(robber->PlayerID, when.valueOr(0), EPVP_MineRob, robber->Nickname);
  setMvAndShareBtnVisible(true);
  setMessage(rec, platform::readInt(rec, "ChlgID", 0, kMaxShareChalID, kMineRowWhere).valueOr(0));
  fillOwnSide();
  fillEnemySide(*robber);
  // A robber whose own PlayerID is not positive gets a head that does not react to touch.
  if (robber->PlayerID > 0) enabledEnemyHeadTouch(robber->PlayerID);

  const auto result = platform::readInt(rec, "ChlgRlt", 0, 1, kMineRowWhere);
  // From the owner's side 0 means the defence held and 1 that it fell. Any other value paints no
  // outcome and, through held below, offers no energy.
  if (result.present()) winOrLose(*result.value == 0);
  else logError("mineRecord: record %lld has no result this client knows", static_cast<long long>(idx.valueOr(-1)));
  const bool held = result.present() && *result.value == 0;
  claimed_ = platform::readInt(rec, "IsGetEnergy", 0, 1, kMineRowWhere).valueOr(0) == 1;
  // Needs all three: a defence that held, energy not yet claimed and an Idx to claim it by.
  // ChlgRlt 0 with IsGetEnergy 1 keeps the button hidden.
  energyBtn_->setVisible(held && !claimed_ && idx_.has_value());
  // Last: a record three days old or more hides replay and share again.
  time().setString(getTimeFrom(when.value));
  return true;
}

void mineRecord::winOrLose(bool held) { paintOutcome(held); }

void mineRecord::hideEnergyButton() {
  // Also stops the touch handler, which checks this flag before sending; the next setData() reads
  // it afresh from the record.
  claimed_ = true;
  energyBtn_->setVisible(false);
}

}  // namespace orv::app::mineUi
