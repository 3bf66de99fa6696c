/*
 * Turns one log entry into a drawn row. shopRecordRow works out who stands left and right from the
 * entry and the viewer alone, and setData then paints heads, names, result, replay data, note and
 * time from that answer. Public entries carry a record for each side; personal ones carry BeChlgID
 * and one record of the other player, so the viewer's own side is filled in from Player.
 */
#include "app/uitab/privateShop/record/privateShopRecordItem.h"

#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/props/sysnotemsg.h"
#include "base/Log.h"
#include "base/OwnRandom.h"
#include "base/Random.h"
#include "platform/JsonFields.h"

namespace orv::app::priShop {

namespace {

constexpr const char* kShopRowWhere = "shop fight record";

// A player record that names who fought: an object with a nickname (and,
// where asked, a player id).
std::optional<RecordPlayer> shopRowReadPlayer(const nlohmann::json& j, bool needsId) {
  if (!j.is_object() || !platform::readString(j, "Nickname", kShopRowWhere).present()) return std::nullopt;
  RecordPlayer p = RecordPlayer::read(j, kShopRowWhere);
  if (needsId && p.PlayerID <= 0) return std::nullopt;
  return p;
}

RecordPlayer shopRowNpc(const RecordPlayer& self) {
  RecordPlayer npc;
  npc.Nickname = getLangTxt(privateShopRecordItem::kNpcName);
  npc.MID = privateShopRecordItem::kNpcHead;
  npc.Lvl = self.Lvl;  // the merchant's guard matches the viewer
  return npc;
}

}  // namespace

// In a personal entry BeChlgID decides the sides. For a viewer with id 7, BeChlgID 0 puts the
// viewer left and the merchant's guard right, 7 puts the BaseIf player left and the viewer right,
// and 9 puts the viewer left and the BaseIf player right.
std::optional<ShopRecordSides> shopRecordRow(const ShopLogEntry& entry, ShopLogKind kind, int64_t me,
                                             const RecordPlayer& self) {
  ShopRecordSides s;
  s.chlgID = entry.ChlgID;
  s.chlgTime = entry.ChlgTime;
  s.hasReplay = !entry.DpsData.empty();
  // Only 1 is a win for the attacker; any other value present is a loss. An absent result leaves
  // attackerWon empty.
  if (entry.ChlgRlt) s.attackerWon = *entry.ChlgRlt == 1;
  if (kind == ShopLogKind::Public) {
    auto attacker = shopRowReadPlayer(entry.ChlgPIf, true);
    if (!attacker) {
      logError("privateShopRecord: public record %lld names no readable challenger; it gets no row",
               static_cast<long long>(entry.Idx));
      return std::nullopt;
    }
    s.attacker = std::move(*attacker);
    // Read without the checks the challenger must pass, because a player id of 0 here means the
    // merchant's guard and is no error.
    const RecordPlayer defender = RecordPlayer::read(entry.BeChlgPIf, kShopRowWhere);
    s.npcDefender = defender.PlayerID == 0;
    s.defender = s.npcDefender ? shopRowNpc(self) : defender;
    return s;
  }
  if (entry.BeChlgID == 0) {  // the player against the merchant's guard
    s.attacker = self;
    s.npcDefender = true;
    s.defender = shopRowNpc(self);
  } else if (me > 0 && entry.BeChlgID == me) {  // the player defended
    // Only the nickname is required here; a missing player id doesn't cost the row.
    auto attacker = shopRowReadPlayer(entry.BaseIf, false);
    if (!attacker) {
      logError("privateShopRecord: own record %lld names no readable challenger; it gets no row",
               static_cast<long long>(entry.Idx));
      return std::nullopt;
    }
    s.attacker = std::move(*attacker);
    s.defender = self;
  } else {  // the player against a guarding player
    s.attacker = self;
    s.defender = RecordPlayer::read(entry.BaseIf, kShopRowWhere);
  }
  return s;
}

// Sets what is the same for every row. The base row's two number labels serve as the captions for
// attacker and shop keeper, centred on their backgrounds, with the images beside them hidden.
// Replay and share stay off until setData knows the fight.
privateShopRecordItem::privateShopRecordItem() {
  desc().setString(getLangTxt("挑战"));
  const char* captions[2] = {"进攻方", "守店方"};
  for (int side = 0; side < 2; ++side) {
    resImg(side).setVisible(false);
    auto& caption = resNum(side);
    caption.setString(getLangTxt(captions[side]));
    caption.setAnchorPoint({0.5f, 0.5f});
    const engine::Size box = encBg(side).getContentSize();
    caption.setPosition(box.width / 2, box.height / 2);
  }
  setMvAndShareBtnVisible(false);
}

// A function-local static, so all rows draw from one sequence, created at the first call.
Random& privateShopRecordItem::noteRandom() {
  static OwnRandom random("privateShopNotes");
  return random.get();
}

bool privateShopRecordItem::setData(const ShopLogEntry& entry, ShopLogKind kind) {
  const PlayerData* me = Player ? Player->getData() : nullptr;
  RecordPlayer self;
  if (me) {
    self.PlayerID = me->id;
    self.Nickname = me->nickname;
    // A player without a chosen avatar is shown with number 1.
    self.MID = me->mid ? *me->mid : 1;
    self.Lvl = me->lvl;
  }
  auto sides = shopRecordRow(entry, kind, self.PlayerID, self);
  // Returns before any widget or sides_ is touched; the panel then drops the row.
  if (!sides) return false;
  sides_ = std::move(sides);
  const ShopRecordSides& s = *sides_;

  ourHead().setHead(recordPanel::headIcon::HeadParams{getPlayerMID(s.attacker.MID), s.attacker.Lvl});
  ourName().setString(s.attacker.Nickname);
  enemyHead().setHead(recordPanel::headIcon::HeadParams{getPlayerMID(s.defender.MID), s.defender.Lvl});
  enemyName().setString(s.defender.Nickname);
  // Another player's head opens his profile; the merchant's guard and the player have none to open.
  if (!s.npcDefender && s.defender.PlayerID > 0 && s.defender.PlayerID != self.PlayerID)
    enabledEnemyHeadTouch(s.defender.PlayerID);
  if (s.attackerWon) winOrLose(*s.attackerWon);
  else
    logError("privateShopRecord: record %lld has a result this client does not know; the row stays uncoloured",
             static_cast<long long>(entry.Idx));

  // The names keep the row's order, attacker in CNickname and defender in BNickname, also when the
  // viewer was the one who defended.
  ReplayInfo info;
  info.CNickname = s.attacker.Nickname;
  info.BNickname = s.defender.Nickname;
  info.ChalID = s.chlgID;
  info.PvpType = EPVP_Mshop;
  info.BLIdx = s.chlgTime;
  setReplayInfo(std::move(info));
  // Needs both replay data and a positive fight id; either one alone keeps the buttons hidden.
  setMvAndShareBtnVisible(s.hasReplay && s.chlgID > 0);

  noteType_ =
      static_cast<int>(randomRangOf(noteRandom(), props::SysNoteMsg::kFirstType, props::SysNoteMsg::kLastType + 1));
  // A type without a text gives an empty note rather than no row.
  msg().setMsg(props::sysnotemsg().noteText(noteType_).value_or(""), s.chlgID);
  // Last: an old fight hides replay and share again.
  time().setString(getTimeFrom(s.chlgTime));
  return true;
}

void privateShopRecordItem::winOrLose(bool attackerWon) { paintOutcome(attackerWon); }

}  // namespace orv::app::priShop
