#pragma once

#include <functional>

namespace folira::framework {

/** Runs `work` on the main loop's thread (browser-view objects live there). */
void post_to_main_thread(std::function<void()> work);

}  // namespace folira::framework
