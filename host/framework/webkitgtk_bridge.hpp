#pragma once
// The glue between the view and the application's local origin: serving the
// custom scheme and adding the bridge and plug-in scripts to the app's page.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

#include "browser_engine.hpp"

namespace folira::framework {

using SchemeHandler = std::function<void(SchemeRequest, SchemeResponder)>;

/** Serves the local origin through `handler`, which must outlive `context`. */
void register_app_scheme(WebKitWebContext* context, const SchemeHandler* handler);

/** Whether a request's body is still arriving, or waits for an earlier one's before it is handed on. Main thread. */
bool request_bodies_pending();

/** A content manager that adds `scripts`, in order, at document start. */
WebKitUserContentManager* app_page_scripts(const std::vector<std::string>& scripts);

}  // namespace folira::framework
