#pragma once
// Printing the view's page. WebKitGTK lays out printed pages from the print
// operation's page setup and ignores the page's @page rules, so every print
// first reads the page's sheet and margins (scripts/page_box.js) into it.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace folira::framework {

/** Empty when the file was written, else why not. */
using PrintDone = std::function<void(std::string failure)>;

/** The page's own print (its print signal): the desktop's print dialog, opened on the page's sheet and margins. */
void print_view_with_dialog(WebKitWebView* view, WebKitPrintOperation* operation, GtkWindow* parent);

/**
 * The same print to a PDF file without a dialog, through the print-to-file printer; main thread.
 * `done` runs once, after the printing system has finished with the file.
 */
void print_view_to_pdf(WebKitWebView* view, const std::string& path, PrintDone done);

}  // namespace folira::framework
