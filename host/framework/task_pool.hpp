#pragma once
// The worker pool that runs command bodies and asset responses: one worker
// per logical processor, started on first use.

#include <condition_variable>
#include <functional>
#include <mutex>

namespace folira::framework {

enum class ExitPolicy {
  /** The process may end while the task runs. */
  abandon,
  /** The process waits for the task before it exits (writes of user files). */
  finish,
};

class TaskPool {
 public:
  static TaskPool& shared();

  void spawn(std::function<void()> task, ExitPolicy policy = ExitPolicy::abandon);
  /** Blocks until every task spawned with ExitPolicy::finish has ended. */
  void wait_for_unfinished();

 private:
  TaskPool();
  void started(ExitPolicy policy);
  void ended(ExitPolicy policy);

  struct Pool;
  Pool* pool_ = nullptr;
  std::mutex mutex_;
  std::condition_variable idle_;
  int must_finish_ = 0;
};

}  // namespace folira::framework
