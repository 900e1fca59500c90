#pragma once
// A non-owning reference to a callable: two pointers, never allocates. The
// referenced callable must outlive every call made through the reference.
#include <memory>
#include <type_traits>
#include <utility>

namespace arena {

template <typename Signature>
class FunctionRef;

template <typename R, typename... A>
class FunctionRef<R(A...)> {
public:
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef> &&
                                                      std::is_invocable_r_v<R, F&, A...>>>
    FunctionRef(F&& f) noexcept
        : _object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          _call([](void* o, A... a) -> R { return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<A>(a)...); }) {}

    R operator()(A... a) const { return _call(_object, std::forward<A>(a)...); }

private:
    void* _object;
    R (*_call)(void*, A...);
};

} // namespace arena
