#include "engine/actions/Tweens.h"

#include <cmath>

#include "engine/core/Node.h"

namespace orv::engine {
namespace {
float lerp(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
  return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
}
}  // namespace

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target ? target->getOpacity() : 0;
}

void FadeTo::update(double t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target ? target->getPosition() : Vec2();
}

void MoveBy::update(double t) {
  if (!target_) return;
  Vec2 now = target_->getPosition();
  start_ = start_ + (now - previous_);  // another action moved the node meanwhile
  Vec2 next(lerp(start_.x, start_.x + delta_.x, t), lerp(start_.y, start_.y + delta_.y, t));
  target_->setPosition(next);
  previous_ = next;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  delta_ = to_ - start_;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) {
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
  }
}

void ScaleTo::update(double t) {
  if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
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
}

void RotateTo::update(double t) {
  if (target_) target_->setRotation(static_cast<float>(start_ + diff_ * t));
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target ? target->getRotation() : 0;
}

void RotateBy::update(double t) {
  if (target_) target_->setRotation(static_cast<float>(start_ + delta_ * t));
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target ? target->getPosition() : Vec2();
}

void JumpBy::update(double t) {
  if (!target_) return;
  double frac = std::fmod(t * jumps_, 1.0);
  if (t >= 1.0) frac = 0;
  double y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
  double x = delta_.x * t;
  Vec2 now = target_->getPosition();
  start_ = start_ + (now - previous_);
  Vec2 next(static_cast<float>(start_.x + x), static_cast<float>(start_.y + y));
  target_->setPosition(next);
  previous_ = next;
}

void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = to_ - start_;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target ? target->getColor() : Color3B{};
}

void TintTo::update(double t) {
  if (target_)
    target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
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
