#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace corvena {

// The one place where a failure that no screen handled is shown to the user. Every UI
// entry point ends here: slots and timers are connected through Slot, event handlers run
// their work under Run, and GuardedApplication catches what is left. A failure is caught
// before it reaches Qt's frames, which are built without exception cleanups.
namespace ErrorGuard {

// Shows the failure in the application's default error box (the platform's error dialog):
// its own text for a user or database error, the exception's text for anything else.
void Show(const std::exception_ptr& failure);

// Runs `work`; a failure is shown and false returned.
bool Run(const std::function<void()>& work);

namespace detail {

// Calls `f` with the longest leading part of the signal's arguments it accepts, as Qt
// does for a slot that takes fewer arguments than the signal sends.
template <std::size_t N, typename F, typename... Args>
void CallWithLeading(F& f, Args&... args) {
    auto all = std::forward_as_tuple(args...);
    constexpr bool accepts = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F&, std::tuple_element_t<I, std::tuple<Args&...>>...>;
    }
    (std::make_index_sequence<N>{});
    if constexpr (accepts) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(f, std::get<I>(all)...);
        }
        (std::make_index_sequence<N>{});
    } else if constexpr (N > 0) {
        CallWithLeading<N - 1>(f, args...);
    } else {
        static_assert(N > 0, "the slot accepts none of the signal's arguments");
    }
}

}  // namespace detail

// A slot that runs `f` under Run: what f throws is shown and never reaches Qt. f gets the
// signal's arguments when it accepts them.
template <typename F>
auto Slot(F f) {
    return [f = std::move(f)](auto&&... args) mutable noexcept -> void {
        try {
            Run([&] { detail::CallWithLeading<sizeof...(args)>(f, args...); });
        } catch (...) {
            // Run shows every failure; only building its call can fail here.
        }
    };
}

// A slot that calls `member` on `object`.
template <typename Object, typename Member>
auto Slot(Object* object, Member member) {
    return Slot([object, member](auto&... args) -> decltype(std::invoke(member, object, args...)) {
        return std::invoke(member, object, args...);
    });
}

}  // namespace ErrorGuard

}  // namespace corvena
