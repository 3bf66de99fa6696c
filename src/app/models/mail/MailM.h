#pragma once
// The player's mailbox: every system mail the game server has delivered, the
// unread count, the two groups the mailbox shows as tabs (rewards and
// notices), and the read/claim exchange with the server, whose reply applies
// the claimed totals to the player record and the bag.
//
// The server owns the mailbox; this mirrors it. The main city loads it on
// each entry (clear, init with the reply's list) and takes the pushed mails
// (receiveFromServer); a claim goes out through callToServer.
//
// Bus events carry the mail by id: MAIL_ADD_NEW_LETTER {mail, typeID} after a
// mail has been stored, MAIL_DEL_LETTER {mail, typeID} after a stored mail was
// replaced by one of the same id or removed by a collect-all claim (not by a
// single claim: the screen removes that row itself), MAIL_UNREAD_CHANGE after
// every change of the unread count.
//
// One read request is out at a time: a second one while the first waits is
// refused (logged). The wait ends with the reply, with an error reply (the
// usual prompt; nothing changes) or when the owner of the request goes. The
// reply works on the mail id it was sent for; when that mail has gone
// meanwhile, the rewards still apply and the caller is still told.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/MsgOwner.h"
#include "app/models/mail/Mail.h"
#include "base/LifeToken.h"
#include "base/ServiceRef.h"

namespace orv::app {

class Mailbox {
 public:
  // The groups, as the mailbox's tabs.
  static constexpr int kRewardGroup = 1;
  static constexpr int kNoticeGroup = 2;
  // What becomes of a claimed mail: removed, or kept as a notice until its end.
  static constexpr int kRemoveOnClaim = 0;
  static constexpr int kKeepAsNotice = 2;
  // Envelope lists longer than this are cut there (logged).
  static constexpr size_t kMaxEnvelopes = 2000;
  static constexpr size_t kMaxAttachments = 200;
  static constexpr const char* kGatherSound = "res/common/sounds/effect/button/mailbox_gather.mp3";

  struct Placement {
    int FROM = kNoticeGroup;  // the group a newly arrived mail shows in
    int TO = kKeepAsNotice;   // what a claim does with it
  };
  struct GroupEntry {
    int typeID = 0;
    std::optional<int> encReadState;  // only mails in that attachment state
  };
  // One entry of the reward display list. Items gather in one entry (`items`);
  // every other kind is one entry per attachment or total, its amount in
  // `value` and the server's id beside it in `id` (the hero of a hero).
  struct RewardItem {
    int64_t id = 0;
    int64_t num = 0;
    bool operator==(const RewardItem&) const = default;
  };
  struct RewardEntry {
    int key = 0;
    int64_t value = 0;
    int64_t id = 0;
    std::vector<RewardItem> items;
  };
  using MailPtr = std::shared_ptr<Mail>;
  using MailMap = std::map<int64_t, MailPtr>;

  Mailbox();
  ~Mailbox();
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;

  // Loads a list of envelopes: on first use (or after clear) creates the
  // empty mailbox and adds every one; otherwise only those whose id is not
  // stored yet. Envelopes that cannot be read are skipped with a log line.
  void init(const nlohmann::json& envelopes);
  // The empty state, then not loaded: the next init is a first use. No event.
  void clear();
  // The mailbox's module-data push: ModData.MailLst replaces the mailbox.
  void onModData(const nlohmann::json& modData);

  // Takes the pushed mails under `owner` (the main city's wrapper).
  void receiveFromServer(MsgOwner* owner);
  // The read/claim request: one mail (all != 1) or every mail (all == 1,
  // mailId unused). `onDone` runs after a successful reply was applied.
  // False, with a log line, while another request waits or without an owner.
  bool callToServer(std::optional<int64_t> mailId, int all, std::function<void()> onDone, MsgOwner* owner);
  bool readPending() const;

  // ---- queries ----
  bool loaded() const { return mailLst_.has_value(); }
  // The stored mails; nothing before the first load and after clear.
  const std::optional<MailMap>& mailLst() const { return mailLst_; }
  MailPtr getMail(int64_t mailId) const;
  // The mails of a group, newest first; empty when not loaded.
  std::vector<MailPtr> getSortLstByGroupID(int group) const;
  int getUnreadNum() const { return unReadNum_; }
  // The placement of a type; a type without one keeps the notice placement.
  // The rule holds for every mailbox, so it needs none.
  static Placement readGroupChange(int typeID);
  static bool hasPlacement(int typeID) { return groups().placements.count(typeID) != 0; }
  static const std::vector<GroupEntry>& group(int group) {
    return group == kRewardGroup ? groups().rewards : groups().notices;
  }
  // What a collect-all claim would bring: one total per goods id for items,
  // one per kind for the rest (item_ID 0).
  std::vector<MailEnc> getAllEncLst() const;
  // The reward display list of a mail's attachments (the mail's own list is
  // sorted by kind in place), or without a mail of the collect-all totals.
  std::vector<RewardEntry> getSortEncLst(Mail* mail) const;

  // ---- steps (the reply handlers' and the tests') ----
  // Adds one envelope; false when it could not be read (logged).
  bool addMailData(const nlohmann::json& envelope);
  void delMailByID(int64_t mailId, bool notify = true);
  void setReadState(Mail& mail, int state);

 private:
  void initConfig();
  void addMail(MailPtr mail);
  void onReadReply(const nlohmann::json& reply);
  void mailsFilter();
  void applyReward(const nlohmann::json& record, bool& applied);
  void changeUnread(int delta);

  std::optional<MailMap> mailLst_;
  int unReadNum_ = 0;
  struct Groups {
    std::vector<GroupEntry> rewards, notices;
    std::map<int, Placement> placements;
  };
  static const Groups& groups();

  // The request that waits for its reply.
  struct Pending {
    std::optional<int64_t> mailId;
    bool all = false;
    std::function<void()> onDone;
    std::weak_ptr<void> owner;
    const MsgOwner* ownerId = nullptr;
  };
  std::optional<Pending> pending_;
  LifeToken alive_;
};

inline ServiceRef<Mailbox> MailM{"MailM"};  // 13

}  // namespace orv::app
