#pragma once
// The outcome of a command body: a value, or the plain error text that the
// page's promise rejects with.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace folira::commands {

using Bytes = std::vector<std::uint8_t>;

/** A body's "null" answer. */
struct Unit {
  bool operator==(const Unit&) const = default;
};

struct Failure {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Failure failure) : state_(std::move(failure)) {}  // NOLINT

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Failure> state_;
};

inline Failure fail(std::string message) { return Failure{std::move(message)}; }

}  // namespace folira::commands
