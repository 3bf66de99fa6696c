#pragma once
// One system mail: the record the mailbox builds from a server envelope, its
// attachments, its read state and its attachment state. The texts the player
// reads come from the mail template of its type in the build's language, the
// mail's per-type values put into the body as plain text; a type without a
// template shows the title, sender and body the server wrote.
//
// A mail is also a small event source: the mailbox rows listen to it and
// redraw when it is read or its attachments are claimed. Listeners are held
// by id; one removed during a dispatch is not called after its removal.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// One attachment: a resource kind (ERK_), the goods id for items (for other
// kinds whatever the server sent there) and the amount.
struct MailEnc {
  int ERK_ID = 0;
  int64_t item_ID = 0;
  int64_t num = 0;
  bool operator==(const MailEnc&) const = default;
};

class Mail {
 public:
  static constexpr std::string_view READ_EVENT = "read_event";
  static constexpr std::string_view DEL_ALL_ENC_EVENT = "del_all_enc_event";
  // The payload of a dispatched event: {"name": the event name}.
  using Listener = std::function<void(const nlohmann::json& event)>;
  using ListenerId = uint64_t;

  Mail() = default;
  Mail(const Mail&) = delete;
  Mail& operator=(const Mail&) = delete;

  // Keeps every field of the base record and sets the typed fields; the
  // attachment list starts empty and the attachment state unset. Fields of
  // the wrong type read as absent.
  void init(const nlohmann::json& baseRecord);
  void init(nlohmann::json&& baseRecord);

  // ---- attachments ----
  void addEnc(int kind, int64_t itemId, int64_t num);
  // Empties the list, sets the attachment state to 1 and dispatches
  // "del_all_enc_event".
  void delAllEnc();
  std::optional<int> getEncReadState() const { return encReadState_; }
  void setEncReadState(int state) { encReadState_ = state; }
  // The list itself, in the order added (the mailbox sorts it for display).
  std::vector<MailEnc>& getEncLst() { return encLst_; }
  const std::vector<MailEnc>& getEncLst() const { return encLst_; }

  // ---- typed fields ----
  int64_t getMailID() const { return mailID_; }
  int getTypeID() const { return typeID_; }
  int64_t getSendTime() const { return sendTime_; }
  int64_t getEndTime() const { return endTime_; }
  int getReadState() const { return readState_; }
  // Sets the state and dispatches "read_event", also when it does not change.
  void setReadState(int state);
  // Every field of the base record under its own name.
  const nlohmann::json& baseData() const { return baseData_; }

  // ---- texts in the build's language ----
  std::string getTitle() const;
  std::string getSender() const;
  std::string getContent() const;
  // The same in a given language ("en" or anything else for Chinese).
  std::string getTitle(std::string_view language) const;
  std::string getSender(std::string_view language) const;
  std::string getContent(std::string_view language) const;

  // ---- per-type values: the field, or the getter's default when absent ----
  std::optional<int64_t> getPreRank() const { return preRank_; }
  std::optional<int64_t> getPostRank() const { return postRank_; }
  int64_t getSeasonID() const { return wholeOr("SeasonID", 0); }
  int64_t getLvlGroup() const { return wholeOr("LvlGroup", 0); }
  int64_t getSection() const { return wholeOr("Section", 0); }
  int64_t getGrade() const { return wholeOr("Grade", 0); }
  int64_t getRank() const { return wholeOr("Rank", 0); }
  int64_t getScore() const { return wholeOr("Score", 0); }
  int64_t getGdStartT() const { return wholeOr("GdStartT", 0); }
  int64_t getGdTime() const { return wholeOr("GdTime", 0); }
  int64_t getRobTime() const { return wholeOr("RobTime", 0); }
  int64_t getReTime() const { return wholeOr("ReTime", 0); }
  int64_t getEscortTime() const { return wholeOr("EscortTime", 0); }
  int64_t getEscortKind() const { return wholeOr("EscortKind", 1); }
  std::string getNickname() const;

  // A whole-number field of the base record; nothing when absent or not one.
  std::optional<int64_t> whole(std::string_view key) const;
  // A text field; nothing when absent or not a text.
  std::optional<std::string> text(std::string_view key) const;

  // ---- the mail's own events ----
  ListenerId addEventListener(std::string_view name, Listener listener);
  void removeEventListener(ListenerId id);
  size_t listenerCount() const { return listeners_.size(); }

  // The date text of a server time, in the server's zone, without leading
  // zeros: 2015年6月1日9时5分, or 2015-6-1-9:5 in English.
  static std::string dateText(int64_t serverSecs, std::string_view language);

 private:
  int64_t wholeOr(std::string_view key, int64_t fallback) const { return whole(key).value_or(fallback); }
  void dispatchEvent(std::string_view name);

  nlohmann::json baseData_ = nlohmann::json::object();
  int64_t mailID_ = 0;
  int typeID_ = 0;
  std::string title_, content_, sender_;
  int readState_ = 0;
  int64_t sendTime_ = 0;
  int64_t endTime_ = 0;
  std::optional<int64_t> preRank_, postRank_;
  std::optional<int> encReadState_;
  std::vector<MailEnc> encLst_;

  struct ListenerEntry {
    std::string name;
    Listener fn;
  };
  std::map<ListenerId, ListenerEntry> listeners_;
  ListenerId nextListener_ = 1;
  // A body that lacked a value it shows says so once.
  mutable bool missingLogged_ = false;
};

}  // namespace orv::app
