// The root's methods for the server, the login and the tags. Each reads its arguments in script
// order, calls the login stub or the tag server suite and turns the outcome into the result:
// false (still handled) on failure or without a stub; too few arguments decline the call.
// Not here: what the server does with a request, or the login state (the project browser's).
#include "browser/root/root_methods_server.h"

#include <vector>

#include "browser/files/login_file.h"
#include "browser/methods/method_args.h"
#include "browser/methods/running_project.h"
#include "browser/root/root_client_browser.h"
#include "browser/root/root_method_ids.h"
#include "builtins/builtin_dispatch.h"
#include "net/login_server.h"
#include "net/login_user_list.h"
#include "objects/bind_tag_server.h"
#include "objects/tag_subscriber.h"
#include "platform/clock.h"
#include "platform/ole_date.h"
#include "util/datetime_literal_ops.h"
#include "util/registry_ops.h"

namespace browser {

namespace {

using platform::String;

constexpr uint32_t kDefaultLoginPort = 6001;

// A method that ran and failed: the result false, still handled.
RootAnswer False(CNValue& result) {
    result.SetBool(0);
    return RootAnswer::Handled;
}

RootAnswer Outcome(bool ok, CNValue& result) { return ok ? RootAnswer::Handled : False(result); }

// A common built-in under the root's name: one it does not run (unknown, or the wrong argument
// count) declines the call.
RootAnswer CommonMethod(std::u16string_view name, CNValue::ArgumentList& args, CNValue& result) {
    return ExecuteCommonMethod(name, args, result, nullptr) != 0 ? RootAnswer::Handled : RootAnswer::Declined;
}

// An argument value that a remote function reads or fills; a scratch value for a null entry,
// so the stub always has somewhere to write.
class ArgValue {
public:
    explicit ArgValue(CNValue::ArgumentList& args) : m_value(PopArg(args)) {}
    CNValue& operator*() { return m_value != nullptr ? *m_value : m_scratch; }
    CNValue* Given() const { return m_value; }

private:
    CNValue* m_value;
    CNValue m_scratch;
};

// Optional texts s1..s4: absent ones are empty.
std::array<String, 4> PopFourTexts(CNValue::ArgumentList& args) {
    std::array<String, 4> texts;
    for (String& text : texts) text = args.empty() ? String() : PopArgAsText(args);
    return texts;
}

void SetMoreFlag(CNValue* more, uint32_t flag) {
    if (more != nullptr) more->SetBool(flag != 0 ? 1 : 0);
}

// A 64-bit UTC file time as the local date-time; an invalid date when it does not convert.
platform::OleDate UtcFileTimeToLocalDate(int64_t utc) {
    const std::optional<platform::FileTime> local =
        platform::GetClock().UtcToLocal(platform::FileTime{static_cast<uint64_t>(utc)});
    if (!local) return platform::OleDate::Invalid();
    return platform::OleDate::FromFileTime(*local);
}

platform::OleDate LocalNow() {
    const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::GetClock().NowUtc());
    return local ? platform::OleDate::FromFileTime(*local) : platform::OleDate::Invalid();
}

RootAnswer SendMail(CNPLoginServer* stub, CNValue::ArgumentList& args, CNValue& result) {
    if (args.size() < 19) return RootAnswer::Declined;
    CNPLoginServer::SENDMAIL mail;
    for (String& text : mail.texts1) text = PopArgAsText(args);
    mail.numbers1[0] = static_cast<uint32_t>(PopArgAsInt(args));
    mail.numbers1[1] = static_cast<uint32_t>(PopArgAsInt(args));
    mail.numbers1[2] = PopArgAsBool(args, false) ? 1 : 0;
    mail.numbers1[3] = PopArgAsBool(args, false) ? 1 : 0;
    for (String& text : mail.texts2) text = PopArgAsText(args);
    mail.numbers2[0] = PopArgAsBool(args, false) ? 1 : 0;
    mail.numbers2[1] = static_cast<uint32_t>(PopArgAsInt(args));
    return Outcome(stub != nullptr && stub->SendMail(mail), result);
}

RootAnswer LoginUsers(CNPRootClientBrowser& root, CNPLoginServer* stub, RootMethod method, CNValue::ArgumentList& args,
                      CNValue& result) {
    CNLoginUserList list;
    switch (method) {
        case RootMethod::GetLoginUser: {
            if (args.size() != 1) return RootAnswer::Declined;
            ArgValue out(args);
            if (stub == nullptr || !stub->GetLoginUser(list)) return False(result);
            const uint32_t rows = static_cast<uint32_t>(list.GetCount());
            if (rows == 0) {
                (*out).Clear();
                return RootAnswer::Handled;
            }
            const uint32_t sizes[2] = {3, rows};
            if (!(*out).SetDimensions(2, sizes)) return False(result);
            for (uint32_t row = 0; row < rows; ++row) {
                const LOGINUSER& user = list.GetAt(row);
                (*out).SetStringAt(user.name.view(), row * 3);
                (*out).SetNumberAt(static_cast<double>(user.value1), row * 3 + 1);
                (*out).SetBoolAt(user.value2 != 0 ? 1 : 0, row * 3 + 2);
            }
            return RootAnswer::Handled;
        }
        case RootMethod::AddLoginUser: {
            if (args.size() != 4) return RootAnswer::Declined;
            const String user = PopArgAsText(args);
            const String password = PopArgAsText(args);
            const uint32_t level = PopArgAsUInt(args);
            const uint32_t flag = static_cast<uint32_t>(PopArgAsFlag(args));
            if (user.IsEmpty() || stub == nullptr) return False(result);
            list.AddUser(user.view(), password.view(), level, flag);
            return Outcome(stub->AddLoginUser(list), result);
        }
        case RootMethod::DelLoginUser: {
            if (args.size() != 1) return RootAnswer::Declined;
            const String user = PopArgAsText(args);
            if (user.IsEmpty() || stub == nullptr) return False(result);
            list.AddUser(user.view(), u"", 0, 0);
            return Outcome(stub->DelLoginUser(list), result);
        }
        default: {  // SetLoginPassword
            if (args.size() != 2) return RootAnswer::Declined;
            String user = PopArgAsText(args);
            const String password = PopArgAsText(args);
            if (user.IsEmpty()) user = root.GetSettings().loginUser;
            if (stub == nullptr) return False(result);
            list.AddUser(user.view(), password.view(), 0, 0);
            return Outcome(stub->SetLoginPassword(list), result);
        }
    }
}

RootAnswer ServerTime(CNPLoginServer* stub, RootMethod method, CNValue::ArgumentList& args, CNValue& result) {
    if (method == RootMethod::GetServerTime) {
        if (args.size() != 1) return RootAnswer::Declined;
        ArgValue out(args);
        platform::OleDate time;
        if (stub == nullptr || !stub->GetServerTime(time)) return False(result);
        (*out).SetTime(util::DateTimeLiteralOps::OleDateTimeToUtcFileTime(time, 0));
        return RootAnswer::Handled;
    }
    if (args.empty()) return RootAnswer::Declined;
    const String mode = PopArgAsText(args);
    const bool hasTime = !args.empty();
    const int64_t utc = hasTime ? PopArgAsInt64(args) : 0;
    if (method == RootMethod::SetServerTime) {
        platform::OleDate time;
        if (mode.EqualsNoCase(u"client"))
            time = LocalNow();
        else if (mode.EqualsNoCase(u"time") && hasTime)
            time = UtcFileTimeToLocalDate(utc);
        else
            return False(result);
        // The stub takes the date with its status and refuses an invalid one itself.
        return Outcome(stub != nullptr && stub->SetServerTime(time), result);
    }
    // SetClientTime: this build has no way to set the machine's clock, so after the checks the
    // method reports that nothing was set rather than claiming success.
    if (!util::RegistryOps::EnablePrivilege(u"SeSystemtimePrivilege")) return False(result);
    platform::OleDate time;
    if (mode.EqualsNoCase(u"server")) {
        if (stub == nullptr || !stub->GetServerTime(time)) return False(result);
    } else if (!(mode.EqualsNoCase(u"time") && hasTime)) {
        return False(result);
    }
    return False(result);
}

RootAnswer ReferenceCounter(CNPLoginServer* stub, RootMethod method, CNValue::ArgumentList& args, CNValue& result) {
    uint32_t flag = 0;
    switch (method) {
        case RootMethod::AddServerReferenceCounter: {
            if (args.empty()) return RootAnswer::Declined;
            const String name = PopArgAsText(args);
            const uint32_t count = PopArgAsUIntOr(args, 1);
            if (name.IsEmpty() || stub == nullptr || !stub->AddReferenceCounter(name.view(), count, flag))
                return False(result);
            result.SetBool(flag != 0 ? 1 : 0);
            return RootAnswer::Handled;
        }
        case RootMethod::ReleaseServerReferenceCounter: {
            if (args.empty()) return RootAnswer::Declined;
            const String name = PopArgAsText(args);
            if (name.IsEmpty() || stub == nullptr || !stub->ReleaseReferenceCounter(name.view(), flag))
                return False(result);
            result.SetBool(flag != 0 ? 1 : 0);
            return RootAnswer::Handled;
        }
        case RootMethod::ClearServerReferenceCounter:
            return Outcome(stub != nullptr && stub->ReleaseReferenceCounter(u"", flag), result);
        default: {  // GetServerReferenceCounter
            if (args.size() < 2) return RootAnswer::Declined;
            const String name = PopArgAsText(args);
            ArgValue out(args);
            uint32_t count = 0;
            if (name.IsEmpty() || stub == nullptr || !stub->GetReferenceCounter(name.view(), count, flag))
                return False(result);
            (*out).SetNumber(static_cast<double>(count));
            result.SetBool(flag != 0 ? 1 : 0);
            return RootAnswer::Handled;
        }
    }
}

RootAnswer StructureTags(CNPLoginServer* stub, RootMethod method, CNValue::ArgumentList& args, CNValue& result) {
    switch (method) {
        case RootMethod::CreateSnapshotStructureTag:
        case RootMethod::CreateSnapshotStructureTagMember: {
            if (args.size() < 2) return RootAnswer::Declined;
            const uint32_t a = static_cast<uint32_t>(PopArgAsInt(args));
            ArgValue out(args);
            const std::array<String, 4> s = PopFourTexts(args);
            ArgValue value(args);
            uint32_t number = 0;
            const bool ok =
                stub != nullptr && (method == RootMethod::CreateSnapshotStructureTag
                                        ? stub->CreateSnapshotStructureTag(a, s[0].view(), s[1].view(), s[2].view(),
                                                                           s[3].view(), *value, number)
                                        : stub->CreateSnapshotStructureTagMember(
                                              a, s[0].view(), s[1].view(), s[2].view(), s[3].view(), *value, number));
            if (!ok) return False(result);
            (*out).SetNumber(static_cast<double>(static_cast<int32_t>(number)));
            return RootAnswer::Handled;
        }
        case RootMethod::SortSnapshotStructureTag:
        case RootMethod::SortSnapshotStructureTagMember: {
            if (args.size() < 2) return RootAnswer::Declined;
            ArgValue a(args);
            ArgValue b(args);
            const bool ok = stub != nullptr && (method == RootMethod::SortSnapshotStructureTag
                                                    ? stub->SortSnapshotStructureTag(*a, *b)
                                                    : stub->SortSnapshotStructureTagMember(*a, *b));
            return Outcome(ok, result);
        }
        case RootMethod::GetSnapshotStructureTagValue:
        case RootMethod::GetSnapshotStructureTagMemberValue: {
            if (args.size() < 5) return RootAnswer::Declined;
            const uint32_t a = static_cast<uint32_t>(PopArgAsInt(args));
            const uint32_t b = static_cast<uint32_t>(PopArgAsInt(args));
            ArgValue c(args);
            ArgValue d(args);
            ArgValue e(args);
            const bool ok = stub != nullptr && (method == RootMethod::GetSnapshotStructureTagValue
                                                    ? stub->GetSnapshotStructureTagValue(a, b, *c, *d, *e)
                                                    : stub->GetSnapshotStructureTagMemberValue(a, b, *c, *d, *e));
            return Outcome(ok, result);
        }
        case RootMethod::FilterStructureTagName: {
            if (args.size() < 2) return RootAnswer::Declined;
            const uint32_t a = static_cast<uint32_t>(PopArgAsInt(args));
            ArgValue b(args);
            const std::array<String, 4> s = PopFourTexts(args);
            return Outcome(stub != nullptr &&
                               stub->FilterStructureTagName(a, s[0].view(), s[1].view(), s[2].view(), s[3].view(), *b),
                           result);
        }
        case RootMethod::FilterStructureTagValue: {
            if (args.size() < 4) return RootAnswer::Declined;
            const uint32_t a = static_cast<uint32_t>(PopArgAsInt(args));
            ArgValue b(args);
            ArgValue c(args);
            ArgValue d(args);
            const std::array<String, 4> s = PopFourTexts(args);
            return Outcome(stub != nullptr && stub->FilterStructureTagValue(a, s[0].view(), s[1].view(), s[2].view(),
                                                                            s[3].view(), *b, *c, *d),
                           result);
        }
        case RootMethod::GetStructureMemberProperty: {
            if (args.size() < 4) return RootAnswer::Declined;
            const String name = PopArgAsText(args);
            ArgValue b(args);
            ArgValue c(args);
            ArgValue d(args);
            if (stub == nullptr || !stub->GetStructureMemberProperty(name.view(), *b, *d)) return False(result);
            // Dimension 0 of a table is its column.
            (*c).SetNumber(static_cast<double>((*d).GetFirstDimensionSize()));
            return RootAnswer::Handled;
        }
        case RootMethod::GetStructureTagValue: {
            if (args.size() < 3) return RootAnswer::Declined;
            ArgValue a(args);
            ArgValue b(args);
            ArgValue c(args);
            return Outcome(stub != nullptr && stub->GetStructureTagValue(*a, *b, *c), result);
        }
        case RootMethod::GetStructureTagBindScript:
        case RootMethod::SetStructureTagBindScript:
        case RootMethod::GetDriverTagParam: {
            if (args.size() < 2) return RootAnswer::Declined;
            ArgValue a(args);
            ArgValue b(args);
            bool ok = false;
            if (stub != nullptr) {
                if (method == RootMethod::GetStructureTagBindScript)
                    ok = stub->GetStructureTagBindScript(*a, *b);
                else if (method == RootMethod::SetStructureTagBindScript)
                    ok = stub->SetStructureTagBindScript(*a, *b);
                else
                    ok = stub->GetDriverTagParam(*a, *b);
            }
            return Outcome(ok, result);
        }
        default:
            return RootAnswer::NotMine;
    }
}

RootAnswer ServerFiles(CNPLoginServer* stub, RootMethod method, CNValue::ArgumentList& args, CNValue& result) {
    switch (method) {
        case RootMethod::SaveServerFile: {
            if (args.empty()) return RootAnswer::Declined;
            const String name = PopArgAsText(args);
            return Outcome(stub != nullptr && stub->SaveServerFile(name.view()), result);
        }
        case RootMethod::ReloadServer:
            if (args.empty()) return RootAnswer::Declined;
            return Outcome(stub != nullptr && stub->ReloadServer(), result);
        case RootMethod::SendFile:
        case RootMethod::ReceiveFile: {
            if (args.size() != 3) return RootAnswer::Declined;
            const String a = PopArgAsText(args);
            const String b = PopArgAsText(args);
            const String c = PopArgAsText(args);
            const bool ok =
                stub != nullptr && (method == RootMethod::SendFile ? stub->SendFile(a.view(), b.view(), c.view())
                                                                   : stub->ReceiveFile(a.view(), b.view(), c.view()));
            return Outcome(ok, result);
        }
        case RootMethod::ServerDeleteFile:
        case RootMethod::ServerDeleteFolder: {
            if (args.size() < 2) return RootAnswer::Declined;
            const String a = PopArgAsText(args);
            const String b = PopArgAsText(args);
            const bool ok = stub != nullptr &&
                            (method == RootMethod::ServerDeleteFile ? stub->ServerDeleteFile(a.view(), b.view())
                                                                    : stub->ServerDeleteFolder(a.view(), b.view()));
            return Outcome(ok, result);
        }
        case RootMethod::ServerBrowseFolder: {
            if (args.size() < 4) return RootAnswer::Declined;
            const String a = PopArgAsText(args);
            const String b = PopArgAsText(args);
            ArgValue out1(args);
            ArgValue out2(args);
            const String e = args.empty() ? String() : PopArgAsText(args);
            std::vector<String> list1;
            std::vector<String> list2;
            if (stub == nullptr || !stub->ServerBrowseFolder(a.view(), b.view(), e.view(), list1, list2)) {
                (*out1).Clear();
                (*out2).Clear();
                return False(result);
            }
            auto fill = [](CNValue& out, const std::vector<String>& list) {
                out.SetArrayOfKind(CNValue::Kind::String, static_cast<uint32_t>(list.size()));
                for (uint32_t i = 0; i < list.size(); ++i) out.SetStringAt(list[i].view(), i);
            };
            fill(*out1, list1);
            fill(*out2, list2);
            return RootAnswer::Handled;
        }
        case RootMethod::GetActionNames: {
            if (args.size() < 3) return RootAnswer::Declined;
            const String a = PopArgAsText(args);
            const String b = PopArgAsText(args);
            ArgValue c(args);
            return Outcome(stub != nullptr && stub->GetActionNames(a.view(), b.view(), *c), result);
        }
        default:
            return RootAnswer::NotMine;
    }
}

RootAnswer TagSearch(CNPLoginServer* stub, RootMethod method, CNValue::ArgumentList& args, CNValue& result) {
    uint32_t more = 0;
    switch (method) {
        case RootMethod::GetChildTags: {
            if (args.size() < 6) return RootAnswer::Declined;
            const String t1 = PopArgAsText(args);
            const String t2 = PopArgAsText(args);
            ArgValue r3(args), r4(args), r5(args), r6(args);
            const uint32_t i7 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            const uint32_t i8 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            CNValue* moreOut = args.empty() ? nullptr : PopArg(args);
            if (stub == nullptr || !stub->GetChildTags(i7, i8, t1.view(), t2.view(), *r3, *r4, *r5, *r6, more))
                return False(result);
            SetMoreFlag(moreOut, more);
            return RootAnswer::Handled;
        }
        case RootMethod::SearchTags: {
            if (args.size() < 5) return RootAnswer::Declined;
            const String t1 = PopArgAsText(args);
            const String t2 = PopArgAsText(args);
            ArgValue r3(args), r4(args), r5(args);
            const uint32_t i6 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            const uint32_t i7 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            CNValue* moreOut = args.empty() ? nullptr : PopArg(args);
            if (stub == nullptr || !stub->SearchTags(i6, i7, t1.view(), t2.view(), *r3, *r4, *r5, more))
                return False(result);
            SetMoreFlag(moreOut, more);
            return RootAnswer::Handled;
        }
        case RootMethod::SearchRelatedInfo: {
            if (args.size() < 4) return RootAnswer::Declined;
            const String t1 = PopArgAsText(args);
            const String t2 = PopArgAsText(args);
            ArgValue r3(args), r4(args);
            const uint32_t i5 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            const uint32_t i6 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            CNValue* moreOut = args.empty() ? nullptr : PopArg(args);
            if (stub == nullptr || !stub->SearchRelatedInfo(i5, i6, t1.view(), t2.view(), *r3, *r4, more))
                return False(result);
            SetMoreFlag(moreOut, more);
            return RootAnswer::Handled;
        }
        case RootMethod::GetRelatedInfo: {
            if (args.size() < 2) return RootAnswer::Declined;
            ArgValue r1(args), r2(args);
            const uint32_t i3 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            const uint32_t i4 = static_cast<uint32_t>(PopArgAsIntOr(args, 0));
            CNValue* moreOut = args.empty() ? nullptr : PopArg(args);
            if (stub == nullptr || !stub->SearchRelatedInfo(i3, i4, u"all", u"", *r1, *r2, more)) return False(result);
            SetMoreFlag(moreOut, more);
            return RootAnswer::Handled;
        }
        case RootMethod::GetRelatedInfoModifiedTime: {
            if (args.empty()) return RootAnswer::Declined;
            ArgValue out(args);
            const CNValue none{};
            return Outcome(stub != nullptr && stub->SearchRelatedInfo(0, 0, u"modifiedTime", u"", none, *out, more),
                           result);
        }
        default:
            return RootAnswer::NotMine;
    }
}

RootAnswer AliasTags(objects::TagServerInterface* tags, RootMethod method, CNValue::ArgumentList& args,
                     CNValue& result) {
    switch (method) {
        case RootMethod::SetAliasTag: {
            if (args.size() != 2) return RootAnswer::Declined;
            ArgValue aliases(args);
            ArgValue targets(args);
            if (tags == nullptr) return False(result);
            const uint32_t count = std::min((*aliases).GetElementCount(), (*targets).GetElementCount());
            for (uint32_t i = 0; i < count; ++i)
                tags->SetAliasTag((*aliases).GetText(i).view(), (*targets).GetText(i).view());
            return RootAnswer::Handled;
        }
        case RootMethod::GetAliasTag: {
            if (args.size() != 1) return RootAnswer::Declined;
            ArgValue aliases(args);
            const uint32_t count = (*aliases).GetElementCount();
            if (count == 0 || tags == nullptr) {
                result.SetString(u"");
                return RootAnswer::Handled;
            }
            // Read the names first: the alias list may be the result itself.
            std::vector<String> targets;
            for (uint32_t i = 0; i < count; ++i) targets.push_back(tags->GetAliasTag((*aliases).GetText(i).view()));
            result.SetArrayOfKind(CNValue::Kind::String, count);
            for (uint32_t i = 0; i < count; ++i) result.SetStringAt(targets[i].view(), i);
            return RootAnswer::Handled;
        }
        case RootMethod::RefreshTag:
            return Outcome(tags != nullptr && tags->RefreshTags(2), result);
        case RootMethod::GetTagLastError:
            result.SetString(tags != nullptr ? tags->GetLastError().view() : u"");
            return RootAnswer::Handled;
        default:
            return RootAnswer::NotMine;
    }
}

RootAnswer Login(CNPRootClientBrowser& root, RunningProject* browser, CNPLoginServer* stub, RootMethod method,
                 CNValue::ArgumentList& args, CNValue& result) {
    switch (method) {
        case RootMethod::DirectLogin: {
            if (args.size() < 3) return RootAnswer::Declined;
            const String user = PopArgAsText(args);
            const String password = PopArgAsText(args);
            const String project = PopArgAsText(args);
            const String node = args.empty() ? String() : PopArgAsText(args);
            uint32_t port = args.empty() ? 0 : PopArgAsUInt(args);
            if (port == 0) port = kDefaultLoginPort;
            if (browser == nullptr) return False(result);
            return Outcome(PostLoginFile(node, port, project, user, password, false, browser->GetLoginUi()), result);
        }
        case RootMethod::Login: {
            if (args.empty()) return RootAnswer::Declined;
            const bool keep = PopArgAsBool(args, false);
            const bool failOver = PopArgAsBool(args, true);
            return Outcome(browser != nullptr && browser->Login(keep, failOver), result);
        }
        case RootMethod::Logout:
            // The stub exists whenever scripts run; without one there is nothing to end.
            if (stub != nullptr) stub->Logout();
            return RootAnswer::Handled;
        case RootMethod::IsLogin:
            result.SetBool(stub != nullptr && stub->IsLoggedIn() ? 1 : 0);
            return RootAnswer::Handled;
        case RootMethod::GetLoginIPAddress:
            result.SetString(stub != nullptr ? stub->GetAddress().view() : u"");
            return RootAnswer::Handled;
        case RootMethod::GetLoginLastError:
        case RootMethod::GetTimeLastError:
            result.SetString(stub != nullptr ? stub->GetLastError().view() : u"");
            return RootAnswer::Handled;
        case RootMethod::OpenLoginDialog:
        case RootMethod::OpenLoginForm:
            if (stub != nullptr) stub->Logout();
            if (browser == nullptr) return False(result);
            if (root.GetSettings().loginMust) return RootAnswer::Handled;
            if (method == RootMethod::OpenLoginDialog) return Outcome(browser->OpenLoginFormDialog(), result);
            return Outcome(browser->ShowLoginForm() != nullptr, result);
        case RootMethod::CloseLoginDialog:
            if (browser != nullptr) browser->CloseBuiltInDialog(u"RCLogin");
            return RootAnswer::Handled;
        default:
            return RootAnswer::NotMine;
    }
}

}  // namespace

RootAnswer CallRootServerMethod(CNPRootClientBrowser& root, int32_t index, std::u16string_view name,
                                CNValue::ArgumentList& args, CNValue& result) {
    RunningProject* browser = root.GetProjectBrowser();
    CNPLoginServer* stub = browser != nullptr ? browser->GetLoginServer() : nullptr;
    const auto method = static_cast<RootMethod>(index);
    switch (method) {
        case RootMethod::SendMail:
            return SendMail(stub, args, result);
        case RootMethod::SendMailDirect:
            return CommonMethod(u"SendMail", args, result);
        case RootMethod::HTTPPost:
            if (!root.RequireServerLogin(name)) return False(result);
            return CommonMethod(name, args, result);
        case RootMethod::GetLoginUser:
        case RootMethod::AddLoginUser:
        case RootMethod::DelLoginUser:
        case RootMethod::SetLoginPassword:
            return LoginUsers(root, stub, method, args, result);
        case RootMethod::GetServerTime:
        case RootMethod::SetServerTime:
        case RootMethod::SetClientTime:
            return ServerTime(stub, method, args, result);
        case RootMethod::AddServerReferenceCounter:
        case RootMethod::ReleaseServerReferenceCounter:
        case RootMethod::ClearServerReferenceCounter:
        case RootMethod::GetServerReferenceCounter:
            return ReferenceCounter(stub, method, args, result);
        default:
            break;
    }
    RootAnswer answer = StructureTags(stub, method, args, result);
    if (answer == RootAnswer::NotMine) answer = ServerFiles(stub, method, args, result);
    if (answer == RootAnswer::NotMine) answer = TagSearch(stub, method, args, result);
    if (answer == RootAnswer::NotMine)
        answer = AliasTags(browser != nullptr ? browser->GetTagServer() : nullptr, method, args, result);
    if (answer == RootAnswer::NotMine) answer = Login(root, browser, stub, method, args, result);
    return answer;
}

}  // namespace browser
