#include "plugins.hpp"

#include "../scripts/embedded_scripts.hpp"

namespace folira::framework::plugins {
namespace {

/** Registered for its page script; its commands are granted to no window. */
class ShellPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "shell"; }
  std::string page_script() const override { return scripts::shell_plugin; }
};

}  // namespace

std::unique_ptr<Plugin> shell() { return std::make_unique<ShellPlugin>(); }

}  // namespace folira::framework::plugins
