#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tarla {
// The result of background work. A continuation attached with then() runs once the work
// has completed: on the worker's thread if it is still running, at once on the caller's thread
// if it is already done. wait() blocks until the work and its continuation have finished.
template <class T> class Task {
public:
    Task() = default;

    bool isDone() const {
        if (!state_) return false;
        std::lock_guard lock(state_->mutex);
        return state_->completed;
    }
    // Valid once completed.
    T result() const {
        std::lock_guard lock(state_->mutex);
        return state_->result;
    }
    void then(std::function<void(const Task&)> continuation) {
        std::unique_lock lock(state_->mutex);
        if (!state_->completed) {
            state_->continuation = std::move(continuation);
            return;
        }
        lock.unlock();
        continuation(*this);
    }
    void wait() const {
        if (!state_) return;
        std::unique_lock lock(state_->mutex);
        state_->finished.wait(lock, [&] { return state_->continuationDone; });
    }

    // Runs work on a new thread; the thread finishes the task, then runs the continuation.
    static Task start(std::function<T()> work) {
        Task task;
        task.state_ = std::make_shared<State>();
        std::thread([state = task.state_, work = std::move(work)] {
            T value = work();
            std::function<void(const Task&)> continuation;
            {
                std::lock_guard lock(state->mutex);
                state->result = value;
                state->completed = true;
                continuation = std::move(state->continuation);
            }
            Task self;
            self.state_ = state;
            if (continuation) continuation(self);
            {
                std::lock_guard lock(state->mutex);
                state->continuationDone = true;
            }
            state->finished.notify_all();
        }).detach();
        return task;
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable finished;
        bool completed = false;
        bool continuationDone = false;
        T result{};
        std::function<void(const Task&)> continuation;
    };
    std::shared_ptr<State> state_;
};
}  // namespace tarla
