#pragma once
// Timed property changes: delays, fades, moves, scales, rotations, jumps,
// tints, and a shake.
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace orv::engine {

class DelayTime final : public ActionInterval {
 public:
  explicit DelayTime(double d) : ActionInterval(d) {}
  static std::unique_ptr<DelayTime> create(double d) { return std::make_unique<DelayTime>(d); }
  void update(double) override {}
  ActionPtr clone() const override { return create(duration_); }
};

class FadeTo : public ActionInterval {
 public:
  FadeTo(double d, uint8_t to) : ActionInterval(d), to_(to) {}
  static std::unique_ptr<FadeTo> create(double d, uint8_t to) { return std::make_unique<FadeTo>(d, to); }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, to_); }

 protected:
  uint8_t from_ = 0, to_;
};

// Fades from the current opacity to 255.
class FadeIn final : public FadeTo {
 public:
  explicit FadeIn(double d) : FadeTo(d, 255) {}
  static std::unique_ptr<FadeIn> create(double d) { return std::make_unique<FadeIn>(d); }
  ActionPtr clone() const override { return create(duration_); }
};

// Fades from the current opacity to 0.
class FadeOut final : public FadeTo {
 public:
  explicit FadeOut(double d) : FadeTo(d, 0) {}
  static std::unique_ptr<FadeOut> create(double d) { return std::make_unique<FadeOut>(d); }
  ActionPtr clone() const override { return create(duration_); }
};

// Moves by a delta. Several moves on one node add up (each applies its own
// share of the change to wherever the node is). A run ends exactly at its
// start plus the delta (plus what other actions moved the node meanwhile).
class MoveBy : public ActionInterval {
 public:
  MoveBy(double d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
  static std::unique_ptr<MoveBy> create(double d, Vec2 delta) { return std::make_unique<MoveBy>(d, delta); }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, delta_); }

 protected:
  Vec2 delta_, start_, previous_, end_;
};

// Ends exactly at `to` (plus what other actions moved the node meanwhile).
class MoveTo final : public MoveBy {
 public:
  MoveTo(double d, Vec2 to) : MoveBy(d, {}), to_(to) {}
  static std::unique_ptr<MoveTo> create(double d, Vec2 to) { return std::make_unique<MoveTo>(d, to); }
  void startWithTarget(Node* target) override;
  ActionPtr clone() const override { return create(duration_, to_); }

 private:
  Vec2 to_;
};

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(double d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}
  ScaleTo(double d, float s) : ScaleTo(d, s, s) {}
  static std::unique_ptr<ScaleTo> create(double d, float s) { return std::make_unique<ScaleTo>(d, s); }
  static std::unique_ptr<ScaleTo> create(double d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, endX_, endY_); }

 protected:
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the current scale by the factors.
class ScaleBy final : public ScaleTo {
 public:
  ScaleBy(double d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
  static std::unique_ptr<ScaleBy> create(double d, float s) { return std::make_unique<ScaleBy>(d, s, s); }
  static std::unique_ptr<ScaleBy> create(double d, float sx, float sy) {
    return std::make_unique<ScaleBy>(d, sx, sy);
  }
  void startWithTarget(Node* target) override;
  ActionPtr clone() const override { return create(duration_, byX_, byY_); }

 private:
  float byX_, byY_;
};

// Rotates to an angle along the shorter way round, ending on the angle
// itself, or on it plus or minus a turn when the way crosses the wrap.
class RotateTo final : public ActionInterval {
 public:
  RotateTo(double d, float angle) : ActionInterval(d), to_(angle) {}
  static std::unique_ptr<RotateTo> create(double d, float a) { return std::make_unique<RotateTo>(d, a); }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, to_); }

 private:
  float to_, start_ = 0, diff_ = 0, end_ = 0;
};

class RotateBy final : public ActionInterval {
 public:
  RotateBy(double d, float delta) : ActionInterval(d), delta_(delta) {}
  static std::unique_ptr<RotateBy> create(double d, float a) { return std::make_unique<RotateBy>(d, a); }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, delta_); }

 private:
  float delta_, start_ = 0, end_ = 0;
};

// Moves by a delta in `jumps` parabolic hops of the given height.
class JumpBy : public ActionInterval {
 public:
  JumpBy(double d, Vec2 delta, float height, int jumps)
      : ActionInterval(d), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
  static std::unique_ptr<JumpBy> create(double d, Vec2 delta, float h, int jumps) {
    return std::make_unique<JumpBy>(d, delta, h, jumps);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, delta_, height_, jumps_); }

 protected:
  Vec2 delta_;
  float height_;
  int jumps_;
  Vec2 start_, previous_, end_;
};

class JumpTo final : public JumpBy {
 public:
  JumpTo(double d, Vec2 to, float h, int jumps) : JumpBy(d, {}, h, jumps), to_(to) {}
  static std::unique_ptr<JumpTo> create(double d, Vec2 to, float h, int jumps) {
    return std::make_unique<JumpTo>(d, to, h, jumps);
  }
  void startWithTarget(Node* target) override;
  ActionPtr clone() const override { return create(duration_, to_, height_, jumps_); }

 private:
  Vec2 to_;
};

class TintTo final : public ActionInterval {
 public:
  TintTo(double d, Color3B to) : ActionInterval(d), to_(to) {}
  static std::unique_ptr<TintTo> create(double d, Color3B to) { return std::make_unique<TintTo>(d, to); }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  ActionPtr clone() const override { return create(duration_, to_); }

 private:
  Color3B from_, to_;
};

// Jolts the node around its position by up to the given strength on each
// axis, then puts it back where it was.
class Shake final : public ActionInterval {
 public:
  Shake(double d, float strengthX, float strengthY) : ActionInterval(d), sx_(strengthX), sy_(strengthY) {}
  static std::unique_ptr<Shake> create(double d, float sx, float sy) {
    return std::make_unique<Shake>(d, sx, sy);
  }
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;
  ActionPtr clone() const override { return create(duration_, sx_, sy_); }

 private:
  float sx_, sy_;
  Vec2 origin_;
  // A private sequence: a screen shake must not draw from the battle's shared
  // random sequence, or a replayed battle would roll differently.
  uint32_t noise_ = 0x9E3779B9u;
};

}  // namespace orv::engine
