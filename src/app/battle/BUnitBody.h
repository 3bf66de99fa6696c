#pragma once
// Times from the unit body table, in seconds of battle time.
namespace orv::app::battle {

// The hit stagger: HurtIntTime frames; 24 frames for an id without a row.
double getHurtIntTime(int unitId);
// A summon's wait in the birth state: BTime frames; 0.5 s (taken as seconds)
// for an id without a row.
double getBTime(int unitId);

}  // namespace orv::app::battle
