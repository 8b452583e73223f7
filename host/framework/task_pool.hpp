#pragma once
// The worker pools that run command bodies and asset responses: one worker
// per logical processor for work that ends by itself, and a separate lane for
// work that may wait without bound (a program's run until it is closed), so
// that such waits never hold the workers every other call needs.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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

  /** `what` names a task that must finish, for the report of one that did not (a command and its file, say). */
  void spawn(std::function<void()> task, ExitPolicy policy = ExitPolicy::abandon, Lane lane = Lane::quick,
             std::string what = {});
  /**
   * Blocks until every task spawned with ExitPolicy::finish has ended, or `bound` has passed;
   * answers what each task still running then was spawned as, none when they all ended.
   */
  std::vector<std::string> wait_for_unfinished(std::chrono::milliseconds bound);

 private:
  TaskPool();
  /** Answers the task's number among those that must finish; 0 for the others. */
  std::uint64_t started(ExitPolicy policy, std::string what);
  void ended(std::uint64_t task);

  struct Pool;
  Pool* quick_ = nullptr;
  Pool* blocking_ = nullptr;
  std::mutex mutex_;
  std::condition_variable idle_;
  /** The tasks that must finish and are still running, by number. */
  std::map<std::uint64_t, std::string> must_finish_;
  std::uint64_t last_number_ = 0;
};

/** Runs `work` on a worker and answers with what it returns, or with the text of what it throws. */
void answer_on_worker(Responder respond, std::function<Answer()> work, ExitPolicy policy = ExitPolicy::abandon,
                      Lane lane = Lane::quick);

}  // namespace folira::framework
