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

void TaskPool::spawn(std::function<void()> task, ExitPolicy policy) {
  {
    std::lock_guard lock(mutex_);
    if (pool_ == nullptr) {
      GError* error = nullptr;
      auto* threads = g_thread_pool_new(
          [](gpointer data, gpointer self) {
            std::unique_ptr<Job> job(static_cast<Job*>(data));
            try {
              job->run();
            } catch (const std::exception&) {
              // A task answers its own failures; nothing may escape a worker.
            }
            static_cast<TaskPool*>(self)->ended(job->policy);
          },
          this, static_cast<gint>(g_get_num_processors()), FALSE, &error);
      if (threads == nullptr) {
        std::string message = error ? error->message : "unknown error";
        g_clear_error(&error);
        throw std::runtime_error("could not start the worker pool: " + message);
      }
      pool_ = new Pool{threads};
    }
  }
  started(policy);
  g_thread_pool_push(pool_->threads, new Job{std::move(task), policy}, nullptr);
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

void TaskPool::wait_for_unfinished() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return must_finish_ == 0; });
}

}  // namespace folira::framework
