#pragma once
// The host configuration and capability files, compiled in.

namespace folira::app::config_files {

extern const char* const app;
extern const char* const main_capability;
extern const char* const permissions;

}  // namespace folira::app::config_files
