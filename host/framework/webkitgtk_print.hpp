#pragma once
// Printing the view's page. WebKitGTK lays out printed pages from the print
// operation's page setup and ignores the page's @page rules, so every print
// first reads the page's sheet and margins (scripts/page_box.js) into it.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gobject_ptr.hpp"

namespace folira::framework {

/** Empty when the print went out (or the dialog was cancelled), else why not. */
using PrintDone = std::function<void(std::string failure)>;

/**
 * Prints one view's page, each print through an operation of its own, one at a time. The operation that the
 * view's print signal hands over may only run inside that signal: run later, it leaves the page in its print
 * layout for good and the view never draws again. The page cannot answer a script while it waits on that
 * signal, so its sheet and margins can only be read once the signal has returned; every print therefore
 * starts after it, on a new operation that ends the print layout itself.
 *
 * The engine keeps one print layout per page, and any print the page asks for ends it, even under a print
 * still drawing its pages (the page's process then fails). So a dialog print asked for while another print
 * is under way is refused, and the page's own print reaches the printer only through the host (see the
 * bridge script), never through the engine.
 */
class ViewPrinter {
 public:
  /** Keeps its own reference to `view`. Main thread throughout. */
  explicit ViewPrinter(WebKitWebView* view);
  /** A print still under way is abandoned, and its `done` hears so; nothing touches the view afterwards. */
  ~ViewPrinter();
  ViewPrinter(const ViewPrinter&) = delete;
  ViewPrinter& operator=(const ViewPrinter&) = delete;

  /** What a print under way when the printer goes answers. */
  static constexpr const char* abandoned = "the window was closed";

  /** A print is under way (dialog shown, pages being drawn or written) or waiting. */
  [[nodiscard]] bool busy() const { return current_ != nullptr || !waiting_.empty(); }

  /**
   * The desktop's print dialog over `parent` on the page's sheet and margins; `done` once the print is out or the
   * dialog was cancelled. While a print is under way it is refused: answers false and never calls `done`.
   */
  bool print_with_dialog(GtkWindow* parent, PrintDone done);

  /** The same print to a PDF file at `path`, through the print-to-file printer, after any print under way; `done` once the file is written. */
  void print_to_pdf(const std::string& path, PrintDone done);

  /** Runs `idle` once no print is under way or waiting: at once when none is. Dropped with the printer. */
  void when_idle(std::function<void()> idle);

 private:
  struct Job;

  void start(std::unique_ptr<Job> job);
  void show_dialog(Job& job);
  void print_pages(Job& job, GtkPrintSettings* settings, GtkPageSetup* setup);
  void end_current(std::string failure);

  static void on_page_box(GObject* view, GAsyncResult* result, gpointer data);
  static void on_dialog_response(GtkDialog* dialog, int response, gpointer data);
  static void on_failed(WebKitPrintOperation*, GError* error, gpointer data);
  static void on_finished(WebKitPrintOperation*, gpointer data);

  GObjectPtr<WebKitWebView> view_;
  std::unique_ptr<Job> current_;
  std::deque<std::unique_ptr<Job>> waiting_;
  std::vector<std::function<void()>> idle_;
};

}  // namespace folira::framework
