// CNLoginStub: the client side of the panel server's login over one transport: login with
// fail-over to the next configured server, a keep-alive request every 5 seconds from a thread
// of its own, login-state events queued on any thread and drained by the owner, and the
// general remote functions (their bodies are in login_remote.cpp). The keep-alive waits for the
// server without the stub lock; a call that finds one still waiting after a short grace cuts it
// short and logs in anew over a link of its own, so a slow server never holds up a call for a
// keep-alive's whole time-out. The password travels in the
// "Login" request only; it is never traced nor put into an error text.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>

#include "base/critical.h"
#include "base/thread.h"
#include "net/da_client.h"
#include "net/da_result.h"
#include "net/login_server.h"
#include "net/packet_holder.h"
#include "platform/string.h"

class CNDAPacketCreator;
class CNDAReply;

// One queued login-state change.
struct LOGINEVENT {
    uint32_t state = 0;      // 0 logged out, 1 lost while wanted, 2 logged in
    uint32_t userLevel = 0;  // the stub's user level when it was queued
};

class CNLoginStub final : public CNPLoginServer,
                          public CNDAClient::ClientConnectionPoint,
                          public CQCriticalHandle,
                          public CQThreadStandard {
public:
    // The keep-alive period.
    static constexpr uint32_t kKeepAliveIntervalMs = 5000;
    // The CLIENTINFO client kind of the login connection.
    static constexpr uint8_t kClientKind = 7;

    // A new stub with its keep-alive thread running; null when it or its thread cannot be made.
    static CNLoginStub* Create();

    bool Login(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user, std::u16string_view password,
               bool keepLogin, uint32_t* userLevel, bool failOver) override;
    bool LoginEx(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user,
                 std::u16string_view password, std::u16string_view project, bool keepLogin, uint32_t* userLevel,
                 bool failOver) override;
    bool Logout() override;
    bool IsLoggedIn() const override { return m_loggedIn.load(); }
    platform::String GetAddress() override;

    bool GetServerTime(platform::OleDate& dateTime) override;
    bool SetServerTime(const platform::OleDate& dateTime) override;
    bool ReloadServer() override;
    bool SaveServerFile(std::u16string_view text) override;
    bool GetLoginUser(CNLoginUserList& list) override;
    bool AddLoginUser(const CNLoginUserList& list) override;
    bool DelLoginUser(const CNLoginUserList& list) override;
    bool SetLoginPassword(const CNLoginUserList& list) override;
    bool AddReferenceCounter(std::u16string_view name, uint32_t count, uint32_t& flag) override;
    bool SendMail(const SENDMAIL& mail) override;
    bool ReleaseReferenceCounter(std::u16string_view name, uint32_t& flag) override;
    bool GetReferenceCounter(std::u16string_view name, uint32_t& outA, uint32_t& outB) override;
    bool CreateSnapshotStructureTag(uint32_t a, std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                    std::u16string_view s4, const CNValue& value, uint32_t& out) override;
    bool SortSnapshotStructureTag(const CNValue& a, const CNValue& b) override;
    bool GetSnapshotStructureTagValue(uint32_t a, uint32_t b, const CNValue& c, CNValue& outA, CNValue& outB) override;
    bool CreateSnapshotStructureTagMember(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                          std::u16string_view s3, std::u16string_view s4, const CNValue& value,
                                          uint32_t& out) override;
    bool SortSnapshotStructureTagMember(const CNValue& a, const CNValue& b) override;
    bool GetSnapshotStructureTagMemberValue(uint32_t a, uint32_t b, const CNValue& c, CNValue& outA,
                                            CNValue& outB) override;
    bool FilterStructureTagName(uint32_t a, std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                std::u16string_view s4, CNValue& out) override;
    bool FilterStructureTagValue(uint32_t a, std::u16string_view s1, std::u16string_view s2, std::u16string_view s3,
                                 std::u16string_view s4, const CNValue& value, CNValue& outA, CNValue& outB) override;
    bool GetStructureMemberProperty(std::u16string_view text, const CNValue& value, CNValue& out) override;
    bool GetStructureTagValue(const CNValue& tag, const CNValue& member, CNValue& out) override;
    bool GetStructureTagBindScript(const CNValue& a, CNValue& out) override;
    bool SetStructureTagBindScript(const CNValue& a, const CNValue& b) override;
    bool GetDriverTagParam(const CNValue& a, CNValue& out) override;
    bool GetChildTags(uint32_t maxCount, uint32_t startIndex, std::u16string_view type, std::u16string_view tagPath,
                      const CNValue& excludedPath, const CNValue& properties, CNValue& result, CNValue& resultTypes,
                      uint32_t& more) override;
    bool SearchTags(uint32_t maxCount, uint32_t startIndex, std::u16string_view type, std::u16string_view filter,
                    const CNValue& excludedPath, const CNValue& properties, CNValue& result, uint32_t& more) override;
    bool SearchRelatedInfo(uint32_t maxCount, uint32_t startIndex, std::u16string_view kind, std::u16string_view filter,
                           const CNValue& request, CNValue& result, uint32_t& more) override;

    // Takes the event lock only for each removal, so the owner's handler may call the stub.
    void DeliverQueuedEvents() override;
    platform::String GetLastError() const override;
    int32_t GetLoginState() const override;
    void Delete() override { delete this; }

    bool GetServerVersion(platform::String& version) override;
    bool GetLatestBrowser(std::u16string_view localPath, platform::String& fileName) override;
    bool GetBrowserFile(std::u16string_view fileName, std::u16string_view localPath, int32_t mode,
                        platform::SystemTime& time, uint32_t& unchanged, int32_t& status) override;
    bool GetDirectLoginProjectInfo(platform::String& text, platform::SystemTime& time) override;
    bool SendFile(std::u16string_view a, std::u16string_view localPath, std::u16string_view c) override;
    bool ReceiveFile(std::u16string_view a, std::u16string_view b, std::u16string_view localPath) override;
    bool ServerBrowseFolder(std::u16string_view a, std::u16string_view b, std::u16string_view c,
                            std::vector<platform::String>& listA, std::vector<platform::String>& listB) override;
    bool ServerDeleteFile(std::u16string_view a, std::u16string_view b) override;
    bool ServerDeleteFolder(std::u16string_view a, std::u16string_view b) override;
    bool GetActionNames(std::u16string_view namePattern, std::u16string_view b, CNValue& out) override;
    bool Test(const CNValue& value, CNValue& out) override;

    // Node and port of the server list entry used for the last connect (empty and 0 before).
    platform::String GetNode() const;
    uint32_t GetPort() const;
    // Events queued and not yet delivered.
    size_t GetQueuedEventCount() const;

    // Test seam: the keep-alive period for stubs created afterwards and for the next wait of
    // running ones; 0 restores kKeepAliveIntervalMs.
    static void SetKeepAliveIntervalForTests(uint32_t milliseconds);

private:
    // Whether a reply begins with the u32 success flag (and the error text behind a zero one).
    enum class ReplyFlag { None, Checked };
    // Writes the request's arguments; a failure is the call's error and nothing is sent.
    using ArgumentWriter = std::function<CNDAResult(CNDAPacketCreator&)>;
    // Reads the outputs of an accepted reply; a failure is the call's error.
    using ReplyReader = std::function<CNDAResult(const CNDAReply&)>;

    CNLoginStub();
    ~CNLoginStub() override;

    uint32_t Run() override;

    bool DoLogin(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user,
                 std::u16string_view password, const std::u16string_view* project, bool keepLogin, uint32_t* userLevel,
                 bool failOver);
    // With the stub lock held.
    bool EnsureLogin(bool failOver);
    void ConnectCurrent(CNDAResult& result);
    void StoreCurrentNode();
    bool CloseConnection(bool failOver);
    void SetLoginState(uint32_t state);
    void KeepAlive();
    // With the stub lock held, before the link is used: waits a short grace for a keep-alive in
    // progress, then cuts it short; closes the connection (with fail-over) after a keep-alive
    // that failed. Nothing on the keep-alive thread.
    void TakeLinkFromKeepAlive();
    // The keep-alive's end: the link it left half used, or that failed, is dropped.
    void ReleaseLinkAfterKeepAlive(bool kept);
    // Sends one request with no arguments or those of write, receives and checks its reply;
    // with the stub lock held. With reopen, under the one repeat rule (net/request_exchange.h).
    // False with the result's text on a transport or check failure (the reopen's error when a
    // needed reopen failed).
    bool Exchange(std::u16string_view name, const ArgumentWriter& write, CNDAResult& result,
                  CNPacketHolder& replyHolder, uint8_t& packetId, const std::function<bool()>& reopen = nullptr);
    // The pattern of every remote function: takes the stub lock, needs a wanted login,
    // reconnects without fail-over, exchanges (a connection found dead before the send, or a
    // failed send, logs in again once), checks the flag and reads the outputs.
    bool Call(std::u16string_view name, ReplyFlag flag, const ArgumentWriter& write, const ReplyReader& read);

    void SetLastError(const platform::String& text);

    std::deque<LOGINEVENT> m_events;
    mutable CQCriticalHandle m_eventLock;
    uint32_t m_loginNumber = 0;
    CONNECTSETTINGS* m_settings = nullptr;  // not owned
    platform::String m_node;
    uint32_t m_port = 0;
    uint32_t m_userLevel = 0;
    platform::String m_user;
    platform::String m_password;
    platform::String m_project;
    std::atomic<bool> m_loggedIn{false};
    std::atomic<bool> m_loginWanted{false};
    uint32_t m_lastEventState = 0;
    // Guards the last error alone, so that reading it never waits for a network call.
    mutable CQCriticalHandle m_errorLock;
    platform::String m_lastError;
    std::atomic<CNDAClient*> m_client{nullptr};  // owned
    // The link held by a keep-alive outside the stub lock (taken with the stub lock held, then
    // this mutex; never the other way round).
    std::mutex m_linkMutex;
    std::condition_variable m_linkReleased;
    bool m_keepAliveHoldsLink = false;
    bool m_keepAliveCut = false;
    // A keep-alive failed and dropped the link; the connection is still to be closed under the
    // stub lock (state event, next server) by whoever takes that lock first.
    bool m_keepAliveFailed = false;
};
