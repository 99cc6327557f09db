// The connection block on its own: the inherit values that service objects start with, and its
// vocabulary of PS* names.
#include <gtest/gtest.h>

#include "project/server_settings.h"

namespace {

std::optional<platform::String> Read(const SERVERSETTINGS& block, std::u16string_view name) {
    CNValue value;
    if (!block.GetPropertyByName(name, value)) return std::nullopt;
    return value.GetText(0);
}

TEST(ServerSettingsBlock, StartsAtTheInheritValues) {
    const SERVERSETTINGS block;
    const std::pair<std::u16string_view, std::u16string_view> expected[] = {
        {u"PSCommunicationType", u"DEFAULT"},
        {u"PSTimeOut", u"-1"},
        {u"PSTimeOutConnect", u"-1"},
        {u"PSPing", u"F"},
        {u"PSNode", u""},
        {u"PSNode2", u""},
        {u"PSPanelPort", u"6001"},
        {u"PSPort", u"6001"},
        {u"PSPanelPort2", u"6001"},
        {u"PSPort2", u"6001"},
        {u"PSNodeRedundancy", u"F"},
        {u"PSHTTPServer", u""},
        {u"PSHTTPServer2", u""},
        {u"PSHTTPRedundancy", u"F"},
        {u"PSHTTPUser", u""},
        {u"PSHTTPPwd", u""},
    };
    for (const auto& [name, text] : expected) {
        EXPECT_TRUE(SERVERSETTINGS::IsServerSettingName(name));
        EXPECT_EQ(Read(block, name), platform::String(text)) << platform::String(name).ToUtf8();
    }
    EXPECT_EQ(block.httpServers.entries.size(), 2u);
    EXPECT_EQ(block.httpServers.entries[1].port, 0u);
    EXPECT_EQ(block.nodes.currentIndex, 0u);
}

TEST(ServerSettingsBlock, OtherNamesAreNotTheBlocks) {
    SERVERSETTINGS block;
    for (std::u16string_view name : {u"PSLoginPwd", u"PSTagUpdateRate", u"psnode", u""}) {
        EXPECT_FALSE(SERVERSETTINGS::IsServerSettingName(name));
        EXPECT_FALSE(block.SetPropertyByName(name, CNValue(u"x")));
        EXPECT_FALSE(Read(block, name).has_value());
    }
}

TEST(ServerSettingsBlock, SetsEachFieldByItsName) {
    SERVERSETTINGS block;
    ASSERT_TRUE(block.SetPropertyByName(u"PSCommunicationType", CNValue(u"Tcp")));
    ASSERT_TRUE(block.SetPropertyByName(u"PSPing", CNValue(true)));
    ASSERT_TRUE(block.SetPropertyByName(u"PSNodeRedundancy", CNValue(u"T")));
    ASSERT_TRUE(block.SetPropertyByName(u"PSHTTPServer", CNValue(u"http://relay/a")));
    ASSERT_TRUE(block.SetPropertyByName(u"PSPort2", CNValue(6100.0)));
    ASSERT_TRUE(block.SetPropertyByName(u"PSTimeOut", CNValue(1e12)));
    EXPECT_EQ(block.communicationType, 1);
    EXPECT_EQ(block.ping, 1u);
    EXPECT_EQ(block.nodes.failOver, 1u);
    EXPECT_EQ(block.httpServers.entries[0].name, u"http://relay/a");
    EXPECT_EQ(block.nodes.entries[1].port, 6100u);
    EXPECT_EQ(block.timeOut, 0);  // outside 32 bits
}

}  // namespace
