// The panel-server settings written on a service object's element: the object answers the PS
// names beside its table, and the load gives it each one the element carries, in document
// order; one its table lists is set with the table, once; an object that lists the server rows
// in its table (the root) reads only those.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "project/server_settings.h"
#include "tree_test_support.h"

namespace {

using namespace tree_test;

// A service object: its table has Name, Text and PSTimeOut; the other PS names are answered
// beside it. With listsServerRows the table carries PSNode too, as the root's does.
class ServiceProbe : public CNPObject {
public:
    explicit ServiceProbe(bool listsServerRows = false) : m_listsServerRows(listsServerRows) {}
    void Destroy() override { delete this; }
    String GetClassName() override { return u"ServiceProbe"; }
    int32_t GetPropertyTableSize() override {
        return static_cast<int32_t>(m_listsServerRows ? std::size(kRootTable) : std::size(kTable));
    }
    const PROPERTYINFO* GetPropertyTable() override { return m_listsServerRows ? kRootTable : kTable; }

    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (CNPObject::SetPropertyByName(name, value)) return true;
        sets.push_back(String(name).ToUtf8() + "=" + value.GetText(0).ToUtf8());
        if (name == u"Text") return true;
        return block.SetPropertyByName(name, value);
    }

    SERVERSETTINGS block;
    std::vector<std::string> sets;

protected:
    ~ServiceProbe() override = default;

private:
    static constexpr PROPERTYINFO kTable[] = {
        {u"Basic", u"Name", objects::PropType::kString, nullptr, 1, 0, 0},
        {u"Text", u"Text", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Server", u"PSTimeOut", objects::PropType::kInteger, nullptr, 1, 1, 0},
    };
    static constexpr PROPERTYINFO kRootTable[] = {
        {u"Basic", u"Name", objects::PropType::kString, nullptr, 1, 0, 0},
        {u"Server", u"PSTimeOut", objects::PropType::kInteger, nullptr, 1, 1, 0},
        {u"Server", u"PSNode", objects::PropType::kString, nullptr, 1, 1, 0},
    };
    bool m_listsServerRows;
};

TEST_F(TreeFixture, AServiceObjectReadsTheServerSettingsOfItsElement) {
    const platform::XmlNode node = Parse(
        u"<OBJ clid='ServiceProbe' Name='db' PSNode='10.0.0.5' PSHTTPServer='http://relay/x' Text='DB'"
        u" PSCommunicationType='http' PSTimeOut='9' PSPort2='7002' PSPanelPort='7001' PSNodeRedundancy='T'"
        u" PSTimeOutConnect='3' PSNode2='10.0.0.6' PSNoSuchName='x' Other='y'/>");
    auto* object = new ServiceProbe;
    project.LoadObjectAttributes(0, node, object, nullptr);
    // The table's rows first (PSTimeOut once), then the others as the element has them.
    EXPECT_EQ((std::vector<std::string>{"Text=DB", "PSTimeOut=9", "PSNode=10.0.0.5", "PSHTTPServer=http://relay/x",
                                        "PSCommunicationType=http", "PSPort2=7002", "PSPanelPort=7001",
                                        "PSNodeRedundancy=T", "PSTimeOutConnect=3", "PSNode2=10.0.0.6"}),
              object->sets);
    const SERVERSETTINGS& b = object->block;
    EXPECT_EQ(b.communicationType, 2);
    EXPECT_EQ(b.timeOut, 9);
    EXPECT_EQ(b.connectTimeOut, 3);
    EXPECT_EQ(b.nodes.entries[0].name.ToUtf8(), "10.0.0.5");
    EXPECT_EQ(b.nodes.entries[0].port, 7001u);
    EXPECT_EQ(b.nodes.entries[1].name.ToUtf8(), "10.0.0.6");
    EXPECT_EQ(b.nodes.entries[1].port, 7002u);
    EXPECT_EQ(b.nodes.failOver, 1u);
    EXPECT_EQ(b.httpServers.entries[0].name.ToUtf8(), "http://relay/x");
    object->Release();
}

TEST_F(TreeFixture, AnObjectListingTheServerRowsInItsTableReadsOnlyThose) {
    const platform::XmlNode node =
        Parse(u"<OBJ clid='ServiceProbe' Name='r' PSHTTPServer='http://relay/x' PSNode='10.0.0.5' PSPort='7001'/>");
    auto* object = new ServiceProbe(true);
    project.LoadObjectAttributes(0, node, object, nullptr);
    EXPECT_EQ((std::vector<std::string>{"PSNode=10.0.0.5"}), object->sets);
    object->Release();
}

}  // namespace
