#pragma once
// Signal handlers an object connects to others, disconnected when it goes, so no
// emission after that reaches it. An object that is disposed first takes its
// handlers with it; the weak pointer says so, and nothing is disconnected twice.

#include <glib-object.h>

#include <memory>
#include <vector>

namespace folira::framework {

class SignalConnections {
 public:
  SignalConnections() = default;
  SignalConnections(const SignalConnections&) = delete;
  SignalConnections& operator=(const SignalConnections&) = delete;
  ~SignalConnections() {
    for (const auto& connection : connections_) {
      if (!connection->instance) continue;
      g_signal_handler_disconnect(connection->instance, connection->id);
      g_object_remove_weak_pointer(connection->instance, reinterpret_cast<gpointer*>(&connection->instance));
    }
  }

  void connect(gpointer instance, const char* signal, GCallback handler, gpointer data) {
    auto connection = std::make_unique<Connection>(Connection{G_OBJECT(instance), g_signal_connect(instance, signal, handler, data)});
    g_object_add_weak_pointer(connection->instance, reinterpret_cast<gpointer*>(&connection->instance));
    connections_.push_back(std::move(connection));
  }

 private:
  struct Connection {
    GObject* instance;
    gulong id;
  };
  // Held by pointer: GLib writes to each weak pointer where it stands.
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace folira::framework
