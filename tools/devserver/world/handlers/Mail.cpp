// The mailbox: each player's own copy of the mail fixture, made at the
// player's first entry, kept in the server's notes on the player; the
// mailbox request, the read and claim request, the mail pushed after an
// entry, once in its own period (and on the control path's "mail ACCOUNT"),
// and the mails other families send (MailBox.h).
//
// A claim adds the attachments to the player's record and answers the new
// totals. What becomes of a claimed mail follows the client's placement of
// its type: notices, announcements, the ladder season notice, the union
// notices and compensation stay (their attachments cleared) until their end
// time; every other type is removed.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "app/common/ClientConstants.h"
#include "app/common/LuaDefine.h"
#include "app/models/mail/MailM.h"
#include "platform/JsonFields.h"
#include "world/ReadExchange.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/MailBox.h"
#include "world/handlers/MailFixture.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

constexpr const char* kMailNote = "Mail";
constexpr int kErrInvalidParamMail = 53;
// How long a mail the world sends stays (the fixture's own mails say theirs).
constexpr int64_t kSentMailStaySecs = 30 * 86400;

// The period a pushed mail of a type comes in: the daily rankings (the
// arena's, the world boss's, the sky arena's day) once a server day, the sky
// arena's zone reward once a server week, any other once.
enum class MailPeriod { Day, Week, Once };
MailPeriod periodOf(int64_t typeId) {
  using namespace app::luaDefine;
  if (typeId == app::MAIL_ARENA_RANK_ENC_TYPE || typeId == MAIL_WORLDBOSS_RANK_TYPE || typeId == MAIL_SKY_DAY_RANK_TYPE)
    return MailPeriod::Day;
  if (typeId == MAIL_SKY_WEEK_RANK_TYPE) return MailPeriod::Week;
  return MailPeriod::Once;
}
// The period's number at server day `day` (days since 1970-01-01, a
// Thursday; weeks begin on a Monday).
int64_t periodNumber(MailPeriod period, int64_t day) {
  switch (period) {
    case MailPeriod::Day: return day;
    case MailPeriod::Week: return (std::max<int64_t>(day, 0) + 3) / 7;
    case MailPeriod::Once: return 0;
  }
  return 0;
}

// The client's own placement of the type decides, so that the two never
// disagree on which mails stay; a type the client does not know it keeps as
// a notice.
bool keptAfterClaim(int64_t type) {
  if (type < INT32_MIN || type > INT32_MAX) return true;
  return app::Mailbox::readGroupChange(static_cast<int>(type)).TO == app::Mailbox::kKeepAsNotice;
}

int64_t numberAt(const json& rec, const char* key) {
  if (!rec.is_object()) return 0;
  auto it = rec.find(key);
  return it == rec.end() ? 0 : platform::intValue(*it).value_or(0);
}

json* encListOf(json& envelope) {
  auto mailIf = envelope.find("MailIf");
  if (mailIf == envelope.end() || !mailIf->is_object()) return nullptr;
  auto encIf = mailIf->find("EncIf");
  if (encIf == mailIf->end() || !encIf->is_object()) return nullptr;
  auto list = encIf->find("EncInfo");
  return list != encIf->end() && list->is_array() ? &*list : nullptr;
}

// The player's mailbox, made from the fixture the first time.
json& mailboxOf(World& world, PlayerRecord& p) {
  if (!p.meta().contains(kMailNote)) {
    json lst = json::array();
    int64_t next = 1;
    if (const json* fixture = world.fixture("mail")) {
      const int64_t now = world.clock().nowSecs();
      for (const json& env : fixture->at("mails")) {
        lst.push_back(mailAt(env, now));
        next = std::max(next, numberAt(*mailBaseOf(env), "MailID") + 1);
      }
    }
    p.editMeta()[kMailNote] = {{"Lst", std::move(lst)}, {"NextID", next}};
  }
  return p.editMeta()[kMailNote];
}

// Pays a mail's attachments into `totals` (one record per kind or goods, the last total).
void claimInto(PlayerRecord& p, json& envelope, std::map<std::pair<int, int64_t>, json>& totals) {
  json* list = encListOf(envelope);
  if (!list) return;
  for (const json& e : *list) {
    const int kind = static_cast<int>(numberAt(e, "ID"));
    const int64_t amount = numberAt(e, "Param1");
    const int64_t param2 = numberAt(e, "Param2");
    if (kind == 0 || amount <= 0) continue;
    if (auto record = payReward(p, kind, amount, param2)) totals[{kind, kind == app::ERK_Item ? param2 : 0}] = *record;
  }
  list->clear();
}

json rewardList(const std::map<std::pair<int, int64_t>, json>& totals) {
  json out = json::array();
  for (const auto& [key, record] : totals) out.push_back(record);
  return out;
}

// The listing's answer: the list goes out as it is kept, not copied into a reply first.
std::string mailboxText(const json& box) {
  auto lst = box.find("Lst");
  return R"({"ErrCode":0,"MailIf":{"MailLst":)" + (lst != box.end() ? dumpBody(*lst) : std::string("[]")) + "}}";
}

void openMailbox(Exchange& ex) {
  ex.optionalWhole("Ext", INT32_MIN, INT32_MAX);
  if (ex.isMalformed()) return;
  // Reading a mailbox that exists changes nothing: no copy of the notes to undo, nothing to write.
  const json& notes = ex.player().meta();
  auto made = notes.find(kMailNote);
  ex.replyText(mailboxText(made != notes.end() ? *made : mailboxOf(ex.world(), ex.player())));
}

// The listing from the player as published, its text made once a version;
// a mailbox not made yet is the world's to make.
bool openMailboxRead(ReadExchange& ex) {
  ex.optionalWhole("Ext", INT32_MIN, INT32_MAX);
  if (ex.isMalformed()) return true;
  auto me = ex.player();
  if (!me) return false;
  std::string text = me->text("mailbox", [](const PlayerRecord& r) {
    auto box = r.meta().find(kMailNote);
    return box == r.meta().end() ? std::string() : mailboxText(*box);
  });
  if (text.empty()) return false;
  ex.replyText(std::move(text));
  return true;
}

void readMail(Exchange& ex) {
  auto type = ex.whole("Type", 0, 1);
  if (!type) return;
  PlayerRecord& p = ex.player();
  json& lst = mailboxOf(ex.world(), p)["Lst"];
  std::map<std::pair<int, int64_t>, json> totals;
  if (*type == 1) {
    const int64_t now = ex.clock().nowSecs();
    json kept = json::array();
    for (json& env : lst) {
      claimInto(p, env, totals);
      const json* base = mailBaseOf(env);
      const int64_t mailType = base ? numberAt(*base, "TypeID") : 0;
      const bool expired = base && base->contains("EndTime") && numberAt(*base, "EndTime") <= now;
      if (keptAfterClaim(mailType) && !expired) kept.push_back(std::move(env));
    }
    lst = std::move(kept);
    ex.reply({{"ReadType", 2}, {"ReadIf", {{"EncIF", {{"EncInfo", rewardList(totals)}}}}}});
    return;
  }
  auto id = ex.whole("MailID", INT64_MIN, INT64_MAX);
  if (!id) return;
  auto it = std::find_if(lst.begin(), lst.end(), [&](const json& env) {
    const json* base = mailBaseOf(env);
    return base && numberAt(*base, "MailID") == *id;
  });
  if (it == lst.end()) {
    ex.refuse(kErrInvalidParamMail);
    return;
  }
  json* base = mailBaseOf(*it);
  (*base)["ReadState"] = 1;
  json* encs = encListOf(*it);
  if (!encs || encs->empty()) {
    ex.reply({{"ReadType", 1}});
    return;
  }
  claimInto(p, *it, totals);
  if (!keptAfterClaim(numberAt(*base, "TypeID"))) lst.erase(it);
  ex.reply({{"ReadType", 2}, {"ReadIf", {{"EncIF", {{"EncInfo", rewardList(totals)}}}}}});
}

// Gives the player the fixture's pushed mail under a new id and pushes it;
// false with the reason. `oncePerPeriod`: not when the player had this
// period's one already (the control path's push always comes).
bool pushMail(World& world, int64_t playerId, bool oncePerPeriod, std::string& why) {
  const json* fixture = world.fixture("mail");
  if (!fixture || !fixture->contains("push")) {
    why = "the mail fixture has no pushed mail";
    return false;
  }
  json envelope;
  bool due = true;
  const bool written = world.changePlayer(
      playerId,
      [&](PlayerRecord& p) {
        json& box = mailboxOf(world, p);
        const int64_t now = world.clock().nowSecs();
        envelope = mailAt(fixture->at("push"), now);
        const int64_t type = numberAt(*mailBaseOf(envelope), "TypeID");
        const int64_t period = periodNumber(periodOf(type), world.clock().today());
        json& pushed = box["Pushed"];
        if (!pushed.is_object()) pushed = json::object();
        const std::string key = std::to_string(type);
        if (oncePerPeriod && pushed.contains(key) && numberAt(pushed, key.c_str()) == period) {
          due = false;
          return;
        }
        pushed[key] = period;
        const int64_t id = numberAt(box, "NextID");
        (*mailBaseOf(envelope))["MailID"] = id;
        box["NextID"] = id + 1;
        box["Lst"].push_back(envelope);
      },
      why);
  if (!written) return false;
  if (!due) {
    why = "this period's mail of its type came already";
    return false;
  }
  world.sendToPlayer(playerId, world.messages().idOf("msgid_P_MAIL_NOTIFY").value_or(0), dumpBody({{"MailIf", envelope}}));
  return true;
}

}  // namespace

json deliverMail(World& world, PlayerRecord& p, json envelope) {
  json& box = mailboxOf(world, p);
  const int64_t id = std::max<int64_t>(numberAt(box, "NextID"), 1);
  if (json* base = mailBaseOf(envelope)) (*base)["MailID"] = id;
  box["NextID"] = id + 1;
  box["Lst"].push_back(envelope);
  return envelope;
}

json rewardMail(int mailType, int typeId, int64_t now, const json& attachments, const json& conditions) {
  json mailIf{{"BaseIf",
               {{"MailID", 0},
                {"TypeID", typeId},
                {"ReadState", 0},
                {"SendTime", now},
                {"EndTime", now + kSentMailStaySecs},
                {"Title", ""},
                {"Sender", ""},
                {"Content", ""}}},
              {"EncIf", {{"EncNum", attachments.size()}, {"EncInfo", attachments}}}};
  if (conditions.is_object()) mailIf["MailCdt"] = conditions;
  return {{"MailType", mailType}, {"MailIf", std::move(mailIf)}};
}

void addMailHandlers(World& world) {
  world.on("msgid_P_OPEN_MAIL_REQ", openMailbox);
  world.onRead("msgid_P_OPEN_MAIL_REQ", openMailboxRead);
  world.on("msgid_P_MAIL_READ_REQ", readMail);
  // The mailbox is made at the first entry; a mail comes a while after each entry.
  world.onEnter([&world](int64_t playerId, bool continuing) {
    std::string why;
    if (!world.changePlayer(playerId, [&world](PlayerRecord& p) { mailboxOf(world, p); }, why))
      say("player " + std::to_string(playerId) + ": the mailbox was not made: " + why);
    if (continuing || !world.fixture("mail") || world.config().mailPushSecs < 0) return;
    world.after(world.config().mailPushSecs, [&world, playerId] {
      if (!world.inGame(playerId)) return;
      std::string reason;
      if (pushMail(world, playerId, true, reason)) say("player " + std::to_string(playerId) + ": a mail was pushed");
      else say("player " + std::to_string(playerId) + ": no mail pushed: " + reason);
    });
  });
  world.onCommand("mail", [&world](const std::vector<std::string>& args, std::string& text) {
    if (args.size() != 1) {
      text = "mail ACCOUNT";
      return false;
    }
    auto player = world.playerInGame(args[0]);
    if (!player) {
      text = "account " + args[0] + " has no session in the game";
      return false;
    }
    if (!pushMail(world, *player, false, text)) return false;
    text = "pushed a mail to account " + args[0];
    return true;
  });
}

}  // namespace orv::devserver::world
