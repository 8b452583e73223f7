#include "shell_actions.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "os_error.hpp"
#include "posix/c_string.hpp"
#include "program_launch.hpp"
#include "unicode_whitespace.hpp"

namespace folira::commands {
namespace {

/** True when the address, lower-cased, starts with one of the schemes that may be opened. */
bool has_allowed_url_scheme(const std::string& trimmed_url) {
  // ASCII lowering is enough: no other character lowers to an ASCII letter of these schemes.
  std::string lowered = trimmed_url;
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Web and mail addresses only: a file address would have the desktop open, or run, a file of the system.
  for (const char* scheme : {"https:", "http:", "mailto:"}) {
    if (lowered.starts_with(scheme)) return true;
  }
  return false;
}

}  // namespace

Result<Unit> print_file_with(const std::string& path, const std::string& opener) {
  // The desktop opener reports a missing file only by its exit code; a missing file
  // is a failure to hand the file over, so it is told as the system's error.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fail("could not invoke print: " + os_error_text(errno));
  // A name that starts like an option reaches the opener as a file, never as one of its options.
  Result<pid_t> started = start_program(opener, path.starts_with('-') ? "./" + path : path);
  if (!started.ok()) return fail("could not invoke print: " + started.error());
  Result<std::string> status = wait_for_program(started.value());
  if (!status.ok()) return fail("could not invoke print: " + status.error());
  if (!status.value().empty()) return fail("print command exited with " + status.value());
  return Unit{};
}

Result<Unit> open_url_with(const std::string& url, const std::string& opener) {
  const std::string trimmed(trim_unicode_whitespace(url));
  // The opener would get the address only up to the NUL, a part that passed no check of its own.
  if (posix::holds_nul(trimmed)) return fail("refusing to open URL holding a NUL character: " + trimmed);
  if (!has_allowed_url_scheme(trimmed)) return fail("refusing to open URL with disallowed scheme: " + trimmed);
  Result<pid_t> started = start_program(opener, trimmed);
  if (!started.ok()) return fail("could not invoke shell open: " + started.error());
  reap_in_background(started.value());
  return Unit{};
}

Result<Unit> print_file(const std::string& path) { return print_file_with(path, kDesktopOpener); }
Result<Unit> open_url(const std::string& url) { return open_url_with(url, kDesktopOpener); }

}  // namespace folira::commands
