// The demand master file: the declaration, the root tag with every setting, the alarm and
// past-cache sections one element per line; and reading it back by element and attribute names,
// so their order does not matter and a missing attribute leaves its field as it was.
#include <memory>

#include "demand/demand_master.h"
#include "demand/field_values.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "schedule/xml_file.h"
#include "util/global.h"

namespace demand {

using platform::String;
using platform::XmlNode;
using schedule::XmlTag;

namespace {

// The attribute forms of the master's kinds.
class Tag {
public:
    explicit Tag(std::u16string_view element) : m_tag(element) {}
    Tag& Text(std::u16string_view name, const String& value) {
        m_tag.Text(name, value.view());
        return *this;
    }
    Tag& Number(std::u16string_view name, double value) {
        m_tag.Text(name, platform::Format(u"%f", value).view());
        return *this;
    }
    Tag& Integer(std::u16string_view name, int32_t value) {
        m_tag.Integer(name, value);
        return *this;
    }
    Tag& Flag(std::u16string_view name, int32_t value) {
        m_tag.Flag(name, value);
        return *this;
    }
    Tag& Choice(std::u16string_view name, std::u16string_view choices, int32_t value) {
        m_tag.Text(name, ChoiceWord(choices, value).view());
        return *this;
    }
    Tag& Line(std::u16string_view prefix, const LINESTYLE& line) {
        const String p(prefix);
        Flag((p + u"LineVisible").view(), line.visible);
        Text((p + u"LineColor").view(), line.color.GetText());
        Choice((p + u"LineStyle").view(), kLineStyleChoices, line.style);
        Choice((p + u"LineDrawType").view(), kLineDrawTypeChoices, line.drawType);
        return Integer((p + u"LineSize").view(), line.size);
    }
    String Open() const { return m_tag.Open(); }
    String Closed() const { return m_tag.Line(); }

private:
    XmlTag m_tag;
};

String RootTag(const CDemandMaster& m) {
    Tag tag(u"ROOT");
    tag.Text(u"Name", m.name)
        .Text(u"DemandTag", m.demandTag)
        .Text(u"CurrentValueTag", m.currentValueTag)
        .Text(u"EstimateTag", m.estimateTag)
        .Text(u"ResetTag", m.resetTag)
        .Choice(u"CycleType", kCycleTypeChoices, m.cycleType)
        .Integer(u"CycleTime", m.cycleTime)
        .Choice(u"EstimateType", kEstimateTypeChoices, m.estimateType)
        .Integer(u"EstimateStartTime", m.estimateStartTime)
        .Integer(u"EstimatePeriod", m.estimatePeriod)
        .Integer(u"EstimateMVNumOfSamples", m.estimateMVNumOfSamples)
        .Number(u"ContractValue", m.contractValue)
        .Number(u"TargetValue", m.targetValue)
        .Line(u"ContractValue", m.contractValueLine)
        .Line(u"TargetValue", m.targetValueLine)
        .Line(u"CurrentValue", m.currentValueLine)
        .Line(u"EstimateValue", m.estimateValueLine)
        .Flag(u"EstimateValueLineBlink", m.estimateValueLineBlink)
        .Choice(u"AlarmResetType", kAlarmResetTypeChoices, m.alarmResetType)
        .Integer(u"HoldData", m.holdData)
        .Integer(u"HoldDays", m.holdDays);
    // Written only where they differ from what a reader assumes.
    if (!m.comment.IsEmpty()) tag.Text(u"Comment", m.comment);
    if (!m.unit.IsEmpty()) tag.Text(u"Unit", m.unit);
    if (m.counterLow != 0) tag.Number(u"CounterLow", m.counterLow);
    if (m.counterHigh != 0) tag.Number(u"CounterHigh", m.counterHigh);
    if (m.demandHigh != 0) tag.Number(u"DemandHigh", m.demandHigh);
    if (m.converter != 1) tag.Number(u"Converter", m.converter);
    if (m.uncertainValue != 0) tag.Number(u"UncertainValue", m.uncertainValue);
    if (m.resetCounterWhenKeepBad != 0) tag.Integer(u"ResetCounterWhenKeepBad", m.resetCounterWhenKeepBad);
    if (m.counterHighIsBorder != 0) tag.Text(u"CounterHighIsBorder", String(u"T"));
    return tag.Open();
}

// Reads an attribute into a field when the element has it.
class Attributes {
public:
    explicit Attributes(const XmlNode& element) : m_element(element) {}
    void Text(std::u16string_view name, String& field) {
        if (Has(name)) field = m_text;
    }
    void Number(std::u16string_view name, double& field) {
        if (Has(name)) field = platform::Atof(m_text.view());
    }
    void Integer(std::u16string_view name, int32_t& field) {
        if (Has(name)) field = platform::Atol(m_text.view());
    }
    // "T" and "TRUE" read as 1, as any number does.
    void LooseInteger(std::u16string_view name, int32_t& field) {
        if (Has(name)) field = CQGlobal::DoubleToLong(CQGlobal::TextToDouble(m_text.view()));
    }
    void Flag(std::u16string_view name, int32_t& field) {
        if (Has(name)) field = schedule::ReadFlag(m_text.view()) ? 1 : 0;
    }
    void Choice(std::u16string_view name, std::u16string_view choices, int32_t& field) {
        if (Has(name)) field = ChoicePosition(choices, m_text.view());
    }
    void Line(std::u16string_view prefix, LINESTYLE& line) {
        const String p(prefix);
        Flag((p + u"LineVisible").view(), line.visible);
        if (Has((p + u"LineColor").view())) line.color.ParseText(m_text);
        Choice((p + u"LineStyle").view(), kLineStyleChoices, line.style);
        Choice((p + u"LineDrawType").view(), kLineDrawTypeChoices, line.drawType);
        Integer((p + u"LineSize").view(), line.size);
    }

private:
    bool Has(std::u16string_view name) { return schedule::GetAttributeText(m_element, name, m_text); }

    XmlNode m_element;
    String m_text;
};

void ReadRoot(const XmlNode& root, CDemandMaster& m) {
    Attributes a(root);
    a.Text(u"Name", m.name);
    a.Text(u"DemandTag", m.demandTag);
    a.Text(u"CurrentValueTag", m.currentValueTag);
    a.Text(u"EstimateTag", m.estimateTag);
    a.Text(u"ResetTag", m.resetTag);
    a.Text(u"Comment", m.comment);
    a.Text(u"Unit", m.unit);
    a.Number(u"CounterLow", m.counterLow);
    a.Number(u"CounterHigh", m.counterHigh);
    a.Number(u"DemandHigh", m.demandHigh);
    a.Number(u"Converter", m.converter);
    a.Choice(u"CycleType", kCycleTypeChoices, m.cycleType);
    a.Integer(u"CycleTime", m.cycleTime);
    a.Choice(u"EstimateType", kEstimateTypeChoices, m.estimateType);
    a.Integer(u"EstimateStartTime", m.estimateStartTime);
    a.Integer(u"EstimatePeriod", m.estimatePeriod);
    a.Integer(u"EstimateMVNumOfSamples", m.estimateMVNumOfSamples);
    a.Number(u"ContractValue", m.contractValue);
    a.Line(u"ContractValue", m.contractValueLine);
    a.Number(u"TargetValue", m.targetValue);
    a.Line(u"TargetValue", m.targetValueLine);
    a.Line(u"CurrentValue", m.currentValueLine);
    a.Line(u"EstimateValue", m.estimateValueLine);
    a.Flag(u"EstimateValueLineBlink", m.estimateValueLineBlink);
    a.Number(u"UncertainValue", m.uncertainValue);
    a.Integer(u"ResetCounterWhenKeepBad", m.resetCounterWhenKeepBad);
    a.LooseInteger(u"HoldData", m.holdData);
    a.Integer(u"HoldDays", m.holdDays);
    a.Flag(u"CounterHighIsBorder", m.counterHighIsBorder);
    a.Choice(u"AlarmResetType", kAlarmResetTypeChoices, m.alarmResetType);
}

void ReadSections(const platform::XmlNodeList& rootNodes, CDemandMaster& m) {
    // Every section of a name appends; other nodes are skipped.
    schedule::ForEachElement(rootNodes, u"ALARMS", [&](const XmlNode& section) {
        schedule::ForEachElement(section.ChildNodes(), u"ALARM", [&](const XmlNode& element) {
            auto alarm = std::make_unique<CAlarm>();
            Attributes a(element);
            a.Text(u"Name", alarm->name);
            a.Text(u"AlarmTag", alarm->alarmTag);
            a.Choice(u"AlarmType", kAlarmTypeChoices, alarm->alarmType);
            a.Number(u"AlarmValue", alarm->alarmValue);
            a.Line(u"", alarm->line);
            m.alarms.push_back(alarm.get());
            alarm.release();
        });
    });
    schedule::ForEachElement(rootNodes, u"PASTCACHES", [&](const XmlNode& section) {
        schedule::ForEachElement(section.ChildNodes(), u"PASTCACHE", [&](const XmlNode& element) {
            auto entry = std::make_unique<CPastCache>();
            Attributes a(element);
            a.Text(u"Name", entry->name);
            a.Text(u"PastCacheTag", entry->pastCacheTag);
            a.Line(u"", entry->line);
            m.pastCaches.push_back(entry.get());
            entry.release();
        });
    });
}

}  // namespace

bool CDemandMaster::SaveToFile(const String& path) const {
    schedule::XmlFileWriter file(path);
    if (!file.IsOpen()) return false;
    file.WriteDeclaration();
    file.WriteLine(RootTag(*this).view());
    file.WriteLine(u"<ALARMS>");
    for (const CAlarm* alarm : alarms) {
        Tag tag(u"ALARM");
        tag.Text(u"Name", alarm->name)
            .Text(u"AlarmTag", alarm->alarmTag)
            .Choice(u"AlarmType", kAlarmTypeChoices, alarm->alarmType)
            .Number(u"AlarmValue", alarm->alarmValue)
            .Line(u"", alarm->line);
        file.WriteLine(tag.Closed().view());
    }
    file.WriteLine(u"</ALARMS>");
    file.WriteLine(u"<PASTCACHES>");
    for (const CPastCache* entry : pastCaches) {
        Tag tag(u"PASTCACHE");
        tag.Text(u"Name", entry->name).Text(u"PastCacheTag", entry->pastCacheTag).Line(u"", entry->line);
        file.WriteLine(tag.Closed().view());
    }
    file.WriteLine(u"</PASTCACHES>");
    file.WriteLine(u"</ROOT>");
    // Write errors do not fail the save.
    file.Close();
    return true;
}

bool CDemandMaster::CreateFileIfMissing(const String& path, bool force) {
    if (!force && CQGlobal::CanOpenFile(path)) return true;
    const CDemandMaster defaults;
    return defaults.SaveToFile(path);
}

bool CDemandMaster::LoadFromFile(const String& path) {
    if (path.IsEmpty()) return false;
    if (!CreateFileIfMissing(path, false)) return false;
    XmlNode root;
    if (!schedule::OpenXmlRootElement(path, root, m_lastError)) return false;
    Reset();
    ReadRoot(root, *this);
    ReadSections(root.ChildNodes(), *this);
    return true;
}

}  // namespace demand
