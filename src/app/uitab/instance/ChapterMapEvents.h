#pragma once
// What other screens ask of the open chapter map through its controller:
// switching it to the hero (elite) campaign, after the map's own unlock check.
namespace orv::app {

class ChapterMapEvents {
 public:
  virtual ~ChapterMapEvents() = default;
  virtual void gotoHero() = 0;
};

}  // namespace orv::app
