// Compiled once per executable: only the test build allows automation.
#include "startup.hpp"

namespace folira::app {

bool automation_build() { return FOLIRA_AUTOMATION != 0; }

}  // namespace folira::app
