// Weak references between scene objects and components: a Ref reads as empty
// once its target has been destroyed, so a component never follows a
// dangling pointer to an object of another part of the scene.
#pragma once

#include <memory>

namespace engine {

// Shared by an object and every Ref to it; cleared when the object dies.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: an empty reference
    Ref(T* target) {        // NOLINT: a reference is made from what it refers to
        if (target != nullptr) {
            ptr_ = target;
            life_ = target->lifeToken();
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT

    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT: upcast

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace engine
