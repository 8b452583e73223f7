// Window, monitor and view queries on GTK 3 and WebKitGTK. GTK speaks in
// logical pixels; the answers are physical, scaled by the window's factor.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "window_control.hpp"

namespace folira::framework {
namespace {

// Positions keep their sign: a monitor left of the main one at -1920 with factor 2 starts at
// -3840.
int scaled(int logical, int scale) { return logical * scale; }
// Negative sizes become 0 before the unsigned cast, which would otherwise make them huge.
unsigned scaled_size(int logical, int scale) { return static_cast<unsigned>(std::max(logical, 0) * scale); }

// Uses the monitor's own factor, not the window's, for its place as well as its size: at logical x
// 1920 with factor 2 it starts at 3840. The work area is what desktop panels leave free.
Monitor describe(GdkMonitor* monitor) {
  const int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle area, work;
  gdk_monitor_get_geometry(monitor, &area);
  gdk_monitor_get_workarea(monitor, &work);
  Monitor result;
  // GTK may know no model, and constructing a string from null is undefined.
  if (const char* model = gdk_monitor_get_model(monitor)) result.name = model;
  result.position = {scaled(area.x, scale), scaled(area.y, scale)};
  result.size = {scaled_size(area.width, scale), scaled_size(area.height, scale)};
  result.work_position = {scaled(work.x, scale), scaled(work.y, scale)};
  result.work_size = {scaled_size(work.width, scale), scaled_size(work.height, scale)};
  result.scale_factor = scale;
  return result;
}

// Takes a physical point; right and bottom edges lie outside. The size is cast to int because a
// signed position added to an unsigned width turns unsigned: for a monitor at -1920, 1920 wide,
// the point -5 would then compare as larger than the edge at 0.
bool contains(const Monitor& monitor, PhysicalPosition point) {
  return point.x >= monitor.position.x && point.y >= monitor.position.y &&
         point.x < monitor.position.x + static_cast<int>(monitor.size.width) &&
         point.y < monitor.position.y + static_cast<int>(monitor.size.height);
}

// Holds nothing but a borrowed window pointer and asks GTK afresh on each call, so instances are
// cheap to make and never out of date. Before the window is realized it has no GDK surface; the
// queries that need one then fall back to zeros or nullopt.
class GtkWindowControl final : public WindowControl {
 public:
  explicit GtkWindowControl(GtkWindow* window) : window_(window) {}

  std::string title() const override {
    const char* title = gtk_window_get_title(window_);
    return title ? title : "";
  }
  void set_title(const std::string& title) override { gtk_window_set_title(window_, title.c_str()); }
  void focus() override { gtk_window_present(window_); }
  void toggle_maximize() override {
    // Matches flags(), which reports a window that cannot be resized as not maximizable.
    if (!gtk_window_get_resizable(window_)) return;
    if (gtk_window_is_maximized(window_)) gtk_window_unmaximize(window_);
    else gtk_window_maximize(window_);
  }

  // Origin of the window's own surface on the desktop, without the frame a window manager draws
  // around it; outer_position() includes that frame.
  PhysicalPosition inner_position() const override {
    int x = 0, y = 0;
    if (GdkWindow* surface = gdk_window()) gdk_window_get_origin(surface, &x, &y);
    return {scaled(x, scale()), scaled(y, scale())};
  }
  PhysicalPosition outer_position() const override {
    const GdkRectangle frame = frame_extents();
    return {scaled(frame.x, scale()), scaled(frame.y, scale())};
  }
  PhysicalSize inner_size() const override {
    int width = 0, height = 0;
    gtk_window_get_size(window_, &width, &height);
    return {scaled_size(width, scale()), scaled_size(height, scale())};
  }
  PhysicalSize outer_size() const override {
    const GdkRectangle frame = frame_extents();
    return {scaled_size(frame.width, scale()), scaled_size(frame.height, scale())};
  }
  double scale_factor() const override { return scale(); }

  WindowFlags flags() const override {
    // Without a surface the five values read from `state` are all false, while the rest still come
    // from the widget itself.
    const GdkWindowState state = gdk_window() ? gdk_window_get_state(gdk_window()) : GdkWindowState(0);
    WindowFlags flags;
    flags.fullscreen = state & GDK_WINDOW_STATE_FULLSCREEN;
    flags.maximized = state & GDK_WINDOW_STATE_MAXIMIZED;
    flags.minimized = state & GDK_WINDOW_STATE_ICONIFIED;
    flags.always_on_top = state & GDK_WINDOW_STATE_ABOVE;
    flags.focused = gtk_window_is_active(window_);
    flags.decorated = gtk_window_get_decorated(window_);
    flags.resizable = gtk_window_get_resizable(window_);
    // GTK maximizes only what may be resized, and offers no switch for minimizing.
    flags.maximizable = flags.resizable;
    flags.minimizable = true;
    flags.closable = gtk_window_get_deletable(window_);
    flags.visible = gtk_widget_get_visible(GTK_WIDGET(window_));
    flags.enabled = gtk_widget_get_sensitive(GTK_WIDGET(window_));
    return flags;
  }

  // Dark if either setting says so: the preference switch, or a theme whose name contains "dark".
  // The name is lowered first, so "Adwaita-Dark" matches as well.
  WindowTheme theme() const override {
    GtkSettings* settings = gtk_widget_get_settings(GTK_WIDGET(window_));
    gboolean prefer_dark = FALSE;
    gchar* theme_name = nullptr;
    // g_object_get hands out a copy of the string, which is why it is freed once `name` has it.
    g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme_name, nullptr);
    std::string name = theme_name ? theme_name : "";
    g_free(theme_name);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return prefer_dark || name.find("dark") != std::string::npos ? WindowTheme::dark : WindowTheme::light;
  }

  // The position is relative to the desktop, not to this window, yet scaled by this window's
  // factor. A seat without a pointer gives (0, 0).
  PhysicalPosition cursor_position() const override {
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display()));
    int x = 0, y = 0;
    if (pointer) gdk_device_get_position(pointer, nullptr, &x, &y);
    return {scaled(x, scale()), scaled(y, scale())};
  }

  std::vector<Monitor> monitors() const override {
    std::vector<Monitor> result;
    for (int i = 0; i < gdk_display_get_n_monitors(display()); ++i) {
      result.push_back(describe(gdk_display_get_monitor(display(), i)));
    }
    return result;
  }
  std::optional<Monitor> current_monitor() const override {
    // For a window that spans several monitors GDK picks the one with the largest overlap.
    GdkMonitor* monitor = gdk_window() ? gdk_display_get_monitor_at_window(display(), gdk_window()) : nullptr;
    return monitor ? std::optional(describe(monitor)) : std::nullopt;
  }
  std::optional<Monitor> primary_monitor() const override {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display());
    // A desktop need not name a primary monitor; the first one then stands in, and nullopt is left
    // for a display with no monitors.
    if (!monitor && gdk_display_get_n_monitors(display()) > 0) monitor = gdk_display_get_monitor(display(), 0);
    return monitor ? std::optional(describe(monitor)) : std::nullopt;
  }
  // Compares in physical pixels against the rectangles describe() computes; the first match in
  // GTK's order is the answer.
  std::optional<Monitor> monitor_at(PhysicalPosition point) const override {
    for (auto& monitor : monitors()) {
      if (contains(monitor, point)) return monitor;
    }
    return std::nullopt;
  }

  // Reports changes for as long as the window exists; there is no way to stop a watch, and each
  // call adds another. The handlers do not use `this`, so this control may be destroyed while its
  // watches go on.
  void watch(std::function<void(WindowChange)> changed) override {
    // Starts from the present geometry, so a first configure-event that changes nothing reports
    // nothing.
    auto watcher = std::make_shared<Watcher>(Watcher{std::move(changed), inner_position(), inner_size()});
    // Each handler holds the watcher, so it lives exactly as long as one of them stays connected
    // (until the window goes), however many watches there are.
    const auto connect = [&](const char* signal, GCallback handler) {
      // Each connection gets a heap copy of the shared pointer, which GTK deletes through the
      // notify function when it drops the handler; the last of the three frees the watcher.
      g_signal_connect_data(window_, signal, handler, new std::shared_ptr<Watcher>(watcher),
                            +[](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<Watcher>*>(data); },
                            GConnectFlags(0));
    };
    // One event stands for moves and resizes alike, so the last known geometry tells them apart:
    // the same origin with a width going from 1600 to 1800 reports only `resized`. When both
    // changed, `moved` comes first.
    connect("configure-event", G_CALLBACK(+[](GtkWindow* window, GdkEvent*, gpointer data) -> gboolean {
              Watcher& watcher = watcher_of(data);
              const GtkWindowControl control(window);
              const auto position = control.inner_position();
              const auto size = control.inner_size();
              const bool moved = position.x != watcher.position.x || position.y != watcher.position.y;
              const bool resized = size.width != watcher.size.width || size.height != watcher.size.height;
              // Stored before the callbacks run, so an event they set off is compared with the new
              // geometry and not reported twice.
              watcher.position = position;
              watcher.size = size;
              if (moved) watcher.changed(WindowChange::moved);
              if (resized) watcher.changed(WindowChange::resized);
              return FALSE;
            }));
    connect("focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
              watcher_of(data).changed(WindowChange::focused);
              return FALSE;
            }));
    connect("focus-out-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
              watcher_of(data).changed(WindowChange::blurred);
              return FALSE;
            }));
  }

  // The view's top left corner relative to the window, not to the desktop. It stays (0, 0) when
  // there is no view or the offset cannot be worked out.
  PhysicalPosition view_position() const override {
    int x = 0, y = 0;
    if (GtkWidget* view = view_widget()) gtk_widget_translate_coordinates(view, GTK_WIDGET(window_), 0, 0, &x, &y);
    return {scaled(x, scale()), scaled(y, scale())};
  }
  PhysicalSize view_size() const override {
    GtkWidget* view = view_widget();
    if (!view) return {};
    return {scaled_size(gtk_widget_get_allocated_width(view), scale()),
            scaled_size(gtk_widget_get_allocated_height(view), scale())};
  }
  // Starts the script and returns without waiting; with no callback given, neither its result nor
  // an error comes back. A child that is not a web view is ignored.
  void run_script(const std::string& source) override {
    GtkWidget* view = view_widget();
    if (!view || !WEBKIT_IS_WEB_VIEW(view)) return;
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), source.c_str(), static_cast<gssize>(source.size()),
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
  }

 private:
  struct Watcher {
    std::function<void(WindowChange)> changed;
    PhysicalPosition position;
    PhysicalSize size;
  };
  // `data` points to a heap-allocated shared_ptr, hence the two dereferences.
  static Watcher& watcher_of(gpointer data) { return **static_cast<std::shared_ptr<Watcher>*>(data); }

  // Null until the window is realized, so callers check it first.
  GdkWindow* gdk_window() const { return gtk_widget_get_window(GTK_WIDGET(window_)); }
  GdkDisplay* display() const { return gtk_widget_get_display(GTK_WIDGET(window_)); }
  int scale() const { return gtk_widget_get_scale_factor(GTK_WIDGET(window_)); }
  // Takes the window's single child to be the view; only run_script() checks its type.
  GtkWidget* view_widget() const { return gtk_bin_get_child(GTK_BIN(window_)); }

  // Starts zeroed, so outer position and size are 0 while there is no surface.
  GdkRectangle frame_extents() const {
    GdkRectangle frame{};
    if (GdkWindow* surface = gdk_window()) gdk_window_get_frame_extents(surface, &frame);
    return frame;
  }

  // Borrowed: no reference is taken, so the window must outlive this control.
  GtkWindow* window_;
};

}  // namespace

// Relies on native_handle() being a GtkWindow. Only that pointer is kept, so the NativeWindow
// object itself is not needed afterwards.
std::unique_ptr<WindowControl> WindowControl::of(const NativeWindow& window) {
  return std::make_unique<GtkWindowControl>(GTK_WINDOW(window.native_handle()));
}

}  // namespace folira::framework
