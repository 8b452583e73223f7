#include "webkitgtk_close_guard.hpp"

#include <memory>
#include <utility>

namespace folira::framework {
namespace {

/** True when a listener of the page's leave event holds the page (it cancels the event). */
constexpr const char* page_holds_unsaved_work =
    "(() => { const leaving = new Event('beforeunload', { cancelable: true });"
    " window.dispatchEvent(leaving); return leaving.defaultPrevented; })()";

}  // namespace

CloseGuard::CloseGuard(GtkWindow* window, WebKitWebView* view, std::string question, std::function<void()> close)
    : window_(window), view_(view), question_text_(std::move(question)), close_(std::move(close)) {
  signals_.connect(window_, "delete-event", G_CALLBACK(&CloseGuard::on_delete), this);
  // The page itself closed its window (or the automation ended its session).
  signals_.connect(view_, "close", G_CALLBACK(&CloseGuard::on_view_close), this);
  signals_.connect(view_, "script-dialog", G_CALLBACK(&CloseGuard::on_script_dialog), this);
}

CloseGuard::~CloseGuard() { g_cancellable_cancel(asking_.get()); }

gboolean CloseGuard::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  // The window stays until the page or the user lets it go.
  static_cast<CloseGuard*>(self)->ask_page();
  return TRUE;
}

void CloseGuard::on_view_close(WebKitWebView*, gpointer self) { static_cast<CloseGuard*>(self)->close_now(); }

gboolean CloseGuard::on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self) {
  // A reload or navigation away from a page with unsaved work.
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) return FALSE;
  auto* guard = static_cast<CloseGuard*>(self);
  if (guard->question_) return FALSE;
  webkit_script_dialog_ref(dialog);
  guard->ask_user([dialog](bool discard) {
    webkit_script_dialog_confirm_set_confirmed(dialog, discard);
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
  });
  return TRUE;
}

void CloseGuard::ask_page() {
  if (closed_) return;
  if (question_) {
    gtk_window_present(GTK_WINDOW(question_));
    return;
  }
  const std::int64_t now = g_get_monotonic_time();
  if (asked_at_ != 0) {
    // A page that never answered (hung, or its process gone) must not make the window impossible to close.
    if (now - asked_at_ >= unanswered_after_us) close_now();
    return;
  }
  asked_at_ = now;
  webkit_web_view_evaluate_javascript(view_, page_holds_unsaved_work, -1, nullptr, nullptr, asking_.get(),
                                      &CloseGuard::on_page_answer, this);
}

void CloseGuard::on_page_answer(GObject* view, GAsyncResult* result, gpointer self) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) answer = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  auto* guard = static_cast<CloseGuard*>(self);
  if (guard->closed_ || guard->asked_at_ == 0) return;
  guard->asked_at_ = 0;
  // A page that cannot answer (not loaded, script refused) holds nothing back.
  const bool holds = answer && jsc_value_is_boolean(answer) && jsc_value_to_boolean(answer);
  if (!holds) return guard->close_now();
  guard->ask_user([guard](bool discard) {
    if (discard) guard->close_now();
  });
}

void CloseGuard::close_now() {
  if (closed_) return;
  closed_ = true;
  if (question_) gtk_widget_destroy(question_);
  // Last: the window, and this guard with it, may be gone when it returns.
  close_();
}

void CloseGuard::ask_user(std::function<void(bool discard)> answered) {
  question_ = gtk_message_dialog_new(window_, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                     GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", question_text_.c_str());
  gtk_window_set_title(GTK_WINDOW(question_), gtk_window_get_title(window_));
  gtk_dialog_add_buttons(GTK_DIALOG(question_), "_Cancel", GTK_RESPONSE_CANCEL, "_Discard", GTK_RESPONSE_ACCEPT,
                         nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(question_), GTK_RESPONSE_CANCEL);
  struct Pending {
    CloseGuard* guard;
    std::function<void(bool)> answered;
  };
  g_signal_connect_data(
      question_, "response", G_CALLBACK(+[](GtkDialog* box, int response, gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        auto answered = std::exchange(pending->answered, nullptr);
        pending->guard->question_ = nullptr;
        gtk_widget_destroy(GTK_WIDGET(box));
        // Escape and the box's own close button keep the changes.
        if (answered) answered(response == GTK_RESPONSE_ACCEPT);
      }),
      new Pending{this, std::move(answered)},
      +[](gpointer data, GClosure*) {
        std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
        // Destroyed without an answer (the window went first): the changes are kept.
        if (pending->answered) pending->answered(false);
      },
      GConnectFlags(0));
  gtk_widget_show(question_);
}

}  // namespace folira::framework
