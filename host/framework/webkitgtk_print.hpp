#pragma once
// Printing the view's page. WebKitGTK lays out printed pages from the print
// operation's page setup and ignores the page's @page rules, so every print
// first reads the page's sheet and margins (scripts/page_box.js) into it.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <string>

#include "gobject_ptr.hpp"

namespace folira::framework {

/** Empty when the print went out (or the dialog was cancelled), else why not. */
using PrintDone = std::function<void(std::string failure)>;

/**
 * Prints one view's page, each print through an operation of its own, one at a time: a print asked for
 * meanwhile waits its turn. The operation that the view's print signal hands over may only run inside that
 * signal: run later, it leaves the page in its print layout for good and the view never draws again. The
 * page cannot answer a script while it waits on that signal, so its sheet and margins can only be read once
 * the signal has returned; every print therefore starts after it, on a new operation that ends the print
 * layout itself.
 */
class ViewPrinter {
 public:
  /** `view` must outlive the printer's prints; main thread throughout. */
  explicit ViewPrinter(WebKitWebView* view) : view_(view) {}

  /** The desktop's print dialog on the page's sheet and margins; `done` once the print is out or the dialog was cancelled. */
  void print_with_dialog(PrintDone done);

  /** The same print to a PDF file at `path`, through the print-to-file printer; `done` once the file is written. */
  void print_to_pdf(const std::string& path, PrintDone done);

 private:
  struct Waiting {
    GObjectPtr<GtkPrintSettings> settings;
    PrintDone done;
  };

  /** `settings` null: the dialog asks for them. */
  void start(GtkPrintSettings* settings, PrintDone done);
  void start_next();

  WebKitWebView* view_;
  bool busy_ = false;
  std::deque<Waiting> waiting_;
};

}  // namespace folira::framework
