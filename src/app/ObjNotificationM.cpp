#include "app/ObjNotificationM.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/core/Node.h"

namespace orv::app {

ListenerKey ListenerKey::object(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "obj:%p", p);
  return ListenerKey(std::string(buf));
}

namespace {

// ASCII only, whatever the process's locale: event names are ASCII, and a
// locale must not change the bytes of any other text.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string ObjNotification::upper(std::string_view name) {
  std::string s(name);
  for (auto& c : s) c = upperAscii(c);
  return s;
}

std::string ObjNotification::handleFor(const ListenerKey& key) { return std::string(kHandlePrefix) + key.text(); }

void ObjNotification::init() { removeAllEventListener(); }

std::optional<std::string> ObjNotification::addEventListener(std::string_view name, Handler handler,
                                                              std::optional<ListenerKey> key, engine::Node* node) {
  if (name.empty() || !handler) return std::nullopt;
  std::string ev = upper(name);
  std::string handle = key ? handleFor(*key) : handleFor(ListenerKey("anon#" + std::to_string(++anonymous_)));
  auto& subs = events_[ev];
  for (auto& s : subs) {
    if (!s->removed && s->handle == handle) {
      logInfo("ObjNotificationM.addEventListener() - eventName\xEF\xBC\x9A\"%s\" handlerkey \"%s\" already exists",
              ev.c_str(), handle.c_str());
      return std::nullopt;
    }
  }
  auto sub = std::make_shared<Subscription>();
  sub->handle = handle;
  sub->handler = std::move(handler);
  if (node) {
    sub->node = node->weak_from_this();
    sub->tiedToNode = true;
    std::weak_ptr<Subscription> weakSub = sub;
    // The bus outlives no node it watches: the observer only reaches the
    // subscription through a weak handle, and the subscription forgets the
    // observer when it goes first.
    sub->observer = node->addExitObserver([this, ev, weakSub] {
      if (auto s = weakSub.lock()) {
        s->observer = 0;
        drop(ev, s.get());
      }
    });
  }
  subs.push_back(std::move(sub));
  return handle;
}

void ObjNotification::detachObserver(Subscription& sub) {
  if (!sub.observer) return;
  if (auto n = sub.node.lock()) n->removeExitObserver(sub.observer);
  sub.observer = 0;
}

void ObjNotification::retire(SubPtr sub) {
  if (delivering_ > 0) retired_.push_back(std::move(sub));
}

void ObjNotification::drop(std::string_view ev, Subscription* sub) {
  sub->removed = true;
  detachObserver(*sub);
  auto it = events_.find(ev);
  if (it == events_.end()) return;
  auto& subs = it->second;
  auto at = std::find_if(subs.begin(), subs.end(), [sub](const SubPtr& s) { return s.get() == sub; });
  if (at == subs.end()) return;
  retire(std::move(*at));
  subs.erase(at);
}

void ObjNotification::removeEventListener(std::string_view name, std::optional<ListenerKey> key) {
  if (!key) return;
  removeEventListenerNoToString(name, handleFor(*key));
}

void ObjNotification::removeEventListenerNoToString(std::string_view name, const std::string& handle) {
  std::string ev = upper(name);
  auto it = events_.find(ev);
  if (it == events_.end()) return;
  auto subs = it->second;
  for (auto& s : subs)
    if (s->handle == handle) drop(ev, s.get());
}

void ObjNotification::removeAllEventListenersForEvent(std::string_view name) {
  std::string ev = upper(name);
  auto it = events_.find(ev);
  if (it == events_.end()) return;
  auto subs = std::move(it->second);
  events_.erase(it);
  for (auto& s : subs) {
    s->removed = true;
    detachObserver(*s);
    retire(std::move(s));
  }
}

void ObjNotification::removeAllEventListener() {
  auto all = std::move(events_);
  events_.clear();
  for (auto& [ev, subs] : all)
    for (auto& s : subs) {
      s->removed = true;
      detachObserver(*s);
      retire(std::move(s));
    }
}

void ObjNotification::postEvent(std::string_view name, EventData* payload, std::optional<ListenerKey> key) {
  // Posting is frequent (every frame for some events): a name of usual
  // length is upper-cased on the stack.
  char shortName[64];
  std::string longName;
  std::string_view ev;
  if (name.size() <= sizeof shortName) {
    std::transform(name.begin(), name.end(), shortName, upperAscii);
    ev = std::string_view(shortName, name.size());
  } else {
    longName = upper(name);
    ev = longName;
  }
  auto it = events_.find(ev);
  if (it == events_.end()) return;
  if (!key) {
    deliver(ev, it->second, payload);
    return;
  }
  const std::string handle = handleFor(*key);
  for (auto& s : it->second) {
    if (s->removed || s->handle != handle) continue;
    if (s->tiedToNode && s->node.expired()) {
      drop(ev, s.get());
      return;
    }
    if (payload && payload->is_object() && !payload->contains("name")) (*payload)["name"] = ev;
    const SubPtr keep = s;  // the handler may end its own subscription
    keep->handler(payload);
    return;
  }
}

void ObjNotification::deliver(std::string_view ev, const std::vector<SubPtr>& subs, EventData* payload) {
  // The snapshot holds bare pointers: while any delivery runs, an ended
  // subscription goes to the retired list instead of being freed.
  if (snapshots_.size() <= static_cast<size_t>(delivering_)) snapshots_.emplace_back();
  std::vector<Subscription*>& snapshot = snapshots_[static_cast<size_t>(delivering_)];
  snapshot.clear();
  for (const auto& s : subs) snapshot.push_back(s.get());
  struct Depth {
    ObjNotification& bus;
    explicit Depth(ObjNotification& b) : bus(b) { ++bus.delivering_; }
    ~Depth() {
      if (--bus.delivering_ == 0) bus.retired_.clear();
    }
  } depth(*this);
  bool named = false;  // the payload is given the event's name once, before the first handler
  for (Subscription* s : snapshot) {
    if (s->removed) continue;
    if (s->tiedToNode && s->node.expired()) {  // the node died without leaving a scene
      drop(ev, s);
      continue;
    }
    if (!named) {
      if (payload && payload->is_object() && !payload->contains("name")) (*payload)["name"] = ev;
      named = true;
    }
    if (!s->handler(payload)) break;
  }
}

void ObjNotification::postEvent(std::string_view name, EventData payload) { postEvent(name, &payload); }

size_t ObjNotification::listenerCount(std::string_view name) const {
  auto it = events_.find(upper(name));
  return it == events_.end() ? 0 : it->second.size();
}

}  // namespace orv::app
