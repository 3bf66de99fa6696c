/*
 * Keeps one global pointer to the installed random source; randomSource() falls back to the
 * client's shared one while it is null.
 */
#include "app/props/formula/RandomSource.h"

#include "base/Runtime.h"

namespace orv::app::props::formula {
namespace {
Random* gSource = nullptr;
}  // namespace

Random& randomSource() { return gSource ? *gSource : orv::rng(); }

// Scopes must end in reverse order of creation, and the source must outlive its scope.
ScopedRandomSource::ScopedRandomSource(Random& source) : previous_(gSource) { gSource = &source; }

ScopedRandomSource::~ScopedRandomSource() { gSource = previous_; }

}  // namespace orv::app::props::formula
