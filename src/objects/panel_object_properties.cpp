// CNPObject: properties by name. The class table and its records, the common vocabulary that every
// object answers (get, default, set), the choice-list helpers, the public get and set operations
// and the custom property type names. Custom properties themselves only have their hooks here.
// Not here: binds (the change notice's work), copying, the script methods that list properties.
#include "objects/panel_object.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <typeinfo>

#include "objects/class_row_maps.h"
#include "objects/property_name_index.h"
#include "objects/property_types.h"
#include "objects/view_connection_point.h"
#include "util/global.h"

namespace {

// The common vocabulary; kCommonNames below gives each id its name.
enum class Common {
    Name,
    Comment,
    Top,
    Left,
    Width,
    Height,
    CenterX,
    CenterY,
    MouseX,
    MouseY,
    ChildObjCount,
    TranslationProp,
    EditLock,
    Visible,
    Enabled,
    EnabledInput,
    EnabledImage,
    Focusable,
    TabStop,
    TabIndex,
    MaskOutputBindTillInput,
    AllowMouseUpWithoutDown,
    AutoResizeX,
    AutoResizeY,
    ToolTipText,
    ToolTipType,
    ToolTipX,
    ToolTipY,
    StKeyCode,
    StFocusIn,
    StMouseIn,
    StMouseL,
    StMouseM,
    StMouseR,
    ClassId,
    ClassId2,
    CustomProp,
    Customize,
    EnabledLibrary,
    LibrarySet,
    LibraryName,
    LibraryGroup,
    LibraryClass,
    LibraryComment,
    LibraryVer,
    LibrarySample,
    LibraryHelp,
    EnabledBindOutput,
    EnabledEvent,
    IsInputBinding,
    kCount
};

constexpr auto kCommonNames =
    objects::MakeNameIndex<Common>({{Common::Name, u"Name"},
                                    {Common::Comment, u"Comment"},
                                    {Common::Top, u"Top"},
                                    {Common::Left, u"Left"},
                                    {Common::Width, u"Width"},
                                    {Common::Height, u"Height"},
                                    {Common::CenterX, u"CenterX"},
                                    {Common::CenterY, u"CenterY"},
                                    {Common::MouseX, u"MouseX"},
                                    {Common::MouseY, u"MouseY"},
                                    {Common::ChildObjCount, u"ChildObjCount"},
                                    {Common::TranslationProp, u"TranslationProp"},
                                    {Common::EditLock, u"EditLock"},
                                    {Common::Visible, u"Visible"},
                                    {Common::Enabled, u"Enabled"},
                                    {Common::EnabledInput, u"EnabledInput"},
                                    {Common::EnabledImage, u"EnabledImage"},
                                    {Common::Focusable, u"Focusable"},
                                    {Common::TabStop, u"TabStop"},
                                    {Common::TabIndex, u"TabIndex"},
                                    {Common::MaskOutputBindTillInput, u"MaskOutputBindTillInput"},
                                    {Common::AllowMouseUpWithoutDown, u"AllowMouseUpWithoutDown"},
                                    {Common::AutoResizeX, u"AutoResizeX"},
                                    {Common::AutoResizeY, u"AutoResizeY"},
                                    {Common::ToolTipText, u"ToolTipText"},
                                    {Common::ToolTipType, u"ToolTipType"},
                                    {Common::ToolTipX, u"ToolTipX"},
                                    {Common::ToolTipY, u"ToolTipY"},
                                    {Common::StKeyCode, u"StKeyCode"},
                                    {Common::StFocusIn, u"StFocusIn"},
                                    {Common::StMouseIn, u"StMouseIn"},
                                    {Common::StMouseL, u"StMouseL"},
                                    {Common::StMouseM, u"StMouseM"},
                                    {Common::StMouseR, u"StMouseR"},
                                    {Common::ClassId, u"ClassId"},
                                    {Common::ClassId2, u"ClassId2"},
                                    {Common::CustomProp, u"CustomProp"},
                                    {Common::Customize, u"Customize"},
                                    {Common::EnabledLibrary, u"EnabledLibrary"},
                                    {Common::LibrarySet, u"LibrarySet"},
                                    {Common::LibraryName, u"LibraryName"},
                                    {Common::LibraryGroup, u"LibraryGroup"},
                                    {Common::LibraryClass, u"LibraryClass"},
                                    {Common::LibraryComment, u"LibraryComment"},
                                    {Common::LibraryVer, u"LibraryVer"},
                                    {Common::LibrarySample, u"LibrarySample"},
                                    {Common::LibraryHelp, u"LibraryHelp"},
                                    {Common::EnabledBindOutput, u"EnabledBindOutput"},
                                    {Common::EnabledEvent, u"EnabledEvent"},
                                    {Common::IsInputBinding, u"IsInputBinding"}});
static_assert(kCommonNames.Name(static_cast<size_t>(Common::IsInputBinding)) == u"IsInputBinding");
static_assert(kCommonNames.Find(u"ToolTipX") == static_cast<int>(Common::ToolTipX));
static_assert(kCommonNames.Find(u"left") == -1);

// The key table of a common name resolved for an object whose class vouches for its whole chain
// (TakesCommonNamesById, which an object's class never changes): its get and set go by the id
// without asking again. kCommonNames is the table of the same ids for any other object; those of
// such a name whose chain is the common setter and one repaint are below (kRepaintRouteTables).
constexpr char kCommonChainKeys = 0;

Common FindCommon(std::u16string_view name) {
    const int id = kCommonNames.Find(name);
    return id < 0 ? Common::kCount : static_cast<Common>(id);
}

// The centre names a move notifies besides the name set; as views, so that no call measures them.
constexpr std::u16string_view kCenterX = u"CenterX";
constexpr std::u16string_view kCenterY = u"CenterY";

// An edge as RectD::Edge makes it (toward zero, kept inside 32 bits, NaN gives 0), with the one
// test of the magnitude every coordinate of a real rectangle passes first: the rest (both far
// ends, NaN) only for broken ones.
// Sums and halves of a rectangle's edges can leave the 32-bit range too, and a plain cast of such
// a double is undefined; they go through it as well.
constexpr double kEdgeLow = std::numeric_limits<int32_t>::min();
constexpr double kEdgeHigh = std::numeric_limits<int32_t>::max();
int32_t EdgeOf(double value) {
    if (std::fabs(value) < kEdgeHigh) [[likely]]
        return static_cast<int32_t>(value);
    return CNPObject::RectD::Edge(value);
}
int32_t TruncClamped(double value) { return EdgeOf(value); }

// What CQGlobal::DoubleToLong gives (toward zero; outside 32 bits and NaN 0), without the call.
int32_t LongOf(double value) {
    if (std::fabs(value) < kEdgeHigh) [[likely]]
        return static_cast<int32_t>(value);
    return value >= kEdgeLow && value <= kEdgeHigh ? static_cast<int32_t>(value) : 0;
}

// The rectangle of the four edges (x = left, width = right - left, the same on the other axis),
// each pair of doubles written by one sixteen-byte store: whatever reads it next (the classes'
// OnRectChanging, the copy into the members behind it) takes it sixteen bytes at a time, and a
// processor hands such a load on from one store of that width, not from two of eight bytes: it
// would wait for both to reach the cache, at every set of a place.
using EdgePair = int32_t __attribute__((vector_size(8)));
using DoublePair = double __attribute__((vector_size(16)));
static_assert(sizeof(CNPObject::RectD) == 4 * sizeof(double) && offsetof(CNPObject::RectD, y) == sizeof(double) &&
              offsetof(CNPObject::RectD, width) == sizeof(DoublePair) &&
              offsetof(CNPObject::RectD, height) == sizeof(DoublePair) + sizeof(double));
[[gnu::always_inline]] inline void PutEdges(CNPObject::RectD& out, int32_t left, int32_t top, int32_t right,
                                            int32_t bottom) {
    const DoublePair low = __builtin_convertvector(EdgePair{left, top}, DoublePair);
    const DoublePair extent = __builtin_convertvector(EdgePair{right, bottom}, DoublePair) - low;
    auto* bytes = reinterpret_cast<unsigned char*>(&out);
    std::memcpy(bytes, &low, sizeof low);
    std::memcpy(bytes + offsetof(CNPObject::RectD, width), &extent, sizeof extent);
}

// The four edges as a rectangle made in one register, so that it is written and read again
// sixteen bytes at a time (see PutEdges).
using EdgeQuad = int32_t __attribute__((vector_size(16)));
static_assert(sizeof(EdgeQuad) == sizeof(platform::Rect) && offsetof(platform::Rect, top) == sizeof(int32_t) &&
              offsetof(platform::Rect, right) == 2 * sizeof(int32_t) &&
              offsetof(platform::Rect, bottom) == 3 * sizeof(int32_t));
[[gnu::always_inline]] inline platform::Rect EdgesInOne(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return std::bit_cast<platform::Rect>(EdgeQuad{left, top, right, bottom});
}

int32_t ClampedInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Half an extent, the division truncating toward zero (as integer division does).
int64_t HalfOf(int64_t low, int64_t high) { return (high - low) / 2; }

// The position of the value's first element as text in the list; the first item when absent.
// A text is read in place.
int ChoiceIndex(const CNValue& value, const char16_t* list) {
    if (const std::optional<std::u16string_view> text = value.GetStringView(0))
        return CQGlobal::FindInCommaList(std::u16string_view(list), *text, 0);
    return CQGlobal::FindInCommaList(std::u16string_view(list), value.GetText(0).view(), 0);
}

// The value's GetBool(0) and GetNumber(0), the plain texts that project files give the common
// properties ("0", "1", a few digits) read on the spot; everything else converted by the value.
int32_t BoolOf(const CNValue& value) {
    const std::optional<std::u16string_view> text = value.GetStringView(0);
    if (text && text->size() == 1 && ((*text)[0] == u'0' || (*text)[0] == u'1')) return (*text)[0] == u'1' ? 1 : 0;
    return value.GetBool(0);
}

double NumberOfText(const CNValue& value) {
    const std::optional<std::u16string_view> text = value.GetStringView(0);
    if (!text || text->empty() || text->size() > 9) return value.GetNumber(0);
    int32_t number = 0;
    for (const char16_t c : *text) {
        if (c < u'0' || c > u'9') return value.GetNumber(0);
        number = number * 10 + (c - u'0');
    }
    return number;
}
// A script's number, the usual value of a place, read first.
double NumberOf(const CNValue& value) {
    double number = 0.0;
    if (value.GetSingleNumber(number)) return number;
    return NumberOfText(value);
}

// The places as the common getter gives them, from the edges the object keeps: one definition
// for the getter and for a key's reader.
using RectD = CNPObject::RectD;
platform::Rect EdgesOf(const CNObject& object) { return static_cast<const CNPObject&>(object).GetRect(); }
// A centre along one axis from its two edges.
double CentreOf(int32_t low, int32_t high) { return static_cast<double>(low + HalfOf(low, high)); }
double TopOf(const CNObject& object) { return EdgesOf(object).top; }
double LeftOf(const CNObject& object) { return EdgesOf(object).left; }
double WidthOf(const CNObject& object) { return static_cast<double>(EdgesOf(object).Width()); }
double HeightOf(const CNObject& object) { return static_cast<double>(EdgesOf(object).Height()); }
double CenterXOf(const CNObject& object) {
    const platform::Rect r = EdgesOf(object);
    return CentreOf(r.left, r.right);
}
double CenterYOf(const CNObject& object) {
    const platform::Rect r = EdgesOf(object);
    return CentreOf(r.top, r.bottom);
}

// The readers of the places, in the order of their ids.
constexpr size_t kPlaceCount = 6;
constexpr CNObject::PropertyKey::NumberReader kPlaceReaders[kPlaceCount] = {{&TopOf},    {&LeftOf},    {&WidthOf},
                                                                            {&HeightOf}, {&CenterXOf}, {&CenterYOf}};
// The tables of the keys of a class that vouches for its chain whose set is the common setter and
// one repaint (SetsCommonThenRepaints), so that one range test tells them: the places' readers
// again, each with its writer, then the table of every other such name, which reads nothing.
template <Common kPlace>
constexpr CNObject::PropertyKey::NumberReader RepaintRouteTable(double (*read)(const CNObject&)) {
    return {read, &CNPObject::WritePlaceByRepaintRoute<static_cast<int32_t>(kPlace)>};
}
constexpr CNObject::PropertyKey::NumberReader kRepaintRouteTables[kPlaceCount + 1] = {
    RepaintRouteTable<Common::Top>(&TopOf),
    RepaintRouteTable<Common::Left>(&LeftOf),
    RepaintRouteTable<Common::Width>(&WidthOf),
    RepaintRouteTable<Common::Height>(&HeightOf),
    RepaintRouteTable<Common::CenterX>(&CenterXOf),
    RepaintRouteTable<Common::CenterY>(&CenterYOf),
    {nullptr}};
constexpr const void* kCommonRepaintKeys = &kRepaintRouteTables[kPlaceCount];
static_assert(static_cast<int>(Common::Left) == static_cast<int>(Common::Top) + 1 &&
              static_cast<int>(Common::Width) == static_cast<int>(Common::Top) + 2 &&
              static_cast<int>(Common::Height) == static_cast<int>(Common::Top) + 3 &&
              static_cast<int>(Common::CenterX) == static_cast<int>(Common::Top) + 4 &&
              static_cast<int>(Common::CenterY) == static_cast<int>(Common::Top) + 5);

// The reader of a common name whose get only writes such a number (of the second six for a set
// that repaints straight); null for every other id.
const CNObject::PropertyKey::NumberReader* PlaceReaderOf(int32_t commonId, bool repaintRoute = false) {
    const int32_t place = commonId - static_cast<int32_t>(Common::Top);
    if (place < 0 || place >= static_cast<int32_t>(kPlaceCount)) return nullptr;
    return repaintRoute ? &kRepaintRouteTables[place] : &kPlaceReaders[place];
}

// Whether a key's table says its set is the common setter and one repaint.
bool IsRepaintRouteTable(const void* table) {
    const auto at = reinterpret_cast<uintptr_t>(table);
    const auto first = reinterpret_cast<uintptr_t>(&kRepaintRouteTables[0]);
    return at - first < sizeof(kRepaintRouteTables);
}

}  // namespace

// ---- The class table and the records.

int32_t CNPObject::GetPropertyTableSize() { return 0; }

const CNObject::PROPERTYINFO* CNPObject::GetPropertyTable() { return nullptr; }

const CNObject::PROPERTYINFO* CNPObject::GetPropertyTableEntry(int32_t index) {
    const PROPERTYINFO* table = GetPropertyTable();
    if (!table || index < 0 || index >= GetPropertyTableSize()) return nullptr;
    return &table[index];
}

int32_t CNPObject::GetPropertyCount() { return GetPropertyTableSize() + GetCustomPropertyCount(); }

const char16_t* CNPObject::GetPropertyName(int32_t index) {
    const PROPERTYINFO* info = GetPropertyInfo(index);
    return info ? info->name : nullptr;
}

const CNObject::PROPERTYINFO* CNPObject::GetPropertyInfo(int32_t index) {
    if (index < 0) return nullptr;
    const int32_t size = GetPropertyTableSize();
    if (index < size) return GetPropertyTableEntry(index);
    return GetCustomPropertyInfo(index - size);
}

const CNObject::PROPERTYINFO* CNPObject::FindPropertyInfo(std::u16string_view name) {
    if (const PROPERTYINFO* info = FindClassPropertyInfo(name)) return info;
    return FindCustomPropertyInfo(name);
}

const CNObject::PROPERTYINFO* CNPObject::FindClassPropertyInfo(std::u16string_view name) {
    return objects::FindClassRow(GetPropertyTable(), GetPropertyTableSize(), name);
}

int32_t CNPObject::GetPropertyChoiceIndex(std::u16string_view name, std::u16string_view text) {
    const PROPERTYINFO* info = FindPropertyInfo(name);
    if (!info || !info->choices) return 0;
    return CQGlobal::FindInCommaList(std::u16string_view(info->choices), text, 0);
}

platform::String CNPObject::GetPropertyChoiceText(std::u16string_view name, int32_t index) {
    const PROPERTYINFO* info = FindPropertyInfo(name);
    if (!info) return {};
    return CQGlobal::GetCommaListItem(info->choices, index);
}

// ---- The public operations.

bool CNPObject::GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) {
    return mode == kPropertyCurrent ? GetPropertyValue(name, value) : GetDefaultPropertyValue(name, value);
}

bool CNPObject::GetProperty(std::u16string_view name, CNValue& value) {
    return GetPropertyByName(kPropertyCurrent, name, value);
}

bool CNPObject::GetDefaultProperty(std::u16string_view name, CNValue& value) {
    return GetPropertyByName(kPropertyDefault, name, value);
}

bool CNPObject::ReadProperty(std::u16string_view name, CNValue& value) { return GetProperty(name, value); }

bool CNPObject::SetProperty(std::u16string_view name, const CNValue& value) {
    if (!SetPropertyByName(name, value)) return false;
    AfterPropertySet(name);
    return true;
}

void CNPObject::AfterPropertySet(std::u16string_view name) {
    OnPropertyChanged(name);
    MarkPropertyDependents(name);
}

void CNPObject::GiveBaseNotice(std::u16string_view name) {
    // Most objects have neither a parser nor a custom property that a notice marks: both are
    // asked in one test, before the flag.
    const auto binds = reinterpret_cast<uintptr_t>(m_bindState.get());
    const auto custom = reinterpret_cast<uintptr_t>(m_customState.get());
    if ((binds | custom) != 0 && IsEnabledBindOutput()) CNPObject::OnPropertyChanged(name);
}

void CNPObject::AfterCheckedChainSet(std::u16string_view name) {
    GiveBaseNotice(name);
    MarkPropertyDependents(name);
}

bool CNPObject::SetPropertyWithKey(const objects::PropertyKey& key, std::u16string_view name, const CNValue& value) {
    if (IsRepaintRouteTable(key.table)) {
        // What the class's chain does for it, without the chain's calls (the setter inline).
        if (!SetCommonValueWith<true>(key.id, value)) return SetProperty(name, value);
        Invalidate(0);
        AfterCheckedChainSet(name);
        return true;
    }
    if (key.readsNumber || key.table == &kCommonChainKeys) {
        // Such a key was resolved for an object of a class that vouches for its chain.
        if (!SetCommonChain(key.id, name, value)) return SetProperty(name, value);
        AfterCheckedChainSet(name);
        return true;
    }
    if (key.table == &kCommonNames) return SetProperty(name, value);
    if (!key.IsResolved()) return SetProperty(name, value);
    if (key.IsNone()) return false;
    if (!SetPropertyByKey(key, name, value)) return false;
    OnPropertyChanged(name);
    MarkPropertyDependents(name);
    return true;
}

bool CNPObject::WriteProperty(std::u16string_view name, const CNValue& value) {
    bool written = false;
    if (WriteCustomPropertyTag(name, value, written)) return written;
    return SetProperty(name, value);
}

// ---- The common vocabulary.

bool CNPObject::GetPropertyWithKey(const objects::PropertyKey& key, std::u16string_view name, CNValue& value) {
    if (key.readsNumber) {
        value.SetNumber(key.ReadNumber(*this));
        return true;
    }
    if (key.IsNone()) return false;
    if ((key.table == &kCommonChainKeys || key.table == kCommonRepaintKeys) && GetCommonChain(key.id, name, value))
        return true;
    return GetProperty(name, value);
}

bool CNPObject::GetCommonProperty(int32_t id, std::u16string_view name, CNValue& value) {
    if (TakesCommonNamesById() && GetCommonChain(id, name, value)) return true;
    return GetProperty(name, value);
}

const std::type_info& CNPObject::CommonChainClass() const { return typeid(CNPObject); }

bool CNPObject::GetCommonChain(int32_t id, std::u16string_view, CNValue& value) { return GetCommonValue(id, value); }

bool CNPObject::SetCommonChain(int32_t id, std::u16string_view, const CNValue& value) {
    // The setter inline: every class's chain ends here.
    return SetCommonValueWith<true>(id, value);
}

bool CNPObject::SetsCommonThenRepaints(int32_t) const { return false; }

bool CNPObject::SetsPlaceByRepaintRoute(const objects::PropertyKey& key) {
    // The places' keys of the route read their number; the route's table of the other names does not.
    return key.readsNumber && IsRepaintRouteTable(key.table);
}

bool CNPObject::GetPropertyValue(std::u16string_view name, CNValue& value) {
    if (GetCommonValue(static_cast<int32_t>(FindCommon(name)), value)) return true;
    return GetCustomPropertyValue(name, value);
}

bool CNPObject::GetCommonValue(int32_t commonId, CNValue& value) {
    // The places first, each by its reader; the rest in a switch of its own, whose frame a read
    // of a place does not pay for.
    if (const CNObject::PropertyKey::NumberReader* reader = PlaceReaderOf(commonId)) {
        value.SetNumber(reader->read(*this));
        return true;
    }
    return GetOtherCommonValue(commonId, value);
}

bool CNPObject::GetOtherCommonValue(int32_t commonId, CNValue& value) {
    const auto flag = [&](uint32_t bit) { value.SetBool((m_flags & bit) != 0); };
    const auto state = [&](uint16_t bit) { value.SetBool((m_state & bit) != 0); };
    const auto library = [&](LibraryText which) { value.SetString(GetLibraryText(which).view()); };
    if (commonId < 0 || commonId >= static_cast<int32_t>(Common::kCount)) return false;
    const Common id = static_cast<Common>(commonId);
    switch (id) {
        case Common::Name:
            value.SetString(GetName().view());
            return true;
        case Common::Comment:
            value.SetString(GetComment().view());
            return true;
        case Common::Top:
        case Common::Left:
        case Common::Width:
        case Common::Height:
        case Common::CenterX:
        case Common::CenterY:
            return GetCommonValue(commonId, value);
        case Common::MouseX:
        case Common::MouseY: {
            // Without a view the value stays as it was.
            if (!m_view) return true;
            const platform::Point view = m_view->GetMousePos();
            const platform::Point local = ViewToLocalPoint(view.x, view.y);
            const platform::Rect r = GetRect();
            value.SetNumber(id == Common::MouseX ? static_cast<double>(int64_t{local.x} - r.left)
                                                 : static_cast<double>(int64_t{local.y} - r.top));
            return true;
        }
        case Common::ChildObjCount:
            value.SetNumber(GetChildCount());
            return true;
        case Common::TranslationProp: {
            platform::String joined;
            if (Rare() && Rare()->translatedNames) {
                // The set keeps its names in ordinal order.
                for (const platform::String& item : *Rare()->translatedNames) {
                    if (!joined.IsEmpty()) joined += u',';
                    joined += item;
                }
            }
            value.SetString(joined.view());
            return true;
        }
        case Common::EditLock:
            flag(kFlagEditLock);
            return true;
        case Common::Visible:
            flag(kFlagVisible);
            return true;
        case Common::Enabled:
            flag(kFlagEnabled);
            return true;
        case Common::EnabledInput:
            flag(kFlagEnabledInput);
            return true;
        case Common::EnabledImage:
            flag(kFlagEnabledImage);
            return true;
        case Common::Focusable:
            flag(kFlagFocusable);
            return true;
        case Common::TabStop:
            flag(kFlagTabStop);
            return true;
        case Common::TabIndex:
            value.SetNumber(m_tabIndex);
            return true;
        case Common::MaskOutputBindTillInput:
            flag(kFlagMaskOutputBindTillInput);
            return true;
        case Common::AllowMouseUpWithoutDown:
            flag(kFlagAllowMouseUpWithoutDown);
            return true;
        case Common::AutoResizeX:
            value.SetString(CQGlobal::GetCommaListItem(objects::kAutoResizeXChoices,
                                                       static_cast<int>((m_flags >> kFlagAutoResizeXShift) & 3))
                                .view());
            return true;
        case Common::AutoResizeY:
            value.SetString(CQGlobal::GetCommaListItem(objects::kAutoResizeYChoices,
                                                       static_cast<int>((m_flags >> kFlagAutoResizeYShift) & 3))
                                .view());
            return true;
        case Common::ToolTipText:
            value.SetString(m_toolTipText.ToString().view());
            return true;
        case Common::ToolTipType:
            value.SetString(CQGlobal::GetCommaListItem(objects::kToolTipTypeChoices, m_toolTipType).view());
            return true;
        case Common::ToolTipX:
            value.SetString(CQGlobal::GetCommaListItem(objects::kToolTipPositionList, m_toolTipX).view());
            return true;
        case Common::ToolTipY:
            value.SetString(CQGlobal::GetCommaListItem(objects::kToolTipPositionList, m_toolTipY).view());
            return true;
        case Common::StKeyCode:
            value.SetNumber(m_keyCode);
            return true;
        case Common::StFocusIn:
            state(kStateFocusIn);
            return true;
        case Common::StMouseIn:
            state(kStateMouseIn);
            return true;
        case Common::StMouseL:
            state(kStateMouseL);
            return true;
        case Common::StMouseM:
            state(kStateMouseM);
            return true;
        case Common::StMouseR:
            state(kStateMouseR);
            return true;
        case Common::ClassId:
            value.SetString(GetClassName().view());
            return true;
        case Common::ClassId2: {
            const platform::String libraryClass = GetLibraryText(LibraryText::Class);
            value.SetString(libraryClass.IsEmpty() ? GetClassName().view() : libraryClass.view());
            return true;
        }
        case Common::CustomProp:
        case Common::Customize:
            value.SetString(m_customPropertyText.view());
            return true;
        case Common::EnabledLibrary:
            value.SetBool(GetEnabledLibrary());
            return true;
        case Common::LibrarySet:
            library(LibraryText::Set);
            return true;
        case Common::LibraryName:
            library(LibraryText::Name);
            return true;
        case Common::LibraryGroup:
            library(LibraryText::Group);
            return true;
        case Common::LibraryClass:
            library(LibraryText::Class);
            return true;
        case Common::LibraryComment:
            library(LibraryText::Comment);
            return true;
        case Common::LibraryVer:
            library(LibraryText::Ver);
            return true;
        case Common::LibrarySample:
            library(LibraryText::Sample);
            return true;
        case Common::LibraryHelp:
            library(LibraryText::Help);
            return true;
        case Common::EnabledBindOutput:
            value.SetBool(IsEnabledBindOutput());
            return true;
        case Common::EnabledEvent:
            value.SetBool(IsEnabledEvent());
            return true;
        case Common::IsInputBinding:
            value.SetBool(IsInputBinding());
            return true;
        case Common::kCount:
            break;
    }
    return false;
}

bool CNPObject::GetDefaultPropertyValue(std::u16string_view name, CNValue& value) {
    switch (FindCommon(name)) {
        case Common::Name:
        case Common::Comment:
        case Common::TranslationProp:
        case Common::ToolTipText:
        case Common::CustomProp:
        case Common::Customize:
        case Common::LibrarySet:
        case Common::LibraryName:
        case Common::LibraryGroup:
        case Common::LibraryClass:
        case Common::LibraryComment:
        case Common::LibraryVer:
        case Common::LibrarySample:
        case Common::LibraryHelp:
            value.SetString(u"");
            return true;
        case Common::EditLock:
        case Common::TabStop:
        case Common::MaskOutputBindTillInput:
        case Common::AllowMouseUpWithoutDown:
        case Common::EnabledLibrary:
            value.SetBool(0);
            return true;
        case Common::Visible:
            value.SetBool(IsVisual());
            return true;
        case Common::Enabled:
        case Common::EnabledInput:
        case Common::EnabledImage:
        case Common::Focusable:
        case Common::EnabledBindOutput:
        case Common::EnabledEvent:
            value.SetBool(1);
            return true;
        case Common::TabIndex:
        case Common::StKeyCode:
            value.SetNumber(0);
            return true;
        case Common::AutoResizeX:
            value.SetString(u"LEFT");
            return true;
        case Common::AutoResizeY:
            value.SetString(u"TOP");
            return true;
        case Common::ToolTipType:
            value.SetString(u"TEXT");
            return true;
        case Common::ToolTipX:
        case Common::ToolTipY:
            value.SetString(u"MOUSE");
            return true;
        default:
            return false;
    }
}

objects::PropertyKey CNPObject::ResolvePropertyKey(std::u16string_view name) {
    // The sets by the keys to come store the rectangle as the class needs it.
    if (m_rectHookNeed == RectHookNeed::Unasked) [[unlikely]]
        m_rectHookNeed = RectHookNeedOfClass();
    const int id = kCommonNames.Find(name);
    if (id < 0) return {};
    if (!TakesCommonNamesById()) return {&kCommonNames, id};
    // A class that vouches for its chain gets the places from the common getter: the key reads
    // them straight. Which way its set goes is the class's for good, so it is asked here once.
    const bool repaintRoute = SetsCommonThenRepaints(id);
    if (const CNObject::PropertyKey::NumberReader* reader = PlaceReaderOf(id, repaintRoute))
        return {reader, id, true, repaintRoute, repaintRoute};
    return {repaintRoute ? kCommonRepaintKeys : &kCommonChainKeys, id};
}

bool CNPObject::SetPropertyByKey(const objects::PropertyKey&, std::u16string_view name, const CNValue& value) {
    return SetPropertyByName(name, value);
}

bool CNPObject::IsCommonPropertyName(std::u16string_view name) { return FindCommon(name) != Common::kCount; }

bool CNPObject::SetPropertyByName(std::u16string_view name, const CNValue& value) {
    if (SetCommonValue(static_cast<int32_t>(FindCommon(name)), value)) return true;
    return SetCustomPropertyValue(name, value);
}

int32_t CNPObject::CommonPropertyId(std::u16string_view name) { return kCommonNames.Find(name); }

std::u16string_view CNPObject::CommonPropertyName(int32_t id) {
    return id < 0 ? std::u16string_view() : kCommonNames.Name(static_cast<size_t>(id));
}

bool CNPObject::SetCommonProperty(int32_t id, std::u16string_view name, const CNValue& value) {
    if (!TakesCommonNamesById() || !SetCommonChain(id, name, value)) return SetProperty(name, value);
    AfterCheckedChainSet(name);
    return true;
}

bool CNPObject::SetCommonValue(int32_t commonId, const CNValue& value) {
    return SetCommonValueNoticed(commonId, value, false);
}

bool CNPObject::SetCommonValueNoticed(int32_t commonId, const CNValue& value, bool baseNotice) {
    return baseNotice ? SetCommonValueWith<true>(commonId, value) : SetCommonValueWith<false>(commonId, value);
}

template <bool kBaseNotice>
bool CNPObject::SetCommonValueWith(int32_t commonId, const CNValue& value) {
    // The places first, as for the getter: a move pays for no conversion of a text. The value is
    // read before the rectangle, so that no edge is kept across a call that converts a text.
    switch (static_cast<Common>(commonId)) {
        case Common::Top:
            SetPlaceWith<kBaseNotice, static_cast<int32_t>(Common::Top)>(NumberOf(value));
            return true;
        case Common::Left:
            SetPlaceWith<kBaseNotice, static_cast<int32_t>(Common::Left)>(NumberOf(value));
            return true;
        case Common::Width:
            SetPlaceWith<kBaseNotice, static_cast<int32_t>(Common::Width)>(NumberOf(value));
            return true;
        case Common::Height:
            SetPlaceWith<kBaseNotice, static_cast<int32_t>(Common::Height)>(NumberOf(value));
            return true;
        case Common::CenterX:
            SetPlaceWith<kBaseNotice, static_cast<int32_t>(Common::CenterX)>(NumberOf(value));
            return true;
        case Common::CenterY:
            SetPlaceWith<kBaseNotice, static_cast<int32_t>(Common::CenterY)>(NumberOf(value));
            return true;
        default:
            return SetOtherCommonValue(commonId, value);
    }
}

template <bool kBaseNotice, int32_t kPlace>
void CNPObject::SetPlaceWith(double number) {
    const auto notice = [&](std::u16string_view centre) {
        if constexpr (kBaseNotice)
            GiveBaseNotice(centre);
        else
            OnPropertyChanged(centre);
    };
    // SetRect's work on the new edges, in place: the integer rectangle is neither built for the
    // call nor taken apart again behind it. Inline in each place's run, which it is most of.
    const auto store = [this](int32_t left, int32_t top, int32_t right, int32_t bottom) __attribute__((always_inline)) {
        RectD doubles;
        PutEdges(doubles, left, top, right, bottom);
        const platform::Rect edges = EdgesInOne(left, top, right, bottom);
        if (!RectHookRunsFor(doubles.width, doubles.height)) return StoreRectD(doubles, edges);
        const RectD made = doubles;
        OnRectChanging(doubles);
        StoreRectD(doubles, made, edges);
    };
    const platform::Rect r = GetRect();
    if constexpr (kPlace == static_cast<int32_t>(Common::Top)) {
        const int32_t top = LongOf(number);
        store(r.left, top, r.right, ClampedInt(int64_t{r.bottom} - r.top + top));
        notice(kCenterY);
    } else if constexpr (kPlace == static_cast<int32_t>(Common::Left)) {
        const int32_t left = LongOf(number);
        store(left, r.top, ClampedInt(int64_t{r.right} - r.left + left), r.bottom);
        notice(kCenterX);
    } else if constexpr (kPlace == static_cast<int32_t>(Common::Width)) {
        store(r.left, r.top, TruncClamped(number + r.left), r.bottom);
        notice(kCenterX);
    } else if constexpr (kPlace == static_cast<int32_t>(Common::Height)) {
        store(r.left, r.top, r.right, TruncClamped(number + r.top));
        notice(kCenterY);
    } else if constexpr (kPlace == static_cast<int32_t>(Common::CenterX)) {
        const int64_t half = HalfOf(r.left, r.right);
        const int32_t left = LongOf(number - static_cast<double>(half));
        store(left, r.top, ClampedInt(int64_t{r.right} - r.left + left), r.bottom);
    } else {
        static_assert(kPlace == static_cast<int32_t>(Common::CenterY));
        const int64_t half = HalfOf(r.top, r.bottom);
        const int32_t top = LongOf(number - static_cast<double>(half));
        store(r.left, top, r.right, ClampedInt(int64_t{r.bottom} - r.top + top));
    }
}

template <int32_t kPlace>
bool CNPObject::WritePlaceByRepaintRoute(CNObject& object, std::u16string_view name, double number) {
    // What SetPropertyWithKey does by such a key, whose common setter takes every number.
    auto& self = static_cast<CNPObject&>(object);
    self.SetPlaceWith<true, kPlace>(number);
    self.Invalidate(0);
    self.AfterCheckedChainSet(name);
    return true;
}

bool CNPObject::SetOtherCommonValue(int32_t commonId, const CNValue& value) {
    const auto on = [&] { return BoolOf(value) != 0; };
    const auto text = [&] { return value.GetText(0); };
    // A text read in place; any other kind converted into `converted`.
    platform::String converted;
    const auto textView = [&]() -> std::u16string_view {
        if (const std::optional<std::u16string_view> view = value.GetStringView(0)) return *view;
        converted = value.GetText(0);
        return converted.view();
    };
    switch (static_cast<Common>(commonId)) {
        case Common::Name:
            SetName(textView());
            return true;
        case Common::Comment:
            SetComment(textView());
            return true;
        case Common::TranslationProp: {
            const platform::String list = text();
            if (list.IsEmpty()) {
                if (Rare() && Rare()->translatedNames) Rare()->translatedNames->clear();
                return true;
            }
            std::unique_ptr<std::set<platform::String>>& names = MakeRare().translatedNames;
            if (!names) names = std::make_unique<std::set<platform::String>>();
            names->clear();
            std::vector<platform::String> items;
            CQGlobal::SplitString(list.view(), u",", items, {.trim = true, .skipEmpty = true});
            for (platform::String& item : items) {
                if (!item.IsEmpty()) names->insert(std::move(item));
            }
            return true;
        }
        case Common::EditLock:
            SetEditLock(on());
            return true;
        case Common::Visible:
            SetVisible(on());
            return true;
        case Common::Enabled:
            SetEnabled(on());
            if (!on()) ReleaseMouseCapture();
            return true;
        case Common::EnabledInput:
            SetEnabledInput(on());
            if (!on()) ReleaseMouseCapture();
            return true;
        case Common::EnabledImage:
            ChangeFlag(on(), kFlagEnabledImage);
            return true;
        case Common::Focusable:
            SetFocusable(on());
            return true;
        case Common::TabStop:
            ChangeFlag(on(), kFlagTabStop);
            return true;
        case Common::TabIndex:
            m_tabIndex = CQGlobal::DoubleToUShort(NumberOf(value));
            return true;
        case Common::MaskOutputBindTillInput:
            ChangeFlag(on(), kFlagMaskOutputBindTillInput);
            return true;
        case Common::AllowMouseUpWithoutDown:
            SetAllowMouseUpWithoutDown(on());
            return true;
        case Common::AutoResizeX: {
            const auto index = static_cast<uint32_t>(ChoiceIndex(value, objects::kAutoResizeXChoices));
            m_flags = (m_flags & ~kFlagAutoResizeXMask) | ((index << kFlagAutoResizeXShift) & kFlagAutoResizeXMask);
            return true;
        }
        case Common::AutoResizeY: {
            const auto index = static_cast<uint32_t>(ChoiceIndex(value, objects::kAutoResizeYChoices));
            m_flags = (m_flags & ~kFlagAutoResizeYMask) | ((index << kFlagAutoResizeYShift) & kFlagAutoResizeYMask);
            return true;
        }
        case Common::ToolTipText:
            m_toolTipText = objects::CompactText(textView());
            return true;
        case Common::ToolTipType:
            m_toolTipType = static_cast<int8_t>(ChoiceIndex(value, objects::kToolTipTypeChoices));
            return true;
        case Common::ToolTipX:
            m_toolTipX = static_cast<int8_t>(ChoiceIndex(value, objects::kToolTipPositionList));
            return true;
        case Common::ToolTipY:
            m_toolTipY = static_cast<int8_t>(ChoiceIndex(value, objects::kToolTipPositionList));
            return true;
        case Common::CustomProp:
        case Common::Customize:
            SetCustomPropertyText(textView());
            return true;
        case Common::EnabledLibrary:
            SetEnabledLibrary(on());
            return true;
        case Common::LibrarySet:
            SetLibraryText(LibraryText::Set, textView());
            return true;
        case Common::LibraryName:
            SetLibraryText(LibraryText::Name, textView());
            return true;
        case Common::LibraryGroup:
            SetLibraryText(LibraryText::Group, textView());
            return true;
        case Common::LibraryClass:
            SetLibraryText(LibraryText::Class, textView());
            return true;
        case Common::LibraryComment:
            SetLibraryText(LibraryText::Comment, textView());
            return true;
        case Common::LibraryVer:
            SetLibraryText(LibraryText::Ver, textView());
            return true;
        case Common::LibrarySample:
            SetLibraryText(LibraryText::Sample, textView());
            return true;
        case Common::LibraryHelp:
            SetLibraryText(LibraryText::Help, textView());
            return true;
        case Common::EnabledBindOutput:
            SetEnabledBindOutput(on());
            return true;
        case Common::EnabledEvent:
            SetEnabledEvent(on());
            return true;
        // The read-only names go on like unknown ones: a custom property may take them.
        default:
            break;
    }
    return false;
}

// ---- Custom property type names.

namespace {
struct TypeName {
    const char16_t* definition;  // as a custom definition writes it
    uint32_t type;
};
// In the order the definition names are compared.
constexpr TypeName kDefinitionTypes[] = {
    {u"bool", objects::PropType::kBool},
    {u"integer", objects::PropType::kInteger},
    {u"number", objects::PropType::kNumber},
    {u"string", objects::PropType::kString},
    {u"multilinestring", objects::PropType::kMultiLineString},
    {u"color", objects::PropType::kColor},
    {u"colorpalette", objects::PropType::kColorPalette},
    {u"font", objects::PropType::kFont},
    {u"filepath", objects::PropType::kFilePath},
    {u"filepaths", objects::PropType::kFilePaths},
    {u"tag_in", objects::PropType::kTagIn},
    {u"tag_out", objects::PropType::kTagOut},
    {u"tag_inout", objects::PropType::kTagInOut},
    {u"timezone", objects::PropType::kTimeZone},
    {u"numberformat", objects::PropType::kNumberFormat},
    {u"datetimeformat", objects::PropType::kDateTimeFormat},
    {u"blinkcolor", objects::PropType::kBlinkColor},
    {u"menuconf", objects::PropType::kMenuConf},
};
static_assert(std::size(kDefinitionTypes) == 18);
}  // namespace

uint32_t CNPObject::CustomTypeFromName(std::u16string_view name) {
    for (const TypeName& entry : kDefinitionTypes) {
        if (platform::EqualsNoCase(name, entry.definition)) return entry.type;
    }
    return 0;
}

platform::String CNPObject::CustomTypeToName(uint32_t type) {
    using namespace objects::PropType;
    switch (type) {
        case kBool:
            return u"BOOL";
        case kInteger:
            return u"INTEGER";
        case kNumber:
            return u"NUMBER";
        case kString:
            return u"STRING";
        case kMultiLineString:
            return u"MULTILINESTRING";
        case kColor:
            return u"COLOR";
        case kColorPalette:
            return u"COLORPALETTE";
        case kFont:
            return u"FONT";
        case kFilePath:
            return u"FILEPATH";
        case kFilePaths:
            return u"FILEPATHS";
        case kEnum:
            return u"ENUM";
        case kTimeZone:
            return u"TIMEZONE";
        case kNumberFormat:
            return u"NUMBERFORMAT";
        case kDateTimeFormat:
            return u"DATETIMEFORMAT";
        case kBlinkColor:
            return u"BLINKCOLOR";
        case kMenuConf:
            return u"MENUCONF";
        default:
            return {};
    }
}
