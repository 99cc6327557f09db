// Cost of getting and setting object properties by name on a class with a deep chain (the common
// names, then two levels of 20 names each: 90 names) against plain member access, and, for the
// look-up alone, against a straight walk that compares the name with each known name in turn.
// Measures the user-interface-thread path only, except the class record look-up, which workers
// share; no binds or custom properties are set up.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "objects/control.h"
#include "objects/property_name_index.h"

namespace {

constexpr std::array<std::u16string_view, 20> kLevelOneNames{
    u"Caption",     u"Align",   u"FontName", u"FontSize",  u"TextColor", u"FillColor", u"BorderColor",
    u"BorderWidth", u"Padding", u"Margin",   u"Opacity",   u"Angle",     u"Format",    u"Unit",
    u"Minimum",     u"Maximum", u"Step",     u"Precision", u"Style",     u"Theme"};
constexpr std::array<std::u16string_view, 20> kLevelTwoNames{
    u"Series",     u"Points",    u"AxisX",      u"AxisY",  u"GridColor", u"GridStyle",  u"Legend",
    u"LegendPos",  u"Title",     u"TitleColor", u"Zoom",   u"ScrollX",   u"ScrollY",    u"Marker",
    u"MarkerSize", u"LineWidth", u"LineColor",  u"Period", u"History",   u"SampleValue"};

constexpr objects::PropertyNameIndex<20> kLevelOneIndex{kLevelOneNames};
constexpr objects::PropertyNameIndex<20> kLevelTwoIndex{kLevelTwoNames};

// Each level keeps its 20 numbers in an array, indexed by the name's position.
class LevelOne : public CNPControl {
public:
    void Destroy() override { delete this; }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (CNPControl::SetPropertyByName(name, value)) return true;
        const int id = kLevelOneIndex.Find(name);
        if (id < 0) return false;
        m_one[static_cast<size_t>(id)] = value.GetNumber(0);
        return true;
    }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (CNPControl::GetPropertyByName(mode, name, value)) return true;
        const int id = kLevelOneIndex.Find(name);
        if (id < 0) return false;
        value.SetNumber(m_one[static_cast<size_t>(id)]);
        return true;
    }

private:
    std::array<double, 20> m_one{};
};

class LevelTwo final : public LevelOne {
public:
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (LevelOne::SetPropertyByName(name, value)) return true;
        const int id = kLevelTwoIndex.Find(name);
        if (id < 0) return false;
        m_two[static_cast<size_t>(id)] = value.GetNumber(0);
        return true;
    }
    bool GetPropertyByName(int32_t mode, std::u16string_view name, CNValue& value) override {
        if (LevelOne::GetPropertyByName(mode, name, value)) return true;
        const int id = kLevelTwoIndex.Find(name);
        if (id < 0) return false;
        value.SetNumber(m_two[static_cast<size_t>(id)]);
        return true;
    }

    std::array<double, 20> m_two{};
};

// Keeps the object for the length of one benchmark.
struct Fixture {
    Fixture() : object(new LevelTwo) { object->SetRect({0, 0, 100, 50}); }
    ~Fixture() { object->Release(); }
    LevelTwo* object;
};

// The names as a caller holds them: texts not known at compile time.
std::u16string_view Opaque(std::u16string_view name) {
    benchmark::DoNotOptimize(name.data());
    return name;
}

void BM_PlainMemberRead(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.object);
        double v = f.object->m_two[19];
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PlainMemberRead);

void BM_PlainMemberWrite(benchmark::State& state) {
    Fixture f;
    double x = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        f.object->m_two[19] = x;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainMemberWrite);

// The member into a value, as a getter does, without the name.
void BM_PlainMemberIntoValue(benchmark::State& state) {
    Fixture f;
    CNValue value;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.object);
        value.SetNumber(f.object->m_two[19]);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PlainMemberIntoValue);

// A common name, answered by the base class's table.
void BM_GetCommonByName(benchmark::State& state) {
    Fixture f;
    CNValue value;
    const std::u16string_view name = Opaque(u"TabIndex");
    for (auto _ : state) benchmark::DoNotOptimize(f.object->GetProperty(name, value));
}
BENCHMARK(BM_GetCommonByName);

void BM_SetCommonByName(benchmark::State& state) {
    Fixture f;
    const CNValue value(7.0);
    const std::u16string_view name = Opaque(u"TabIndex");
    for (auto _ : state) benchmark::DoNotOptimize(f.object->SetPropertyByName(name, value));
}
BENCHMARK(BM_SetCommonByName);

// The last name of the deepest level: every level above it looks the name up first.
void BM_GetDeepByName(benchmark::State& state) {
    Fixture f;
    CNValue value;
    const std::u16string_view name = Opaque(u"SampleValue");
    for (auto _ : state) benchmark::DoNotOptimize(f.object->GetProperty(name, value));
}
BENCHMARK(BM_GetDeepByName);

void BM_SetDeepByName(benchmark::State& state) {
    Fixture f;
    const CNValue value(7.0);
    const std::u16string_view name = Opaque(u"SampleValue");
    for (auto _ : state) benchmark::DoNotOptimize(f.object->SetPropertyByName(name, value));
}
BENCHMARK(BM_SetDeepByName);

// The public setter: the set, then the change notice and the bind marks.
void BM_SetPropertyDeepByName(benchmark::State& state) {
    Fixture f;
    const CNValue value(7.0);
    const std::u16string_view name = Opaque(u"SampleValue");
    for (auto _ : state) benchmark::DoNotOptimize(f.object->SetProperty(name, value));
}
BENCHMARK(BM_SetPropertyDeepByName);

// A name nobody knows goes through the whole chain.
void BM_GetUnknownByName(benchmark::State& state) {
    Fixture f;
    CNValue value;
    const std::u16string_view name = Opaque(u"SampleValues");
    for (auto _ : state) benchmark::DoNotOptimize(f.object->GetProperty(name, value));
}
BENCHMARK(BM_GetUnknownByName);

// The look-up alone: the three tables of the chain against one straight walk over the same 90
// names (50 common names stand in as 50 more texts of similar length).
constexpr std::array<std::u16string_view, 50> kCommonLike{u"Name",
                                                          u"Comment",
                                                          u"Top",
                                                          u"Left",
                                                          u"Width",
                                                          u"Height",
                                                          u"CenterX",
                                                          u"CenterY",
                                                          u"MouseX",
                                                          u"MouseY",
                                                          u"ChildObjCount",
                                                          u"TranslationProp",
                                                          u"EditLock",
                                                          u"Visible",
                                                          u"Enabled",
                                                          u"EnabledInput",
                                                          u"EnabledImage",
                                                          u"Focusable",
                                                          u"TabStop",
                                                          u"TabIndex",
                                                          u"MaskOutputBindTillInput",
                                                          u"AllowMouseUpWithoutDown",
                                                          u"AutoResizeX",
                                                          u"AutoResizeY",
                                                          u"ToolTipText",
                                                          u"ToolTipType",
                                                          u"ToolTipX",
                                                          u"ToolTipY",
                                                          u"StKeyCode",
                                                          u"StFocusIn",
                                                          u"StMouseIn",
                                                          u"StMouseL",
                                                          u"StMouseM",
                                                          u"StMouseR",
                                                          u"ClassId",
                                                          u"ClassId2",
                                                          u"CustomProp",
                                                          u"Customize",
                                                          u"EnabledLibrary",
                                                          u"LibrarySet",
                                                          u"LibraryName",
                                                          u"LibraryGroup",
                                                          u"LibraryClass",
                                                          u"LibraryComment",
                                                          u"LibraryVer",
                                                          u"LibrarySample",
                                                          u"LibraryHelp",
                                                          u"EnabledBindOutput",
                                                          u"EnabledEvent",
                                                          u"IsInputBinding"};
constexpr objects::PropertyNameIndex<50> kCommonLikeIndex{kCommonLike};

int StraightWalk(std::u16string_view name) {
    int at = 0;
    for (std::u16string_view known : kCommonLike) {
        if (known == name) return at;
        ++at;
    }
    for (std::u16string_view known : kLevelOneNames) {
        if (known == name) return at;
        ++at;
    }
    for (std::u16string_view known : kLevelTwoNames) {
        if (known == name) return at;
        ++at;
    }
    return -1;
}

void BM_LookupDeepStraightWalk(benchmark::State& state) {
    const std::u16string_view name = Opaque(u"SampleValue");
    for (auto _ : state) benchmark::DoNotOptimize(StraightWalk(Opaque(name)));
}
BENCHMARK(BM_LookupDeepStraightWalk);

void BM_LookupDeepTables(benchmark::State& state) {
    const std::u16string_view name = Opaque(u"SampleValue");
    for (auto _ : state) {
        const std::u16string_view n = Opaque(name);
        int id = kCommonLikeIndex.Find(n);
        if (id < 0) id = kLevelOneIndex.Find(n);
        if (id < 0) id = kLevelTwoIndex.Find(n);
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_LookupDeepTables);

// The class table's record of a name, as binds and the custom properties ask for it: the last of
// a 40-row table, alone and from four threads at once, where a shared lock makes them wait.
class Tabled final : public CNPControl {
public:
    void Destroy() override { delete this; }
    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(Rows().size()); }
    const PROPERTYINFO* GetPropertyTable() override { return Rows().data(); }

private:
    static const std::array<PROPERTYINFO, 40>& Rows() {
        static const std::array<PROPERTYINFO, 40> rows = [] {
            std::array<PROPERTYINFO, 40> made{};
            for (size_t i = 0; i < 20; ++i) {
                made[i] = {u"Basic", kLevelOneNames[i].data(), 0, nullptr, 1, 1, 0};
                made[20 + i] = {u"Basic", kLevelTwoNames[i].data(), 0, nullptr, 1, 1, 0};
            }
            return made;
        }();
        return rows;
    }
};

void BM_FindClassRecord(benchmark::State& state) {
    Tabled* object = new Tabled;
    const std::u16string_view name = Opaque(u"SampleValue");
    for (auto _ : state) benchmark::DoNotOptimize(object->FindClassPropertyInfo(Opaque(name)));
    object->Release();
}
BENCHMARK(BM_FindClassRecord)->Threads(1)->Threads(4);

}  // namespace
