// CNPRootClient: the root of the project tree (class id "Client", FORMROOT in the project file).
// It carries the whole project's settings as properties in one settings record, owns the
// project's number, date-time and blink format tables and answers their locale query.
// Not here: the row table behind the names (root_client_rows.h), the run-time root that redraws
// views and runs root script methods, or the configuration store.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "objects/form_window.h"
#include "objects/theme_color.h"
#include "platform/draw_types.h"
#include "platform/font_record.h"
#include "platform/string.h"
#include "project/form_folder.h"
#include "project/server_settings.h"
#include "util/blink_ops.h"
#include "util/datetime_table_ops.h"
#include "util/locale_ops.h"
#include "util/number_format_ops.h"

class CNPRootClient : public CNPFormFolder, public util::LocaleOps::LOCALE {
public:
    static constexpr size_t kPropertyTableSize = 113;
    static constexpr size_t kEventTableSize = 20;

    // The project's settings. Every field starts at the default of its row in the root's row
    // table (root_client_rows.cpp); the fields without a property are set here. The browser
    // shell reads the fields directly. The design grid's fields are the record that a view which
    // shows forms for design hands its forms.
    struct PROJECTSETTINGS : objects::DesignGrid {
        // All defaults; the login password is the installation's default login password.
        PROJECTSETTINGS();
        PROJECTSETTINGS(const PROJECTSETTINGS&) = delete;
        PROJECTSETTINGS& operator=(const PROJECTSETTINGS&) = delete;

        // The clock thread's two periods (ms), read without a lock.
        int32_t GetEffectiveRefreshPeriod() const { return effectiveRefreshPeriod.load(std::memory_order_relaxed); }
        int32_t GetFastTickPeriod() const { return fastTickPeriod.load(std::memory_order_relaxed); }

        bool adjustGrid = false;
        bool showGuide = false;
        bool adjustGuide = false;
        bool enabledTranslation = false;
        platform::String translationFolder;
        platform::String translationGroup;
        SERVERSETTINGS server;
        bool loginMust = false;
        int32_t loginStartup = 0;  // NONE, AUTO, MANUAL
        int32_t loginMenu = 0;     // NONE, AUTO, MANUAL
        int32_t loginScreen = 0;   // NORMAL, DISABLE_CANCEL, DISABLE_USERPWD, DISABLE_CANCEL_USERPWD
        platform::String loginUser;
        platform::String loginPassword;
        uint32_t tagUpdateRate = 0;
        bool tagDebug = false;
        platform::String tagAccessPath;
        char16_t tagDirectPathMark = 0;  // 0: no character
        bool loginStartupError = false;
        int32_t userLevel = 0;
        uint16_t bindWatchTime = 0;
        platform::String loginComment;
        int32_t showCommentChildLevel = 0;
        platform::String showCommentProperty;
        platform::String defaultForm;
        platform::String defaultView;
        platform::String defaultFrame;
        platform::String hiddenForm;
        platform::String attachedFiles;
        int32_t stretch = 0;  // stretch code
        platform::String iniFile;
        platform::String iniFileSection;
        int32_t windowMinWidth = 0;
        int32_t windowMinHeight = 0;
        int32_t runBrowserType = 0;  // PANEL_BROWSER, WEB_BROWSER, USER_APPLICATION
        platform::String runUserAppPath;
        platform::String runUserAppCommandLine;
        int32_t refreshRate = 0;  // as set
        std::atomic<int32_t> effectiveRefreshPeriod{100};
        std::atomic<int32_t> fastTickPeriod{20};
        int32_t startupSize = 0;  // STANDARD, FULLSCREEN, DEFAULTFORM, MAXIMUM, MINIMUM, CUSTOMSIZE, ...
        int32_t startupWidth = 0;
        int32_t startupHeight = 0;
        bool startupCenter = false;
        int32_t startupTop = 0;
        int32_t startupLeft = 0;
        int32_t startupWaitingTime = 0;
        bool escToReleaseFullScreen = false;
        bool showMenu = false;
        bool showStatusBar = false;
        bool showMaxButton = false;
        bool showMinButton = false;
        bool showTitleBar = false;
        bool showSystemMenu = false;
        bool showBrowserBorder = false;
        CNThemeColor viewFillColor;
        bool developerMode = false;
        int32_t focusHoverType = 0;  // DOUBLE1, SINGLE1, SINGLE2, SINGLE3
        CNThemeColor focusHoverColor1;
        CNThemeColor focusHoverColor2;
        int32_t fileRev = 0;
        bool fileRevCheck = false;
        int32_t fileEncoding = 0;
        bool fileSaveWithoutDefault = false;
        uint16_t maxFormHistory = 0;
        int32_t titleType = 0;  // ROOT, FORM, ROOT_FORM, FORM_ROOT
        platform::String title;
        bool titleParent = false;
        bool allowShutdown = false;
        bool allowResize = false;
        bool allowZoom = false;
        int32_t dialogBasePosX = 0;  // BROWSER, PARENT, DESKTOP
        int32_t dialogBasePosY = 0;
        int32_t commonDialogType = 0;  // NORMAL, SIMPLE, NOFRAME, FULL
        platform::FontRecord toolTipFont;
        int32_t toolTipOffsetX = 0;
        int32_t toolTipOffsetY = 0;
        int32_t toolTipTimer = 0;
        bool keepProcess = false;
        platform::String visualThemeConf;
        platform::String visualTheme;
        platform::String psFilePath;
        platform::String locale;  // empty: "DEFAULT"
        platform::String localeLanguage;
        platform::String localeNumber;
        platform::String localeDateTime;
        platform::String numberFormatConf;
        platform::String dateTimeFormatConf;
        platform::String languageValueConf;
        platform::String blinkConf;
        util::NumberFormatOps::NUMBERFORMATTABLE numberFormats;
        util::DateTimeTableOps::DATETIMEFORMATTABLE dateTimeFormats;
        util::BlinkOps::BLINKFORMATTABLE blinkFormats;
        int32_t defaultFormWidth = 0;
        int32_t defaultFormHeight = 0;
        platform::String configFile;
        platform::String setupFolder;
        platform::String setupResourceFolder;
        uint32_t startupMonitor = 0;
    };

    // The table rows, in table order; the further names the root answers have no row here.
    static const std::array<PROPERTYINFO, kPropertyTableSize> kPropertyTable;
    static const std::array<EVENTINFO, kEventTableSize> kEventTable;

    // Default settings; the format tables hold the built-in formats and ask this root for
    // their locale.
    CNPRootClient();

    void Destroy() override { delete this; }
    // "Client".
    platform::String GetClassName() override;
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;

    // The common names (and custom properties) first, then the root's own; false, nothing
    // changed, for a name nobody takes and for the names that cannot be set (Product, Ver, Rev,
    // MouseX, MouseY, RefreshBinding).
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // Mode kPropertyCurrent answers the current value, any other mode the default. False (value
    // untouched) for an unknown name and for MouseX and MouseY outside the current mode.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    // The common getter by the id, but for MouseX and MouseY, which the getter above takes first
    // (by name). The setter leaves the common names to the common setter.
    bool GetCommonChain(int32_t id, std::u16string_view name, CNValue& value) override;
    const std::type_info& CommonChainClass() const override;

    // LocaleLanguage, else Locale; empty when both are empty.
    platform::String GetLanguageName();
    // Number formats (kind 0): LocaleNumber, else Locale; date-time formats (kind 1):
    // LocaleDateTime, else Locale; any other kind nothing. The user's default locale name when
    // that leaves nothing.
    // Final, so that IsLocaleName, which reads the same settings in place, cannot disagree.
    platform::String GetLocaleName(int kind) final;
    bool IsLocaleName(int kind, std::u16string_view name) final;
    // This root.
    util::LocaleOps::LOCALE* GetLocaleProvider() override { return this; }

    // Asks every view to redraw after a theme or language change; nothing here (no views).
    virtual void RedrawAllViews();
    // The pointer for MouseX and MouseY: client coordinates of the window that hosts the
    // browser's frameset, screen coordinates without a view. (0, 0) here: this layer has no
    // windows; the run-time root answers the real position.
    virtual platform::Point GetPointerPosition();

    PROJECTSETTINGS& GetSettings() { return m_settings; }
    const PROJECTSETTINGS& GetSettings() const { return m_settings; }
    // The record that answers every default query; built once, never changed.
    static const PROJECTSETTINGS& GetDefaultSettings();

    util::NumberFormatOps::NUMBERFORMATTABLE* GetNumberFormats() { return &m_settings.numberFormats; }
    util::DateTimeTableOps::DATETIMEFORMATTABLE* GetDateTimeFormats() { return &m_settings.dateTimeFormats; }
    util::BlinkOps::BLINKFORMATTABLE* GetBlinkFormats() { return &m_settings.blinkFormats; }

protected:
    ~CNPRootClient() override = default;

private:
    // The setting GetLocaleName answers, or the user's default.
    const platform::String& LocaleNameOf(int kind);

    PROJECTSETTINGS m_settings;
};

// True when the object is not null and its class id is "Client".
bool IsRootClient(CNObject* object);
// The object when it is the root, else the first parent up the chain that is; null when none.
CNPRootClient* FindRootClient(CNObject* object);
