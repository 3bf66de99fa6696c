#pragma once
// The unit's state machine: named states with enter, update and exit
// handlers, a table of events per state, events offered in every state, and
// guards on transitions. Handlers are member functions of the owner, so the
// machine holds no object but the owner it is part of. Every state entered
// is reported through the owner's reportState.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/battle/BPos.h"
#include "app/battle/BSceneUnit.h"
#include "app/battle/skill/BSkillTable.h"
#include "base/Log.h"

namespace orv::app::battle {

// The record that travels with an event; each event reads its own fields.
struct FsmParams {
  std::optional<UnitHandle> Target;  // forcea; the in-range and out-of-range events
  std::optional<BPos> Pos;           // move; btimeout
  std::optional<bool> SelfDo;        // forcea, move
  UnitHandle Tauntor = kNoUnit;      // refindTarget
  std::optional<SkillHandle> Skill;  // skill_attack
  std::optional<bool> ManualFlag;    // useSkill: asked by the player
};

template <class Owner>
class BFsm {
 public:
  using Enter = void (Owner::*)(const FsmParams*);
  using Update = void (Owner::*)(const FsmParams*);
  using Exit = void (Owner::*)(const FsmParams*, std::string_view event);
  using Guard = bool (Owner::*)(const FsmParams*);

  void init(Owner& owner) { owner_ = &owner; }
  Owner* getBHero() const { return owner_; }

  void addState(std::string_view name, Enter enter, Update update, Exit exit) {
    states_.push_back(State{name, enter, update, exit, {}});
    if (!cur_) cur_ = states_.size() - 1;
  }
  void addEvent(std::string_view state, std::string_view event, std::string_view nextState, Guard guard = nullptr) {
    const auto from = find(state), to = find(nextState);
    if (!from) return logInfo("%.*s not exist!", static_cast<int>(state.size()), state.data());
    if (!to) return logInfo("%.*s not exist!", static_cast<int>(nextState.size()), nextState.data());
    put(states_[*from], event, *to, guard);
  }
  void addGlobalEvent(std::string_view event, std::string_view nextState, Guard guard = nullptr) {
    const auto to = find(nextState);
    if (!to) return logInfo("%.*s not exist!", static_cast<int>(nextState.size()), nextState.data());
    for (State& s : states_) put(s, event, *to, guard);
  }

  void dealEvent(std::string_view event, const FsmParams* params) {
    if (!cur_) return;
    const Transition* t = nullptr;
    for (const Transition& c : states_[*cur_].events)
      if (c.event == event) t = &c;
    if (!t) return;
    const std::size_t next = t->next;
    if (t->guard && !(owner_->*(t->guard))(params)) return;
    // A guard may have moved the machine itself: the current state is read again.
    if (next == *cur_ && states_[next].name != kTrace && states_[next].name != kForcea) return;
    nextStateName_ = states_[next].name;
    const std::size_t from = *cur_;
    if (states_[from].exit) (owner_->*(states_[from].exit))(params, event);
    last_ = from;
    cur_ = next;
    if (states_[next].enter) (owner_->*(states_[next].enter))(params);
    owner_->reportState(states_[*cur_].name);
  }

  void onUpdate() {
    if (!cur_) return;
    if (!haveStart_) {
      owner_->reportState(states_[*cur_].name);
      if (states_[*cur_].enter) (owner_->*(states_[*cur_].enter))(nullptr);
    }
    if (states_[*cur_].update) (owner_->*(states_[*cur_].update))(nullptr);
    haveStart_ = true;
  }

  std::string_view curStateName() const { return cur_ ? states_[*cur_].name : std::string_view{}; }
  // The state by its place in the order the states were added (-1: none).
  int curStateIndex() const { return cur_ ? static_cast<int>(*cur_) : -1; }
  std::string_view lastStateName() const { return last_ ? states_[*last_].name : std::string_view{}; }
  std::string_view nextStateName() const { return nextStateName_; }
  bool haveStart() const { return haveStart_; }

 private:
  static constexpr std::string_view kTrace = "trace";
  static constexpr std::string_view kForcea = "forcea";
  struct Transition {
    std::string_view event;
    std::size_t next;
    Guard guard;
  };
  struct State {
    std::string_view name;
    Enter enter;
    Update update;
    Exit exit;
    std::vector<Transition> events;
  };
  std::optional<std::size_t> find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
      if (states_[i].name == name) return i;
    return std::nullopt;
  }
  static void put(State& s, std::string_view event, std::size_t next, Guard guard) {
    for (Transition& t : s.events)
      if (t.event == event) {
        t.next = next;
        t.guard = guard;
        return;
      }
    s.events.push_back(Transition{event, next, guard});
  }

  Owner* owner_ = nullptr;
  std::vector<State> states_;
  std::optional<std::size_t> cur_, last_;
  std::string_view nextStateName_;
  bool haveStart_ = false;
};

}  // namespace orv::app::battle
