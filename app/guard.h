#pragma once
// No exception ever crosses the Qt event loop: every widget handler and timer runs inside run_guarded,
// which stops the handler at the failing step, writes what was being done to standard error, and lets
// the window go on.

#include <exception>
#include <type_traits>
#include <utility>

#include <QObject>

#include "app/diagnostic.h"

namespace plumaro {

template <class Action> void run_guarded(const char* what, Action&& action) noexcept {
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& failure) {
        diagnostic(what, " failed: ", failure.what());
    } catch (...) {
        diagnostic(what, " failed with an unknown error");
    }
}

namespace detail {
// Calls the handler with the signal's arguments when it takes them, else with none. A template of its own
// so that both calls depend on its parameters: only the one chosen is ever instantiated.
template <class Handler, class... Arguments> void call_handler(Handler& handler, Arguments&... arguments) {
    if constexpr (std::is_invocable_v<Handler&, Arguments&...>)
        handler(arguments...);
    else
        handler();
}
} // namespace detail

// QObject::connect with the handler (which may ignore the signal's arguments) wrapped in run_guarded;
// `context` ends the connection when destroyed.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connect_guarded(Sender* sender, Signal signal, const QObject* context,
                                        const char* what, Handler handler) {
    return QObject::connect(sender, signal, context,
                            [what, handler = std::move(handler)](auto&&... arguments) mutable {
                                run_guarded(what, [&] { detail::call_handler(handler, arguments...); });
                            });
}

} // namespace plumaro
