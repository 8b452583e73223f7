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

/** One print from the page's sheet and margins to its end; deletes itself when done. */
struct PrintJob {
  GObjectPtr<WebKitPrintOperation> operation;
  bool with_dialog;
  PrintDone done;
  /** Tells the printer that the next print may start. */
  std::function<void()> ended;
  std::string failure;
};

void end_job(PrintJob* job) {
  std::unique_ptr<PrintJob> ending(job);
  g_signal_handlers_disconnect_by_data(job->operation.get(), job);
  job->done(std::move(job->failure));
  job->ended();
}

void on_failed(WebKitPrintOperation*, GError* error, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  if (job->failure.empty()) job->failure = error && error->message ? error->message : "printing failed";
}

/** Comes after `failed` too, once the printing system is done with the pages. */
void on_finished(WebKitPrintOperation*, gpointer data) { end_job(static_cast<PrintJob*>(data)); }

/** With the sheet and margins in place: the dialog, then the pages; or the pages at once. */
void on_page_box(GObject* view, GAsyncResult* result, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) answer = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  // A page that cannot say prints on the printing system's own sheet and margins.
  if (answer && jsc_value_is_string(answer)) {
    g_autofree char* report = jsc_value_to_string(answer);
    apply_page_box(job->operation.get(), page_box_from_json(report));
  }
  if (!job->with_dialog) return webkit_print_operation_print(job->operation.get());

  // Over the view's own window; returns once the dialog has closed. After Print the pages follow and end in `finished`.
  if (webkit_print_operation_run_dialog(job->operation.get(), nullptr) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) {
    end_job(job);
  }
}

}  // namespace

void ViewPrinter::print_with_dialog(PrintDone done) { start(nullptr, std::move(done)); }

void ViewPrinter::print_to_pdf(const std::string& path, PrintDone done) {
  g_autoptr(GError) error = nullptr;
  g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (uri == nullptr) return done(error->message);

  g_autoptr(GtkPrintSettings) settings = gtk_print_settings_new();
  // GTK names its print-to-file printer in the user's language.
  gtk_print_settings_set_printer(settings, g_dgettext("gtk30", "Print to File"));
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  start(settings, std::move(done));
}

void ViewPrinter::start(GtkPrintSettings* settings, PrintDone done) {
  // The engine keeps one print layout per page, which the first print to end would end under the other.
  if (busy_) return waiting_.push_back({share_ref(settings), std::move(done)});
  busy_ = true;
  auto* job = new PrintJob{GObjectPtr<WebKitPrintOperation>(webkit_print_operation_new(view_)), settings == nullptr,
                           std::move(done), [this] { start_next(); }, {}};
  if (settings) webkit_print_operation_set_print_settings(job->operation.get(), settings);
  g_signal_connect(job->operation.get(), "failed", G_CALLBACK(on_failed), job);
  g_signal_connect(job->operation.get(), "finished", G_CALLBACK(on_finished), job);
  webkit_web_view_evaluate_javascript(view_, scripts::page_box, -1, nullptr, nullptr, nullptr, &on_page_box, job);
}

void ViewPrinter::start_next() {
  busy_ = false;
  if (waiting_.empty()) return;
  Waiting next = std::move(waiting_.front());
  waiting_.pop_front();
  start(next.settings.get(), std::move(next.done));
}

}  // namespace folira::framework
