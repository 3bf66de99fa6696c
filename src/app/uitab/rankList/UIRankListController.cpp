#include "app/uitab/rankList/UIRankListController.h"

#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/rankList/KeyList.h"

namespace orv::app {

UIRankListController::UIRankListController(bool isFromUnion, std::optional<int64_t> chapterID, int rtype,
                                           const RankBoardRegistry* boards)
    : isFromUnion_(isFromUnion), chapterID_(chapterID), rtype_(rtype), boards_(boards) {}
UIRankListController::~UIRankListController() = default;
void UIRankListController::onEnter() {}
void UIRankListController::onKey(int) {}
void UIRankListController::onClass(int) {}
void UIRankListController::doExit() {}
std::optional<RankBoardKind> UIRankListController::kindOf(int, int) const { return std::nullopt; }
RankBoard* UIRankListController::board(int, int) const { return nullptr; }
std::string UIRankListController::titleText() const { return {}; }
bool UIRankListController::bottomVisible() const { return false; }
std::string UIRankListController::rankCaption() const { return {}; }
std::string UIRankListController::rankText() const { return {}; }
std::string UIRankListController::powerCaption() const { return {}; }
std::string UIRankListController::powerText() const { return {}; }
std::string UIRankListController::heroNameText() const { return {}; }
std::optional<engine::Color3B> UIRankListController::heroNameColor() const { return std::nullopt; }
bool UIRankListController::heroCaptionVisible() const { return false; }
std::optional<std::pair<std::string, std::string>> UIRankListController::moneyStrip() const { return std::nullopt; }
std::optional<std::string> UIRankListController::rewardStrip() const { return std::nullopt; }
engine::ui::Widget* UIRankListController::titleFlower(int) const { return nullptr; }
RankBottomEntry UIRankListController::bottomEntry(RankBoardKind) { return {}; }

}  // namespace orv::app
