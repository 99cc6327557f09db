// CDebuggerDialog: the debugger window's behaviour over the platform's form.
#include "browser/debugger/debugger_dialog.h"

#include "core/object.h"
#include "core/value.h"
#include "platform/nested_loop.h"
#include "script/debugger/breakpoint_list.h"
#include "script/debugger/script_colouring.h"
#include "script/script_engine.h"
#include "script/statement.h"

using platform::DebuggerGrid;
using platform::String;

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;  // 0x00BBGGRR
const char16_t* const kNotFound = u"Not found";

}  // namespace

std::shared_ptr<CDebuggerDialog> CDebuggerDialog::Create(CNScriptImpl& engine) {
    return Create(engine, browser::LoadDebuggerSettings(),
                  [](platform::DebuggerFormListener& listener, const platform::DebuggerLayout& layout) {
                      return platform::DebuggerForm::Create(listener, layout);
                  });
}

std::shared_ptr<CDebuggerDialog> CDebuggerDialog::Create(CNScriptImpl& engine,
                                                         const browser::DebuggerSettings& settings,
                                                         const FormMaker& makeForm) {
    auto dialog = std::make_shared<CDebuggerDialog>(engine, settings);
    if (!dialog->Attach(makeForm(*dialog, settings.layout))) return nullptr;
    return dialog;
}

CDebuggerDialog::CDebuggerDialog(CNScriptImpl& engine, const browser::DebuggerSettings& settings)
    : m_engine(engine), m_settings(settings) {}

CDebuggerDialog::~CDebuggerDialog() {
    Release(script::kStepRun);
    Detach();
}

bool CDebuggerDialog::Attach(std::unique_ptr<platform::DebuggerForm> form) {
    if (!form) return false;
    m_form = std::move(form);
    m_tree = std::make_unique<browser::DebuggerObjectTree>(*m_form);
    for (int32_t row = 0; row < platform::DebuggerForm::kGridRows; ++row) {
        const std::optional<String>& name = m_settings.watches[static_cast<size_t>(row)];
        m_form->SetGridCell(DebuggerGrid::Watches, row, 0, name ? *name : String(), true);
        if (name) m_form->SetGridCell(DebuggerGrid::Watches, row, 1, kNotFound, false);
    }
    const CQMDebugger::ObjectMap& objects = m_engine.GetDebugger()->GetObjects();
    m_form->SetTitle(objects.empty() ? u"Script Debugger" : u"Script Debugger - run");
    CNObject* host = m_engine.GetHost();
    m_tree->AddRoot(host, u"root");
    for (const auto& entry : objects) {
        if (entry.first != host) m_tree->AddObject(entry.first, entry.first->GetParent());
    }
    m_form->EnableCommand(platform::kDebuggerIdOfflineAndClose, IsDebugging());
    return true;
}

void CDebuggerDialog::Show() { m_form->ShowAndRaise(); }

bool CDebuggerDialog::IsVisible() const { return m_form->IsVisible(); }

String CDebuggerDialog::GetTitle() const { return m_form->GetTitle(); }

bool CDebuggerDialog::IsDebugging() const { return m_engine.IsEnabled(); }

void CDebuggerDialog::Shutdown() {
    m_form->Hide();
    Release(script::kStepRun);
    Detach();
}

void CDebuggerDialog::EndStop() {
    if (!m_loop) return;
    ClearBreakMark();
    RefreshGutter();
    Release(script::kStepAbort);
}

void CDebuggerDialog::Detach() {
    CQMDebugger* debugger = m_engine.GetDebugger();
    if (debugger->GetDebugger() == this) debugger->SetDebugger(nullptr);
}

// ---- IQMDebugger ----

void CDebuggerDialog::Trace(const String&) {}

void CDebuggerDialog::Break(CNObject* object, int32_t line, int32_t* stepMode) {
    m_form->EnableCommand(platform::kDebuggerIdOfflineAndClose, IsDebugging());
    if (line == -1 || m_loop) {
        m_stepMode = script::kStepRun;
        *stepMode = m_stepMode;
        return;
    }
    // The opener may drop this dialog while the stop waits; it lives until the stop returns.
    const std::shared_ptr<CDebuggerDialog> keep = shared_from_this();
    m_breakObject = object;
    m_stepMode = script::kStepRun;
    platform::NestedLoop loop;
    m_loop = &loop;
    ShowBreak(object, line);
    m_form->ShowAndRaise();
    loop.Run();
    m_loop = nullptr;
    *stepMode = m_stepMode;
}

void CDebuggerDialog::ObjectAdded(CNObject* object, IQMDebuggerCallback*) {
    Release(script::kStepRun);
    m_tree->AddObject(object, object ? object->GetParent() : nullptr);
    m_form->SetTitle(u"Script Debugger - run");
}

void CDebuggerDialog::ObjectRemoved(CNObject* object) {
    const bool stopped = object && object == m_breakObject;
    if (stopped) Release(script::kStepRun);
    m_tree->RemoveObject(object);
    // The shown object goes too, not only the stopped one: nothing may point at it afterwards.
    if (stopped || object == m_current) {
        m_breakObject = nullptr;
        m_current = nullptr;
        m_tree->SelectRoot();
        ShowObject(m_engine.GetHost());
    }
}

// ---- showing ----

void CDebuggerDialog::ShowObject(CNObject* object) {
    if (!object || !m_engine.GetDebugger()->GetObjects().count(object)) return;
    m_current = object;

    const int32_t count = object->GetPropertyCount();
    const int32_t shownBefore = static_cast<int32_t>(m_propertyNames.size());
    m_form->EnsureGridRows(DebuggerGrid::Properties, count);
    m_propertyNames.clear();
    for (int32_t i = 0; i < count; ++i) {
        const char16_t* name = object->GetPropertyName(i);
        const String text = name ? String(name) : String();
        CNValue value;
        object->GetProperty(text.view(), value);
        m_form->SetGridCell(DebuggerGrid::Properties, i, 0, text, false);
        m_form->SetGridCell(DebuggerGrid::Properties, i, 1, value.GetText(0), true);
        m_propertyNames.push_back(text);
    }
    for (int32_t i = count; i < shownBefore; ++i) {
        m_form->SetGridCell(DebuggerGrid::Properties, i, 0, String(), false);
        m_form->SetGridCell(DebuggerGrid::Properties, i, 1, String(), false);
    }

    const String script = StripBreakpointListText(object->GetEventScript());
    m_form->SetSource(script, script::ColourScript(script));
    RefreshGutter();
    if (m_breakObject == object) m_form->ShowSourceLine(m_breakLine);
}

void CDebuggerDialog::RefreshGutter() {
    std::vector<int32_t> lines;
    if (IQMDebuggerCallback* callback = m_engine.GetDebugger()->FindCallback(m_current))
        callback->ListBreakpoints(m_current, lines);
    const int32_t stop = m_current && m_current == m_breakObject ? m_breakLine : -1;
    m_form->SetGutterMarks(lines, stop);
}

void CDebuggerDialog::ShowBreak(CNObject* object, int32_t line) {
    m_form->SetTitle(u"Script Debugger - break");
    m_breakLine = line;
    if (object != m_current) {
        m_tree->SelectObject(object);
        ShowObject(object);
    } else {
        RefreshGutter();
        m_form->ShowSourceLine(line);
    }
    for (int32_t row = 0; row < platform::DebuggerForm::kGridRows; ++row) EvaluateWatch(row, false);
}

void CDebuggerDialog::EvaluateWatch(int32_t row, bool edited) {
    const std::optional<String>& name = m_settings.watches[static_cast<size_t>(row)];
    if (!name) {
        if (edited) m_form->SetGridCell(DebuggerGrid::Watches, row, 1, String(), false);
        return;
    }
    String& shown = m_watchTexts[static_cast<size_t>(row)];
    CSCStatement* statement = m_engine.GetStepState()->currentStatement;
    CNValue* value = statement ? statement->Resolve(*name, nullptr) : nullptr;
    if (!value) {
        shown = kNotFound;
        m_form->SetGridCell(DebuggerGrid::Watches, row, 1, shown, false, kBlack);
        return;
    }
    const String text = value->ToLiteral(CNValue::LiteralEscape::Plain);
    value->Release();
    const bool changed = text != shown;
    shown = text;
    m_form->SetGridCell(DebuggerGrid::Watches, row, 1, shown, false, changed ? kRed : kBlack);
}

// ---- commands ----

void CDebuggerDialog::Release(int32_t stepMode) {
    if (!m_loop) return;
    m_stepMode = stepMode;
    m_loop->Quit();
}

void CDebuggerDialog::Step(int32_t stepMode) {
    if (!IsDebugging()) return;
    ClearBreakMark();
    RefreshGutter();
    Release(stepMode);
    m_form->SetTitle(u"Script Debugger - run");
}

void CDebuggerDialog::ToggleBreakpoint() {
    if (!IsDebugging()) return;
    IQMDebuggerCallback* callback = m_engine.GetDebugger()->FindCallback(m_current);
    if (!callback) return;
    const int32_t line = m_form->GetCaretLine();
    bool state = false;
    if (callback->GetBreakpoint(m_current, line, &state) == line) RefreshGutter();
}

void CDebuggerDialog::CloseButton() {
    ClearBreakMark();
    Release(script::kStepRun);
    m_form->SetTitle(u"Script Debugger - run");
    Close();
}

void CDebuggerDialog::Close() {
    m_settings.layout = m_form->GetLayout();
    browser::SaveDebuggerSettings(m_settings);
    m_form->Hide();
    Release(script::kStepRun);
    Detach();
}

void CDebuggerDialog::OnDebuggerCommand(int32_t id) {
    switch (id) {
        case platform::kDebuggerIdBreakpoint:
            ToggleBreakpoint();
            break;
        case platform::kDebuggerIdSingleStep:
            Step(script::kStepSingle);
            break;
        case platform::kDebuggerIdStepIn:
            Step(script::kStepIn);
            break;
        case platform::kDebuggerIdStepOut:
            Step(script::kStepOut);
            break;
        case platform::kDebuggerIdRun:
            Step(script::kStepRun);
            break;
        case platform::kDebuggerIdOfflineAndClose:
            m_engine.Enable(false);
            CloseButton();
            break;
        case platform::kDebuggerIdClose:
            CloseButton();
            break;
        default:
            break;
    }
}

void CDebuggerDialog::OnDebuggerCloseRequest() { Close(); }

void CDebuggerDialog::OnDebuggerTreeSelection(uint64_t key) { ShowObject(m_tree->ObjectOfKey(key)); }

void CDebuggerDialog::OnDebuggerCellEdited(DebuggerGrid grid, int32_t row, const String& text) {
    if (row < 0) return;
    if (grid == DebuggerGrid::Properties) {
        SetProperty(row, text);
        return;
    }
    if (row >= platform::DebuggerForm::kGridRows) return;
    m_settings.watches[static_cast<size_t>(row)] = text;
    EvaluateWatch(row, true);
}

void CDebuggerDialog::SetProperty(int32_t row, const String& text) {
    if (!m_current || row >= static_cast<int32_t>(m_propertyNames.size())) return;
    const String& name = m_propertyNames[static_cast<size_t>(row)];
    CNValue value;
    m_current->GetProperty(name.view(), value);
    // An edit left unchanged (or cancelled) writes nothing.
    if (value.GetText(0) == text) return;
    m_current->SetProperty(name.view(), CNValue(text.view()));
    // Show what the object made of the text.
    value = CNValue();
    m_current->GetProperty(name.view(), value);
    m_form->SetGridCell(DebuggerGrid::Properties, row, 1, value.GetText(0), true);
}
