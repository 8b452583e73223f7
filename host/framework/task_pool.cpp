/*
 * Queues closures on two lazily created GLib thread pools and keeps a count of those that must end
 * before the process exits. A spawned task is entered in a numbered map if its policy asks for
 * that, pushed as a heap-allocated job, run on a worker, and struck from the map afterwards. The
 * waiting side sleeps on a condition variable until that map is empty or its time is up. One mutex
 * guards both pool pointers, the map and the counter.
 */
#include "task_pool.hpp"

#include <glib.h>

#include <exception>
#include <memory>
#include <stdexcept>

namespace folira::framework {

struct TaskPool::Pool {
  GThreadPool* threads = nullptr;
};

namespace {

struct Job {
  std::function<void()> run;
  /** Its number among the tasks that must finish; 0 for the others. */
  std::uint64_t number;
};

}  // namespace

TaskPool& TaskPool::shared() {
  static TaskPool pool;
  return pool;
}

TaskPool::TaskPool() = default;

// The mutex is not recursive and started() takes it again, so the lock here ends with the inner
// block.
void TaskPool::spawn(std::function<void()> task, ExitPolicy policy, Lane lane, std::string what) {
  Pool* pool = nullptr;
  {
    std::lock_guard lock(mutex_);
    Pool*& slot = lane == Lane::quick ? quick_ : blocking_;
    if (slot == nullptr) {
      g_autoptr(GError) error = nullptr;
      // The blocking lane has no upper bound: each of its tasks may hold its thread indefinitely.
      const gint workers = lane == Lane::quick ? static_cast<gint>(g_get_num_processors()) : -1;
      // GLib takes a plain function pointer, so the lambda captures nothing and gets the TaskPool
      // back as `self`.
      auto* threads = g_thread_pool_new(
          [](gpointer data, gpointer self) {
            std::unique_ptr<Job> job(static_cast<Job*>(data));
            try {
              job->run();
            } catch (...) {
              // A task answers its own failures (answer_on_worker does); nothing may escape a worker.
            }
            static_cast<TaskPool*>(self)->ended(job->number);
          },
          this, workers, FALSE, &error);
      if (threads == nullptr) {
        throw std::runtime_error(std::string("could not start the worker pool: ") +
                                 (error ? error->message : "unknown error"));
      }
      slot = new Pool{threads};
    }
    pool = slot;
  }
  // The task is numbered before it is pushed; otherwise a fast worker could call ended() before
  // the entry existed, and the entry would then stay for good.
  const std::uint64_t number = started(policy, std::move(what));
  g_thread_pool_push(pool->threads, new Job{std::move(task), number}, nullptr);
}

std::uint64_t TaskPool::started(ExitPolicy policy, std::string what) {
  if (policy != ExitPolicy::finish) return 0;
  std::lock_guard lock(mutex_);
  // The increment comes first, so numbers start at 1 and 0 stays free to mean untracked.
  must_finish_.emplace(++last_number_, std::move(what));
  return last_number_;
}

void TaskPool::ended(std::uint64_t number) {
  if (number == 0) return;
  std::lock_guard lock(mutex_);
  must_finish_.erase(number);
  if (must_finish_.empty()) idle_.notify_all();
}

std::vector<std::string> TaskPool::wait_for_unfinished(std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups and returns at once when nothing is tracked.
  idle_.wait_for(lock, bound, [this] { return must_finish_.empty(); });
  std::vector<std::string> unfinished;
  for (const auto& [number, what] : must_finish_) unfinished.push_back(what);
  return unfinished;
}

void answer_on_worker(Responder respond, std::function<Answer()> work, ExitPolicy policy, Lane lane) {
  TaskPool::shared().spawn(
      [respond, work = std::move(work)] {
        try {
          respond(work());
        } catch (const std::exception& error) {
          respond(Answer::failure(error.what()));
        } catch (...) {
          respond(Answer::failure("the command failed"));
        }
      },
      policy, lane);
}

}  // namespace folira::framework
