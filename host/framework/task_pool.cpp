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
  ExitPolicy policy;
};

}  // namespace

TaskPool& TaskPool::shared() {
  static TaskPool pool;
  return pool;
}

TaskPool::TaskPool() = default;

void TaskPool::spawn(std::function<void()> task, ExitPolicy policy, Lane lane) {
  Pool* pool = nullptr;
  {
    std::lock_guard lock(mutex_);
    Pool*& slot = lane == Lane::quick ? quick_ : blocking_;
    if (slot == nullptr) {
      g_autoptr(GError) error = nullptr;
      // The blocking lane has no upper bound: each of its tasks may hold its thread indefinitely.
      const gint workers = lane == Lane::quick ? static_cast<gint>(g_get_num_processors()) : -1;
      auto* threads = g_thread_pool_new(
          [](gpointer data, gpointer self) {
            std::unique_ptr<Job> job(static_cast<Job*>(data));
            try {
              job->run();
            } catch (...) {
              // A task answers its own failures (answer_on_worker does); nothing may escape a worker.
            }
            static_cast<TaskPool*>(self)->ended(job->policy);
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
  started(policy);
  g_thread_pool_push(pool->threads, new Job{std::move(task), policy}, nullptr);
}

void TaskPool::started(ExitPolicy policy) {
  if (policy != ExitPolicy::finish) return;
  std::lock_guard lock(mutex_);
  ++must_finish_;
}

void TaskPool::ended(ExitPolicy policy) {
  if (policy != ExitPolicy::finish) return;
  std::lock_guard lock(mutex_);
  if (--must_finish_ == 0) idle_.notify_all();
}

bool TaskPool::wait_for_unfinished(std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, bound, [this] { return must_finish_ == 0; });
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
