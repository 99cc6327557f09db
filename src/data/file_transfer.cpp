// CNPFileTransfer: the script methods over the file service stub, the CSV and text files that
// travel through temporary local files, and the completions handed from the event thread to the
// heartbeat.
#include "data/file_transfer.h"

#include <array>

#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"
#include "util/global.h"
#include "util/scoped_temp_file.h"

namespace {

using namespace objects::method_shape;

constexpr std::u16string_view kDoneEvent = u"OnFTPRequestDone";

enum Method {
    kConnect,
    kDisConnect,
    kFTPSetServer,
    kFTPSendFile,
    kFTPAppendFile,
    kFTPReceiveFile,
    kFTPRenameFile,
    kFTPDeleteFile,
    kFTPDeleteFolder,
    kFTPMakeFolder,
    kSendFile,
    kReceiveFile,
    kCopyFile,
    kCopyFileTime,
    kRenameFile,
    kCopyFolder,
    kRenameFolder,
    kDeleteFile,
    kMakeFolder,
    kDeleteFolder,
    kBrowseFolder,
    kSyncFile,
    kLoadCsvFile,
    kSaveCsvFile,
    kLoadTextFile,
    kSaveTextFile,
    kGetFileSize,
    kGetDriveVolumeInfo,
    kGetLastError,
    kSetLastError,
};
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kConnect, u"Connect", 1, 1, kConnecting},
    {kDisConnect, u"DisConnect", 0, kAny},
    {kFTPSetServer, u"FTPSetServer", 3, 3},
    {kFTPSendFile, u"FTPSendFile", 3, 3, kConnecting},
    {kFTPAppendFile, u"FTPAppendFile", 3, 3, kConnecting},
    {kFTPReceiveFile, u"FTPReceiveFile", 3, 3, kConnecting},
    {kFTPRenameFile, u"FTPRenameFile", 3, 3, kConnecting},
    {kFTPDeleteFile, u"FTPDeleteFile", 2, 2, kConnecting},
    {kFTPDeleteFolder, u"FTPDeleteFolder", 2, 2, kConnecting},
    {kFTPMakeFolder, u"FTPMakeFolder", 2, 2, kConnecting},
    {kSendFile, u"SendFile", 2, 2, kConnecting},
    {kReceiveFile, u"ReceiveFile", 2, 2, kConnecting},
    {kCopyFile, u"CopyFile", 2, 2},
    {kCopyFileTime, u"CopyFileTime", 2, 2},
    {kRenameFile, u"RenameFile", 2, 2},
    {kCopyFolder, u"CopyFolder", 2, 2},
    {kRenameFolder, u"RenameFolder", 2, 2},
    {kDeleteFile, u"DeleteFile", 1, 1},
    {kMakeFolder, u"MakeFolder", 1, 1},
    {kDeleteFolder, u"DeleteFolder", 1, 1},
    {kBrowseFolder, u"BrowseFolder", 3, 3, kBlocking},
    {kSyncFile, u"SyncFile", 3, kAny},
    {kLoadCsvFile, u"LoadCsvFile", 2, kAny},
    {kSaveCsvFile, u"SaveCsvFile", 2, kAny},
    {kLoadTextFile, u"LoadTextFile", 2, kAny},
    {kSaveTextFile, u"SaveTextFile", 2, 2},
    {kGetFileSize, u"GetFileSize", 2, 2},
    {kGetDriveVolumeInfo, u"GetDriveVolumeInfo", 2, kAny},
    {kGetLastError, u"GetLastError", 0, kAny},
    {kSetLastError, u"SetLastError", 0, kAny},
});

uint16_t RequestId(const data::MethodArgs& args, size_t i) { return CQGlobal::DoubleToUShort(args.Number(i)); }

// Element 0 as text, empty for a missing argument, one without elements or a none element.
platform::String TextOrEmpty(const data::MethodArgs& args, size_t i) {
    const CNValue* value = args.At(i);
    return value ? value->GetTextOrEmpty(0) : platform::String();
}

void SetTextList(CNValue* out, const std::vector<platform::String>& texts) {
    if (!out) return;
    out->SetArraySize(static_cast<uint32_t>(texts.size()));
    for (uint32_t i = 0; i < texts.size(); ++i) out->SetStringAt(texts[i].view(), i);
    out->WriteBack();
}

void SetNumber(CNValue* out, double number) {
    if (!out) return;
    out->SetNumber(number);
    out->WriteBack();
}

}  // namespace

CNPFileTransfer::CNPFileTransfer() : CNPRemoteDataObject(u"FileTransfer") { SetConnectionPoint(this); }

CNPFileTransfer::~CNPFileTransfer() {
    CNFileTransferStub::Stop();
    SetConnectionPoint(nullptr);
}

platform::String CNPFileTransfer::GetClassName() { return platform::String(u"FileTransfer"); }

const std::type_info& CNPFileTransfer::CommonChainClass() const { return typeid(CNPFileTransfer); }

const CNObject::EVENTINFO* CNPFileTransfer::GetEventTable() {
    static const auto table = data::WithCommonEvents(
        CNPControl::GetEventTable(),
        std::array<EVENTINFO, 1>{{{u"Control", kDoneEvent.data(), u"requestid,result,message"}}});
    static_assert(table.size() == kEventCount);
    return table.data();
}

void CNPFileTransfer::OnFTPClientTaskDone(uint16_t requestId, uint32_t result, const platform::String& message) {
    m_done.Push({requestId, result, message});
}

void CNPFileTransfer::OnHeartBeat() {
    while (std::optional<FTPREQUESTDONE> done = m_done.Pop()) {
        CNValue id(static_cast<double>(done->requestId)), result(done->result != 0), message(done->message.view());
        CallEvent(kDoneEvent, {&id, &result, &message});
    }
    CNPControl::OnHeartBeat();
}

void CNPFileTransfer::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPFileTransfer::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPRemoteDataObject::TakesMethodFirst(method);
}

bool CNPFileTransfer::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    using data::Answer;
    switch (kMethods.Find(method)) {
        case kConnect:
            if (count != 1) return false;
            return Answer(result, CNFileTransferStub::Start(GetInstanceNumber(), args.Text(0).view(),
                                                            ResolveSettings(CNFileTransferStub::GetState() != 0)));
        case kDisConnect:
            CNFileTransferStub::Stop();
            return true;
        case kFTPSetServer: {
            if (count != 3) return false;
            CNValue servers;
            servers.SetArraySize(3);
            for (uint32_t i = 0; i < 3; ++i) servers.SetStringAt(args.Text(i).view(), i);
            return Answer(result, RequestWithValue(u"FTPSetServer", &servers));
        }
        case kFTPSendFile:
            if (count != 3) return false;
            return Answer(result, FTPSendFile(RequestId(args, 2), args.Text(0), args.Text(1)));
        case kFTPAppendFile:
            if (count != 3) return false;
            return Answer(result, FTPAppendFile(RequestId(args, 2), args.Text(0), args.Text(1)));
        case kFTPReceiveFile:
            if (count != 3) return false;
            return Answer(result, FTPReceiveFile(RequestId(args, 2), args.Text(0), args.Text(1)));
        case kFTPRenameFile:
            if (count != 3) return false;
            return Answer(result, RequestWithIdAndValues(method, RequestId(args, 2), args.At(0), args.At(1)));
        case kFTPDeleteFile:
        case kFTPDeleteFolder:
        case kFTPMakeFolder:
            if (count != 2) return false;
            return Answer(result, RequestWithIdAndValues(method, RequestId(args, 1), args.At(0), nullptr));
        case kSendFile:
            if (count != 2) return false;
            return Answer(result, SendFile(args.Text(0), args.Text(1)));
        case kReceiveFile:
            if (count != 2) return false;
            return Answer(result, ReceiveFile(args.Text(0), args.Text(1)));
        case kCopyFile:
        case kCopyFileTime:
        case kRenameFile:
        case kCopyFolder:
        case kRenameFolder: {
            if (count != 2) return false;
            const platform::String a = args.Text(0), b = args.Text(1);
            const int id = kMethods.Find(method);
            const bool ok = id == kCopyFile       ? CopyFile(a.view(), b.view())
                            : id == kCopyFileTime ? CopyFileTime(a.view(), b.view())
                            : id == kRenameFile   ? RenameFile(a.view(), b.view())
                            : id == kCopyFolder   ? CopyFolder(a.view(), b.view())
                                                  : RenameFolder(a.view(), b.view());
            return Answer(result, ok);
        }
        case kDeleteFile:
        case kMakeFolder:
        case kDeleteFolder: {
            if (count != 1) return false;
            const platform::String a = args.Text(0);
            const int id = kMethods.Find(method);
            const bool ok = id == kDeleteFile   ? DeleteFile(a.view())
                            : id == kMakeFolder ? MakeFolder(a.view())
                                                : DeleteFolder(a.view());
            return Answer(result, ok);
        }
        case kBrowseFolder: {
            if (count != 3) return false;
            std::vector<platform::String> folders, files;
            const bool ok = BrowseFolder(args.Text(0).view(), folders, files);
            SetTextList(args.At(1), folders);
            SetTextList(args.At(2), files);
            return Answer(result, ok);
        }
        case kSyncFile: {
            if (count < 3) return false;
            const platform::String t1 = args.Text(0), t2 = args.Text(1), t3 = args.Text(2);
            const platform::String t4 = count > 3 ? args.Text(3) : platform::String(u"time");
            return Answer(result, SyncFile(t1.view(), t2.view(), t3.view(), t4.view(), args.Bool(4, true) ? 1 : 0,
                                           args.Bool(5, true) ? 1 : 0));
        }
        case kLoadCsvFile: {
            if (count < 2) return false;
            CNValue* value = args.At(1);
            CNValue* headerValue = args.At(3);
            const util::ScopedTempFile temp(u"panel");
            if (temp.Path().IsEmpty() || !ReceiveFile(args.Text(0), temp.Path())) return Answer(result, false);
            const bool ok = value && value->LoadCsvFile(temp.Path(), args.Bool(2, false), headerValue,
                                                        args.Text(4).view(), args.Text(5).view());
            if (ok) {
                value->WriteBack();
                if (headerValue) headerValue->WriteBack();
            }
            return Answer(result, ok);
        }
        case kSaveCsvFile: {
            if (count < 2) return false;
            const CNValue* value = args.At(1);
            char16_t separator = u',';
            if (count > 7) {
                const platform::String text = args.Text(7);
                separator = text.IsEmpty() ? u'\0' : text.GetAt(0);
            }
            CNPViewConnectionPoint* view = GetView();
            util::DateTimeTableOps::DATETIMEFORMATTABLE* formats = view ? view->GetDateTimeFormats() : nullptr;
            util::DateTimeFormatOps::DATETIMEFORMAT* format =
                formats ? formats->GetDateTimeFormat(TextOrEmpty(args, 8).view()) : nullptr;
            const util::ScopedTempFile temp(u"panel");
            if (temp.Path().IsEmpty() || !value ||
                !value->SaveCsvFile(temp.Path(), args.Bool(2, false), args.At(3), args.Bool(4, true),
                                    args.Bool(5, true), args.Bool(6, true), separator, format))
                return Answer(result, false);
            return Answer(result, SendFile(temp.Path(), args.Text(0)));
        }
        case kLoadTextFile: {
            if (count < 2) return false;
            CNValue* value = args.At(1);
            const util::ScopedTempFile temp(u"panel");
            if (temp.Path().IsEmpty() || !ReceiveFile(args.Text(0), temp.Path())) return Answer(result, false);
            const bool ok = value && value->LoadTextFile(temp.Path(), args.Bool(2, false));
            if (ok) value->WriteBack();
            return Answer(result, ok);
        }
        case kSaveTextFile: {
            if (count != 2) return false;
            const CNValue* value = args.At(1);
            const util::ScopedTempFile temp(u"panel");
            if (temp.Path().IsEmpty() || !value || !value->SaveTextFile(temp.Path())) return Answer(result, false);
            return Answer(result, SendFile(temp.Path(), args.Text(0)));
        }
        case kGetFileSize: {
            if (count != 2) return false;
            double size = 0;
            if (!GetFileSize(args.Text(0).view(), size)) return Answer(result, false);
            SetNumber(args.At(1), size);
            return true;
        }
        case kGetDriveVolumeInfo: {
            if (count < 2) return false;
            const platform::String drive = args.Text(0);
            char16_t letter = drive.IsEmpty() ? u'\0' : drive.GetAt(0);
            if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - u'a' + u'A');
            if (letter < u'A' || letter > u'Z') return Answer(result, false);
            platform::String name;
            double serial = 0, total = 0, free = 0;
            if (!GetDriveVolumeInfo(static_cast<uint8_t>(letter - u'A'), name, serial, total, free))
                return Answer(result, false);
            SetNumber(args.At(1), free);
            SetNumber(args.At(2), total);
            if (CNValue* out = args.At(3)) {
                out->SetString(name.view());
                out->WriteBack();
            }
            SetNumber(args.At(4), serial);
            return true;
        }
        case kGetLastError:
            result.AssignString(CNFileTransferStub::GetLastError().view());
            return true;
        case kSetLastError:
            // Without an argument the text becomes empty.
            CNFileTransferStub::SetLastError(args.Text(0).view());
            return true;
        default:
            return CNPControl::CallMethod(method, arguments, result);
    }
}
