#pragma once
// The worker pools that run command bodies and asset responses: one worker
// per logical processor for work that ends by itself, and a separate lane for
// work that may wait without bound (a program's run, a pipe's reader), so
// that such waits never hold the workers every other call needs.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "invoke.hpp"

namespace folira::framework {

enum class ExitPolicy {
  /** The process may end while the task runs. */
  abandon,
  /** The process waits for the task before it exits (writes of user files). */
  finish,
};

enum class Lane {
  /** File and asset work: one worker per logical processor, started on first use. */
  quick,
  /** Work that may wait on something outside the process for as long as it likes; a thread each. */
  blocking,
};

class TaskPool {
 public:
  static TaskPool& shared();

  void spawn(std::function<void()> task, ExitPolicy policy = ExitPolicy::abandon, Lane lane = Lane::quick);
  /**
   * Blocks until every task spawned with ExitPolicy::finish has ended, or `bound` has passed;
   * answers whether they all ended.
   */
  bool wait_for_unfinished(std::chrono::milliseconds bound);

 private:
  TaskPool();
  void started(ExitPolicy policy);
  void ended(ExitPolicy policy);

  struct Pool;
  Pool* quick_ = nullptr;
  Pool* blocking_ = nullptr;
  std::mutex mutex_;
  std::condition_variable idle_;
  int must_finish_ = 0;
};

/** Runs `work` on a worker and answers with what it returns, or with the text of what it throws. */
void answer_on_worker(Responder respond, std::function<Answer()> work, ExitPolicy policy = ExitPolicy::abandon,
                      Lane lane = Lane::quick);

}  // namespace folira::framework
