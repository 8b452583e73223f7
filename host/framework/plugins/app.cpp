#include <set>

#include "core_plugins.hpp"

namespace folira::framework::plugins {
namespace {

/** The version of this application framework, which pages may ask for. */
constexpr const char* framework_version = "1.0.0";

class AppPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "app"; }
  void initialize(const PluginContext& context) override { identity_ = context.config.identity; }

  void handle(PluginCall call) override {
    if (!run_body(call, bodies_)) Plugin::handle(std::move(call));
  }

 private:
  Identity identity_;
  /** Page callbacks for application events, by event; this platform sends none (it has no back button). */
  std::set<std::pair<std::string, std::uint32_t>> listeners_;
  const CommandBodies bodies_{
      {"name", [this](const CommandArgs&, PluginCall&) { return Answer::of(identity_.product_name); }},
      {"version", [this](const CommandArgs&, PluginCall&) { return Answer::of(identity_.version.text()); }},
      {"identifier", [this](const CommandArgs&, PluginCall&) { return Answer::of(identity_.identifier); }},
      {"framework_version", [](const CommandArgs&, PluginCall&) { return Answer::of(framework_version); }},
      // Run from where it was built, not installed by a package.
      {"bundle_type", [](const CommandArgs&, PluginCall&) { return Answer::of(nullptr); }},
      // The framework opens the one main window.
      {"supports_multiple_windows", [](const CommandArgs&, PluginCall&) { return Answer::of(false); }},
      {"register_listener",
       [this](const CommandArgs& a, PluginCall&) {
         auto event = a.string("event");
         if (!EventHub::is_valid_name(event)) return Answer::failure(EventHub::invalid_name_message);
         listeners_.emplace(std::move(event), a.u32("handler"));
         return Answer::of(nullptr);
       }},
      {"remove_listener",
       [this](const CommandArgs& a, PluginCall&) {
         auto event = a.string("event");
         listeners_.erase({event, a.u32("id")});
         return Answer::of(nullptr);
       }},
  };
};

}  // namespace

std::unique_ptr<Plugin> app() { return std::make_unique<AppPlugin>(); }

}  // namespace folira::framework::plugins
