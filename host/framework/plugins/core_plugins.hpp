#pragma once
// The framework's own plug-ins, registered ahead of the application's.

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "../command_args.hpp"
#include "../event_hub.hpp"
#include "../plugin.hpp"
#include "../resource_table.hpp"
#include "../window_control.hpp"

namespace folira::framework::plugins {

/** Lexical path operations and the desktop's folders. */
std::unique_ptr<Plugin> path();
/** Page listeners and emits, carried by the hub. */
std::unique_ptr<Plugin> event(std::shared_ptr<EventHub> hub);
/** Queries and setters on the window and its monitors. */
std::unique_ptr<Plugin> window();
/** The browser view's size, position and list. */
std::unique_ptr<Plugin> webview();
/** The application's identity. */
std::unique_ptr<Plugin> app();
/** Closing resources the page holds. */
std::unique_ptr<Plugin> resources(std::shared_ptr<ResourceTable> table);
/** Images decoded from bytes or files, kept as resources. */
std::unique_ptr<Plugin> image(std::shared_ptr<ResourceTable> table);
/** Native menus, which this platform does not have. */
std::unique_ptr<Plugin> menu();

/** All of them, in the order they are registered and initialised. */
std::vector<std::unique_ptr<Plugin>> core_plugins(std::shared_ptr<EventHub> hub);

/** A command body: reads its arguments and answers, or answers nothing when its work answers later. */
using CommandBody = std::function<std::optional<Answer>(const CommandArgs& args, PluginCall& call)>;
using CommandBodies = std::map<std::string, CommandBody, std::less<>>;

/** Runs the call's body, an argument error answering its text; false when no body has the call's name. */
bool run_body(PluginCall& call, const CommandBodies& bodies);

Json to_json(PhysicalPosition position);
Json to_json(PhysicalSize size);

/** The text of an unknown resource id. */
std::string invalid_resource(std::uint32_t rid);

}  // namespace folira::framework::plugins
