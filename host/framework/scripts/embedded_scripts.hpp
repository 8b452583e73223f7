#pragma once
// Page scripts compiled into the host.

namespace folira::framework::scripts {

extern const char* const core_bridge;
extern const char* const dialog_plugin;
extern const char* const page_box;
extern const char* const shell_plugin;

}  // namespace folira::framework::scripts
