// Serving the local origin: requests are read on the main thread, handed to
// the application as plain data and finished back on the main thread.

#include "webkitgtk_bridge.hpp"

#include <algorithm>
#include <cctype>

#include "gobject_ptr.hpp"
#include "main_thread.hpp"

namespace folira::framework {
namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool is_app_page(const char* uri) {
  return uri && std::string_view(uri).starts_with(std::string(BrowserEngine::origin) + "/");
}

SchemeRequest read_request(WebKitURISchemeRequest* request) {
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
  if (g_autoptr(GInputStream) body = webkit_uri_scheme_request_get_http_body(request)) {
    guint8 chunk[65536];
    gssize count;
    while ((count = g_input_stream_read(body, chunk, sizeof chunk, nullptr, nullptr)) > 0) {
      plain.body.insert(plain.body.end(), chunk, chunk + count);
    }
  }
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  plain.from_app_page = view && is_app_page(webkit_web_view_get_uri(view));
  return plain;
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

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const auto& handler = *static_cast<const SchemeHandler*>(data);
  auto held = std::make_shared<HeldRequest>(request);
  handler(read_request(request), [held](SchemeResponse response) {
    post_to_main_thread([held, response = std::move(response)]() mutable { held->answer(std::move(response)); });
  });
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, const SchemeHandler* handler) {
  webkit_web_context_register_uri_scheme(context, BrowserEngine::scheme, &on_scheme_request,
                                         const_cast<SchemeHandler*>(handler), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, BrowserEngine::scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, BrowserEngine::scheme);
}

WebKitUserContentManager* app_page_scripts(const std::vector<std::string>& scripts) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  for (const auto& source : scripts) {
    g_autoptr(WebKitUserScript) script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
  }
  return manager;
}

}  // namespace folira::framework
