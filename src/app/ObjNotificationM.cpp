#include "app/ObjNotificationM.h"

#include <algorithm>
#include <cctype>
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

std::string ObjNotification::upper(std::string_view name) {
  std::string s(name);
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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
        drop(ev, s);
      }
    });
  }
  subs.push_back(std::move(sub));
  return handle;
}

void ObjNotification::detachObserver(const SubPtr& sub) {
  if (!sub->observer) return;
  if (auto n = sub->node.lock()) n->removeExitObserver(sub->observer);
  sub->observer = 0;
}

void ObjNotification::drop(const std::string& ev, const SubPtr& sub) {
  sub->removed = true;
  detachObserver(sub);
  auto it = events_.find(ev);
  if (it == events_.end()) return;
  std::erase(it->second, sub);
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
    if (s->handle == handle) drop(ev, s);
}

void ObjNotification::removeAllEventListenersForEvent(std::string_view name) {
  std::string ev = upper(name);
  auto it = events_.find(ev);
  if (it == events_.end()) return;
  auto subs = std::move(it->second);
  events_.erase(it);
  for (auto& s : subs) {
    s->removed = true;
    detachObserver(s);
  }
}

void ObjNotification::removeAllEventListener() {
  auto all = std::move(events_);
  events_.clear();
  for (auto& [ev, subs] : all)
    for (auto& s : subs) {
      s->removed = true;
      detachObserver(s);
    }
}

void ObjNotification::postEvent(std::string_view name, EventData* payload, std::optional<ListenerKey> key) {
  std::string ev = upper(name);
  auto it = events_.find(ev);
  if (it == events_.end()) return;
  auto fillName = [&] {
    if (payload && payload->is_object() && !payload->contains("name")) (*payload)["name"] = ev;
  };
  // A snapshot: listeners may subscribe, unsubscribe or post while we deliver;
  // it also keeps each subscription, and so its handler, alive while it runs.
  auto subs = it->second;
  if (key) {
    std::string handle = handleFor(*key);
    for (auto& s : subs) {
      if (s->removed || s->handle != handle) continue;
      if (s->tiedToNode && s->node.expired()) {
        drop(ev, s);
        return;
      }
      fillName();
      s->handler(payload);
      return;
    }
    return;
  }
  for (auto& s : subs) {
    if (s->removed) continue;
    if (s->tiedToNode && s->node.expired()) {  // the node died without leaving a scene
      drop(ev, s);
      continue;
    }
    fillName();
    if (!s->handler(payload)) break;
  }
}

void ObjNotification::postEvent(std::string_view name, EventData payload) { postEvent(name, &payload); }

size_t ObjNotification::listenerCount(std::string_view name) const {
  auto it = events_.find(upper(name));
  return it == events_.end() ? 0 : it->second.size();
}

}  // namespace orv::app
