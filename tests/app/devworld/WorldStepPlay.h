#pragma once
// World tests written as a table of steps: each step a request (or a
// control command, or both) and what its answer holds.
#include <map>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "WorldSteps.h"

namespace orv::app::devworld_test {

// A request and what its answer holds (ErrCode 0 unless named). `push`
// names the answer when it comes as a push; `ctl` runs a control command
// first, alone when the step names neither a request nor a push (a push
// with no request is then the command's).
struct WorldStep {
  const char* label;
  const char* request;
  json body;
  json want;
  const char* push = nullptr;
  std::vector<std::string> ctl = {};
};

inline json refusedWith(int code) { return {{"ErrCode", code}}; }

// A world fixture on one entered session that plays step tables and keeps
// each step's answer under its label.
class StepWorld : public WorldFixture {
 protected:
  void play(const std::vector<WorldStep>& steps) {
    for (const WorldStep& st : steps) {
      SCOPED_TRACE(st.label);
      const size_t before = st.push ? peers.framesNamed(session, st.push).size() : 0;
      if (!st.ctl.empty()) {
        std::string out;
        EXPECT_EQ(server->ctl(st.ctl, &out), 0) << out;
        if (!st.request && !st.push) continue;
      }
      json got;
      if (st.push) {
        if (st.request) peers.send(session, st.request, st.body.dump());
        EXPECT_TRUE(peers.waitFor([&] { return peers.framesNamed(session, st.push).size() > before; }));
        const auto frames = peers.framesNamed(session, st.push);
        got = frames.size() > before ? json::parse(frames.back().body) : json();
      } else {
        got = ask(session, st.request, st.body);
      }
      json want = st.want;
      if (!want.contains("ErrCode")) want["ErrCode"] = 0;
      got["ErrCode"] = got.value("ErrCode", 0);
      std::string where = "answer";
      EXPECT_TRUE(jsonHolds(got, want, where)) << where << " in " << got.dump();
      answers[st.label] = got;
    }
  }

  size_t session = 0;
  json entered;
  std::map<std::string, json> answers;
};

}  // namespace orv::app::devworld_test
