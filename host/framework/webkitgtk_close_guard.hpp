#pragma once
// Closing the window asks the page first. The close box (or a session's end)
// asks the page's own leave guard whether it holds unsaved work; if it does,
// a native question decides. WebKit's own close request gives the page only
// 50 ms before closing regardless, which a busy page can miss, so the page is
// asked with a script that waits as long as the page needs. A page that never
// answers does not keep the window open against a later request.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <string>

#include "gobject_ptr.hpp"
#include "signal_connections.hpp"

namespace folira::framework {

class CloseGuard {
 public:
  /** `close` runs once the window may go, once: it destroys the window, now or later; `question` asks whether to discard unsaved work. */
  CloseGuard(GtkWindow* window, WebKitWebView* view, std::string question, std::function<void()> close);
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;
  /** A question still out to the page goes unanswered: its answer finds no guard. */
  ~CloseGuard();

  /** How long a close request waits for the page before a repeated request closes at once. */
  static constexpr std::int64_t unanswered_after_us = 3'000'000;

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
  static void on_page_answer(GObject* view, GAsyncResult* result, gpointer self);

  void ask_page();
  void close_now();
  /** Asks the user whether to discard unsaved changes; `answered` gets true for Discard. */
  void ask_user(std::function<void(bool discard)> answered);

  GtkWindow* window_;
  WebKitWebView* view_;
  std::string question_text_;
  std::function<void()> close_;
  bool closed_ = false;
  /** When the page was asked and has not answered yet; 0 when no request is pending. */
  std::int64_t asked_at_ = 0;
  GtkWidget* question_ = nullptr;
  GObjectPtr<GCancellable> asking_{g_cancellable_new()};
  SignalConnections signals_;
};

}  // namespace folira::framework
