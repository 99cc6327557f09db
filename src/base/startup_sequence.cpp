// Runs the start-up steps stage by stage and undoes them in reverse.
#include "base/startup_sequence.h"

#include <algorithm>

namespace base {

bool StartupSequence::Add(StartupStage stage, std::string name, Action build, Action tearDown) {
    if (m_ran || !build) return false;
    m_steps.push_back({stage, std::move(name), std::move(build), std::move(tearDown)});
    return true;
}

std::vector<const StartupSequence::Step*> StartupSequence::Ordered() const {
    std::vector<const Step*> ordered;
    ordered.reserve(m_steps.size());
    for (const Step& step : m_steps) ordered.push_back(&step);
    // Stable: within a stage the steps keep the order they were added in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Step* a, const Step* b) { return a->stage < b->stage; });
    return ordered;
}

bool StartupSequence::Run() {
    if (m_ran) return false;
    m_ran = true;
    m_builtOrder = Ordered();
    for (const Step* step : m_builtOrder) {
        step->build();
        ++m_built;
    }
    return true;
}

void StartupSequence::Shutdown() {
    while (m_built > 0) {
        const Step* step = m_builtOrder[--m_built];
        if (step->tearDown) step->tearDown();
    }
    m_builtOrder.clear();
}

std::vector<std::string> StartupSequence::GetOrder() const {
    std::vector<std::string> names;
    for (const Step* step : Ordered()) names.push_back(step->name);
    return names;
}

}  // namespace base
