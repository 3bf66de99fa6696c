/*
 * Decides stars, win and message for the invasion and sparring screens. The invasion screen takes
 * its stars from the player's own entry in the server's list, and swaps the hero row for a failure
 * note unless both BRet and ExRet report success. The sparring screen replaces the usual content
 * steps with a single sentence about the opponent, whose name comes from friendM and not from the
 * record.
 */
#include "app/uitab/battleSettlement/UIEvilSettlementController.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/models/friend/FriendM.h"

namespace orv::app {

namespace {

constexpr int64_t kEvilMaxWhole = int64_t{1} << 53;
constexpr size_t kEvilMaxEntries = 200;

// A non-object gives nullptr, so lookups can be chained down nested records. A null value is
// returned as found, unlike a missing key.
const nlohmann::json* evilChild(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

}  // namespace

// ---- the demon invasion ----

std::optional<int> UIEvilSettlementController::getBattleOverData() const {
  const int64_t me = Player ? Player->getID() : 0;
  // An entry without a PlayerID is read as 0 below, so a player ID of 0 must not enter the search,
  // where it would match such an entry.
  if (me == 0) return 0;
  const nlohmann::json* inIf = evilChild(data_, "EvilInIf");
  if (!inIf) return 0;
  ServerFieldReader r("invasion result");
  int score = 0;
  if (const nlohmann::json* list = r.list(*inIf, "InsLst", kEvilMaxEntries)) {
    for (const nlohmann::json& e : *list) {
      const nlohmann::json* pIf = evilChild(e, "PlayerIf");
      if (!pIf || r.whole(*pIf, "PlayerID", 0, kEvilMaxWhole).valueOr(0) != me) continue;
      score = static_cast<int>(r.whole(e, "Score", 0, 1000).valueOr(0));
      break;
    }
  }
  r.logFaults();
  return score;
}

bool UIEvilSettlementController::countsAsWin() const { return bRet() == battle::BWIN && whole("ExRet") == 0; }

void UIEvilSettlementController::showHeroIcon() {
  if (countsAsWin()) {
    showHeroList();
    return;
  }
  // A won fight can land here too: with BRet a win and ExRet 1, the note says that the sealing
  // time ran out.
  const std::string text = whole("ExRet") == 1 ? getLangTxt("很遗憾，封印时间结束了，本次封印失败，请下次继续努力") + langMarks("！")
                                               : getLangTxt("本次封印挑战失败了，请重新整备，在时间结束前重新挑战") + langMarks("！");
  showFailBlock(createMsgInfoLayout({{text, settleColors::kWhite}}));
}

// ---- friendly sparring ----

std::optional<int> UIFriendPKSettlementController::getBattleOverData() const {
  // A missing or unreadable star count gives 3, but a 0 that was sent stays 0.
  if (!data_.is_object() || !data_.contains("star")) return 3;
  ServerFieldReader r("sparring result");
  auto star = r.whole(data_, "star", 0, 100);
  r.logFaults();
  return star.present() ? static_cast<int>(*star.value) : 3;
}

float UIFriendPKSettlementController::msgLabelSize() const { return static_cast<float>(config().FONT_SIZE_2); }

std::string UIFriendPKSettlementController::friendNickname() {
  if (!friendM || !friendM->getChlgInfo()) return " ";
  const nlohmann::json* p = evilChild(*friendM->getChlgInfo(), "PlayerIf");
  const nlohmann::json* b = p ? evilChild(*p, "BaseIf") : nullptr;
  const nlohmann::json* n = b ? evilChild(*b, "Nickname") : nullptr;
  return n && n->is_string() ? n->get<std::string>() : std::string(" ");
}

void UIFriendPKSettlementController::showContent() {
  auto* node = root();
  if (!node) return;
  content_ = engine::ui::Layout::create();
  content_->setPosition(screenSize().width / 2, screenSize().height / 2);
  node->addChild(content_, 4);
  using namespace settleColors;
  const std::string& lang = config().ORVANE_LANGUAGE;
  // An empty language setting counts as cn. The pieces behind this flag are fixed Chinese text
  // that bypasses getLangTxt, so in other languages a win ends after the name and a loss goes
  // straight on to the closing phrase.
  const bool cn = lang.empty() || lang == "cn";
  std::vector<SettleMsgSegment> s;
  if (bRet() == battle::BWIN) {
    s.push_back({getLangTxt("恭喜在本次与 "), kGrey});
    s.push_back({friendNickname(), kGreen});
    if (cn) {
      s.push_back({" 切磋中获得 ", kGrey});
      s.push_back({"胜利！", kGold});
    }
  } else {
    s.push_back({getLangTxt("本次与 "), kGrey});
    s.push_back({friendNickname(), kGreen});
    if (cn) {
      s.push_back({" 切磋中 ", kGrey});
      s.push_back({"惜败！", kGold});
    }
    s.push_back({getLangTxt("再接再厉!"), kGrey});
  }
  showMsgLines(createMsgInfoLayout(s));
}

}  // namespace orv::app
