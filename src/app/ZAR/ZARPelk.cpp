/*
 * Connects the Pelk SDK's named callbacks to the channel contract and holds back a login until the
 * SDK has reported its start. The constructor registers the handler names, and defineCallbacks
 * routes each one to the current plug-in. A login asked for too early sets loginWaiting_ and
 * starts a chain of timed checks; onInit_PELK ends that chain and sends the login, or the chain
 * runs out and the player is asked. Login results go on to the user centre, and role reports go
 * out as twelve texts in a fixed order.
 */
#include "app/ZAR/ZARPelk.h"

#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/common/PanelStandIns.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/UIMsg.h"
#include "base/Log.h"
#include "engine/core/Director.h"
#include "platform/CJson.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

struct PelkHandler {
  int id;
  const char* name;
};
// Each name here must equal one set in defineCallbacks, or the SDK's report finds no receiver.
constexpr PelkHandler kHandlers[] = {{1001, "onInit_PELK"},        {1002, "onLogin_PELK"},
                                     {1003, "onLoginCancel_PELK"}, {1004, "onLoginFailed_PELK"},
                                     {1005, "onLogOut_PELK"},      {1006, "onLogOutFailed_PELK"},
                                     {1010, "onExit_PELK"}};

// Null when another plug-in or none is installed, so late SDK calls are dropped.
ZARPelk* pelk() { return dynamic_cast<ZARPelk*>(ZARConfig::channel()); }

}  // namespace

ZARPelk::ZARPelk() {
  sessionGlobals().ChannelID = channelPackageId();
  if (!isAndroid() && !isIos()) return;
  // The id goes out in two forms, as the text "1001" in the array and as the number 1001 in the
  // object.
  for (const auto& h : kHandlers)
    nativeCall("RegisterSDKHandler", nlohmann::json::array({std::to_string(h.id), h.name}),
               {{"id", h.id}, {"listener", h.name}});
}

ZARPelk::~ZARPelk() {
  if (auto b = box_.lock()) b->removeFromParent();
}

void ZARPelk::defineCallbacks(platform::PhoneBridge& phone) {
  ZARBase::defineCallbacks(phone);
  phone.setCallback("onInit_PELK", [](const nlohmann::json&) {
    if (auto* p = pelk()) p->onInit_PELK();
  });
  phone.setCallback("onLogin_PELK", [](const nlohmann::json& args) {
    if (auto* p = pelk()) p->onLogin_PELK(phoneArgText(args, 0).value_or(""));
  });
  phone.setCallback("onLoginCancel_PELK", [](const nlohmann::json&) {
    if (auto* p = pelk()) p->onLoginCancel_PELK();
  });
  phone.setCallback("onLoginFailed_PELK", [](const nlohmann::json&) {
    if (auto* p = pelk()) p->onLoginFailed_PELK();
  });
  phone.setCallback("onLogOut_PELK", [](const nlohmann::json&) {
    if (auto* p = pelk()) p->onLogOut_PELK();
  });
  phone.setCallback("onLogOutFailed_PELK", [](const nlohmann::json&) {
    if (auto* p = pelk()) p->onLogOutFailed_PELK();
  });
  phone.setCallback("onExit_PELK", [](const nlohmann::json& args) {
    if (auto* p = pelk()) p->onExit_PELK(phoneArgText(args, 0).value_or(""));
  });
}

// Reached from the SDK and from the timed check. Clearing loginWaiting_ before the login makes a
// second call harmless: it returns early, and only one login goes out.
void ZARPelk::onInit_PELK() {
  initFlag_ = true;
  if (!loginWaiting_) return;
  loginWaiting_ = false;
  waitToken_.reset();  // the pending check must not log in a second time
  startWait_.reset();
  // The box can still be open here if a login was asked for again while it was showing.
  if (auto b = box_.lock()) b->removeFromParent();
  login_sdk();
}

void ZARPelk::init4Login_sdk() {
  if (initFlag_) {
    login_sdk();
    return;
  }
  logInfo("sdk no init complete!");
  // A second request joins the wait already running; a second chain of checks would use up the
  // waits twice as fast.
  if (loginWaiting_) return;
  loginWaiting_ = true;
  startWait_.reset();
  waitForStart();
}

// With waits of 1, 2, 4 and 8 s the checks fall 1, 3, 7 and 15 s after the request; the call after
// the last check gets no wait and shows the box.
void ZARPelk::waitForStart() {
  auto wait = startWait_.next();
  if (!wait) {
    showStartFailBox();
    return;
  }
  runAfter(*wait, guarded(waitToken_, [this] {
             if (initFlag_) {
               onInit_PELK();
               return;
             }
             waitForStart();
           }));
}

void ZARPelk::showStartFailBox() {
  // Cleared even when a box is already open, since init4Login_sdk returns early while it is set
  // and the retry button would then do nothing.
  loginWaiting_ = false;
  if (!box_.expired()) return;
  logError("ZARPelk: the SDK did not report its start; the player decides");
  std::vector<MsgButton> buttons = {
      {getLangTxt(" 重新登录 "), guarded(alive_, [this] { init4Login_sdk(); }), {}},
      {getLangTxt(" 退出游戏 "), [] { exitGame(); }, {}},
  };
  auto box = UIMsg::create(nullptr, std::move(buttons));
  box->setName("channelStartFailBox");
  box->setString(getLangTxt("登录失败"));
  // Remembered only once it is on the scene; with no scene to take it, box_ stays empty and a
  // later failure can try again.
  if (standin::addToRunningScene(box, MAXPRIORITY)) box_ = box;
}

void ZARPelk::login_sdk() {
  // Names a callback for each outcome; the call itself returns no login result.
  nativeCall("doLogin_PELK", nlohmann::json::array(),
             {{"login", "onLogin_PELK"},
              {"logout", "onLogOut_PELK"},
              {"cancel", "onLoginCancel_PELK"},
              {"fail", "onLoginFailed_PELK"},
              {"logoutFail", "onLogOutFailed_PELK"},
              {"stop", "onAppStop"}});
}

void ZARPelk::onLogin_PELK(const std::string& json) {
  auto j = CJson::decode(json);
  auto uid = j ? platform::readString(*j, "UserID", "Pelk login result") : platform::Field<std::string>{};
  auto token = j ? platform::readString(*j, "Token", "Pelk login result") : platform::Field<std::string>{};
  // Text that is not JSON leaves both fields absent, so this one test catches it along with a
  // missing field or an empty Token. The log gives only the length, because the text may hold the
  // token.
  if (!uid.present() || !token.present() || token.value->empty()) {
    logError("onLogin_PELK: the result (%zu bytes) is no login; the login failed", json.size());
    onLoginFail();
    return;
  }
  loginhttpreq_base({{"ChannelID", sessionGlobals().ChannelID},
                     {"UID", *uid.value},
                     {"Token", *token.value},
                     {"DeviceID", channelDeviceId()},
                     {"PackgeName", channelPackageId()},
                     {"Plat", isAndroid() ? "Android" : "Ios"}},
                    "/QAuth", false);
}

void ZARPelk::logout_sdk() { nativeCall("doLogout_PELK", nlohmann::json::array(), nlohmann::json::object()); }

bool ZARPelk::isSupportedLogout_sdk() const { return channelPackageId() != kPelkNoLogoutPackage; }

bool ZARPelk::isSupportExit() {
  auto r = nativeCall("isSupportExit_PELK", nlohmann::json::array(), nlohmann::json::object());
  // A failed call, a missing value or one that is not a boolean all count as no, and the back key
  // then asks the game's own exit question.
  return r.ok && r.value && r.value->is_boolean() && r.value->get<bool>();
}

bool ZARPelk::exit_sdk() {
  // True means only that the call got through; the player's answer comes later through
  // onExit_PELK.
  return nativeCall("doExit_PELK", nlohmann::json::array(), nlohmann::json::object()).ok;
}

std::vector<std::string> ZARPelk::roleValues(int level, const std::string& zoneName, RoleReportKind kind) {
  // Only a first naming at level 1 with no experience gives "true"; the same report at level 2, or
  // an Update at level 1, gives "false".
  const bool first = kind == RoleReportKind::FirstNaming && level == 1 && Player && Player->getExp() == 0;
  auto num = [](int64_t v) { return std::to_string(v); };
  // The position of each value is its meaning to the SDK, so the order must not change. Without a
  // Player or UnionM the numbers become "0" and the union name "empty", which keeps the count at
  // twelve.
  return {num(sessionGlobals().ZoneID),
          zoneName,
          num(Player ? Player->getID() : 0),
          num(level),
          Player ? Player->getNickname() : std::string(),
          num(Player ? Player->getVipLvl() : 0),
          num(Player ? Player->getGold() : 0),
          UnionM ? UnionM->getUnionName() : std::string("empty"),
          num(UnionM ? UnionM->getPerUnionID() : 0),
          num(UnionM ? UnionM->getChairmanID().value_or(0) : 0),
          num(Player ? Player->getCTime().value_or(0) : 0),
          first ? "true" : "false"};
}

void ZARPelk::submitExtendData_sdk(int64_t, const std::string&, int level, int, const std::string& zoneName,
                                   RoleReportKind kind) {
  auto v = roleValues(level, zoneName, kind);
  // Pairs with roleValues by position: v[3], the level, becomes "playerLvl". A value added there
  // needs its name at the same place here, or the loop below reads past the end of this table.
  static constexpr const char* kNames[] = {"zoneID",   "zoneName", "playerID",   "playerLvl",
                                           "nickName", "vipLvl",   "curGold",    "unionName",
                                           "unionID",  "chairmanID", "playerCTime", "createRoleFlag"};
  nlohmann::json record = nlohmann::json::object();
  for (size_t i = 0; i < v.size(); ++i) record[kNames[i]] = v[i];
  // The same values go out twice, as a bare list and as a record with names.
  nativeCall("submitExtendData_PELK", nlohmann::json(v), record);
}

}  // namespace orv::app
