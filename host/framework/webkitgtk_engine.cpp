// The browser-view backend on GTK 3 and WebKitGTK: the event loop, the
// browser context and the main window with its view. The window's own
// behaviour is in webkitgtk_window, the local origin in webkitgtk_bridge.

#include <gtk/gtk.h>
#include <glib-unix.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "browser_engine.hpp"
#include "gobject_ptr.hpp"
#include "restart_budget.hpp"
#include "signal_connections.hpp"
#include "webkitgtk_bridge.hpp"
#include "webkitgtk_close_guard.hpp"
#include "webkitgtk_navigation.hpp"
#include "webkitgtk_print.hpp"
#include "webkitgtk_window.hpp"

namespace folira::framework {
namespace {

/** Maps the engine switches of the configuration onto what WebKitGTK offers. */
void apply_browser_args(WebKitSettings* settings, const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg == "--enable-accelerated-2d-canvas" &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "enable-2d-canvas-acceleration")) {
      g_object_set(settings, "enable-2d-canvas-acceleration", TRUE, nullptr);
    }
  }
}

/**
 * Has the view redraw only what changed in a frame. Without a GPU the default renderer composites in
 * software, and by default it redraws the whole window for every frame, so the caret's blink alone keeps
 * a core busy and each keystroke waits behind a full redraw. Versions without the switch keep their own way.
 */
void composite_only_damage(WebKitSettings* settings) {
  g_autoptr(WebKitFeatureList) features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); i++) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (g_strcmp0(webkit_feature_get_identifier(feature), "UseDamagingInformationForCompositing") == 0) {
      webkit_settings_set_feature_enabled(settings, feature, TRUE);
    }
  }
}

class WebKitGtkEngine final : public BrowserEngine {
 public:
  void run(const EngineSettings& settings, EngineHooks hooks) override {
    settings_ = &settings;
    hooks_ = std::move(hooks);
    g_idle_add_full(G_PRIORITY_HIGH_IDLE, +[](gpointer self) -> gboolean {
      static_cast<WebKitGtkEngine*>(self)->loop_ready();
      return G_SOURCE_REMOVE;
    }, this, nullptr);
    // A session that ends the program asks like the close box does (unsaved changes first).
    std::vector<guint> signal_sources;
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
      signal_sources.push_back(g_unix_signal_add(signal_number, +[](gpointer self) -> gboolean {
        static_cast<WebKitGtkEngine*>(self)->request_close();
        return G_SOURCE_CONTINUE;
      }, this));
    }
    gtk_main();
    // Past the loop nobody would hear these any more: a signal now ends the process as it normally does.
    for (guint source : signal_sources) g_source_remove(source);
    closed_.reset();
    if (!setup_error_.empty()) throw std::runtime_error(setup_error_);
  }

  void request_close() override {
    if (main_) gtk_window_close(main_->window.get());
    else gtk_main_quit();
  }

  void print_with_dialog() override {
    if (!main_ || main_->closing) return;
    const bool started = main_->printer->print_with_dialog(main_->window.get(), [this](std::string failure) {
      if (!failure.empty()) show_message("The document was not printed: " + failure, MessageKind::error);
    });
    // One word is enough however often the print was asked for meanwhile.
    if (started || main_->refusal_shown) return;
    main_->refusal_shown = true;
    main_->native->show_message({"The document is still being printed. Print it again once that print has finished.", {}, MessageKind::info},
                                [this] {
                                  if (main_) main_->refusal_shown = false;
                                });
  }

  void print_to_pdf(const std::string& path, std::function<void(std::string)> done) override {
    if (!main_ || main_->closing) return done(ViewPrinter::abandoned);
    main_->printer->print_to_pdf(path, std::move(done));
  }

  bool finish_pending(const std::function<bool()>& settled, std::chrono::steady_clock::time_point deadline) override {
    const auto done = [&] { return !request_bodies_pending() && settled(); };
    bool expired = false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Wakes the loop at the deadline; everything else that changes the answer arrives through the loop.
    const guint alarm = g_timeout_add(static_cast<guint>(std::max<std::int64_t>(left.count(), 0)), +[](gpointer flag) -> gboolean {
      *static_cast<bool*>(flag) = true;
      return G_SOURCE_REMOVE;
    }, &expired);
    while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
    if (!expired) g_source_remove(alarm);
    return done();
  }

 private:
  void loop_ready() {
    try {
      create_main_window();
    } catch (const std::exception& error) {
      setup_error_ = error.what();
      gtk_main_quit();
    }
  }

  void create_context() {
    const auto& folders = settings_->folders;
    g_autoptr(WebKitWebsiteDataManager) data_manager = webkit_website_data_manager_new(
        "base-data-directory", folders.webview_data.c_str(), "base-cache-directory", folders.webview_cache.c_str(),
        nullptr);
    context_.reset(webkit_web_context_new_with_website_data_manager(data_manager));
    if (context_ == nullptr) throw std::runtime_error("the browser view could not start");

    serve_ = hooks_.scheme_request;
    register_app_scheme(context_.get(), &serve_);

    if (settings_->automation) {
      webkit_web_context_set_automation_allowed(context_.get(), TRUE);
      signals_.connect(context_.get(), "automation-started", G_CALLBACK(&WebKitGtkEngine::on_automation_started), this);
    }
  }

  void create_view() {
    g_autoptr(WebKitUserContentManager) scripts = app_page_scripts(settings_->page_scripts);
    // Ours as well as the window's, so the pointer holds until the window's parts are let go.
    main_->view.reset(WEBKIT_WEB_VIEW(g_object_ref_sink(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(), "user-content-manager", scripts,
                     "is-controlled-by-automation", settings_->automation, nullptr))));
    WebKitWebView* view = main_->view.get();
    WebKitSettings* view_settings = webkit_web_view_get_settings(view);
    g_object_set(view_settings, "enable-developer-extras", settings_->window.devtools,
                 "enable-back-forward-navigation-gestures", FALSE, nullptr);
    // Edit > Cut, Copy and Paste run the page's editing commands on the desktop clipboard.
    g_object_set(view_settings, "javascript-can-access-clipboard", TRUE, nullptr);
    apply_browser_args(view_settings, settings_->window.browser_args);
    composite_only_damage(view_settings);
    keep_on_app_origin(view);
    main_->printer = std::make_unique<ViewPrinter>(view);

    auto& signals = main_->signals;
    signals.connect(view, "script-dialog", G_CALLBACK(&WebKitGtkEngine::on_script_dialog), this);
    signals.connect(view, "print", G_CALLBACK(&WebKitGtkEngine::on_print), this);
    signals.connect(view, "notify::title", G_CALLBACK(&WebKitGtkEngine::on_title_changed), this);
    signals.connect(view, "web-process-terminated", G_CALLBACK(&WebKitGtkEngine::on_web_process_terminated), this);
  }

  void create_window() {
    const auto& window_config = settings_->window;
    // GTK's list of toplevels owns the window until it is destroyed; our reference keeps the pointer valid after.
    main_->window.reset(GTK_WINDOW(g_object_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
    GtkWindow* window = main_->window.get();
    gtk_window_set_title(window, window_config.title.c_str());
    gtk_window_set_default_size(window, static_cast<int>(window_config.width), static_cast<int>(window_config.height));
    GdkGeometry limits{};
    limits.min_width = static_cast<int>(window_config.min_width);
    limits.min_height = static_cast<int>(window_config.min_height);
    gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window, window_config.resizable);
    gtk_window_set_decorated(window, window_config.decorations);
    if (window_config.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    set_window_icons(window, settings_->icons);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(main_->view.get()));

    main_->signals.connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                             static_cast<WebKitGtkEngine*>(self)->window_destroyed();
                           }),
                           this);
    main_->close_guard = std::make_unique<CloseGuard>(window, main_->view.get(), window_config.discard_question,
                                                      [this] { close_window(); });
  }

  /**
   * The guard let the window go. A print under way still needs the view for its pages, and a hidden view draws
   * none, so the window stays until the print has finished, as a document write finishes before the process ends.
   */
  void close_window() {
    main_->closing = true;
    if (main_->native && hooks_.window_closing) hooks_.window_closing(*main_->native);
    GtkWidget* window = GTK_WIDGET(main_->window.get());
    if (!main_->printer->busy()) return gtk_widget_destroy(window);
    // Not from inside the printer's own call: the window's parts, the printer among them, go with the window.
    main_->printer->when_idle([this] {
      g_idle_add(+[](gpointer self) -> gboolean {
        static_cast<WebKitGtkEngine*>(self)->destroy_window();
        return G_SOURCE_REMOVE;
      }, this);
    });
    main_->close_bound = g_timeout_add_seconds(print_on_close_bound_s, +[](gpointer self) -> gboolean {
      auto* engine = static_cast<WebKitGtkEngine*>(self);
      if (engine->main_) engine->main_->close_bound = 0;
      engine->destroy_window();
      return G_SOURCE_REMOVE;
    }, this);
  }

  void destroy_window() {
    if (main_) gtk_widget_destroy(GTK_WIDGET(main_->window.get()));
  }

  /** Whatever destroyed it: from here on nothing reaches the window's parts. */
  void window_destroyed() {
    closed_ = std::move(main_);
    if (closed_->close_bound) g_source_remove(closed_->close_bound);
    // A print still under way cannot go on without its view; its failure has no window to show on.
    closed_->printer.reset();
    gtk_main_quit();
  }

  void show_message(std::string text, MessageKind kind) {
    if (main_ && main_->native && !main_->closing) main_->native->show_message({std::move(text), {}, kind}, [] {});
  }

  void create_main_window() {
    const auto& window_config = settings_->window;
    if (!settings_->automation) {
      // WebKit would open a remote-inspection port on request; a normal run exposes none.
      g_unsetenv("WEBKIT_INSPECTOR_SERVER");
      g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
    }
    create_context();
    main_ = std::make_unique<MainWindow>();
    create_view();
    create_window();

    GtkWindow* window = main_->window.get();
    main_->native = std::make_unique<GtkWebViewWindow>(window_config.label, window);
    if (hooks_.window_created) hooks_.window_created(*main_->native);
    if (window_config.maximized) gtk_window_maximize(window);
    if (window_config.fullscreen) gtk_window_fullscreen(window);

    gtk_widget_show_all(GTK_WIDGET(window));
    if (window_config.focus) gtk_window_present(window);
    load_start_page({});
  }

  void load_start_page(std::string_view query) {
    std::string start = std::string(origin) + "/" + settings_->window.url;
    if (!query.empty()) start += "?" + std::string(query);
    if (main_) webkit_web_view_load_uri(main_->view.get(), start.c_str());
  }

  /**
   * The page died with whatever it held; the app starts afresh, told so, rather than leaving an empty window.
   * A page that keeps dying as it starts is not started again for ever: after a few tries the window says so.
   */
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
    auto* self = static_cast<WebKitGtkEngine*>(data);
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    if (!self->restarts_.allow(RestartBudget::Clock::now())) {
      return self->show_message(
          "The view failed again each time it was restarted, so it is not restarted any more. Unsaved changes "
          "were lost. Close the window and start " + self->settings_->product_name + " again.",
          MessageKind::error);
    }
    if (self->hooks_.view_restarted) self->hooks_.view_restarted();
    self->load_start_page(view_restarted_query);
  }

  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
    // Answered at once, so alert() returns without waiting for the box.
    static_cast<WebKitGtkEngine*>(data)->show_message(webkit_script_dialog_get_message(dialog), MessageKind::info);
    return TRUE;
  }

  /**
   * A print the engine itself was asked for (the page's own goes through the host instead): answered at once,
   * so the page goes on, and printed after (see ViewPrinter).
   */
  static gboolean on_print(WebKitWebView*, WebKitPrintOperation*, gpointer data) {
    static_cast<WebKitGtkEngine*>(data)->print_with_dialog();
    return TRUE;
  }

  static void on_title_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
    auto* self = static_cast<WebKitGtkEngine*>(data);
    if (!self->main_) return;
    const char* title = webkit_web_view_get_title(view);
    gtk_window_set_title(self->main_->window.get(), title && *title ? title : self->settings_->window.title.c_str());
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* self = static_cast<WebKitGtkEngine*>(data);
    g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->settings_->product_name.c_str());
    unsigned major = 0, minor = 0, patch = 0;
    std::sscanf(self->settings_->version.c_str(), "%u.%u.%u", &major, &minor, &patch);
    webkit_application_info_set_version(info, major, minor, patch);
    webkit_automation_session_set_application_info(session, info);
    self->signals_.connect(session, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) {
                       auto* engine = static_cast<WebKitGtkEngine*>(data);
                       return engine->main_ ? engine->main_->view.get() : nullptr;
                     }),
                     self);
  }

  const EngineSettings* settings_ = nullptr;
  EngineHooks hooks_;
  SchemeHandler serve_;
  // Kept for the whole run: the view and the scheme handler need it.
  GObjectPtr<WebKitWebContext> context_;

  /** The main window and what lives as long as it. */
  struct MainWindow {
    GObjectPtr<GtkWindow> window;
    GObjectPtr<WebKitWebView> view;
    std::unique_ptr<GtkWebViewWindow> native;
    std::unique_ptr<ViewPrinter> printer;
    std::unique_ptr<CloseGuard> close_guard;
    /** The guard has let the window go: it goes once a print under way has finished, or past the bound. */
    bool closing = false;
    guint close_bound = 0;
    /** The word that a print is under way stands over the window. */
    bool refusal_shown = false;
    // Last, so the handlers go before anything they read.
    SignalConnections signals;
  };
  /** How long a closed window waits for a print under way before it goes regardless. */
  static constexpr guint print_on_close_bound_s = 120;
  std::unique_ptr<MainWindow> main_;
  /** The destroyed window's parts, out of reach, let go once the loop has ended: the close guard that destroyed it may still be running. */
  std::unique_ptr<MainWindow> closed_;
  std::string setup_error_;
  /** Three restarts a minute at most. */
  RestartBudget restarts_{3, std::chrono::minutes(1)};
  // Last, so the handlers go before anything they read.
  SignalConnections signals_;
};

}  // namespace

std::unique_ptr<BrowserEngine> BrowserEngine::create() {
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("could not open the display");
  return std::make_unique<WebKitGtkEngine>();
}

}  // namespace folira::framework
