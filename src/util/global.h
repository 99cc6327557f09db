// CQGlobal: the process-wide utility object and its static operations.
// The operations are grouped by concern in base classes, one header each
// (text and number helpers, easing curves, INI texts, the trace log, ...);
// this class joins them and holds the state that belongs to no group.
// Nothing here touches Qt or a display: screen values are filled in later by the platform start.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "base/critical.h"
#include "platform/string.h"
#include "util/blink_ops.h"
#include "util/color_ops.h"
#include "util/datetime_format_ops.h"
#include "util/datetime_literal_ops.h"
#include "util/datetime_table_ops.h"
#include "util/document_ops.h"
#include "util/drive_check_ops.h"
#include "util/easing_ops.h"
#include "util/file_ops.h"
#include "util/locale_ops.h"
#include "util/number_format_ops.h"
#include "util/ping_ops.h"
#include "util/power_factor_ops.h"
#include "util/registry_ops.h"
#include "util/resource_file_ops.h"
#include "util/resource_text_ops.h"
#include "util/text_file_ops.h"
#include "util/text_ops.h"
#include "util/theme_ops.h"
#include "util/time_span_ops.h"
#include "util/trace_log.h"

class CQGlobal : public util::TextOps,
                 public util::EasingOps,
                 public util::TraceLogOps,
                 public util::ResourceTextOps,
                 public util::TextFileOps,
                 public util::FileOps,
                 public util::DriveCheckOps,
                 public util::DocumentOps,
                 public util::ColorOps,
                 public util::ThemeOps,
                 public util::BlinkOps,
                 public util::NumberFormatOps,
                 public util::LocaleOps,
                 public util::RegistryOps,
                 public util::PingOps,
                 public util::ResourceFileOps,
                 public util::PowerFactorOps,
                 public util::DateTimeLiteralOps,
                 public util::DateTimeFormatOps,
                 public util::DateTimeTableOps,
                 public util::TimeSpanOps {
public:
    // The display monitors, in the order the platform reports them; filled once and not refreshed
    // on its own. Without a display (or before the platform has set its source) the list is empty.
    class MONITORS {
    public:
        struct Rect {
            int32_t left = 0;
            int32_t top = 0;
            int32_t right = 0;
            int32_t bottom = 0;
        };
        struct Info {
            Rect monitor;          // the whole monitor, in virtual-screen coordinates
            Rect work;             // the monitor less task bars and docks
            bool primary = false;  // the primary screen
        };
        // Enumerates the monitors, calling list.AddMonitor once per monitor.
        using Source = void (*)(MONITORS& list);

        // With fill set the list is filled at once from the current source.
        explicit MONITORS(bool fill);

        // Empties the list and enumerates again; the list stays empty when no source is set.
        void Refresh();
        // Appends one monitor; always true, so an enumeration goes on.
        bool AddMonitor(const Info& info);

        int GetCount() const { return static_cast<int>(m_list.size()); }
        // The monitor at a 0-based index; null when the index is out of range.
        const Info* GetAt(int index) const;

        // Sets the process-wide enumeration (the platform layer's, once the application exists);
        // null removes it.
        static void SetSource(Source source);

    private:
        std::vector<Info> m_list;
        static std::atomic<Source> s_source;
    };

    // One embedded file of the program: its resource id and whether it was written out this run.
    struct ResourceFileEntry {
        uint32_t resourceId = 0;
        uint32_t extracted = 0;
    };
    // File name (case-sensitive, with extension) to its entry.
    using ResourceFileTable = std::map<platform::String, ResourceFileEntry>;

    // Reads the environment and the program file; never touches Qt or a display, so it may run
    // before the application exists. May be built more than once; Instance() is the process's own.
    CQGlobal();
    ~CQGlobal();
    CQGlobal(const CQGlobal&) = delete;
    CQGlobal& operator=(const CQGlobal&) = delete;

    // The process-wide instance, built on first use and destroyed at exit.
    static CQGlobal& Instance();

    // Fills the easing table and sets the administrator flag, the program folder and path, the
    // interface and user language codes, the default font face and the built-in language text;
    // a value that cannot be read keeps its default (false or empty; "en" for the languages).
    void InitTables();

    // Sets the default font face (the platform start knows the real one) and rebuilds the built-in
    // language text from it; an empty face empties that text.
    void SetDefaultFontFace(const platform::String& face);

    // Guards the theme and language state and the time-zone cache, for one operation at a time.
    CQCriticalHandle m_lock;

    // Set by the main frame while it is created; read directly, there are no accessors.
    platform::String m_cacheFolder;     // downloaded and fetched files
    ResourceFileTable m_resourceFiles;  // the embedded PNG and WAVE files
    platform::String m_resourceFolder;  // where embedded files are written out

    bool m_isAdministrator = false;  // the effective user id is 0
    // The folder of the program file as a native POSIX path, without a trailing '/' ("/" at the
    // root); empty when /proc/self/exe cannot be read.
    platform::String m_programFolder;
    // The program folder, "/" and the program file's name; empty when unknown.
    platform::String m_programPath;
    platform::String m_interfaceLanguage = u"en";  // "ja" for a Japanese locale, else "en"
    platform::String m_userLanguage = u"en";       // the locale's language part: "de" for de_DE.UTF-8
    platform::String m_defaultFontFace;            // "Meiryo UI" for the Japanese interface

    MONITORS m_monitors{true};

    // The built-in INI texts; empty until the main frame loads them.
    platform::String m_builtinNumberFormats;
    platform::String m_builtinDateTimeFormats;
    platform::String m_builtinBlinkFormats;
    platform::String m_builtinThemes;
    // "[default]\n@Font=" and the default font face; empty when the face is empty.
    platform::String m_builtinLanguage;
};
