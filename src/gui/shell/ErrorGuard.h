#pragma once

#include <exception>
#include <functional>

namespace corvena {

// The one place where a failure that no screen handled is shown to the user. Every UI
// entry point ends here (GuardedApplication catches what event handlers, slots, timers
// and event filters throw), so nothing thrown can end the program.
namespace ErrorGuard {

// Shows the failure in the application's default error box (the platform's error dialog):
// its own text for a user or database error, the exception's text for anything else.
void Show(const std::exception_ptr& failure);

// Runs `work`; a failure is shown and false returned.
bool Run(const std::function<void()>& work);

}  // namespace ErrorGuard

}  // namespace corvena
