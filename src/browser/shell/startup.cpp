// The application's start-up steps that decide something, kept apart from the frame so that each
// can be tested alone.
#include "browser/shell/startup.h"

#include <chrono>
#include <thread>

#include "browser/shell/command_line.h"
#include "platform/instance_lock.h"
#include "platform/string_format.h"

namespace browser {

using platform::String;

bool CheckInstanceLimit(const String& instanceName, int32_t maximum, std::unique_ptr<platform::InstanceLock>& manager,
                        const std::string& baseFolder) {
    manager.reset();
    if (maximum <= 0) return true;
    auto lock = std::make_unique<platform::InstanceLock>(baseFolder);
    const int running = lock->Register(String(kInstanceLimitPrefix) + instanceName);
    // Without a registration there is nothing to count: the instance runs.
    if (running == 0) return true;
    if (running > maximum) {
        lock->AskFirstOtherToFront();
        return false;
    }
    manager = std::move(lock);
    return true;
}

bool WaitStartupTime(int32_t milliseconds) {
    if (milliseconds <= 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return true;
}

bool MayEnterRecentList(const String& path, bool noRecentFile) {
    if (noRecentFile) return false;
    return path.Find(u"OperationRunTempXML.xml") < 0 && path.Find(u"http://") < 0 && path.Find(u"https://") < 0;
}

StartupLoginRequest GetStartupLoginRequest(const StartupSettings& settings) {
    StartupLoginRequest request;
    if (settings.m_bHidden || settings.m_strLogin.IsEmpty()) return request;
    if (settings.m_strLogin == u"[dialog]") {
        request.kind = StartupLoginRequest::Kind::Dialog;
    } else {
        request.kind = StartupLoginRequest::Kind::Address;
        request.address = u"login://" + settings.m_strLogin;
    }
    return request;
}

String GetAboutVersionLine() {
    String line = platform::Format(u"%s%s Rev%s", String(u"Trellane6 Browser"), String(), String(u"12.1"));
    line += sizeof(void*) == 8 ? u" (64bit)" : u" (32bit)";
    return line;
}

String GetAboutNoticeLine() { return u"Copyright (C) Quillmore. All rights reserved."; }

}  // namespace browser
