#pragma once
// The unit's state machine: named states with enter, update and exit
// handlers, a table of events per state, events offered in every state, and
// guards on transitions. Handlers are member functions of the owner. The
// states and events are the same for every machine of an owner class, so
// they live in one table built once (BFsm::Table); a machine holds its owner,
// that table and where it stands, and a birth builds nothing. Every state
// entered is reported through the owner's reportState.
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

  // The states (in the order added: a state's index is its place) and the
  // events of every machine of the owner class.
  class Table {
   public:
    void addState(std::string_view name, Enter enter, Update update, Exit exit) {
      states_.push_back(State{name, enter, update, exit, {}});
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

   private:
    friend class BFsm;
    struct Transition {
      std::string_view event;
      int next;
      Guard guard;
    };
    struct State {
      std::string_view name;
      Enter enter;
      Update update;
      Exit exit;
      std::vector<Transition> events;
    };
    std::optional<int> find(std::string_view name) const {
      for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
      return std::nullopt;
    }
    static void put(State& s, std::string_view event, int next, Guard guard) {
      for (Transition& t : s.events)
        if (t.event == event) {
          t.next = next;
          t.guard = guard;
          return;
        }
      s.events.push_back(Transition{event, next, guard});
    }
    std::vector<State> states_;
  };

  // The machine starts in the table's first state.
  void init(Owner& owner, const Table& table) {
    owner_ = &owner;
    table_ = &table;
    cur_ = table.states_.empty() ? -1 : 0;
  }
  Owner* getBHero() const { return owner_; }

  void dealEvent(std::string_view event, const FsmParams* params) {
    if (cur_ < 0) return;
    const typename Table::Transition* t = nullptr;
    for (const typename Table::Transition& c : state(cur_).events)
      if (c.event == event) t = &c;
    if (!t) return;
    const int next = t->next;
    if (t->guard && !(owner_->*(t->guard))(params)) return;
    // A guard may have moved the machine itself: the current state is read again.
    if (next == cur_ && state(next).name != kTrace && state(next).name != kForcea) return;
    nextStateName_ = state(next).name;
    const int from = cur_;
    if (state(from).exit) (owner_->*(state(from).exit))(params, event);
    last_ = from;
    cur_ = next;
    if (state(next).enter) (owner_->*(state(next).enter))(params);
    owner_->reportState(state(cur_).name);
  }

  void onUpdate() {
    if (cur_ < 0) return;
    if (!haveStart_) {
      owner_->reportState(state(cur_).name);
      if (state(cur_).enter) (owner_->*(state(cur_).enter))(nullptr);
    }
    if (state(cur_).update) (owner_->*(state(cur_).update))(nullptr);
    haveStart_ = true;
  }

  std::string_view curStateName() const { return cur_ >= 0 ? state(cur_).name : std::string_view{}; }
  // The state by its place in the order the states were added (-1: none).
  int curStateIndex() const { return cur_; }
  // The state left last (-1: none yet).
  int lastStateIndex() const { return last_; }
  std::string_view lastStateName() const { return last_ >= 0 ? state(last_).name : std::string_view{}; }
  std::string_view nextStateName() const { return nextStateName_; }
  bool haveStart() const { return haveStart_; }

 private:
  static constexpr std::string_view kTrace = "trace";
  static constexpr std::string_view kForcea = "forcea";
  const typename Table::State& state(int i) const { return table_->states_[static_cast<std::size_t>(i)]; }

  Owner* owner_ = nullptr;
  const Table* table_ = nullptr;
  int cur_ = -1, last_ = -1;
  std::string_view nextStateName_;
  bool haveStart_ = false;
};

}  // namespace orv::app::battle
