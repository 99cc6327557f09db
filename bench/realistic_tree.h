// Every form of a realistic project built at once under one root, as if all of them were open:
// the objects loaded from the file's elements, each object's script compiled by the real engine
// as it is added, the tags of the local memory server connected and the binds of the whole tree
// built through the browser's connection point. One tick is what the project clock's refresh tick
// does: the suite dispatches its changes, then the output and the input sweep run over the root.
#pragma once

#include <malloc.h>

#include <string>
#include <vector>

#include "base/small_blocks.h"
#include "base/startup_sequence.h"
#include "browser/binds/bind_connection_point.h"
#include "browser/startup/startup_steps.h"
#include "builtins/startup_steps.h"
#include "controls/startup_steps.h"
#include "core/object_class_registrations.h"
#include "objects/panel_object.h"
#include "objects/startup_steps.h"
#include "objects/view_connection_point.h"
#include "platform/xml_dom.h"
#include "project/project.h"
#include "project/root_client.h"
#include "project/startup_steps.h"
#include "realistic_project.h"
#include "script/script_engine.h"
#include "shapes/startup_steps.h"
#include "tags/tag_server_suite.h"
#include "util/global.h"
#include "util/resource_text_ops.h"
#include "util/startup_steps.h"

namespace benchproject {

// The classes and the built-in number formats, once for the whole run.
inline bool StartOnce() {
    static base::StartupSequence sequence;
    if (sequence.HasRun()) return true;
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    builtins::AddStartupSteps(sequence);
    browser::AddStartupSteps(sequence);
    controls::AddStartupSteps(sequence);
    shapes::AddStartupSteps(sequence);
    sequence.Run();
    util::LoadBuiltinTexts(CQGlobal::Instance());
    return true;
}

// The bytes the heap has handed out, small blocks and mapped ones alike.
inline size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The bytes held in heap blocks and in the small blocks of compiled scripts. The heap counts the
// small blocks' chunks whole from the moment they are taken, and a chunk taken once serves every
// later load, so the chunks are left out and the blocks handed out counted instead: the
// difference of two readings is what was kept in between, whichever round it is.
inline size_t HeldBytes() {
    const base::SmallBlockUse blocks = base::SmallBlockUsage();
    const size_t heap = HeapInUse() - blocks.chunkBytes;
    return base::SmallBlocksPooled() ? heap + blocks.blockBytes : heap;
}

// Any script error means the bench project is wrong.
class FailingSink final : public script::ErrorSink {
public:
    void ShowError(std::u16string_view title, std::u16string_view text) override {
        if (text_.empty()) text_ = platform::Utf16ToUtf8(title) + ": " + platform::Utf16ToUtf8(text);
    }
    std::string text_;
};

class TreeView final : public CNPViewConnectionPoint {
public:
    explicit TreeView(browser::BindConnectionPoint& point) : point_(point) {}
    CNBindScriptParser* CreateBindParser(std::u16string_view text, bool input) override {
        return point_.CreateBindParser(text, input);
    }
    CNPObject* GetRoot() override { return point_.GetRoot(); }
    CNScript* GetScript() override { return engine; }
    bool IsDesignMode() override { return false; }

    CNScript* engine = nullptr;

private:
    browser::BindConnectionPoint& point_;
};

class Quiet final : public CNPTagServer::ServerConnectionPoint {};

class WholeTree {
public:
    explicit WholeTree(const std::string& path) {
        point_.SetRoot(root_);
        point_.SetTagServer(&suite_);
        root_->GetSettings().tagDebug = true;  // local mode: no panel server
        engine_->SetErrorSink(&sink_);
        view_.engine = engine_;
        point_.SetScript(engine_);
        root_->AttachToView(nullptr, &view_, false);
        engine_->Initialize(root_, 0);
        platform::XmlDocument doc;
        if (!doc.LoadFile(path)) {
            error_ = doc.LastError().reason.ToUtf8();
            return;
        }
        const platform::XmlNode formRoot = doc.DocumentElement().ChildElement(u"FORMROOT");
        project_.LoadObjectAttributes(0, formRoot, root_, nullptr);
        project_.LoadObjectChildren(0, formRoot, root_, nullptr, &view_);
        point_.ConnectTagsAndBuildBinds();
        for (int i = 0; i < kMemoryTags; ++i) tags_.push_back(suite_.GetTag(Text(MemoryTag(i)), 0, &quiet_));
        for (int i = 0; i < kPeriodicTags / 2; ++i) {
            tags_.push_back(suite_.GetTag(Text(WaveTag(i)), 0, &quiet_));
            tags_.push_back(suite_.GetTag(Text(BlinkTag(i)), 0, &quiet_));
        }
        if (!sink_.text_.empty()) error_ = sink_.text_;
    }
    ~WholeTree() {
        for (CNPTag* tag : tags_) {
            if (tag) suite_.Unsubscribe(tag, &quiet_);
        }
        point_.DisconnectTagsAndReleaseBinds();
        suite_.Stop();
        view_.engine = nullptr;
        point_.SetScript(nullptr);
        engine_->Terminate();
        root_->Release();
    }
    WholeTree(const WholeTree&) = delete;
    WholeTree& operator=(const WholeTree&) = delete;

    // Empty when the tree is whole and no script failed.
    const std::string& Error() const { return error_; }

    // Writes every memory tag a new value (the periodic ones ignore writes and change by time).
    void WriteAll(int round) {
        for (int i = 0; i < kMemoryTags; ++i)
            suite_.WriteValue(tags_[i], CNValue(static_cast<double>((i * 37 + round * 101) % 1000) + 0.25));
    }
    // Every bind given its first value, as the first ticks after an open do.
    void Settle() {
        if (!error_.empty()) return;
        WriteAll(0);
        Tick();
        Tick();
        if (error_.empty() && !sink_.text_.empty()) error_ = sink_.text_;
    }
    void Tick() {
        tick_ += 100;
        suite_.DispatchChanges();
        root_->RefreshBindsRecursive(0, tick_);
        root_->RefreshBindsRecursive(1, tick_);
    }

    int CountObjects() const { return Count(root_) - 1; }
    int CountInputBinds() const { return CountInputs(root_); }

private:
    static std::u16string Text(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
    static int Count(CNObject* object) {
        int count = 1;
        for (int32_t i = 0; i < object->GetChildCount(); ++i) count += Count(object->GetChild(i));
        return count;
    }
    static int CountInputs(CNObject* object) {
        int count = static_cast<int>(CNPObject::FromObject(object)->GetInputBinds().size());
        for (int32_t i = 0; i < object->GetChildCount(); ++i) count += CountInputs(object->GetChild(i));
        return count;
    }

    bool started_ = StartOnce();
    CNPTagServerSuite suite_;
    browser::BindConnectionPoint point_;
    TreeView view_{point_};
    FailingSink sink_;
    CNScriptImpl* engine_ = CreateScriptEngine();
    CNPRootClient* root_ = new CNPRootClient();
    CNPProject project_;
    Quiet quiet_;
    std::vector<CNPTag*> tags_;
    uint32_t tick_ = 0;
    std::string error_;
};

}  // namespace benchproject
