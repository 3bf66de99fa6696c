#pragma once
// The data of a resource update: the file list the update server sends, the
// confined paths its files may have, and the digest records of what is
// installed ({"files": {"res/c.png": "<32 hex digits>", ...}}). Everything here
// comes from outside or from disk and is checked before use.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orv::app {

struct UpdateFileRecord {
  std::string Path;
  std::string File;
  std::string MD5;
  uint64_t FileSize = 0;
  bool EqualFlag = false;  // already installed: not downloaded
  std::string key() const { return Path + "/" + File; }
};

struct UpdateFileList {
  uint64_t totalSize = 0;
  std::vector<UpdateFileRecord> fileLst;  // in download order
  std::unordered_map<std::string, std::size_t> fileLstMap;  // key -> index into fileLst
};

// Bounds of a file list, checked before any work is done on it.
inline constexpr std::size_t kMaxFileListBytes = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxFileListEntries = 100000;
inline constexpr uint64_t kMaxUpdateFileBytes = 512ull * 1024ull * 1024ull;
inline constexpr uint64_t kMaxUpdateTotalBytes = 64ull * 1024ull * 1024ull * 1024ull;
inline constexpr std::size_t kMaxUpdatePathBytes = 255;

// True for exactly 32 hexadecimal digits, either case.
bool isMd5Text(std::string_view text);

// A key an update may write: relative, without "..", a backslash or a control
// character, at most 255 bytes, under src/, src64/, res/ or app/, and none of
// the client's own files (the version file, the records).
bool isUpdateFileKey(std::string_view key);

struct FileListParse {
  std::optional<UpdateFileList> list;
  std::string fault;  // for the log when there is no list
};
// Parses a file list; any record that breaks a rule refuses the whole list.
FileListParse parseUpdateFileList(std::string_view text);

using DigestMap = std::map<std::string, std::string>;  // key -> MD5 text

// Reads a records file. Nothing when the text does not parse as a records
// file; keys failing the path check and digests that are not 32 hex digits
// are dropped, each with a log line (the file is then downloaded again).
std::optional<DigestMap> parseDigestRecords(std::string_view text, std::string_view where);
std::string digestRecordsText(const DigestMap& records);

// The bytes still to download: marks every record that is installed (the
// installed map has its key with an equal MD5; or lacks the key and the
// shipped map's MD5 is equal; or it is the shipped digest table's own file)
// and subtracts its size from the list's total. At least 1, so a progress
// total is never 0; the list's totalSize takes the result.
uint64_t markInstalledFiles(UpdateFileList& list, const DigestMap& installed, const DigestMap& shipped,
                            std::string_view shippedDigestKey);

// "1.500 MB" below 2 MiB, else the whole MiB ("25 MB").
std::string updateSizeText(uint64_t bytes);

}  // namespace orv::app
