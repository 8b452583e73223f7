/*
 * Wraps the whole-file reads and writes for the commands, adding the action and the path to the
 * bare system text. Text goes through a UTF-8 check in both directions, while docx and image bytes
 * pass unchecked. Both kinds of write meet in write_whole, which makes the parent folder first.
 */
#include "file_commands.hpp"

#include <sys/stat.h>

#include "file_read.hpp"
#include "file_replace.hpp"
#include "folders.hpp"
#include "utf8.hpp"

namespace folira::commands {
namespace {

Failure read_failure(const std::string& path, const std::string& system_text) {
  return fail("could not read " + path + ": " + system_text);
}

Result<Utf8Text> read_text(const std::string& path) {
  Result<Utf8Text> text = read_whole_text_file(path);
  if (!text.ok()) return read_failure(path, text.error());
  return text;
}

Result<Bytes> read_bytes(const std::string& path) {
  Result<Bytes> bytes = read_whole_file(path);
  if (!bytes.ok()) return read_failure(path, bytes.error());
  return bytes;
}

Result<Unit> write_whole(const std::string& path, std::string_view contents) {
  const std::optional<std::string> parent = parent_dir_of(path);
  // A root or empty path has no parent and a bare name has an empty one, so neither needs a
  // folder; "/a/b/c.txt" asks for "/a/b".
  if (parent && !parent->empty()) {
    Result<Unit> created = ensure_dir_exists(*parent);
    if (!created.ok()) return fail("could not create parent dir " + *parent + ": " + created.error());
  }
  Result<Unit> written = replace_file_contents(path, contents);
  if (!written.ok()) return fail("could not write " + path + ": " + written.error());
  return Unit{};
}

/** The text commands write UTF-8 only, so that what they write the text reads accept. */
Result<Unit> write_text(const std::string& path, std::string_view contents) {
  // Checked before write_whole, so refused text creates no folder and leaves the file alone.
  if (!is_valid_utf8(contents)) return fail("could not write " + path + ": " + std::string(kNotUtf8));
  return write_whole(path, contents);
}

}  // namespace

Result<Utf8Text> read_folira_file(const std::string& path) { return read_text(path); }
Result<Utf8Text> read_text_file(const std::string& path) { return read_text(path); }
Result<Bytes> read_docx_file(const std::string& path) { return read_bytes(path); }
Result<Bytes> read_image_file(const std::string& path) { return read_bytes(path); }

Result<Unit> write_folira_file(const std::string& path, const std::string& contents) { return write_text(path, contents); }
Result<Unit> write_text_file(const std::string& path, const std::string& contents) { return write_text(path, contents); }
Result<Unit> write_docx_file(const std::string& path, const Bytes& contents) {
  // The size is passed along, so zero bytes in the document do not end it early.
  return write_whole(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

bool path_exists(const std::string& path) {
  struct stat st {};
  // Links are followed, so a dangling link counts as absent, as does a path that may not be looked
  // up; a folder counts as existing.
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace folira::commands
