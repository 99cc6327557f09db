// Drive availability checks of CQGlobal: one checker per drive root, which on a network drive
// tests the drive on a worker thread every five seconds and opens files on a second worker, so
// that a share whose server is gone makes a caller wait at most about 4.9 s. Local drives take
// the calling thread and start no worker. Not here: the file operations (file_ops.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/critical.h"
#include "base/thread.h"
#include "platform/string.h"
#include "util/file_ops.h"
#include "util/text_file_ops.h"

namespace util {

// How a drive root is reached; the numbers are the checker's stored kind.
enum class DriveKind : uint32_t { Unknown = 0, Network = 1, Local = 2 };

// The file-system primitives the checkers use. Tests derive a fake to make a drive hang; the
// base class does the real work.
class DriveIo {
public:
    virtual ~DriveIo() = default;
    // The kind of the POSIX folder a root maps to (statfs); Unknown when it is not a folder.
    virtual DriveKind Classify(const std::string& mappedRoot);
    // Opens a Windows-form path with an fopen mode ('t', 'b' and text after ',' ignored; 'x'
    // creates exclusively); null with errno in error when it fails.
    virtual FILE* Open(const platform::String& path, const platform::String& mode, uint32_t& error);
    // Opens a Windows-form path as a text-layer stream (the modes of TextStream::Open); null
    // with errno in error when it fails.
    virtual std::unique_ptr<TextStream> OpenText(const platform::String& path, std::string_view mode, uint32_t& error);
    // Creates the drive test file exclusively (mode 0600, never through a link) and closes it;
    // false with errno in error when it cannot.
    virtual bool CreateTestFile(const platform::String& path, uint32_t& error);
};

// The primitives in use (the real ones unless a test set others).
DriveIo& GetDriveIo();
// Puts io in place for the process (null: the real ones); returns the previous test io or null.
// io must outlive every checker's use of it, an abandoned worker's included.
DriveIo* SetDriveIoForTests(DriveIo* io);

class DriveCheckOps {
public:
    static constexpr int kPolls = 500;            // polls before a waiting caller gives up
    static constexpr uint32_t kShortSleepMs = 1;  // before polls 1 to 9
    static constexpr uint32_t kLongSleepMs = 10;  // before polls 10 to 500: 4919 ms in all
    static constexpr uint32_t kTestPeriodMs = 5000;
    static constexpr uint32_t kHangLimitMs = 5000;
    static constexpr char16_t kTestFileName[] = u"\\_r_drive_test_";

    using FILEERROR = FileOps::FILEERROR;

    // What a checker's open gives back: a stdio stream or a text-layer stream.
    enum class OpenKind { Stdio, Text };

    // The checker of one drive root.
    class CCheckDrive {
    public:
        // The test worker: tests the drive every kTestPeriodMs and stores the result.
        class ThreadCheckDrive : public CQThreadStandard, public CQCriticalHandle {
        public:
            // All the worker touches, shared with it: a worker that Stop abandons while its test
            // hangs (at exit) returns into this block, never into the freed checker.
            struct Shared {
                std::atomic<uint32_t> m_state{0};  // 0 no result yet, 1 available, 2 down
                std::atomic<uint32_t> m_dropNextResult{0};
                platform::String m_testFolder;
                platform::String m_rootWithSeparator;
                std::atomic<uint32_t> m_testStart{0};  // tick count when the running test began, 0 when none
                platform::String m_tag;                // "#&XXXXXXXX#", unique in the process
                std::atomic<bool> m_closed{false};     // the owner is going: the worker ends
            };

            ThreadCheckDrive(const platform::String& testFolder, const platform::String& rootWithSeparator);
            ~ThreadCheckDrive();

            // The worker's loop; returns 0. Works only on its copies of the block and the signals.
            uint32_t Run() override;
            // Creates and deletes the test file (making the test folder when missing); false
            // when the drive does not take it.
            static bool TestDrive(const Shared& shared);
            // Deletes leftover empty regular test files of the test folder.
            static void RemoveOldTestFiles(const Shared& shared);
            // Stores a state and drops the result of a test under way.
            void SetState(uint32_t state);

            const std::shared_ptr<Shared> m_shared;
        };

        // The open worker: opens one file at a time for callers that wait with a time-out.
        class ThreadFileOpen : public CQThreadStandard, public CQCriticalHandle {
        public:
            // All the worker touches, shared with it as the test worker's. The request is written
            // before the wake; the result before the state 2 that announces it.
            struct Shared {
                ~Shared();  // closes a stream that no caller took

                platform::String m_path;
                platform::String m_mode;
                OpenKind m_kind = OpenKind::Stdio;
                std::atomic<FILE*> m_stream{nullptr};      // an opened stdio stream not yet taken
                std::unique_ptr<TextStream> m_textStream;  // an opened text stream not yet taken
                std::atomic<uint32_t> m_state{0};          // 0 idle, 1 busy, 2 done
                std::atomic<uint32_t> m_systemError{0};
                std::atomic<bool> m_closed{false};  // the owner is going: the worker ends
            };

            ThreadFileOpen();
            ~ThreadFileOpen();

            // The worker's loop; returns 0. Works only on its copies of the block and the signals.
            uint32_t Run() override;

            const std::shared_ptr<Shared> m_shared;
        };

        // root: "C", "\\SERVER\SHARE" or "/" (native paths); the folder the test file goes in;
        // the root with its separator ("C:\", "\\SERVER\SHARE\", "/").
        CCheckDrive(const platform::String& root, const platform::String& testFolder,
                    const platform::String& rootWithSeparator);
        // Stops both workers, waiting for both at once.
        ~CCheckDrive();
        CCheckDrive(const CCheckDrive&) = delete;
        CCheckDrive& operator=(const CCheckDrive&) = delete;

        // Classifies the drive while its kind is unknown; true for a network drive.
        bool IsNetworkDrive();
        // True when the test worker's state says available; the first call waits up to ~4.9 s.
        bool CheckNow();
        // Opens on the open worker, waiting up to ~4.9 s; null with code 1 on a time-out, code 2
        // for a failed open, null at once with code 1 while an earlier open hangs.
        FILE* OpenWithWorker(const platform::String& path, const platform::String& mode, FILEERROR* error);
        // Opens by the drive's kind, creating the file's folder tree first when create is set
        // and the open fails; null with the record's code on failure (5 for an unknown drive).
        FILE* OpenFile(const platform::String& path, const platform::String& mode, bool create, FILEERROR* error);
        // OpenFile for a text-layer stream (the modes of TextStream::Open): on a network drive
        // the open, its mark reading included, runs on the open worker. Null with the record's
        // code as OpenFile.
        std::unique_ptr<TextStream> OpenTextStream(const platform::String& path, std::string_view mode, bool create,
                                                   FILEERROR* error);

        const platform::String& GetRoot() const { return m_root; }
        DriveKind GetKind() const { return static_cast<DriveKind>(m_kind.load()); }

        const platform::String m_root;
        std::atomic<uint32_t> m_kind{0};
        ThreadCheckDrive m_checkThread;
        ThreadFileOpen m_openThread;

    private:
        struct Opened;
        Opened OpenByKind(OpenKind kind, const platform::String& path, const platform::String& mode, bool create,
                          FILEERROR* error);
        Opened OpenWithWorkerByKind(OpenKind kind, const platform::String& path, const platform::String& mode,
                                    FILEERROR* error);
    };

    // The checkers, one per drive root, made on first use and kept until the list ends.
    class CCheckDriveList : public CQCriticalHandle {
    public:
        // Holds the built-in checker of drive C.
        CCheckDriveList();
        ~CCheckDriveList();
        CCheckDriveList(const CCheckDriveList&) = delete;
        CCheckDriveList& operator=(const CCheckDriveList&) = delete;

        // The checker of the path's drive root, made when new; null for an empty path and a UNC
        // path without a share name.
        CCheckDrive* GetCheckDrive(const platform::String& path);
        // False without a checker, for a network drive that does not answer and for a drive of
        // unknown kind.
        bool IsDriveAvailable(const platform::String& path);
        // On a network drive stores the state (1 available, 2 down); nothing for other drives.
        void SetDriveState(const platform::String& path, uint32_t state);
        // CCheckDrive::OpenFile on the path's checker; null with code 6 when there is none.
        FILE* OpenFileOnDrive(const platform::String& path, const platform::String& mode, bool create,
                              FILEERROR* error);
        // CCheckDrive::OpenTextStream on the path's checker; null with code 6 when there is none.
        std::unique_ptr<TextStream> OpenTextStreamOnDrive(const platform::String& path, std::string_view mode,
                                                          bool create, FILEERROR* error);

    private:
        CCheckDrive m_driveC;
        std::vector<CCheckDrive*> m_drives;
    };

    // True when the first path's drive is available and, when second is not null, the second's.
    static bool CheckDrives(const platform::String& first, const platform::String* second = nullptr);
    // OpenFileOnDrive on the CQGlobal instance's list. All guarded opens go through it.
    static FILE* OpenFileWithTimeout(const platform::String& path, const platform::String& mode, bool create,
                                     FILEERROR* error);
    // OpenTextStreamOnDrive on the CQGlobal instance's list: the guarded open of the text files.
    static std::unique_ptr<TextStream> OpenTextStreamWithTimeout(const platform::String& path, std::string_view mode,
                                                                 bool create, FILEERROR* error);

    // Forward to this object's list.
    bool IsDriveAvailable(const platform::String& path) { return m_checkDriveList.IsDriveAvailable(path); }
    void SetDriveState(const platform::String& path, uint32_t state) { m_checkDriveList.SetDriveState(path, state); }
    FILE* OpenFileOnDrive(const platform::String& path, const platform::String& mode, bool create, FILEERROR* error) {
        return m_checkDriveList.OpenFileOnDrive(path, mode, create, error);
    }
    std::unique_ptr<TextStream> OpenTextStreamOnDrive(const platform::String& path, std::string_view mode, bool create,
                                                      FILEERROR* error) {
        return m_checkDriveList.OpenTextStreamOnDrive(path, mode, create, error);
    }
    CCheckDrive* GetCheckDrive(const platform::String& path) { return m_checkDriveList.GetCheckDrive(path); }

    CCheckDriveList m_checkDriveList;

protected:
    DriveCheckOps() = default;
    ~DriveCheckOps() = default;
};

}  // namespace util
