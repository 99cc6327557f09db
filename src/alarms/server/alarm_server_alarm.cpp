// One alarm of the in-process server: its condition parsers, the change handler with on- and
// off-delays, the timer step, the direct state change of a script and acknowledgement.
// Not here: tag binding (a derived alarm's Resolve and ReadValue), record creation (the server).
#include "alarms/server/alarm_server.h"

#include <algorithm>

#include "alarms/client/alarm_condition_parser.h"
#include "alarms/server/alarm_server_time.h"
#include "platform/string_format.h"
#include "util/text_ops.h"

using platform::String;
using Alarm = CNAlarmServerBase::Alarm;

namespace {

std::vector<CNAlarmServerBase::COMMENT>::const_iterator FindComment(const std::vector<CNAlarmServerBase::COMMENT>& all,
                                                                    uint32_t n) {
    return std::lower_bound(all.begin(), all.end(), n, [](const CNAlarmServerBase::COMMENT& comment, uint32_t number) {
        return comment.Number < number;
    });
}

}  // namespace

const String& CNAlarmServerBase::CONDITION::CommentText(uint32_t n) const {
    static const String empty;
    const auto found = FindComment(Comments, n);
    return found != Comments.end() && found->Number == n ? found->Text : empty;
}

void CNAlarmServerBase::CONDITION::SetComments(const CNValue* indexes, const CNValue* texts, uint32_t keep) {
    if (keep == 0) Comments.clear();
    if (indexes == nullptr || texts == nullptr) return;
    const uint32_t count = std::min(indexes->GetElementCount(), texts->GetElementCount());
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t index = util::TextOps::DoubleToULong(indexes->GetNumber(i));
        if (index >= CommentCount) continue;
        const auto at = Comments.begin() + (FindComment(Comments, index) - Comments.cbegin());
        if (at != Comments.end() && at->Number == index)
            at->Text = texts->GetTextOrEmpty(i);
        else
            Comments.insert(at, COMMENT{texts->GetTextOrEmpty(i), index});
    }
}

Alarm::~Alarm() { ReleaseConditions(); }

String Alarm::BuildOnExpression() const {
    if (Conditions.size() == 1) return Conditions[0]->OnCondition;
    String out;
    bool any = false;
    for (size_t i = 0; i < Conditions.size(); ++i) {
        if (Conditions[i]->OnCondition.IsEmpty()) continue;
        out += platform::Format(u"{%s}{%d},", Conditions[i]->OnCondition, static_cast<int32_t>(i + 1));
        any = true;
    }
    if (!any) return String();
    out += u"{default}{0}";
    return out;
}

String Alarm::GetHoldText(uint32_t n) const {
    if (Conditions.size() == 1) return Conditions[0]->OffCondition;
    if (n < 1 || n > Conditions.size()) return String();
    const CONDITION& condition = *Conditions[n - 1];
    return condition.OffCondition.IsEmpty() ? condition.OnCondition : condition.OffCondition;
}

CNBindScriptParser* Alarm::CompileCondition(const String& text) {
    return alarms::CreateAlarmExpressionParser(this, text);
}

void Alarm::CompileConditions() {
    const String on = BuildOnExpression();
    if (!on.IsEmpty()) OnParser = CompileCondition(on);
    bool anyHold = false;
    for (const auto& condition : Conditions) anyHold = anyHold || !condition->OffCondition.IsEmpty();
    if (!anyHold) return;
    HoldParsers.assign(Conditions.size(), nullptr);
    for (size_t i = 0; i < Conditions.size(); ++i)
        HoldParsers[i] = CompileCondition(GetHoldText(static_cast<uint32_t>(i + 1)));
}

void Alarm::StartConditions() {
    if (OnParser) OnParser->Start(0);
    for (CNBindScriptParser* parser : HoldParsers)
        if (parser) parser->Start(0);
}

void Alarm::ReleaseConditions() {
    CNAlarmServerBase::DeleteParser(OnParser);
    OnParser = nullptr;
    for (CNBindScriptParser* parser : HoldParsers) CNAlarmServerBase::DeleteParser(parser);
    HoldParsers.clear();
}

void Alarm::Ack() {
    if (NeedsAck && Acked == 0) {
        Acked = 1;
        if (Server) Server->AddRecord(this, 2, 0);
    }
}

bool Alarm::EvaluateNumber(CNBindScriptParser* parser, uint32_t& out) {
    if (parser == nullptr) return false;
    CNValue* value = parser->Evaluate(0);
    if (value == nullptr) return false;
    out = util::TextOps::DoubleToULong(value->GetNumber(0));
    value->Release();
    return true;
}

void Alarm::SetPending(int32_t k, int32_t delaySeconds) {
    if (PendingCondition == -1) TransitionDue = alarms::AddSeconds(alarms::LocalNow(), delaySeconds);
    PendingCondition = k;
}

void Alarm::EvaluateConditions() {
    const int32_t remembered = PendingCondition;
    uint32_t k = 0;
    if (Recovered) {
        if (!EvaluateNumber(OnParser, k)) return;
        if (k == 0)
            PendingCondition = -1;
        else
            SetPending(static_cast<int32_t>(k), OnTimer);
    } else {
        bool holdApplied = false;
        if (!HoldParsers.empty() && CurrentCondition >= 1 && CurrentCondition <= HoldParsers.size()) {
            CNBindScriptParser* hold = HoldParsers[CurrentCondition - 1];
            bool h = true;
            if (hold) {
                CNValue* value = hold->Evaluate(0);
                if (value) {
                    h = value->GetBool(0) != 0;
                    value->Release();
                }
            }
            if (h) {
                holdApplied = true;
                if (HoldParsers.size() == 1) {
                    PendingCondition = -1;
                    return;
                }
                if (!EvaluateNumber(OnParser, k)) return;
                if (k == 0 || k >= CurrentCondition) {
                    PendingCondition = -1;
                    return;
                }
                SetPending(static_cast<int32_t>(k), OnTimer);
            }
        }
        if (!holdApplied) {
            if (!EvaluateNumber(OnParser, k)) return;
            if (k != 0 && k == CurrentCondition)
                PendingCondition = -1;
            else if (k != 0)
                SetPending(static_cast<int32_t>(k), OnTimer);
            else if (PendingCondition == -1)
                SetPending(0, OffTimer);
        }
    }
    if (PendingCondition != remembered) ApplyPendingTransition();
}

void Alarm::ApplyPendingTransition() {
    if (PendingCondition == -1 || !alarms::IsAtOrAfter(alarms::LocalNow(), TransitionDue)) return;
    if (Recovered) {
        const uint32_t wasAcked = Acked;
        Recovered = NeedsRecover ? 0 : 1;
        PreviousCondition = CurrentCondition;
        Acked = NeedsAck ? 0 : 1;
        CurrentCondition = static_cast<uint32_t>(PendingCondition);
        PendingCondition = -1;
        if (Server) Server->AddRecord(this, 0, wasAcked);
    } else if (PendingCondition == 0) {
        Recovered = 1;
        if (Server) Server->AddRecord(this, 1, 0);
        PendingCondition = -1;
        PreviousCondition = CurrentCondition;
        CurrentCondition = 0;
    } else if (static_cast<uint32_t>(PendingCondition) != CurrentCondition) {
        PreviousCondition = CurrentCondition;
        CurrentCondition = static_cast<uint32_t>(PendingCondition);
        PendingCondition = -1;
        Acked = NeedsAck ? 0 : 1;
        if (Server) Server->AddRecord(this, 3, 0);
    }
}

void Alarm::SetCondition(uint32_t n, const CNValue* commentIndexes, const CNValue* commentTexts) {
    if (Conditions.empty()) return;
    CONDITION& target = (n >= 1 && n <= Conditions.size()) ? *Conditions[n - 1] : *Conditions[0];
    if (Recovered) {
        if (n == 0) return;
        const uint32_t wasAcked = Acked;
        Recovered = NeedsRecover ? 0 : 1;
        Acked = NeedsAck ? 0 : 1;
        PreviousCondition = CurrentCondition;
        CurrentCondition = n;
        target.SetComments(commentIndexes, commentTexts, 1);
        if (Server) Server->AddRecord(this, 0, wasAcked);
    } else if (n == 0) {
        Recovered = 1;
        Conditions[0]->SetComments(commentIndexes, commentTexts, 1);
        if (Server) Server->AddRecord(this, 1, 0);
        PreviousCondition = CurrentCondition;
        CurrentCondition = 0;
    } else if (n != CurrentCondition) {
        PreviousCondition = CurrentCondition;
        CurrentCondition = n;
        Acked = NeedsAck ? 0 : 1;
        target.SetComments(commentIndexes, commentTexts, 1);
        if (Server) Server->AddRecord(this, 3, 0);
    }
}

const String& Alarm::GetConditionComment(uint32_t n, uint32_t i) const {
    static const String none;
    if (n == 0) n = PreviousCondition;
    if (n < 1 || n > Conditions.size()) return none;
    return Conditions[n - 1]->CommentText(i);
}
