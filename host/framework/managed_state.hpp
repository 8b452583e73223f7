#pragma once
// Application state handed to commands: exactly one instance per type.

#include <any>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace folira::framework {

class StateRegistry {
 public:
  /** Places a value under management; a second value of the same type is refused. */
  template <class T, class... Args>
  bool manage(Args&&... args) {
    auto [it, inserted] = values_.try_emplace(std::type_index(typeid(T)));
    if (inserted) it->second = std::make_shared<T>(std::forward<Args>(args)...);
    return inserted;
  }

  template <class T>
  T& get() const {
    auto it = values_.find(std::type_index(typeid(T)));
    if (it == values_.end()) throw std::logic_error("state of this type is not managed");
    return *std::any_cast<const std::shared_ptr<T>&>(it->second);
  }

 private:
  std::unordered_map<std::type_index, std::any> values_;
};

}  // namespace folira::framework
