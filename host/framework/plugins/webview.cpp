#include "core_plugins.hpp"

namespace folira::framework::plugins {
namespace {

/** The view is named by its window's label: each window holds one. */
CommandBody on_view(std::function<Json(WindowControl&)> query) {
  return [query = std::move(query)](const CommandArgs& args, PluginCall& call) {
    const auto label = args.optional_string("label");
    if (label && *label != call.window.label()) return Answer::failure("webview not found");
    return Answer::of(query(*WindowControl::of(call.window)));
  };
}

class WebviewPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "webview"; }

  void handle(PluginCall call) override {
    if (!run_body(call, bodies_)) Plugin::handle(std::move(call));
  }

 private:
  const CommandBodies bodies_{
      {"get_all_webviews",
       [](const CommandArgs&, PluginCall& call) {
         return Answer::of(Json::array({{{"label", call.window.label()}, {"windowLabel", call.window.label()}}}));
       }},
      {"webview_position", on_view([](WindowControl& w) { return to_json(w.view_position()); })},
      {"webview_size", on_view([](WindowControl& w) { return to_json(w.view_size()); })},
      // A normal run offers no developer tools, and the page cannot turn them on.
      {"internal_toggle_devtools",
       [](const CommandArgs&, PluginCall&) { return Answer::failure("developer tools are turned off for this window"); }},
  };
};

}  // namespace

std::unique_ptr<Plugin> webview() { return std::make_unique<WebviewPlugin>(); }

}  // namespace folira::framework::plugins
