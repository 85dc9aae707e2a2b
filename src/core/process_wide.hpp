// The process-wide objects' pattern: one instance of T for the whole
// program, reached through Instance() and created on first use, never
// destroyed while the game runs. Creation is thread-safe by a double-checked
// lock: test, take the class-wide lock syncRoot, test again, create; once the
// instance exists, Instance() takes no lock.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace velmora {

template <class T>
class ProcessWide {
  public:
    // `create` makes the instance (returning std::unique_ptr<T>); it runs
    // once, under the lock, on the first call.
    template <class Create>
    static T& Instance(Create&& create) {
        if (T* existing = instance.load(std::memory_order_acquire)) {
            return *existing;
        }
        std::lock_guard lock(syncRoot);
        if (T* existing = instance.load(std::memory_order_relaxed)) {
            return *existing;
        }
        std::unique_ptr<T> created = create();
        instance.store(created.get(), std::memory_order_release);
        return *created.release();
    }

    // Drops the instance, so that the next Instance() creates it afresh (tests).
    static void Reset() {
        std::lock_guard lock(syncRoot);
        delete instance.exchange(nullptr);
    }

  private:
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex syncRoot;
};

}  // namespace velmora
