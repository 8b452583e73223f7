#pragma once
// The system part of a failure text, worded by the operating system.

#include <string>

#include "result.hpp"

namespace folira::commands {

/** "<message for errnum> (os error <errnum>)", trailing white space of the message removed. */
std::string os_error_text(int errnum);

inline Failure os_failure(int errnum) { return fail(os_error_text(errnum)); }

}  // namespace folira::commands
