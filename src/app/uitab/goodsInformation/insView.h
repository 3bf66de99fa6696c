#pragma once
// The picture of one campaign instance in the item popups: the chapter
// map's node drawn in its progress state (elite ids by the elite campaign),
// never touchable. refreshView re-reads the instance and says what changed.
#include <memory>
#include <optional>

#include "app/uitab/ChptSelect/chapterInstView.h"

namespace orv::app {

class insView : public chapterInstView {
 public:
  // What refreshView found: `change` when the instance has just opened (with
  // its score), else the new score when it changed, else nothing.
  struct Change {
    bool change = false;
    std::optional<int> score;
  };

  explicit insView(int insId);
  static std::shared_ptr<insView> create(int insId);
  const char* typeName() const override { return "insView"; }

  void setState_();
  Change refreshView();

  int m_nInsID;
  bool m_bIsOpen = false;
  int m_nScore = 0;
};

}  // namespace orv::app
