/*
 * Hands out the installed test seam if any, else one real dialog implementation made on first use.
 */
#include "platform/ui/Prompts.h"

#include "platform/ui/DialogPrompts.h"

#include <utility>

namespace {
Prompts* g_prompts = nullptr;
} // namespace

Prompts::~Prompts() = default;

Prompts& prompts() {
    if (g_prompts)
        return *g_prompts;
    static DialogPrompts real;
    return real;
}

Prompts* setPrompts(Prompts* p) {
    return std::exchange(g_prompts, p);
}
