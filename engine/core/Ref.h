#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to a scene object or component: it tests as none once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), lifetime(target ? target->LifetimeToken() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    // True while the target lives.
    explicit operator bool() const { return ptr && lifetime && lifetime->alive; }
    // The target, or nullptr once it is destroyed.
    T* Get() const { return *this ? ptr : nullptr; }
    T* operator->() const
    {
        assert(*this && "use of a reference whose object is gone");
        return ptr;
    }
    T& operator*() const { return *operator->(); }

    // Two references are equal when they name the same live target; all dead references equal none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* ptr = nullptr;
    std::shared_ptr<Lifetime> lifetime;
};

} // namespace engine
