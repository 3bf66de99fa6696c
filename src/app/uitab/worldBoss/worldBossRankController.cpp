/*
 * Asks the server for the world boss's damage ranking and shows it with the player's own place,
 * damage and reward. onEnter binds the nodes, draws the own lines, registers the reply handler and
 * only then sends the request. The reply goes to take, which reads the own record, redraws it
 * through showSelf and rebuilds the rows. rows_ holds the rows shown and also decides whether the
 * empty notice appears.
 */
#include "app/uitab/worldBoss/worldBossRankController.h"

#include <climits>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/battle/net/BRequests.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/ServerFields.h"
#include "app/models/worldboss/WorldBossM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/rankList/BoardRowFields.h"
#include "app/uitab/worldBoss/worldBossAwardStrip.h"
#include "app/uitab/worldBoss/worldBossHurtRankItem.h"
#include "base/Log.h"

namespace orv::app {

namespace ui = engine::ui;
using ui::TouchEventType;

namespace {

constexpr float kRankSelfAwardFont = 20, kRankSelfAwardIcon = 28, kRankCaptionGap = 4;

// A missing node is logged and comes back as null; the callers test for that, so the other nodes
// still work.
template <class T>
T* rankNode(ui::Widget* root, const char* name) {
  auto* w = root ? root->seekByNameAs<T>(name) : nullptr;
  if (!w) logError("worldBossRankController: the layout lacks %s", name);
  return w;
}

}  // namespace

worldBossRankController::worldBossRankController() = default;
worldBossRankController::~worldBossRankController() = default;

void worldBossRankController::onEnter() {
  if (entered_) return;
  entered_ = true;
  closing_ = false;
  auto* root = uiWidget();
  if (!root) {
    logError("worldBossRankController: the screen has no layout; nothing is built");
    return;
  }
  std::weak_ptr<UIController> self = weak_from_this();
  back_ = PanelBackButton::create(root, [self](ui::Widget&, TouchEventType t) {
    if (t != TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<worldBossRankController>(self.lock())) me->close();
  });
  if (auto* t = rankNode<ui::Text>(root, kTitle)) t->setString(getLangTxt("伤害排行"));
  selfRankLab_ = rankNode<ui::Text>(root, kSelfRank);
  selfDamageLab_ = rankNode<ui::Text>(root, kSelfDamage);
  selfAwardLab_ = rankNode<ui::Text>(root, kSelfAward);
  list_ = rankNode<ui::ListView>(root, kList);
  empty_ = rankNode<ui::Text>(root, kEmpty);
  if (selfAwardLab_) selfAwardLab_->setString(getLangTxt("奖励") + langMarks("："));
  if (empty_) {
    empty_->setString(getLangTxt("暂无排名"));
    // Hidden until a reply has been read, so the notice does not claim an empty ranking while the
    // answer is on its way.
    empty_->setVisible(false);
  }
  // Fills the own lines before the reply arrives, so the layout's own texts don't show in the
  // meantime.
  showSelf();
  if (NetworkM && uiC())
    NetworkM->registerMsg(
        MsgID::msgid_P_GET_WB_RANK_ACK,
        [self](int32_t, uint32_t, int32_t, MsgData& reply) {
          if (auto me = std::static_pointer_cast<worldBossRankController>(self.lock())) me->take(reply);
        },
        uiC());
  // Sent after the handler is registered, so that the reply finds it.
  ask();
}

void worldBossRankController::ask() {
  if (!NetworkM) {
    logError("worldBossRankController: no game-server session; the ranking is not asked for");
    return;
  }
  NetworkM->sendMsg(MsgID::msgid_P_GET_WB_RANK_REQ, MsgData{{"Ext", 0}});
}

void worldBossRankController::take(const nlohmann::json& reply) {
  // A reply can arrive after onExit, when the node pointers are null and the rows are cleared; it
  // is dropped.
  if (!entered_) return;
  // Both figures are forgotten first, so a reply without an own record doesn't leave the previous
  // place standing.
  selfRank_.reset();
  selfDamage_.reset();
  if (const nlohmann::json* own = rankBoard::rowRecord(reply, "SelfRank")) {
    ServerFieldReader r("world boss ranking SelfRank");
    selfRank_ = r.whole(*own, "Rank", 1, INT32_MAX).value;
    r.logFaults();
    selfDamage_ = rankBoard::rowFigure(*own, "LJDmg", "world boss ranking SelfRank");
  }
  showSelf();

  // The kept rows and the list are emptied together; a new reply replaces the ranking as a whole.
  rows_.clear();
  if (list_) list_->removeAllItems();
  const auto found = reply.is_object() ? reply.find("RankLst") : reply.end();
  size_t skipped = 0, beyond = 0;
  if (reply.is_object() && found != reply.end() && found->is_array()) {
    int64_t previous = 0;
    for (const nlohmann::json& row : *found) {
      // Tested before the row is read, so surplus rows count as beyond and not as faulty. Skipped
      // rows use up none of the kMaxRows places.
      if (rows_.size() >= kMaxRows) {
        ++beyond;
        continue;
      }
      ServerFieldReader r("world boss ranking row");
      const auto rank = row.is_object() ? r.whole(row, "Rank", 1, INT32_MAX).value : std::nullopt;
      // A row out of order or without its place is not shown: its place
      // would read wrong beside the others.
      if (!rank || *rank <= previous || !row.is_object() || !row.contains("PlayerIf")) {
        // Places must rise strictly, but gaps are allowed: of 1, 2, 2, 5 the second 2 is left out
        // and 5 is shown. previous moves only on an accepted row.
        ++skipped;
        continue;
      }
      previous = *rank;
      auto item = worldBossHurtRankItem::create(*rank, row, uiCPtr());
      rows_.push_back(item);
      if (list_) list_->pushBackCustomItem(item);
    }
    if (beyond > 0) logInfo("worldBossRankController: %zu rows beyond the first %zu are not shown", beyond, kMaxRows);
  } else if (reply.is_object() && found != reply.end()) {
    logError("worldBossRankController: RankLst is no list; no row is shown");
  }
  if (skipped > 0) logError("worldBossRankController: %zu rows of the ranking did not read and are left out", skipped);
  // The view is refreshed before the jump, so that the jump acts on the new rows.
  if (list_) {
    list_->refreshView();
    list_->jumpToTop();
  }
  // Follows the rows accepted, not the rows sent: a reply whose rows were all skipped also shows
  // the notice.
  if (empty_) empty_->setVisible(rows_.empty());
}

void worldBossRankController::showSelf() {
  if (selfRankLab_) selfRankLab_->setString(selfRankText());
  if (selfDamageLab_) selfDamageLab_->setString(selfDamageText());
  // The old strip is removed before the band is looked up, so a player who has dropped out of the
  // paid places doesn't keep the earlier reward.
  if (selfAward_) selfAward_->removeFromParent();
  selfAward_.reset();
  const auto band = selfRank_ && WorldBossM ? WorldBossM->awardOfRank(*selfRank_) : std::nullopt;
  if (selfAwardLab_) selfAwardLab_->setVisible(band.has_value());
  if (!band || !selfAwardLab_ || !selfAwardLab_->getParent()) return;
  selfAward_ = WorldBossAwardStrip::create(*band, kRankSelfAwardFont, kRankSelfAwardIcon);
  // Finds the caption's right edge whatever its anchor, then adds the gap. At x 200 with width 60,
  // an anchor of 0.5 gives 234 and an anchor of 0 gives 264.
  const float left = selfAwardLab_->getPositionX() +
                     selfAwardLab_->getContentSize().width * (1 - selfAwardLab_->getAnchorPoint().x) + kRankCaptionGap;
  selfAward_->setPosition(left, selfAwardLab_->getPositionY());
  // The strip becomes a sibling of the caption because its position was worked out in that
  // parent's coordinates.
  selfAwardLab_->getParent()->addChild(selfAward_, selfAwardLab_->getLocalZOrder());
}

// Without a place the line reads 未上榜, and selfDamageText then shows its own figure, or 0 if there
// is none.
std::string worldBossRankController::selfRankText() const {
  return getLangTxt("我的排名") + langMarks("：") + (selfRank_ ? std::to_string(*selfRank_) : getLangTxt("未上榜"));
}

std::string worldBossRankController::selfDamageText() const {
  return getLangTxt("累计伤害") + langMarks("：") + std::to_string(selfDamage_.value_or(0));
}

bool worldBossRankController::emptyShown() const { return empty_ && empty_->isVisible(); }

// closing_ is set first, so a second tap on the back button doesn't destroy the screen twice.
void worldBossRankController::close() {
  if (closing_) return;
  closing_ = true;
  if (auto* c = uiC(); c && ScenesM) ScenesM->destroyCCSUI(c->getRealName());
}

// Clearing entered_ makes take ignore a late reply. The strip and the rows are shared pointers
// held here, so they are released explicitly, while the raw node pointers are only set to null.
void worldBossRankController::onExit() {
  if (!entered_) return;
  entered_ = false;
  // The nodes go with the layout.
  selfRankLab_ = selfDamageLab_ = selfAwardLab_ = empty_ = nullptr;
  list_ = nullptr;
  selfAward_.reset();
  rows_.clear();
}

}  // namespace orv::app
