#pragma once
// Non-owning references to scene objects and components that know when their
// target is gone. Anything that outlives a frame (tweens, timed work, callbacks
// held by services) keeps a Ref instead of a raw pointer.
#include <memory>

namespace eng {

// Shared between a target and every Ref to it; cleared when the target dies.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr, std::shared_ptr<LifeToken> token) : ptr_(ptr), token_(std::move(token)) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.rawUnchecked()), token_(o.token()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    T* rawUnchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// Makes a Ref to anything that has lifeToken() (scene objects, components).
template <class T>
Ref<T> refTo(T* p) {
    return p ? Ref<T>(p, p->lifeToken()) : Ref<T>();
}

}  // namespace eng
