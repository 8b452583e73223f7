#include "webkitgtk_print.hpp"

#include <gtk/gtkunixprint.h>

#include <cmath>
#include <utility>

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

/** The page's margins on whatever sheet: the dialog puts a new sheet's own margins in place of the page's. */
void apply_margins(GtkPageSetup* setup, const PageBox& box) {
  if (box.top_mm) gtk_page_setup_set_top_margin(setup, *box.top_mm, GTK_UNIT_MM);
  if (box.right_mm) gtk_page_setup_set_right_margin(setup, *box.right_mm, GTK_UNIT_MM);
  if (box.bottom_mm) gtk_page_setup_set_bottom_margin(setup, *box.bottom_mm, GTK_UNIT_MM);
  if (box.left_mm) gtk_page_setup_set_left_margin(setup, *box.left_mm, GTK_UNIT_MM);
}

GtkPageSetup* page_setup_for(const PageBox& box) {
  GtkPageSetup* setup = gtk_page_setup_new();
  if (box.paper) {
    GtkPaperSize* paper = paper_size_for(*box.paper);
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_paper_size_free(paper);
    gtk_page_setup_set_orientation(setup, box.paper->landscape ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  }
  apply_margins(setup, box);
  return setup;
}

/**
 * The engine draws the copies itself and reads the dialog's Collate the other way round (ticked, it repeats each
 * page before the next), so it is handed the opposite of what the user chose.
 */
void hand_over_collate(GtkPrintSettings* settings) {
  if (gtk_print_settings_get_n_copies(settings) > 1) {
    gtk_print_settings_set_collate(settings, !gtk_print_settings_get_collate(settings));
  }
}

}  // namespace

/** One print, from reading the page's sheet and margins to its end. */
struct ViewPrinter::Job {
  ViewPrinter* printer = nullptr;
  /** Null: the dialog asks for them. */
  GObjectPtr<GtkPrintSettings> settings;
  GObjectPtr<GtkWindow> parent;
  PrintDone done;
  PageBox box;
  /** Stops the page's answer from reaching a job that is gone. */
  GObjectPtr<GCancellable> reading{g_cancellable_new()};
  GtkWidget* dialog = nullptr;
  GObjectPtr<WebKitPrintOperation> operation;
  std::string failure;

  Job() = default;
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  ~Job() {
    g_cancellable_cancel(reading.get());
    if (dialog) {
      g_signal_handlers_disconnect_by_data(dialog, this);
      gtk_widget_destroy(dialog);
    }
    if (operation) g_signal_handlers_disconnect_by_data(operation.get(), this);
  }
};

ViewPrinter::ViewPrinter(WebKitWebView* view) : view_(share_ref(view)) {}

ViewPrinter::~ViewPrinter() {
  idle_.clear();
  std::vector<std::unique_ptr<Job>> left;
  if (current_) left.push_back(std::move(current_));
  for (auto& job : waiting_) left.push_back(std::move(job));
  waiting_.clear();
  for (auto& job : left) {
    PrintDone done = std::move(job->done);
    job.reset();
    if (done) done(abandoned);
  }
}

bool ViewPrinter::print_with_dialog(GtkWindow* parent, PrintDone done) {
  if (busy()) return false;
  auto job = std::make_unique<Job>();
  job->parent = share_ref(parent);
  job->done = std::move(done);
  start(std::move(job));
  return true;
}

void ViewPrinter::print_to_pdf(const std::string& path, PrintDone done) {
  g_autoptr(GError) error = nullptr;
  g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (uri == nullptr) return done(error->message);

  auto job = std::make_unique<Job>();
  job->settings.reset(gtk_print_settings_new());
  // GTK names its print-to-file printer in the user's language.
  gtk_print_settings_set_printer(job->settings.get(), g_dgettext("gtk30", "Print to File"));
  gtk_print_settings_set(job->settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(job->settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  job->done = std::move(done);
  if (current_) return waiting_.push_back(std::move(job));
  start(std::move(job));
}

void ViewPrinter::when_idle(std::function<void()> idle) {
  if (!busy()) return idle();
  idle_.push_back(std::move(idle));
}

void ViewPrinter::start(std::unique_ptr<Job> job) {
  job->printer = this;
  current_ = std::move(job);
  webkit_web_view_evaluate_javascript(view_.get(), scripts::page_box, -1, nullptr, nullptr, current_->reading.get(),
                                      &ViewPrinter::on_page_box, current_.get());
}

void ViewPrinter::on_page_box(GObject* view, GAsyncResult* result, gpointer data) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(JSCValue) answer = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  auto& job = *static_cast<Job*>(data);
  // A page that cannot say prints on the printing system's own sheet and margins.
  if (answer && jsc_value_is_string(answer)) {
    g_autofree char* report = jsc_value_to_string(answer);
    job.box = page_box_from_json(report);
  }
  if (!job.settings) return job.printer->show_dialog(job);
  g_autoptr(GtkPageSetup) setup = page_setup_for(job.box);
  job.printer->print_pages(job, job.settings.get(), setup);
}

void ViewPrinter::show_dialog(Job& job) {
  job.dialog = gtk_print_unix_dialog_new(nullptr, job.parent.get());
  auto* dialog = GTK_PRINT_UNIX_DIALOG(job.dialog);
  // What the engine does itself on any printer, as its own dialog offers.
  gtk_print_unix_dialog_set_manual_capabilities(
      dialog, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_NUMBER_UP | GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT |
                                   GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_REVERSE |
                                   GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_SCALE));
  g_autoptr(GtkPrintSettings) settings = gtk_print_settings_new();
  gtk_print_unix_dialog_set_settings(dialog, settings);
  g_autoptr(GtkPageSetup) setup = page_setup_for(job.box);
  gtk_print_unix_dialog_set_page_setup(dialog, setup);
  gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(&ViewPrinter::on_dialog_response), &job);
  // Gone with its window, unanswered: as if cancelled.
  g_signal_connect(dialog, "destroy", G_CALLBACK(+[](GtkWidget* box, gpointer data) {
                     auto& job = *static_cast<Job*>(data);
                     g_signal_handlers_disconnect_by_data(box, &job);
                     job.dialog = nullptr;
                     job.printer->end_current({});
                   }),
                   &job);
  gtk_widget_show(job.dialog);
}

void ViewPrinter::on_dialog_response(GtkDialog* box, int response, gpointer data) {
  auto& job = *static_cast<Job*>(data);
  auto* dialog = GTK_PRINT_UNIX_DIALOG(box);
  g_signal_handlers_disconnect_by_data(box, &job);
  job.dialog = nullptr;
  if (response != GTK_RESPONSE_OK) {
    gtk_widget_destroy(GTK_WIDGET(box));
    return job.printer->end_current({});
  }
  g_autoptr(GtkPrintSettings) settings = gtk_print_unix_dialog_get_settings(dialog);
  g_autoptr(GtkPageSetup) setup = gtk_page_setup_copy(gtk_print_unix_dialog_get_page_setup(dialog));
  GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
  if (printer) gtk_print_settings_set_printer(settings, gtk_printer_get_name(printer));
  gtk_widget_destroy(GTK_WIDGET(box));
  // The sheet and orientation are the dialog's, the margins the page's.
  apply_margins(setup, job.box);
  hand_over_collate(settings);
  job.printer->print_pages(job, settings, setup);
}

void ViewPrinter::print_pages(Job& job, GtkPrintSettings* settings, GtkPageSetup* setup) {
  job.operation.reset(webkit_print_operation_new(view_.get()));
  webkit_print_operation_set_print_settings(job.operation.get(), settings);
  webkit_print_operation_set_page_setup(job.operation.get(), setup);
  g_signal_connect(job.operation.get(), "failed", G_CALLBACK(&ViewPrinter::on_failed), &job);
  g_signal_connect(job.operation.get(), "finished", G_CALLBACK(&ViewPrinter::on_finished), &job);
  webkit_print_operation_print(job.operation.get());
}

void ViewPrinter::on_failed(WebKitPrintOperation*, GError* error, gpointer data) {
  auto& job = *static_cast<Job*>(data);
  if (job.failure.empty()) job.failure = error && error->message ? error->message : "printing failed";
}

/** Comes after `failed` too, once the printing system is done with the pages. */
void ViewPrinter::on_finished(WebKitPrintOperation*, gpointer data) {
  auto& job = *static_cast<Job*>(data);
  job.printer->end_current(std::move(job.failure));
}

void ViewPrinter::end_current(std::string failure) {
  std::unique_ptr<Job> ended = std::move(current_);
  PrintDone done = std::move(ended->done);
  ended.reset();
  if (done) done(std::move(failure));
  // `done` may have started a print of its own.
  if (current_) return;
  if (!waiting_.empty()) {
    std::unique_ptr<Job> next = std::move(waiting_.front());
    waiting_.pop_front();
    return start(std::move(next));
  }
  for (auto& idle : std::exchange(idle_, {})) idle();
}

}  // namespace folira::framework
