// The common body of the scene containers (solids, solid series, surfaces): an owned 1-based
// list of scene objects carried through the stages together, with the list's extents in data,
// world and view space, and the origin and scale applied to it. Not here: the ordering of the
// members, which each container does its own way.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/cf_3d_boxed_obj.h"

template <typename Member>
class cf_3DMemberList : public cf_3DBoxedObj {
public:
    // An owned default draw style.
    cf_3DMemberList() { CreateDrawStyle(); }
    // Shares the style.
    explicit cf_3DMemberList(cf_DrawStyle* style) : cf_3DBoxedObj(style) {}
    cf_3DMemberList(const cf_3DMemberList&) = delete;
    cf_3DMemberList& operator=(const cf_3DMemberList&) = delete;

    // The members, then the view extents from theirs.
    void Transform(cf_Camera* camera) override {
        for (auto& m : m_members) m->Transform(camera);
        ComputeViewExtents();
    }
    void Project(cf_Camera* camera) override {
        for (auto& m : m_members) m->Project(camera);
    }
    // About the list's origin; the translations go through the virtual Translate.
    void Scale(double sx, double sy, double sz) override {
        const std::array<double, 3> origin = m_origin;
        Translate(-origin[0], -origin[1], -origin[2]);
        ScaleContents(sx, sy, sz);
        const double s[3] = {sx, sy, sz};
        for (int a = 0; a < 3; ++a) {
            m_scale[a] *= s[a];
            m_world.max[a] *= s[a];
            m_world.min[a] *= s[a];
        }
        Translate(origin[0], origin[1], origin[2]);
    }
    void Translate(double dx, double dy, double dz) override {
        TranslateContents(dx, dy, dz);
        const double d[3] = {dx, dy, dz};
        for (int a = 0; a < 3; ++a) {
            m_origin[a] += d[a];
            m_world.max[a] += d[a];
            m_world.min[a] += d[a];
        }
    }
    // Each stores the flag and hands it to every member.
    void SetOcclusionSort(int32_t on) override {
        cf_Virt3DObj::SetOcclusionSort(on);
        for (auto& m : m_members) m->SetOcclusionSort(on);
    }
    void SetDepthSort(int32_t on) override {
        cf_Virt3DObj::SetDepthSort(on);
        for (auto& m : m_members) m->SetDepthSort(on);
    }
    void SetBackFaceTest(int32_t on) override {
        cf_Virt3DObj::SetBackFaceTest(on);
        for (auto& m : m_members) m->SetBackFaceTest(on);
    }
    void Draw(bf_Display* display) override { DrawAlt(display); }
    // The list's tools around the members, in list order.
    void DrawAlt(bf_Display* display) override {
        SelectPen(display);
        SelectBrush(display);
        for (auto& m : m_members) m->DrawAlt(display);
        ReleaseBrush(display);
        ReleasePen(display);
    }

    int32_t GetCount() const { return static_cast<int32_t>(m_members.size()); }
    const std::array<double, 3>& GetOrigin() const { return m_origin; }
    const std::array<double, 3>& GetScale() const { return m_scale; }
    const std::array<double, 3>& GetMiddle() const { return m_middle; }

protected:
    virtual void ScaleContents(double sx, double sy, double sz) {
        for (auto& m : m_members) m->Scale(sx, sy, sz);
    }
    virtual void TranslateContents(double dx, double dy, double dz) {
        for (auto& m : m_members) m->Translate(dx, dy, dz);
    }
    // 1 to count; none otherwise.
    Member* At(int32_t index) const {
        if (index < 1 || index > GetCount()) return nullptr;
        return m_members[static_cast<size_t>(index - 1)].get();
    }
    // Owned from now on: scaled and moved as the list was, and taken into the extents (the
    // first member sets them).
    void AddMember(Member* member) {
        member->Scale(m_scale[0], m_scale[1], m_scale[2]);
        member->Translate(m_origin[0], m_origin[1], m_origin[2]);
        m_members.emplace_back(member);
        const double data[2][3] = {{member->GetMaxX(), member->GetMaxY(), member->GetMaxZ()},
                                   {member->GetMinX(), member->GetMinY(), member->GetMinZ()}};
        const double world[2][3] = {{member->GetMaxWorldX(), member->GetMaxWorldY(), member->GetMaxWorldZ()},
                                    {member->GetMinWorldX(), member->GetMinWorldY(), member->GetMinWorldZ()}};
        const bool first = m_members.size() == 1;
        for (int a = 0; a < 3; ++a) {
            m_data.max[a] = first ? data[0][a] : std::max(m_data.max[a], data[0][a]);
            m_data.min[a] = first ? data[1][a] : std::min(m_data.min[a], data[1][a]);
            m_world.max[a] = first ? world[0][a] : std::max(m_world.max[a], world[0][a]);
            m_world.min[a] = first ? world[1][a] : std::min(m_world.min[a], world[1][a]);
        }
    }
    // No member and world extents 0; the next member sets the extents afresh.
    void ClearMembers() {
        m_members.clear();
        m_world = Extents{};
    }
    void ComputeViewExtents() {
        if (m_members.empty()) return;
        const Member& first = *m_members.front();
        m_view.max = {first.GetMaxViewX(), first.GetMaxViewY(), first.GetMaxViewZ()};
        m_view.min = {first.GetMinViewX(), first.GetMinViewY(), first.GetMinViewZ()};
        for (const auto& m : m_members) {
            const double max[3] = {m->GetMaxViewX(), m->GetMaxViewY(), m->GetMaxViewZ()};
            const double min[3] = {m->GetMinViewX(), m->GetMinViewY(), m->GetMinViewZ()};
            for (int a = 0; a < 3; ++a) {
                m_view.max[a] = std::max(m_view.max[a], max[a]);
                m_view.min[a] = std::min(m_view.min[a], min[a]);
            }
        }
        for (int a = 0; a < 3; ++a) m_middle[a] = (m_view.max[a] - m_view.min[a]) * 0.5 + m_view.min[a];
    }

    std::array<double, 3> m_origin{};
    std::array<double, 3> m_scale{1.0, 1.0, 1.0};
    std::array<double, 3> m_middle{};
    std::vector<std::unique_ptr<Member>> m_members;
};
