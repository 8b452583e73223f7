#pragma once
// Our application framework: a builder that collects plug-ins, managed state
// and the command handler, and the application it builds from the
// compiled-in configuration.

#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app_folders.hpp"
#include "arrival_order.hpp"
#include "asset_set.hpp"
#include "browser_engine.hpp"
#include "config.hpp"
#include "event_hub.hpp"
#include "invoke.hpp"
#include "managed_state.hpp"
#include "plugin.hpp"

namespace folira::framework {

/** Takes a request and answers true when it handled it (and now owns its answer). */
using InvokeHandler = std::function<bool(InvokeRequest&)>;
/** Brings the managed state back to what a fresh start has, when the page starts afresh. */
using StateReset = std::function<void(StateRegistry&)>;

class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/** How a run ended. */
struct RunEnd {
  /** What was to finish before the exit but was still running past `Application::exit_write_bound`: none normally. */
  std::vector<std::string> abandoned;
};

class Application {
 public:
  /** How long the exit waits for the writes the page sent before the window closed. */
  static constexpr std::chrono::seconds exit_write_bound{20};

  /** Takes the main thread until the main window is closed and the writes it sent are done, or abandoned. */
  RunEnd run();
  /** Events between the host and the page. */
  EventHub& events() { return *events_; }

 private:
  friend class AppBuilder;
  Application() = default;

  void serve(SchemeRequest request, SchemeResponder respond);
  void serve_asset(const SchemeRequest& request, SchemeResponder respond);
  void serve_call(SchemeRequest request, SchemeResponder respond);
  void route(std::string name, InvokePayload payload, Responder respond);
  void call_plugin(const std::string& name, InvokePayload payload, Responder respond);
  void print_to_pdf(const std::string& name, InvokePayload& payload, const Responder& respond);

  AppConfig config_;
  std::unique_ptr<AssetSet> assets_;
  AppFolders folders_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::shared_ptr<EventHub> events_;
  std::unique_ptr<StateRegistry> state_;
  InvokeHandler handler_;
  StateReset state_reset_;
  std::string invoke_key_;
  std::unique_ptr<BrowserEngine> engine_;
  NativeWindow* main_window_ = nullptr;
  /** Calls take their place as they arrive and are routed in that order. Main thread. */
  ArrivalOrder call_order_;
};

class AppBuilder {
 public:
  /** Framework defaults: no plug-ins, an empty command handler, a fresh random invoke key. */
  AppBuilder();

  AppBuilder& plugin(std::unique_ptr<Plugin> plugin);
  template <class T, class... Args>
  AppBuilder& manage(Args&&... args) {
    state_->manage<T>(std::forward<Args>(args)...);
    return *this;
  }
  AppBuilder& invoke_handler(InvokeHandler handler);
  /** Run when the view's page process ended and the page starts afresh. */
  AppBuilder& on_page_restart(StateReset reset);

  /** Starts the runtime, registers the core plug-ins and initialises every plug-in in order; throws BuildError. */
  std::unique_ptr<Application> build(AppConfig config, std::span<const EmbeddedAsset> assets);

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::unique_ptr<StateRegistry> state_;
  InvokeHandler handler_;
  StateReset state_reset_;
  std::string invoke_key_;
};

}  // namespace folira::framework
