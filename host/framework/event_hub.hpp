#pragma once
// Named events between the page and the host: listeners on either side, and
// emits that reach every listener of the event or those of one target.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoke.hpp"

namespace folira::framework {

class EventHub {
 public:
  /** Takes a script for the page; may be called from any thread. */
  using PageSink = std::function<void(std::string script)>;
  using HostListener = std::function<void(const Json& payload)>;

  /** Letters, digits, "-", "/", ":" and "_" only. */
  static bool is_valid_name(std::string_view event);
  static constexpr const char* invalid_name_message = "only alphanumeric, '-', '/', ':', '_' permitted for event names";

  /** The page shown in the window `label` now receives its listeners' events through `sink`. */
  void attach_page(std::string label, PageSink sink);
  void detach_page();

  /** A page listener: `handler` names the page's callback; no target means any. Returns the listener's id. */
  std::uint32_t listen_page(const std::string& event, std::optional<std::string> target, std::uint32_t handler);
  std::uint32_t listen(const std::string& event, HostListener listener, std::optional<std::string> target = {});
  /** False when the event has no listener with that id. */
  bool unlisten(const std::string& event, std::uint32_t id);

  /** Every listener of the event. */
  void emit(const std::string& event, const Json& payload);
  /** The listeners of the event whose target is `target` or any; page listeners only when their page is `target`. */
  void emit_to(const std::string& target, const std::string& event, const Json& payload);

 private:
  struct Entry {
    std::uint32_t id;
    std::string event;
    std::optional<std::string> target;
    std::optional<std::uint32_t> page_handler;
    HostListener host;
  };
  void deliver(const std::string& event, const Json& payload, const std::optional<std::string>& target);

  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::uint32_t next_id_ = 1;
  std::string page_label_;
  PageSink page_;
};

}  // namespace folira::framework
