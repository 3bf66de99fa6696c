#pragma once
// The heights at which the owners' names of one road's caravans are drawn.
// Caravans glide at speeds of their own, so a faster one catches up with a
// slower one and their names would run together: while two names are near,
// one of them is lifted a tier, and it comes down again once they are apart.
//
// Every caravan moves in a straight line at a constant speed until its move
// ends, so the moment the nearness of two names changes next is known in
// advance: the road re-stacks its names at that moment and at no other.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace orv::app::escortUi {

// One caravan's name as the stacking sees it, along its road.
struct NameSpan {
  float x = 0;         // the name's centre
  float speed = 0;     // per second, now
  float halfWidth = 0;  // half the name's room (its plate or touch area)
  int tier = 0;         // where it is drawn now
  // Seconds until the caravan's move ends (its speed changes then).
  double moveLeft = std::numeric_limits<double>::infinity();
};

// Names are kept this much further apart than their rooms' edges, so that a
// name is lifted before the two touch and not the moment they do.
inline constexpr float kNameLead = 6;
// A pair exactly at the distance at which its nearness changes (the moment
// the road re-stacks) is read as being past it: coming together is near,
// going apart is not.
inline constexpr float kNameEdge = 0.5f;

inline bool namesNear(const NameSpan& a, const NameSpan& b) {
  const float dx = a.x - b.x;
  const float reach = a.halfWidth + b.halfWidth + kNameLead;
  const float closing = (a.speed - b.speed) * (dx > 0 ? -1.0f : 1.0f);  // > 0: coming together
  const float edge = closing > 0 ? kNameEdge : closing < 0 ? -kNameEdge : 0.0f;
  return std::fabs(dx) < reach + edge;
}

// The tier of each name, in the order given: from the left, each name keeps
// its tier when no near name to its left has it and it is near another at
// all, else it takes the lowest tier that no near name to its left has. With
// more near names than tiers the least taken tier is shared.
inline std::vector<int> stackNames(const std::vector<NameSpan>& names, int tiers) {
  const size_t n = names.size();
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  // By the rooms' left ends: the near names to the left of one then all
  // reach over its left end, so as many tiers as names over one point do.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return names[a].x - names[a].halfWidth < names[b].x - names[b].halfWidth;
  });
  std::vector<int> out(n, 0);
  std::vector<bool> placed(n, false);
  for (const size_t i : order) {
    std::vector<int> taken(static_cast<size_t>(std::max(1, tiers)), 0);
    bool nearAny = false;
    for (size_t j = 0; j < n; ++j) {
      if (j == i || !namesNear(names[i], names[j])) continue;
      nearAny = true;
      if (placed[j]) ++taken[static_cast<size_t>(out[j])];
    }
    placed[i] = true;
    const int own = names[i].tier;
    if (nearAny && own >= 0 && own < tiers && taken[static_cast<size_t>(own)] == 0) {
      out[i] = own;
      continue;
    }
    out[i] = static_cast<int>(std::min_element(taken.begin(), taken.end()) - taken.begin());
  }
  return out;
}

// Seconds from now until two names next become near or stop being near, or
// a move ends; none when nothing will change.
inline std::optional<double> nextNameChange(const std::vector<NameSpan>& names) {
  constexpr double kPast = 1e-6;
  double next = std::numeric_limits<double>::infinity();
  for (const NameSpan& a : names)
    if (a.moveLeft > kPast) next = std::min(next, a.moveLeft);
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      const NameSpan &a = names[i], &b = names[j];
      const double dv = static_cast<double>(a.speed) - b.speed;
      if (dv == 0) continue;
      const double dx = static_cast<double>(a.x) - b.x;
      const double reach = static_cast<double>(a.halfWidth) + b.halfWidth + kNameLead;
      const double until = std::min(a.moveLeft, b.moveLeft);
      for (const double at : {(reach - dx) / dv, (-reach - dx) / dv})
        if (at > kPast && at <= until) next = std::min(next, at);
    }
  if (std::isinf(next)) return std::nullopt;
  return next;
}

}  // namespace orv::app::escortUi
