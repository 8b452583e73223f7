// The browser-view backend on GTK 3 and WebKitGTK.

#include <gtk/gtk.h>
#include <glib-unix.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <csignal>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "browser_engine.hpp"
#include "main_thread.hpp"

namespace folira::framework {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

/** "docx" becomes "*.[dD][oO][cC][xX]", so filters ignore letter case. */
std::string case_insensitive_pattern(const std::string& extension) {
  if (extension == "*") return "*";
  std::string pattern = "*.";
  for (unsigned char c : extension) {
    if (std::isalpha(c)) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(c));
      pattern += static_cast<char>(std::toupper(c));
      pattern += ']';
    } else {
      pattern += static_cast<char>(c);
    }
  }
  return pattern;
}

GdkPixbuf* pixbuf_from_png(const Bytes& png) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GdkPixbuf* pixbuf = nullptr;
  if (gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf) g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return pixbuf;
}

bool on_some_monitor(int x, int y) {
  GdkDisplay* display = gdk_display_get_default();
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    if (x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height) return true;
  }
  return false;
}

/** Maps the engine switches of the configuration onto what WebKitGTK offers. */
void apply_browser_args(WebKitSettings* settings, const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg == "--enable-accelerated-2d-canvas" &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "enable-2d-canvas-acceleration")) {
      g_object_set(settings, "enable-2d-canvas-acceleration", TRUE, nullptr);
    }
  }
}

class GtkWebViewWindow final : public NativeWindow {
 public:
  GtkWebViewWindow(std::string label, GtkWindow* window) : label_(std::move(label)), window_(window) {
    g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
    gtk_window_get_size(window_, &normal_width_, &normal_height_);
  }

  const std::string& label() const override { return label_; }

  WindowState state() const override {
    WindowState state;
    state.width = static_cast<std::uint32_t>(std::max(normal_width_, 0));
    state.height = static_cast<std::uint32_t>(std::max(normal_height_, 0));
    state.x = x_;
    state.y = y_;
    state.prev_x = normal_x_;
    state.prev_y = normal_y_;
    state.maximized = maximized_;
    state.fullscreen = fullscreen_;
    state.visible = gtk_widget_get_visible(GTK_WIDGET(window_));
    state.decorated = gtk_window_get_decorated(window_);
    return state;
  }

  void apply_state(const WindowState& state) override {
    if (state.width > 0 && state.height > 0) {
      gtk_window_set_default_size(window_, static_cast<int>(state.width), static_cast<int>(state.height));
      normal_width_ = static_cast<int>(state.width);
      normal_height_ = static_cast<int>(state.height);
    }
    const int x = state.maximized || state.fullscreen ? state.prev_x : state.x;
    const int y = state.maximized || state.fullscreen ? state.prev_y : state.y;
    // A monitor that is gone must not leave the window off screen.
    if (on_some_monitor(x, y)) {
      gtk_window_move(window_, x, y);
      x_ = normal_x_ = x;
      y_ = normal_y_ = y;
    }
    gtk_window_set_decorated(window_, state.decorated);
    if (state.maximized) gtk_window_maximize(window_);
    if (state.fullscreen) gtk_window_fullscreen(window_);
    // A stored "hidden" is not applied: the only window must stay reachable.
  }

  void show_open_dialog(const FileDialogOptions& options,
                        std::function<void(std::optional<std::vector<std::string>>)> done) override {
    auto action = options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    auto* chooser = make_chooser(options, action, options.directory ? "Select Folder" : "Open", "_Open");
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), options.multiple);
    run_chooser(chooser, [done = std::move(done)](GtkFileChooser* files, bool accepted) {
      if (!accepted) return done(std::nullopt);
      std::vector<std::string> paths;
      GSList* names = gtk_file_chooser_get_filenames(files);
      for (GSList* it = names; it; it = it->next) paths.emplace_back(static_cast<char*>(it->data));
      g_slist_free_full(names, g_free);
      done(paths.empty() ? std::nullopt : std::optional(paths));
    });
  }

  void show_save_dialog(const FileDialogOptions& options, std::function<void(std::optional<std::string>)> done) override {
    auto* chooser = make_chooser(options, GTK_FILE_CHOOSER_ACTION_SAVE, "Save As", "_Save");
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser), TRUE);
    run_chooser(chooser, [done = std::move(done)](GtkFileChooser* files, bool accepted) {
      if (!accepted) return done(std::nullopt);
      gchar* name = gtk_file_chooser_get_filename(files);
      std::optional<std::string> path = name ? std::optional<std::string>(name) : std::nullopt;
      g_free(name);
      done(path);
    });
  }

  void show_message(const MessageOptions& options, std::function<void()> closed) override {
    GtkMessageType type = options.kind == MessageKind::error     ? GTK_MESSAGE_ERROR
                          : options.kind == MessageKind::warning ? GTK_MESSAGE_WARNING
                                                                 : GTK_MESSAGE_INFO;
    GtkWidget* box = gtk_message_dialog_new(window_, GTK_DIALOG_DESTROY_WITH_PARENT, type, GTK_BUTTONS_OK, "%s",
                                            options.message.c_str());
    gtk_window_set_title(GTK_WINDOW(box), options.title.empty() ? gtk_window_get_title(window_) : options.title.c_str());
    auto* callback = new std::function<void()>(std::move(closed));
    g_signal_connect_data(
        box, "response", G_CALLBACK(+[](GtkDialog* dialog, int, gpointer data) {
          gtk_widget_destroy(GTK_WIDGET(dialog));
          (*static_cast<std::function<void()>*>(data))();
        }),
        callback, +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags(0));
    gtk_widget_show(box);
  }

 private:
  using ChooserDone = std::function<void(GtkFileChooser*, bool)>;

  GtkFileChooserNative* make_chooser(const FileDialogOptions& options, GtkFileChooserAction action,
                                     const char* default_title, const char* accept) {
    auto* chooser = gtk_file_chooser_native_new(options.title.empty() ? default_title : options.title.c_str(), window_,
                                                action, accept, "_Cancel");
    auto* files = GTK_FILE_CHOOSER(chooser);
    for (const auto& filter : options.filters) {
      GtkFileFilter* gtk_filter = gtk_file_filter_new();
      gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
      for (const auto& extension : filter.extensions) {
        gtk_file_filter_add_pattern(gtk_filter, case_insensitive_pattern(extension).c_str());
      }
      gtk_file_chooser_add_filter(files, gtk_filter);
    }
    apply_default_path(files, options.default_path, action == GTK_FILE_CHOOSER_ACTION_SAVE);
    return chooser;
  }

  static void apply_default_path(GtkFileChooser* files, const std::string& default_path, bool saving) {
    if (default_path.empty()) return;
    if (g_file_test(default_path.c_str(), G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(files, default_path.c_str());
      return;
    }
    gchar* folder = g_path_get_dirname(default_path.c_str());
    gchar* name = g_path_get_basename(default_path.c_str());
    if (g_path_is_absolute(default_path.c_str()) && g_file_test(folder, G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(files, folder);
    }
    if (saving) {
      gtk_file_chooser_set_current_name(files, name);
    } else if (g_file_test(default_path.c_str(), G_FILE_TEST_IS_REGULAR)) {
      gtk_file_chooser_set_filename(files, default_path.c_str());
    }
    g_free(folder);
    g_free(name);
  }

  static void run_chooser(GtkFileChooserNative* chooser, ChooserDone done) {
    auto* callback = new ChooserDone(std::move(done));
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, int response, gpointer data) {
                       std::unique_ptr<ChooserDone> done(static_cast<ChooserDone*>(data));
                       (*done)(GTK_FILE_CHOOSER(dialog), response == GTK_RESPONSE_ACCEPT);
                       g_object_unref(dialog);
                     }),
                     callback);
    // Shown without a nested loop, so the view keeps running while the user picks.
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  }

  static gboolean on_configure(GtkWindow* window, GdkEventConfigure*, gpointer data) {
    auto* self = static_cast<GtkWebViewWindow*>(data);
    gtk_window_get_position(window, &self->x_, &self->y_);
    if (!self->maximized_ && !self->fullscreen_) {
      gtk_window_get_size(window, &self->normal_width_, &self->normal_height_);
      self->normal_x_ = self->x_;
      self->normal_y_ = self->y_;
    }
    return FALSE;
  }

  static gboolean on_window_state(GtkWindow*, GdkEventWindowState* event, gpointer data) {
    auto* self = static_cast<GtkWebViewWindow*>(data);
    self->maximized_ = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    self->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    return FALSE;
  }

  std::string label_;
  GtkWindow* window_;
  int normal_width_ = 0, normal_height_ = 0;
  int x_ = 0, y_ = 0, normal_x_ = 0, normal_y_ = 0;
  bool maximized_ = false, fullscreen_ = false;
};

class WebKitGtkEngine final : public BrowserEngine {
 public:
  void run(const EngineSettings& settings, EngineHooks hooks) override {
    settings_ = &settings;
    hooks_ = std::move(hooks);
    g_idle_add_full(G_PRIORITY_HIGH_IDLE, +[](gpointer self) -> gboolean {
      static_cast<WebKitGtkEngine*>(self)->loop_ready();
      return G_SOURCE_REMOVE;
    }, this, nullptr);
    // A session that ends the program asks like the close box does.
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
      g_unix_signal_add(signal_number, +[](gpointer self) -> gboolean {
        static_cast<WebKitGtkEngine*>(self)->request_close();
        return G_SOURCE_CONTINUE;
      }, this);
    }
    gtk_main();
    if (!setup_error_.empty()) throw std::runtime_error(setup_error_);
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

  void create_main_window() {
    const auto& window_config = settings_->window;
    const auto& folders = settings_->folders;
    if (!settings_->automation) {
      // WebKit would open a remote-inspection port on request; a normal run exposes none.
      g_unsetenv("WEBKIT_INSPECTOR_SERVER");
      g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
    }

    WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
        "base-data-directory", folders.webview_data.c_str(), "base-cache-directory", folders.webview_cache.c_str(),
        nullptr);
    context_ = webkit_web_context_new_with_website_data_manager(data_manager);
    g_object_unref(data_manager);
    if (context_ == nullptr) throw std::runtime_error("the browser view could not start");

    webkit_web_context_register_uri_scheme(context_, scheme, &WebKitGtkEngine::on_scheme_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);

    if (settings_->automation) {
      webkit_web_context_set_automation_allowed(context_, TRUE);
      g_signal_connect(context_, "automation-started", G_CALLBACK(&WebKitGtkEngine::on_automation_started), this);
    }

    WebKitUserContentManager* scripts = webkit_user_content_manager_new();
    for (const auto& source : settings_->page_scripts) {
      WebKitUserScript* script =
          webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(scripts, script);
      webkit_user_script_unref(script);
    }

    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                         scripts, "is-controlled-by-automation", settings_->automation, nullptr));
    g_object_unref(scripts);

    WebKitSettings* view_settings = webkit_web_view_get_settings(view_);
    g_object_set(view_settings, "enable-developer-extras", window_config.devtools, "enable-back-forward-navigation-gestures",
                 FALSE, nullptr);
    apply_browser_args(view_settings, window_config.browser_args);

    window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window_, window_config.title.c_str());
    gtk_window_set_default_size(window_, static_cast<int>(window_config.width), static_cast<int>(window_config.height));
    GdkGeometry limits{};
    limits.min_width = static_cast<int>(window_config.min_width);
    limits.min_height = static_cast<int>(window_config.min_height);
    gtk_window_set_geometry_hints(window_, nullptr, &limits, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(window_, window_config.resizable);
    gtk_window_set_decorated(window_, window_config.decorations);
    if (window_config.center) gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    set_icons();
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

    g_signal_connect(window_, "delete-event", G_CALLBACK(&WebKitGtkEngine::on_delete), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { gtk_main_quit(); }), nullptr);
    g_signal_connect(view_, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                       static_cast<WebKitGtkEngine*>(self)->request_close();
                     }),
                     this);
    g_signal_connect(view_, "script-dialog", G_CALLBACK(&WebKitGtkEngine::on_script_dialog), this);
    g_signal_connect(view_, "notify::title", G_CALLBACK(&WebKitGtkEngine::on_title_changed), this);

    native_window_ = std::make_unique<GtkWebViewWindow>(window_config.label, window_);
    if (hooks_.window_created) hooks_.window_created(*native_window_);
    if (window_config.maximized) gtk_window_maximize(window_);
    if (window_config.fullscreen) gtk_window_fullscreen(window_);

    gtk_widget_show_all(GTK_WIDGET(window_));
    if (window_config.focus) gtk_window_present(window_);
    const std::string start = std::string(origin) + "/" + window_config.url;
    webkit_web_view_load_uri(view_, start.c_str());
  }

  void set_icons() {
    GList* icons = nullptr;
    for (const auto& png : settings_->icons) {
      if (GdkPixbuf* pixbuf = pixbuf_from_png(png)) icons = g_list_append(icons, pixbuf);
    }
    if (icons) gtk_window_set_icon_list(window_, icons);
    g_list_free_full(icons, g_object_unref);
  }

  void request_close() {
    if (window_) gtk_window_close(window_);
    else gtk_main_quit();
  }

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* self = static_cast<WebKitGtkEngine*>(data);
    if (self->native_window_ && self->hooks_.window_closing) self->hooks_.window_closing(*self->native_window_);
    return FALSE;
  }

  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
    auto* self = static_cast<WebKitGtkEngine*>(data);
    // Answered at once, so alert() returns without waiting for the box.
    self->native_window_->show_message({webkit_script_dialog_get_message(dialog), {}, MessageKind::info}, [] {});
    return TRUE;
  }

  static void on_title_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
    auto* self = static_cast<WebKitGtkEngine*>(data);
    const char* title = webkit_web_view_get_title(view);
    gtk_window_set_title(self->window_, title && *title ? title : self->settings_->window.title.c_str());
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* self = static_cast<WebKitGtkEngine*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->settings_->product_name.c_str());
    unsigned major = 0, minor = 0, patch = 0;
    std::sscanf(self->settings_->version.c_str(), "%u.%u.%u", &major, &minor, &patch);
    webkit_application_info_set_version(info, major, minor, patch);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) {
                       return static_cast<WebKitGtkEngine*>(data)->view_;
                     }),
                     self);
  }

  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<WebKitGtkEngine*>(data);
    SchemeRequest plain;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    plain.method = method ? method : "GET";
    const char* path = webkit_uri_scheme_request_get_path(request);
    plain.path = path ? path : "/";
    if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
      soup_message_headers_foreach(
          headers,
          +[](const char* name, const char* value, gpointer out) {
            (*static_cast<std::map<std::string, std::string>*>(out))[lower(name)] = value;
          },
          &plain.headers);
    }
    if (GInputStream* body = webkit_uri_scheme_request_get_http_body(request)) {
      guint8 chunk[65536];
      gssize count;
      while ((count = g_input_stream_read(body, chunk, sizeof chunk, nullptr, nullptr)) > 0) {
        plain.body.insert(plain.body.end(), chunk, chunk + count);
      }
      g_object_unref(body);
    }
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
    plain.from_app_page = page && std::string_view(page).starts_with(std::string(origin) + "/");

    g_object_ref(request);
    self->hooks_.scheme_request(std::move(plain), [request](SchemeResponse response) {
      post_to_main_thread([request, response = std::move(response)]() mutable { finish(request, std::move(response)); });
    });
  }

  static void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
    auto* body = new Bytes(std::move(response.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               +[](gpointer data) { delete static_cast<Bytes*>(data); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
    webkit_uri_scheme_response_set_content_type(reply, response.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : response.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    soup_message_headers_replace(headers, "Content-Type", response.content_type.c_str());
    webkit_uri_scheme_response_set_http_headers(reply, headers);
    webkit_uri_scheme_request_finish_with_response(request, reply);
    g_object_unref(reply);
    g_object_unref(stream);
    g_bytes_unref(bytes);
    g_object_unref(request);
  }

  const EngineSettings* settings_ = nullptr;
  EngineHooks hooks_;
  WebKitWebContext* context_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWindow* window_ = nullptr;
  std::unique_ptr<GtkWebViewWindow> native_window_;
  std::string setup_error_;
};

}  // namespace

std::unique_ptr<BrowserEngine> BrowserEngine::create() {
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("could not open the display");
  return std::make_unique<WebKitGtkEngine>();
}

}  // namespace folira::framework
