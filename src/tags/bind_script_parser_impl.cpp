// The life of a compiled bind expression's names: resolving them through the connection point
// at Start, refreshing and releasing them, and listing them. Not here: compiling
// (bind_compiler.cpp) or evaluating (bind_evaluator.cpp).
#include "tags/bind_script_parser_impl.h"

CNBindScriptParserImpl::~CNBindScriptParserImpl() { ReleaseAll(0); }

bool CNBindScriptParserImpl::ReleaseAll(int32_t argument) {
    bool ok = true;
    ConnectionPoint* point = GetConnectionPoint();
    for (auto& [name, entry] : m_references) {
        if (entry.handle == 0) continue;
        if (point && !point->Release(GetThis(), entry.handle, argument)) ok = false;
        entry.handle = 0;
    }
    ForgetKeptHandles();
    return ok;
}

bool CNBindScriptParserImpl::Start(int32_t argument) {
    m_started = false;
    if (!m_parsed) return false;
    ConnectionPoint* point = GetConnectionPoint();
    for (auto& [name, entry] : m_references) {
        // Started again after a new Parse: the old handle goes first, so nothing is subscribed twice.
        if (entry.handle != 0) {
            if (point) point->Release(GetThis(), entry.handle, argument);
            entry.handle = 0;
        }
        Handle handle = 0;
        if (!point || !point->Resolve(GetThis(), name.Get(), entry.readCount > 0, handle, argument)) {
            // The owner deletes a parser that did not start; what it resolved must not outlive it.
            ReleaseAll(argument);
            return false;
        }
        entry.handle = handle;
    }
    ForgetKeptHandles();
    m_started = true;
    return true;
}

bool CNBindScriptParserImpl::Stop(int32_t argument) {
    if (!m_parsed || !m_started) return false;
    const bool ok = ReleaseAll(argument);
    m_references.clear();
    ForgetKeptHandles();
    m_started = false;
    return ok;
}

void CNBindScriptParserImpl::GetReferenceNames(std::vector<platform::String>& names) {
    for (const auto& [name, entry] : m_references) names.push_back(name.Get());
}
