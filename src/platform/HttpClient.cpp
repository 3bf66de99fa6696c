/*
 * Runs HTTP transfers on one libcurl multi handle, driven by the owner's calls to poll(). start()
 * builds a Transfer that owns everything libcurl points at and files it under its handle. poll()
 * moves the data, reports progress, turns completed transfers into queued results and then calls
 * their done callbacks. Callbacks may start or cancel requests or destroy the client, so they are
 * called outside libcurl and the state is looked up again after each one. A request that cannot
 * start returns kNoHttpRequest and its done callback is never called.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Log.h"
#include "platform/FileSystem.h"
#include "platform/LoopbackHost.h"

namespace orv::platform {

namespace {

bool curlReady() {
  // The static runs the global initialisation once and keeps its result for later clients.
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

CURLM* asMulti(void* p) { return static_cast<CURLM*>(p); }

// TLS key-exchange groups, in the order offered.
constexpr const char* kKeyExchangeGroups = "X25519:P-256:P-384:P-521";

long toMillis(double seconds) {
  // Rounds up because libcurl reads 0 as no timeout: 0.0004 s becomes 1 ms, and 2.5 s becomes 2500
  // ms. The upper bound keeps the value within a 32-bit long.
  double ms = std::ceil(seconds * 1000.0);
  return ms > 2e9 ? 2000000000L : static_cast<long>(ms);
}

// The scheme of a URL as libcurl reads it, in lower case ("http" when the URL
// names none); empty when the URL cannot be parsed.
// The host libcurl will connect to; empty when the address does not parse.
std::string hostOf(const std::string& url) {
  std::string out;
  CURLU* u = curl_url();
  if (!u) return out;
  // No scheme is guessed here, so an address without one gives an empty host.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
      out = host;
      curl_free(host);
    }
  }
  curl_url_cleanup(u);
  return out;
}

std::string schemeOf(const std::string& url) {
  std::string out;
  CURLU* u = curl_url();
  if (!u) return out;
  // Unknown schemes are allowed to parse so that their name is returned; the protocol list set in
  // start() decides what is permitted.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* scheme = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) {
      out = scheme;
      curl_free(scheme);
    }
  }
  curl_url_cleanup(u);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void removeQuietly(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

// Everything one request needs while libcurl works on it. libcurl keeps raw pointers to this
// object and its buffers, so it must stay at one address until its easy handle has left the multi
// handle.
struct HttpClient::Transfer {
  HttpHandle id = kNoHttpRequest;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpDone done;
  HttpProgress progress;
  // libcurl does not copy the body it is given, so the encoded form has to live here.
  std::string postData;
  std::string body;
  std::string downloadPath;
  // Names the partial file the destructor deletes; empty when there is none or it has been moved
  // into place.
  std::string tempPath;
  std::FILE* file = nullptr;
  size_t cap = 0;
  // Never exceeds cap, which keeps the subtraction in onWrite() from wrapping.
  size_t received = 0;
  // This flag and the next record why onWrite() stopped the transfer, since libcurl reports both
  // cases as the same write error.
  bool tooLarge = false;
  bool fileError = false;
  bool startedOnHttps = false;
  curl_off_t progressDone = 0;
  curl_off_t progressTotal = 0;
  bool progressChanged = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // Cleans up after success, failure and cancellation alike. The easy handle goes before the
  // header list it refers to.
  ~Transfer() {
    if (file) std::fclose(file);
    removeQuietly(tempPath);
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before storing, so the limit is never passed: with cap 10 and 8 bytes received, a
    // block of 3 is refused and a block of 2 fits.
    if (n > t->cap - t->received) {
      t->tooLarge = true;
      return 0;  // makes libcurl stop with a write error
    }
    t->received += n;
    if (t->file) {
      if (std::fwrite(data, 1, n, t->file) != n) {
        t->fileError = true;
        return 0;
      }
    } else {
      t->body.append(data, n);
    }
    return n;
  }

  // Runs inside curl_multi_perform: only records the numbers; poll() calls the
  // owner's callback afterwards, when it is safe to cancel from there.
  static int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (dlnow != t->progressDone || dltotal != t->progressTotal) {
      t->progressDone = dlnow;
      t->progressTotal = dltotal;
      t->progressChanged = true;
    }
    // Any other value returned from here could abort the transfer.
    return 0;
  }
};

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {
  if (curlReady()) multi_ = curl_multi_init();
  if (!multi_) logError("http: libcurl could not be initialised; every request will fail to start");
}

HttpClient::~HttpClient() {
  // Expires the weak pointers held by poll() and dispatchProgress(), so if a callback destroyed
  // the client they return without touching its members.
  alive_.reset();
  cancelAll();
  if (multi_) curl_multi_cleanup(asMulti(multi_));
}

HttpHandle HttpClient::get(const std::string& url, HttpDone done, std::optional<double> timeoutSeconds) {
  HttpRequest r;
  r.url = url;
  r.timeoutSeconds = timeoutSeconds;
  return start(std::move(r), std::move(done));
}

HttpHandle HttpClient::postForm(const std::string& url, FormFields fields, HttpDone done,
                                std::optional<double> timeoutSeconds) {
  HttpRequest r;
  r.method = HttpRequest::Method::PostForm;
  r.url = url;
  r.form = std::move(fields);
  r.timeoutSeconds = timeoutSeconds;
  return start(std::move(r), std::move(done));
}

HttpHandle HttpClient::download(const std::string& url, const std::string& path, HttpDone done,
                                HttpProgress progress, std::optional<double> timeoutSeconds) {
  HttpRequest r;
  r.url = url;
  r.downloadPath = path;
  r.onProgress = std::move(progress);
  r.timeoutSeconds = timeoutSeconds;
  return start(std::move(r), std::move(done));
}

// Early returns below need no cleanup of their own, because the local unique_ptr destroys the
// Transfer along with its file and handles. Network work begins with the next poll() or
// waitForTransfers().
HttpHandle HttpClient::start(HttpRequest request, HttpDone done) {
  if (!multi_) return kNoHttpRequest;
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->done = std::move(done);
  t->progress = std::move(request.onProgress);
  // A request can lower the client's limit but not raise it: with a client limit of 100, asking
  // for 500 still gives 100.
  t->cap = std::min(settings_.maxBodyBytes, request.maxBodyBytes.value_or(settings_.maxBodyBytes));
  t->easy = curl_easy_init();
  if (!t->easy) {
    logError("http: cannot create a request");
    return kNoHttpRequest;
  }

  if (!request.downloadPath.empty()) {
    t->downloadPath = request.downloadPath;
    std::filesystem::path target(t->downloadPath);
    if (target.has_parent_path()) fs::makeDirectories(target.parent_path().string());
    // The request id keeps two downloads to the same path by this client from writing into one
    // partial file.
    t->tempPath = t->downloadPath + ".part" + std::to_string(t->id);
    t->file = std::fopen(t->tempPath.c_str(), "wb");
    if (!t->file) {
      logError("http: cannot create %s", t->tempPath.c_str());
      // Nothing was created, so the destructor must not try to delete it.
      t->tempPath.clear();
      return kNoHttpRequest;
    }
  }

  double timeout = request.timeoutSeconds.value_or(settings_.defaultTimeoutSeconds);
  // Written as a negation so that NaN also falls back to the default, along with zero and negative
  // values.
  if (!(timeout > 0)) timeout = settings_.defaultTimeoutSeconds;

  CURL* e = t->easy;
  // Only the web protocols, on the first request and on every redirect; a
  // request that starts on https stays on it, so a redirect cannot move it
  // (and what it sends or gets) into the clear. Unparsable URLs get the strict
  // rule too; libcurl refuses them anyway.
  const std::string scheme = schemeOf(request.url);
  t->startedOnHttps = scheme == "https";
  const char* redirects = scheme == "http" ? "http,https" : "https";
  bool ok = curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, redirects) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
  ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  // The key exchange offers the fast curves first. A system policy may put
  // P-384 or P-521 first, whose generic arithmetic costs a millisecond or more
  // on each side of every handshake (a phone's start waits for it); they stay
  // offered for a server that takes nothing else. A TLS library that takes no
  // preference keeps its own order, which still connects.
  if (ok) curl_easy_setopt(e, CURLOPT_SSL_EC_CURVES, kKeyExchangeGroups);
  // A machine-local authority vouches for loopback hosts only, and a
  // redirect could carry the request elsewhere under it.
  const bool ownCa = !settings_.caFile.empty();
  const bool loopbackCa = ownCa && settings_.caFileForLoopbackOnly;
  // A loopback-only authority is left out for other hosts, which are then checked against
  // libcurl's usual trust store.
  const bool useCa = ownCa && (!loopbackCa || isLoopbackHost(hostOf(request.url)));
  if (ok && useCa) ok = curl_easy_setopt(e, CURLOPT_CAINFO, settings_.caFile.c_str()) == CURLE_OK;
  if (!ok) {
    logError("http: cannot set up a request (URL or TLS options refused)");
    return kNoHttpRequest;
  }
  // Without following, a redirect answer reaches the caller as an ordinary result with its 3xx
  // status.
  const bool follow = settings_.maxRedirects > 0 && !(useCa && loopbackCa);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMillis(timeout));
  // Lets libcurl refuse early when the server announces a larger size; onWrite() enforces the
  // limit when no size is announced.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(e, CURLOPT_USERAGENT, settings_.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // poll() reads this pointer back to find which Transfer a completion belongs to.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (t->progress) {
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  }
  if (request.method == HttpRequest::Method::PostForm) {
    t->postData = encodeForm(request.form);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postData.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postData.c_str());
    // Without this libcurl waits for "100 Continue" before sending larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  }

  if (curl_multi_add_handle(asMulti(multi_), e) != CURLM_OK) {
    logError("http: cannot start a request");
    return kNoHttpRequest;
  }
  HttpHandle id = t->id;
  // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl above
  // stay valid.
  transfers_.emplace(id, std::move(t));
  ++started_;
  return id;
}

// Must run before the Transfer is destroyed, because an easy handle has to leave the multi handle
// before it is cleaned up.
void HttpClient::dropTransfer(Transfer& t) {
  if (multi_ && t.easy) curl_multi_remove_handle(asMulti(multi_), t.easy);
}

// Covers a request still in flight and one whose result waits in ready_. In both cases the done
// callback is dropped without being called. Inside its own done callback a request is in neither
// place, so the answer is false.
bool HttpClient::cancel(HttpHandle handle) {
  auto it = transfers_.find(handle);
  if (it != transfers_.end()) {
    dropTransfer(*it->second);
    transfers_.erase(it);
    return true;
  }
  for (auto r = ready_.begin(); r != ready_.end(); ++r)
    if (r->id == handle) {
      ready_.erase(r);
      return true;
    }
  return false;
}

void HttpClient::cancelAll() {
  for (auto& [id, t] : transfers_) dropTransfer(*t);
  transfers_.clear();
  ready_.clear();
}

HttpResult HttpClient::finish(Transfer& t, int curlCode) {
  HttpResult r;
  auto code = static_cast<CURLcode>(curlCode);
  // Closing flushes buffered data and can fail on a full disk, so it is checked before the file is
  // moved into place. Clearing the pointer stops the destructor from closing it twice.
  if (t.file && std::fclose(t.file) != 0) t.fileError = true;
  t.file = nullptr;

  if (code == CURLE_OK && !t.fileError) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (t.downloadPath.empty()) {
      // A plain request succeeds here with any HTTP status, so a 404 arrives with its status and
      // body.
      r.body = std::move(t.body);
    } else if (r.status >= 200 && r.status < 300) {
      std::error_code ec;
      std::filesystem::rename(t.tempPath, t.downloadPath, ec);
      if (ec) {
        r.failure = HttpFailure::FileError;
        r.error = "cannot move the download into place: " + ec.message();
        r.status = 0;
      } else {
        // The partial file now has its final name, so the destructor has nothing to delete.
        t.tempPath.clear();
      }
    }
    return r;
  }

  // The two flags are tested before the general cases because libcurl's code would only speak of a
  // failed write.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.failure = HttpFailure::TooLarge;
    r.error = "response larger than " + std::to_string(t.cap) + " bytes";
  } else if (t.fileError) {
    r.failure = HttpFailure::FileError;
    r.error = "cannot write " + t.tempPath;
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL && t.startedOnHttps) {
    r.failure = HttpFailure::Network;
    r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    logError("http: a request that started on https was refused a redirect off it (%s)", r.error.c_str());
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.failure = HttpFailure::TimedOut;
    r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
  } else {
    r.failure = HttpFailure::Network;
    r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
  }
  return r;
}

bool HttpClient::dispatchProgress() {
  std::weak_ptr<char> watch = alive_;
  // Handles are collected first because a callback may add or erase transfers, which would upset a
  // loop running over the map.
  std::vector<HttpHandle> changed;
  for (auto& [id, t] : transfers_)
    if (t->progressChanged && t->progress) changed.push_back(id);
  for (HttpHandle id : changed) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) continue;  // cancelled by an earlier callback
    Transfer& t = *it->second;
    // Cleared before the call, since the Transfer may be gone afterwards.
    t.progressChanged = false;
    HttpProgress cb = t.progress;  // the callback may cancel its own request
    cb(static_cast<uint64_t>(t.progressDone), static_cast<uint64_t>(t.progressTotal));
    // False tells poll() that the client no longer exists and that not even polling_ may be
    // written.
    if (watch.expired()) return false;
  }
  return true;
}

// Moves data for up to maxSecs without calling any callback. Completions stay queued in libcurl
// until poll() reads them.
void HttpClient::waitForTransfers(double maxSecs) {
  if (polling_ || !multi_ || transfers_.empty()) return;
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSecs));
  for (int running = 1; running > 0 && Clock::now() < until;) {
    curl_multi_perform(asMulti(multi_), &running);
    if (running == 0) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    // The wait is at least 1 ms, so a remainder rounded down to 0 does not spin, and at most 100
    // ms: with 250 ms left it waits up to 100 and then performs again.
    curl_multi_poll(asMulti(multi_), nullptr, 0, static_cast<int>(std::clamp<long long>(left, 1, 100)), nullptr);
  }
}

void HttpClient::poll() {
  if (polling_ || !multi_) return;  // a callback that polls again must not re-enter dispatch
  polling_ = true;
  std::weak_ptr<char> watch = alive_;

  int running = 0;
  curl_multi_perform(asMulti(multi_), &running);

  // Read every completion before any callback can add or remove handles.
  std::vector<std::pair<HttpHandle, CURLcode>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
    // Only the id and code are kept, because the message and the Transfer may not survive the
    // callbacks that follow.
    if (t) finished.emplace_back(t->id, msg->data.result);
  }

  // Progress goes first, so an owner sees the last byte counts before the done callback.
  if (!dispatchProgress()) return;

  for (auto [id, code] : finished) {
    auto it = transfers_.find(id);
    // A progress callback may have cancelled a request that had already finished; its result is
    // then dropped.
    if (it == transfers_.end()) continue;
    Transfer& t = *it->second;
    dropTransfer(t);
    HttpResult result = finish(t, code);
    // Results are queued before any done callback runs, so the callback of one request can still
    // cancel another that finished in the same poll.
    ready_.push_back(Ready{id, std::move(t.done), std::move(result)});
    transfers_.erase(it);
  }

  while (!ready_.empty()) {
    Ready item = std::move(ready_.front());
    // Taken off the queue before the call, because the callback may cancel entries or clear the
    // queue.
    ready_.pop_front();
    if (item.done) item.done(item.result);
    if (watch.expired()) return;  // the client was destroyed by the callback
  }
  polling_ = false;
}

}  // namespace orv::platform
