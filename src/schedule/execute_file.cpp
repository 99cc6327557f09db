// One day of the schedule: the expansion of a master into execute groups for a date, and the
// execute file that holds such a list (absolute task times, done marks, the groups' run state).
#include "platform/string_format.h"
#include "schedule/date_values.h"
#include "schedule/file_sections.h"
#include "schedule/master_schedule.h"
#include "schedule/xml_file.h"
#include "util/global.h"

namespace schedule {

using platform::OleDate;
using platform::String;
using platform::XmlNode;
using platform::XmlNodeList;

void CExecuteGroups::MakeExecuteGroups(const OleDate& date, const CMasterSchedule& master) {
    const OleDate day = DayOf(date);
    DeleteAll();
    for (const CMasterGroup* group : master.groups) {
        auto* executeGroup = new CExecuteGroup;
        executeGroup->CopyGroup(*group);
        const CCalendar* calendar = master.calendars.FindByName(group->calendar.c_str());
        const int target = group->patterns.FindTarget(day, calendar);
        if (target >= 0) {
            executeGroup->tasks.CopyFrom(group->patterns[static_cast<size_t>(target)]->tasks);
            executeGroup->tasks.SortByStart();
            executeGroup->tasks.SetTimes(day);
        }
        Add(executeGroup);
    }
}

bool CExecuteGroups::WriteXml(XmlFileWriter& file) const {
    file.WriteLine(u"<GROUPS>");
    for (const CExecuteGroup* g : *this) {
        file.WriteLine(XmlTag(u"GROUP")
                           .Unsigned(u"GroupId", g->groupId)
                           .Text(u"Name", g->name.view())
                           .Text(u"Comment", g->comment.view())
                           .Flag(u"Enable", g->enable)
                           .Flag(u"Visible", g->visible)
                           .Flag(u"Active", g->active)
                           .Text(u"Interlock", g->interlock.view())
                           .Text(u"Calendar", g->calendar.view())
                           .Open()
                           .view());
        WriteGroupDevices(file, g->devices);
        file.WriteLine(u"<TASKS>");
        for (const CTask* t : g->tasks) {
            XmlTag tag(u"TASK");
            tag.Text(u"Type", TaskTypeText(t->type).view()).Text(u"Start", FormatDateTime(t->startTime).view());
            if (t->type == CTask::kBar)
                tag.Text(u"End", FormatDateTime(t->endTime).view()).Flag(u"Done1", t->done1).Flag(u"Done2", t->done2);
            else
                tag.Flag(u"Done", t->done1);
            file.WriteLine(tag.Line().view());
        }
        file.WriteLine(u"</TASKS>");
        file.WriteLine(u"</GROUP>");
    }
    file.WriteLine(u"</GROUPS>");
    return true;
}

namespace {

// An attribute read as a local date-time; false when the element lacks it.
bool ReadTime(const XmlNode& element, std::u16string_view name, OleDate& time) {
    String text;
    if (!GetAttributeText(element, name, text)) return false;
    time = ParseDateText(text.view());
    return true;
}

void ReadFlagAttribute(const XmlNode& element, std::u16string_view name, int32_t& field) {
    String text;
    if (GetAttributeText(element, name, text)) field = ReadFlag(text.view()) ? 1 : 0;
}

void ReadTask(const XmlNode& element, CTask& task) {
    task.type = ReadTaskTypeOf(element);
    if (task.type == CTask::kPointOn || task.type == CTask::kPointOff) {
        if (ReadTime(element, u"Start", task.startTime)) task.endTime = task.startTime;
        ReadFlagAttribute(element, u"Done", task.done1);
        return;
    }
    ReadTime(element, u"Start", task.startTime);
    ReadTime(element, u"End", task.endTime);
    ReadFlagAttribute(element, u"Done1", task.done1);
    ReadFlagAttribute(element, u"Done2", task.done2);
}

}  // namespace

bool CExecuteGroups::ReadXml(const XmlNodeList& rootNodes) {
    DeleteAll();
    ForEachElement(FindChildNodes(rootNodes, u"GROUPS"), u"GROUP", [&](const XmlNode& element) {
        String text;
        if (!GetAttributeText(element, u"GroupId", text)) return;
        auto* g = new CExecuteGroup;
        g->groupId = ReadId(text.view());
        Add(g);
        auto readText = [&](std::u16string_view name, String& field) {
            if (GetAttributeText(element, name, text)) field = text;
        };
        readText(u"Name", g->name);
        readText(u"Comment", g->comment);
        ReadFlagAttribute(element, u"Enable", g->enable);
        ReadFlagAttribute(element, u"Visible", g->visible);
        ReadFlagAttribute(element, u"Active", g->active);
        readText(u"Interlock", g->interlock);
        readText(u"Calendar", g->calendar);
        const XmlNodeList children = element.ChildNodes();
        for (size_t i = 0; i < children.Length(); ++i) {
            const XmlNode child = children.Item(i);
            if (child.Type() != platform::XmlNodeType::Element) continue;
            if (child.Name() == u"DEVICES") {
                ReadGroupDevices(child.ChildNodes(), g->devices);
            } else if (child.Name() == u"TASKS") {
                ForEachElement(child.ChildNodes(), u"TASK", [&](const XmlNode& taskElement) {
                    auto* task = new CTask;
                    g->tasks.Add(task);
                    ReadTask(taskElement, *task);
                });
            }
        }
    });
    return true;
}

bool CExecuteGroups::SaveToFile(const String& path) const {
    if (path.IsEmpty()) return false;
    // The folder is not made: a day file for a folder that is not there is not written.
    const String folder = CQGlobal::GetFolderOfPath(String(CQGlobal::SkipEncodingPrefix(path.c_str())));
    if (!folder.IsEmpty() && !CQGlobal::FolderExists(folder)) return false;
    XmlFileWriter file(path);
    if (!file.IsOpen()) return false;
    file.WriteDeclaration();
    file.WriteLine(u"<ROOT>");
    WriteXml(file);
    file.WriteLine(u"</ROOT>");
    file.Close();
    return true;
}

bool CExecuteGroups::LoadFromFile(const String& path) {
    if (path.IsEmpty()) return false;
    XmlNodeList rootNodes;
    if (!OpenXmlRoot(path, rootNodes, m_lastError)) return false;
    ReadXml(rootNodes);
    return true;
}

}  // namespace schedule
