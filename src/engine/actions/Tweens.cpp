#include "engine/actions/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace orv::engine {
namespace {
// Every tween below sets its end value itself when t reaches 1 (the last
// step hands exactly 1): interpolating there in float leaves the end a
// rounding error off (0.37 scaled to -0.71 stopped at -0.70999992).
constexpr double kEnd = 1.0;

float lerp(float a, float b, double t) { return static_cast<float>(a + (static_cast<double>(b) - a) * t); }
// An eased t may overshoot 0..1 (back and elastic curves); a byte stays in
// its range instead of wrapping around.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::clamp(std::lround(a + (static_cast<double>(b) - a) * t), 0L, 255L));
}
}  // namespace

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target ? target->getOpacity() : 0;
}

void FadeTo::update(double t) {
  if (target_) target_->setOpacity(t == kEnd ? to_ : lerpByte(from_, to_, t));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target ? target->getPosition() : Vec2();
  end_ = start_ + delta_;
}

void MoveBy::update(double t) {
  if (!target_) return;
  Vec2 moved = target_->getPosition() - previous_;
  if (moved != Vec2()) {  // another action moved the node meanwhile: carry the path along
    start_ = start_ + moved;
    end_ = end_ + moved;
  }
  Vec2 next = t == kEnd ? end_
                        : Vec2(static_cast<float>(start_.x + delta_.x * t), static_cast<float>(start_.y + delta_.y * t));
  target_->setPosition(next);
  previous_ = next;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = to_ - start_;
  end_ = to_;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) {
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
  }
}

void ScaleTo::update(double t) {
  if (!target_) return;
  if (t == kEnd) target_->setScale(endX_, endY_);
  else target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->getRotation() : 0;
  start_ = std::fmod(start_, 360.0f);
  diff_ = to_ - start_;
  diff_ = std::fmod(diff_, 360.0f);
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
  // The target angle itself, moved by the whole turns the shorter way took
  // (10 turning to 350 ends at -10): exactly `to_` unless the way crosses
  // the wrap, and never a jump of a turn on the last step.
  float path = start_ + diff_;
  float turns = std::round((path - to_) / 360.0f);
  end_ = std::fabs(turns) <= 1000 ? to_ + 360.0f * turns : path;  // an absurd target: where the way leads
}

void RotateTo::update(double t) {
  if (target_) target_->setRotation(t == kEnd ? end_ : static_cast<float>(start_ + diff_ * t));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->getRotation() : 0;
  end_ = start_ + delta_;
}

void RotateBy::update(double t) {
  if (target_) target_->setRotation(t == kEnd ? end_ : static_cast<float>(start_ + delta_ * t));
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target ? target->getPosition() : Vec2();
  end_ = start_ + delta_;
}

void JumpBy::update(double t) {
  if (!target_) return;
  Vec2 moved = target_->getPosition() - previous_;
  if (moved != Vec2()) {  // another action moved the node meanwhile: carry the path along
    start_ = start_ + moved;
    end_ = end_ + moved;
  }
  Vec2 next = end_;
  if (t != kEnd) {
    double frac = std::fmod(t * jumps_, 1.0);
    double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    double x = delta_.x * t;
    next = Vec2(static_cast<float>(start_.x + x), static_cast<float>(start_.y + y));
  }
  target_->setPosition(next);
  previous_ = next;
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = to_ - start_;
  end_ = to_;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target ? target->getColor() : Color3B{};
}

void TintTo::update(double t) {
  if (!target_) return;
  if (t == kEnd) target_->setColor(to_);
  else target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

void Shake::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  origin_ = target ? target->getPosition() : Vec2();
}

void Shake::update(double t) {
  if (!target_) return;
  if (t >= 1.0) {
    target_->setPosition(origin_);
    return;
  }
  auto offset = [this](float strength) {
    noise_ = noise_ * 1664525u + 1013904223u;
    double unit = static_cast<double>(noise_ >> 8) / static_cast<double>(1u << 24);
    return static_cast<float>((unit * 2.0 - 1.0) * strength);
  };
  target_->setPosition(origin_ + Vec2(offset(sx_), offset(sy_)));
}

void Shake::stop() {
  if (target_) target_->setPosition(origin_);
  ActionInterval::stop();
}

}  // namespace orv::engine
