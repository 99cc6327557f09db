// The general remote functions of the login connection: for each, the request arguments in
// wire order and how the reply's items become the caller's outputs. Every item is read with
// its length checked (a short item fails the call as a damaged reply) and outputs are written
// only once the whole reply has been read. The request pattern itself is CNLoginStub::Call.
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>

#include "core/value.h"
#include "net/da_packet_creator.h"
#include "net/da_packet_reader.h"
#include "net/login_stub.h"
#include "net/login_user_list.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/file_time.h"
#include "platform/ole_date.h"
#include "platform/path_mapper.h"
#include "util/global.h"
#include "util/replace_file.h"

namespace {

using platform::String;

constexpr const char16_t* kFileNotFound = u"The file is not found";

CNDAResult Ok() { return CNDAResult(); }
CNDAResult Invalid() { return CNDAResult(CNDAResult::kFailureCode, u"Receive invalid packet."); }

uint16_t LoadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

bool ItemU16(const CNDAReply& reply, uint32_t i, uint16_t& out) {
    if (reply.GetItemLength(i) < 2 || reply.GetItem(i) == nullptr) return false;
    out = LoadU16(reply.GetItem(i));
    return true;
}

bool ItemU64(const CNDAReply& reply, uint32_t i, uint64_t& out) {
    if (reply.GetItemLength(i) < 8 || reply.GetItem(i) == nullptr) return false;
    const uint8_t* at = reply.GetItem(i);
    out = 0;
    for (int b = 7; b >= 0; --b) out = (out << 8) | at[b];
    return true;
}

// The 16 bytes of a Windows SYSTEMTIME: eight little-endian u16 fields.
bool ItemSystemTime(const CNDAReply& reply, uint32_t i, platform::SystemTime& out) {
    if (reply.GetItemLength(i) < 16 || reply.GetItem(i) == nullptr) return false;
    const uint8_t* at = reply.GetItem(i);
    out.year = LoadU16(at);
    out.month = LoadU16(at + 2);
    out.dayOfWeek = LoadU16(at + 4);
    out.day = LoadU16(at + 6);
    out.hour = LoadU16(at + 8);
    out.minute = LoadU16(at + 10);
    out.second = LoadU16(at + 12);
    out.milliseconds = LoadU16(at + 14);
    return true;
}

// Text up to its NUL; false past the item count.
bool ItemText(const CNDAReply& reply, uint64_t i, String& out) {
    if (i >= reply.GetCount()) return false;
    return reply.GetText(static_cast<uint32_t>(i), out);
}

// 8-bit text up to its 0 byte, in the ANSI code page.
bool ItemAnsiText(const CNDAReply& reply, uint32_t i, String& out) {
    if (i >= reply.GetCount()) return false;
    const uint8_t* at = reply.GetItem(i);
    const uint32_t length = reply.GetItemLength(i);
    std::string_view bytes;
    if (at != nullptr) {
        const void* zero = std::memchr(at, 0, length);
        const size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - at) : length;
        bytes = std::string_view(reinterpret_cast<const char*>(at), n);
    }
    std::u16string text;
    CQGlobal::AnsiToWideString(bytes, text);
    out = String(std::move(text));
    return true;
}

// A u32 length item followed by an item with at least that many bytes.
bool ItemBlock(const CNDAReply& reply, uint32_t lengthItem, const uint8_t*& data, uint32_t& length) {
    if (!reply.GetUInt32(lengthItem, length)) return false;
    if (reply.GetItemLength(lengthItem + 1) < length) return false;
    data = reply.GetItem(lengthItem + 1);
    return length == 0 || data != nullptr;
}

void AddU16(CNDAPacketCreator& creator, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    creator.AddBytes(bytes, 2);
}

void AddU64(CNDAPacketCreator& creator, uint64_t value) {
    uint8_t bytes[8];
    for (int b = 0; b < 8; ++b) bytes[b] = static_cast<uint8_t>(value >> (8 * b));
    creator.AddBytes(bytes, 8);
}

void AddSystemTime(CNDAPacketCreator& creator, const platform::SystemTime& time) {
    const uint16_t fields[8] = {time.year, time.month,  time.dayOfWeek, time.day,
                                time.hour, time.minute, time.second,    time.milliseconds};
    uint8_t bytes[16];
    for (int f = 0; f < 8; ++f) {
        bytes[2 * f] = static_cast<uint8_t>(fields[f]);
        bytes[2 * f + 1] = static_cast<uint8_t>(fields[f] >> 8);
    }
    creator.AddBytes(bytes, 16);
}

CNDAResult WriteReceivedFile(std::u16string_view localPath, const uint8_t* data, uint32_t length) {
    const String path(localPath);
    if (!util::WriteWholeFileReplacing(path, data, length)) {
        return CNDAResult(CNDAResult::kFailureCode, u"Can't write file. : %s", path);
    }
    return Ok();
}

// The file's modification time becomes the received local time; failures are of no account.
void SetLocalFileTime(std::u16string_view localPath, const platform::SystemTime& localTime) {
    const std::optional<platform::FileTime> local = platform::FileTimeFromSystemTime(localTime);
    if (!local) return;
    const std::optional<platform::FileTime> utc = platform::GetClock().LocalToUtc(*local);
    if (!utc) return;
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(String(localPath));
    if (mapped.IsOk()) platform::SetFileWriteTime(mapped.path, *utc);
}

// Request arguments by type: texts as AddString, numbers as AddUInt32, values as AddValue.
void AddArgument(CNDAPacketCreator& creator, std::u16string_view text) { creator.AddString(text); }
void AddArgument(CNDAPacketCreator& creator, uint32_t number) { creator.AddUInt32(number); }
void AddArgument(CNDAPacketCreator& creator, const CNValue& value) { creator.AddValue(value); }

// A writer of the arguments in order; they must outlive the call.
template <typename... Args>
auto Arguments(const Args&... args) {
    return [&args...](CNDAPacketCreator& creator) {
        (AddArgument(creator, args), ...);
        return Ok();
    };
}

bool ReadItem(const CNDAReply& reply, uint32_t i, CNValue& value) { return reply.GetValue(i, value); }
bool ReadItem(const CNDAReply& reply, uint32_t i, uint32_t& number) { return reply.GetUInt32(i, number); }

// A reader of consecutive items from first into the outputs, written only when all were read.
template <typename... Outs>
auto Outputs(uint32_t first, Outs&... outs) {
    return [first, &outs...](const CNDAReply& reply) {
        std::tuple<Outs...> read;
        uint32_t item = first;
        bool ok = true;
        std::apply([&](auto&... r) { ((ok = ok && ReadItem(reply, item++, r)), ...); }, read);
        if (!ok) return Invalid();
        std::tie(outs...) = read;
        return Ok();
    };
}

}  // namespace

// ---- Server time and server file.

bool CNLoginStub::GetServerTime(platform::OleDate& dateTime) {
    return Call(u"GetServerTime", ReplyFlag::None, nullptr, [&](const CNDAReply& reply) {
        uint64_t ticks = 0;
        if (!ItemU64(reply, 0, ticks)) return Invalid();
        const std::optional<platform::FileTime> local = platform::GetClock().UtcToLocal(platform::FileTime{ticks});
        if (!local) return Invalid();
        const platform::OleDate date = platform::OleDate::FromFileTime(*local);
        if (!date.IsValid()) return Invalid();
        dateTime = date;
        return Ok();
    });
}

bool CNLoginStub::SetServerTime(const platform::OleDate& dateTime) {
    return Call(
        u"SetServerTime", ReplyFlag::Checked,
        [&](CNDAPacketCreator& creator) {
            bool converted = true;
            const uint64_t utc = CQGlobal::OleDateTimeToUtcFileTime(dateTime, 0, &converted);
            AddU64(creator, converted ? utc : 0);
            return Ok();
        },
        nullptr);
}

bool CNLoginStub::ReloadServer() { return Call(u"ReloadServer", ReplyFlag::Checked, nullptr, nullptr); }

bool CNLoginStub::SaveServerFile(std::u16string_view text) {
    return Call(u"SaveServerFile", ReplyFlag::Checked, Arguments(text), nullptr);
}

// ---- Login users.

bool CNLoginStub::GetLoginUser(CNLoginUserList& list) {
    return Call(u"GetLoginUser", ReplyFlag::Checked, nullptr, [&](const CNDAReply& reply) {
        uint16_t count = 0;
        if (!ItemU16(reply, 1, count)) return Invalid();
        std::vector<LOGINUSER> users(count);
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t first = 2 + 3 * k;
            if (!ItemText(reply, first, users[k].name) || !reply.GetUInt32(first + 1, users[k].value1) ||
                !reply.GetUInt32(first + 2, users[k].value2)) {
                return Invalid();
            }
        }
        // Not emptied first: names already listed keep their records.
        for (const LOGINUSER& user : users) list.AddUser(user.name.view(), u"", user.value1, user.value2);
        return Ok();
    });
}

bool CNLoginStub::AddLoginUser(const CNLoginUserList& list) {
    return Call(
        u"AddLoginUser", ReplyFlag::Checked,
        [&](CNDAPacketCreator& creator) {
            const uint16_t count = static_cast<uint16_t>(list.GetCount());
            AddU16(creator, count);
            for (size_t k = 0; k < count; ++k) {
                const LOGINUSER& user = list.GetAt(k);
                creator.AddString(user.name.view());
                creator.AddString(user.password.view());
                creator.AddUInt32(user.value1);
                creator.AddUInt32(user.value2);
            }
            return Ok();
        },
        nullptr);
}

bool CNLoginStub::DelLoginUser(const CNLoginUserList& list) {
    return Call(
        u"DelLoginUser", ReplyFlag::Checked,
        [&](CNDAPacketCreator& creator) {
            const uint16_t count = static_cast<uint16_t>(list.GetCount());
            AddU16(creator, count);
            for (size_t k = 0; k < count; ++k) creator.AddString(list.GetAt(k).name.view());
            return Ok();
        },
        nullptr);
}

bool CNLoginStub::SetLoginPassword(const CNLoginUserList& list) {
    return Call(
        u"SetLoginPassword", ReplyFlag::Checked,
        [&](CNDAPacketCreator& creator) {
            const uint16_t count = static_cast<uint16_t>(list.GetCount());
            AddU16(creator, count);
            for (size_t k = 0; k < count; ++k) {
                creator.AddString(list.GetAt(k).name.view());
                creator.AddString(list.GetAt(k).password.view());
            }
            return Ok();
        },
        nullptr);
}

// ---- Reference counters, mail, snapshot and structure tags, tag search.

bool CNLoginStub::AddReferenceCounter(std::u16string_view name, uint32_t count, uint32_t& flag) {
    return Call(u"AddReferenceCounter", ReplyFlag::None, Arguments(name, count), Outputs(0, flag));
}

bool CNLoginStub::SendMail(const SENDMAIL& mail) {
    const auto write = [&](CNDAPacketCreator& creator) {
        for (const String& text : mail.texts1) creator.AddString(text.view());
        for (uint32_t number : mail.numbers1) creator.AddUInt32(number);
        for (const String& text : mail.texts2) creator.AddString(text.view());
        for (uint32_t number : mail.numbers2) creator.AddUInt32(number);
        return Ok();
    };
    return Call(u"SendMail", ReplyFlag::Checked, write, nullptr);
}

bool CNLoginStub::ReleaseReferenceCounter(std::u16string_view name, uint32_t& flag) {
    return Call(u"ReleaseReferenceCounter", ReplyFlag::None, Arguments(name), Outputs(0, flag));
}

bool CNLoginStub::GetReferenceCounter(std::u16string_view name, uint32_t& outA, uint32_t& outB) {
    // The reply's first number is the second output.
    return Call(u"GetReferenceCounter", ReplyFlag::None, Arguments(name), Outputs(0, outB, outA));
}

bool CNLoginStub::CreateSnapshotStructureTag(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                             std::u16string_view s3, std::u16string_view s4, const CNValue& value,
                                             uint32_t& out) {
    return Call(u"CreateSnapshotStructureTag", ReplyFlag::Checked, Arguments(a, s1, s2, s3, s4, value),
                Outputs(1, out));
}

bool CNLoginStub::SortSnapshotStructureTag(const CNValue& a, const CNValue& b) {
    return Call(u"SortSnapshotStructureTag", ReplyFlag::Checked, Arguments(a, b), nullptr);
}

bool CNLoginStub::GetSnapshotStructureTagValue(uint32_t a, uint32_t b, const CNValue& c, CNValue& outA, CNValue& outB) {
    return Call(u"GetSnapshotStructureTagValue", ReplyFlag::Checked, Arguments(a, b, c), Outputs(1, outA, outB));
}

bool CNLoginStub::CreateSnapshotStructureTagMember(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                                   std::u16string_view s3, std::u16string_view s4, const CNValue& value,
                                                   uint32_t& out) {
    return Call(u"CreateSnapshotStructureTagMember", ReplyFlag::Checked, Arguments(a, s1, s2, s3, s4, value),
                Outputs(1, out));
}

bool CNLoginStub::SortSnapshotStructureTagMember(const CNValue& a, const CNValue& b) {
    return Call(u"SortSnapshotStructureTagMember", ReplyFlag::Checked, Arguments(a, b), nullptr);
}

bool CNLoginStub::GetSnapshotStructureTagMemberValue(uint32_t a, uint32_t b, const CNValue& c, CNValue& outA,
                                                     CNValue& outB) {
    return Call(u"GetSnapshotStructureTagMemberValue", ReplyFlag::Checked, Arguments(a, b, c), Outputs(1, outA, outB));
}

bool CNLoginStub::FilterStructureTagName(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                         std::u16string_view s3, std::u16string_view s4, CNValue& out) {
    return Call(u"FilterStructureTagName", ReplyFlag::Checked, Arguments(a, s1, s2, s3, s4), Outputs(1, out));
}

bool CNLoginStub::FilterStructureTagValue(uint32_t a, std::u16string_view s1, std::u16string_view s2,
                                          std::u16string_view s3, std::u16string_view s4, const CNValue& value,
                                          CNValue& outA, CNValue& outB) {
    return Call(u"FilterStructureTagValue", ReplyFlag::Checked, Arguments(a, s1, s2, s3, s4, value),
                Outputs(1, outA, outB));
}

bool CNLoginStub::GetStructureMemberProperty(std::u16string_view text, const CNValue& value, CNValue& out) {
    return Call(u"GetStructureMemberProperty", ReplyFlag::Checked, Arguments(text, value), Outputs(1, out));
}

bool CNLoginStub::GetStructureTagValue(const CNValue& tag, const CNValue& member, CNValue& out) {
    return Call(u"GetStructureTagValue", ReplyFlag::Checked, Arguments(tag, member), Outputs(1, out));
}

bool CNLoginStub::GetStructureTagBindScript(const CNValue& a, CNValue& out) {
    return Call(u"GetStructureTagBindScript", ReplyFlag::Checked, Arguments(a), Outputs(1, out));
}

bool CNLoginStub::SetStructureTagBindScript(const CNValue& a, const CNValue& b) {
    return Call(u"SetStructureTagBindScript", ReplyFlag::Checked, Arguments(a, b), nullptr);
}

bool CNLoginStub::GetDriverTagParam(const CNValue& a, CNValue& out) {
    return Call(u"GetDriverTagParam", ReplyFlag::Checked, Arguments(a), Outputs(1, out));
}

bool CNLoginStub::GetChildTags(uint32_t maxCount, uint32_t startIndex, std::u16string_view type,
                               std::u16string_view tagPath, const CNValue& excludedPath, const CNValue& properties,
                               CNValue& result, CNValue& resultTypes, uint32_t& more) {
    return Call(u"GetChildTags", ReplyFlag::Checked,
                Arguments(maxCount, startIndex, type, tagPath, excludedPath, properties),
                Outputs(1, result, resultTypes, more));
}

bool CNLoginStub::SearchTags(uint32_t maxCount, uint32_t startIndex, std::u16string_view type,
                             std::u16string_view filter, const CNValue& excludedPath, const CNValue& properties,
                             CNValue& result, uint32_t& more) {
    return Call(u"SearchTags", ReplyFlag::Checked,
                Arguments(maxCount, startIndex, type, filter, excludedPath, properties), Outputs(1, result, more));
}

bool CNLoginStub::SearchRelatedInfo(uint32_t maxCount, uint32_t startIndex, std::u16string_view kind,
                                    std::u16string_view filter, const CNValue& request, CNValue& result,
                                    uint32_t& more) {
    return Call(u"SearchRelatedInfo", ReplyFlag::Checked, Arguments(maxCount, startIndex, kind, filter, request),
                Outputs(1, result, more));
}

// ---- Browser update, server files and folders.

bool CNLoginStub::GetServerVersion(String& version) {
    return Call(u"GetServerVersion", ReplyFlag::None, nullptr, [&](const CNDAReply& reply) {
        String text;
        if (!ItemAnsiText(reply, 0, text)) return Invalid();
        version = text;
        return Ok();
    });
}

bool CNLoginStub::GetLatestBrowser(std::u16string_view localPath, String& fileName) {
    const std::u16string_view bits = u"32";
    const auto read = [&](const CNDAReply& reply) {
        String name;
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!ItemAnsiText(reply, 1, name) || !ItemBlock(reply, 2, data, length)) return Invalid();
        const CNDAResult written = WriteReceivedFile(localPath, data, length);
        if (written.IsFailure()) return written;
        fileName = name;
        return Ok();
    };
    return Call(u"GetLatestBrowser", ReplyFlag::Checked, Arguments(bits), read);
}

bool CNLoginStub::GetBrowserFile(std::u16string_view fileName, std::u16string_view localPath, int32_t mode,
                                 platform::SystemTime& time, uint32_t& unchanged, int32_t& status) {
    int32_t outcome = 2;
    const auto write = [&](CNDAPacketCreator& creator) {
        creator.AddString(fileName);
        creator.AddInt32(mode);
        AddSystemTime(creator, time);
        return Ok();
    };
    const auto read = [&](const CNDAReply& reply) {
        uint32_t flag = 0;
        if (!reply.GetUInt32(0, flag)) return Invalid();
        if (flag == 0) {
            String reason;
            reply.GetText(1, reason);
            if (reason == kFileNotFound) outcome = 1;
            return CNDAResult(CNDAResult::kFailureCode, u"%s", reason);
        }
        uint32_t current = 0;
        if (!reply.GetUInt32(1, current)) return Invalid();
        if (current != 0) {
            // The caller's copy is current: nothing is written.
            unchanged = current;
            outcome = 0;
            return Ok();
        }
        platform::SystemTime received;
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!ItemSystemTime(reply, 2, received) || !ItemBlock(reply, 3, data, length)) return Invalid();
        const CNDAResult written = WriteReceivedFile(localPath, data, length);
        if (written.IsFailure()) return written;
        SetLocalFileTime(localPath, received);
        time = received;
        unchanged = 0;
        outcome = 0;
        return Ok();
    };
    const bool done = Call(u"GetBrowserFile", ReplyFlag::None, write, read);
    status = outcome;
    return done;
}

bool CNLoginStub::GetDirectLoginProjectInfo(String& text, platform::SystemTime& time) {
    return Call(u"GetDirectLoginProjectInfo", ReplyFlag::Checked, nullptr, [&](const CNDAReply& reply) {
        String name;
        platform::SystemTime stamp;
        if (!ItemText(reply, 1, name) || !ItemSystemTime(reply, 2, stamp)) return Invalid();
        text = name;
        time = stamp;
        return Ok();
    });
}

bool CNLoginStub::SendFile(std::u16string_view a, std::u16string_view localPath, std::u16string_view c) {
    const auto write = [&](CNDAPacketCreator& creator) {
        const String path(localPath);
        size_t size = 0;
        // Read after the reconnection and freed as soon as the request holds it.
        const std::unique_ptr<uint8_t[]> data = CQGlobal::ReadWholeFileGlobal(path, &size);
        if (!data || size > std::numeric_limits<uint32_t>::max()) {
            return CNDAResult(CNDAResult::kFailureCode, u"Can't open the file. %s", path);
        }
        creator.AddString(a);
        creator.AddString(c);
        creator.AddUInt32(static_cast<uint32_t>(size));
        creator.AddBytes(data.get(), static_cast<uint32_t>(size));
        return Ok();
    };
    return Call(u"SendFile", ReplyFlag::Checked, write, nullptr);
}

bool CNLoginStub::ReceiveFile(std::u16string_view a, std::u16string_view b, std::u16string_view localPath) {
    const auto read = [&](const CNDAReply& reply) {
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!ItemBlock(reply, 1, data, length)) return Invalid();
        return WriteReceivedFile(localPath, data, length);
    };
    return Call(u"ReceiveFile", ReplyFlag::Checked, Arguments(a, b), read);
}

bool CNLoginStub::ServerBrowseFolder(std::u16string_view a, std::u16string_view b, std::u16string_view c,
                                     std::vector<String>& listA, std::vector<String>& listB) {
    const auto read = [&](const CNDAReply& reply) {
        // Counts come from the network: every name must be an item of the reply, so the loops
        // end at the item count whatever the counts say.
        std::vector<String> first;
        std::vector<String> second;
        uint32_t n = 0;
        if (!reply.GetUInt32(1, n)) return Invalid();
        uint64_t item = 2;
        for (uint32_t k = 0; k < n; ++k, ++item) {
            if (!ItemText(reply, item, first.emplace_back())) return Invalid();
        }
        uint32_t m = 0;
        if (item >= reply.GetCount() || !reply.GetUInt32(static_cast<uint32_t>(item), m)) return Invalid();
        ++item;
        for (uint32_t k = 0; k < m; ++k, ++item) {
            if (!ItemText(reply, item, second.emplace_back())) return Invalid();
        }
        listA.insert(listA.end(), first.begin(), first.end());
        listB.insert(listB.end(), second.begin(), second.end());
        return Ok();
    };
    return Call(u"ServerBrowseFolder", ReplyFlag::Checked, Arguments(a, b, c), read);
}

bool CNLoginStub::ServerDeleteFile(std::u16string_view a, std::u16string_view b) {
    return Call(u"ServerDeleteFile", ReplyFlag::Checked, Arguments(a, b), nullptr);
}

bool CNLoginStub::ServerDeleteFolder(std::u16string_view a, std::u16string_view b) {
    return Call(u"ServerDeleteFolder", ReplyFlag::Checked, Arguments(a, b), nullptr);
}

bool CNLoginStub::GetActionNames(std::u16string_view namePattern, std::u16string_view b, CNValue& out) {
    return Call(u"GetActionNames", ReplyFlag::Checked, Arguments(namePattern, b), Outputs(1, out));
}

bool CNLoginStub::Test(const CNValue& value, CNValue& out) {
    return Call(u"Test", ReplyFlag::Checked, Arguments(value), Outputs(1, out));
}
