// The GTK window: size and state tracking, file choosers and message boxes.

#include "webkitgtk_window.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

#include "gobject_ptr.hpp"

namespace folira::framework {
namespace {

/** "docx" becomes "*.[dD][oO][cC][xX]", so filters ignore letter case. */
std::string case_insensitive_pattern(const std::string& extension) {
  // Passed through as it is: the general form would give "*.*", which leaves out names without a
  // dot, such as "Makefile".
  if (extension == "*") return "*";
  std::string pattern = "*.";
  // Reading each byte as unsigned keeps std::isalpha defined for values above 127. Digits and
  // other characters go in unchanged, so "mp3" becomes "*.[mM][pP]3".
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

// Decodes one image in memory and answers an empty pointer when either step fails. Closing is what
// tells the loader that the data is complete, so a truncated image can still fail there. The
// pixbuf belongs to the loader, which is released on return, hence the reference of its own.
GObjectPtr<GdkPixbuf> pixbuf_from_png(const Bytes& png) {
  g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new();
  if (!gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) || !gdk_pixbuf_loader_close(loader, nullptr)) {
    return nullptr;
  }
  return share_ref(gdk_pixbuf_loader_get_pixbuf(loader));
}

// The right and bottom edges do not count: on a monitor 1920 wide at x 0, 1919 is on it and 1920
// belongs to a neighbour, if there is one.
bool on_some_monitor(int x, int y) {
  GdkDisplay* display = gdk_display_get_default();
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    if (x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height) return true;
  }
  return false;
}

/** The widest and tallest any monitor shows; a stored size beyond that is not one a window could have had. */
std::pair<int, int> largest_monitor_size() {
  // Width and height are maximised separately and may come from different monitors: 2560x1440
  // beside 1080x1920 gives 2560x1920. With no monitor both stay 0, which apply_state takes as "no
  // limit known".
  GdkDisplay* display = gdk_display_get_default();
  int width = 0, height = 0;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    width = std::max(width, area.width);
    height = std::max(height, area.height);
  }
  return {width, height};
}

/** A shown chooser and what to do with its answer; freed with the answer. */
struct PendingChooser {
  GObjectPtr<GtkFileChooserNative> chooser;
  std::function<void(GtkFileChooser*, bool)> done;
};

// A directory is simply opened. Any other path is split into folder and name, and each half is
// used only where it makes sense, so a path whose folder has gone can still suggest a file name
// when saving.
void apply_default_path(GtkFileChooser* files, const std::string& default_path, bool saving) {
  if (default_path.empty()) return;
  if (g_file_test(default_path.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(files, default_path.c_str());
    return;
  }
  g_autofree gchar* folder = g_path_get_dirname(default_path.c_str());
  g_autofree gchar* name = g_path_get_basename(default_path.c_str());
  // The dirname of a bare "report.docx" is ".", which exists; without the check for an absolute
  // path the chooser would be sent to the process's working directory.
  if (g_path_is_absolute(default_path.c_str()) && g_file_test(folder, G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(files, folder);
  }
  // A file to be saved need not exist yet, so its name is only typed in. For opening, the file is
  // preselected, and only if it is there.
  if (saving) {
    gtk_file_chooser_set_current_name(files, name);
  } else if (g_file_test(default_path.c_str(), G_FILE_TEST_IS_REGULAR)) {
    gtk_file_chooser_set_filename(files, default_path.c_str());
  }
}

// Builds the part that open and save choosers share; nothing is shown until run_chooser. The
// caller receives the owning reference, which matters because a native chooser is not a widget and
// its parent window does not keep it alive.
GObjectPtr<GtkFileChooserNative> make_chooser(GtkWindow* parent, const FileDialogOptions& options,
                                              GtkFileChooserAction action, const char* default_title,
                                              const char* accept) {
  GObjectPtr<GtkFileChooserNative> chooser(gtk_file_chooser_native_new(
      options.title.empty() ? default_title : options.title.c_str(), parent, action, accept, "_Cancel"));
  // Modal over the main window: while the user picks, no key or click reaches the page behind.
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser.get()), TRUE);
  auto* files = GTK_FILE_CHOOSER(chooser.get());
  for (std::size_t i = 0; i < options.filters.size(); ++i) {
    const auto& filter = options.filters[i];
    GtkFileFilter* gtk_filter = gtk_file_filter_new();  // floating: the chooser takes it
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtk_filter, case_insensitive_pattern(extension).c_str());
    }
    gtk_file_chooser_add_filter(files, gtk_filter);
    // Filters are identified by their place in `options.filters`, the same numbering
    // selected_filter_of answers with. An index beyond the list preselects nothing.
    if (options.selected_filter == i) gtk_file_chooser_set_filter(files, gtk_filter);
  }
  apply_default_path(files, options.default_path, action == GTK_FILE_CHOOSER_ACTION_SAVE);
  return chooser;
}

/** The place of the chooser's selected filter among those it was given, in the order they were added. */
std::optional<std::size_t> selected_filter_of(GtkFileChooser* files) {
  GtkFileFilter* selected = gtk_file_chooser_get_filter(files);
  if (!selected) return std::nullopt;
  // The list is a fresh one and must be freed, but the filters in it still belong to the chooser,
  // so only the links go. g_slist_index answers -1 for a filter that is not in the list.
  GSList* filters = gtk_file_chooser_list_filters(files);
  const int index = g_slist_index(filters, selected);
  g_slist_free(filters);
  return index < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index));
}

// Hands the chooser and its callback to a heap object that lives until the response. This returns
// at once; `done` runs later from the main loop, with true only for the accept button, and false
// for Cancel or a closed dialog.
void run_chooser(GObjectPtr<GtkFileChooserNative> chooser, std::function<void(GtkFileChooser*, bool)> done) {
  // Taken before the move on the next line, which leaves `chooser` empty.
  auto* native = GTK_NATIVE_DIALOG(chooser.get());
  auto* pending = new PendingChooser{std::move(chooser), std::move(done)};
  g_signal_connect(native, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, int response, gpointer data) {
                     // Owning it here frees chooser and callback once `done` has returned. The
                     // signal emission holds its own reference to the dialog, so dropping ours
                     // inside the handler is fine.
                     std::unique_ptr<PendingChooser> pending(static_cast<PendingChooser*>(data));
                     pending->done(GTK_FILE_CHOOSER(dialog), response == GTK_RESPONSE_ACCEPT);
                   }),
                   pending);
  // Shown without a nested loop, so the view keeps running while the user picks.
  gtk_native_dialog_show(native);
}

}  // namespace

GtkWebViewWindow::GtkWebViewWindow(std::string label, GtkWindow* window) : label_(std::move(label)), window_(window) {
  signals_.connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  signals_.connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
  // Gives state() a size to report before the first configure-event arrives.
  gtk_window_get_size(window_, &normal_width_, &normal_height_);
}

// The size is the one the window has when neither maximized nor fullscreen, whereas x and y are
// where it is now. A 1000x700 window at (100, 80), maximized to (0, 0), reports 1000x700, x 0 and
// prev_x 100.
WindowState GtkWebViewWindow::state() const {
  WindowState state;
  // A negative value must be raised to 0 before the cast, or -1 would turn into 4294967295.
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

// Restores size and place before maximizing or going fullscreen, so that the window has an
// ordinary geometry to return to. A zero width or height means that no size is stored, and the
// present one stays.
void GtkWebViewWindow::apply_state(const WindowState& state) {
  if (state.width > 0 && state.height > 0) {
    const auto [screen_width, screen_height] = largest_monitor_size();
    // The comparison is made on unsigned values, so a stored number too large for an int is cut
    // down before the cast. A stored width of 5000 with a widest monitor of 2560 becomes 2560.
    const auto fit = [](std::uint32_t stored, int screen) {
      return screen > 0 ? static_cast<int>(std::min<std::uint32_t>(stored, static_cast<std::uint32_t>(screen)))
                        : static_cast<int>(std::min<std::uint32_t>(stored, 32767));
    };
    normal_width_ = fit(state.width, screen_width);
    normal_height_ = fit(state.height, screen_height);
    gtk_window_set_default_size(window_, normal_width_, normal_height_);
  }
  // For a maximized or fullscreen state, x and y are those of the enlarged window; the place to go
  // back to is in prev_x and prev_y.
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

// Answers through `done` after the user responds. Both a cancel and a selection without usable
// paths give nullopt, so the callback never receives an empty list.
void GtkWebViewWindow::show_open_dialog(const FileDialogOptions& options,
                                        std::function<void(std::optional<std::vector<std::string>>)> done) {
  auto action = options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  auto chooser = make_chooser(window_, options, action, options.directory ? "Select Folder" : "Open", "_Open");
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser.get()), options.multiple);
  run_chooser(std::move(chooser), [done = std::move(done)](GtkFileChooser* files, bool accepted) {
    if (!accepted) return done(std::nullopt);
    std::vector<std::string> paths;
    // GTK leaves out choices that have no local path, so the list can be empty even after
    // accepting. The caller owns the list and its strings; they are copied before both are freed.
    GSList* names = gtk_file_chooser_get_filenames(files);
    for (GSList* it = names; it; it = it->next) paths.emplace_back(static_cast<char*>(it->data));
    g_slist_free_full(names, g_free);
    done(paths.empty() ? std::nullopt : std::optional(paths));
  });
}

void GtkWebViewWindow::show_save_dialog(const FileDialogOptions& options,
                                        std::function<void(std::optional<SaveChoice>)> done) {
  auto chooser = make_chooser(window_, options, GTK_FILE_CHOOSER_ACTION_SAVE, "Save As", "_Save");
  // GTK asks this question itself before it sends the accept response, so the callback below only
  // sees a name the user has settled on.
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(chooser.get()), options.confirm_overwrite);
  run_chooser(std::move(chooser), [done = std::move(done)](GtkFileChooser* files, bool accepted) {
    if (!accepted) return done(std::nullopt);
    g_autofree gchar* name = gtk_file_chooser_get_filename(files);
    // A place without a local path has no file name and counts as a cancel.
    if (!name) return done(std::nullopt);
    done(SaveChoice{name, selected_filter_of(files)});
  });
}

// Returns as soon as the box is shown; `closed` runs after any response, whether the button or the
// window's close. The box is not modal, so the main window keeps taking input.
void GtkWebViewWindow::show_message(const MessageOptions& options, std::function<void()> closed) {
  GtkMessageType type = options.kind == MessageKind::error     ? GTK_MESSAGE_ERROR
                        : options.kind == MessageKind::warning ? GTK_MESSAGE_WARNING
                                                               : GTK_MESSAGE_INFO;
  // The text goes in as an argument to "%s", so a percent sign in the message is printed and not
  // read as a format.
  GtkWidget* box = gtk_message_dialog_new(window_, GTK_DIALOG_DESTROY_WITH_PARENT, type, GTK_BUTTONS_OK, "%s",
                                          options.message.c_str());
  gtk_window_set_title(GTK_WINDOW(box), options.title.empty() ? gtk_window_get_title(window_) : options.title.c_str());
  auto* callback = new std::function<void()>(std::move(closed));
  // The callback is freed with the signal connection rather than in the handler, which also covers
  // a box destroyed along with its parent before any response.
  g_signal_connect_data(
      box, "response", G_CALLBACK(+[](GtkDialog* dialog, int, gpointer data) {
        // The box goes first, so it is already gone when the callback runs. The closure being run
        // keeps its data until the handler returns, so `data` is still valid after this.
        gtk_widget_destroy(GTK_WIDGET(dialog));
        (*static_cast<std::function<void()>*>(data))();
      }),
      callback, +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
      GConnectFlags(0));
  gtk_widget_show(box);
}

// Tracks the current place on every event, but the normal size and place only while the window is
// neither maximized nor fullscreen. The position is in the form gtk_window_move expects, so
// apply_state can put it back. Answering FALSE lets GTK's own handler see the event.
gboolean GtkWebViewWindow::on_configure(GtkWindow* window, GdkEventConfigure*, gpointer data) {
  auto* self = static_cast<GtkWebViewWindow*>(data);
  gtk_window_get_position(window, &self->x_, &self->y_);
  if (!self->maximized_ && !self->fullscreen_) {
    gtk_window_get_size(window, &self->normal_width_, &self->normal_height_);
    self->normal_x_ = self->x_;
    self->normal_y_ = self->y_;
  }
  return FALSE;
}

// The event carries the whole new state and not just what changed, so both flags can be
// overwritten each time.
gboolean GtkWebViewWindow::on_window_state(GtkWindow*, GdkEventWindowState* event, gpointer data) {
  auto* self = static_cast<GtkWebViewWindow*>(data);
  self->maximized_ = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  self->fullscreen_ = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  return FALSE;
}

// The GList only borrows the pixbufs; the vector keeps them alive until the window has taken its
// own references. Order is kept.
void set_window_icons(GtkWindow* window, const std::vector<Bytes>& pngs) {
  std::vector<GObjectPtr<GdkPixbuf>> pixbufs;
  GList* icons = nullptr;
  for (const auto& png : pngs) {
    if (auto pixbuf = pixbuf_from_png(png)) {
      icons = g_list_append(icons, pixbuf.get());
      pixbufs.push_back(std::move(pixbuf));
    }
  }
  // With nothing decoded the call is skipped, because an empty list would clear the icons the
  // window already has.
  if (icons) gtk_window_set_icon_list(window, icons);
  g_list_free(icons);
}

}  // namespace folira::framework
