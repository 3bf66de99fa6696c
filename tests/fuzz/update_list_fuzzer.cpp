// The resource update's file list and records from any text: a list parses
// into records that all pass the path and digest rules, or is refused with a
// reason of bounded length; records keep only good keys and digests; the diff
// never counts more bytes than the list announces (and at least one).
#include <string>

#include "FuzzSupport.h"
#include "app/common/UpdateFileList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > orv::app::kMaxFileListBytes) return 0;
  orv::fuzz::beginInput(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = orv::app::parseUpdateFileList(text);
  if (!parsed.list) {
    FUZZ_CHECK(!parsed.fault.empty());
    FUZZ_CHECK(parsed.fault.size() <= orv::fuzz::maxLogLine());
  } else {
    for (const auto& r : parsed.list->fileLst) {
      FUZZ_CHECK(orv::app::isUpdateFileKey(r.key()));
      FUZZ_CHECK(orv::app::isMd5Text(r.MD5));
      FUZZ_CHECK(r.FileSize <= orv::app::kMaxUpdateFileBytes);
    }
    const uint64_t announced = parsed.list->totalSize;
    const uint64_t left = orv::app::markInstalledFiles(*parsed.list, {}, {}, "res/config/fileMD5.json");
    FUZZ_CHECK(left >= 1 && (left <= announced || announced == 0));
  }
  if (auto records = orv::app::parseDigestRecords(text, "fuzz")) {
    for (const auto& [key, md5] : *records) {
      FUZZ_CHECK(orv::app::isUpdateFileKey(key));
      FUZZ_CHECK(orv::app::isMd5Text(md5));
    }
  }
  return 0;
}
