/*
 * Holds the one current Prompts object, a dialog-based one made at first use; Get returns it and
 * Install swaps it.
 */
#include "gui/shell/Prompts.h"

#include "gui/shell/DialogPrompts.h"

namespace corvena {

namespace {
std::unique_ptr<Prompts>& Current() {
    static std::unique_ptr<Prompts> prompts = std::make_unique<DialogPrompts>();
    return prompts;
}
}  // namespace

Prompts& Prompts::Get() {
    return *Current();
}

std::unique_ptr<Prompts> Prompts::Install(std::unique_ptr<Prompts> prompts) {
    // The caller receives ownership of the prompts that were current.
    std::unique_ptr<Prompts> previous = std::move(Current());
    Current() = std::move(prompts);
    return previous;
}

}  // namespace corvena
