#pragma once
// The four plug-ins the application registers.

#include <memory>
#include <string>

#include "../plugin.hpp"

namespace folira::framework::plugins {

/** File open and save dialogs and message boxes; its page script replaces alert(). */
std::unique_ptr<Plugin> dialog();
/** File-system reads inside the app's own folders. */
std::unique_ptr<Plugin> fs();
/** Opening web, mail and telephone links; its page script catches new-window links. */
std::unique_ptr<Plugin> shell();

struct WindowStateOptions {
  std::string file_name = ".window-state.json";
};
/** Keeps every window's size, position and state between runs. */
std::unique_ptr<Plugin> window_state(WindowStateOptions options = {});

}  // namespace folira::framework::plugins
