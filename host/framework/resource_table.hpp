#pragma once
// Objects the host keeps for a page between calls (decoded images), each
// named by a resource id until the page closes it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace folira::framework {

class ResourceTable {
 public:
  struct Resource {
    virtual ~Resource() = default;
  };

  std::uint32_t add(std::shared_ptr<Resource> resource) {
    std::lock_guard lock(mutex_);
    resources_.emplace(next_id_, std::move(resource));
    return next_id_++;
  }

  /** The resource if it exists and is a T. */
  template <class T>
  std::shared_ptr<T> get(std::uint32_t rid) const {
    std::lock_guard lock(mutex_);
    auto it = resources_.find(rid);
    return it == resources_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }

  /** False when no resource has that id. */
  bool close(std::uint32_t rid) {
    std::lock_guard lock(mutex_);
    return resources_.erase(rid) > 0;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::uint32_t, std::shared_ptr<Resource>> resources_;
  std::uint32_t next_id_ = 1;
};

}  // namespace folira::framework
