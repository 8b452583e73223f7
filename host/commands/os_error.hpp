#pragma once
// The system part of a failure text, worded by the operating system.

#include <string>

namespace folira::commands {

/** "<message for errnum> (os error <errnum>)", trailing white space of the message removed. */
std::string os_error_text(int errnum);

}  // namespace folira::commands
