// Writes <size> bytes to <path> through write_text_file; a test kills it half way.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands/file_commands.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <path> <size>\n", argv[0]);
    return 2;
  }
  const std::string contents(std::strtoull(argv[2], nullptr, 10), 'n');
  const auto written = folira::commands::write_text_file(argv[1], contents);
  if (!written.ok()) std::fprintf(stderr, "%s\n", written.error().c_str());
  return written.ok() ? 0 : 1;
}
