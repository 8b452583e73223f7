/*
 * Assembles the built-in plug-ins and holds the command dispatch and small conversions they share.
 */
#include "core_plugins.hpp"

namespace folira::framework::plugins {

std::vector<std::unique_ptr<Plugin>> core_plugins(std::shared_ptr<EventHub> hub) {
  // Resources and image get the same table, so both work on one set of resource ids.
  auto table = std::make_shared<ResourceTable>();
  std::vector<std::unique_ptr<Plugin>> all;
  all.push_back(path());
  all.push_back(event(std::move(hub)));
  all.push_back(window());
  all.push_back(webview());
  all.push_back(app());
  all.push_back(resources(table));
  all.push_back(image(table));
  all.push_back(menu());
  return all;
}

bool run_body(PluginCall& call, const CommandBodies& bodies) {
  auto body = bodies.find(call.command);
  // The call is still untouched here, so the caller can pass it on to the base class, as AppPlugin
  // does.
  if (body == bodies.end()) return false;
  try {
    // Only InvalidArgs is turned into an answer; another exception from the body leaves this
    // function.
    if (auto answer = body->second(CommandArgs(call.command, call.payload), call)) call.respond(std::move(*answer));
  } catch (const InvalidArgs& error) {
    call.respond(Answer::failure(error.what()));
  }
  return true;
}

Json to_json(PhysicalPosition position) { return {{"x", position.x}, {"y", position.y}}; }
Json to_json(PhysicalSize size) { return {{"width", size.width}, {"height", size.height}}; }

std::string invalid_resource(std::uint32_t rid) { return "resource id " + std::to_string(rid) + " is invalid"; }

}  // namespace folira::framework::plugins
