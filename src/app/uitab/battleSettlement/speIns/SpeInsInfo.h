#pragma once
// The host's word after a trial or bone battle: over a dark veil, the
// host's large portrait and one line that says how the battle went (a
// perfect win, a win that killed the boss, a plain win, a loss). The panel
// is built from the record of the last instance battle; a tap clears that
// record and takes the panel away. A battle of another family, or one that
// ran out of time, builds nothing and takes no touches.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class SpeInsSettlementData;

class SpeInsInfo : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/common/texture/background/bg_name_8_1.png";
  static constexpr uint8_t kVeilOpacity = 180;
  static constexpr float kPlateHeight = 170;

  SpeInsInfo();
  static std::shared_ptr<SpeInsInfo> create();
  const char* typeName() const override { return "SpeInsInfo"; }

  // "msg_win_perfect", "msg_win_normal_killboss", "msg_win_normal",
  // "msg_lose", or none.
  const std::optional<std::string>& getResultType() const { return resultType_; }
  const std::string& kind() const { return kind_; }
  int subType() const { return subType_; }
  // The result type a record gives.
  static std::optional<std::string> resultTypeOf(const SpeInsSettlementData& record);
  // The speaker and the line of a family and result type (looked up and
  // punctuated); none where the family has none.
  static std::optional<std::pair<std::string, std::string>> wordsOf(int subType, const std::string& resultType);

  engine::ui::Text* speaker() const { return speaker_.get(); }
  const std::string& line() const { return line_; }
  // What a tap does.
  void dismiss();

 private:
  void build();
  std::string kind_;
  int subType_ = 0;
  std::optional<std::string> resultType_;
  std::shared_ptr<engine::ui::Text> speaker_;
  std::string line_;
};

}  // namespace orv::app
