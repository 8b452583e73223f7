/*
 * Keeps page and host listeners in one list under a mutex and fans each event out to the entries
 * that match. Host listeners are called directly, while page listeners are reached through a
 * script string handed to the attached sink. Both kinds draw their ids from one counter, so
 * removal by id works the same for either.
 */
#include "event_hub.hpp"

#include <algorithm>
#include <cctype>

namespace folira::framework {

bool EventHub::is_valid_name(std::string_view event) {
  // Taking each character as unsigned char keeps bytes above 127 within the range isalnum accepts;
  // a negative char would be undefined behaviour.
  return !event.empty() && std::all_of(event.begin(), event.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_';
  });
}

void EventHub::attach_page(std::string label, PageSink sink) {
  std::lock_guard lock(mutex_);
  page_label_ = std::move(label);
  page_ = std::move(sink);
}

void EventHub::detach_page() {
  std::lock_guard lock(mutex_);
  page_ = nullptr;
  // The page's callbacks went with it.
  std::erase_if(entries_, [](const Entry& entry) { return entry.page_handler.has_value(); });
}

std::uint32_t EventHub::listen_page(const std::string& event, std::optional<std::string> target,
                                    std::uint32_t handler) {
  std::lock_guard lock(mutex_);
  entries_.push_back({next_id_, event, std::move(target), handler, nullptr});
  return next_id_++;
}

std::uint32_t EventHub::listen(const std::string& event, HostListener listener, std::optional<std::string> target) {
  std::lock_guard lock(mutex_);
  entries_.push_back({next_id_, event, std::move(target), std::nullopt, std::move(listener)});
  return next_id_++;
}

bool EventHub::unlisten(const std::string& event, std::uint32_t id) {
  std::lock_guard lock(mutex_);
  return std::erase_if(entries_, [&](const Entry& entry) { return entry.id == id && entry.event == event; }) > 0;
}

void EventHub::emit(const std::string& event, const Json& payload) { deliver(event, payload, std::nullopt); }

void EventHub::emit_to(const std::string& target, const std::string& event, const Json& payload) {
  deliver(event, payload, target);
}

// Gathers the matches under the lock, then calls them from local copies, host listeners before
// page scripts. A listener removed in between can therefore still run for this event.
void EventHub::deliver(const std::string& event, const Json& payload, const std::optional<std::string>& target) {
  std::vector<std::pair<std::uint32_t, HostListener>> host;
  std::vector<std::string> scripts;
  PageSink page;
  {
    std::lock_guard lock(mutex_);
    page = page_;
    for (const auto& entry : entries_) {
      if (entry.event != event) continue;
      // Skips only when both sides name a target and they differ: for target "main", an entry for
      // "side" is passed over and one without a target stays.
      if (target && entry.target && *entry.target != *target) continue;
      if (entry.page_handler) {
        if (!page || (target && *target != page_label_)) continue;
        const Json data = {{"event", event}, {"id", entry.id}, {"payload", payload}};
        scripts.push_back("window.__FOLIRA__.core.runCallback(" + std::to_string(*entry.page_handler) + ", " +
                          data.dump(-1, ' ', true) + ");");
      } else {
        host.emplace_back(entry.id, entry.host);
      }
    }
  }
  // Listeners run outside the lock, so they may listen and emit themselves.
  for (auto& [id, listener] : host) listener(payload);
  for (auto& script : scripts) page(std::move(script));
}

}  // namespace folira::framework
