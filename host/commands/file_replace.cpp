#include "file_replace.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>

#include "posix/file_descriptor.hpp"
#include "posix/regular_file.hpp"
#include "os_error.hpp"

namespace folira::commands {
namespace {

/** Returns 0 or the errno of the failing write. */
int write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

/**
 * Writes into the file itself, as for a file whose folder we may not write. What is found there is checked once
 * open, so a pipe or device put in its place meanwhile is refused rather than waited on.
 */
Result<Unit> write_in_place(const std::string& path, std::string_view contents) {
  // Not blocking on open: a pipe would otherwise hold the write until a reader comes.
  posix::FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
  if (fd.get() < 0) return os_failure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return os_failure(errno);
  if (int err = posix::not_regular_error(st.st_mode)) return os_failure(err);
  if (::ftruncate(fd.get(), 0) != 0) return os_failure(errno);
  if (int err = write_all(fd.get(), contents)) return os_failure(err);
  if (int err = fd.close()) return os_failure(err);
  return Unit{};
}

std::string dir_part(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_part(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/**
 * Follows symbolic links to the file that a write through `path` would change, so
 * that replacing it keeps the link a link. Stops at the first name that is not a link
 * (also one that does not exist yet).
 */
Result<std::string> follow_links(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return os_failure(errno);
    target.resize(static_cast<std::size_t>(length));
    path = (target.front() == '/' || path.find('/') == std::string::npos) ? target : dir_part(path) + "/" + target;
  }
  return os_failure(ELOOP);
}

std::string random_suffix() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix(12, '0');
  for (char& c : suffix) c = kDigits[engine() % 16];
  return suffix;
}

struct Temporary {
  std::string path;  // empty while the file has no name yet
  int fd = -1;
  int error = 0;  // errno when no file was created
};

std::string temporary_name_beside(const std::string& target) {
  // Keep the temporary name within the 255-byte limit for one name.
  const std::string name = name_part(target).substr(0, 200);
  const std::string dir = target.find('/') == std::string::npos ? "" : dir_part(target) + "/";
  return dir + "." + name + "." + random_suffix() + ".tmp";
}

/**
 * Creates a new, empty file beside `target`. Where the file system allows it the file has no name until its
 * content is complete, so a writer killed midway leaves nothing behind.
 */
Temporary create_temporary_beside(const std::string& target) {
  const int unnamed = ::open(dir_part(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (unnamed >= 0) return {"", unnamed, 0};
  // Without unnamed files here (or when the folder itself refuses), a hidden named one serves.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = temporary_name_beside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {std::move(temporary), fd, 0};
    if (errno != EEXIST) return {"", -1, errno};
  }
  return {"", -1, EEXIST};
}

/** Gives an unnamed temporary its hidden name beside the target, just before it replaces the target. */
int name_temporary(Temporary& temporary, const std::string& target) {
  if (!temporary.path.empty()) return 0;
  const std::string self = "/proc/self/fd/" + std::to_string(temporary.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = temporary_name_beside(target);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary.path = std::move(name);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

void sync_folder_of(const std::string& path) {
  // Makes the rename itself durable; a failure here does not undo the write.
  posix::FileDescriptor dir(::open(dir_part(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

Result<Unit> replace_file_contents(const std::string& path, std::string_view contents) {
  Result<std::string> followed = follow_links(path);
  if (!followed.ok()) return fail(followed.error());
  const std::string& target = followed.value();

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // Folders, pipes and devices are refused as reads refuse them: nothing waits on a pipe's other end.
  if (exists) {
    if (int err = posix::not_regular_error(existing.st_mode)) return os_failure(err);
  }
  // A name that ends in a separator gets the system's own answer.
  if (name_part(target).empty()) return write_in_place(target, contents);
  // Replacing by rename would bypass a write-protected file; refuse as opening it would.
  if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return os_failure(errno);

  Temporary created = create_temporary_beside(target);
  if (created.fd < 0) {
    // A writable file in a folder we may not write: only an in-place write can serve.
    const bool folder_not_writable = created.error == EACCES || created.error == EPERM;
    if (exists && folder_not_writable) return write_in_place(target, contents);
    return os_failure(created.error);
  }
  posix::FileDescriptor fd(created.fd);

  int err = 0;
  if (exists && ::fchmod(fd.get(), existing.st_mode & 07777) != 0) err = errno;
  if (!err) err = write_all(fd.get(), contents);
  if (!err && ::fsync(fd.get()) != 0) err = errno;
  if (!err) err = name_temporary(created, target);
  if (!err) err = fd.close();
  if (!err && ::rename(created.path.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    if (!created.path.empty()) ::unlink(created.path.c_str());
    return os_failure(err);
  }
  sync_folder_of(target);
  return Unit{};
}

}  // namespace folira::commands
