#pragma once
// The GTK window behind NativeWindow: its size and place, and the native
// file choosers and message boxes shown over it.

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "invoke.hpp"
#include "native_window.hpp"
#include "signal_connections.hpp"

namespace folira::framework {

class GtkWebViewWindow final : public NativeWindow {
 public:
  /** Follows `window`'s size and state; the window must outlive this object. */
  GtkWebViewWindow(std::string label, GtkWindow* window);

  [[nodiscard]] const std::string& label() const override { return label_; }
  [[nodiscard]] void* native_handle() const override { return window_; }
  [[nodiscard]] WindowState state() const override;
  void apply_state(const WindowState& state) override;

  void show_open_dialog(const FileDialogOptions& options,
                        std::function<void(std::optional<std::vector<std::string>>)> done) override;
  void show_save_dialog(const FileDialogOptions& options, std::function<void(std::optional<SaveChoice>)> done) override;
  void show_message(const MessageOptions& options, std::function<void()> closed) override;

 private:
  static gboolean on_configure(GtkWindow* window, GdkEventConfigure*, gpointer data);
  static gboolean on_window_state(GtkWindow*, GdkEventWindowState* event, gpointer data);

  std::string label_;
  GtkWindow* window_;
  int normal_width_ = 0, normal_height_ = 0;
  int x_ = 0, y_ = 0, normal_x_ = 0, normal_y_ = 0;
  bool maximized_ = false, fullscreen_ = false;
  // Last, so the handlers go before anything they read.
  SignalConnections signals_;
};

/** Sets the window's icons from PNG images; images that do not decode are skipped. */
void set_window_icons(GtkWindow* window, const std::vector<Bytes>& pngs);

}  // namespace folira::framework
