// CNPLoginServer: the interface of the panel server's login connection as the project browser,
// the root methods and the login file see it: login, login state and its owner callback, and
// the general server functions carried on the same connection. Every body here is the inert
// default (success, nothing done); the working implementation is CNLoginStub (login_stub.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/string.h"

class CNValue;
class CNLoginUserList;
struct CONNECTSETTINGS;

namespace platform {
class OleDate;
struct SystemTime;
}  // namespace platform

class CNPLoginServer {
public:
    // Login states as GetLoginState answers them.
    static constexpr int32_t kStateNotWanted = 0;     // login not wanted
    static constexpr int32_t kStateNotConnected = 1;  // wanted, the transport is not connected
    static constexpr int32_t kStateConnected = 2;     // connected, not logged in
    static constexpr int32_t kStateLoggedIn = 3;      // connected and logged in

    // Implemented by the stub's owner; called on the owner's thread by DeliverQueuedEvents.
    class ConnectionPoint {
    public:
        virtual ~ConnectionPoint() = default;
        // state 2 logged in, 1 connection lost or login failed while still wanted, 0 logged out;
        // userLevel is the stub's user level when the change happened. The default does nothing.
        virtual void OnLoginStateChanged(int32_t state, uint32_t userLevel) {
            (void)state;
            (void)userLevel;
        }
    };

    // The 19 arguments of SendMail, in wire order: six texts, four numbers, seven texts, two
    // numbers. Their meaning is the server's.
    struct SENDMAIL {
        std::array<platform::String, 6> texts1;
        std::array<uint32_t, 4> numbers1{};
        std::array<platform::String, 7> texts2;
        std::array<uint32_t, 2> numbers2{};
    };

    CNPLoginServer() = default;
    CNPLoginServer(const CNPLoginServer&) = delete;
    CNPLoginServer& operator=(const CNPLoginServer&) = delete;

    // The owner; null after construction. Set once, right after creation.
    void SetOwner(ConnectionPoint* owner) { m_owner = owner; }
    ConnectionPoint* GetOwner() const { return m_owner; }

    // ---- Login (the remote functions follow in the order the server's interface lists them).
    // Each returns false on failure with the reason in GetLastError; outputs are written only on
    // success unless a function says otherwise.

    // Logs in with user and password (the project text of an earlier LoginEx stays). settings is
    // not copied: the caller keeps it and its server lists alive while the stub exists.
    virtual bool Login(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user,
                       std::u16string_view password, bool keepLogin, uint32_t* userLevel, bool failOver);
    // As Login, with the project text.
    virtual bool LoginEx(uint32_t loginNumber, CONNECTSETTINGS* settings, std::u16string_view user,
                         std::u16string_view password, std::u16string_view project, bool keepLogin, uint32_t* userLevel,
                         bool failOver);
    // Always true.
    virtual bool Logout();
    virtual bool IsLoggedIn() const;
    // The server address connected last; empty before any connection.
    virtual platform::String GetAddress();

    // The server's time as a local date-time.
    virtual bool GetServerTime(platform::OleDate& dateTime);
    // Sets the server's time from a local date-time (milliseconds dropped).
    virtual bool SetServerTime(const platform::OleDate& dateTime);
    virtual bool ReloadServer();
    virtual bool SaveServerFile(std::u16string_view text);
    // Appends the server's users to list (names already listed are skipped).
    virtual bool GetLoginUser(CNLoginUserList& list);
    virtual bool AddLoginUser(const CNLoginUserList& list);
    virtual bool DelLoginUser(const CNLoginUserList& list);
    virtual bool SetLoginPassword(const CNLoginUserList& list);
    virtual bool AddReferenceCounter(std::u16string_view name, uint32_t count, uint32_t& flag);
    virtual bool SendMail(const SENDMAIL& mail);
    virtual bool ReleaseReferenceCounter(std::u16string_view name, uint32_t& flag);
    // The reply's first number goes to outB, its second to outA.
    virtual bool GetReferenceCounter(std::u16string_view name, uint32_t& outA, uint32_t& outB);
    virtual bool CreateSnapshotStructureTag(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                            std::u16string_view s3, std::u16string_view s4, const CNValue& value,
                                            uint32_t& out);
    virtual bool SortSnapshotStructureTag(const CNValue& a, const CNValue& b);
    virtual bool GetSnapshotStructureTagValue(uint32_t a, uint32_t b, const CNValue& c, CNValue& outA, CNValue& outB);
    virtual bool CreateSnapshotStructureTagMember(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                                  std::u16string_view s3, std::u16string_view s4, const CNValue& value,
                                                  uint32_t& out);
    virtual bool SortSnapshotStructureTagMember(const CNValue& a, const CNValue& b);
    virtual bool GetSnapshotStructureTagMemberValue(uint32_t a, uint32_t b, const CNValue& c, CNValue& outA,
                                                    CNValue& outB);
    virtual bool FilterStructureTagName(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                        std::u16string_view s3, std::u16string_view s4, CNValue& out);
    virtual bool FilterStructureTagValue(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                         std::u16string_view s3, std::u16string_view s4, const CNValue& value,
                                         CNValue& outA, CNValue& outB);
    virtual bool GetStructureMemberProperty(std::u16string_view text, const CNValue& value, CNValue& out);
    virtual bool GetStructureTagValue(const CNValue& tag, const CNValue& member, CNValue& out);
    virtual bool GetStructureTagBindScript(const CNValue& a, CNValue& out);
    virtual bool SetStructureTagBindScript(const CNValue& a, const CNValue& b);
    virtual bool GetDriverTagParam(const CNValue& a, CNValue& out);
    // The tag-search functions: at most maxCount results from startIndex on; more gets the
    // server's flag that there were more than maxCount.
    virtual bool GetChildTags(uint32_t maxCount, uint32_t startIndex, std::u16string_view type,
                              std::u16string_view tagPath, const CNValue& excludedPath, const CNValue& properties,
                              CNValue& result, CNValue& resultTypes, uint32_t& more);
    virtual bool SearchTags(uint32_t maxCount, uint32_t startIndex, std::u16string_view type,
                            std::u16string_view filter, const CNValue& excludedPath, const CNValue& properties,
                            CNValue& result, uint32_t& more);
    // kind: "all" or "modifiedTime" as the root methods pass it.
    virtual bool SearchRelatedInfo(uint32_t maxCount, uint32_t startIndex, std::u16string_view kind,
                                   std::u16string_view filter, const CNValue& request, CNValue& result, uint32_t& more);

    // ---- Events, errors, state and lifetime.

    // Hands the queued login-state events to the owner, oldest first; nothing without an owner.
    virtual void DeliverQueuedEvents();
    // The text of the last failure (a copy); empty when there was none.
    virtual platform::String GetLastError() const;
    // kStateNotWanted .. kStateLoggedIn.
    virtual int32_t GetLoginState() const;
    // Destroys and frees the object.
    virtual void Delete() = 0;

    // ---- More remote functions.

    // The server's version text (for example a product name, a blank and a version).
    virtual bool GetServerVersion(platform::String& version);
    // Writes the newest browser program to localPath; fileName gets its name on the server.
    virtual bool GetLatestBrowser(std::u16string_view localPath, platform::String& fileName);
    // Fetches fileName to localPath unless the caller's copy, stamped with time (local time), is
    // current. status is set on every path: 0 success (also when current), 1 the server does not
    // have the file, 2 any other failure. unchanged gets the server's "current" flag on success.
    virtual bool GetBrowserFile(std::u16string_view fileName, std::u16string_view localPath, int32_t mode,
                                platform::SystemTime& time, uint32_t& unchanged, int32_t& status);
    virtual bool GetDirectLoginProjectInfo(platform::String& text, platform::SystemTime& time);
    // Sends the whole file at localPath between the texts a and c.
    virtual bool SendFile(std::u16string_view a, std::u16string_view localPath, std::u16string_view c);
    // Writes the server's file named by a and b to localPath.
    virtual bool ReceiveFile(std::u16string_view a, std::u16string_view b, std::u16string_view localPath);
    // Appends the two name lists of the reply to folders and files.
    virtual bool ServerBrowseFolder(std::u16string_view a, std::u16string_view b, std::u16string_view c,
                                    std::vector<platform::String>& listA, std::vector<platform::String>& listB);
    virtual bool ServerDeleteFile(std::u16string_view a, std::u16string_view b);
    virtual bool ServerDeleteFolder(std::u16string_view a, std::u16string_view b);
    // namePattern such as "ALARM%"; the second text is the server's (scripts pass it empty).
    virtual bool GetActionNames(std::u16string_view namePattern, std::u16string_view b, CNValue& out);
    virtual bool Test(const CNValue& value, CNValue& out);

protected:
    // Through Delete only.
    virtual ~CNPLoginServer() = default;

private:
    ConnectionPoint* m_owner = nullptr;
};
