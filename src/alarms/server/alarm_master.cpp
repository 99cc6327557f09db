// The alarm master of the in-process server: reading its comma-separated lines into alarms,
// conditions, comment columns and output-tag columns (named by a header line or in a fixed
// order), and searching it for selected columns of matching lines.
// Not here: opening the file or filling the settings (a derived server's).
#include "alarms/server/alarm_server.h"

#include <algorithm>

#include "alarms/client/alarm_condition_parser.h"
#include "platform/number_text.h"
#include "platform/string_format.h"
#include "tags/bind_once.h"
#include "tags/bind_script_parser_impl.h"
#include "util/text_file_ops.h"
#include "util/text_ops.h"
#include "util/trace_log.h"

using platform::String;

namespace {

constexpr int kMaxLineLength = 50000;
// The highest "[CMn]" or "[OutputTagn:...]" number a header may use: every data line holds one
// record per number up to the highest, so a larger number is refused rather than let a small
// file fill the memory.
constexpr uint32_t kMaxColumnNumber = 1024;
constexpr std::u16string_view kColumnNumberTooLarge = u"Alarm master: column number %u in \"%s\" is larger than %u";

// Reads master lines one at a time.
class MasterReader {
public:
    MasterReader(util::TextStream* file, uint32_t unicode)
        : m_file(file),
          m_code(unicode ? util::TextFileOps::kEncodingUtf16Le : util::TextFileOps::kEncodingAnsi),
          m_buffer(kMaxLineLength + 1) {}

    // False at the end of the file.
    bool Next(String& line) {
        if (util::TextFileOps::FileGetLine(m_file, m_code, m_buffer.data(), kMaxLineLength + 1) == nullptr)
            return false;
        line = String(m_buffer.data());
        return true;
    }

private:
    util::TextStream* m_file;
    uint32_t m_code;
    std::vector<char16_t> m_buffer;
};

// Header mode: empty or 'y'/'Y' means required.
uint32_t RequiredCell(const String& cell, bool emptyMeansYes) {
    if (cell.IsEmpty()) return emptyMeansYes ? 1 : 0;
    return (cell[0] == u'y' || cell[0] == u'Y') ? 1 : 0;
}

void ReadMail(CNAlarmServerBase::Alarm& alarm, const String& cell) {
    if (cell.IsEmpty()) return;
    if (cell.Find(u"all") >= 0) {
        alarm.MailOnNew = alarm.MailOnRecover = alarm.MailOnAck = alarm.MailOnChange = 1;
        return;
    }
    alarm.MailOnNew = cell.Find(u"new") >= 0 ? 1 : 0;
    alarm.MailOnRecover = cell.Find(u"recover") >= 0 ? 1 : 0;
    alarm.MailOnAck = cell.Find(u"ack") >= 0 ? 1 : 0;
    alarm.MailOnChange = cell.Find(u"change") >= 0 ? 1 : 0;
}

// The column layout of one master, in header or fixed order.
struct Columns {
    int id = -1, recover = -1, ack = -1, onTimer = -1, offTimer = -1, onCondition = -1, offCondition = -1, mail = -1;
};

const String& Cell(const std::vector<String>& fields, int column) {
    static const String empty;
    return column >= 0 && static_cast<size_t>(column) < fields.size() ? fields[static_cast<size_t>(column)] : empty;
}

// The number at the start of digits; 0 when none.
uint32_t LeadingNumber(std::u16string_view digits) {
    uint32_t n = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') break;
        n = n * 10 + static_cast<uint32_t>(c - u'0');
        if (n > kMaxColumnNumber) return n;  // refused by the caller; no further digit matters
    }
    return n;
}

// A numbered column of the master: where it is in a line and its number.
struct Reach {
    int32_t column;
    uint32_t number;
};

// The present columns of numbered entries (comment or output-tag columns), by rising column.
template <typename Entry>
std::vector<Reach> ByColumn(const std::vector<std::unique_ptr<Entry>>& entries) {
    std::vector<Reach> out;
    for (size_t n = 0; n < entries.size(); ++n)
        if (entries[n] && entries[n]->Column >= 0) out.push_back({entries[n]->Column, static_cast<uint32_t>(n)});
    std::sort(out.begin(), out.end(), [](const Reach& a, const Reach& b) { return a.column < b.column; });
    return out;
}

// The entries a line of fieldCount fields reaches, by rising number, in out (its old items dropped).
void ReachedBy(const std::vector<Reach>& byColumn, size_t fieldCount, std::vector<Reach>& out) {
    out.clear();
    for (const Reach& entry : byColumn) {
        if (static_cast<size_t>(entry.column) >= fieldCount) break;
        out.push_back(entry);
    }
    std::sort(out.begin(), out.end(), [](const Reach& a, const Reach& b) { return a.number < b.number; });
}

}  // namespace

uint32_t CNAlarmServerBase::LoadAlarmMaster(util::TextStream* file, uint32_t unicode) {
    MasterError.Empty();
    CommentCount = 0;
    FreeOutputTags();
    CommentColumns.clear();
    CommentTags.clear();

    MasterReader reader(file, unicode);
    String line;
    Columns columns;
    size_t headerFields = 0;
    const bool headerMode = Settings.HeaderMode != 0;
    uint32_t fixedRecover = 1, fixedAck = 1;  // fixed order: the settings' answer when the column is absent
    size_t fixedCount = 0;

    if (headerMode) {
        if (!reader.Next(line) || !reader.Next(line)) return 0;
        std::vector<String> header;
        util::TextFileOps::SplitCsvLine(line, header, u',');
        headerFields = header.size();
        for (size_t i = 0; i < header.size(); ++i) {
            const String& field = header[i];
            const int column = static_cast<int>(i);
            if (field.EqualsNoCase(u"[AlarmID]"))
                columns.id = column;
            else if (field.EqualsNoCase(u"[Recover]"))
                columns.recover = column;
            else if (field.EqualsNoCase(u"[Ack]"))
                columns.ack = column;
            else if (field.EqualsNoCase(u"[OnTimer]"))
                columns.onTimer = column;
            else if (field.EqualsNoCase(u"[OffTimer]"))
                columns.offTimer = column;
            else if (field.EqualsNoCase(u"[OnCondition]"))
                columns.onCondition = column;
            else if (field.EqualsNoCase(u"[OffCondition]"))
                columns.offCondition = column;
            else if (field.EqualsNoCase(u"[Mail]"))
                columns.mail = column;
            else if (field.StartsWithNoCase(u"[OutputTag")) {
                const int colon = field.Find(u':');
                if (colon < 0) continue;
                const uint32_t n = LeadingNumber(std::u16string_view(field).substr(10));
                if (n > kMaxColumnNumber) return RefuseColumnNumber(n, field);
                if (OutputTags.size() <= n) OutputTags.resize(n + 1);
                if (!OutputTags[n]) OutputTags[n] = std::make_unique<OUTPUTTAG>();
                OUTPUTTAG& tag = *OutputTags[n];
                if (tag.Column >= 0) continue;  // the first column of a number counts
                String target = field.Mid(colon + 1);
                target = target.Left(target.GetLength() - 1);
                target.Trim();
                tag.Column = column;
                tag.Target = target;
                if (!target.IsEmpty() && !IsSingleTagReference(target)) {
                    auto* parser = new CNBindScriptParserImpl();
                    parser->SetConnectionPoint(this);
                    parser->Parse(target);
                    parser->Start(0);
                    tag.TargetParser = parser;
                }
            } else if (field.StartsWithNoCase(u"[CM")) {
                const int colon = field.Find(u':');
                const int close = field.Find(u']');
                if (colon < 0 && close < 0) continue;
                const uint32_t n = LeadingNumber(std::u16string_view(field).substr(3));
                if (n > kMaxColumnNumber) return RefuseColumnNumber(n, field);
                if (CommentColumns.size() <= n) CommentColumns.resize(n + 1);
                if (!CommentColumns[n]) CommentColumns[n] = std::make_unique<COMMENTCOLUMN>();
                COMMENTCOLUMN& comment = *CommentColumns[n];
                if (comment.Column >= 0) continue;
                comment.Column = column;
                if (colon >= 0) {
                    String kind = field.Mid(colon + 1);
                    kind.Trim();
                    kind.TrimRight(u"]");
                    comment.IsTag = kind.EqualsNoCase(u"tag") ? 1 : 0;
                }
            }
        }
        for (auto& tag : OutputTags)
            if (!tag) tag = std::make_unique<OUTPUTTAG>();
        for (auto& entry : CommentColumns)
            if (!entry) entry = std::make_unique<COMMENTCOLUMN>();
        CommentCount = static_cast<uint32_t>(CommentColumns.size());
        if (columns.onCondition < 0) {
            FreeOutputTags();
            CommentColumns.clear();
            CommentCount = 0;
            return 0;
        }
    } else {
        if (Settings.SkipFirstLine && !reader.Next(line)) return 0;
        int next = 0;
        if (!Settings.NumberedIds) columns.id = next++;
        if (Settings.RecoverColumn == 0)
            columns.recover = next++;
        else
            fixedRecover = Settings.RecoverColumn == 1 ? 1 : 0;
        if (Settings.AckColumn == 0)
            columns.ack = next++;
        else
            fixedAck = Settings.AckColumn == 1 ? 1 : 0;
        if (!Settings.NoOnTimerColumn) columns.onTimer = next++;
        if (!Settings.NoOffTimerColumn) columns.offTimer = next++;
        columns.onCondition = next++;
        if (!Settings.NoOffConditionColumn) columns.offCondition = next++;
        fixedCount = static_cast<size_t>(next);
    }

    // Fixed order: the comment count is the widest line's, so the lines are read first.
    std::vector<std::vector<String>> fixedLines;
    if (!headerMode) {
        while (reader.Next(line)) {
            if (line.IsEmpty()) continue;
            std::vector<String> fields;
            util::TextFileOps::SplitCsvLine(line, fields, u',');
            if (fields.size() <= fixedCount) continue;
            CommentCount = std::max(CommentCount, static_cast<uint32_t>(fields.size() - fixedCount));
            fixedLines.push_back(std::move(fields));
        }
        for (uint32_t i = 0; i < CommentCount; ++i) {
            auto column = std::make_unique<COMMENTCOLUMN>();
            column->Column = static_cast<int32_t>(fixedCount + i);
            CommentColumns.push_back(std::move(column));
        }
    }

    // The comment and output-tag columns by rising column: a line visits only those its fields
    // reach, so its work is bounded by its size whatever numbers the header uses.
    const std::vector<Reach> commentReach = ByColumn(CommentColumns);
    const std::vector<Reach> tagReach = ByColumn(OutputTags);
    std::vector<Reach> reached;

    String previousId;
    bool havePrevious = false;
    Alarm* current = nullptr;
    uint32_t counter = 0;
    size_t fixedIndex = 0;
    for (;;) {
        std::vector<String> fields;
        if (headerMode) {
            if (!reader.Next(line)) break;
            if (line.IsEmpty()) continue;
            util::TextFileOps::SplitCsvLine(line, fields, u',');
            if (fields.size() < headerFields) {
                if (static_cast<size_t>(columns.onCondition) >= fields.size()) continue;
                if (fields.size() == 1) {
                    String only = fields[0];
                    if (only.Trim().IsEmpty()) continue;
                }
                // The cells past the line's end read as empty (Cell): nothing is added for them.
            }
        } else {
            if (fixedIndex >= fixedLines.size()) break;
            fields = std::move(fixedLines[fixedIndex++]);
        }

        String id = columns.id >= 0 ? Cell(fields, columns.id) : platform::Format(u"%u", counter);
        ++counter;
        if (id.IsEmpty()) continue;

        if (!havePrevious || id != previousId) {
            current = nullptr;
            havePrevious = true;
            previousId = id;
            Alarm* alarm = CreateAlarm();
            if (alarm == nullptr) continue;
            alarm->Id = id;
            alarm->Server = this;
            alarm->NeedsRecover = columns.recover >= 0 ? RequiredCell(Cell(fields, columns.recover), headerMode)
                                                       : (headerMode ? 1 : fixedRecover);
            alarm->NeedsAck =
                columns.ack >= 0 ? RequiredCell(Cell(fields, columns.ack), headerMode) : (headerMode ? 1 : fixedAck);
            alarm->OnTimer = columns.onTimer >= 0 ? platform::Atol(Cell(fields, columns.onTimer)) : 0;
            alarm->OffTimer = columns.offTimer >= 0 ? platform::Atol(Cell(fields, columns.offTimer)) : 0;
            if (columns.mail >= 0) ReadMail(*alarm, Cell(fields, columns.mail));
            auto [slot, inserted] = Alarms.emplace(id, alarm);
            if (!inserted) {
                // A later group of an id already loaded: the first alarm stays, this group is dropped.
                alarm->Release();
                continue;
            }
            if (alarm->OnTimer != 0 || alarm->OffTimer != 0) TimerAlarms[id] = alarm;
            current = alarm;
        }
        if (current == nullptr) continue;

        ReachedBy(tagReach, fields.size(), reached);
        for (const Reach& tag : reached) current->OutputTexts.push_back(fields[static_cast<size_t>(tag.column)]);
        auto condition = std::make_unique<CONDITION>();
        condition->OnCondition = Cell(fields, columns.onCondition);
        condition->OffCondition = Cell(fields, columns.offCondition);
        condition->CommentCount = CommentCount;
        ReachedBy(commentReach, fields.size(), reached);
        for (const Reach& comment : reached) {
            const String& text = fields[static_cast<size_t>(comment.column)];
            if (text.IsEmpty()) continue;
            if (CommentColumns[comment.number]->IsTag) CommentTags.emplace(text, 0);
            condition->Comments.push_back(COMMENT{text, comment.number});
        }
        current->Conditions.push_back(std::move(condition));
    }
    return 1;
}

uint32_t CNAlarmServerBase::RefuseColumnNumber(uint32_t number, const String& field) {
    FreeOutputTags();
    CommentColumns.clear();
    CommentCount = 0;
    MasterError = platform::Format(kColumnNumberTooLarge, number, field, kMaxColumnNumber);
    util::TraceLogOps::Trace(u"%s", MasterError);
    return 0;
}

uint32_t CNAlarmServerBase::ReadAlarmMasterInfo(util::TextStream* file, uint32_t unicode, const String& searchColumn,
                                                const String& pattern, const CNValue* columns, CNValue* table,
                                                int32_t maxRows, int32_t skipRows, uint32_t* moreRows) {
    if (columns == nullptr || columns->IsEmpty() || columns->GetTextOrEmpty(0).IsEmpty()) return 0;
    if (moreRows) *moreRows = 0;
    if (Settings.HeaderMode == 0) return 1;
    auto bracketed = [](String name) { return name.StartsWith(u"[") ? name : u"[" + name + u"]"; };
    const bool searching = !searchColumn.IsEmpty() && !pattern.IsEmpty();

    MasterReader reader(file, unicode);
    String line;
    if (!reader.Next(line) || !reader.Next(line)) return 0;
    std::vector<String> header;
    util::TextFileOps::SplitCsvLine(line, header, u',');
    auto indexOf = [&](const String& name) {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i].EqualsNoCase(name)) return static_cast<int>(i);
        return -1;
    };
    const int searchIndex = searching ? indexOf(bracketed(searchColumn)) : -1;
    std::vector<int> requested;
    for (uint32_t i = 0; i < columns->GetElementCount(); ++i)
        requested.push_back(indexOf(bracketed(columns->GetTextOrEmpty(i))));

    std::vector<std::vector<String>> rows;
    int32_t skipped = 0;
    while (reader.Next(line)) {
        if (line.IsEmpty()) continue;
        std::vector<String> fields;
        util::TextFileOps::SplitCsvLine(line, fields, u',');
        if (searchIndex >= 0 && !util::TextOps::MatchPercentPattern(Cell(fields, searchIndex), pattern)) continue;
        if (skipped < skipRows) {
            ++skipped;
            continue;
        }
        if (maxRows > 0 && rows.size() >= static_cast<size_t>(maxRows)) {
            if (moreRows) *moreRows = 1;
            break;
        }
        std::vector<String>& row = rows.emplace_back();
        for (int index : requested) row.push_back(Cell(fields, index));
    }

    if (table) {
        // Rows first: element row * column count + column.
        const uint32_t sizes[2] = {static_cast<uint32_t>(rows.size()), static_cast<uint32_t>(requested.size())};
        if (rows.empty()) {
            table->Clear();
        } else if (table->SetDimensions(2, sizes)) {
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t c = 0; c < requested.size(); ++c)
                    table->SetStringAt(rows[r][c], static_cast<uint32_t>(r * requested.size() + c));
        }
    }
    return 1;
}
