/*
 * Takes a stored log from download to battle start. playLog requests it, onDownloaded splits the
 * text into header and entries, and playLogParse reads both and hands the result to the starter.
 * replayLog sends the kept texts through the same parser, so a repeat is checked like a first
 * play.
 */
#include "app/BattleLogReplay.h"

#include "app/common/HttpM.h"
#include "app/BattleViews.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// The busy indicator of a download waits for the transfer, not for a reply.
constexpr double kDownloadBusySeconds = 9999;

std::string replayNickname(const battle::SideBattleData& side) { return side.Nickname.empty() ? " " : side.Nickname; }

void showBusy() {
  if (BattleViewsM) BattleViewsM->showBusy(kDownloadBusySeconds);
}
void hideBusy() {
  if (BattleViewsM) BattleViewsM->hideBusy();
}
void prompt(int errCode) {
  if (BattleViewsM) BattleViewsM->openPrompt(errCode);
  else logError("BattleM: nowhere to show prompt %d", errCode);
}

}  // namespace

BattleLogReplay::~BattleLogReplay() {
  // Without a handle there is nothing to cancel, and without HttpM no client to ask.
  if (downloading() && HttpM) HttpM->client().cancel(download_);
}

void BattleLogReplay::playLog(int64_t challengerId, int64_t logIdx, int pvpType) {
  if (downloading() && HttpM) HttpM->client().cancel(download_);
  download_ = platform::kNoHttpRequest;
  showBusy();
  download_ = downloadBLog(challengerId, pvpType, logIdx,
                           guarded(alive_, [this](BLogDownload result) { onDownloaded(std::move(result)); }));
  // The indicator went up before the request, so a request that yields no handle must take it down
  // here; a completed one does so in onDownloaded.
  if (download_ == platform::kNoHttpRequest) {
    hideBusy();
    prompt(kPromptBLogDownloadFailed);
  }
}

void BattleLogReplay::onDownloaded(BLogDownload result) {
  // Cleared first, so downloading() is already false when the prompt or the battle opens.
  download_ = platform::kNoHttpRequest;
  hideBusy();
  if (!result.wholeLog) {
    prompt(result.prompt);
    return;
  }
  std::string fault;
  auto parts = battle::splitBLog(*result.wholeLog, fault);
  if (!parts) {
    logError("local pblog file invalid! %s", fault.c_str());
    prompt(kPromptBLogInvalid);
    return;
  }
  playLogParse(parts->header, parts->entries);
}

bool BattleLogReplay::playLogParse(std::string_view pinfo, std::string_view blog) {
  std::string fault;
  auto header = battle::parseBLogHeader(pinfo, fault);
  auto sides = header ? battle::readBLogHeaderRecords(*header, fault) : std::nullopt;
  // Covers both a header that does not parse and records that do not read, since a missing header
  // leaves sides empty.
  if (!sides) {
    logError("local pblog file invalid! %s", fault.c_str());
    prompt(kPromptBLogInvalid);
    return false;
  }
  auto entries = battle::parseBLogEntries(blog, true, fault);
  if (!entries) {
    logError("local blog file invalid! %s", fault.c_str());
    prompt(kPromptBLogInvalid);
    return false;
  }
  // Only a log that reads well replaces the kept one.
  if (pinfo.data() != pinfo_.data()) pinfo_.assign(pinfo);
  // replayLog passes views of these very strings; comparing the pointers avoids assigning a string
  // to itself.
  if (blog.data() != blog_.data()) blog_.assign(blog);
  BLogReplayStart s;
  // The nicknames are copied before the sides are moved out below.
  s.nickname1 = replayNickname(sides->myData);
  s.nickname2 = replayNickname(sides->enemyData);
  s.myData = std::move(sides->myData);
  s.enemyData = std::move(sides->enemyData);
  s.params = std::move(sides->params);
  // Set after the move, so it replaces whatever flag the logged parameters carried.
  s.params.playLogFlag = battle::PlayLogFlag::Replay;
  s.entries = std::move(*entries);
  if (start_) start_(std::move(s));
  return true;
}

bool BattleLogReplay::replayLog() {
  // One non-empty text is enough to try; the parser then decides.
  if (pinfo_.empty() && blog_.empty()) {
    logInfo("replayLog: no battle log kept");
    return false;
  }
  return playLogParse(pinfo_, blog_);
}

}  // namespace orv::app
