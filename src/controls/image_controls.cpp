// The four image controls: their tables, their own properties by name, the entry each draws,
// the mouse repaints of the simple image, the switch inputs of the image switch and the
// hand-back of their image holders. Not here: the shared base and its drawing (image_control*).
#include "controls/image_controls.h"

#include <limits>

#include "base/ref_count.h"
#include "core/object_class_registrations.h"
#include "core/value.h"
#include "objects/event_table.h"
#include "objects/property_name_index.h"
#include "platform/key_codes.h"
#include "util/global.h"

namespace {

using namespace objects::PropType;
using controls::kImageFileFilter;
using objects::PropAttr::kAllowEmpty;
using objects::PropAttr::kMainValue;
using SwitchInput = CNPSwitchControl::SwitchInput;
using Row = CNObject::PROPERTYINFO;

constexpr std::array<Row, 9> kSimpleRows{{
    {u"Image", u"FileNormal", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"FileHover", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"FilePush", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"MaskColorNormal", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"MaskColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"MaskColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"ImageColorNormal", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"ImageColorHover", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"ImageColorPush", kColor, nullptr, 1, 1, kAllowEmpty},
}};

// The On and Off rows of the image light and the image switch.
constexpr std::array<Row, 6> kOnOffRows{{
    {u"Image", u"FileOn", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"FileOff", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"MaskColorOn", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"MaskColorOff", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"ImageColorOn", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"ImageColorOff", kColor, nullptr, 1, 1, kAllowEmpty},
}};

template <size_t N, size_t M>
constexpr std::array<Row, N + M> Join(const std::array<Row, N>& a, const std::array<Row, M>& b) {
    std::array<Row, N + M> rows{};
    for (size_t i = 0; i < N; ++i) rows[i] = a[i];
    for (size_t i = 0; i < M; ++i) rows[N + i] = b[i];
    return rows;
}

constexpr std::array<Row, 1> kLightRows{{{u"Light", u"LightValue", kBool, nullptr, 1, 1, 0}}};

constexpr std::array<Row, 13> kSelectRows{{
    {u"Select", u"SelectValue", kInteger, nullptr, 1, 1, kMainValue},
    {u"Image", u"File01", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File02", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File03", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File04", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File05", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File06", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File07", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File08", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File09", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"File10", kFilePath, kImageFileFilter, 1, 1, 0},
    {u"Image", u"MaskColor", kColor, nullptr, 1, 1, kAllowEmpty},
    {u"Image", u"ImageColor", kColor, nullptr, 1, 1, kAllowEmpty},
}};

// What an entry name sets: its file, its mask colour or its tint.
enum class EntryField { File, Mask, Tint };

void SetEntryField(CNPImage::STATEIMAGE& entry, EntryField field, const CNValue& value) {
    switch (field) {
        case EntryField::File:
            entry.SetFile(value.GetText(0));
            break;
        case EntryField::Mask:
            entry.maskColor.ParseText(value.GetText(0));
            break;
        case EntryField::Tint:
            entry.imageColor.ParseText(value.GetText(0));
            break;
    }
}

// Files and colours as text; every one is empty by default.
void GetEntryField(const CNPImage::STATEIMAGE& entry, EntryField field, bool current, CNValue& value) {
    if (!current) {
        value.SetString(u"");
        return;
    }
    switch (field) {
        case EntryField::File:
            value.SetString(entry.file.view());
            break;
        case EntryField::Mask:
            value.SetString(entry.maskColor.GetText().view());
            break;
        case EntryField::Tint:
            value.SetString(entry.imageColor.GetText().view());
            break;
    }
}

// Name ids below 3 x entries are entry names: field = id / entries, entry = id % entries.
constexpr EntryField FieldOf(int id, int entries) { return static_cast<EntryField>(id / entries); }

// ---- The simple image's names.
enum SimpleName {
    kFileNormal,
    kFileHover,
    kFilePush,
    kMaskColorNormal,
    kMaskColorHover,
    kMaskColorPush,
    kImageColorNormal,
    kImageColorHover,
    kImageColorPush,
    kSimpleDefaultFile,
    kSimpleNameCount
};
constexpr auto kSimpleNames = objects::MakeNameIndex<SimpleName>({{kFileNormal, u"FileNormal"},
                                                                  {kFileHover, u"FileHover"},
                                                                  {kFilePush, u"FilePush"},
                                                                  {kMaskColorNormal, u"MaskColorNormal"},
                                                                  {kMaskColorHover, u"MaskColorHover"},
                                                                  {kMaskColorPush, u"MaskColorPush"},
                                                                  {kImageColorNormal, u"ImageColorNormal"},
                                                                  {kImageColorHover, u"ImageColorHover"},
                                                                  {kImageColorPush, u"ImageColorPush"},
                                                                  {kSimpleDefaultFile, u"DefaultFile"}});
static_assert(kSimpleNames.size() == kSimpleNameCount);

// ---- The On and Off names of the light and the switch, then each class's own.
enum OnOffName {
    kFileOn,
    kFileOff,
    kMaskColorOn,
    kMaskColorOff,
    kImageColorOn,
    kImageColorOff,
    kOnOffDefaultFile,
    kLightValue,
    kSwitchType,
    kSwitchValue,
    kSwitchValue2,
    kOnOffNameCount
};
constexpr int kOnOffEntryNames = kOnOffDefaultFile;
constexpr auto kOnOffNames = objects::MakeNameIndex<OnOffName>({{kFileOn, u"FileOn"},
                                                                {kFileOff, u"FileOff"},
                                                                {kMaskColorOn, u"MaskColorOn"},
                                                                {kMaskColorOff, u"MaskColorOff"},
                                                                {kImageColorOn, u"ImageColorOn"},
                                                                {kImageColorOff, u"ImageColorOff"},
                                                                {kOnOffDefaultFile, u"DefaultFile"},
                                                                {kLightValue, u"LightValue"},
                                                                {kSwitchType, u"SwitchType"},
                                                                {kSwitchValue, u"SwitchValue"},
                                                                {kSwitchValue2, u"SwitchValue2"}});
static_assert(kOnOffNames.size() == kOnOffNameCount);

// ---- The image select's names; "File" names go by their number.
enum SelectName { kSelectValue, kMaskColor, kImageColor, kSelectDefaultFile, kSelectNameCount };
constexpr auto kSelectNames = objects::MakeNameIndex<SelectName>({{kSelectValue, u"SelectValue"},
                                                                  {kMaskColor, u"MaskColor"},
                                                                  {kImageColor, u"ImageColor"},
                                                                  {kSelectDefaultFile, u"DefaultFile"}});
static_assert(kSelectNames.size() == kSelectNameCount);

constexpr std::u16string_view kSwitchValueName = u"SwitchValue";
constexpr std::u16string_view kSwitchChanged = u"OnSwitchChanged";

}  // namespace

namespace controls {

bool BindImageControlClasses() {
    bool bound = core::BindObjectClass(u"Image", core::MakeStandardFactory<CNPImageSimple>);
    bound = core::BindObjectClass(u"ImageLight", core::MakeStandardFactory<CNPImageLight>) && bound;
    bound = core::BindObjectClass(u"ImageSwitch", core::MakeStandardFactory<CNPImageSwitch>) && bound;
    bound = core::BindObjectClass(u"ImageSelect", core::MakeStandardFactory<CNPImageSelect>) && bound;
    return bound;
}

}  // namespace controls

// ---- CNPImageSimple.

const std::array<CNObject::PROPERTYINFO, CNPImageSimple::kPropertyCount> CNPImageSimple::kPropertyTable =
    controls::MakeImagePropertyTable(kSimpleRows);
static_assert(CNPImageSimple::kPropertyCount == 40 + kSimpleRows.size() + controls::kImagePropertyRows.size());

platform::String CNPImageSimple::GetClassName() { return platform::String(u"Image"); }
int32_t CNPImageSimple::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }
const CNObject::PROPERTYINFO* CNPImageSimple::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPImageSimple::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPImage::SetPropertyByName(name, value)) return true;
    const int id = kSimpleNames.Find(name);
    if (id < 0) return false;
    if (id == kSimpleDefaultFile) {
        m_entries[kNormal].SetFile(value.GetText(0));
    } else {
        SetEntryField(m_entries[static_cast<size_t>(id % kEntryCount)], FieldOf(id, kEntryCount), value);
    }
    Invalidate(0);
    return true;
}

const std::type_info& CNPImageSimple::CommonChainClass() const { return typeid(CNPImageSimple); }

bool CNPImageSimple::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPImage::GetPropertyByName(mode, name, value)) return true;
    const int id = kSimpleNames.Find(name);
    if (id < 0 || id == kSimpleDefaultFile) return false;
    GetEntryField(m_entries[static_cast<size_t>(id % kEntryCount)], FieldOf(id, kEntryCount), mode == kPropertyCurrent,
                  value);
    return true;
}

void CNPImageSimple::OnTerminateHook() {
    CNPImage::OnTerminateHook();
    ReleaseStateImages(m_entries);
}

void CNPImageSimple::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    STATEIMAGE* entry = &m_entries[kNormal];
    // A held button without a push picture shows the normal one, not the hover one.
    if ((GetState() & kStateMouseL) != 0) {
        if (!m_entries[kPush].file.IsEmpty()) entry = &m_entries[kPush];
    } else if ((GetState() & kStateMouseIn) != 0) {
        if (!m_entries[kHover].file.IsEmpty()) entry = &m_entries[kHover];
    }
    DrawStateImage(*dc, viewRect, zoomX, zoomY, entry);
}

void CNPImageSimple::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (!m_entries[kPush].file.IsEmpty()) Invalidate(0);
    CNPImage::OnLButtonDown(flags, x, y);
}

void CNPImageSimple::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (!m_entries[kPush].file.IsEmpty()) Invalidate(0);
    CNPImage::OnLButtonUp(flags, x, y);
}

void CNPImageSimple::OnMouseIn(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (!m_entries[kHover].file.IsEmpty()) Invalidate(0);
    CNPImage::OnMouseIn(flags, x, y);
}

void CNPImageSimple::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (!m_entries[kHover].file.IsEmpty()) Invalidate(0);
    CNPImage::OnMouseOut(flags, x, y);
}

// ---- CNPImageLight.

const std::array<CNObject::PROPERTYINFO, CNPImageLight::kPropertyCount> CNPImageLight::kPropertyTable =
    controls::MakeImagePropertyTable(Join(kLightRows, kOnOffRows));
static_assert(CNPImageLight::kPropertyCount ==
              40 + kLightRows.size() + kOnOffRows.size() + controls::kImagePropertyRows.size());

platform::String CNPImageLight::GetClassName() { return platform::String(u"ImageLight"); }
int32_t CNPImageLight::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }
const CNObject::PROPERTYINFO* CNPImageLight::GetPropertyTable() { return kPropertyTable.data(); }

bool CNPImageLight::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPImage::SetPropertyByName(name, value)) return true;
    const int id = kOnOffNames.Find(name);
    if (id < kOnOffEntryNames) {
        if (id < 0) return false;
        SetEntryField(m_entries[static_cast<size_t>(id % kEntryCount)], FieldOf(id, kEntryCount), value);
    } else if (id == kOnOffDefaultFile) {
        m_entries[kOff].SetFile(value.GetText(0));
    } else if (id == kLightValue) {
        m_lightValue = value.GetBool(0) != 0 ? 1 : 0;
    } else {
        return false;  // the switch's names
    }
    Invalidate(0);
    return true;
}

const std::type_info& CNPImageLight::CommonChainClass() const { return typeid(CNPImageLight); }

bool CNPImageLight::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPImage::GetPropertyByName(mode, name, value)) return true;
    const int id = kOnOffNames.Find(name);
    if (id >= 0 && id < kOnOffEntryNames) {
        GetEntryField(m_entries[static_cast<size_t>(id % kEntryCount)], FieldOf(id, kEntryCount),
                      mode == kPropertyCurrent, value);
        return true;
    }
    if (id == kLightValue) {
        value.SetBool(mode == kPropertyCurrent && m_lightValue != 0);
        return true;
    }
    return false;
}

void CNPImageLight::OnTerminateHook() {
    CNPImage::OnTerminateHook();
    ReleaseStateImages(m_entries);
}

void CNPImageLight::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    DrawStateImage(*dc, viewRect, zoomX, zoomY, &m_entries[m_lightValue != 0 ? kOn : kOff]);
}

// ---- CNPImageSwitch.

const std::array<CNObject::PROPERTYINFO, CNPImageSwitch::kPropertyCount> CNPImageSwitch::kPropertyTable =
    controls::MakeImagePropertyTable(Join(CNPSwitchControl::kSwitchPropertyRows, kOnOffRows));
static_assert(CNPImageSwitch::kPropertyCount == 40 + CNPSwitchControl::kSwitchPropertyRows.size() + kOnOffRows.size() +
                                                    controls::kImagePropertyRows.size());

platform::String CNPImageSwitch::GetClassName() { return platform::String(u"ImageSwitch"); }
int32_t CNPImageSwitch::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }
const CNObject::PROPERTYINFO* CNPImageSwitch::GetPropertyTable() { return kPropertyTable.data(); }
int32_t CNPImageSwitch::GetEventCount() { return kEventCount; }

const CNObject::EVENTINFO* CNPImageSwitch::GetEventTable() {
    static constexpr EVENTINFO kOwn[] = {{u"Control", kSwitchChanged.data(), u"value"}};
    static const auto table = objects::JoinEventTable<kEventCount>(CNPImage::GetEventTable(), kOwn);
    return table.data();
}

bool CNPImageSwitch::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPImage::SetPropertyByName(name, value)) return true;
    const int id = kOnOffNames.Find(name);
    switch (id) {
        case -1:
        case kLightValue:
            return false;
        case kOnOffDefaultFile:
            m_entries[kOff].SetFile(value.GetText(0));
            break;
        case kSwitchType:
            m_switchState.type = GetPropertyChoiceIndex(name, value.GetText(0).view());
            break;
        case kSwitchValue:
            CNPSwitchControl::SetSwitchValue(value.GetBool(0) != 0, kSwitchValueName, kSwitchChanged, m_switchState,
                                             this);
            break;
        case kSwitchValue2:
            CNPSwitchControl::SetSwitchValue(value.GetBool(0) != 0, kSwitchValueName, {}, m_switchState, this);
            break;
        default:
            SetEntryField(m_entries[static_cast<size_t>(id % kEntryCount)], FieldOf(id, kEntryCount), value);
            break;
    }
    Invalidate(0);
    return true;
}

const std::type_info& CNPImageSwitch::CommonChainClass() const { return typeid(CNPImageSwitch); }

bool CNPImageSwitch::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPImage::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    static const CNPSwitchControl::SWITCHSTATE kDefaultState{};
    const CNPSwitchControl::SWITCHSTATE& state = current ? m_switchState : kDefaultState;
    const int id = kOnOffNames.Find(name);
    switch (id) {
        case -1:
        case kLightValue:
        case kOnOffDefaultFile:
            return false;
        case kSwitchType:
            value.SetString(GetPropertyChoiceText(name, state.type).view());
            return true;
        case kSwitchValue:
        case kSwitchValue2:
            value.SetBool(state.value != 0);
            return true;
        default:
            GetEntryField(m_entries[static_cast<size_t>(id % kEntryCount)], FieldOf(id, kEntryCount), current, value);
            return true;
    }
}

void CNPImageSwitch::OnTerminateHook() {
    CNPImage::OnTerminateHook();
    ReleaseStateImages(m_entries);
}

void CNPImageSwitch::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr) return;
    DrawStateImage(*dc, viewRect, zoomX, zoomY, &m_entries[m_switchState.value != 0 ? kOn : kOff]);
}

bool CNPImageSwitch::SendSwitchInput(SwitchInput input) {
    return CNPSwitchControl::OnSwitchInput(input, kSwitchValueName, kSwitchChanged, m_switchState, this);
}

void CNPImageSwitch::OnLButtonDown(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Press)) Invalidate(0);
    CNPImage::OnLButtonDown(flags, x, y);
}

void CNPImageSwitch::OnLButtonUp(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
    CNPImage::OnLButtonUp(flags, x, y);
}

void CNPImageSwitch::OnMouseOut(uint32_t flags, int32_t x, int32_t y) {
    base::ScopedRef keep(this);
    if (SendSwitchInput(SwitchInput::Leave)) Invalidate(0);
    CNPImage::OnMouseOut(flags, x, y);
}

void CNPImageSwitch::OnKeyDown(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    // Key repeats of a held space key press nothing more.
    if (keyCode == static_cast<uint32_t>(platform::vk::kSpace) && m_spaceHeld == 0) {
        if (SendSwitchInput(SwitchInput::Press)) Invalidate(0);
        m_spaceHeld = 1;
    }
    CNPImage::OnKeyDown(keyCode, repeatCount, flags);
}

void CNPImageSwitch::OnKeyUp(uint32_t keyCode, uint32_t repeatCount, uint32_t flags) {
    base::ScopedRef keep(this);
    if (keyCode == static_cast<uint32_t>(platform::vk::kSpace) && m_spaceHeld != 0) {
        if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
        m_spaceHeld = 0;
    }
    CNPImage::OnKeyUp(keyCode, repeatCount, flags);
}

void CNPImageSwitch::OnFocusOut() {
    base::ScopedRef keep(this);
    // Leaving with the key held ends the press as a release.
    if (m_spaceHeld != 0) {
        if (SendSwitchInput(SwitchInput::Release)) Invalidate(0);
        m_spaceHeld = 0;
    }
    CNPImage::OnFocusOut();
}

// ---- CNPImageSelect.

const std::array<CNObject::PROPERTYINFO, CNPImageSelect::kPropertyCount> CNPImageSelect::kPropertyTable =
    controls::MakeImagePropertyTable(kSelectRows);
static_assert(CNPImageSelect::kPropertyCount == 40 + kSelectRows.size() + controls::kImagePropertyRows.size());

platform::String CNPImageSelect::GetClassName() { return platform::String(u"ImageSelect"); }
int32_t CNPImageSelect::GetPropertyTableSize() { return static_cast<int32_t>(kPropertyTable.size()); }
const CNObject::PROPERTYINFO* CNPImageSelect::GetPropertyTable() { return kPropertyTable.data(); }

int64_t CNPImageSelect::ParseFileNumber(std::u16string_view name) {
    constexpr std::u16string_view kPrefix = u"File";
    if (!name.starts_with(kPrefix)) return -1;
    size_t at = kPrefix.size();
    const auto space = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (at < name.size() && space(name[at])) ++at;
    bool negative = false;
    if (at < name.size() && (name[at] == u'+' || name[at] == u'-')) negative = name[at++] == u'-';
    int64_t number = 0;
    // Long digit runs stop growing: any such number is outside 1 to 10 anyway.
    constexpr int64_t kCap = std::numeric_limits<int32_t>::max();
    for (; at < name.size() && name[at] >= u'0' && name[at] <= u'9'; ++at) {
        if (number < kCap) number = number * 10 + (name[at] - u'0');
    }
    return negative ? -number : number;
}

const CNPImage::STATEIMAGE* CNPImageSelect::GetEntry(int32_t number) const {
    if (number < 1 || number > static_cast<int32_t>(kEntryCount)) return nullptr;
    return &m_entries[static_cast<size_t>(number - 1)];
}

bool CNPImageSelect::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (CNPImage::SetPropertyByName(name, value)) return true;
    const int id = kSelectNames.Find(name);
    switch (id) {
        case kSelectValue:
            m_selectValue = static_cast<uint32_t>(CQGlobal::DoubleToLong(value.GetNumber(0)));
            break;
        case kMaskColor:
        case kImageColor: {
            const EntryField field = id == kMaskColor ? EntryField::Mask : EntryField::Tint;
            for (STATEIMAGE& entry : m_entries) SetEntryField(entry, field, value);
            break;
        }
        case kSelectDefaultFile:
            m_entries[0].SetFile(value.GetText(0));
            break;
        default: {
            // Any other name is taken (and repaints); only a "File" name numbering an entry stores.
            const int64_t number = ParseFileNumber(name);
            if (number >= 1 && number <= static_cast<int64_t>(kEntryCount)) {
                m_entries[static_cast<size_t>(number - 1)].SetFile(value.GetText(0));
            }
            break;
        }
    }
    Invalidate(0);
    return true;
}

const std::type_info& CNPImageSelect::CommonChainClass() const { return typeid(CNPImageSelect); }

bool CNPImageSelect::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    if (CNPImage::GetPropertyByName(mode, name, value)) return true;
    const bool current = mode == kPropertyCurrent;
    switch (kSelectNames.Find(name)) {
        case kSelectValue:
            value.SetNumber(current ? double(m_selectValue) : 1.0);
            return true;
        case kMaskColor:
            GetEntryField(m_entries[0], EntryField::Mask, current, value);
            return true;
        case kImageColor:
            GetEntryField(m_entries[0], EntryField::Tint, current, value);
            return true;
        case kSelectDefaultFile:
            return false;
        default: {
            // Only the ten entries are answered; any other "File" name leaves the value alone.
            const int64_t number = ParseFileNumber(name);
            if (number < 1 || number > static_cast<int64_t>(kEntryCount)) return false;
            GetEntryField(m_entries[static_cast<size_t>(number - 1)], EntryField::File, current, value);
            return true;
        }
    }
}

void CNPImageSelect::OnTerminateHook() {
    CNPImage::OnTerminateHook();
    ReleaseStateImages(m_entries);
}

void CNPImageSelect::Draw(platform::DeviceContext* dc, const platform::Rect& viewRect, double zoomX, double zoomY) {
    if (dc == nullptr || m_selectValue == 0) return;
    const size_t index = m_selectValue <= kEntryCount ? m_selectValue - 1 : 0;
    DrawStateImage(*dc, viewRect, zoomX, zoomY, &m_entries[index]);
}
