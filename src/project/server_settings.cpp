// The connection block's defaults and its PS* vocabulary: names resolved to a field id once,
// then one switch for setting and one for answering.
#include "project/server_settings.h"

#include <array>

#include "objects/property_name_index.h"
#include "util/global.h"

namespace {

enum class Field {
    CommunicationType,
    TimeOut,
    TimeOutConnect,
    Ping,
    Node,
    Node2,
    PanelPort,
    Port,
    PanelPort2,
    Port2,
    NodeRedundancy,
    HTTPServer,
    HTTPServer2,
    HTTPRedundancy,
    HTTPUser,
    HTTPPwd,
    kCount
};

constexpr auto kNames = objects::MakeNameIndex<Field>({{Field::CommunicationType, u"PSCommunicationType"},
                                                       {Field::TimeOut, u"PSTimeOut"},
                                                       {Field::TimeOutConnect, u"PSTimeOutConnect"},
                                                       {Field::Ping, u"PSPing"},
                                                       {Field::Node, u"PSNode"},
                                                       {Field::Node2, u"PSNode2"},
                                                       {Field::PanelPort, u"PSPanelPort"},
                                                       {Field::Port, u"PSPort"},
                                                       {Field::PanelPort2, u"PSPanelPort2"},
                                                       {Field::Port2, u"PSPort2"},
                                                       {Field::NodeRedundancy, u"PSNodeRedundancy"},
                                                       {Field::HTTPServer, u"PSHTTPServer"},
                                                       {Field::HTTPServer2, u"PSHTTPServer2"},
                                                       {Field::HTTPRedundancy, u"PSHTTPRedundancy"},
                                                       {Field::HTTPUser, u"PSHTTPUser"},
                                                       {Field::HTTPPwd, u"PSHTTPPwd"}});
static_assert(kNames.Find(u"PSHTTPPwd") == static_cast<int>(Field::HTTPPwd));

Field FindField(std::u16string_view name) {
    const int id = kNames.Find(name);
    return id < 0 ? Field::kCount : static_cast<Field>(id);
}

// Entry i of a list; the lists always hold two, but a block filled elsewhere may hold fewer.
SERVERLIST::ENTRY& EntryAt(SERVERLIST& list, size_t i) {
    if (list.entries.size() <= i) list.entries.resize(i + 1);
    return list.entries[i];
}

const SERVERLIST::ENTRY* EntryAt(const SERVERLIST& list, size_t i) {
    return i < list.entries.size() ? &list.entries[i] : nullptr;
}

}  // namespace

SERVERSETTINGS::SERVERSETTINGS() {
    nodes.entries.assign(2, SERVERLIST::ENTRY{{}, static_cast<uint32_t>(kDefaultPanelPort)});
    httpServers.entries.assign(2, SERVERLIST::ENTRY{{}, 0});
}

bool SERVERSETTINGS::IsServerSettingName(std::u16string_view name) { return FindField(name) != Field::kCount; }

bool SERVERSETTINGS::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    const auto text = [&] { return value.GetText(0); };
    const auto integer = [&] { return CQGlobal::DoubleToLong(value.GetNumber(0)); };
    const auto flag = [&] { return value.GetBool(0) != 0 ? 1u : 0u; };
    // Ports take the signed conversion and keep its bits, as the field is unsigned.
    const auto port = [&] { return static_cast<uint32_t>(integer()); };
    switch (FindField(name)) {
        case Field::CommunicationType:
            communicationType =
                CQGlobal::FindInCommaList(std::u16string_view(kCommunicationTypeChoices), text().view(), 0);
            return true;
        case Field::TimeOut:
            timeOut = integer();
            return true;
        case Field::TimeOutConnect:
            connectTimeOut = integer();
            return true;
        case Field::Ping:
            ping = flag();
            return true;
        case Field::Node:
            EntryAt(nodes, 0).name = text();
            return true;
        case Field::Node2:
            EntryAt(nodes, 1).name = text();
            return true;
        case Field::PanelPort:
        case Field::Port:
            EntryAt(nodes, 0).port = port();
            return true;
        case Field::PanelPort2:
        case Field::Port2:
            EntryAt(nodes, 1).port = port();
            return true;
        case Field::NodeRedundancy:
            nodes.failOver = flag();
            return true;
        case Field::HTTPServer:
            EntryAt(httpServers, 0).name = text();
            return true;
        case Field::HTTPServer2:
            EntryAt(httpServers, 1).name = text();
            return true;
        case Field::HTTPRedundancy:
            httpServers.failOver = flag();
            return true;
        case Field::HTTPUser:
            httpServers.text1 = text();
            return true;
        case Field::HTTPPwd:
            httpServers.text2 = text();
            return true;
        case Field::kCount:
            break;
    }
    return false;
}

bool SERVERSETTINGS::GetPropertyByName(std::u16string_view name, CNValue& value) const {
    const auto name0 = [&](const SERVERLIST& list, size_t i) {
        const SERVERLIST::ENTRY* entry = EntryAt(list, i);
        value.SetString(entry ? entry->name.view() : std::u16string_view());
    };
    const auto port0 = [&](size_t i) {
        const SERVERLIST::ENTRY* entry = EntryAt(nodes, i);
        value.SetNumber(entry ? static_cast<double>(entry->port) : 0.0);
    };
    switch (FindField(name)) {
        case Field::CommunicationType:
            value.SetString(CQGlobal::GetCommaListItem(kCommunicationTypeChoices, communicationType).view());
            return true;
        case Field::TimeOut:
            value.SetNumber(timeOut);
            return true;
        case Field::TimeOutConnect:
            value.SetNumber(connectTimeOut);
            return true;
        case Field::Ping:
            value.SetBool(ping != 0);
            return true;
        case Field::Node:
            name0(nodes, 0);
            return true;
        case Field::Node2:
            name0(nodes, 1);
            return true;
        case Field::PanelPort:
        case Field::Port:
            port0(0);
            return true;
        case Field::PanelPort2:
        case Field::Port2:
            port0(1);
            return true;
        case Field::NodeRedundancy:
            value.SetBool(nodes.failOver != 0);
            return true;
        case Field::HTTPServer:
            name0(httpServers, 0);
            return true;
        case Field::HTTPServer2:
            name0(httpServers, 1);
            return true;
        case Field::HTTPRedundancy:
            value.SetBool(httpServers.failOver != 0);
            return true;
        case Field::HTTPUser:
            value.SetString(httpServers.text1.view());
            return true;
        case Field::HTTPPwd:
            value.SetString(httpServers.text2.view());
            return true;
        case Field::kCount:
            break;
    }
    return false;
}
