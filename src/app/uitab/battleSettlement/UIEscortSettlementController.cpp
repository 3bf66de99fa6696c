/*
 * Applies a robbery's rewards and words its outcome. The constructor already writes the new
 * balances to Player, before the screen is entered; onEnter then fetches the target's data for the
 * message lines. Two tests are kept apart: BRet tells whether the fight was won, and ExRet must
 * also be 0 for the robbery to count as a success. A won fight with another ExRet therefore shows
 * the hero row with the arrival line.
 */
#include "app/uitab/battleSettlement/UIEscortSettlementController.h"

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/escort/EscortModel.h"
#include "app/models/escort/EscortViewProp.h"

namespace orv::app {

namespace {

constexpr int64_t kEscortMaxWhole = int64_t{1} << 53;
constexpr size_t kEscortMaxBlocks = 100;
constexpr float kEscortShareY = 60;

}  // namespace

UIEscortSettlementController::UIEscortSettlementController(nlohmann::json data, std::shared_ptr<const LineUp> lineUp)
    : UIClimbTowerSettlementController(std::move(data), std::move(lineUp)) {
  countEnc();
}

void UIEscortSettlementController::countEnc() {
  if (whole("ChlgRet") != 1 || !data_.is_object()) return;
  ServerFieldReader r("escort result");
  std::optional<int64_t> gain;
  if (const nlohmann::json* blocks = r.list(data_, "EncIf", kEscortMaxBlocks)) {
    for (const nlohmann::json& block : *blocks) {
      const int64_t num = r.whole(block, "EncNum", 0, kEscortMaxWhole).valueOr(0);
      const nlohmann::json* records = num > 0 ? r.list(block, "EncInfo", kEscortMaxBlocks * 10) : nullptr;
      if (!records) continue;
      // EncNum and the list's real length may differ, so the smaller one bounds the loop: an
      // EncNum of 3 with two records reads two.
      const size_t n = std::min(static_cast<size_t>(num), records->size());
      for (size_t i = 0; i < n; ++i) {
        const nlohmann::json& rec = (*records)[i];
        const int64_t kind = r.whole(rec, "ID", 0, kEscortMaxWhole).valueOr(-1);
        auto cur = r.whole(rec, "CurValue", 0, kEscortMaxWhole);
        if (kind == ERK_Coin && cur.present() && Player) {
          Player->setCoin(*cur.value);
        } else if (kind == ERK_MagicStone && cur.present()) {
          if (Player) Player->setMagicStone(*cur.value);
          // CurValue is the new total; Param1 is the amount gained, kept for setGetGold below.
          gain = r.whole(rec, "Param1", 0, kEscortMaxWhole).valueOr(0);
        }
      }
    }
  }
  r.logFaults();
  setGetGold(gain.value_or(0), ERK_MagicStone);
}

void UIEscortSettlementController::onEnter() {
  // Both fields are set before the parent's onEnter, so whatever it starts finds the target's data
  // and a cleared flag, which onWon raises.
  RobPlayerData_ = EscortM ? EscortM->getRobPlayerData() : std::nullopt;
  RobSuccessed_ = false;
  UIClimbTowerSettlementController::onEnter();
  createShareBtn(screenSize().width / 2, kEscortShareY);
}

bool UIEscortSettlementController::countsAsWin() const {
  return whole("ExRet") == 0 && bRet() == battle::BWIN;
}

std::shared_ptr<SettleMsgLine> UIEscortSettlementController::showFailInfo() const {
  using namespace settleColors;
  std::vector<SettleMsgSegment> s{{getLangTxt("本次打劫"), kWhite}};
  // Without the target's data the name and kind are left out, and the two fixed texts join into a
  // shorter sentence.
  if (RobPlayerData_) {
    s.push_back({RobPlayerData_->Nickname, kYellow});
    s.push_back({getLangTxt("的"), kWhite});
    s.push_back({EscortViewProp::getCNByType(RobPlayerData_->EscortKind).value_or(std::string()), kYellow});
  }
  s.push_back({getLangTxt("失败，被对方一巴掌扇飞..."), kWhite});
  return createMsgInfoLayout(s);
}

void UIEscortSettlementController::showHeroIcon() {
  BattleMSGBoardOptions o;
  o.showType = getWinOrLoseNum();
  o.PvpType = EPVP_Escort;
  showBattleMSGBoard(o);
  if (bRet() == battle::BWIN) showHeroList();
  else showFailBlock(showFailInfo());
}

void UIEscortSettlementController::showPropInfo() {
  if (bRet() != battle::BWIN || !line2_) return;
  using namespace settleColors;
  std::vector<SettleMsgSegment> s;
  if (whole("ExRet") == 0) {
    s.push_back({getLangTxt("恭喜你打劫"), kWhite});
    if (RobPlayerData_) {
      s.push_back({RobPlayerData_->Nickname, kYellow});
      s.push_back({getLangTxt("的"), kWhite});
      s.push_back({EscortViewProp::getCNByType(RobPlayerData_->EscortKind).value_or(std::string()), kYellow});
    }
    s.push_back({getLangTxt("成功，请再接再厉"), kWhite});
  } else {
    s.push_back({getLangTxt("打劫的队伍已经到达目的地！！！"), kRed});
  }
  auto line = createMsgInfoLayout(s);
  addLine(line, kContentOffsetX, line2_->getPosition().y - kNoteGap - line->getContentSize().height);
}

}  // namespace orv::app
