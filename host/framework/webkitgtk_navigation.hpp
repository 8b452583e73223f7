#pragma once
// Where the view may go: its top frame stays on the app's own origin, so no
// foreign page (a dropped file or link, a followed link, a script's
// navigation) ever replaces the app in its window.

#include <webkit2/webkit2.h>

#include <string_view>

namespace folira::framework {

/** The address is a page of the local origin. */
bool is_app_address(std::string_view uri);

/** Refuses every top-frame navigation away from the local origin and every new window. */
void keep_on_app_origin(WebKitWebView* view);

}  // namespace folira::framework
