// Serving the local origin: a request's head is read on the main thread, its
// body arrives asynchronously so the loop never waits on it, the application
// gets plain data, and the answer is finished back on the main thread.

#include "webkitgtk_bridge.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>

#include "arrival_order.hpp"
#include "gobject_ptr.hpp"
#include "main_thread.hpp"
#include "webkitgtk_navigation.hpp"

namespace folira::framework {
namespace {

/** Read at most this much per turn of the main loop, so a large body never holds it for long. */
constexpr std::size_t body_chunk = std::size_t{1} << 20;

const char* nullable(const char* text) { return text ? text : ""; }

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

SchemeRequest read_head(WebKitURISchemeRequest* request) {
  SchemeRequest plain;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  plain.method = method ? method : "GET";
  const char* path = webkit_uri_scheme_request_get_path(request);
  plain.path = path ? path : "/";
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        headers,
        +[](const char* name, const char* value, gpointer out) {
          (*static_cast<std::map<std::string, std::string>*>(out))[lower(name)] = value;
        },
        &plain.headers);
  }
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  plain.page_is_app = view && is_app_address(nullable(webkit_web_view_get_uri(view)));
  // A request from any other origin names its sender (a data: frame as "null"); one of the same origin may not.
  auto origin = plain.headers.find("origin");
  plain.frame_is_app = origin == plain.headers.end() || origin->second == BrowserEngine::origin;
  return plain;
}

/** The body size the request announced, for one allocation up front; 0 when absent. */
std::size_t announced_length(const SchemeRequest& request) {
  auto it = request.headers.find("content-length");
  if (it == request.headers.end()) it = request.headers.find(BrowserEngine::body_length_header);
  if (it == request.headers.end()) return 0;
  std::size_t length = 0;
  auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), length);
  return error == std::errc() ? length : 0;
}

SchemeResponse plain_text(int status, std::string text) {
  SchemeResponse response;
  response.status = status;
  response.content_type = "text/plain; charset=utf-8";
  response.body.assign(text.begin(), text.end());
  return response;
}

SchemeResponse too_large() {
  return plain_text(413, "the request is larger than the " + std::to_string(BrowserEngine::max_request_body >> 20) +
                             " MiB limit");
}

void finish(WebKitURISchemeRequest* request, SchemeResponse response) {
  auto* body = new Bytes(std::move(response.body));
  g_autoptr(GBytes) bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                                       +[](gpointer data) { delete static_cast<Bytes*>(data); }, body);
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) reply =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
  webkit_uri_scheme_response_set_content_type(reply, response.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);  // the reply takes it
  for (const auto& [name, value] : response.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  soup_message_headers_replace(headers, "Content-Type", response.content_type.c_str());
  // Lets the page size its copy of the answer before the first chunk arrives.
  soup_message_headers_set_content_length(headers, static_cast<goffset>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_http_headers(reply, headers);
  webkit_uri_scheme_request_finish_with_response(request, reply);
}

/**
 * A request kept until its answer. Responders may be copied to and dropped on
 * any thread; the last holder gives the request back on the main thread,
 * failing it first if nobody answered.
 */
class HeldRequest {
 public:
  explicit HeldRequest(WebKitURISchemeRequest* request) : request_(share_ref(request)) {}
  HeldRequest(const HeldRequest&) = delete;
  HeldRequest& operator=(const HeldRequest&) = delete;
  ~HeldRequest() {
    post_to_main_thread([request = std::shared_ptr<WebKitURISchemeRequest>(request_.release(), GObjectUnref()),
                         answered = answered_] {
      if (answered) return;
      g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "the request was not answered");
      webkit_uri_scheme_request_finish_error(request.get(), error);
    });
  }

  /** On the main thread. */
  void answer(SchemeResponse response) {
    answered_ = true;
    finish(request_.get(), std::move(response));
  }

 private:
  GObjectPtr<WebKitURISchemeRequest> request_;
  bool answered_ = false;
};

/** Reads a request body chunk by chunk on the main loop, straight into the buffer the application gets. */
struct BodyRead {
  const SchemeHandler* handler;
  std::shared_ptr<HeldRequest> held;
  GObjectPtr<GInputStream> stream;
  SchemeRequest request;
  std::uint64_t ticket;
  std::size_t filled = 0;
};

void hand_over(const SchemeHandler& handler, std::shared_ptr<HeldRequest> held, SchemeRequest request) {
  handler(std::move(request), [held = std::move(held)](SchemeResponse response) {
    post_to_main_thread([held, response = std::move(response)]() mutable { held->answer(std::move(response)); });
  });
}

/**
 * Requests with a body reach the application in the order the page sent them, however long each body
 * takes to arrive: a small call sent after a large write never overtakes it (a page that saves and
 * then closes relies on that).
 */
ArrivalOrder& body_order() {
  static ArrivalOrder order;
  return order;
}

void read_more(std::unique_ptr<BodyRead> read);

void on_body_read(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<BodyRead> read(static_cast<BodyRead*>(data));
  g_autoptr(GError) error = nullptr;
  const gssize count = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
  Bytes& body = read->request.body;
  if (count < 0) {
    read->held->answer(plain_text(400, std::string("could not read the request: ") + error->message));
    return body_order().ready(read->ticket, nullptr);
  }
  read->filled += static_cast<std::size_t>(count);
  if (count == 0) {
    body.resize(read->filled);
    const std::uint64_t ticket = read->ticket;
    // Shared, since the hand-over waits in a std::function (which must be copyable).
    std::shared_ptr<BodyRead> done(std::move(read));
    return body_order().ready(ticket, [done] {
      hand_over(*done->handler, std::move(done->held), std::move(done->request));
    });
  }
  if (read->filled > BrowserEngine::max_request_body) {
    read->held->answer(too_large());
    return body_order().ready(read->ticket, nullptr);
  }
  read_more(std::move(read));
}

/** Never more than one byte past the limit is kept, so an endless body costs no more than that. */
void read_more(std::unique_ptr<BodyRead> read) {
  Bytes& body = read->request.body;
  // Within the room reserved for the announced size this only clears the next chunk; past it the buffer grows.
  std::size_t size = read->filled + body_chunk;
  if (body.capacity() > read->filled) size = std::min(size, body.capacity());
  body.resize(std::min(size, BrowserEngine::max_request_body + 1));
  GInputStream* stream = read->stream.get();
  void* into = body.data() + read->filled;
  const std::size_t room = body.size() - read->filled;
  g_input_stream_read_async(stream, into, room, G_PRIORITY_DEFAULT, nullptr, &on_body_read, read.release());
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& handler = *static_cast<const SchemeHandler*>(data);
  auto held = std::make_shared<HeldRequest>(request);
  SchemeRequest plain = read_head(request);
  GObjectPtr<GInputStream> body(webkit_uri_scheme_request_get_http_body(request));
  if (!body) return hand_over(handler, std::move(held), std::move(plain));
  const std::size_t announced = announced_length(plain);
  if (announced > BrowserEngine::max_request_body) return held->answer(too_large());
  // One more byte than announced, so the end of the stream is seen without growing the buffer. Only
  // reserved: the memory is touched chunk by chunk as the body arrives.
  plain.body.reserve(announced + 1);
  const std::uint64_t ticket = body_order().take_ticket();
  read_more(std::make_unique<BodyRead>(BodyRead{&handler, std::move(held), std::move(body), std::move(plain), ticket}));
}

}  // namespace

bool request_bodies_pending() { return !body_order().settled(); }

void register_app_scheme(WebKitWebContext* context, const SchemeHandler* handler) {
  webkit_web_context_register_uri_scheme(context, BrowserEngine::scheme, &on_scheme_request,
                                         const_cast<SchemeHandler*>(handler), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, BrowserEngine::scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, BrowserEngine::scheme);
}

WebKitUserContentManager* app_page_scripts(const std::vector<std::string>& scripts) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  // The bridge key and the plug-in scripts belong to the app's own page, never to one it was led away to.
  const std::string app_pages = std::string(BrowserEngine::origin) + "/*";
  const char* const allow[] = {app_pages.c_str(), nullptr};
  for (const auto& source : scripts) {
    g_autoptr(WebKitUserScript) script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(manager, script);
  }
  return manager;
}

}  // namespace folira::framework
