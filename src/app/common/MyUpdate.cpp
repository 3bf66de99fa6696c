/*
 * Downloads a content update and installs it as a whole or not at all. getFileLst fetches and
 * parses the list for one version and marks what is already present; update then opens a staging
 * folder and fetches the remaining files one after another, checking size and MD5 of each. Once
 * the last is in, the staged tables are built as a trial, the staging is switched in and a content
 * reload is staged. state_ orders these steps, and failures go through doErr, which drops the
 * staging. wipeStaleUpdate removes a download older than the base version.
 */
#include "app/common/MyUpdate.h"

#include <filesystem>
#include <system_error>

#include "app/common/ContentReload.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/common/HttpM.h"
#include "app/props/core/TableSet.h"
#include "app/tools/DeviceBridge.h"
#include "platform/PhoneBridge.h"
#include "base/Log.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/Md5.h"

namespace orv::app {
namespace {

// These texts are keys of the language table: doErr logs them as they are and passes them through
// getLangTxt for the player.
constexpr const char* kRequestFailed = "请求服务器失败";
constexpr const char* kNetworkFault = "网络出现异常";
constexpr const char* kReceiveFault = "数据接收异常";
constexpr const char* kListFault = "文件列表数据异常";
constexpr const char* kFolderFault = "创建目录失败";
constexpr const char* kWriteFault = "写文件失败";

// The text for a transfer that did not give a whole 200 response.
const char* transferFault(const platform::HttpResult& r) {
  // The specific failures are tested first; the general test after them would report both as a
  // network fault. A null result means a whole 200 response.
  if (r.failure == platform::HttpFailure::TooLarge) return kReceiveFault;
  if (r.failure == platform::HttpFailure::FileError) return kWriteFault;
  if (!r.completed() || r.status != 200) return kNetworkFault;
  return nullptr;
}

std::optional<DigestMap> readRecordsFile(const std::string& path) {
  // A missing file is normal and gives an empty map. One that is oversized, unreadable or
  // malformed gives nullopt and a log line. The size is checked before reading, so an oversized
  // file is never loaded into memory.
  if (!fs::isFile(path)) return DigestMap{};
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  std::optional<std::string> text;
  if (!ec && size <= kMaxFileListBytes) text = fs::readFile(path);
  std::optional<DigestMap> map = text ? parseDigestRecords(*text, path) : std::nullopt;
  if (!map) logError("local fileLst file invalid! (%s)", path.c_str());
  return map;
}

}  // namespace

MyUpdate::MyUpdate() : MyUpdate(Deps{}) {}
MyUpdate::MyUpdate(Deps deps) : deps_(std::move(deps)) {}

MyUpdate::~MyUpdate() {
  // The callbacks of a running request capture this object, so the request is cancelled before the
  // object goes.
  if (request_ != platform::kNoHttpRequest)
    if (auto* h = http()) h->cancel(request_);
}

platform::HttpClient* MyUpdate::http() const {
  // A client given through Deps takes precedence over the global one. With neither, callers get
  // null and report a failed request.
  if (deps_.http) return deps_.http;
  return HttpM ? &HttpM->client() : nullptr;
}

std::optional<Version> MyUpdate::readUpVersion() {
  std::string path = fs::joinPath(fs::updateRoot(), versionFile());
  auto text = fs::readFile(path);
  if (!text) return std::nullopt;
  const std::string prefix = "UpVersion=";
  // Just the first line counts, and a trailing carriage return or blanks are cut: "UpVersion=X\r"
  // passes "X" to the parser. A line with the prefix alone is treated as unreadable.
  std::string line = text->substr(0, text->find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size()) {
    if (auto v = Version::parse(std::string_view(line).substr(prefix.size()), path)) return v;
  }
  logError("%s is unreadable; the update counts as absent", path.c_str());
  return std::nullopt;
}

std::string MyUpdate::updateAddress() {
  const BuildConfig& c = config();
  const char* folder = appStore64Bit() ? "/cliup64/" : "/cliup/";
  // Hosts are tried in the order CDN, TAMBLO (only with TambloFlag), user centre. rfind(..., 0) ==
  // 0 is a prefix test; a host that fails it is logged and passed over. The first two get port
  // 8080 added, the user centre domain is used as configured.
  if (!c.CDN_Up_DOMAIN.empty()) {
    if (c.CDN_Up_DOMAIN.rfind("https://", 0) == 0) return c.CDN_Up_DOMAIN + ":8080" + folder;
    logError("update: CDN_Up_DOMAIN is not an https address; the next update host serves");
  }
  if (c.TambloFlag) {
    if (c.TAMBLO_UP_DOMAIN.rfind("https://", 0) == 0) return c.TAMBLO_UP_DOMAIN + ":8080" + folder;
    logError("update: TAMBLO_UP_DOMAIN is not an https address; the user centre serves the update");
  }
  return c.USER_CENTER_DOMAIN + folder;
}

namespace {
// Held in a function so that appStore64Bit and forgetAppStore64Bit share one value, which is set
// on first use.
std::optional<bool>& store64Decision() {
  static std::optional<bool> decided;
  return decided;
}
}  // namespace

bool MyUpdate::appStore64Bit() {
  auto& decided = store64Decision();
  if (decided) return *decided;
  bool is64 = config().AppStore64Bit;
  const auto onIos = [] {
    const auto p = DeviceBridgeM->platform();
    return p == platform::TargetPlatform::IPhone || p == platform::TargetPlatform::IPad;
  };
  // The device is asked only when the configuration does not already say 64-bit. DeviceBridgeM is
  // tested before onIos, which dereferences it. A failed call, or any reply other than the string
  // "1", counts as not 64-bit, and that answer too is kept until forgetAppStore64Bit.
  if (!is64 && config().AppStorePackge && DeviceBridgeM && onIos()) {
    const auto r = DeviceBridgeM->phone().call(DeviceBridge::kIosDeviceClass, "Is64Bit", nlohmann::json::object());
    is64 = r.ok && r.value && r.value->is_string() && r.value->get<std::string>() == "1";
    logInfo("Is64Bit ret:%s", r.ok && r.value ? r.value->dump().c_str() : "(none)");
  }
  decided = is64;
  return is64;
}

void MyUpdate::forgetAppStore64Bit() { store64Decision().reset(); }

DigestMap MyUpdate::withStore64Keys(DigestMap shipped) {
  const std::string from = "src/app", to = "src64/app";
  // The new keys are gathered apart so that the loop does not insert into the map it walks.
  // "src/app/x" also yields "src64/app/x" with the same MD5; a 64-bit key already in the map keeps
  // its own digest.
  DigestMap added;
  for (const auto& [key, md5] : shipped) {
    const auto at = key.find(from);
    if (at == std::string::npos) continue;
    std::string key64 = key;
    key64.replace(at, from.size(), to);
    added.emplace(std::move(key64), md5);
  }
  for (auto& [key, md5] : added) shipped.emplace(key, std::move(md5));
  return shipped;
}

void MyUpdate::clrUpRes() {
  const std::string& dir = fs::writableDir();
  bool any = fs::isDirectory(updatesDir());
  fs::removeAll(updatesDir());
  for (const char* f : kFolders) {
    std::string p = fs::joinPath(dir, f);
    if (fs::isDirectory(p) || fs::isFile(p)) any = true;
    fs::removeAll(p);
  }
  // removeFile stands on the left of || so that it runs for each file; the other way round, the
  // first success would skip the remaining removals.
  for (const char* f : kListFiles) any = fs::removeFile(fs::joinPath(dir, f)) || any;
  fs::forgetUpdateRoot();
  if (any) logInfo("downloaded update files removed");
}

DigestMap MyUpdate::getHaveUpFileLst() {
  const std::string& root = fs::updateRoot();
  // The records of kListFiles[1] go in first and emplace never overwrites, so they win over
  // kListFiles[0] where both name a file.
  DigestMap have = readRecordsFile(fs::joinPath(root, kListFiles[1])).value_or(DigestMap{});
  const DigestMap up = readRecordsFile(fs::joinPath(root, kListFiles[0])).value_or(DigestMap{});
  for (const auto& [key, md5] : up) have.emplace(key, md5);
  return have;
}

DigestMap MyUpdate::shippedDigests() const {
  const std::string path = deps_.shippedDigestPath.empty()
                               ? fs::joinPath(fs::resourceRoot(), kShippedDigestFile)
                               : deps_.shippedDigestPath;
  DigestMap shipped = readRecordsFile(path).value_or(DigestMap{});
  return appStore64Bit() ? withStore64Keys(std::move(shipped)) : shipped;
}

void MyUpdate::doErr(const std::string& text) {
  // The request is stopped before the staging it may be writing to is discarded. The callback
  // comes last, when state_ is already Failed and nothing of the attempt is left.
  if (request_ != platform::kNoHttpRequest)
    if (auto* h = http()) h->cancel(request_);
  request_ = platform::kNoHttpRequest;
  if (staging_) staging_->discard();
  staging_.reset();
  state_ = State::Failed;
  logError("update to %s failed: %s; the installed version stays", versionStr_.c_str(), text.c_str());
  if (errCB_) errCB_(getLangTxt(text));
}

void MyUpdate::getFileLst(Version version, ErrCB errCB, PercentCB percentCB, ListCB onList) {
  // A second start would overwrite the version, callbacks and request id that the running update
  // still uses.
  if (state_ == State::FetchingList || state_ == State::Downloading) {
    logError("update: asked to start while one runs; ignored");
    return;
  }
  version_ = version;
  versionStr_ = version.label();
  errCB_ = std::move(errCB);
  percentCB_ = std::move(percentCB);
  upFileLst_.reset();
  totalSize_ = curSize_ = 0;
  auto* h = http();
  state_ = State::FetchingList;
  platform::HttpRequest req;
  req.url = updateAddress() + versionStr_ + "/fileLst";
  req.timeoutSeconds = kTimeoutSeconds;
  req.maxBodyBytes = kMaxFileListBytes;
  request_ = h ? h->start(std::move(req), guarded([this, onList = std::move(onList)](const platform::HttpResult& r) {
    // Cleared first, so that a doErr inside onFileLstRsp does not try to cancel a request that has
    // already ended. The same holds for the file downloads.
    request_ = platform::kNoHttpRequest;
    onFileLstRsp(r);
    // onFileLstRsp reports its own faults through doErr, so onList is called only when the list
    // was accepted.
    if (state_ == State::ListReady && onList) onList(updateSizeText(totalSize_));
  }))
               : platform::kNoHttpRequest;
  if (request_ == platform::kNoHttpRequest) doErr(kRequestFailed);
}

void MyUpdate::onFileLstRsp(const platform::HttpResult& r) {
  if (const char* fault = transferFault(r)) return doErr(fault);
  if (r.body.empty()) return doErr(kReceiveFault);
  FileListParse parsed = parseUpdateFileList(r.body);
  if (!parsed.list) {
    logError("update: the file list of %s is refused: %s", versionStr_.c_str(), parsed.fault.c_str());
    return doErr(kListFault);
  }
  upFileLst_ = std::move(parsed.list);
  // Files already present are to be skipped by getNextResFile through EqualFlag. The result is the
  // total that percentCB_ is given.
  totalSize_ = markInstalledFiles(*upFileLst_, getHaveUpFileLst(), shippedDigests(), kShippedDigestFile);
  state_ = State::ListReady;
}

void MyUpdate::update() {
  if (state_ != State::ListReady || !upFileLst_) {
    logError(state_ == State::Downloading ? "update: asked to download again while a download runs; ignored"
                                          : "update: no file list is ready; nothing to download");
    return;
  }
  state_ = State::Downloading;
  // Starts from the files already installed; each verified download then adds or replaces one
  // entry, so the records written at the end cover old and new files together.
  records_ = getHaveUpFileLst();
  staging_ = UpdateStaging::begin(records_);
  if (!staging_) return doErr(kFolderFault);
  curSize_ = 0;
  upFileIdx_ = 0;
  if (upFileLst_->fileLst.empty()) {
    // A list without files changes nothing: the bar reaches its end, and no
    // version is written, since nothing of that version was installed.
    staging_->discard();
    staging_.reset();
    state_ = State::Done;
    logInfo("update %s lists no files; nothing installed, the version stays", versionStr_.c_str());
    if (percentCB_) percentCB_(totalSize_, totalSize_);
    return;
  }
  getNextResFile();
}

// Forms a loop with onFileDataRsp: one request at a time, the next started after the last file has
// passed its checks. When every file carries EqualFlag, nothing is downloaded and onUpSuccess
// still installs the new version.
void MyUpdate::getNextResFile() {
  const auto& files = upFileLst_->fileLst;
  while (upFileIdx_ < files.size() && files[upFileIdx_].EqualFlag) ++upFileIdx_;
  if (upFileIdx_ >= files.size()) return onUpSuccess();
  const UpdateFileRecord& rec = files[upFileIdx_];
  if (percentCB_) percentCB_(totalSize_, curSize_);
  auto* h = http();
  platform::HttpRequest req;
  req.url = updateAddress() + versionStr_ + "/" + rec.key();
  req.downloadPath = staging_->pathOf(rec.key());
  req.timeoutSeconds = kTimeoutSeconds;
  // A file longer than announced is cut off as soon as it shows.
  req.maxBodyBytes = static_cast<std::size_t>(rec.FileSize);
  req.onProgress = guarded([this](uint64_t done, uint64_t) {
    // curSize_ holds finished files only. With 100 of 300 bytes finished and 50 of the current
    // file received, the callback gets 300 and 150.
    if (percentCB_) percentCB_(totalSize_, curSize_ + done);
  });
  request_ = h ? h->start(std::move(req), guarded([this, idx = upFileIdx_](const platform::HttpResult& r) {
    request_ = platform::kNoHttpRequest;
    onFileDataRsp(upFileLst_->fileLst[idx], r);
  }))
               : platform::kNoHttpRequest;
  if (request_ == platform::kNoHttpRequest) doErr(kRequestFailed);
}

void MyUpdate::onFileDataRsp(const UpdateFileRecord& rec, const platform::HttpResult& r) {
  if (const char* fault = transferFault(r)) return doErr(fault);
  const std::string path = staging_->pathOf(rec.key());
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // ec is tested first because size holds no real length when file_size fails. The cheap size
  // comparison also spares hashing a file that is cut short.
  if (ec || size != rec.FileSize) {
    logError("update: %s has %llu bytes, %llu announced", rec.key().c_str(),
             static_cast<unsigned long long>(ec ? 0 : size), static_cast<unsigned long long>(rec.FileSize));
    return doErr(kReceiveFault);
  }
  auto md5 = platform::md5HexOfFile(path);
  if (!md5 || !platform::md5Equal(*md5, rec.MD5)) {
    logError("update: %s does not match its MD5", rec.key().c_str());
    return doErr(kReceiveFault);
  }
  // Reached only after both checks, so records_, curSize_ and upFileIdx_ never count an unverified
  // file. One bad file ends the whole update instead of being skipped.
  records_[rec.key()] = rec.MD5;
  curSize_ += rec.FileSize;
  ++upFileIdx_;
  getNextResFile();
}

void MyUpdate::onUpSuccess() {
  std::vector<props::LoadError> faults;
  // The tables are built from the staging folder before the switch, so a broken table refuses the
  // update while the installed files are still untouched. The same tables are later handed to the
  // reload instead of being built again.
  auto tables = props::buildTableSet(props::TableSource{staging_->root()}, faults);
  if (!tables) {
    for (const auto& f : faults) logError("update refused, staged table broken: %s", f.describe().c_str());
    return doErr(kReceiveFault);
  }
  switch (staging_->switchIn(records_, version_, deps_.stopSwitchAfter)) {
    case UpdateStaging::SwitchResult::WriteFailed:
      return doErr(kWriteFault);
    case UpdateStaging::SwitchResult::Stopped:
      // A switch halted by stopSwitchAfter leaves here without discard() and without the error
      // callback, unlike a failed write.
      staging_.reset();
      state_ = State::Failed;
      return;
    case UpdateStaging::SwitchResult::Done:
      break;
  }
  staging_.reset();
  state_ = State::Done;
  logInfo("update %s installed; its content takes force at the next frame", versionStr_.c_str());
  stageContentReload(std::move(tables));
  if (percentCB_) percentCB_(totalSize_, totalSize_);
}

bool wipeStaleUpdate(Version baseVersion) {
  tidyUpdateFolders();
  auto up = MyUpdate::readUpVersion();
  // A download of the same version as the base is kept: base 3 keeps 3 and wipes 2. A missing or
  // unreadable version file also leads to the wipe, and true is returned even if there was nothing
  // to remove.
  if (up && baseVersion <= *up) return false;
  MyUpdate().clrUpRes();
  return true;
}

}  // namespace orv::app
