// The four image controls, each choosing one of its image files by its own state and drawing it
// through CNPImage: CNPImageSimple ("Image": normal, hover, push by the mouse), CNPImageLight
// ("ImageLight": on or off by LightValue), CNPImageSwitch ("ImageSwitch": on or off by a switch
// that mouse and space key drive) and CNPImageSelect ("ImageSelect": one of ten by SelectValue).
// Not here: the shared base (image_control.h), the class registry rows (core).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "controls/image_control.h"

namespace controls {

// Binds "Image", "ImageLight", "ImageSwitch" and "ImageSelect" to their classes; false when any
// binding is refused (core::BindObjectClass's answer).
bool BindImageControlClasses();

}  // namespace controls

class CNPImageSimple : public CNPImage {
public:
    enum Entry : size_t { kNormal = 0, kHover = 1, kPush = 2, kEntryCount = 3 };
    static constexpr size_t kPropertyCount = 62;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPImageSimple() = default;
    void Destroy() override { delete this; }
    // "Image".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names, then the files and colours of the three entries and "DefaultFile"
    // (FileNormal); each with a repaint. False for a name nobody serves.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names, then the files and colours (empty in default mode). False (value
    // untouched) for a name nobody serves, "DefaultFile" included.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    // Gives the held image holders back to the view's store.
    void OnTerminateHook() override;
    // Push while the left button is held on it (FilePush set), hover while the pointer is in
    // (FileHover set), else normal. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;
    // Each repaints first when its picture is set (FilePush for the button, FileHover for the
    // pointer), then runs the base handler.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseIn(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;

    const STATEIMAGE& GetEntry(Entry entry) const { return m_entries[entry]; }

protected:
    ~CNPImageSimple() override = default;

private:
    std::array<STATEIMAGE, kEntryCount> m_entries{};
};

class CNPImageLight : public CNPImage {
public:
    enum Entry : size_t { kOn = 0, kOff = 1, kEntryCount = 2 };
    static constexpr size_t kPropertyCount = 60;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPImageLight() = default;
    void Destroy() override { delete this; }
    // "ImageLight".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names, then "LightValue", the files and colours of On and Off and "DefaultFile"
    // (FileOff); each with a repaint. False for a name nobody serves.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names, then "LightValue" (false in default mode), the files and colours. False
    // (value untouched) for a name nobody serves, "DefaultFile" included.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    void OnTerminateHook() override;
    // On while LightValue is set, else Off. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    const STATEIMAGE& GetEntry(Entry entry) const { return m_entries[entry]; }
    bool GetLightValue() const { return m_lightValue != 0; }

protected:
    ~CNPImageLight() override = default;

private:
    std::array<STATEIMAGE, kEntryCount> m_entries{};
    int32_t m_lightValue = 0;
};

class CNPImageSwitch : public CNPImage {
public:
    enum Entry : size_t { kOn = 0, kOff = 1, kEntryCount = 2 };
    static constexpr int32_t kEventCount = 21;
    static constexpr size_t kPropertyCount = 61;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPImageSwitch() = default;
    void Destroy() override { delete this; }
    // "ImageSwitch".
    platform::String GetClassName() override;
    // The 20 common events, then "OnSwitchChanged" (parameter "value").
    int32_t GetEventCount() override;
    const EVENTINFO* GetEventTable() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names, then "SwitchType", "SwitchValue" (fires "OnSwitchChanged", also for an
    // unchanged value), "SwitchValue2" (no event), the files and colours and "DefaultFile"
    // (FileOff); each with a repaint. False for a name nobody serves.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names, then the switch names (from a default switch state in default mode),
    // the files and colours. False (value untouched) for a name nobody serves.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    void OnTerminateHook() override;
    // On while the switch value is set, else Off. Nothing for a null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // Press, release and leave go through the switch rules and repaint when the switch took
    // them; then the base handler. The space key presses once until its release or the loss of
    // focus.
    void OnLButtonDown(uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y) override;
    void OnMouseOut(uint32_t flags, int32_t x, int32_t y) override;
    void OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) override;
    void OnFocusOut() override;

    const STATEIMAGE& GetEntry(Entry entry) const { return m_entries[entry]; }
    const CNPSwitchControl::SWITCHSTATE& GetSwitchState() const { return m_switchState; }
    bool IsSpaceHeld() const { return m_spaceHeld != 0; }

protected:
    ~CNPImageSwitch() override = default;

private:
    // Runs one input through the switch rules; whether the picture must be repainted.
    bool SendSwitchInput(CNPSwitchControl::SwitchInput input);

    CNPSwitchControl::SWITCHSTATE m_switchState;
    std::array<STATEIMAGE, kEntryCount> m_entries{};
    int32_t m_spaceHeld = 0;
};

class CNPImageSelect : public CNPImage {
public:
    static constexpr size_t kEntryCount = 10;
    static constexpr size_t kPropertyCount = 66;
    static const std::array<PROPERTYINFO, kPropertyCount> kPropertyTable;

    CNPImageSelect() = default;
    void Destroy() override { delete this; }
    // "ImageSelect".
    platform::String GetClassName() override;
    int32_t GetPropertyTableSize() override;
    const PROPERTYINFO* GetPropertyTable() override;
    // The base's names, then "SelectValue" (truncated, kept unsigned), "File01" to "File10" (and
    // other spellings of those numbers after "File"), "MaskColor" and "ImageColor" (all ten
    // entries) and "DefaultFile" (File01); each with a repaint. False for a name nobody serves,
    // including "File" names whose number is not 1 to 10.
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override;
    // The base's names, then "SelectValue" (1 in default mode), the files by the same "File"
    // rule and the first entry's colours. False (value untouched) for a name nobody serves.
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override;
    const std::type_info& CommonChainClass() const override;
    void OnTerminateHook() override;
    // SelectValue 0 draws nothing; 1 to 10 that entry; any other value entry 1. Nothing for a
    // null context.
    void Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) override;

    // The entry of a number 1 to 10; null for any other number.
    const STATEIMAGE* GetEntry(int32_t number) const;
    uint32_t GetSelectValue() const { return m_selectValue; }
    // The number after "File" in a property name (white space skipped, an optional sign, the
    // digits up to the first other character, 0 without digits); -1 when the name does not
    // begin with "File".
    static int64_t ParseFileNumber(std::u16string_view name);

protected:
    ~CNPImageSelect() override = default;

private:
    std::array<STATEIMAGE, kEntryCount> m_entries{};
    uint32_t m_selectValue = 1;
};
