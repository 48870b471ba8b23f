/*
 * Keeps one destroyer for each hardware instance made. They run newest first, either in
 * ResetHardwareInstances under the creation lock or in the registry's destructor at exit.
 */
#include "hw_instances.h"

#include <vector>

namespace hw_detail {

namespace {

struct Registry {
    std::vector<std::function<void()>> destroyers;
    ~Registry()
    {
        while (!destroyers.empty()) {
            // Each destroyer is popped before it runs, so it runs once even if the call adds new
            // entries.
            auto destroy = std::move(destroyers.back());
            destroyers.pop_back();
            destroy();
        }
    }
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

std::recursive_mutex& creationMutex()
{
    static std::recursive_mutex m;
    return m;
}

void registerDestroyer(std::function<void()> destroy)
{
    registry().destroyers.push_back(std::move(destroy));
}

} // namespace hw_detail

void ResetHardwareInstances()
{
    const std::lock_guard lock(hw_detail::creationMutex());
    auto& destroyers = hw_detail::registry().destroyers;
    while (!destroyers.empty()) {
        auto destroy = std::move(destroyers.back());
        destroyers.pop_back();
        destroy();
    }
}
