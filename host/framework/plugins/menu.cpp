#include "core_plugins.hpp"

namespace folira::framework::plugins {
namespace {

/** Registered so that its granted commands answer plainly: the interface draws its own menus. */
class MenuPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "menu"; }

  void handle(PluginCall call) override {
    call.respond(Answer::failure("native menus are not available on this platform; the interface draws its own menus"));
  }
};

}  // namespace

std::unique_ptr<Plugin> menu() { return std::make_unique<MenuPlugin>(); }

}  // namespace folira::framework::plugins
