#include "os_error.hpp"

#include <cstring>

namespace folira::commands {

std::string os_error_text(int errnum) {
  char buffer[256];
  // GNU strerror_r: may return a static string instead of filling the buffer.
  std::string message = strerror_r(errnum, buffer, sizeof buffer);
  while (!message.empty() && std::strchr(" \t\r\n\v\f", message.back()) != nullptr) message.pop_back();
  return message + " (os error " + std::to_string(errnum) + ")";
}

}  // namespace folira::commands
