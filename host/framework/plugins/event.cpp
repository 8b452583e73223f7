/*
 * Connects a page to the shared EventHub in both directions. Commands from the page arrive at
 * handle, are looked up in a table of bodies, and become calls on the hub. When the window is
 * created, the plug-in starts watching its changes and gives the hub a function that runs scripts
 * on the page. Moves, resizes and focus changes then go to the hub as events addressed to the
 * window's label. Closing the window detaches the hub and drops the control that both paths depend
 * on.
 */
#include "../main_thread.hpp"
#include "core_plugins.hpp"

namespace folira::framework::plugins {
namespace {

/** A target is a label, or an object with a "label"; "Any" and no target mean every listener. */
std::optional<std::string> target_label(const Json& target) {
  if (target.is_string()) return target.get<std::string>();
  // {"label": "main"} gives "main", while an object whose label is missing or not a string gives
  // nothing, which emit_to treats as a broadcast.
  if (target.is_object() && target.contains("label") && target["label"].is_string()) {
    return target["label"].get<std::string>();
  }
  return std::nullopt;
}

class EventPlugin final : public Plugin {
 public:
  explicit EventPlugin(std::shared_ptr<EventHub> hub) : hub_(std::move(hub)) {}

  std::string_view name() const override { return "event"; }

  void window_created(NativeWindow& window) override {
    page_ = WindowControl::of(window);
    page_->watch([this, label = window.label()](WindowChange change) { announce(label, change); });
    hub_->attach_page(window.label(), [this](std::string script) {
      // Scripts run on the main thread, and only while the page is there.
      post_to_main_thread([this, script = std::move(script)] {
        // Tested when the posted task runs, not when it is queued, because window_closing may have
        // reset page_ in between.
        if (page_) page_->run_script(script);
      });
    });
  }

  void window_closing(NativeWindow&) override {
    hub_->detach_page();
    page_.reset();
  }

  void handle(PluginCall call) override {
    if (!run_body(call, bodies_)) Plugin::handle(std::move(call));
  }

 private:
  /** The window's own events, sent to the listeners of that window. */
  void announce(const std::string& label, WindowChange change) {
    // A change reported after the window has closed is dropped; position and size could not be
    // read without page_.
    if (!page_) return;
    switch (change) {
      case WindowChange::moved: return hub_->emit_to(label, "folira://move", to_json(page_->inner_position()));
      case WindowChange::resized: return hub_->emit_to(label, "folira://resize", to_json(page_->inner_size()));
      case WindowChange::focused: return hub_->emit_to(label, "folira://focus", nullptr);
      case WindowChange::blurred: return hub_->emit_to(label, "folira://blur", nullptr);
    }
  }

  std::string event_name(const CommandArgs& args) const {
    auto event = args.string("event");
    // Throws instead of returning an answer, so none of the four bodies reaches the hub with a
    // name the check refuses.
    if (!EventHub::is_valid_name(event)) throw InvalidArgs(EventHub::invalid_name_message);
    return event;
  }

  std::shared_ptr<EventHub> hub_;
  std::unique_ptr<WindowControl> page_;
  const CommandBodies bodies_{
      {"listen",
       [this](const CommandArgs& a, PluginCall&) {
         const auto event = event_name(a);
         const auto target = target_label(a.value_or_null("target"));
         return Answer::of(hub_->listen_page(event, target, a.u32("handler")));
       }},
      {"unlisten",
       [this](const CommandArgs& a, PluginCall&) {
         const auto event = event_name(a);
         hub_->unlisten(event, a.u32("eventId"));
         return Answer::of(nullptr);
       }},
      {"emit",
       [this](const CommandArgs& a, PluginCall&) {
         hub_->emit(event_name(a), a.value_or_null("payload"));
         return Answer::of(nullptr);
       }},
      {"emit_to",
       [this](const CommandArgs& a, PluginCall&) {
         const auto target = target_label(a.value_or_null("target"));
         const auto event = event_name(a);
         if (target) hub_->emit_to(*target, event, a.value_or_null("payload"));
         else hub_->emit(event, a.value_or_null("payload"));
         return Answer::of(nullptr);
       }},
  };
};

}  // namespace

std::unique_ptr<Plugin> event(std::shared_ptr<EventHub> hub) { return std::make_unique<EventPlugin>(std::move(hub)); }

}  // namespace folira::framework::plugins
