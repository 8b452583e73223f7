/*
 * Answers a page's questions about its own window and carries out a few actions on it, such as
 * setting the title or taking focus. Most table entries are small queries wrapped by on_window,
 * which checks the label, obtains a control for the calling window and turns the query's JSON into
 * an answer. flag_query builds on that wrapper for the yes-or-no commands, and the monitor_json
 * overloads shape monitor data. The plug-in keeps no window state of its own; each wrapped command
 * asks the control anew.
 */
#include "core_plugins.hpp"

namespace folira::framework::plugins {
namespace {

Json monitor_json(const Monitor& monitor) {
  // A monitor without a name still has the "name" key, with null as its value.
  return {{"name", monitor.name ? Json(*monitor.name) : Json(nullptr)},
          {"position", to_json(monitor.position)},
          {"size", to_json(monitor.size)},
          {"workArea", {{"position", to_json(monitor.work_position)}, {"size", to_json(monitor.work_size)}}},
          {"scaleFactor", monitor.scale_factor}};
}
// No monitor becomes null. The dereference selects the overload above; passing the optional itself
// would call this function again without end.
Json monitor_json(const std::optional<Monitor>& monitor) { return monitor ? monitor_json(*monitor) : Json(nullptr); }

using Query = std::function<Json(WindowControl&, const CommandArgs&)>;

/** The page names the window by its label; the answer comes from that window only. */
CommandBody on_window(Query query) {
  // The query is moved into the returned body, so it lives as long as the table entry that holds
  // it.
  return [query = std::move(query)](const CommandArgs& args, PluginCall& call) {
    const auto label = args.optional_string("label");
    // Without a label the calling window is meant. A different label is refused even if a window
    // of that name exists.
    if (label && *label != call.window.label()) return Answer::failure("window not found");
    // The control is held in a local so that it stays alive until the query has returned.
    auto control = WindowControl::of(call.window);
    return Answer::of(query(*control, args));
  };
}

CommandBody flag_query(bool WindowFlags::*member) {
  // The pointer to member picks the flag, and flags() is read when the command runs, not when the
  // table is built. With &WindowFlags::maximized the answer is the maximized state at that moment.
  return on_window([member](WindowControl& window, const CommandArgs&) { return Json(window.flags().*member); });
}

class WindowPlugin final : public Plugin {
 public:
  std::string_view name() const override { return "window"; }

  void handle(PluginCall call) override {
    if (!run_body(call, bodies_)) Plugin::handle(std::move(call));
  }

 private:
  // get_all_windows and the two mobile commands are not wrapped in on_window, so a label sent with
  // them is not looked at.
  const CommandBodies bodies_{
      {"get_all_windows", [](const CommandArgs&, PluginCall& call) { return Answer::of(Json::array({call.window.label()})); }},
      {"title", on_window([](WindowControl& w, const CommandArgs&) { return Json(w.title()); })},
      {"set_title", on_window([](WindowControl& w, const CommandArgs& a) {
         // An action has nothing to report but must still return JSON to fit Query, so it answers
         // null.
         w.set_title(a.string("value"));
         return Json(nullptr);
       })},
      {"set_focus", on_window([](WindowControl& w, const CommandArgs&) {
         w.focus();
         return Json(nullptr);
       })},
      {"internal_toggle_maximize", on_window([](WindowControl& w, const CommandArgs&) {
         w.toggle_maximize();
         return Json(nullptr);
       })},
      {"inner_position", on_window([](WindowControl& w, const CommandArgs&) { return to_json(w.inner_position()); })},
      {"outer_position", on_window([](WindowControl& w, const CommandArgs&) { return to_json(w.outer_position()); })},
      {"inner_size", on_window([](WindowControl& w, const CommandArgs&) { return to_json(w.inner_size()); })},
      {"outer_size", on_window([](WindowControl& w, const CommandArgs&) { return to_json(w.outer_size()); })},
      {"scale_factor", on_window([](WindowControl& w, const CommandArgs&) { return Json(w.scale_factor()); })},
      {"theme", on_window([](WindowControl& w, const CommandArgs&) {
         // The page gets one of two words: a theme other than dark is reported as "light".
         return Json(w.theme() == WindowTheme::dark ? "dark" : "light");
       })},
      {"cursor_position", on_window([](WindowControl& w, const CommandArgs&) { return to_json(w.cursor_position()); })},
      {"current_monitor", on_window([](WindowControl& w, const CommandArgs&) { return monitor_json(w.current_monitor()); })},
      {"primary_monitor", on_window([](WindowControl& w, const CommandArgs&) { return monitor_json(w.primary_monitor()); })},
      {"available_monitors", on_window([](WindowControl& w, const CommandArgs&) {
         // Starting from an array makes the answer [] when there are no monitors, where a default
         // Json would be null.
         Json list = Json::array();
         for (const auto& monitor : w.monitors()) list.push_back(monitor_json(monitor));
         return list;
       })},
      {"monitor_from_point", on_window([](WindowControl& w, const CommandArgs& a) {
         // Coordinates may arrive with fractions and are cut toward zero: 10.9 becomes 10 and -0.5
         // becomes 0. If no monitor is found at the point, the answer is null.
         const double x = a.number("x");
         return monitor_json(w.monitor_at({static_cast<int>(x), static_cast<int>(a.number("y"))}));
       })},
      {"is_fullscreen", flag_query(&WindowFlags::fullscreen)},
      {"is_maximized", flag_query(&WindowFlags::maximized)},
      {"is_minimized", flag_query(&WindowFlags::minimized)},
      {"is_focused", flag_query(&WindowFlags::focused)},
      {"is_decorated", flag_query(&WindowFlags::decorated)},
      {"is_resizable", flag_query(&WindowFlags::resizable)},
      {"is_maximizable", flag_query(&WindowFlags::maximizable)},
      {"is_minimizable", flag_query(&WindowFlags::minimizable)},
      {"is_closable", flag_query(&WindowFlags::closable)},
      {"is_visible", flag_query(&WindowFlags::visible)},
      {"is_enabled", flag_query(&WindowFlags::enabled)},
      {"is_always_on_top", flag_query(&WindowFlags::always_on_top)},
      // Mobile systems' notions: a desktop window has neither.
      {"activity_name", [](const CommandArgs&, PluginCall&) {
         return Answer::failure("activity_name is only available on Android");
       }},
      {"scene_identifier", [](const CommandArgs&, PluginCall&) {
         return Answer::failure("scene_identifier is only available on iOS");
       }},
  };
};

}  // namespace

std::unique_ptr<Plugin> window() { return std::make_unique<WindowPlugin>(); }

}  // namespace folira::framework::plugins
