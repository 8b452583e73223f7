#pragma once
// The host configuration and capability files, compiled in.

namespace folira::app::config_files {

extern const char* const app;
/** The application's commands as the page calls them: names, argument keys and types, answer forms. */
extern const char* const commands;
/** Texts both the host and the page show, such as the question before unsaved changes are discarded. */
extern const char* const messages;
extern const char* const main_capability;
extern const char* const permissions;

}  // namespace folira::app::config_files
