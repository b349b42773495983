#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace netrel {

// Objects lent to the threads of a parallel loop, one a thread at a time: each thread's room
// for its work, made beforehand on the calling thread, so that the threads allocate nothing
// (an allocation on a worker may reach for memory in a way that stalls the others).
template <typename T>
class ObjectPool {
  public:
    // Holds a pooled object until it goes out of scope, then gives it back.
    class Lease {
      public:
        Lease(ObjectPool& pool, std::unique_ptr<T> object)
            : pool_(pool), object_(std::move(object)) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.give(std::move(object_)); }

        T& operator*() const { return *object_; }
        T* operator->() const { return object_.get(); }

      private:
        ObjectPool& pool_;
        std::unique_ptr<T> object_;
    };

    // `count` objects made by make() now; should more threads ask at once, more are made.
    ObjectPool(int count, std::function<std::unique_ptr<T>()> make) : make_(std::move(make)) {
        for (int i = 0; i < count; ++i)
            free_.push_back(make_());
    }

    Lease take() {
        const std::lock_guard lock(lock_);
        if (free_.empty())
            return Lease(*this, make_());
        std::unique_ptr<T> object = std::move(free_.back());
        free_.pop_back();
        return Lease(*this, std::move(object));
    }

  private:
    void give(std::unique_ptr<T> object) {
        const std::lock_guard lock(lock_);
        free_.push_back(std::move(object));
    }

    std::function<std::unique_ptr<T>()> make_;
    std::mutex lock_;
    std::vector<std::unique_ptr<T>> free_;
};

}  // namespace netrel
