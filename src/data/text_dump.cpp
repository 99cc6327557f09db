// CNPTextDump and its dumps: name expansion under the process clock, the line writer and the
// script methods.
#include "data/text_dump.h"

#include <atomic>

#include "objects/script_method_table.h"
#include "objects/view_connection_point.h"
#include "platform/clock.h"
#include "script/script_engine_hex.h"
#include "util/datetime_literal_ops.h"
#include "util/global.h"
#include "util/text_file_ops.h"

using util::TextFileOps;

CTextDump::CTextDump(const platform::String& name, uint32_t overwrite, uint32_t quote,
                     const platform::String& separator, uint32_t flushInterval)
    : m_name(name), m_overwrite(overwrite), m_flushInterval(flushInterval), m_quote(quote), m_separator(separator) {}

CTextDump::CTextDump(const CTextDump& other)
    : m_name(other.m_name),
      m_overwrite(other.m_overwrite),
      m_flushInterval(other.m_flushInterval),
      m_quote(other.m_quote),
      m_separator(other.m_separator),
      m_encoding(other.m_encoding),
      m_currentPath(other.m_currentPath) {}

CTextDump& CTextDump::operator=(const CTextDump& other) {
    if (this == &other) return *this;
    Close();
    m_name = other.m_name;
    m_overwrite = other.m_overwrite;
    m_flushInterval = other.m_flushInterval;
    m_quote = other.m_quote;
    m_separator = other.m_separator;
    m_encoding = other.m_encoding;
    m_currentPath = other.m_currentPath;
    return *this;
}

CTextDump::~CTextDump() { Close(); }

uint64_t CTextDump::NextHandle() {
    // Never 0, which names no dump; never reused while the program runs.
    static std::atomic<uint64_t> s_next{1};
    return s_next.fetch_add(1);
}

void CTextDump::Close() {
    if (m_file) m_file->Close();
    m_file.reset();
    m_unflushed = 0;
}

void CTextDump::Flush() {
    if (m_file) m_file->Flush();
    m_unflushed = 0;
}

bool CTextDump::WriteLine(const std::vector<const CNValue*>& values) {
    const platform::String path =
        util::DateTimeLiteralOps::FormatFileTime(platform::GetClock().NowUtc().ticks, m_name.view());
    if (path != m_currentPath) {
        m_currentPath = path;
        Close();
    }
    if (!m_file) {
        m_file = TextFileOps::OpenTextFile(m_currentPath, m_overwrite ? "wt" : "a+t",
                                           TextFileOps::GetDefaultFileEncoding(), &m_encoding, nullptr, nullptr);
        if (!m_file) return false;
    }
    size_t lastValue = values.size();
    for (size_t v = 0; v < values.size(); ++v)
        if (values[v] && !values[v]->IsEmpty()) lastValue = v;
    for (size_t v = 0; v < values.size(); ++v) {
        const CNValue* value = values[v];
        if (!value) continue;
        const uint32_t count = value->GetElementCount();
        for (uint32_t i = 0; i < count; ++i) {
            const platform::String text = value->GetText(i);
            // Fields are written as they are: a quote or separator inside one is not escaped.
            if (v == lastValue && i + 1 == count)
                TextFileOps::FilePrintfString(m_file.get(), m_encoding, m_quote ? u"\"%s\"\n" : u"%s\n", text.view());
            else
                TextFileOps::FilePrintfTwoStrings(m_file.get(), m_encoding, m_quote ? u"\"%s\"%s" : u"%s%s",
                                                  text.view(), m_separator.view());
        }
    }
    if (++m_unflushed >= m_flushInterval) Flush();
    return true;
}

const char16_t* CTextDumps::GetName(int index) const {
    const CTextDump* dump = GetAt(index);
    return dump ? dump->GetName().c_str() : nullptr;
}

void CTextDumps::DeleteElement(CTextDump* item) {
    if (item) item->Close();
    delete item;
}

CTextDump* CTextDumps::FindByHandle(uint64_t handle) const {
    if (handle == 0) return nullptr;
    for (CTextDump* dump : *this)
        if (dump && dump->GetHandle() == handle) return dump;
    return nullptr;
}

namespace {

using namespace objects::method_shape;

enum Method { kOpen, kClose, kCloseAll, kWrite, kFlush };
constexpr auto kMethods = objects::MakeMethodTable<Method>({
    {kOpen, u"Open", 2, kAny},
    {kClose, u"Close", 1, kAny},
    {kCloseAll, u"CloseAll", 0, kAny},
    {kWrite, u"Write", 2, kAny},
    {kFlush, u"Flush", 1, kAny},
});

uint64_t HandleOf(const data::MethodArgs& args) { return ParseHexNumber(args.Text(0).view()); }

}  // namespace

CNPTextDump::CNPTextDump() : CNPDataObject(u"TextDump") {}

platform::String CNPTextDump::GetClassName() { return platform::String(u"TextDump"); }

const std::type_info& CNPTextDump::CommonChainClass() const { return typeid(CNPTextDump); }

void CNPTextDump::ListScriptMethods(core::ScriptMethodList& methods) {
    CNPControl::ListScriptMethods(methods);
    kMethods.AddTo(methods);
}

bool CNPTextDump::TakesMethodFirst(std::u16string_view method) const {
    return kMethods.Contains(method) || CNPDataObject::TakesMethodFirst(method);
}

bool CNPTextDump::CallMethod(std::u16string_view method, CNValue::ArgumentList& arguments, CNValue& result) {
    const data::MethodArgs args(arguments);
    const size_t count = args.Count();
    switch (kMethods.Find(method)) {
        case kOpen: {
            if (count < 2) return false;
            if (!args.Text(0).EqualsNoCase(u"client")) {
                result.AssignString(u"0");
                return true;
            }
            platform::String name = args.Text(1);
            if (CNPViewConnectionPoint* view = GetView()) {
                const platform::String resolved = view->GetProjectFilePath(name.view());
                if (!resolved.IsEmpty()) name = resolved;
            }
            const int index = m_dumps.IndexOfName(name.c_str());
            CTextDump* dump = m_dumps.GetAt(index);
            if (!dump) {
                const platform::String separator = count > 4 ? args.Text(4) : platform::String(u",");
                const uint32_t interval = count > 5 ? args.Unsigned(5) : 1;
                dump =
                    new CTextDump(name, args.Bool(2, false) ? 1 : 0, args.Bool(3, false) ? 1 : 0, separator, interval);
                m_dumps.Add(dump);
            }
            result.AssignString(FormatHexPointer(static_cast<uintptr_t>(dump->GetHandle())).view());
            return true;
        }
        case kClose: {
            if (count < 1) return false;
            const uint64_t handle = HandleOf(args);
            if (handle == 0) return data::Answer(result, false);
            if (CTextDump* dump = m_dumps.FindByHandle(handle)) m_dumps.Delete(dump);
            return true;
        }
        case kCloseAll:
            m_dumps.DeleteAll();
            return true;
        case kWrite: {
            if (count < 2) return false;
            // A handle that names no dump of this object reaches nothing.
            CTextDump* dump = m_dumps.FindByHandle(HandleOf(args));
            if (!dump) return data::Answer(result, false);
            std::vector<const CNValue*> values;
            for (size_t i = 1; i < count; ++i) values.push_back(args.At(i));
            return data::Answer(result, dump->WriteLine(values));
        }
        case kFlush: {
            if (count < 1) return false;
            CTextDump* dump = m_dumps.FindByHandle(HandleOf(args));
            if (!dump) return data::Answer(result, false);
            dump->Flush();
            return true;
        }
        default:
            return CNPDataObject::CallMethod(method, arguments, result);
    }
}
