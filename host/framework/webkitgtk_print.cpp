#include "webkitgtk_print.hpp"

#include <cmath>
#include <memory>

#include "gobject_ptr.hpp"
#include "page_box.hpp"
#include "scripts/embedded_scripts.hpp"

namespace folira::framework {
namespace {

/** Within this, two sheets are the same size. */
constexpr double same_size_mm = 0.5;

/** A sheet the printing system knows keeps its own name in the dialog and the file; any other is custom. */
GtkPaperSize* paper_size_for(const PaperBox& paper) {
  GtkPaperSize* found = nullptr;
  GList* known = gtk_paper_size_get_paper_sizes(FALSE);
  for (GList* item = known; item != nullptr && found == nullptr; item = item->next) {
    auto* size = static_cast<GtkPaperSize*>(item->data);
    if (std::abs(gtk_paper_size_get_width(size, GTK_UNIT_MM) - paper.width_mm) < same_size_mm &&
        std::abs(gtk_paper_size_get_height(size, GTK_UNIT_MM) - paper.height_mm) < same_size_mm) {
      found = gtk_paper_size_copy(size);
    }
  }
  g_list_free_full(known, reinterpret_cast<GDestroyNotify>(gtk_paper_size_free));
  return found ? found : gtk_paper_size_new_custom("folira-page", "Page", paper.width_mm, paper.height_mm, GTK_UNIT_MM);
}

void apply_page_box(WebKitPrintOperation* operation, const PageBox& box) {
  GtkPageSetup* current = webkit_print_operation_get_page_setup(operation);
  g_autoptr(GtkPageSetup) setup = current ? gtk_page_setup_copy(current) : gtk_page_setup_new();
  if (box.paper) {
    GtkPaperSize* paper = paper_size_for(*box.paper);
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_paper_size_free(paper);
    gtk_page_setup_set_orientation(setup, box.paper->landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  }
  if (box.top_mm) gtk_page_setup_set_top_margin(setup, *box.top_mm, GTK_UNIT_MM);
  if (box.right_mm) gtk_page_setup_set_right_margin(setup, *box.right_mm, GTK_UNIT_MM);
  if (box.bottom_mm) gtk_page_setup_set_bottom_margin(setup, *box.bottom_mm, GTK_UNIT_MM);
  if (box.left_mm) gtk_page_setup_set_left_margin(setup, *box.left_mm, GTK_UNIT_MM);
  webkit_print_operation_set_page_setup(operation, setup);
}

struct PageBoxRequest {
  GObjectPtr<WebKitPrintOperation> operation;
  std::function<void(WebKitPrintOperation*)> then;
};

void on_page_box(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PageBoxRequest> request(static_cast<PageBoxRequest*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) answer = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // A page that cannot say prints on the printing system's own sheet and margins.
  if (answer && jsc_value_is_string(answer)) {
    g_autofree char* report = jsc_value_to_string(answer);
    apply_page_box(request->operation.get(), page_box_from_json(report));
  }
  request->then(request->operation.get());
}

/** Reads the page's sheet and margins into the operation, then hands it on. */
void with_page_box(WebKitWebView* view, WebKitPrintOperation* operation, std::function<void(WebKitPrintOperation*)> then) {
  auto* request = new PageBoxRequest{share_ref(operation), std::move(then)};
  webkit_web_view_evaluate_javascript(view, scripts::page_box, -1, nullptr, nullptr, nullptr, &on_page_box, request);
}

struct PrintJob {
  PrintDone done;
  std::string failure;
};

void on_failed(WebKitPrintOperation*, GError* error, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  if (job->failure.empty()) job->failure = error && error->message ? error->message : "printing failed";
}

void on_finished(WebKitPrintOperation* operation, gpointer data) {
  std::unique_ptr<PrintJob> job(static_cast<PrintJob*>(data));
  g_signal_handlers_disconnect_by_data(operation, data);
  g_object_unref(operation);
  job->done(std::move(job->failure));
}

}  // namespace

void print_view_with_dialog(WebKitWebView* view, WebKitPrintOperation* operation, GtkWindow* parent) {
  GObjectPtr<GtkWindow> owner = share_ref(parent);
  with_page_box(view, operation, [owner = std::shared_ptr<GtkWindow>(std::move(owner))](WebKitPrintOperation* ready) {
    webkit_print_operation_run_dialog(ready, owner.get());
  });
}

void print_view_to_pdf(WebKitWebView* view, const std::string& path, PrintDone done) {
  g_autoptr(GError) error = nullptr;
  g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (uri == nullptr) return done(error->message);

  g_autoptr(GtkPrintSettings) settings = gtk_print_settings_new();
  // GTK names its print-to-file printer in the user's language.
  gtk_print_settings_set_printer(settings, g_dgettext("gtk30", "Print to File"));
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);

  WebKitPrintOperation* operation = webkit_print_operation_new(view);
  webkit_print_operation_set_print_settings(operation, settings);
  auto* job = new PrintJob{std::move(done), {}};
  g_signal_connect(operation, "failed", G_CALLBACK(on_failed), job);
  g_signal_connect(operation, "finished", G_CALLBACK(on_finished), job);
  with_page_box(view, operation, [](WebKitPrintOperation* ready) { webkit_print_operation_print(ready); });
}

}  // namespace folira::framework
