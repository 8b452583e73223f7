/*
 * Starts a program from an argument array and learns of its end through waitpid. The pid that
 * start_program answers goes either to wait_for_program, which turns the status into text, or to
 * reap_in_background, which drops the status. It must not go to both, because a child can be
 * collected only once.
 */
#include "program_launch.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "os_error.hpp"

extern char** environ;

namespace folira::commands {
namespace {

std::string signal_text(int signal_number) {
  std::string text = "signal: " + std::to_string(signal_number);
  if (const char* name = sigabbrev_np(signal_number)) text += std::string(" (SIG") + name + ")";
  return text;
}

}  // namespace

Result<pid_t> start_program(const std::string& program, const std::string& argument) {
  std::string program_arg = program;
  std::string target_arg = argument;
  char* argv[] = {program_arg.data(), target_arg.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value here, so errno is not consulted.
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) return os_failure(error);
  return pid;
}

Result<std::string> wait_for_program(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // EINTR means that a signal handler broke into the wait, so the wait starts again.
    if (errno != EINTR) return os_failure(errno);
  }
  if (WIFEXITED(status)) {
    // WEXITSTATUS gives 0 to 255, so a code from here is told in decimal.
    const int code = WEXITSTATUS(status);
    return code == 0 ? std::string() : exit_status_text(static_cast<std::uint32_t>(code));
  }
  if (WIFSIGNALED(status)) return signal_text(WTERMSIG(status));
  return std::string("unknown status");
}

void reap_in_background(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::string exit_status_text(std::uint32_t code) {
  if (code & 0x80000000u) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", code);
    return std::string("exit code: ") + hex;
  }
  return "exit code: " + std::to_string(code);
}

}  // namespace folira::commands
