#pragma once
// A plug-in: a page script, host-side hooks and the commands that pages
// address as "plugin:<name>|<command>".

#include <string>
#include <string_view>

#include "app_folders.hpp"
#include "config.hpp"
#include "invoke.hpp"
#include "native_window.hpp"

namespace folira::framework {

struct PluginContext {
  const AppConfig& config;
  const AppFolders& folders;
};

struct PluginCall {
  std::string command;
  InvokePayload payload;
  Responder respond;
  NativeWindow& window;
};

class Plugin {
 public:
  virtual ~Plugin() = default;

  [[nodiscard]] virtual std::string_view name() const = 0;
  /** Added to every page ahead of the page's own scripts. */
  [[nodiscard]] virtual std::string page_script() const { return {}; }

  virtual void initialize(const PluginContext&) {}
  virtual void window_created(NativeWindow&) {}
  virtual void window_closing(NativeWindow&) {}
  virtual void exit() {}

  /** Runs on the main thread, after the grant check. */
  virtual void handle(PluginCall call);
};

}  // namespace folira::framework
