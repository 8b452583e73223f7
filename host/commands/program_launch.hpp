#pragma once
// Starting a program with one argument, straight from an argument array: the
// argument never passes through a shell.

#include <sys/types.h>

#include <string>

#include "result.hpp"

namespace folira::commands {

/** Starts `program` (searched on PATH unless it holds a slash) with `argument` as its only argument. */
Result<pid_t> start_program(const std::string& program, const std::string& argument);

/** Waits for the program to end; answers "" for exit code 0, else the exit status text. */
Result<std::string> wait_for_program(pid_t pid);

/** Collects the program's end on a thread of its own, so that it leaves no zombie and nobody waits. */
void reap_in_background(pid_t pid);

/** "exit code: N", in hexadecimal with 0x when bit 31 of the code is set. */
std::string exit_status_text(std::uint32_t code);

}  // namespace folira::commands
