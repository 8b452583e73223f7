#pragma once
// The browser-view backend: one window with one browser view, a local origin
// served by the application, and the event loop. Each platform has one
// implementation file.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app_folders.hpp"
#include "config.hpp"
#include "invoke.hpp"
#include "native_window.hpp"

namespace folira::framework {

/** A request the view made to the local origin. */
struct SchemeRequest {
  std::string method;
  std::string path;  // percent-encoded, without the query
  std::map<std::string, std::string> headers;  // names in lower case
  Bytes body;
  /** The view shows one of the app's own pages (served from the local origin). */
  bool page_is_app = false;
  /** The frame that sent the request has the local origin (no other Origin header came with it). */
  bool frame_is_app = false;
};

struct SchemeResponse {
  int status = 200;
  std::string content_type;
  Bytes body;
  std::vector<std::pair<std::string, std::string>> headers;
};

/** Finishes a request; may be called from any thread, exactly once. */
using SchemeResponder = std::function<void(SchemeResponse)>;

struct EngineSettings {
  WindowConfig window;
  std::string product_name;
  std::string version;
  AppFolders folders;
  /** Scripts added to every page at document start, in order. */
  std::vector<std::string> page_scripts;
  /** PNG images of the window icon. */
  std::vector<Bytes> icons;
  bool automation = false;
};

struct EngineHooks {
  std::function<void(SchemeRequest, SchemeResponder)> scheme_request;
  std::function<void(NativeWindow&)> window_created;
  std::function<void(NativeWindow&)> window_closing;
  /** The page's process ended unexpectedly; the start page is loaded again with `view_restarted_query`. */
  std::function<void()> view_restarted;
};

class BrowserEngine {
 public:
  /** The URI scheme of the local origin; pages live under "<scheme>://app/". */
  static constexpr const char* scheme = "folira";
  static constexpr const char* origin = "folira://app";
  /** The query the start page carries after its process ended unexpectedly and the page was loaded again. */
  static constexpr const char* view_restarted_query = "view-restarted";
  /** The page's own statement of a request body's size: scheme handlers get no Content-Length. */
  static constexpr const char* body_length_header = "x-folira-body-length";
  /** Request bodies beyond this are refused with a 413 answer; well above any real document. */
  static constexpr std::size_t max_request_body = std::size_t{512} << 20;

  virtual ~BrowserEngine() = default;

  /** Starts the platform's event-loop runtime; throws when it cannot (no display, say). */
  static std::unique_ptr<BrowserEngine> create();

  /**
   * Runs the loop: creates the main window when the loop is ready and returns
   * once it has been closed. Throws when the window or its view cannot be made.
   */
  virtual void run(const EngineSettings& settings, EngineHooks hooks) = 0;

  /** Asks the main window to close as its close box does: the page is asked about unsaved work first. Main thread. */
  virtual void request_close() = 0;

  /**
   * The page's own print: the desktop's print dialog on the page's sheet and margins, then the pages. While a
   * print is under way another is refused with a message over the window. Main thread.
   */
  virtual void print_with_dialog() = 0;

  /**
   * Prints the main view's page as its own print does, but to a PDF file at the absolute `path` and without a
   * dialog; `done` gets an empty text once the file is written, else the reason it was not. Main thread.
   */
  virtual void print_to_pdf(const std::string& path, std::function<void(std::string failure)> done) = 0;

  /**
   * After `run`: goes on running what was posted to the main loop, and reading the request bodies still
   * arriving, until neither is left and `settled` answers true, or `deadline` has passed. Answers whether all
   * was settled in time.
   */
  virtual bool finish_pending(const std::function<bool()>& settled, std::chrono::steady_clock::time_point deadline) = 0;
};

}  // namespace folira::framework
