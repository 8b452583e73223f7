/*
 * Copies of a Responder share one Slot, whose once_flag lets a single answer through, whichever
 * copy or thread brings it.
 */
#include "invoke.hpp"

#include <mutex>

namespace folira::framework {

struct Responder::Slot {
  std::once_flag once;
  std::function<void(Answer)> deliver;
};

Responder::Responder(std::function<void(Answer)> deliver) : slot_(std::make_shared<Slot>()) {
  slot_->deliver = std::move(deliver);
}

void Responder::operator()(Answer answer) const {
  std::call_once(slot_->once, [&] {
    // Moved to a local, so its captures are released when this call ends.
    auto deliver = std::move(slot_->deliver);
    deliver(std::move(answer));
  });
}

}  // namespace folira::framework
