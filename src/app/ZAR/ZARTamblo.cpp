/*
 * Carries the publisher's login, progress reports and adverts between the game and the phone. A
 * login answer is checked, its channel id is stored in the session, and its fields go on to the
 * user centre. Progress reports turn a level into a step through one table. The adverts keep their
 * last time and count in the player's stored data, so that slot must be selected before any of it
 * is read or saved.
 */
#include "app/ZAR/ZARTamblo.h"

#include <cmath>

#include "app/GameDataM.h"
#include "app/TimeEventM.h"
#include "app/common/GlobalDefine.h"
#include "app/models/Player.h"
#include "app/models/onLineBag/OnlineBagM.h"
#include "base/Log.h"
#include "platform/CJson.h"

namespace orv::app {
namespace {

// Level → progress step.
constexpr std::pair<int, int> kLvl2Step[] = {{1, 1},  {4, 2},  {8, 3},  {14, 4}, {20, 5},
                                             {25, 6}, {28, 7}, {32, 8}, {42, 9}};

// Seconds online before the first text advert of a day, and between the next ones.
constexpr int64_t kFirstTextAdSeconds = 600;
constexpr int64_t kTextAdEverySeconds = 3600;

ZARTamblo* tamblo() { return dynamic_cast<ZARTamblo*>(ZARConfig::channel()); }

// A stored number; anything else counts as 0.
int64_t storedNumber(const char* key) {
  auto v = GameDataM ? GameDataM->getDataByKey(key) : std::nullopt;
  if (!v) return 0;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_number_float()) {
    double d = v->get<double>();
    // Casting NaN or a value beyond int64_t is undefined, so both are stopped here. The bound lies
    // just under 2^53, up to which a double holds whole numbers exactly; 12.7 becomes 12.
    return std::isfinite(d) && std::fabs(d) < 9e15 ? static_cast<int64_t>(d) : 0;
  }
  return 0;
}

bool playerFile() {
  // Selects the player's slot as a side effect, so it must succeed before storedNumber or save is
  // used.
  return GameDataM && Player && GameDataM->setState(GAMEDATA_SLOT_PLAYER, Player->getID());
}

// Also false when the clock service or the player is missing; the advert methods test for those
// separately.
bool createdToday() { return TimeEventM && Player && TimeEventM->isToday(Player->getCTime()); }

// Rounds down where plain division rounds towards zero: -100 / 3600 is 0, but this gives -1.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void ZARTamblo::init4first() {
  // Once a login has been asked for, coming back here logs out before the login screen opens.
  if (haveDoLoginFlag_) logout();
  openLoginScreen();
}

void ZARTamblo::defineCallbacks(platform::PhoneBridge& phone) {
  ZARBase::defineCallbacks(phone);
  phone.setCallback("onLogin_Tambla", [](const nlohmann::json& args) {
    if (auto* p = tamblo()) p->onLogin_Tambla(phoneArgText(args, 0).value_or(""));
  });
  phone.setCallback("onLogOut_Tambla", [](const nlohmann::json&) {
    if (auto* p = tamblo()) p->onLogOut_Tambla();
  });
}

void ZARTamblo::init4Login_sdk() {
  if (!acccountSwitchCBFlag_) login_sdk();
}

void ZARTamblo::login_sdk() {
  // Set before the phone answers, so an attempt that fails counts too.
  haveDoLoginFlag_ = true;
  nativeCall("doLogin_Tamblo", nlohmann::json::array(),
             {{"login", "onLogin_Tambla"}, {"logout", "onLogOut_Tambla"}, {"stop", "onAppStop"}});
}

void ZARTamblo::onLogin_Tambla(const std::string& json) {
  auto j = CJson::decode(json);
  if (!j || !j->is_object()) {
    logError("onLogin_Tambla: the result (%zu bytes) is no record; the login failed", json.size());
    onLoginFail();
    return;
  }
  const bool android = isAndroid();
  auto text = [&](const char* key) -> std::optional<std::string> {
    auto it = j->find(key);
    if (it == j->end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
  };
  // The two platforms spell these keys differently; ChannelID is the same on both.
  auto sign = text(android ? "Sign" : "sign");
  auto uid = text(android ? "UserId" : "uid");
  auto token = text(android ? "Token" : "token");
  auto expire = text(android ? "TokenExpire" : "tokenExpire");
  auto channel = text("ChannelID");
  // The token must not be empty, while the user and channel need only be present. The signature
  // and expiry may be missing and are passed on as they are.
  if (!token || token->empty() || !uid || !channel) {
    logError("onLogin_Tambla: the result lacks its token, user or channel; the login failed");
    onLoginFail();
    return;
  }
  // Stored only after the checks, so a failed answer leaves the session's channel id alone.
  sessionGlobals().ChannelID = *channel;
  loginhttpreq(*channel, token, std::nullopt, sign, uid, token, expire);
}

bool ZARTamblo::exit_sdk() {
  offline();
  return false;  // the exit goes on with the exit message and the quit
}

void ZARTamblo::offline() { nativeCall("doOffLine_Tamblo", nlohmann::json::array(), nlohmann::json::object()); }

std::pair<int, bool> ZARTamblo::getStepByLvl(int level) {
  int step = 1;
  bool listed = false;
  for (const auto& [lvl, s] : kLvl2Step) {
    // Relies on the table's ascending order. Level 10 passes 1, 4 and 8 and stops at 14, giving
    // step 3, not listed; level 14 gives step 4, listed.
    if (lvl > level) break;
    step = s;
    listed = lvl == level;
  }
  return {step, listed};
}

void ZARTamblo::reportProgress(const char* method, int level, int zoneId, const std::string& nickname) {
  const std::string zone = std::to_string(zoneId);
  const int step = getStepByLvl(level).first;
  // Level 0 is sent as 1. The step goes as text in the list but as a number in the named fields.
  nativeCall(method,
             nlohmann::json::array({std::to_string(step), std::to_string(level ? level : 1), zone, nickname}),
             {{"step", step}, {"lvl", std::to_string(level ? level : 1)}, {"zoneName", zone}, {"nickname", nickname}});
}

void ZARTamblo::submitExtendData_sdk(int64_t, const std::string& nickname, int level, int,
                                     const std::string&, RoleReportKind kind) {
  if (nickname.empty()) {
    logInfo("ZARTamblo: no nickname yet; nothing reported");
    return;
  }
  const int zone = sessionGlobals().ZoneID;
  const bool listed = getStepByLvl(level).second;
  if (kind != RoleReportKind::Update) {
    reportProgress("doLoginGame_Tamblo", level, zone, nickname);
    // On entry only level 1 is also recorded as a level; entering at level 8 sends the login
    // report alone.
    if (level == 1) reportProgress("doRecordLevel_Tamblo", level, zone, nickname);
    return;
  }
  if (listed) reportProgress("doRecordLevel_Tamblo", level, zone, nickname);
}

void ZARTamblo::showPopupAd() {
  if (createdToday() || !playerFile() || !TimeEventM) return;
  const int64_t last = storedNumber("PopupAdTime");
  // The time saved below is what closes this check for the rest of the day.
  if (TimeEventM->isTodayLocal(last)) return;
  nativeCall("doShowPopupAd_Tamblo", nlohmann::json::array(), nlohmann::json::object());
  GameDataM->save("PopupAdTime", TimeEventM->getTimes());
}

void ZARTamblo::showTextAd() {
  if (createdToday() || !playerFile() || !TimeEventM) return;
  const int64_t last = storedNumber("ShowTextAdTime");
  int64_t count = storedNumber("ShowTextAdNum");
  const int64_t online = OnlineBagM ? OnlineBagM->getOnLineTime() : 0;
  auto show = [&](int64_t newCount) {
    nativeCall("doShowTextAd_Tamblo", nlohmann::json::array(), nlohmann::json::object());
    GameDataM->save("ShowTextAdTime", TimeEventM->getTimes());
    GameDataM->save("ShowTextAdNum", newCount);
  };
  // The first advert of a day sets the count to 1, replacing whatever an earlier day left.
  if (!TimeEventM->isTodayLocal(last) && online >= kFirstTextAdSeconds) {
    show(1);
    return;
  }
  // Adverts due by now: 1 at 600 seconds, still 1 at 4199, 2 at 4200. At 500 seconds rounding down
  // gives 0; rounding towards zero would give 1 and show an advert too early.
  const int64_t due = 1 + floorDiv(online - kFirstTextAdSeconds, kTextAdEverySeconds);
  // Saves the number due, not count + 1, so hours that were missed bring one advert together: from
  // count 1 at 7800 seconds it shows one and stores 3.
  if (count < due) show(due);
}

}  // namespace orv::app
