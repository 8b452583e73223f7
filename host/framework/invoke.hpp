#pragma once
// One call from the page: its name, its arguments and the channel that
// settles the page's promise.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace folira::framework {

using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

/** The arguments as they crossed the bridge. Large byte arrays travel raw. */
struct InvokePayload {
  /** The argument object; null when the whole payload was raw bytes. */
  Json object = Json::object();
  /** The member whose value arrived as raw bytes, if any. */
  std::optional<std::string> binary_key;
  Bytes binary;
  /** The page sent raw bytes in place of an argument object. */
  bool raw = false;
};

/** What settles the page's promise. */
struct Answer {
  enum class Kind { value, text, bytes, error };
  Kind kind = Kind::value;
  Json value;
  Bytes bytes;
  std::string error;

  static Answer of(Json value) { return {Kind::value, std::move(value), {}, {}}; }
  static Answer of_bytes(Bytes bytes) { return {Kind::bytes, nullptr, std::move(bytes), {}}; }
  /** A string answer sent as it is, without JSON escapes (which grow a NUL character sixfold). */
  static Answer of_text(Bytes utf8) { return {Kind::text, nullptr, std::move(utf8), {}}; }
  static Answer failure(std::string text) { return {Kind::error, nullptr, {}, std::move(text)}; }
};

/** A one-shot, thread-safe answer channel: the first answer wins, later ones are dropped. */
class Responder {
 public:
  explicit Responder(std::function<void(Answer)> deliver);
  void operator()(Answer answer) const;

 private:
  struct Slot;
  std::shared_ptr<Slot> slot_;
};

class StateRegistry;
struct AppFolders;

struct InvokeRequest {
  std::string name;
  InvokePayload payload;
  Responder respond;
  /** Managed state, one instance per type. */
  StateRegistry& state;
  /** The application handle's path resolution: the per-user folders. */
  const AppFolders& folders;
};

}  // namespace folira::framework
