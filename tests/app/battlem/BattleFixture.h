#pragma once
// A started client with its game models entered from the full fixture, a
// loopback game server connected, and helpers to open a battle and run it
// on the virtual clock.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BattleM.h"
#include "app/ClientApp.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/battle/BDefine.h"
#include "app/battle/skill/BattleSkillTables.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/GlobalDefine.h"
#include "app/models/FmtM.h"
#include "app/models/GameModels.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/network/LoginReqCache.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/UiKitState.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/audio/AudioAccess.h"
#include "engine/audio/RecordingAudio.h"
#include "native/QzNetModule.h"
#include "support/ClosedUserCentre.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "support/CheckoutPaths.h"

namespace orv::app::battlem_test {

using namespace battle;

class BattleFixture : public orv::test::EngineFixture {
 protected:
  explicit BattleFixture(engine::HeadlessOptions options = {}) : orv::test::EngineFixture(options) {
    resetUiKitState();
    g_loginReqCache().wipe();
    sessionGlobals() = SessionGlobals{};
    std::vector<std::string> faults;
    client = ClientApp::start(*director, module, faults);
    EXPECT_TRUE(client);
    runFor(1.0);
    EXPECT_TRUE(orv::test::httpSettled([this] { pump(); }));
    client->ensureGameModels();
    ModM->init(nlohmann::json::parse(orv::test::testDataText("entergame_full.json")));
    BattleM->setSeedSource([] { return BattleSeeds{7, 8}; });
  }
  ~BattleFixture() override {
    client.reset();
    sessionGlobals() = SessionGlobals{};
    resetUiKitState();
  }

  // Both ends must see the connection: the peer accepts before the client's
  // own connect completes, and a battle opened in between sends into nothing.
  void connect() {
    NetworkM->setIPAndPort("127.0.0.1", peer.port());
    auto connected = [this] { return peer.hasClient() && NetworkM->isConnect(); };
    ASSERT_TRUE(orv::test::pollUntil(connected, [this] { pump(); }));
  }
  void pump(double dt = 1.0 / 32.0) {
    peer.poll();
    frame(dt);
  }
  std::vector<orv::test::PeerFrame> framesOf(int id) const {
    std::vector<orv::test::PeerFrame> out;
    for (const auto& f : peer.frames())
      if (f.msgID == id) out.push_back(f);
    return out;
  }
  // The battle screen closed as its owner would, and the result reports sent.
  void closeBattleScreen() {
    for (const auto& name : ScenesM->realNamesOf(BattleManager::kBattleScreenName)) ScenesM->destroyCCSUI(name);
    for (int i = 0; i < 4; ++i) pump();
  }
  std::vector<nlohmann::json> reports() const {
    std::vector<nlohmann::json> out;
    for (const auto& f : framesOf(MsgID::msgid_P_PVPB_RET_REQ)) out.push_back(nlohmann::json::parse(f.body));
    return out;
  }

  // Side 1 from the fight line-up of these heroes, slot by slot.
  SideBattleData mySide(std::initializer_list<int> heroes) {
    LineUp l;
    int k = 0;
    for (int h : heroes) l.set(++k, FmtSlot(SlotRecord{Player->getID(), h}));
    FmtM->setFight(l);
    auto side = FmtM->getBattleData();
    EXPECT_TRUE(side);
    return side ? *side : SideBattleData{};
  }
  static UnitBattleData monster(int id, int fmtIdx, double hp = 500) {
    UnitBattleData u;
    u.ID = id;
    u.MonsterID = id;
    u.Lvl = 1;
    u.FmtIdx = fmtIdx;
    u.BIdx = fmtIdx;
    u.Attr2.HP = hp;
    u.Attr2.PAttack = 10;
    u.Attr2.MvSpeed = 100;
    u.Attr2.AtkSpeed = 100;
    return u;
  }
  static SideBattleData enemySide(std::initializer_list<int> slots, int64_t pid = 0) {
    SideBattleData s;
    s.PlayerID = pid;
    int id = 10001;
    for (int slot : slots) s.HeroIf.push_back(monster(id++, slot));
    return s;
  }
  static BattleParams paramsOf(int mode, InsKey ins = {1, 1}) {
    BattleParams p;
    p.PvpType = mode;
    p.insID = ins;
    return p;
  }
  std::shared_ptr<UIBattleController> screen() const { return shownBattleScreen(); }
  // The shipped skill mechanics table is still empty: battles that must
  // fight fight with the rows of the battle library's skirmish fixture.
  void useSkirmishSkillRows() {
    std::ifstream in(orv::test::battleSkirmishFixture());
    std::stringstream text;
    text << in.rdbuf();
    FieldReader r("skirmish fixture");
    auto tables = readBattleSkillTables(nlohmann::json::parse(text.str())["skills"], r);
    EXPECT_TRUE(tables) << r.fault();
    BattleM->setSkillTables(tables);
  }
  // Runs the battle frames until the screen saw the exit notification.
  void fight(double virtualSeconds) {
    for (double t = 0; t < virtualSeconds && !screen()->result(); t += 1.0 / 32) pump();
  }
  // Runs until the battle screen exists, the overlay has finished and the
  // start animation has let go of the field.
  void load(double seconds = 3.0) {
    auto ready = [this] {
      if (!(screen() && screen()->uiC() && BattleM->session().running())) return false;
      auto* mask = screen()->uiWidget() ? screen()->uiWidget()->seekByName("Panel_MaskStart") : nullptr;
      return !mask || !mask->isVisible();
    };
    for (double t = 0; t < seconds && !ready(); t += 1.0 / 32) pump();
  }

  orv::test::LogCapture logs;
  ScopedBuildConfig closedUserCentre{orv::test::withClosedUserCentre()};
  orv::test::ScopedWritableDir files;
  engine::ScopedAudioEngine audio{std::make_shared<engine::RecordingAudio>()};
  orv::test::ScriptedTcpPeer peer;
  CQzNetModule module;
  std::unique_ptr<ClientApp> client;
};

}  // namespace orv::app::battlem_test
