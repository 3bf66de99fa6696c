/*
 * Finds a table file through the resource lookup and returns either its whole text or one error,
 * never both.
 */
#include "app/props/core/TableFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/props/core/TableDoc.h"
#include "platform/FileSystem.h"

namespace orv::app::props {

TableFileText readTableFile(const std::string& file) {
  TableFileText out;
  auto fail = [&](std::string msg) {
    out.error = LoadError{file, 0, "", "", std::move(msg)};
    return out;
  };
  if (!orv::fs::resourceExists(file)) return fail("file not found");
  const std::string path = orv::fs::fullPathFor(file);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return fail("file cannot be read");
  if (size > kMaxTableFileBytes) return fail(tooLarge(static_cast<std::size_t>(size)));

  // One byte more than the size found, to notice a file that grew meanwhile
  // instead of reading an unbounded amount.
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("file cannot be read");
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Asking for one byte more than the file holds normally ends in eofbit and failbit, so only
  // badbit counts as a failed read.
  if (in.bad()) return fail("file cannot be read");
  // gcount is what really arrived: for an unchanged file of 100 bytes, 101 are asked for and the
  // text is cut back to 100.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > size) return fail("file changed while it was read");
  out.text = std::move(text);
  return out;
}

}  // namespace orv::app::props
