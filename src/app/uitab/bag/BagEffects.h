#pragma once
// The armatures of the bag's dialogs (the compose icons, the hero portraits
// of the experience books). Most of them load a little after their widget
// is made, 10 to 40 ms, so that a dialog full of them does not load all in
// one frame; the delays come from a random sequence of the bag's own.
#include <cstdint>
#include <memory>
#include <string>

#include "base/Random.h"

namespace orv::app {

class MyArm;

// The bag effects' random sequence (tests seed it).
Random& bagEffectsRandom();
// 0.01 s times a whole number 1 to 4 from that sequence.
double bagEffectLoadDelay();
// An empty armature that loads dir + name, hidden, after such a delay; plays
// asked before then (with a loop count) wait for the load. The load belongs
// to the armature.
std::shared_ptr<MyArm> delayedBagEffect(const std::string& name, const std::string& dir);

}  // namespace orv::app
