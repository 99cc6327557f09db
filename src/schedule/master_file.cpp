// The master file: the declaration, then the calendar, device and group sections, one element
// per line; and reading it back section by section, attributes by name, so their order does not
// matter and a missing one leaves its field as it was.
#include <vector>

#include "platform/string_format.h"
#include "schedule/date_values.h"
#include "schedule/file_sections.h"
#include "schedule/master_schedule.h"
#include "schedule/xml_file.h"
#include "util/global.h"

namespace schedule {

using platform::String;
using platform::XmlNode;
using platform::XmlNodeList;

namespace {

// The nine term fields as one text, checks as "T" or "F".
String FormatTerm(const CCalendarCondition& c) {
    auto check = [](int32_t flag) { return flag != 0 ? u"T" : u"F"; };
    return platform::Format(u"%s,%d,%d,%s,%d,%d,%s,%d,%d", check(c.termYearCheck), c.termYear1, c.termYear2,
                            check(c.termMonthCheck), c.termMonth1, c.termMonth2, check(c.termDayCheck), c.termDay1,
                            c.termDay2);
}

// Fewer than nine pieces change nothing; pieces after the ninth are ignored.
void ReadTerm(std::u16string_view text, CCalendarCondition& c) {
    std::vector<String> pieces;
    CQGlobal::SplitString(text, u",", pieces, {.trim = true, .skipEmpty = true});
    if (pieces.size() < 9) return;
    auto check = [&](size_t i) { return pieces[i].GetAt(0) == u'T' ? 1 : 0; };
    auto number = [&](size_t i) { return ReadInteger(pieces[i].view()); };
    c.termYearCheck = check(0);
    c.termYear1 = number(1);
    c.termYear2 = number(2);
    c.termMonthCheck = check(3);
    c.termMonth1 = number(4);
    c.termMonth2 = number(5);
    c.termDayCheck = check(6);
    c.termDay1 = number(7);
    c.termDay2 = number(8);
}

// Reads an attribute into a field when the element has it.
class Attributes {
public:
    explicit Attributes(const XmlNode& element) : m_element(element) {}
    bool Has(std::u16string_view name) { return GetAttributeText(m_element, name, m_text); }
    const String& Last() const { return m_text; }
    void Text(std::u16string_view name, String& field) {
        if (Has(name)) field = m_text;
    }
    void Flag(std::u16string_view name, int32_t& field) {
        if (Has(name)) field = ReadFlag(m_text.view()) ? 1 : 0;
    }
    void Id(std::u16string_view name, uint32_t& field) {
        if (Has(name)) field = ReadId(m_text.view());
    }
    void Integer(std::u16string_view name, int32_t& field) {
        if (Has(name)) field = ReadInteger(m_text.view());
    }
    void Unsigned(std::u16string_view name, uint32_t& field) {
        if (Has(name)) field = static_cast<uint32_t>(ReadInteger(m_text.view()));
    }

private:
    XmlNode m_element;
    String m_text;
};

// "BAR", "POINTON", "POINTOFF" exactly; any other text leaves BAR.
uint32_t ReadTaskType(Attributes& a) {
    if (!a.Has(u"Type")) return CTask::kBar;
    if (a.Last() == u"POINTON") return CTask::kPointOn;
    if (a.Last() == u"POINTOFF") return CTask::kPointOff;
    return CTask::kBar;
}

std::u16string_view TaskTypeWord(uint32_t type) {
    switch (type) {
        case CTask::kBar:
            return u"BAR";
        case CTask::kPointOn:
            return u"POINTON";
        case CTask::kPointOff:
            return u"POINTOFF";
        default:
            return u"";
    }
}

}  // namespace

// Shared with the execute file.
String TaskTypeText(uint32_t type) { return String(TaskTypeWord(type)); }
uint32_t ReadTaskTypeOf(const XmlNode& element) {
    Attributes a(element);
    return ReadTaskType(a);
}
void ReadGroupDevices(const XmlNodeList& nodes, CGroupDevices& devices) {
    ForEachElement(nodes, u"DEVICE", [&](const XmlNode& element) {
        String text;
        if (!GetAttributeText(element, u"DeviceId", text)) return;
        auto* member = new CGroupDevice;
        member->deviceId = ReadId(text.view());
        devices.Add(member);
    });
}
void WriteGroupDevices(XmlFileWriter& file, const CGroupDevices& devices) {
    file.WriteLine(u"<DEVICES>");
    for (const CGroupDevice* member : devices)
        file.WriteLine(XmlTag(u"DEVICE").Unsigned(u"DeviceId", member->deviceId).Line().view());
    file.WriteLine(u"</DEVICES>");
}

bool CCalendars::WriteXml(XmlFileWriter& file) const {
    file.WriteLine(u"<CALENDARS>");
    for (const CCalendar* calendar : *this) {
        file.WriteLine(XmlTag(u"CALENDAR").Text(u"Name", calendar->name.view()).Open().view());
        file.WriteLine(u"<SPECIALDAYS>");
        for (const CSpecialDay* day : calendar->specialDays) {
            file.WriteLine(XmlTag(u"DAY")
                               .Text(u"Date", FormatDay(day->date).view())
                               .Integer(u"DayNo", day->dayNo)
                               .Text(u"Comment", day->comment.view())
                               .Line()
                               .view());
        }
        file.WriteLine(u"</SPECIALDAYS>");
        file.WriteLine(u"</CALENDAR>");
    }
    file.WriteLine(u"</CALENDARS>");
    return true;
}

bool CCalendars::ReadXml(const XmlNodeList& rootNodes) {
    DeleteAll();
    ForEachElement(FindChildNodes(rootNodes, u"CALENDARS"), u"CALENDAR", [&](const XmlNode& element) {
        auto* calendar = new CCalendar;
        Add(calendar);
        Attributes(element).Text(u"Name", calendar->name);
        ForEachElement(element.ChildNodes(), u"SPECIALDAYS", [&](const XmlNode& days) {
            ForEachElement(days.ChildNodes(), u"DAY", [&](const XmlNode& dayElement) {
                Attributes a(dayElement);
                platform::OleDate date;  // 30 December 1899 without a "Date"
                if (a.Has(u"Date")) {
                    date = DayOf(ParseDateText(a.Last().view()));
                    if (!date.IsValid()) return;
                }
                auto* day = new CSpecialDay;
                day->date = date;
                calendar->specialDays.Add(day);
                a.Integer(u"DayNo", day->dayNo);
                a.Text(u"Comment", day->comment);
            });
        });
    });
    return true;
}

bool CDevices::WriteXml(XmlFileWriter& file) const {
    file.WriteLine(u"<DEVICES>");
    for (const CDevice* d : *this) {
        XmlTag tag(u"DEVICE");
        tag.Unsigned(u"DeviceId", d->deviceId)
            .Text(u"Name", d->name.view())
            .Text(u"Comment", d->comment.view())
            .Flag(u"Enable", d->enable)
            .Text(u"Tag", d->tag.view())
            .Text(u"ValueOn", d->valueOn.view())
            .Text(u"ValueOff", d->valueOff.view());
        if (!d->interlock.IsEmpty()) tag.Text(u"Interlock", d->interlock.view());
        if (d->intervalAfterStart != 0) tag.Integer(u"IntervalAfterStart", d->intervalAfterStart);
        if (d->intervalAfterStop != 0) tag.Integer(u"IntervalAfterStop", d->intervalAfterStop);
        if (!d->userParam1.IsEmpty()) tag.Text(u"UserParam1", d->userParam1.view());
        if (!d->userParam2.IsEmpty()) tag.Text(u"UserParam2", d->userParam2.view());
        if (!d->userParam3.IsEmpty()) tag.Text(u"UserParam3", d->userParam3.view());
        file.WriteLine(tag.Open().view());
        file.WriteLine(u"</DEVICE>");
    }
    file.WriteLine(u"</DEVICES>");
    return true;
}

bool CDevices::ReadXml(const XmlNodeList& rootNodes) {
    DeleteAll();
    ForEachElement(FindChildNodes(rootNodes, u"DEVICES"), u"DEVICE", [&](const XmlNode& element) {
        auto* d = new CDevice;
        Attributes a(element);
        a.Id(u"DeviceId", d->deviceId);
        a.Text(u"Name", d->name);
        a.Text(u"Comment", d->comment);
        a.Flag(u"Enable", d->enable);
        a.Text(u"Tag", d->tag);
        a.Text(u"ValueOn", d->valueOn);
        a.Text(u"ValueOff", d->valueOff);
        a.Text(u"Interlock", d->interlock);
        a.Integer(u"IntervalAfterStart", d->intervalAfterStart);
        a.Integer(u"IntervalAfterStop", d->intervalAfterStop);
        a.Text(u"UserParam1", d->userParam1);
        a.Text(u"UserParam2", d->userParam2);
        a.Text(u"UserParam3", d->userParam3);
        AddRead(d);  // the file's id stays
    });
    return true;
}

bool CMasterGroups::WriteXml(XmlFileWriter& file) const {
    file.WriteLine(u"<GROUPS>");
    for (const CMasterGroup* g : *this) {
        XmlTag tag(u"GROUP");
        tag.Unsigned(u"GroupId", g->groupId)
            .Text(u"Name", g->name.view())
            .Text(u"Comment", g->comment.view())
            .Flag(u"Enable", g->enable)
            .Flag(u"Visible", g->visible)
            .Text(u"Interlock", g->interlock.view())
            .Text(u"Calendar", g->calendar.view());
        if (!g->userParam1.IsEmpty()) tag.Text(u"UserParam1", g->userParam1.view());
        if (!g->userParam2.IsEmpty()) tag.Text(u"UserParam2", g->userParam2.view());
        if (!g->userParam3.IsEmpty()) tag.Text(u"UserParam3", g->userParam3.view());
        file.WriteLine(tag.Open().view());
        WriteGroupDevices(file, g->devices);
        file.WriteLine(u"<PATTERNS>");
        for (const CPattern* p : g->patterns) {
            file.WriteLine(XmlTag(u"PATTERN")
                               .Text(u"Name", p->name.view())
                               .Flag(u"Enable", p->enable)
                               .Text(u"Color", p->color.GetText().view())
                               .Integer(u"CdType", p->condition.type)
                               .Integer(u"CdSpecial", p->condition.special)
                               .Integer(u"CdWeek", p->condition.week)
                               .Text(u"CdTerm", FormatTerm(p->condition).view())
                               .Open()
                               .view());
            for (const CTask* t : p->tasks) {
                file.WriteLine(XmlTag(u"TASK")
                                   .Text(u"Type", TaskTypeWord(t->type))
                                   .Unsigned(u"Start", t->start)
                                   .Unsigned(u"End", t->end)
                                   .Line()
                                   .view());
            }
            file.WriteLine(u"</PATTERN>");
        }
        file.WriteLine(u"</PATTERNS>");
        file.WriteLine(u"</GROUP>");
    }
    file.WriteLine(u"</GROUPS>");
    return true;
}

bool CMasterGroups::ReadXml(const XmlNodeList& rootNodes) {
    DeleteAll();
    ForEachElement(FindChildNodes(rootNodes, u"GROUPS"), u"GROUP", [&](const XmlNode& element) {
        Attributes a(element);
        if (!a.Has(u"GroupId")) return;
        auto* g = new CMasterGroup;
        g->groupId = ReadId(a.Last().view());
        AddRead(g);
        a.Text(u"Name", g->name);
        a.Text(u"Comment", g->comment);
        a.Flag(u"Enable", g->enable);
        a.Flag(u"Visible", g->visible);
        a.Text(u"Interlock", g->interlock);
        a.Text(u"Calendar", g->calendar);
        a.Text(u"UserParam1", g->userParam1);
        a.Text(u"UserParam2", g->userParam2);
        a.Text(u"UserParam3", g->userParam3);
        const XmlNodeList children = element.ChildNodes();
        const size_t count = children.Length();
        for (size_t i = 0; i < count; ++i) {
            const XmlNode child = children.Item(i);
            if (child.Type() != platform::XmlNodeType::Element) continue;
            if (child.Name() == u"DEVICES") {
                ReadGroupDevices(child.ChildNodes(), g->devices);
            } else if (child.Name() == u"PATTERNS") {
                ForEachElement(child.ChildNodes(), u"PATTERN", [&](const XmlNode& patternElement) {
                    auto* p = new CPattern;
                    // Appended as read: its colour is the file's, not the cycle's.
                    g->patterns.CVector<CPattern>::Add(p);
                    Attributes pa(patternElement);
                    pa.Text(u"Name", p->name);
                    pa.Flag(u"Enable", p->enable);
                    if (pa.Has(u"Color")) p->color.ParseText(pa.Last());
                    pa.Integer(u"CdType", p->condition.type);
                    pa.Integer(u"CdSpecial", p->condition.special);
                    pa.Integer(u"CdWeek", p->condition.week);
                    if (pa.Has(u"CdTerm")) ReadTerm(pa.Last().view(), p->condition);
                    ForEachElement(patternElement.ChildNodes(), u"TASK", [&](const XmlNode& taskElement) {
                        auto* t = new CTask;
                        p->tasks.Add(t);
                        Attributes ta(taskElement);
                        t->type = ReadTaskType(ta);
                        ta.Unsigned(u"Start", t->start);
                        ta.Unsigned(u"End", t->end);
                    });
                });
            }
        }
    });
    return true;
}

CMasterSchedule& CMasterSchedule::operator=(const CMasterSchedule& other) {
    if (this == &other) return *this;
    devices.CopyAll(other.devices);
    calendars.CopyFrom(other.calendars);
    groups.CopyAll(other.groups);
    return *this;
}

CMasterSchedule::~CMasterSchedule() {
    groups.DeleteAll();
    calendars.DeleteAll();
    devices.DeleteAll();
}

bool CMasterSchedule::SaveToFile(const String& path) const {
    XmlFileWriter file(path);
    if (!file.IsOpen()) return false;
    file.WriteDeclaration();
    file.WriteLine(u"<ROOT>");
    calendars.WriteXml(file);
    devices.WriteXml(file);
    groups.WriteXml(file);
    file.WriteLine(u"</ROOT>");
    file.Close();  // write errors are not reported, as with every master file
    return true;
}

bool CMasterSchedule::CreateFileIfMissing(const String& path, bool force) {
    if (!force && CQGlobal::CanOpenFile(path)) return true;
    const CMasterSchedule empty;
    return empty.SaveToFile(path);
}

bool CMasterSchedule::LoadFromFile(const String& path) {
    if (path.IsEmpty()) return false;
    if (!CreateFileIfMissing(path, false)) return false;
    XmlNodeList rootNodes;
    if (!OpenXmlRoot(path, rootNodes, m_lastError)) return false;
    calendars.ReadXml(rootNodes);
    devices.ReadXml(rootNodes);
    groups.ReadXml(rootNodes);
    return true;
}

}  // namespace schedule
