/*
 * Turns one mail record into the typed fields, texts and events of a mail. init must run first: it
 * keeps the whole JSON record and empties the attachments, so addEnc and setEncReadState belong
 * after it. Per-type values are read from the kept record when a text is asked for. getContent
 * gathers them by type and puts them by position into the body of the template row; title and
 * sender come from the same row. delAllEnc and setReadState change the mail first and then call
 * the listeners.
 */
#include "app/models/mail/Mail.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/escort/EscortViewProp.h"
#include "app/props/core/LangPair.h"
#include "app/props/goodsprop.h"
#include "app/props/ladderlvlgroupprop.h"
#include "app/props/laddersectiongradeprop.h"
#include "app/props/mailcontentprop.h"
#include "base/Log.h"
#include "native/QzDateTime.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using props::JoinedTemplate;

std::string_view buildLanguage() { return props::languageIsEnglish() ? "en" : "cn"; }
bool english(std::string_view language) { return language == "en"; }

// One value of a body: its text, or the field that was wanted and absent.
struct MailValue {
  std::string text;
  // Null for a usable value, else the record field to name in the log. The pointer is kept as it
  // is, so it has to outlive the value; the callers pass string literals.
  const char* missing = nullptr;
};

MailValue given(std::string text) { return MailValue{std::move(text), nullptr}; }
MailValue lacking(const char* field) { return MailValue{std::string(), field}; }

// The social word of a like, share or invite mail.
std::optional<std::string_view> socialWord(std::optional<int64_t> sType) {
  // Indexed by SType - 1: SType 2 reads kWords[1], 分享. A missing SType or one outside 1 to 3 gives
  // no word, and the texts stay as the template has them.
  static constexpr std::array<std::string_view, 3> kWords = {"点赞", "分享", "邀请"};
  if (!sType || *sType < 1 || *sType > 3) return std::nullopt;
  return kWords[static_cast<size_t>(*sType - 1)];
}

// The search goes on behind the inserted text, so a replacement that contains the searched word is
// not replaced again. The searched word must not be empty, since an empty one is found at every
// position and the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// atoi drops leading zeros, so "06" becomes 6, and a text that starts with no number gives 0.
int fieldNumber(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

void Mail::init(const nlohmann::json& baseRecord) { init(nlohmann::json(baseRecord)); }

// May be called again on the same mail: attachments, their state and the once-only log flag start
// over, while the listeners stay and no event goes out.
void Mail::init(nlohmann::json&& baseRecord) {
  // A record that is not an object becomes an empty one, because value() and the writes by key
  // below throw on other JSON types.
  baseData_ = baseRecord.is_object() ? std::move(baseRecord) : nlohmann::json::object();
  mailID_ = whole("MailID").value_or(0);
  typeID_ = static_cast<int>(platform::intValue(baseData_.value("TypeID", nlohmann::json()), INT_MIN, INT_MAX)
                                 .value_or(0));
  title_ = text("Title").value_or("");
  content_ = text("Content").value_or("");
  sender_ = text("Sender").value_or("");
  // Folded to 0 or 1, and a missing field counts as unread. The mailbox's unread count tests for
  // exactly 0.
  readState_ = whole("ReadState").value_or(0) != 0 ? 1 : 0;
  sendTime_ = whole("SendTime").value_or(0);
  endTime_ = whole("EndTime").value_or(0);
  // The ranks stay optional so that getContent can tell an absent rank from a rank of 0.
  preRank_ = whole("PreRank");
  postRank_ = whole("PostRank");
  encLst_.clear();
  encReadState_.reset();
  missingLogged_ = false;
  // The typed fields stand beside the received ones, as the record keeps them.
  baseData_["mailID"] = mailID_;
  baseData_["typeID"] = typeID_;
  baseData_["title"] = title_;
  baseData_["content"] = content_;
  baseData_["sender"] = sender_;
  baseData_["readState"] = readState_;
  baseData_["sendTime"] = sendTime_;
  baseData_["endTime"] = endTime_;
}

std::optional<int64_t> Mail::whole(std::string_view key) const {
  auto it = baseData_.find(key);
  if (it == baseData_.end()) return std::nullopt;
  return platform::intValue(*it);
}

std::optional<std::string> Mail::text(std::string_view key) const {
  auto it = baseData_.find(key);
  if (it == baseData_.end()) return std::nullopt;
  return platform::stringValue(*it);
}

std::string Mail::getNickname() const { return text("Nickname").value_or(""); }

// Sets the attachment state back to 0 whatever it was, so a caller that wants another state sets
// it after the last addEnc.
void Mail::addEnc(int kind, int64_t itemId, int64_t num) {
  encLst_.push_back(MailEnc{kind, itemId, num});
  encReadState_ = 0;
}

void Mail::delAllEnc() {
  // List and state change before the event, so a listener that redraws already sees no attachments
  // and state 1. The event goes out even when the list was empty.
  encLst_.clear();
  encReadState_ = 1;
  dispatchEvent(DEL_ALL_ENC_EVENT);
}

// Stores the state as given, without the folding to 0 or 1 that init does. It does not touch the
// mailbox's unread count; for a mail held there, Mailbox::setReadState is the call that keeps both
// in step.
void Mail::setReadState(int state) {
  readState_ = state;
  // The copy in the record follows the member; the received "ReadState" keeps its first value.
  baseData_["readState"] = readState_;
  dispatchEvent(READ_EVENT);
}

// ---- events ----

Mail::ListenerId Mail::addEventListener(std::string_view name, Listener listener) {
  // Ids count upwards and are not reused, so an old id cannot remove a later listener, and the
  // map's order by id calls listeners in the order they were added.
  const ListenerId id = nextListener_++;
  listeners_.emplace(id, ListenerEntry{std::string(name), std::move(listener)});
  return id;
}

void Mail::removeEventListener(ListenerId id) { listeners_.erase(id); }

void Mail::dispatchEvent(std::string_view name) {
  const nlohmann::json payload{{"name", name}};
  // Listeners may remove themselves or others while the event goes round.
  std::vector<ListenerId> ids;
  // The matching ids are collected before anything is called, because a listener that erases
  // entries would break a running walk over the map. A listener added during the round is first
  // called at the next event.
  for (const auto& [id, entry] : listeners_)
    if (entry.name == name) ids.push_back(id);
  for (ListenerId id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    Listener fn = it->second.fn;  // the listener may remove itself while it runs
    // An empty std::function would throw when called.
    if (fn) fn(payload);
  }
}

// ---- texts ----

std::string Mail::dateText(int64_t serverSecs, std::string_view language) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (const TimeEvent* clock = TimeEventM.tryGet()) {
    year = fieldNumber(clock->getYearByTimes(serverSecs));
    month = fieldNumber(clock->getMonthByTimes(serverSecs));
    day = fieldNumber(clock->getDayByTimes(serverSecs));
    hour = fieldNumber(clock->getHourByTimes(serverSecs));
    minute = fieldNumber(clock->getMinByTimes(serverSecs));
  } else {
    // Without the game clock the date is split by CQzDateTime instead, so a text can still be
    // built.
    const CQzDateTime at(serverSecs);
    year = at.GetYear();
    month = at.GetMonth();
    day = at.GetDay();
    hour = at.GetHour();
    minute = at.GetMinute();
  }
  auto n = [](int v) { return std::to_string(v); };
  if (english(language)) return n(year) + "-" + n(month) + "-" + n(day) + "-" + n(hour) + ":" + n(minute);
  return n(year) + "年" + n(month) + "月" + n(day) + "日" + n(hour) + "时" + n(minute) + "分";
}

std::string Mail::getTitle() const { return getTitle(buildLanguage()); }
std::string Mail::getSender() const { return getSender(buildLanguage()); }
std::string Mail::getContent() const { return getContent(buildLanguage()); }

std::string Mail::getTitle(std::string_view language) const {
  const auto* row = props::mailcontentprop().getProp(typeID_);
  if (!row) return title_;
  std::string title = row->Title.pick(language);
  // With SType 1, every 分享 in the template's title becomes 点赞; getContent does the same to the
  // body.
  if (typeID_ == luaDefine::MAIL_FBSHARE_TYPE)
    if (auto word = socialWord(whole("SType"))) title = replaceAll(std::move(title), "分享", *word);
  return title;
}

std::string Mail::getSender(std::string_view language) const {
  const auto* row = props::mailcontentprop().getProp(typeID_);
  return row ? row->Sender.pick(language) : sender_;
}

// The switch lists the values in the order in which the body's positions count them, from 1, so a
// reordered list puts values in the wrong places of the text. Missing values that the body shows
// are then logged, and render fills in the texts.
std::string Mail::getContent(std::string_view language) const {
  const auto* row = props::mailcontentprop().getProp(typeID_);
  if (!row) return content_;
  const bool en = english(language);

  // The key serves twice: as the field to read and as the name logged when it is absent. The same
  // holds for words and date.
  auto number = [this](const char* key) -> MailValue {
    if (auto v = whole(key)) return given(std::to_string(*v));
    return lacking(key);
  };
  auto words = [this](const char* key) -> MailValue {
    if (auto v = text(key)) return given(*v);
    return lacking(key);
  };
  auto date = [this, language](const char* key) -> MailValue {
    if (auto v = whole(key)) return given(dateText(*v, language));
    return lacking(key);
  };
  // Takes the first attachment of the kind and does not sum. None found reads as "0", not as
  // missing, which is also what a body shows once delAllEnc has emptied the list.
  auto encAmount = [this](int kind) {
    for (const MailEnc& e : encLst_)
      if (e.ERK_ID == kind) return given(std::to_string(e.num));
    return given("0");
  };
  auto rankName = [this, language]() -> MailValue {
    const int64_t section = getSection(), grade = getGrade();
    // Checked before the cast to int, since a larger number would be cut and could name the wrong
    // row.
    const bool fits = section >= INT_MIN && section <= INT_MAX && grade >= INT_MIN && grade <= INT_MAX;
    const auto* rank =
        fits ? props::laddersectiongradeprop().getProp(static_cast<int>(section), static_cast<int>(grade)) : nullptr;
    if (!rank) return lacking("Section/Grade");
    return given(rank->Desc.pick(language));
  };
  auto levelRange = [this]() -> MailValue {
    const int64_t group = getLvlGroup();
    // An absent LvlGroup reads as 0, falls outside the range and so ends as a missing value.
    const auto* row = group >= 1 && group <= props::LadderLvlGroupProp::kGroups
                          ? props::ladderlvlgroupprop().getProp(static_cast<int>(group))
                          : nullptr;
    if (!row) return lacking("LvlGroup");
    return given(std::to_string(row->BeginLvl) + "-" + std::to_string(row->EndLvl));
  };
  auto typedRank = [](const std::optional<int64_t>& v, const char* key) {
    return v ? given(std::to_string(*v)) : lacking(key);
  };

  std::vector<MailValue> values;
  switch (typeID_) {
    case MAIL_LADDER_LEIJI_ENC_TYPE:
      // Season, score and rank come from getters that default to 0, so their absence shows as 0
      // and is not logged.
      values = {given(std::to_string(getSeasonID())), rankName(), given(std::to_string(getScore())), levelRange(),
                given(std::to_string(getRank()))};
      break;
    case MAIL_LADDER_BREAK_ENC_TYPE: values = {given(std::to_string(getSeasonID())), rankName()}; break;
    case MAIL_MSHOP_GUARD_ENC_TYPE: {
      const int64_t secs = getGdTime();
      // Whole minutes, a started one counting in full.
      const int64_t minutes = secs > 0 ? secs / 60 + (secs % 60 != 0 ? 1 : 0) : secs / 60;
      values = {date("GdStartT"), given(std::to_string(minutes))};
      break;
    }
    case MAIL_MSHOP_RE_ENC_TYPE:
      values = {words("Nickname"), date("RobTime"), encAmount(ERK_Coin), encAmount(ERK_Gold), date("ReTime")};
      break;
    case MAIL_MSHOP_GUARD_HALF_ENC_TYPE:
      values = {words("Nickname"), date("RobTime"), encAmount(ERK_Coin), encAmount(ERK_Gold)};
      break;
    case MAIL_ESCORT_ENC_TYPE: {
      // An absent kind reads as 1, so just a kind without a name counts as missing.
      auto name = EscortViewProp::getCNByType(getEscortKind(), language);
      values = {name ? given(*name) : lacking("EscortKind"), date("EscortTime")};
      break;
    }
    case MAIL_MSHOP_BE_RE_TYPE: values = {words("Nickname"), date("ReTime")}; break;
    case luaDefine::MAIL_QUIT_UNION_TYPE:
    case luaDefine::MAIL_DISS_UNION4CM_TYPE: values = {date("OPTime"), words("UnionN")}; break;
    case luaDefine::MAIL_DISS_UNION_TYPE: values = {date("OPTime"), words("UnionN"), words("ChairmanN")}; break;
    case luaDefine::MAIL_DEMISE_UNION_TYPE:
    case luaDefine::MAIL_PROMOTION_UNION_TYPE:
    case luaDefine::MAIL_DEMOTION_UNION_TYPE:
    case luaDefine::MAIL_KICKOUT_UNION_TYPE: values = {date("OPTime"), words("ChairmanN"), words("UnionN")}; break;
    case luaDefine::MAIL_UNION_ENC_TYPE: {
      // Flag comes as a number or as a numeric text.
      std::optional<int64_t> flag = whole("Flag");
      if (!flag)
        if (auto t = text("Flag")) {
          int64_t v = 0;
          const auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), v);
          // The whole text must be a number: "1" sets the flag, "1a" leaves it empty.
          if (ec == std::errc{} && end == t->data() + t->size()) flag = v;
        }
      // An empty flag does not equal 1, so a missing or unreadable Flag gives 昨日.
      const char* word = flag == 1 ? "今日" : "昨日";
      values = {given(LangM().lookup(word, en ? "en" : "cn")), number("Liveness"), number("ConV"),
                number("EncMedal")};
      break;
    }
    case luaDefine::MAIL_UNION_MCRY_TYPE: values = {words("UnionN")}; break;
    // These types pass no values to their body.
    case luaDefine::MAIL_EVIL_ENC_TYPE:
    case luaDefine::MAIL_LEIJI_RECHARGE_TYPE:
    case luaDefine::MAIL_RECHARGE_BACK_TYPE:
    case luaDefine::MAIL_WORLDBOSS_KILLBOSS_TYPE:
    case luaDefine::MAIL_FBSHARE_TYPE: break;
    case luaDefine::MAIL_UINS_KILLBOSS_TYPE:
    case luaDefine::MAIL_UINS_PASS_INLT_TYPE: values = {words("UnionN"), number("ConValue"), number("EncUMedal")}; break;
    case luaDefine::MAIL_UNION_AGOODS_TYPE: {
      std::string goodsName;
      // An absent id or one without a goods row leaves the name empty. It goes in through given,
      // so nothing is logged for it.
      if (auto id = whole("GoosID"))
        if (const auto* goods = props::goodsprop().rowOf(*id)) goodsName = goods->Name.pick(language);
      values = {words("UnionN"), given(goodsName)};
      break;
    }
    case luaDefine::MAIL_RECHARGE_REBATE_TYPE: values = {encAmount(ERK_Gold)}; break;
    case luaDefine::MAIL_WORLDBOSS_RANK_TYPE: values = {number("WBRank")}; break;
    case luaDefine::MAIL_SKY_DAY_RANK_TYPE: values = {number("Rank"), number("Score")}; break;
    case luaDefine::MAIL_SKY_WEEK_RANK_TYPE: values = {number("Rank")}; break;
    default: values = {typedRank(preRank_, "PreRank"), typedRank(postRank_, "PostRank")}; break;
  }

  const JoinedTemplate& body = row->Content.pick(language);
  std::vector<std::string> args;
  args.reserve(values.size());
  // Only the text is moved out; the missing pointer in each value is still read below.
  for (MailValue& v : values) args.push_back(std::move(v.text));
  // Only a value the body shows is missed.
  if (!missingLogged_) {
    // Positions count from 1, so position 2 looks at values[1]; a position beyond the values is
    // passed over here. A field already in the list is not added again.
    std::string lacks;
    for (const auto& part : body.parts)
      if (const auto* arg = std::get_if<JoinedTemplate::Arg>(&part))
        if (arg->position >= 1 && static_cast<size_t>(arg->position) <= values.size())
          if (const char* field = values[static_cast<size_t>(arg->position - 1)].missing)
            if (lacks.find(field) == std::string::npos) lacks += (lacks.empty() ? "" : ", ") + std::string(field);
    if (!lacks.empty()) {
      missingLogged_ = true;
      logError("Mail %lld (type %d): no usable %s for its text; shown empty or as the default",
               static_cast<long long>(mailID_), typeID_, lacks.c_str());
    }
  }
  std::string out = body.render(args);
  if (typeID_ == luaDefine::MAIL_FBSHARE_TYPE)
    if (auto word = socialWord(whole("SType"))) out = replaceAll(std::move(out), "分享", *word);
  return out;
}

}  // namespace orv::app
