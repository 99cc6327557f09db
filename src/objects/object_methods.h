// Script method tables: SELECTMAP, the name-to-index map behind every method dispatcher, and
// OBJMETHOD, the table of the common methods of every panel object with its index names.
// Not here: what the methods do (panel_object_methods.cpp) or the tables of other subsystems.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// A map from method name (case-sensitive) to index; several names may share an index. Hashed:
// every call of a method by name looks its name up here.
// Each table class fills itself in Fill, which returns at once while the map holds anything.
class SELECTMAP {
public:
    SELECTMAP() = default;
    SELECTMAP(const SELECTMAP&) = delete;
    SELECTMAP& operator=(const SELECTMAP&) = delete;
    virtual ~SELECTMAP() = default;

    // Inserts the table's pairs when the map is empty; nothing otherwise.
    virtual void Fill() = 0;
    // Fills when needed, then the index of the exact name; -1 for a name not in the table.
    int32_t Find(std::u16string_view name);
    // 0 before the first Fill.
    int32_t GetSize() const { return static_cast<int32_t>(m_map.size()); }

protected:
    bool IsEmpty() const { return m_map.empty(); }
    // A name already present keeps its first index.
    void Insert(std::u16string_view name, int32_t index);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>{}(name); }
    };
    std::unordered_map<std::u16string, int32_t, NameHash, std::equal_to<>> m_map;
};

namespace objects {

// The indices of the common object methods; StartDrag, StartDragX and StartDragY share one.
enum class ObjMethod : int32_t {
    GetVal = 0,
    GetValue,
    WriteVal,
    SetValue,
    ReadVal,
    AddTag,
    DelTag,
    ClearAllTag,
    ReadRequest,
    ReadRefresh,
    ReadRequestRefresh,
    WriteRequest,
    WriteRefresh,
    WriteRequestRefresh,
    AddExpression,
    GetExpressionValue,
    DelExpression,
    DelAllExpression,
    HitTest,
    Intersect,
    GetChildObj,
    GetChildObjCount,
    GetParentObj,
    GetThisObj,
    SetTimer,
    KillTimer,
    KillAllTimer,
    CallCommonEvent,
    SetProperty,
    GetProperty,
    GetTagProperty,
    SetTagProperty,
    WriteProperty,
    ReadProperty,
    GetPropertyName,
    CopyProperty,
    CallMethod,
    CallEvent,
    GetBindScript,
    SetBindScript,
    GetEventScript,
    SetEventScript,
    CopyObj,
    AttachObj,
    DetachObj,
    AddObj,
    DelObj,
    SetFocus,
    LostFocus,
    StartDrag,
    StopDrag,
    IsDrag,
    BringToFront,
    BringToBack,
    Animate,
    StopAnimate,
    Redraw,
    ShowToolTip,
    GetAbsoluteRect,
    SetMouseCapture,
    ReleaseMouseCapture,
};
inline constexpr int32_t kObjMethodIndexCount = 61;
static_assert(static_cast<int32_t>(ObjMethod::ReleaseMouseCapture) + 1 == kObjMethodIndexCount);

}  // namespace objects

// The common methods of every panel object (63 names over 61 indices).
class OBJMETHOD final : public SELECTMAP {
public:
    void Fill() override;
};

namespace objects {

// The program's one OBJMETHOD, built and filled on the first call; never null.
OBJMETHOD& ObjMethodTable();

}  // namespace objects
