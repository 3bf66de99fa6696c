/*
 * Turns taps on invisible corner zones into an entry box and runs the text sent from it as a
 * command. onItemClick counts the taps, showMsgEditBox opens the box and runCommand compares the
 * text with two configured codes before it tries to read it as a version. The commands work
 * through shared state: session and login globals, the test zone record, the network manager and a
 * posted event. The login controller is kept as a raw pointer, so it must outlive the panel.
 */
#include "app/uitab/login/internalUpdataTest/InternalUpdataTest.h"

#ifdef ORVANE_DEV_TOOLS
#include <cctype>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/GlobalDefine.h"
#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/common/Version.h"
#include "app/common/events/LoginEvents.h"
#include "app/config/BuildConfig.h"
#include "app/config/LocalSecrets.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/login/LoginGlobals.h"
#include "app/uitab/login/LoginWidgets.h"
#include "app/uitab/login/UILoginController.h"
#include "base/Log.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Tweens.h"

namespace orv::app {
namespace {

struct Codes {
  std::optional<std::string> skipGuide, testServer;
  // Both codes must be set; with one missing the panel counts as not configured, though the one
  // that exists still works in runCommand.
  bool configured() const { return skipGuide && testServer; }
};

Codes testerCodes() {
  const LocalSecrets& s = localSecrets();
  return {s.has(secret_key::TesterSkipGuideCode) ? s.get(secret_key::TesterSkipGuideCode) : std::nullopt,
          s.has(secret_key::TesterTestServerCode) ? s.get(secret_key::TesterTestServerCode) : std::nullopt};
}

bool isTwoLetters(const std::string& t) {
  // isalpha is undefined for negative values, and a byte of a UTF-8 character may be negative as a
  // plain char, hence the casts.
  return t.size() == 2 && std::isalpha(static_cast<unsigned char>(t[0])) && std::isalpha(static_cast<unsigned char>(t[1]));
}

void toast(const std::string& key) { showToast(getLangTxt(key), loginGlobals().LOGIN_UIC.lock().get(), 1.5); }

}  // namespace

std::string hostOfAddress(const std::string& address) {
  const auto slashes = address.find("//");
  if (slashes == std::string::npos) return {};
  const auto start = slashes + 2;
  const auto end = address.find_first_of(":/", start);
  return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

InternalUpdataTestEditBox::InternalUpdataTestEditBox()
    : editBoxLayout(Edit{400, 40, ""}, Plate{440, 200}, Titles{"取 消", "发 送"}) {
  setEditBoxPosition(220, 140);
  setBtnPosition(130, 40, 1);
  setBtnPosition(310, 40, 2);
  randomBtn().setVisible(false);
  editBox().setPlaceHolder(getLangTxt("点击输入测试热更版本号") + "...");
  onExit = [] {};
}

std::shared_ptr<InternalUpdataTestEditBox> InternalUpdataTestEditBox::create() {
  return engine::make<InternalUpdataTestEditBox>();
}

void InternalUpdataTestEditBox::limitImputLen(const std::string&) {
  const std::string& text = editBox().getText();
  const std::string cut = limitStrLen(text, kMaxChars);
  // The text is written back only when the cut changed it, so input within the limit is left
  // untouched.
  if (cut != text) editBox().setText(cut);
}

std::shared_ptr<InternalUpdataTest> InternalUpdataTest::create(UILoginController& login) {
  auto p = engine::make<InternalUpdataTest>(login);
  p->setTouchEnabled(false);
  p->createBtns();
  if (!testerCodes().configured()) logError("tester codes not configured");
  return p;
}

void InternalUpdataTest::createBtns() {
  const engine::Size s = screenSize();
  const engine::Vec2 corners[4] = {{0, s.height - kZoneSize}, {s.width - kZoneSize, s.height - kZoneSize},
                                   {0, 0}, {s.width - kZoneSize, 0}};
  std::weak_ptr<engine::Node> self = weak_from_this();
  for (int i = 0; i < 4; ++i) {
    auto z = engine::ui::Layout::create();
    z->setContentSize({kZoneSize, kZoneSize});
    z->setPosition(corners[i]);
    z->setTouchEnabled(true);
    z->setSwallowTouches(false);  // the tap also reaches what lies below
    login::onRelease(*z, [self, i] {
      // The loop index starts at 0 and the zones are numbered from 1, in the order of the corners
      // array.
      if (auto n = self.lock()) static_cast<InternalUpdataTest&>(*n).onItemClick(i + 1);
    });
    addChild(z);
    zones_[static_cast<size_t>(i)] = z;
  }
  inputLayout_ = engine::ui::Layout::create();
  inputLayout_->setVisible(false);
  addChild(inputLayout_);
}

void InternalUpdataTest::resetClick() {
  curTouchPos_ = 1;
  curPosTouchNum_ = 0;
}

void InternalUpdataTest::onItemClick(int zone) {
  // Cancels the reset left pending by the previous tap; otherwise it could clear the count in the
  // middle of a series.
  stopAllActions();
  // resetClick is the one place that writes curTouchPos_, and it writes 1, so a tap on zones 2 to
  // 4 just clears the count. Eight taps on zone 1, one on zone 2 and one more on zone 1 leave the
  // count at 1.
  if (zone != curTouchPos_) {
    resetClick();
    return;
  }
  if (++curPosTouchNum_ >= kTapsNeeded) {
    showMsgEditBox();
    resetClick();
    return;
  }
  std::weak_ptr<engine::Node> self = weak_from_this();
  // The delay starts anew with each counted tap, so it limits the pause between two taps and not
  // the length of the whole series.
  runAction(engine::Sequence::create(engine::DelayTime::create(kResetSeconds), engine::CallFunc::create([self] {
                                       if (auto n = self.lock()) static_cast<InternalUpdataTest&>(*n).resetClick();
                                     })));
}

void InternalUpdataTest::showMsgEditBox() {
  inputLayout_->setVisible(true);
  auto box = InternalUpdataTestEditBox::create();
  // The box stores this callback, so a strong pointer to the box inside it would be a cycle that
  // keeps the box alive.
  std::weak_ptr<InternalUpdataTestEditBox> weakBox = box;
  std::weak_ptr<engine::Node> self = weak_from_this();
  box->setSureEvent([self, weakBox] {
    auto n = self.lock();
    auto b = weakBox.lock();
    if (n && b) static_cast<InternalUpdataTest&>(*n).runCommand(*b, b->editBox().getText());
  });
  inputLayout_->addChild(box);
  box_ = box;
}

void InternalUpdataTest::runCommand(InternalUpdataTestEditBox& box, const std::string& text) {
  if (text.empty()) return toast("请输入测试热更版本号");
  const Codes codes = testerCodes();
  // Two letters look like an access code, so without configured codes they get the "not
  // configured" answer and not the one for a bad version.
  if (isTwoLetters(text) && !codes.configured()) {
    logError("tester codes not configured");
    return showToast("not configured", loginGlobals().LOGIN_UIC.lock().get(), 1.5);
  }
  if (codes.skipGuide && text == *codes.skipGuide) {
    sessionGlobals().IsSkipGuideF = true;
    toast("已设置跳过引导");
    return box.close();
  }
  if (codes.testServer && text == *codes.testServer) {
    TestZone& t = testZone();
    t.TestZoneFlag = true;
    // The test server shares its host with the user center; just the port is fixed here. The
    // record is filled in even when there is no network manager to redirect.
    t.TestZoneIP = hostOfAddress(config().USER_CENTER_DOMAIN);
    t.TestZonePort = kTestServerPort;
    if (NetworkM) {
      NetworkM->disconnect();
      NetworkM->setIPAndPort(t.TestZoneIP, t.TestZonePort);
    }
    toast("已强制连接测试服务器");
    return box.close();
  }
  auto version = Version::parse(text, "tester panel");
  if (!version) return toast("请输入测试热更版本号");
  // The flag is raised before the event is posted, so that it is already set when listeners run.
  loginGlobals().TESTUPFLAG = true;
  nlohmann::json zones = nlohmann::json::array();
  for (const ZoneRecord& z : login_->allZone())
    zones.push_back({{"ZoneID", z.ZoneID}, {"ZoneName", z.ZoneName}, {"IP", z.IP}, {"Domain", z.Domain}, {"Port", z.Port}});
  // The payload imitates a server's version answer, with the real zone list, the typed version and
  // a fixed pack size. It is a local passed by address and ends with this method.
  EventData payload = {{"allAck",
                        {{"AllZone", zones}, {"CliVersion", version->toJson()}, {"UpdatePackSize", kForcedUpdateSize}}}};
  if (ObjNotificationM) ObjNotificationM->postEvent(UPDATE_VERSION_COMPARE, &payload);
  box.close();
}

}  // namespace orv::app
#endif
