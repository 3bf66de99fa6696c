// The world in process, with handlers of the test's own: a handler that
// fails or finds a broken field halfway leaves the player exactly as it was,
// in memory and in the store, and the world answers the next request; one
// that only looked writes nothing.
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "support/GameSessionPeers.h"
#include "support/TempDir.h"
#include "app/devworld/InProcessWorld.h"
#include "world/World.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;

// A world in the test's own process with one seeded player. The tests register their handlers with
// world->on after the start, and look at the outcome both through requests, which read the memory,
// and through stored(), which reads the store.
class InProcessWorld : public test::InProcessWorldBase {
 protected:
  InProcessWorld() {
    WorldServices services;
    services.admit = [](const json& r) {
      return r.value("SID", "") == "ok" ? Admission{0, "acct", r.value("PlayerID", int64_t{0})} : Admission{19, {}, 0};
    };
    // MailIf is left out on purpose: a test can then tell whether a section made by a failed
    // handler was taken back.
    services.seedRecord = [](const std::string&) {
      return json{{"PlayerIf", {{"Gold", 150}, {"Nickname", "Aster"}}}, {"BagIf", {{"Num", 0}}}};
    };
    startWorld(std::move(services));
  }
  // Loads player 7 from the store, past the world's memory; null if there is no record. EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  json stored() {
    std::optional<PlayerRecord> r;
    std::string error;
    EXPECT_TRUE(store->load(7, r, error)) << error;
    return r ? r->enterGameRecord() : json();
  }
};

// The first handler changes two fields, a new section and the notes before it fails, so a rollback
// that forgets one of them shows. The second only reports what the memory holds.
TEST_F(InProcessWorld, AHandlerThatFailsOrFindsABrokenFieldHalfwayChangesNothing) {
  world->on("msgid_P_SET_NICKNAME_REQ", [](Exchange& ex) {
    json& p = ex.player().edit("PlayerIf");
    p["Gold"] = 0;
    p["Nickname"] = "Half";
    ex.player().edit("MailIf")["Num"] = 1;
    ex.player().editMeta()["RenameNum"] = 9;
    if (ex.body().value("Throw", false)) throw std::runtime_error("a fault of its own");
    // Reached with Throw false. The request has no field Never, so the read fails as a broken
    // field; this closes the connection, while the exception above is answered with ErrCode 37 and
    // keeps it open.
    ex.whole("Never", 0, 1);
  });
  world->on("msgid_P_CHG_MID_REQ", [](Exchange& ex) {
    ex.reply({{"Gold", ex.player().section("PlayerIf")->at("Gold")},
              {"Mail", ex.player().section("MailIf") != nullptr},
              {"Renames", ex.player().meta().contains("RenameNum")}});
  });
  const size_t s = enter();
  // Taken after the entry, so that whatever the entry itself stores is part of the comparison.
  const json before = stored();
  EXPECT_EQ(ask(s, "msgid_P_SET_NICKNAME_REQ", {{"Throw", true}}), (json{{"ErrCode", 37}}));
  EXPECT_EQ(ask(s, "msgid_P_CHG_MID_REQ", {{"MID", 1}}),
            (json{{"ErrCode", 0}, {"Gold", 150}, {"Mail", false}, {"Renames", false}}));
  EXPECT_EQ(stored(), before);

  // The answer is not looked at, since the world closes the connection instead.
  ask(s, "msgid_P_SET_NICKNAME_REQ", {{"Throw", false}});
  EXPECT_TRUE(peers.closedByPeer(s));
  const size_t again = enter();
  EXPECT_EQ(ask(again, "msgid_P_CHG_MID_REQ", {{"MID", 1}})["Gold"], 150);
  EXPECT_EQ(stored(), before);
  // Exactly one: the handler that threw is not counted as a faulty request.
  EXPECT_EQ(world->stats().faultyClosed, 1u);
}

TEST_F(InProcessWorld, ARequestThatEditsBackToWhatWasWritesNothingAndARealChangeIsWritten) {
  // Opens the sections and the notes for changes and leaves them as they were,
  // or (with Gold) changes one of them.
  world->on("msgid_P_CHG_MID_REQ", [](Exchange& ex) {
    json& info = ex.player().edit("PlayerIf");
    // A copy, not a reference, as the next line overwrites the field. Without Gold in the request
    // the value goes 150, 1, 150, so a write must be decided by comparing contents, not by whether
    // something was edited.
    const json gold = info["Gold"];
    info["Gold"] = 1;
    info["Gold"] = ex.body().contains("Gold") ? ex.body()["Gold"] : gold;
    ex.player().edit("BagIf");
    ex.player().editMeta();
    ex.reply({{"Gold", info["Gold"]}});
  });
  const size_t s = enter();
  // Read after the entry, whose own commits must not count.
  const uint64_t commits = store->commits();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ask(s, "msgid_P_CHG_MID_REQ", {{"MID", 1}}), (json{{"ErrCode", 0}, {"Gold", 150}}));
  EXPECT_EQ(store->commits(), commits);
  EXPECT_EQ(ask(s, "msgid_P_CHG_MID_REQ", {{"MID", 1}, {"Gold", 7}})["Gold"], 7);
  // One commit for the one request that changed something, though it opened two sections and the
  // notes.
  EXPECT_EQ(store->commits(), commits + 1);
  EXPECT_EQ(stored()["PlayerIf"]["Gold"], 7);
  EXPECT_EQ(stored()["BagIf"], (json{{"Num", 0}}));
}

TEST(ClockSteps, TheControlPathsStepsReadAsTheySayAndNothingElseDoes) {
  struct Case {
    const char* text;
    std::optional<int64_t> secs;  // none: refused
    bool reset = false;
    int64_t millis = 0;
  };
  // A number without a unit is in seconds, and "m" is minutes: "5m" gives 300. 3660 days is the
  // last step accepted, 3661 is refused. Milliseconds stay apart and are not carried over:
  // "-1500ms" gives secs 0 and millis -1500.
  for (const Case& c : {Case{"+1d", 86400}, Case{"-2h", -7200}, Case{"+30m", 1800}, Case{"45s", 45}, Case{"+90", 90},
                        Case{"0", 0}, Case{"+0s", 0}, Case{"reset", 0, true}, Case{"+3660d", 3660LL * 86400},
                        Case{"+3661d", std::nullopt}, Case{"1x", std::nullopt}, Case{"--1d", std::nullopt},
                        Case{"+d", std::nullopt}, Case{"", std::nullopt}, Case{"+99999999999999999999s", std::nullopt},
                        Case{"1.5d", std::nullopt}, Case{"+250ms", 0, false, 250}, Case{"-1500ms", 0, false, -1500},
                        Case{"ms", std::nullopt}, Case{"+m", std::nullopt}, Case{"5m", 300},
                        Case{"midnight-90s", 0}, Case{"midnight-500ms", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    auto step = parseClockStep(c.text);
    ASSERT_EQ(step.has_value(), c.secs.has_value());
    // A refused text has no step to look into; reading it would be undefined.
    if (!step) continue;
    EXPECT_EQ(step->secs, *c.secs);
    EXPECT_EQ(step->reset, c.reset);
    EXPECT_EQ(step->millis, c.millis);
  }
}

}  // namespace
}  // namespace orv::devserver::world
