/*
 * Assembles the application from its configuration, assets and plugins, runs the browser engine,
 * and answers what the page asks for. The builder's parts move into the Application, whose run()
 * hands the engine its scripts and hooks and blocks until the engine returns. A request then goes
 * through serve() either to an asset, unpacked on the task pool, or to a command call, which is
 * parsed, put back in sending order on the main thread and routed to a built-in command, a plugin
 * or the invoke handler.
 */
#include "application.hpp"

#include <algorithm>
#include <memory>
#include <random>

#include "command_args.hpp"
#include "content_type.hpp"
#include "ipc_protocol.hpp"
#include "main_thread.hpp"
#include "plugins/core_plugins.hpp"
#include "print_target.hpp"
#include "scripts/embedded_scripts.hpp"
#include "task_pool.hpp"

namespace folira::framework {
namespace {

// 32 hexadecimal digits drawn from the system's random source, 128 bits in all; each builder draws
// its own, so a key does not outlast the run.
std::string random_key() {
  std::random_device device;
  std::string key;
  static constexpr char digits[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) key.push_back(digits[device() % 16]);
  return key;
}

// Replaces the first occurrence only. A placeholder missing from the script makes replace() throw
// std::out_of_range, so the script and these names must change together.
void fill_in(std::string& script, std::string_view placeholder, std::string_view value) {
  script.replace(script.find(placeholder), placeholder.size(), value);
}

std::string core_script(const std::string& invoke_key) {
  std::string script = scripts::core_bridge;
  fill_in(script, "__FOLIRA_INVOKE_KEY__", invoke_key);
  fill_in(script, "__FOLIRA_CLOSE_WINDOW_COMMAND__", ipc::close_window_command);
  fill_in(script, "__FOLIRA_PRINT_COMMAND__", ipc::print_command);
  // The wire's header names and sizes: the script writes them as the protocol reads them.
  fill_in(script, "__FOLIRA_KEY_HEADER__", ipc::key_header);
  fill_in(script, "__FOLIRA_BODY_LENGTH_HEADER__", BrowserEngine::body_length_header);
  fill_in(script, "__FOLIRA_JSON_LENGTH_HEADER__", ipc::json_length_header);
  fill_in(script, "__FOLIRA_JSON_IN_HEADER__", ipc::json_header);
  fill_in(script, "__FOLIRA_BINARY_KEY_HEADER__", ipc::binary_key_header);
  fill_in(script, "__FOLIRA_TEXT_KEY_HEADER__", ipc::text_key_header);
  fill_in(script, "__FOLIRA_BINARY_MIN_LENGTH__", std::to_string(ipc::binary_min_length));
  fill_in(script, "__FOLIRA_RAW_TEXT_MIN_LENGTH__", std::to_string(ipc::raw_text_min_length));
  fill_in(script, "__FOLIRA_JSON_HEADER_MAX_LENGTH__", std::to_string(ipc::json_header_max_length));
  return script;
}

/** Tells the page to publish its test hooks, and how it asks for a print to a file; the product build never does. */
std::string automation_script() {
  return "window.__FOLIRA_AUTOMATION__ = true; window.__FOLIRA_PRINT_TO_PDF_COMMAND__ = \"" +
         std::string(ipc::print_to_pdf_command) + "\";";
}

SchemeResponse plain_response(int status, std::string text) {
  SchemeResponse response;
  response.status = status;
  response.content_type = "text/plain; charset=utf-8";
  response.body.assign(text.begin(), text.end());
  return response;
}

}  // namespace

// Until a handler is set, the default claims no command, so unknown names are answered as not
// found.
AppBuilder::AppBuilder() : state_(std::make_unique<StateRegistry>()), handler_([](InvokeRequest&) { return false; }),
                           invoke_key_(random_key()) {}

AppBuilder& AppBuilder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

AppBuilder& AppBuilder::invoke_handler(InvokeHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

AppBuilder& AppBuilder::on_page_restart(StateReset reset) {
  state_reset_ = std::move(reset);
  return *this;
}

// Moves the builder's state, handler, key and plugins out, so a builder can build once. Failures
// of the assets, the engine or a plugin surface as BuildError, before any window is shown.
std::unique_ptr<Application> AppBuilder::build(AppConfig config, std::span<const EmbeddedAsset> assets) {
  std::unique_ptr<Application> app(new Application());
  // Reads the identifier from config, so it has to come before config is moved away below.
  app->folders_ = AppFolders::for_identifier(config.identity.identifier);
  app->assets_ = std::make_unique<AssetSet>(assets);
  if (!app->assets_->find("/index.html")) throw BuildError("the embedded asset set has no /index.html");
  try {
    app->engine_ = BrowserEngine::create();
  } catch (const std::exception& error) {
    throw BuildError(error.what());
  }
  app->config_ = std::move(config);
  app->events_ = std::make_shared<EventHub>();
  // Core plugins come first: they initialise before the added ones, and in call_plugin the first
  // plugin of a name gets the call.
  app->plugins_ = plugins::core_plugins(app->events_);
  for (auto& plugin : plugins_) app->plugins_.push_back(std::move(plugin));
  app->state_ = std::move(state_);
  app->handler_ = std::move(handler_);
  app->state_reset_ = std::move(state_reset_);
  app->invoke_key_ = std::move(invoke_key_);
  // Made after config_ and folders_ are in place, since plugins read both while they initialise.
  const PluginContext context{app->config_, app->folders_};
  for (auto& plugin : app->plugins_) {
    try {
      plugin->initialize(context);
    } catch (const std::exception& error) {
      throw BuildError("plugin " + std::string(plugin->name()) + " failed to initialize: " + error.what());
    }
  }
  return app;
}

RunEnd Application::run() {
  EngineSettings settings;
  settings.window = config_.window;
  settings.product_name = config_.identity.product_name;
  settings.version = config_.identity.version.text();
  settings.folders = folders_;
  settings.automation = config_.automation;
  settings.page_scripts.push_back(core_script(invoke_key_));
  if (config_.automation) settings.page_scripts.push_back(automation_script());
  for (const auto& plugin : plugins_) {
    if (auto script = plugin->page_script(); !script.empty()) settings.page_scripts.push_back(std::move(script));
  }
  for (const auto& key : config_.window.icon_assets) {
    if (const auto* icon = assets_->find(key)) settings.icons.push_back(AssetSet::decompress(*icon));
  }

  EngineHooks hooks;
  // The hooks capture this, so the Application must stay alive for as long as the engine may call
  // them.
  hooks.scheme_request = [this](SchemeRequest request, SchemeResponder respond) {
    serve(std::move(request), std::move(respond));
  };
  hooks.window_created = [this](NativeWindow& window) {
    // Set before the plugins hear of the window, and cleared after they hear of its closing; in
    // between, plugin calls can be granted.
    main_window_ = &window;
    for (auto& plugin : plugins_) plugin->window_created(window);
  };
  hooks.window_closing = [this](NativeWindow& window) {
    for (auto& plugin : plugins_) plugin->window_closing(window);
    main_window_ = nullptr;
  };
  hooks.view_restarted = [this] {
    if (state_reset_) state_reset_(*state_);
  };

  engine_->run(settings, std::move(hooks));

  for (auto& plugin : plugins_) plugin->exit();
  // A document write the page sent must not be lost or cut short by the exit, even one still arriving or
  // being parsed when the window closed, but a stuck one must not keep the process alive either (a second
  // signal ends it at once meanwhile).
  const auto deadline = std::chrono::steady_clock::now() + exit_write_bound;
  // Calls still on their way are waited for first, because the work they start can reach the task
  // pool only after they are routed. Both waits share one deadline, so together they stay within
  // exit_write_bound.
  const bool arrived = engine_->finish_pending([this] { return call_order_.settled(); }, deadline);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // The first wait may have used up the whole bound, which would leave a negative time; zero still
  // asks the pool what is unfinished.
  RunEnd end{TaskPool::shared().wait_for_unfinished(std::max(left, std::chrono::milliseconds::zero()))};
  if (!arrived) end.abandoned.emplace_back("calls the page sent that had not arrived whole");
  return end;
}

void Application::serve(SchemeRequest request, SchemeResponder respond) {
  // Tested before the method, so a command call is never taken for an asset request.
  if (ipc::is_ipc_request(request)) return serve_call(std::move(request), std::move(respond));
  if (request.method == "GET" || request.method == "HEAD") return serve_asset(request, std::move(respond));
  respond(plain_response(405, "method not allowed"));
}

void Application::serve_asset(const SchemeRequest& request, SchemeResponder respond) {
  auto key = assets_->resolve(request.path);
  if (!key) return respond(plain_response(404, "not found"));
  const EmbeddedAsset* asset = assets_->find(*key);
  // Unpacking runs on the pool to keep the main loop free. The task holds a bare pointer to the
  // asset, so the asset set must outlive it; an exception becomes a 500 answer, so the request
  // does not stay open.
  TaskPool::shared().spawn([asset, key = *key, respond = std::move(respond)] {
    try {
      SchemeResponse response;
      response.body = AssetSet::decompress(*asset);
      response.content_type = content_type_for(key, response.body);
      respond(std::move(response));
    } catch (const std::exception& error) {
      respond(plain_response(500, error.what()));
    }
  });
}

void Application::serve_call(SchemeRequest request, SchemeResponder respond) {
  Responder responder([respond = std::move(respond)](Answer answer) { respond(ipc::to_response(std::move(answer))); });
  // The key alone is not enough: a page or frame of another origin never reaches a command.
  if (!request.page_is_app || !request.frame_is_app) {
    return responder(Answer::failure("calls are accepted from the application's own page only"));
  }
  // Decided now, because the request is moved into the closure below.
  const bool small = ipc::parses_in_place(request);
  // Routed in the order the page sent them, however each is parsed: a close never overtakes a write.
  const std::uint64_t ticket = call_order_.take_ticket();
  auto parse_and_route = [this, ticket, request = std::move(request), responder]() mutable {
    auto parsed = ipc::parse_call(std::move(request), invoke_key_);
    // Stays empty for a rejected call, but its ticket is still reported ready below, or the calls
    // after it would wait for it.
    std::function<void()> route_call;
    if (auto* rejection = std::get_if<std::string>(&parsed)) {
      responder(Answer::failure(*rejection));
    } else {
      // std::function needs a copyable target, so the call sits behind a shared pointer. Running
      // it moves the name and payload out, so it may run once.
      route_call = [this, call = std::make_shared<ipc::Call>(std::move(std::get<ipc::Call>(parsed))), responder] {
        route(std::move(call->name), std::move(call->payload), responder);
      };
    }
    // Both ways of parsing end here, so call_order_ gets its ready tickets on the main thread.
    post_to_main_thread([this, ticket, route_call = std::move(route_call)]() mutable {
      call_order_.ready(ticket, std::move(route_call));
    });
  };
  // Small calls are parsed in place; a large argument text is parsed off the main loop so it never stalls.
  if (small) return parse_and_route();
  TaskPool::shared().spawn(std::move(parse_and_route));
}

void Application::route(std::string name, InvokePayload payload, Responder respond) {
  // Built-in names are compared first, so neither a plugin nor the handler can take them over.
  if (name == ipc::close_window_command) {
    engine_->request_close();
    return respond(Answer::of(nullptr));
  }
  if (name == ipc::print_command) {
    // Under automation no dialog opens, as nobody could close it, but the call still succeeds.
    if (!config_.automation) engine_->print_with_dialog();
    return respond(Answer::of(nullptr));
  }
  // Without automation the name gets no special treatment and falls through to the checks below.
  if (name == ipc::print_to_pdf_command && config_.automation) return print_to_pdf(name, payload, respond);
  if (name.starts_with("plugin:")) return call_plugin(name, std::move(payload), std::move(respond));
  // respond is passed on without a move, because it is needed again when the handler returns
  // false.
  InvokeRequest invoke{name, std::move(payload), respond, *state_, folders_};
  if (!handler_(invoke)) respond(Answer::failure("Command " + name + " not found"));
}

void Application::print_to_pdf(const std::string& name, InvokePayload& payload, const Responder& respond) {
  std::string path;
  try {
    path = CommandArgs(name, payload).string("path");
  } catch (const InvalidArgs& error) {
    return respond(Answer::failure(error.what()));
  }
  if (auto refusal = print_target_refusal(path)) return respond(Answer::failure(*refusal));
  // The answer may come after this function has returned, so the callback keeps its own copies of
  // respond and path. An empty failure text means the print succeeded.
  engine_->print_to_pdf(path, [respond, path](std::string failure) {
    respond(failure.empty() ? Answer::of(nullptr) : Answer::failure("could not print to " + path + ": " + failure));
  });
}

void Application::call_plugin(const std::string& name, InvokePayload payload, Responder respond) {
  const auto bar = name.find('|');
  // 7 is the length of "plugin:". In "plugin:event|listen" the bar is at 12, so the name is the 5
  // characters from 7, "event", and the command is "listen". Without a bar the command is empty.
  const std::string plugin_name = name.substr(7, bar == std::string::npos ? std::string::npos : bar - 7);
  const std::string command = bar == std::string::npos ? std::string() : name.substr(bar + 1);
  const std::string label = main_window_ ? main_window_->label() : std::string();

  // Only app frames get here, so the grant holds for the frame that called.
  if (main_window_ == nullptr || !config_.capability.grants(plugin_name, command, label, true)) {
    return respond(Answer::failure(plugin_name + "." + command + " not allowed"));
  }
  for (auto& plugin : plugins_) {
    if (plugin->name() == plugin_name) {
      return plugin->handle(PluginCall{command, std::move(payload), std::move(respond), *main_window_});
    }
  }
  respond(Answer::failure("plugin " + plugin_name + " not found"));
}

// The fallback for plugins that take no commands: it still answers, so the page's call does not
// hang.
void Plugin::handle(PluginCall call) {
  call.respond(Answer::failure("command " + call.command + " not found"));
}

}  // namespace folira::framework
