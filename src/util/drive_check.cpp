// Drive checkers: classifying a root, the test worker and the open worker of network drives
// (each working only on a block shared with its checker), the callers' polling with its
// time-outs, and the list of checkers. File operations and path arithmetic are file_ops.cpp's.
#include "util/drive_check_ops.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "platform/auto_reset_event.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/path_mapper.h"
#include "platform/string_format.h"
#include "util/global.h"

using platform::String;

namespace util {

namespace {

std::atomic<DriveIo*> g_testIo{nullptr};

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Never 0, which means "no test running".
uint32_t NowTick() {
    const uint32_t now = platform::GetClock().TickCount();
    return now == 0 ? 1 : now;
}

void SleepBeforePoll(int poll) {
    const uint32_t ms = poll < 10 ? DriveCheckOps::kShortSleepMs : DriveCheckOps::kLongSleepMs;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// "#&XXXXXXXX#", unique per worker of this process and unlikely to meet another process's on
// a shared folder (the process id is mixed in).
String NewWorkerTag() {
    static std::atomic<uint32_t> s_next{0};
    const uint32_t serial = s_next.fetch_add(1) & 0xFFF;
    return platform::Format(u"#&%08X#", (platform::GetProcessId() << 12) ^ serial);
}

// The POSIX folder a root text maps to; empty when it maps to none.
std::string MappedRoot(const String& root) {
    if (root == u"/") return "/";
    if (root.GetLength() == 1) return platform::GetPathMapper().GetDriveRoot(root[0]);
    const platform::MappedPath mapped = platform::GetPathMapper().Map(root);
    return mapped.IsOk() ? mapped.path : std::string();
}

// A file to read is looked up whatever the case of its name; one to write keeps its name.
platform::MappedPath ResolveForMode(const String& path, bool reading) {
    const platform::PathMapper& mapper = platform::GetPathMapper();
    return reading ? mapper.ResolveForReading(path) : mapper.ResolveForWriting(path);
}

void SetCode(FileOps::FILEERROR* error, uint32_t code) {
    if (error != nullptr) error->m_code = code;
}

}  // namespace

// ---- Primitives.

DriveKind DriveIo::Classify(const std::string& mappedRoot) {
    platform::FileStatus status;
    if (mappedRoot.empty() || !platform::GetFileStatus(mappedRoot, status) || !status.targetIsFolder)
        return DriveKind::Unknown;
    uint64_t type = 0;
    if (!platform::GetFileSystemType(mappedRoot, type)) return DriveKind::Unknown;
    return platform::IsNetworkFileSystemType(type) ? DriveKind::Network : DriveKind::Local;
}

FILE* DriveIo::Open(const String& path, const String& mode, uint32_t& error) {
    const platform::MappedPath mapped = ResolveForMode(path, mode.GetLength() > 0 && mode[0] == u'r');
    if (!mapped.IsOk()) {
        error = ENOENT;
        return nullptr;
    }
    FILE* stream = platform::OpenStream(mapped.path, mode.ToUtf8());
    error = stream == nullptr ? static_cast<uint32_t>(errno) : 0;
    return stream;
}

std::unique_ptr<TextStream> DriveIo::OpenText(const String& path, std::string_view mode, uint32_t& error) {
    const platform::MappedPath mapped = ResolveForMode(path, !mode.empty() && mode[0] == 'r');
    if (!mapped.IsOk()) {
        error = ENOENT;
        return nullptr;
    }
    int systemError = 0;
    std::unique_ptr<TextStream> stream = TextStream::Open(mapped.path, mode, &systemError);
    error = stream ? 0 : static_cast<uint32_t>(systemError);
    return stream;
}

bool DriveIo::CreateTestFile(const String& path, uint32_t& error) {
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForWriting(path);
    if (!mapped.IsOk()) {
        error = ENOENT;
        return false;
    }
    if (platform::CreateEmptyFile(mapped.path)) return true;
    error = static_cast<uint32_t>(errno);
    return false;
}

DriveIo& GetDriveIo() {
    static DriveIo s_real;
    DriveIo* test = g_testIo.load(std::memory_order_acquire);
    return test != nullptr ? *test : s_real;
}

DriveIo* SetDriveIoForTests(DriveIo* io) { return g_testIo.exchange(io, std::memory_order_acq_rel); }

// ---- The test worker.

DriveCheckOps::CCheckDrive::ThreadCheckDrive::ThreadCheckDrive(const String& testFolder,
                                                               const String& rootWithSeparator)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->m_testFolder = testFolder;
    m_shared->m_rootWithSeparator = rootWithSeparator;
    m_shared->m_tag = NewWorkerTag();
}

DriveCheckOps::CCheckDrive::ThreadCheckDrive::~ThreadCheckDrive() {
    m_shared->m_closed.store(true, std::memory_order_release);
    Stop(true);
}

uint32_t DriveCheckOps::CCheckDrive::ThreadCheckDrive::Run() {
    // From here on only these copies: Stop may abandon a hanging test, and the checker may be
    // gone when it returns.
    const std::shared_ptr<Shared> keep = m_shared;
    const CQThread::Signals signals = GetSignals();
    Shared& shared = *keep;
    const auto ending = [&] { return signals.IsStopRequested() || shared.m_closed.load(std::memory_order_acquire); };

    RemoveOldTestFiles(shared);
    while (!ending()) {
        signals.WaitForWake(kTestPeriodMs);  // a time-out counts as a wake: test at least this often
        if (ending()) break;
        shared.m_testStart.store(NowTick(), std::memory_order_release);
        const uint32_t result = TestDrive(shared) ? 1 : 2;
        if (shared.m_dropNextResult.exchange(0, std::memory_order_acq_rel) == 0)
            shared.m_state.store(result, std::memory_order_release);
        shared.m_testStart.store(0, std::memory_order_release);
    }
    return 0;
}

bool DriveCheckOps::CCheckDrive::ThreadCheckDrive::TestDrive(const Shared& shared) {
    const String file = shared.m_testFolder + kTestFileName + shared.m_tag;
    DriveIo& io = GetDriveIo();
    uint32_t error = 0;
    if (!io.CreateTestFile(file, error)) {
        const platform::MappedPath root = platform::GetPathMapper().Map(shared.m_rootWithSeparator);
        platform::FileStatus status;
        if (!root.IsOk() || !platform::GetFileStatus(root.path, status)) return false;
        if (!FileOps::CreateDirectoryTree(shared.m_testFolder) || !io.CreateTestFile(file, error)) return false;
    }
    const platform::MappedPath mapped = platform::GetPathMapper().ResolveForReading(file);
    if (mapped.IsOk()) platform::RemoveFile(mapped.path);
    return true;
}

void DriveCheckOps::CCheckDrive::ThreadCheckDrive::RemoveOldTestFiles(const Shared& shared) {
    const platform::MappedPath folder = platform::GetPathMapper().ResolveForReading(shared.m_testFolder);
    std::vector<platform::FolderEntry> entries;
    if (!folder.IsOk() || !platform::ListFolder(folder.path, entries)) return;
    const String pattern = String(kTestFileName + 1) + u"#&????????#";
    for (const platform::FolderEntry& entry : entries) {
        if (entry.type != platform::EntryType::File) continue;
        if (!FileOps::MatchesPattern(String::FromUtf8(entry.name), pattern)) continue;
        const std::string full = folder.path + "/" + entry.name;
        platform::FileStatus status;
        // Only empty regular files are ours to remove; anything else of that name stays.
        if (platform::GetFileStatus(full, status) && status.type == platform::EntryType::File && status.size == 0)
            platform::RemoveFile(full);
    }
}

void DriveCheckOps::CCheckDrive::ThreadCheckDrive::SetState(uint32_t state) {
    m_shared->m_dropNextResult.store(1, std::memory_order_release);
    m_shared->m_state.store(state, std::memory_order_release);
}

// ---- The open worker.

DriveCheckOps::CCheckDrive::ThreadFileOpen::Shared::~Shared() {
    if (FILE* left = m_stream.exchange(nullptr)) fclose(left);
}

DriveCheckOps::CCheckDrive::ThreadFileOpen::ThreadFileOpen() : m_shared(std::make_shared<Shared>()) {}

DriveCheckOps::CCheckDrive::ThreadFileOpen::~ThreadFileOpen() {
    m_shared->m_closed.store(true, std::memory_order_release);
    Stop(true);
}

uint32_t DriveCheckOps::CCheckDrive::ThreadFileOpen::Run() {
    // As the test worker: an open that hangs past Stop returns into the shared block only.
    const std::shared_ptr<Shared> keep = m_shared;
    const CQThread::Signals signals = GetSignals();
    Shared& shared = *keep;
    const auto ending = [&] { return signals.IsStopRequested() || shared.m_closed.load(std::memory_order_acquire); };

    while (!ending()) {
        signals.WaitForWake(platform::kWaitForever);
        if (ending()) break;
        uint32_t error = 0;
        DriveIo& io = GetDriveIo();
        if (shared.m_kind == OpenKind::Text) {
            shared.m_textStream = io.OpenText(shared.m_path, shared.m_mode.ToUtf8(), error);
        } else {
            shared.m_stream.store(io.Open(shared.m_path, shared.m_mode, error), std::memory_order_relaxed);
        }
        // The stream and error number before the state that announces them.
        shared.m_systemError.store(error, std::memory_order_relaxed);
        shared.m_state.store(2, std::memory_order_release);
    }
    shared.m_state.store(1, std::memory_order_release);  // a stopped worker takes no further opens
    return 0;
}

// ---- The checker.

// The result of an open of either kind; only the member of the kind asked for is set.
struct DriveCheckOps::CCheckDrive::Opened {
    FILE* file = nullptr;
    std::unique_ptr<TextStream> text;

    bool IsOpen() const { return file != nullptr || text != nullptr; }
};

DriveCheckOps::CCheckDrive::CCheckDrive(const String& root, const String& testFolder, const String& rootWithSeparator)
    : m_root(root), m_checkThread(testFolder, rootWithSeparator) {}

DriveCheckOps::CCheckDrive::~CCheckDrive() {
    // Both workers are told first, so that two hanging ones cost one wait, not two.
    m_checkThread.m_shared->m_closed.store(true, std::memory_order_release);
    m_openThread.m_shared->m_closed.store(true, std::memory_order_release);
    m_checkThread.Stop(false);
    m_openThread.Stop(false);
    m_checkThread.Stop(true);
    m_openThread.Stop(true);
}

bool DriveCheckOps::CCheckDrive::IsNetworkDrive() {
    if (m_kind.load(std::memory_order_acquire) == 0 && !m_root.IsEmpty()) {
        const DriveKind kind = GetDriveIo().Classify(MappedRoot(m_root));
        if (kind != DriveKind::Unknown) m_kind.store(static_cast<uint32_t>(kind), std::memory_order_release);
    }
    return m_kind.load(std::memory_order_acquire) == static_cast<uint32_t>(DriveKind::Network);
}

bool DriveCheckOps::CCheckDrive::CheckNow() {
    ThreadCheckDrive& worker = m_checkThread;
    ThreadCheckDrive::Shared& shared = *worker.m_shared;
    CQCriticalLock lock(worker);
    if (shared.m_state.load(std::memory_order_acquire) == 0) {
        shared.m_testStart.store(NowTick(), std::memory_order_release);
        if (!worker.IsRunning()) worker.Start(true);
        worker.Wake();
        for (int poll = 1;; ++poll) {
            if (poll > kPolls) {
                shared.m_state.store(2, std::memory_order_release);
                break;
            }
            SleepBeforePoll(poll);
            if (shared.m_state.load(std::memory_order_acquire) != 0) break;
        }
    } else {
        const uint32_t start = shared.m_testStart.load(std::memory_order_acquire);
        if (start != 0 && NowTick() - start > kHangLimitMs) shared.m_state.store(2, std::memory_order_release);
    }
    return shared.m_state.load(std::memory_order_acquire) == 1;
}

DriveCheckOps::CCheckDrive::Opened DriveCheckOps::CCheckDrive::OpenWithWorkerByKind(OpenKind kind, const String& path,
                                                                                    const String& mode,
                                                                                    FILEERROR* error) {
    ThreadFileOpen& worker = m_openThread;
    ThreadFileOpen::Shared& shared = *worker.m_shared;
    CQCriticalLock lock(worker);
    Opened opened;
    // An earlier open has not come back: fail at once. Reported as a time-out, since a null
    // stream with "success" in the record would read as no failure at all.
    if (shared.m_state.load(std::memory_order_acquire) == 1) {
        SetCode(error, FILEERROR::kTimeout);
        return opened;
    }
    // Streams of opens that came back after their callers had given up.
    if (FILE* late = shared.m_stream.exchange(nullptr, std::memory_order_acq_rel)) fclose(late);
    shared.m_textStream.reset();

    shared.m_path = path;
    shared.m_mode = mode;
    shared.m_kind = kind;
    shared.m_systemError.store(0, std::memory_order_relaxed);
    shared.m_state.store(1, std::memory_order_release);
    if (!worker.IsRunning() && worker.Start(true) == 0) {
        shared.m_state.store(2, std::memory_order_release);
        if (error != nullptr) *error = {FILEERROR::kOpenFailed, static_cast<uint32_t>(EAGAIN)};
        return opened;
    }
    worker.Wake();
    for (int poll = 1;; ++poll) {
        if (poll > kPolls) {
            SetCode(error, FILEERROR::kTimeout);  // the worker stays busy until its open returns
            return opened;
        }
        SleepBeforePoll(poll);
        if (shared.m_state.load(std::memory_order_acquire) != 1) break;
    }
    if (kind == OpenKind::Text) {
        opened.text = std::move(shared.m_textStream);
    } else {
        opened.file = shared.m_stream.exchange(nullptr, std::memory_order_acq_rel);
    }
    if (!opened.IsOpen() && error != nullptr)
        *error = {FILEERROR::kOpenFailed, shared.m_systemError.load(std::memory_order_relaxed)};
    return opened;
}

FILE* DriveCheckOps::CCheckDrive::OpenWithWorker(const String& path, const String& mode, FILEERROR* error) {
    return OpenWithWorkerByKind(OpenKind::Stdio, path, mode, error).file;
}

DriveCheckOps::CCheckDrive::Opened DriveCheckOps::CCheckDrive::OpenByKind(OpenKind kind, const String& path,
                                                                          const String& mode, bool create,
                                                                          FILEERROR* error) {
    if (IsNetworkDrive()) {
        if (!create) {
            if (!CheckNow()) {
                SetCode(error, FILEERROR::kNetworkDown);
                return {};
            }
            return OpenWithWorkerByKind(kind, path, mode, error);
        }
        FILEERROR own;
        Opened opened = OpenWithWorkerByKind(kind, path, mode, &own);
        SetCode(error, own.m_code);
        if (opened.IsOpen()) return opened;
        // After a time-out (or with an open still hanging) a folder creation would block too.
        if (own.m_code == FILEERROR::kTimeout) return {};
        if (!FileOps::CreateFolderOfPath(path)) {
            SetCode(error, FILEERROR::kCannotCreateFolder);
            return {};
        }
        return OpenWithWorkerByKind(kind, path, mode, error);
    }
    if (GetKind() == DriveKind::Local) {
        DriveIo& io = GetDriveIo();
        const std::string narrowMode = kind == OpenKind::Text ? mode.ToUtf8() : std::string();
        const auto open = [&](uint32_t& systemError) {
            Opened opened;
            if (kind == OpenKind::Text) {
                opened.text = io.OpenText(path, narrowMode, systemError);
            } else {
                opened.file = io.Open(path, mode, systemError);
            }
            return opened;
        };
        uint32_t systemError = 0;
        Opened opened = open(systemError);
        if (opened.IsOpen()) return opened;
        if (create) {
            if (error != nullptr) error->m_systemError = systemError;
            if (!FileOps::CreateFolderOfPath(path)) {
                SetCode(error, FILEERROR::kCannotCreateFolder);
                return {};
            }
            opened = open(systemError);
            if (opened.IsOpen()) return opened;
        }
        if (error != nullptr) *error = {FILEERROR::kOpenFailed, systemError};
        return {};
    }
    SetCode(error, FILEERROR::kUnknownDriveType);
    return {};
}

FILE* DriveCheckOps::CCheckDrive::OpenFile(const String& path, const String& mode, bool create, FILEERROR* error) {
    return OpenByKind(OpenKind::Stdio, path, mode, create, error).file;
}

std::unique_ptr<TextStream> DriveCheckOps::CCheckDrive::OpenTextStream(const String& path, std::string_view mode,
                                                                       bool create, FILEERROR* error) {
    return OpenByKind(OpenKind::Text, path, String::FromUtf8(mode), create, error).text;
}

// ---- The list.

DriveCheckOps::CCheckDriveList::CCheckDriveList() : m_driveC(u"C", u"C:", u"C:\\") {}

DriveCheckOps::CCheckDriveList::~CCheckDriveList() {
    for (CCheckDrive* drive : m_drives) delete drive;
}

DriveCheckOps::CCheckDrive* DriveCheckOps::CCheckDriveList::GetCheckDrive(const String& path) {
    if (path.IsEmpty()) return nullptr;
    const String upper = path.ToUpper();
    String root;
    if (upper.GetLength() >= 2 && upper[1] == u':') {
        root = upper.Left(1);
    } else if (upper.GetLength() >= 2 && IsSeparator(upper[0]) && IsSeparator(upper[1])) {
        int serverEnd = -1;
        for (int i = 2; i < upper.GetLength() && serverEnd < 0; ++i)
            if (IsSeparator(upper[i])) serverEnd = i;
        // Only a server name (or an empty one, or an empty share): no root to check.
        if (serverEnd <= 2 || serverEnd + 1 >= upper.GetLength() || IsSeparator(upper[serverEnd + 1])) return nullptr;
        int shareEnd = upper.GetLength();
        for (int i = serverEnd + 1; i < upper.GetLength(); ++i) {
            if (IsSeparator(upper[i])) {
                shareEnd = i;
                break;
            }
        }
        root = upper.Left(shareEnd);
        root.Replace(u'/', u'\\');
    } else {
        // A relative or native path lies on the drive of the current folder, which here is
        // always the native tree.
        root = u"/";
    }
    if (root == u"C") return &m_driveC;

    CQCriticalLock lock(*this);
    for (CCheckDrive* drive : m_drives) {
        if (drive->GetRoot() == root) return drive;
    }
    const String separator = root == u"/" ? String() : root.GetLength() == 1 ? String(u":\\") : String(u"\\");
    m_drives.push_back(new CCheckDrive(root, FileOps::GetFolderOfPath(upper), root + separator));
    return m_drives.back();
}

bool DriveCheckOps::CCheckDriveList::IsDriveAvailable(const String& path) {
    CCheckDrive* drive = GetCheckDrive(path);
    if (drive == nullptr) return false;
    if (drive->IsNetworkDrive()) return drive->CheckNow();
    return drive->GetKind() == DriveKind::Local;
}

void DriveCheckOps::CCheckDriveList::SetDriveState(const String& path, uint32_t state) {
    CCheckDrive* drive = GetCheckDrive(path);
    if (drive != nullptr && drive->IsNetworkDrive()) drive->m_checkThread.SetState(state);
}

FILE* DriveCheckOps::CCheckDriveList::OpenFileOnDrive(const String& path, const String& mode, bool create,
                                                      FILEERROR* error) {
    CCheckDrive* drive = GetCheckDrive(path);
    if (drive == nullptr) {
        SetCode(error, FILEERROR::kInvalidPath);
        return nullptr;
    }
    return drive->OpenFile(path, mode, create, error);
}

std::unique_ptr<TextStream> DriveCheckOps::CCheckDriveList::OpenTextStreamOnDrive(const String& path,
                                                                                  std::string_view mode, bool create,
                                                                                  FILEERROR* error) {
    CCheckDrive* drive = GetCheckDrive(path);
    if (drive == nullptr) {
        SetCode(error, FILEERROR::kInvalidPath);
        return nullptr;
    }
    return drive->OpenTextStream(path, mode, create, error);
}

// ---- Static entry points on the process's instance.

bool DriveCheckOps::CheckDrives(const String& first, const String* second) {
    CQGlobal& global = CQGlobal::Instance();
    if (!global.IsDriveAvailable(first)) return false;
    return second == nullptr || global.IsDriveAvailable(*second);
}

FILE* DriveCheckOps::OpenFileWithTimeout(const String& path, const String& mode, bool create, FILEERROR* error) {
    return CQGlobal::Instance().OpenFileOnDrive(path, mode, create, error);
}

std::unique_ptr<TextStream> DriveCheckOps::OpenTextStreamWithTimeout(const String& path, std::string_view mode,
                                                                     bool create, FILEERROR* error) {
    return CQGlobal::Instance().OpenTextStreamOnDrive(path, mode, create, error);
}

}  // namespace util
