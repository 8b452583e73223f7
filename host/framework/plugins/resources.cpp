/*
 * Lets a page release an entry of the shared resource table by its numeric id, through a single
 * close command.
 */
#include "core_plugins.hpp"

namespace folira::framework::plugins {
namespace {

class ResourcesPlugin final : public Plugin {
 public:
  explicit ResourcesPlugin(std::shared_ptr<ResourceTable> table) : table_(std::move(table)) {}

  std::string_view name() const override { return "resources"; }

  void handle(PluginCall call) override {
    if (!run_body(call, bodies_)) Plugin::handle(std::move(call));
  }

 private:
  std::shared_ptr<ResourceTable> table_;
  const CommandBodies bodies_{
      {"close",
       [this](const CommandArgs& a, PluginCall&) {
         const auto rid = a.u32("rid");
         // A false result from the table becomes a failure naming the id, so the page can tell it
         // from the null that answers a successful close.
         return table_->close(rid) ? Answer::of(nullptr) : Answer::failure(invalid_resource(rid));
       }},
  };
};

}  // namespace

std::unique_ptr<Plugin> resources(std::shared_ptr<ResourceTable> table) {
  return std::make_unique<ResourcesPlugin>(std::move(table));
}

}  // namespace folira::framework::plugins
