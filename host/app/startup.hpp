#pragma once
// Process entry and start-up.

namespace folira::app {

/** The executable's entry: 0 after a normal run, 101 after an unrecoverable failure. */
int process_entry();
/** Runs the application. */
void app_main();
/** Assembles the application and hands the main thread to the event loop; never returns. */
[[noreturn]] void run();

/** Whether this executable lets a WebDriver session drive its view. */
bool automation_build();

}  // namespace folira::app
