// The navigation policy of the view.

#include "webkitgtk_navigation.hpp"

#include <string>

#include "browser_engine.hpp"

namespace folira::framework {
namespace {

/**
 * Documents a frame inside the app's page may hold; they never reach the bridge (their origin is not the app's).
 * A page of the about: scheme (blank, srcdoc) is none of them: it comes without a response whose frame could be
 * checked, so the top frame could go there and leave the window empty; the app's page holds no such frame.
 */
bool is_inner_document(std::string_view uri) { return uri.starts_with("data:") || uri.starts_with("blob:"); }

const char* request_uri(WebKitURIRequest* request) {
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  return uri ? uri : "";
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      auto* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const std::string_view uri = request_uri(webkit_navigation_action_get_request(action));
      // Which frame navigates is not told here; inner documents are checked again when their response arrives.
      if (is_app_address(uri) || is_inner_document(uri)) {
        webkit_policy_decision_use(decision);
      } else {
        webkit_policy_decision_ignore(decision);
      }
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      const std::string_view uri = request_uri(webkit_response_policy_decision_get_request(response));
      if (webkit_response_policy_decision_is_main_frame_main_resource(response) && !is_app_address(uri)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

/**
 * The top frame showing anything but an app page, as an empty page that some loads reach without a decision:
 * the view goes back to the app page it left (kept whole in the back-forward cache where it can be), or loads
 * it afresh, rather than leaving the window empty.
 */
void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  const char* uri = webkit_web_view_get_uri(view);
  if (is_app_address(uri ? uri : "")) return;
  if (webkit_web_view_can_go_back(view)) {
    webkit_web_view_go_back(view);
  } else {
    webkit_web_view_load_uri(view, (std::string(BrowserEngine::origin) + "/").c_str());
  }
}

}  // namespace

bool is_app_address(std::string_view uri) {
  const std::string_view origin = BrowserEngine::origin;
  return uri.starts_with(origin) && uri.size() > origin.size() && uri[origin.size()] == '/';
}

void keep_on_app_origin(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(&on_decide_policy), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(&on_load_changed), nullptr);
}

}  // namespace folira::framework
