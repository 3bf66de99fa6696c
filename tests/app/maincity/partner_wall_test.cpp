// The city wall against a loopback game server: the own figure's entry walk,
// the staggered entry of the city players and a refresh's figures entering
// together, a refresh handing a leaving figure to a newcomer in place,
// walking steps the mask or the left bound refuse, taps (on a resting
// figure, on the own figure, on another player's), a drag that starts on a
// figure, the requests, and replies that are refused or carry bad entries.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "support/ModelsFixture.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/maincity/partner/WallController.h"
#include "engine/render/Texture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::partner_wall_test {
namespace {

using models_test::ModelsFixture;

using nlohmann::json;

constexpr const char* kReq = "msgid_P_GET_CITY_PLAYERIF_REQ";
constexpr const char* kAck = "msgid_P_GET_CITY_PLAYERIF_ACK";
constexpr int64_t kOwnId = 20002;  // the minimal record's player

class StubCity : public UIController {
 public:
  const char* className() const override { return "StubCity"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

// A mask of the shipped size: walkable inside the rectangle (in near-layer
// points), or nowhere for an empty rectangle.
IrregularArea maskOf(double x0, double y0, double x1, double y1) {
  engine::Image img(2660, 640, {0, 0, 0, 0});
  for (int row = 0; row < img.height; ++row)
    for (int col = 0; col < img.width; ++col) {
      const double x = col - 240, y = 634 - row;
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) img.setPixel(col, row, {255, 255, 255, 255});
    }
  return IrregularArea(std::make_shared<engine::Texture>("mask", std::move(img)));
}

json entry(int64_t id, const std::string& name, int mid, int star = 0) {
  return {{"PlayerID", id}, {"Nickname", name}, {"MID", mid}, {"Lvl", 20}, {"MStar", star}};
}

class PartnerWall : public ModelsFixture {
 protected:
  PartnerWall() {
    auto& h = NetworkM->hooks();
    h.openErrorPrompt = [this](std::optional<int> code, std::function<void()>) {
      prompts.push_back(code.value_or(-1));
    };
    h.playSound = [](const std::string&, const MsgOwner*) {};
    // The scripted server answers no heartbeat, and the refresh waits ten
    // virtual minutes: the session keeps the connection here.
    EXPECT_TRUE(connectTo(peer, [&] { pump(); }));
    ModM->init(orv::test::testDataJson("entergame_minimal.json"));
    city = ScenesM->addCCSUI(std::make_shared<StubCity>(), Menu::kMainCityLayout, Menu::kMainCityName);
    near = engine::ui::Layout::create();
    near->setContentSize({2420, 640});
    city->getWidget()->addChild(near, 50);
    hooks.onPartnerTouch = [this](const CityTouch& t) { touches.push_back(t); };
    hooks.randomHint = [this] { return "hint " + std::to_string(++hints); };
    hooks.meetsCaption = [this](const engine::Rect&) { return captionOver; };
    hooks.openPlayerInfo = [this](const PlayerInfoParams& p) -> std::shared_ptr<engine::Node> {
      cards.push_back(p);
      card = engine::Node::create();
      scene->addChild(card);
      return card;
    };
  }
  ~PartnerWall() override {
    if (auto h = NetworkM.tryGet()) {
      h->hooks().openErrorPrompt = nullptr;
      h->hooks().playSound = nullptr;
    }
  }
  void pump() { models_test::pumpWith(peer); }
  void build(IrregularArea mask = maskOf(-250, 0, 2400, 400), uint32_t seed = 7) {
    wall = WallController::create(near, city, hooks, seed, std::move(mask));
    near->addChild(wall);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  WallActorVO& actor(std::size_t slot) { return *wall->figures().at(slot).actor; }
  const WallController::Figure& fig(std::size_t slot) { return wall->figures().at(slot); }

  orv::test::ScriptedTcpPeer peer;
  UIControlPtr city;
  std::shared_ptr<engine::ui::Layout> near;
  WallHooks hooks;
  bool captionOver = false;  // whether a caption stands over every name
  std::shared_ptr<WallController> wall;
  std::vector<CityTouch> touches;
  std::vector<PlayerInfoParams> cards;
  std::shared_ptr<engine::Node> card;
  std::vector<int> prompts;
  int hints = 0;
};

TEST_F(PartnerWall, TheOwnFigureWalksInFromTheSecondFrameAndReachesX150After175Steps) {
  build();
  ASSERT_EQ(wall->figures().size(), 1u);
  EXPECT_EQ(actor(0).id, kOwnId);
  EXPECT_EQ(actor(0).nickName(), "Birch");
  EXPECT_EQ(fig(0).view->look().mid, 5);
  EXPECT_DOUBLE_EQ(fig(0).x, -340);
  EXPECT_DOUBLE_EQ(fig(0).y, 75);
  EXPECT_TRUE(fig(0).view->facingRight());
  // The first request: the own id, Type 0, without the spinner.
  ASSERT_TRUE(orv::test::pollUntil([&] { return peer.framesNamed(kReq).size() == 1; }, [&] { pump(); }));
  EXPECT_EQ(json::parse(peer.framesNamed(kReq)[0].body), (json{{"PlayerID", kOwnId}, {"Type", 0}}));

  frame();  // the wait of one frame ends
  EXPECT_EQ(actor(0).state, ActorState::Init);
  EXPECT_DOUBLE_EQ(fig(0).x, -340);
  frames(174);
  EXPECT_EQ(actor(0).state, ActorState::Init);
  EXPECT_NEAR(fig(0).x, 150 - 2.8, 1e-9);
  wall->changeState(actor(0));  // a tap during the entry does nothing
  EXPECT_EQ(actor(0).state, ActorState::Init);
  EXPECT_EQ(hints, 0);
  // So the walking-in figure takes no finger: a press there drags the city.
  ASSERT_TRUE(fig(0).view->touchPanel());
  EXPECT_FALSE(fig(0).view->touchPanel()->isTouchEnabled());
  frame();  // step 175
  EXPECT_NEAR(fig(0).x, 150, 1e-9);
  EXPECT_EQ(actor(0).state, ActorState::Run);
  EXPECT_TRUE(fig(0).view->touchPanel()->isTouchEnabled()) << "in the city the figure answers a tap";
  EXPECT_NEAR(std::hypot(actor(0).vX, actor(0).vY), 2.8, 1e-9);
  // Depth and scale follow the height.
  EXPECT_EQ(fig(0).view->getLocalZOrder(), 640 - 75);
  EXPECT_NEAR(fig(0).view->getScale(), (360 - 75) / 360.0 * 0.5 + 0.4, 1e-6);
}

TEST_F(PartnerWall, ThreePlayersEnterOneAfterAnotherAndARefreshsNewcomersEnterTogether) {
  // The same seed staggers the same way; each entry comes 1 to 199 frames
  // after the one before.
  std::vector<std::vector<int>> runs;
  for (int run = 0; run < 2; ++run) {
    if (wall) wall->removeFromParent();
    near->removeAllChildren();
    build(maskOf(-250, 0, 2400, 400), 99);
    peer.push(kAck,
              json{{"ErrCode", 0}, {"PlayerIf", {entry(1, "A", 12), entry(2, "B", 21), entry(3, "C", 8)}}}.dump());
    ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 3; }, [&] { pump(); }));
    std::vector<int> entered(3, -1);
    std::vector<double> startX(3), startY(3);
    for (int f = 1; f <= 700; ++f) {
      frame();
      for (int i = 0; i < 3; ++i)
        if (entered[i] < 0 && actor(i + 1).state != ActorState::ReadyToGo) {
          entered[i] = f;
          startX[i] = fig(i + 1).x;
          startY[i] = fig(i + 1).y;
        }
    }
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ASSERT_GT(entered[i], 0);
      EXPECT_DOUBLE_EQ(startX[i], 2300);  // the entry starts off the right edge
      EXPECT_DOUBLE_EQ(startY[i], 144);
      // The first waits for the own figure's hundred frames and its own draw.
      const int before = i == 0 ? 0 : entered[i - 1];
      EXPECT_GE(entered[i] - before, i == 0 ? 102 : 1);
      EXPECT_LE(entered[i] - before, i == 0 ? 201 : 199);
      EXPECT_FALSE(fig(i + 1).view->facingRight() && actor(i + 1).state == ActorState::Init);
      EXPECT_GE(actor(i + 1).initGetX, 951);
      EXPECT_LE(actor(i + 1).initGetX, 1900);
    }
    runs.push_back(entered);
  }
  EXPECT_EQ(runs[0], runs[1]);

  // 600 s later the refresh asks with Type 1; two newcomers enter on the next frame together.
  const size_t asked = peer.framesNamed(kReq).size();
  for (int i = 0; i < 2500 && peer.framesNamed(kReq).size() == asked; ++i) {
    frame(0.25);
    pump();
  }
  ASSERT_TRUE(orv::test::pollUntil([&] { return peer.framesNamed(kReq).size() == asked + 1; }, [&] { pump(); }));
  EXPECT_EQ(json::parse(peer.framesNamed(kReq).back().body)["Type"], 1);
  peer.push(kAck, json{{"ErrCode", 0},
                       {"PlayerIf",
                        {entry(1, "A", 12), entry(2, "B", 21), entry(3, "C", 8), entry(4, "D", 30), entry(5, "E", 5)}}}
                      .dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 5; }, [&] { pump(); }));
  EXPECT_EQ(actor(4).state, ActorState::ReadyToGo);
  frame();
  EXPECT_EQ(actor(4).state, ActorState::Init);
  EXPECT_EQ(actor(5).state, ActorState::Init);
}

TEST_F(PartnerWall, ARefreshHandsALeavingFigureToANewcomerWhereItStands) {
  build();
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", {entry(1, "A", 12), entry(2, "B", 21)}}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 2; }, [&] { pump(); }));
  frames(900);  // both have walked in
  auto leaving = fig(2).view;
  const double x = fig(2).x, y = fig(2).y;
  const ActorState state = actor(2).state;
  ASSERT_NE(state, ActorState::ReadyToGo);

  // B leaves, Z comes with another avatar at seven stars; A renames.
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", {entry(1, "A2", 12), entry(9, "Z", 8, 7)}}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().back().PlayerID == 9; }, [&] { pump(); }));
  ASSERT_EQ(wall->figures().size(), 3u);
  EXPECT_EQ(fig(1).actor->nickName(), "A2");
  EXPECT_EQ(fig(1).view->nameLabel()->getString(), "A2");
  EXPECT_EQ(fig(2).view, leaving);  // the same figure, in place
  EXPECT_EQ(actor(2).id, 9);
  EXPECT_EQ(actor(2).nickName(), "Z");
  EXPECT_DOUBLE_EQ(fig(2).x, x);
  EXPECT_DOUBLE_EQ(fig(2).y, y);
  EXPECT_EQ(fig(2).view->look().mid, 8);
  EXPECT_EQ(fig(2).view->look().star, 7);
  EXPECT_EQ(actor(2).state, ActorState::Run);  // a rebuilt figure past its entry runs
  EXPECT_EQ(wall->friendLst()[1], (CityPlayer{9, "Z", 8, 20, 7}));

  // Nobody to hand over to: the figure leaves the city.
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", {entry(1, "A2", 12)}}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 1; }, [&] { pump(); }));
  EXPECT_EQ(leaving->getParent(), nullptr);
  EXPECT_EQ(wall->figures().size(), 2u);
}

TEST_F(PartnerWall, AStepTheMaskOrTheLeftBoundRefusesTurnsInPlace) {
  struct Case {
    const char* what;
    IrregularArea mask;
    double x, y, vX, vY;
  };
  std::vector<Case> cases;
  cases.push_back({"off the mask's right edge", maskOf(0, 50, 400, 150), 399, 100, 2.8, 0});
  cases.push_back({"off the mask's top", maskOf(0, 50, 400, 150), 200, 149, 0, 2.8});
  cases.push_back({"below the left bound on a mask that walks there", maskOf(-250, 0, 2400, 400), -199, 100, -2.8, 0});
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    near->removeAllChildren();
    build(c.mask, 3);
    actor(0).state = ActorState::Run;
    wall->moveFigure(0, c.x, c.y);
    actor(0).vX = c.vX;
    actor(0).vY = c.vY;
    frame();
    EXPECT_DOUBLE_EQ(fig(0).x, c.x);
    EXPECT_DOUBLE_EQ(fig(0).y, c.y);
    EXPECT_FALSE(actor(0).vX == c.vX && actor(0).vY == c.vY);
    EXPECT_NEAR(std::hypot(actor(0).vX, actor(0).vY), 2.8, 1e-9);
  }
  // Walking about for a long while never leaves the mask nor passes the bound.
  near->removeAllChildren();
  build(maskOf(-250, 40, 600, 200), 11);
  actor(0).state = ActorState::Run;
  wall->moveFigure(0, -150, 100);
  for (int i = 0; i < 3000; ++i) {
    frame();
    ASSERT_GE(fig(0).x, -200);
    ASSERT_LE(fig(0).x, 600);
    ASSERT_GE(fig(0).y, 40);
    ASSERT_LE(fig(0).y, 200);
  }
}

TEST_F(PartnerWall, TapsRestTheFigureTheOwnSpeaksAHintAnotherOpensTheCard) {
  build();
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", {entry(1, "A", 12)}}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 1; }, [&] { pump(); }));
  frames(800);
  ASSERT_NE(actor(1).state, ActorState::ReadyToGo);
  ASSERT_NE(actor(1).state, ActorState::Init);

  // A resting figure keeps its rest.
  actor(0).state = ActorState::Stand;
  actor(0).restTime = 120;
  wall->changeState(actor(0));
  EXPECT_EQ(actor(0).state, ActorState::Stand);
  EXPECT_EQ(actor(0).restTime, 120);
  EXPECT_EQ(fig(0).view->lastSaid(), "hint 1");
  wall->changeState(actor(0));  // a new hint replaces the shown one
  EXPECT_EQ(fig(0).view->lastSaid(), "hint 2");
  EXPECT_EQ(actor(0).restTime, 120);

  // A walking figure makes the stand choice and rests 300 frames, then the
  // bubble hides and it walks on.
  actor(0).state = ActorState::Run;
  wall->changeState(actor(0));
  ASSERT_TRUE(actor(0).state == ActorState::Stand || actor(0).state == ActorState::ShowAct);
  EXPECT_EQ(actor(0).restTime, 300);
  actor(0).state = ActorState::Stand;  // count the rest out (a show act would stand first)
  frames(299);
  EXPECT_EQ(actor(0).state, ActorState::Stand);
  EXPECT_EQ(fig(0).view->lastSaid(), "hint 3");
  frame();
  EXPECT_EQ(actor(0).state, ActorState::Run);
  EXPECT_EQ(fig(0).view->lastSaid(), "");

  // A caption over the name sends a figure resting of itself on at once, but
  // not one resting at the player's tap: its hint stays till its rest is out.
  captionOver = true;
  actor(0).state = ActorState::Stand;
  actor(0).restTime = 120;
  actor(0).restAsked = false;
  frame();
  EXPECT_EQ(actor(0).state, ActorState::Run) << "a rest of its own goes on under a caption";
  actor(0).state = ActorState::Run;
  wall->changeState(actor(0));
  ASSERT_TRUE(actor(0).state == ActorState::Stand || actor(0).state == ActorState::ShowAct);
  actor(0).state = ActorState::Stand;
  frames(10);
  EXPECT_EQ(actor(0).state, ActorState::Stand) << "the tapped figure walked off with its hint";
  EXPECT_EQ(fig(0).view->lastSaid(), "hint 4");
  frames(290);
  EXPECT_EQ(actor(0).state, ActorState::Run);
  EXPECT_EQ(fig(0).view->lastSaid(), "");
  captionOver = false;

  // Another player's figure opens its card; a blacklisting from the card closes it.
  actor(1).state = ActorState::Run;
  wall->changeState(actor(1));
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].PlayerID, 1);
  EXPECT_EQ(cards[0].bgAlpha, 190);
  ASSERT_TRUE(cards[0].moveToBlackFunc);
  ASSERT_NE(card->getParent(), nullptr);
  cards[0].moveToBlackFunc(json{{"PlayerID", 1}});
  EXPECT_EQ(card->getParent(), nullptr);
  EXPECT_EQ(hints, 4);
}

TEST_F(PartnerWall, EveryPhaseOnAFigureReachesTheCityAndADragOf60IsNoTap) {
  build();
  frames(200);  // the own figure has entered
  ASSERT_NE(actor(0).state, ActorState::Init);
  for (float drag : {59.0f, 60.0f}) {
    SCOPED_TRACE(drag);
    touches.clear();
    hints = 0;
    actor(0).state = ActorState::Stand;
    actor(0).restTime = 1000;
    near->setPosition(0, 0);
    const engine::Vec2 foot = fig(0).view->convertToWorldSpace({0, 0});
    const engine::Vec2 at{foot.x, foot.y + 10};
    touch(engine::TouchPhase::Began, at.x, at.y);
    near->setPosition(drag, 0);  // the city scrolls under the finger
    touch(engine::TouchPhase::Moved, at.x + drag, at.y);
    touch(engine::TouchPhase::Ended, at.x + drag, at.y);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0], (CityTouch{"began", at.x, at.y, at.x, at.y}));
    EXPECT_EQ(touches[1], (CityTouch{"moved", at.x, at.y, at.x + drag, at.y}));
    EXPECT_EQ(touches[2], (CityTouch{"ended", at.x, at.y, at.x + drag, at.y}));
    EXPECT_EQ(hints, drag < 60 ? 1 : 0);
  }
}

TEST_F(PartnerWall, RefusedRepliesChangeNothingAndBadEntriesAreSkipped) {
  build();
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", {entry(1, "A", 12), entry(2, "B", 21)}}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 2; }, [&] { pump(); }));

  // An error reply gets the message layer's prompt and leaves the figures.
  peer.push(kAck, json{{"ErrCode", 37}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return !prompts.empty(); }, [&] { pump(); }));
  EXPECT_EQ(wall->friendLst().size(), 2u);
  EXPECT_EQ(wall->figures().size(), 3u);

  orv::test::LogCapture logs;
  json list = json::array({entry(3, "zero", 0),
                           entry(4, "D", 30),
                           entry(4, "D again", 21),
                           entry(kOwnId, "me", 5),
                           "not a record",
                           {{"PlayerID", "5"}, {"MID", 8}},
                           {{"PlayerID", 6}, {"MID", 8.5}},
                           entry(7, std::string(200, 'x'), 8),
                           {{"PlayerID", 8}, {"MID", 12}, {"MStar", 99}, {"Lvl", -3}}});
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", list}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 3; }, [&] { pump(); }));
  EXPECT_EQ(wall->friendLst()[0], (CityPlayer{4, "D", 30, 20, 0}));
  EXPECT_EQ(wall->friendLst()[1], (CityPlayer{7, "", 8, 20, 0}));  // the name too long to show
  EXPECT_EQ(wall->friendLst()[2], (CityPlayer{8, "", 12, 0, 0}));  // numbers out of range read as absent
  EXPECT_TRUE(logs.contains("repeats a player id"));
  EXPECT_TRUE(logs.contains("the player's own id"));
  EXPECT_TRUE(logs.contains("not a record"));

  // A list that is no list shows nobody, with a line; a list over 100 shows the first 100.
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", {{"PlayerID", 3}}}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().empty(); }, [&] { pump(); }));
  json many = json::array();
  for (int i = 0; i < 130; ++i) many.push_back(entry(1000 + i, "P", 12));
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", many}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 100; }, [&] { pump(); }));
  EXPECT_EQ(wall->figures().size(), 101u);
}

TEST_F(PartnerWall, ABlankMaskCannotHoldTheFrameTheEntryTargetFallsBackTo1400) {
  orv::test::LogCapture logs;
  build(IrregularArea(), 5);
  peer.push(kAck, json{{"ErrCode", 0}, {"PlayerIf", {entry(1, "A", 12)}}}.dump());
  ASSERT_TRUE(orv::test::pollUntil([&] { return wall->friendLst().size() == 1; }, [&] { pump(); }));
  EXPECT_DOUBLE_EQ(actor(1).initGetX, 1400);
  EXPECT_TRUE(logs.contains("no walkable entry target in 50 draws"));
  frames(600);
  EXPECT_NEAR(fig(1).x, 1400, 2.8);  // it entered, and then stands where the mask lets nobody walk
}

TEST_F(PartnerWall, TheOwnFigureFollowsThePlayersAvatarAndNameAndTheWallStopsOnExit) {
  build();
  Player->setMid(12);
  EXPECT_EQ(fig(0).view->look().mid, 12);
  EXPECT_EQ(actor(0).state, ActorState::ReadyToGo);  // a rebuild before the entry keeps the entry
  Player->setNewNickname("Rowan");
  EXPECT_EQ(actor(0).nickName(), "Rowan");
  EXPECT_EQ(fig(0).view->nameLabel()->getString(), "Rowan");
  ASSERT_TRUE(wall->refreshTimer());
  const size_t timers = TimeEventM->pendingCount();

  // Off the city: no step, no timer, no listener.
  wall->removeFromParent();
  EXPECT_EQ(TimeEventM->pendingCount(), timers - 1);
  const double x = fig(0).x;
  frames(50);
  EXPECT_DOUBLE_EQ(fig(0).x, x);
  Player->setNewNickname("Hazel");
  EXPECT_EQ(actor(0).nickName(), "Rowan");
}

}  // namespace
}  // namespace orv::app::partner_wall_test
