/*
 * Keeps the player's mails by id together with the count of unread ones. Envelopes arrive as a
 * list or as single pushed mails; addMailData flattens each into one record and addMail stores it
 * and posts the events. A read or claim goes out through callToServer, one at a time, and
 * onReadReply then changes the mails and applies the rewards. The placement table decides which
 * list shows a mail and whether a claim removes it. The unread count holds only while stored mails
 * change through setReadState, addMail and delMailByID.
 */
#include "app/models/mail/MailM.h"

#include <algorithm>
#include <climits>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/common/events/MailEvents.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "base/Log.h"

namespace orv::app {
namespace {

constexpr int64_t kMaxMailAmount = PlayerRecord::kMaxAmount;

// The event carries ids and not the mail, so a receiver looks it up with getMail; after a deletion
// that lookup no longer finds it. A null mail posts the bare name, and without a notification
// centre nothing is posted.
void postMailEvent(std::string_view name, const Mail* mail) {
  if (!ObjNotificationM) return;
  if (mail) ObjNotificationM->postEvent(name, EventData{{"mail", mail->getMailID()}, {"typeID", mail->getTypeID()}});
  else ObjNotificationM->postEvent(name);
}

// The pointer leads into the given record and is valid only while that record lives unchanged.
// Null stands for a non-object record, an absent key and a value of another type alike.
const nlohmann::json* objectAt(const nlohmann::json& record, std::string_view key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it != record.end() && it->is_object() ? &*it : nullptr;
}

// Copies every field of `from` into `into`, replacing fields of the same name.
void mergeFields(nlohmann::json& into, const nlohmann::json* from) {
  // Null is accepted so that a result of objectAt can be passed on unchecked.
  if (!from) return;
  for (auto it = from->begin(); it != from->end(); ++it) into[it.key()] = it.value();
}

void mergeField(nlohmann::json& into, const nlohmann::json* from, const char* key) {
  if (!from) return;
  if (auto it = from->find(key); it != from->end()) into[key] = *it;
}

}  // namespace

// An empty mailLst_ optional means "not loaded yet", which differs from a loaded mailbox without
// mails; init relies on the difference.
Mailbox::Mailbox() { initConfig(); mailLst_.reset(); }

Mailbox::~Mailbox() = default;

// The groups and placements are the client's fixed rule, the same for every
// mailbox (the local world's claim handler reads it too), so they are built once.
const Mailbox::Groups& Mailbox::groups() {
  static const Groups kGroups = [] {
    using namespace luaDefine;
    Groups g;
    // Compensation stands in both groups: under the rewards while its attachment state is 0, under
    // the notices once it is 1. The entries without a state take a mail in any state.
    g.rewards = {{MAIL_COMPENSATION_ENC_TYPE, 0}};
    for (int type : {MAIL_ACTION_ENC_TYPE, MAIL_ARENA_RANK_ENC_TYPE, MAIL_ARENA_BREAK_ENC_TYPE,
                     MAIL_LADDER_LEIJI_ENC_TYPE, MAIL_LADDER_BREAK_ENC_TYPE, MAIL_MSHOP_GUARD_ENC_TYPE,
                     MAIL_MSHOP_RE_ENC_TYPE, MAIL_MSHOP_GUARD_HALF_ENC_TYPE, MAIL_ESCORT_ENC_TYPE})
      g.rewards.push_back({type, std::nullopt});
    // Runs over the type numbers, so every number between the two constants joins the rewards; the
    // notice loop below works the same way.
    for (int type = MAIL_UNION_ENC_TYPE; type <= MAIL_SKY_WEEK_RANK_TYPE; ++type)
      g.rewards.push_back({type, std::nullopt});
    for (int type : {MAIL_NOTICE_TYPE, MAIL_INFORM_TYPE, MAIL_MSHOP_BE_RE_TYPE})
      g.notices.push_back({type, std::nullopt});
    for (int type = MAIL_QUIT_UNION_TYPE; type <= MAIL_KICKOUT_UNION_TYPE; ++type)
      g.notices.push_back({type, std::nullopt});
    g.notices.push_back({MAIL_LADDER_SEASON_INFORM_TYPE, std::nullopt});
    g.notices.push_back({MAIL_COMPENSATION_ENC_TYPE, 1});

    // Notices are written after rewards and overwrite a type found in both, which is why the
    // compensation placement is set last.
    for (const GroupEntry& e : g.rewards) g.placements[e.typeID] = {kRewardGroup, kRemoveOnClaim};
    for (const GroupEntry& e : g.notices) g.placements[e.typeID] = {kNoticeGroup, kKeepAsNotice};
    // Compensation lists with the rewards and stays, as a notice, once claimed.
    g.placements[MAIL_COMPENSATION_ENC_TYPE] = {kRewardGroup, kKeepAsNotice};
    return g;
  }();
  return kGroups;
}

void Mailbox::initConfig() {
  mailLst_.emplace();
  unReadNum_ = 0;
}

// A request that waits keeps waiting: its reply applies to the reloaded
// mailbox (the return to the login screen ends it with its owner).
void Mailbox::clear() {
  // initConfig zeroes the unread count; the reset then marks the mailbox as not loaded, so the
  // next init takes its list as a first one. No deletion or unread event is posted.
  initConfig();
  mailLst_.reset();
}

void Mailbox::init(const nlohmann::json& envelopes) {
  // Must be read before initConfig, which makes the mailbox count as loaded. A null list on first
  // use therefore leaves a loaded, empty mailbox.
  const bool firstUse = !mailLst_;
  if (firstUse) initConfig();
  if (envelopes.is_null()) return;
  if (!envelopes.is_array()) {
    logError("MailM: the mail list is not a list; nothing added");
    return;
  }
  size_t seen = 0;
  for (const auto& envelope : envelopes) {
    // Counts every envelope looked at, also those skipped as already held or unreadable.
    if (++seen > kMaxEnvelopes) {
      logError("MailM: the mail list holds more than %zu mails; the rest are not read", kMaxEnvelopes);
      break;
    }
    if (!firstUse) {
      // A loaded mailbox takes only mails it does not hold yet.
      const nlohmann::json* base = objectAt(envelope, "BaseIf");
      auto id = base ? platform::intValue(base->value("MailID", nlohmann::json())) : std::nullopt;
      // The held mail stays, with the read and attachment state it has gained here. On a first
      // load this test is not made, and of two mails with one id the later replaces the earlier in
      // addMail.
      if (id && mailLst_->count(*id)) continue;
    }
    addMailData(envelope);
  }
}

void Mailbox::onModData(const nlohmann::json& modData) {
  const nlohmann::json* list = nullptr;
  if (modData.is_object())
    if (auto it = modData.find("MailLst"); it != modData.end() && it->is_array()) list = &*it;
  // Checked before clear, so that unusable module data does not empty a filled mailbox.
  if (!list) {
    logError("MailM: the mailbox's module data carries no mail list; the mailbox stays");
    return;
  }
  clear();
  init(*list);
}

// False means the whole envelope was dropped. An unusable attachment costs only that attachment,
// and the mail is still added with the others.
bool Mailbox::addMailData(const nlohmann::json& envelope) {
  ServerFieldReader r("mail envelope");
  if (!envelope.is_object()) {
    logError("MailM: a mail envelope is not a record; skipped");
    return false;
  }
  const auto kind = r.whole(envelope, "MailType", INT32_MIN, INT32_MAX);
  const nlohmann::json* baseIf = objectAt(envelope, "BaseIf");
  const nlohmann::json* mailIf = objectAt(envelope, "MailIf");
  const nlohmann::json* innerBase = mailIf ? objectAt(*mailIf, "BaseIf") : nullptr;
  const nlohmann::json* cdt = mailIf ? objectAt(*mailIf, "MailCdt") : nullptr;
  const nlohmann::json* encIf = mailIf ? objectAt(*mailIf, "EncIf") : nullptr;

  // A missing or unreadable kind becomes 0 and takes the last branch. Each branch chooses where
  // the base record lies, which fields join it and whether attachments are read.
  const int k = static_cast<int>(kind.valueOr(0));
  const nlohmann::json* base = nullptr;
  nlohmann::json record;
  const nlohmann::json* attachments = nullptr;
  using namespace luaDefine;
  if (k == 1) {
    // For this kind MailIf may itself be the base record, and no attachments are read.
    base = baseIf ? baseIf : mailIf;
    if (base) record = *base;
  } else if (k == 2 || k == 3) {
    base = baseIf ? baseIf : innerBase;
    if (base) record = *base;
    // Kind 3 is kind 2 plus the two ranks, which Mail::init reads from the flat record.
    if (k == 3) {
      mergeField(record, cdt, "PreRank");
      mergeField(record, cdt, "PostRank");
    }
    attachments = encIf;
  } else if (k == 8 || k == MAIL_UNION_OP_ID) {
    base = baseIf;
    if (base) record = *base;
    // Merged over the base, so a field of MailIf wins over one of the same name in BaseIf.
    mergeFields(record, mailIf);
  } else if (k == MAIL_WORLDBOSS_RANK_ID) {
    base = baseIf;
    if (base) record = *base;
    mergeFields(record, mailIf);
    // Comes after the merge, so the WBRank of MailCdt wins over one in MailIf.
    mergeField(record, cdt, "WBRank");
    attachments = encIf;
  } else if (k == MAIL_WORLDBOSS_KILLBOSS_ID || k == MAIL_FBSHARE_ID || k == MAIL_SKY_DAY_RANK_ID ||
             k == MAIL_SKY_WEEK_RANK_ID) {
    base = baseIf;
    if (base) record = *base;
    mergeFields(record, mailIf);
    attachments = encIf;
  } else {
    // Every field of MailCdt joins the record here, where Mail::getContent later finds the values
    // for its type.
    base = baseIf ? baseIf : innerBase;
    if (base) record = *base;
    mergeFields(record, cdt);
    attachments = encIf;
  }
  if (!base) {
    r.fault("BaseIf", "no base record for its kind");
    r.logFaults();
    return false;
  }
  const auto mailId = r.whole(record, "MailID", INT64_MIN, INT64_MAX);
  const auto typeId = r.whole(record, "TypeID", INT32_MIN, INT32_MAX);
  if (!mailId.present() || !typeId.present()) {
    // Only plain absence is written down by hand; an invalid field is left to the reader. The
    // attachment fields below follow the same pattern.
    if (!mailId.invalid() && !mailId.present()) r.fault("MailID", "absent");
    if (!typeId.invalid() && !typeId.present()) r.fault("TypeID", "absent");
    r.logFaults();
    return false;
  }

  auto mail = std::make_shared<Mail>();
  // The record is given away here; attachments still points into the envelope and stays valid.
  mail->init(std::move(record));
  if (attachments) {
    if (const nlohmann::json* list = r.list(*attachments, "EncInfo", kMaxAttachments)) {
      for (const auto& entry : *list) {
        if (!entry.is_object()) {
          r.fault("EncInfo", "an entry that is not a record");
          continue;
        }
        const auto id = r.whole(entry, "ID", INT32_MIN, INT32_MAX);
        if (!id.present() || *id.value == 0) continue;  // an empty entry
        // An amount of 0 is accepted. The upper bound is also what getAllEncLst needs to add
        // amounts without overflow.
        const auto amount = r.whole(entry, "Param1", 0, kMaxMailAmount);
        if (!amount.present()) {
          if (amount.absent()) r.fault("Param1", "absent");
          continue;
        }
        // For an item Param2 is the goods id and must be at least 1. For other kinds any whole
        // number is kept, and an absent one becomes 0.
        const int64_t lo = *id.value == ERK_Item ? 1 : INT64_MIN;
        const int64_t hi = *id.value == ERK_Item ? INT32_MAX : INT64_MAX;
        const auto goods = r.whole(entry, "Param2", lo, hi);
        if (*id.value == ERK_Item && !goods.present()) {
          if (goods.absent()) r.fault("Param2", "no goods id");
          continue;
        }
        mail->addEnc(static_cast<int>(*id.value), goods.valueOr(0), *amount.value);
      }
    }
  }
  r.logFaults();
  // Stored after its attachments are in, because addMail announces the mail.
  addMail(mail);
  // Kind 1 brings no attachments, so addEnc never set a state. With the state unset a compensation
  // mail would match neither group entry (0 for rewards, 1 for notices) and show in no list.
  if (mail->getTypeID() == MAIL_COMPENSATION_ENC_TYPE && k == 1) mail->setEncReadState(1);
  return true;
}

void Mailbox::addMail(MailPtr mail) {
  if (!mailLst_) initConfig();
  // A mail with the same id leaves first and takes its unread mark along: replacing an unread mail
  // by an unread one moves the count from 1 to 0 and back to 1.
  delMailByID(mail->getMailID(), true);
  if (mail->getReadState() == 0) changeUnread(+1);
  (*mailLst_)[mail->getMailID()] = mail;
  postMailEvent(MAIL_ADD_NEW_LETTER, mail.get());
}

void Mailbox::delMailByID(int64_t mailId, bool notify) {
  if (!mailLst_) return;
  auto it = mailLst_->find(mailId);
  if (it == mailLst_->end()) return;
  // This reference keeps the mail alive after the erase, for the count and the event below.
  MailPtr mail = it->second;
  mailLst_->erase(it);
  if (mail->getReadState() == 0) changeUnread(-1);
  // notify governs the deletion event alone; a change of the unread count is posted in either
  // case.
  if (notify) postMailEvent(MAIL_DEL_LETTER, mail.get());
}

void Mailbox::changeUnread(int delta) {
  unReadNum_ += delta;
  postMailEvent(MAIL_UNREAD_CHANGE, nullptr);
}

void Mailbox::setReadState(Mail& mail, int state) {
  // The state is compared before and after, so marking a read mail as read again leaves the count
  // alone, though the mail still sends its own event.
  const bool wasUnread = mail.getReadState() == 0;
  mail.setReadState(state);
  const bool unread = mail.getReadState() == 0;
  if (!mailLst_ || !mailLst_->count(mail.getMailID())) return;  // not one of ours: no count
  if (wasUnread && !unread) changeUnread(-1);
  else if (!wasUnread && unread) changeUnread(+1);
}

Mailbox::MailPtr Mailbox::getMail(int64_t mailId) const {
  if (!mailLst_) return nullptr;
  auto it = mailLst_->find(mailId);
  return it == mailLst_->end() ? nullptr : it->second;
}

Mailbox::Placement Mailbox::readGroupChange(int typeID) {
  const auto& placements = groups().placements;
  auto it = placements.find(typeID);
  // A type without a placement is treated as a notice that stays after a claim.
  return it == placements.end() ? Placement{kNoticeGroup, kKeepAsNotice} : it->second;
}

std::vector<Mailbox::MailPtr> Mailbox::getSortLstByGroupID(int group) const {
  std::vector<MailPtr> out;
  if (!mailLst_ || (group != kRewardGroup && group != kNoticeGroup)) return out;
  const auto& entries = Mailbox::group(group);
  for (const auto& stored : *mailLst_) {
    const MailPtr& mail = stored.second;
    const int type = mail->getTypeID();
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [type](const GroupEntry& e) { return e.typeID == type; });
    bool in = false;
    // An entry without a state takes the mail in any state; one with a state needs an exact match,
    // which an unset attachment state fails.
    if (entry != entries.end()) in = !entry->encReadState || mail->getEncReadState() == entry->encReadState;
    else if (!hasPlacement(mail->getTypeID())) in = group == kNoticeGroup;  // a type new to the client
    if (in) out.push_back(mail);
  }
  // Newest first; mails with the same send time keep the order in which mailLst_ gave them.
  std::stable_sort(out.begin(), out.end(),
                   [](const MailPtr& a, const MailPtr& b) { return a->getSendTime() > b->getSendTime(); });
  return out;
}

std::vector<MailEnc> Mailbox::getAllEncLst() const {
  std::vector<MailEnc> out;
  if (!mailLst_) return out;
  // Both map a key to its position in out. They are separate because a goods id may equal the
  // number of a resource kind.
  std::map<int64_t, size_t> items, kinds;
  for (const auto& [id, mail] : *mailLst_) {
    for (const MailEnc& e : mail->getEncLst()) {
      auto& index = e.ERK_ID == ERK_Item ? items : kinds;
      const int64_t key = e.ERK_ID == ERK_Item ? e.item_ID : e.ERK_ID;
      auto [it, fresh] = index.emplace(key, out.size());
      // Starts at 0, as the amount is added just below. Kinds other than items are summed under
      // one entry, so their Param2 is dropped.
      if (fresh) out.push_back(MailEnc{e.ERK_ID, e.ERK_ID == ERK_Item ? e.item_ID : 0, 0});
      MailEnc& total = out[it->second];
      // Compared by subtraction so that the sum cannot overflow. If the cap were 100, a total of
      // 70 and an amount of 40 would give 70 > 60 and stay at 100.
      total.num = total.num > kMaxMailAmount - e.num ? kMaxMailAmount : total.num + e.num;
    }
  }
  return out;
}

std::vector<Mailbox::RewardEntry> Mailbox::getSortEncLst(Mail* mail) const {
  std::vector<MailEnc> totals;
  // With a mail, the sort below reorders that mail's own attachment list; with null it works on
  // the totals held in this call.
  std::vector<MailEnc>& list = mail ? mail->getEncLst() : (totals = getAllEncLst());
  std::stable_sort(list.begin(), list.end(), [](const MailEnc& a, const MailEnc& b) { return a.ERK_ID < b.ERK_ID; });
  std::vector<RewardEntry> out;
  std::optional<size_t> itemEntry;
  for (const MailEnc& e : list) {
    if (e.ERK_ID == ERK_Item) {
      if (!itemEntry) {
        // Kept as an index because out may move its entries as it grows. All items share this one
        // entry: a coin and two items give two entries, the second holding both items.
        itemEntry = out.size();
        out.push_back(RewardEntry{ERK_Item, 0, 0, {}});
      }
      out[*itemEntry].items.push_back(RewardItem{e.item_ID, e.num});
    } else {
      // Other kinds are not summed here, so two coin attachments of one mail give two entries.
      out.push_back(RewardEntry{e.ERK_ID, e.num, e.item_ID, {}});
    }
  }
  return out;
}

// ---- the exchange with the server ----

void Mailbox::receiveFromServer(MsgOwner* owner) {
  if (!NetworkM || !owner) return;
  NetworkM->registerMsg(
      MsgID::msgid_P_MAIL_NOTIFY,
      guarded(alive_,
              [this](int32_t, uint32_t, int32_t, MsgData& body) {
                // The pushed body wraps the envelope in a field MailIf; the envelope may hold a
                // MailIf of its own, which addMailData reads.
                const nlohmann::json* envelope = objectAt(body, "MailIf");
                if (!envelope) {
                  logError("MailM: a pushed mail carries no MailIf; ignored");
                  return;
                }
                // A mail pushed before the first load makes the mailbox count as loaded, so a
                // later init skips the ids it already holds.
                if (!mailLst_) initConfig();
                addMailData(*envelope);
              }),
      owner);
}

bool Mailbox::readPending() const {
  // A request stops blocking new ones when its owner is gone or its reply handler is no longer
  // registered, so a lost reply does not lock the mailbox for good.
  return pending_ && !pending_->owner.expired() && NetworkM && NetworkM->hasHandler(MsgID::msgid_P_MAIL_READ_ACK);
}

// True means the request was handed to the network. onDone runs after a reply without an error,
// and not when the reply carries one. With all == 1 the mail id is ignored.
bool Mailbox::callToServer(std::optional<int64_t> mailId, int all, std::function<void()> onDone, MsgOwner* owner) {
  if (readPending()) {
    logError("MailM: a read request is still waiting for its reply; this one is not sent");
    return false;
  }
  if (!owner || !NetworkM) {
    logError("MailM: a read request without an owner is not sent");
    return false;
  }
  const bool collectAll = all == 1;
  if (!collectAll && !mailId) {
    logError("MailM: a read request names no mail; not sent");
    return false;
  }
  // Set before the send, so that a reply finds the request however soon it comes. The owner's life
  // is followed through the token; the plain pointer is just passed on to the network calls.
  pending_ = Pending{collectAll ? std::nullopt : mailId, collectAll, std::move(onDone), owner->ownerToken().watch(),
                     owner};
  NetworkM->registerMsg(
      MsgID::msgid_P_MAIL_READ_ACK,
      guarded(alive_, [this](int32_t, uint32_t, int32_t, MsgData& reply) { onReadReply(reply); }), owner, true);
  MsgData body = collectAll ? MsgData{{"Type", 1}} : MsgData{{"MailID", *mailId}, {"Type", 0}};
  NetworkM->sendMsg(MsgID::msgid_P_MAIL_READ_REQ, body);
  return true;
}

void Mailbox::onReadReply(const nlohmann::json& reply) {
  if (!pending_ || pending_->owner.expired()) {
    pending_.reset();
    logError("MailM: a read reply that no request waits for is ignored");
    return;
  }
  ServerFieldReader r("mail read reply");
  const auto code = r.whole(reply, "ErrCode", INT32_MIN, INT32_MAX);
  // An absent ErrCode counts as 0, success; an unreadable one is an error without a number.
  if (code.invalid() || code.valueOr(0) != 0) {
    // The handler takes errors only to end the wait; the prompt is the usual one.
    std::optional<int> errCode;
    if (code.present()) errCode = static_cast<int>(*code.value);
    // Copied out first, because the reset destroys the request that holds it.
    const MsgOwner* owner = pending_->ownerId;
    pending_.reset();
    r.logFaults();
    if (NetworkM) NetworkM->showReplyError(errCode, owner);
    return;
  }
  // The request is taken out and the wait ended before anything else happens, so that onDone may
  // start a new request.
  Pending request = std::move(*pending_);
  pending_.reset();
  // Has to come before onDone: a request made there registers this message again, and a later
  // removal would take the new handler away.
  if (NetworkM) NetworkM->unregisterMsg(MsgID::msgid_P_MAIL_READ_ACK, request.ownerId);

  const auto readType = r.whole(reply, "ReadType", INT32_MIN, INT32_MAX);
  // Looked up anew, since the mail may have been deleted or replaced while the request waited.
  MailPtr mail = request.mailId ? getMail(*request.mailId) : nullptr;
  const nlohmann::json* rewards = nullptr;
  // ReadType 1 marks the mail as read; 2 is a claim, which also carries the rewards.
  if (readType.valueOr(0) == 1) {
    if (mail) setReadState(*mail, 1);
  } else if (readType.valueOr(0) == 2) {
    // The key is EncIF here, while envelopes use EncIf; JSON keys are case-sensitive.
    if (const nlohmann::json* readIf = r.object(reply, "ReadIf")) rewards = objectAt(*readIf, "EncIF");
    else r.fault("ReadIf", "absent from a claim; no reward applies");
    if (request.all) {
      mailsFilter();
    } else if (mail) {
      // Marking as read lowers the unread count once; delMailByID then finds a read mail and
      // leaves the count alone. No deletion event is posted on this path.
      setReadState(*mail, 1);
      mail->delAllEnc();
      if (readGroupChange(mail->getTypeID()).TO == kRemoveOnClaim) delMailByID(mail->getMailID(), false);
    }
  }
  if (request.mailId && !mail) logInfo("MailM: mail %lld left the mailbox before its reply", static_cast<long long>(*request.mailId));

  bool applied = false;
  // Does not depend on the mail: rewards of a claim apply even if the mail has left the mailbox
  // meanwhile.
  if (rewards)
    if (const nlohmann::json* list = r.list(*rewards, "EncInfo", kMaxAttachments))
      for (const auto& record : *list) applyReward(record, applied);
  r.logFaults();
  // One sound for the whole reply, however many records applied.
  if (applied && Audio) {
    auto city = screenGlobals().MaincityUIC.lock();
    Audio->playSound(kGatherSound, city.get(), false);
  }
  // Runs last, so the callback sees the changed mails and the player's new totals.
  if (request.onDone) request.onDone();
}

// A claimed record is the player record's reward record (setEncourage), read
// here first against the mailbox's own rules: its totals are whole and never
// negative, and stamina takes its refill countdown from Param2.
void Mailbox::applyReward(const nlohmann::json& record, bool& applied) {
  // applied is set to true and never back to false, so one flag can serve all records of a reply.
  ServerFieldReader r("mail reward record");
  const auto id = r.whole(record, "ID", INT32_MIN, INT32_MAX);
  if (!id.present() || *id.value == 0) {
    r.logFaults();
    return;
  }
  const int kind = static_cast<int>(*id.value);
  // Asked before CurValue is read, so a kind that is not applied gives this log line and no field
  // faults.
  if (!PlayerRecord::rewardKindApplied(kind)) {
    logInfo("MailM: a claimed reward of kind %d is not applied by the mailbox", kind);
    return;
  }
  const auto cur = r.whole(record, "CurValue", 0, kMaxMailAmount);
  if (!cur.present()) {
    if (cur.absent()) r.fault("CurValue", "absent");
    r.logFaults();
    return;
  }
  PlayerRecord* player = Player.tryGet();
  if (!player) {
    logInfo("MailM: a claimed reward of kind %d finds no player record", kind);
    return;
  }
  // A missing countdown is set as 0.
  if (kind == ERK_Vit) player->setVitRefrCD(r.whole(record, "Param2", 0, INT64_MAX).valueOr(0));
  r.logFaults();
  if (player->setEncourage(record)) applied = true;
  else logInfo("MailM: a claimed reward of kind %d changed nothing", kind);
}

void Mailbox::mailsFilter() {
  if (!mailLst_) return;
  const TimeEvent* clock = TimeEventM.tryGet();
  const int64_t now = clock ? clock->getTimes() : 0;
  std::vector<int64_t> ids;
  // The ids are copied because delMailByID erases from the map during the loop below.
  for (const auto& [id, mail] : *mailLst_) ids.push_back(id);
  for (int64_t id : ids) {
    MailPtr mail = getMail(id);
    // A mail may have gone since the ids were copied, for instance through a listener of an
    // earlier event.
    if (!mail) continue;
    // Applies to every mail, with or without attachments. It sets the attachment state to 1, which
    // moves a compensation mail from the rewards to the notices.
    mail->delAllEnc();
    // A mail that is kept after a claim still goes when its end time, converted by the clock, is
    // at or before now. Without a clock no mail is removed for its age.
    const Placement placement = readGroupChange(mail->getTypeID());
    if (placement.TO == kRemoveOnClaim) {
      delMailByID(id, true);
    } else if (placement.TO == kKeepAsNotice && clock && clock->getServTZTimes(mail->getEndTime()) <= now) {
      delMailByID(id, true);
    }
  }
}

}  // namespace orv::app
