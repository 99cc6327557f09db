// The inert defaults of CNPLoginServer: every operation succeeds and does nothing, the state
// is "not wanted" and there is no error text. Implementations override what they carry.
#include "net/login_server.h"

bool CNPLoginServer::Login(uint32_t, CONNECTSETTINGS*, std::u16string_view, std::u16string_view, bool, uint32_t*,
                           bool) {
    return true;
}
bool CNPLoginServer::LoginEx(uint32_t, CONNECTSETTINGS*, std::u16string_view, std::u16string_view, std::u16string_view,
                             bool, uint32_t*, bool) {
    return true;
}
bool CNPLoginServer::Logout() { return true; }
bool CNPLoginServer::IsLoggedIn() const { return true; }
platform::String CNPLoginServer::GetAddress() { return platform::String(); }

bool CNPLoginServer::GetServerTime(platform::OleDate&) { return true; }
bool CNPLoginServer::SetServerTime(const platform::OleDate&) { return true; }
bool CNPLoginServer::ReloadServer() { return true; }
bool CNPLoginServer::SaveServerFile(std::u16string_view) { return true; }
bool CNPLoginServer::GetLoginUser(CNLoginUserList&) { return true; }
bool CNPLoginServer::AddLoginUser(const CNLoginUserList&) { return true; }
bool CNPLoginServer::DelLoginUser(const CNLoginUserList&) { return true; }
bool CNPLoginServer::SetLoginPassword(const CNLoginUserList&) { return true; }
bool CNPLoginServer::AddReferenceCounter(std::u16string_view, uint32_t, uint32_t&) { return true; }
bool CNPLoginServer::SendMail(const SENDMAIL&) { return true; }
bool CNPLoginServer::ReleaseReferenceCounter(std::u16string_view, uint32_t&) { return true; }
bool CNPLoginServer::GetReferenceCounter(std::u16string_view, uint32_t&, uint32_t&) { return true; }
bool CNPLoginServer::CreateSnapshotStructureTag(uint32_t, std::u16string_view, std::u16string_view, std::u16string_view,
                                                std::u16string_view, const CNValue&, uint32_t&) {
    return true;
}
bool CNPLoginServer::SortSnapshotStructureTag(const CNValue&, const CNValue&) { return true; }
bool CNPLoginServer::GetSnapshotStructureTagValue(uint32_t, uint32_t, const CNValue&, CNValue&, CNValue&) {
    return true;
}
bool CNPLoginServer::CreateSnapshotStructureTagMember(uint32_t, std::u16string_view, std::u16string_view,
                                                      std::u16string_view, std::u16string_view, const CNValue&,
                                                      uint32_t&) {
    return true;
}
bool CNPLoginServer::SortSnapshotStructureTagMember(const CNValue&, const CNValue&) { return true; }
bool CNPLoginServer::GetSnapshotStructureTagMemberValue(uint32_t, uint32_t, const CNValue&, CNValue&, CNValue&) {
    return true;
}
bool CNPLoginServer::FilterStructureTagName(uint32_t, std::u16string_view, std::u16string_view, std::u16string_view,
                                            std::u16string_view, CNValue&) {
    return true;
}
bool CNPLoginServer::FilterStructureTagValue(uint32_t, std::u16string_view, std::u16string_view, std::u16string_view,
                                             std::u16string_view, const CNValue&, CNValue&, CNValue&) {
    return true;
}
bool CNPLoginServer::GetStructureMemberProperty(std::u16string_view, const CNValue&, CNValue&) { return true; }
bool CNPLoginServer::GetStructureTagValue(const CNValue&, const CNValue&, CNValue&) { return true; }
bool CNPLoginServer::GetStructureTagBindScript(const CNValue&, CNValue&) { return true; }
bool CNPLoginServer::SetStructureTagBindScript(const CNValue&, const CNValue&) { return true; }
bool CNPLoginServer::GetDriverTagParam(const CNValue&, CNValue&) { return true; }
bool CNPLoginServer::GetChildTags(uint32_t, uint32_t, std::u16string_view, std::u16string_view, const CNValue&,
                                  const CNValue&, CNValue&, CNValue&, uint32_t&) {
    return true;
}
bool CNPLoginServer::SearchTags(uint32_t, uint32_t, std::u16string_view, std::u16string_view, const CNValue&,
                                const CNValue&, CNValue&, uint32_t&) {
    return true;
}
bool CNPLoginServer::SearchRelatedInfo(uint32_t, uint32_t, std::u16string_view, std::u16string_view, const CNValue&,
                                       CNValue&, uint32_t&) {
    return true;
}

void CNPLoginServer::DeliverQueuedEvents() {}
platform::String CNPLoginServer::GetLastError() const { return platform::String(); }
int32_t CNPLoginServer::GetLoginState() const { return kStateNotWanted; }

bool CNPLoginServer::GetServerVersion(platform::String&) { return true; }
bool CNPLoginServer::GetLatestBrowser(std::u16string_view, platform::String&) { return true; }
bool CNPLoginServer::GetBrowserFile(std::u16string_view, std::u16string_view, int32_t, platform::SystemTime&, uint32_t&,
                                    int32_t&) {
    return true;
}
bool CNPLoginServer::GetDirectLoginProjectInfo(platform::String&, platform::SystemTime&) { return true; }
bool CNPLoginServer::SendFile(std::u16string_view, std::u16string_view, std::u16string_view) { return true; }
bool CNPLoginServer::ReceiveFile(std::u16string_view, std::u16string_view, std::u16string_view) { return true; }
bool CNPLoginServer::ServerBrowseFolder(std::u16string_view, std::u16string_view, std::u16string_view,
                                        std::vector<platform::String>&, std::vector<platform::String>&) {
    return true;
}
bool CNPLoginServer::ServerDeleteFile(std::u16string_view, std::u16string_view) { return true; }
bool CNPLoginServer::ServerDeleteFolder(std::u16string_view, std::u16string_view) { return true; }
bool CNPLoginServer::GetActionNames(std::u16string_view, std::u16string_view, CNValue&) { return true; }
bool CNPLoginServer::Test(const CNValue&, CNValue&) { return true; }
