// Pieces of the object tree tests: a panel class with a small property table that logs every
// property it is given, an engine that records what the tree tells it (and can fail or act on
// an add), a project whose initial-value hook logs, and a fixture that registers the classes
// with the program's registry for one test and parses its fixture text with the XML layer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/class_factory.h"
#include "core/class_registry.h"
#include "core/message_box_sink.h"
#include "core/script_engine_link.h"
#include "objects/objects_test_support.h"
#include "objects/panel_object.h"
#include "objects/property_types.h"
#include "platform/xml_dom.h"
#include "project/collection.h"
#include "project/project.h"

namespace tree_test {

using platform::String;

// Every SetProperty of every probe, "Name.Property=value", in call order.
inline std::vector<std::string>& PropertyLog() {
    static std::vector<std::string> log;
    return log;
}

// Class "Probe": Name, Caption (default "dflt"), Boom (its setter throws), Count, Comment and
// Customize, in this table order.
class Probe : public CNPObject {
public:
    Probe() : m_caption(u"dflt") {}
    void Destroy() override { delete this; }
    String GetClassName() override { return u"Probe"; }

    int32_t GetPropertyTableSize() override { return static_cast<int32_t>(std::size(kTable)); }
    const PROPERTYINFO* GetPropertyTable() override { return kTable; }

    bool SetProperty(std::u16string_view name, const CNValue& value) override {
        PropertyLog().push_back(GetName().ToUtf8() + "." + String(name).ToUtf8() + "=" + value.GetText(0).ToUtf8());
        return CNPObject::SetProperty(name, value);
    }
    bool SetPropertyByName(std::u16string_view name, const CNValue& value) override {
        if (CNPObject::SetPropertyByName(name, value)) return true;
        if (name == u"Boom") throw std::runtime_error("cannot set Boom");
        if (name == u"Caption") {
            m_caption = value.GetText(0);
            return true;
        }
        if (name == u"Count") {
            m_count = value.GetNumber(0);
            return true;
        }
        return false;
    }

    String m_caption;
    double m_count = -1;

protected:
    ~Probe() override = default;

private:
    static constexpr PROPERTYINFO kTable[] = {
        {u"Basic", u"Name", objects::PropType::kString, nullptr, 1, 0, 0},
        {u"Basic", u"Caption", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Basic", u"Boom", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Basic", u"Count", objects::PropType::kNumber, nullptr, 1, 1, 0},
        {u"Basic", u"Comment", objects::PropType::kString, nullptr, 1, 1, 0},
        {u"Library", u"Customize", objects::PropType::kCustomize, nullptr, 1, 0, 0},
    };
};

// Logs "add:Name" and "remove:Name"; a hook set for a name runs inside that object's add (it
// may throw, or take the object out of its parent as a declaration could).
class RecordingEngine final : public CNScript {
public:
    void AddObject(CNObject* object) override {
        const std::string name = object->GetName().ToUtf8();
        log.push_back("add:" + name);
        if (auto hook = onAdd.find(name); hook != onAdd.end()) hook->second(object);
    }
    void RemoveObject(CNObject* object) override { log.push_back("remove:" + object->GetName().ToUtf8()); }
    void CallEvent(CNObject*, std::u16string_view, CNValue::ArgumentList&) override {}
    bool CallEventWithResult(CNObject*, std::u16string_view, CNValue::ArgumentList&, CNValue&) override {
        return false;
    }
    bool HasEventHandler(CNObject*, std::u16string_view) override { return false; }

    std::vector<std::string> log;
    std::map<std::string, std::function<void(CNObject*)>> onAdd;
};

// The hook logs "key|Name|Caption|linked" (linked: already in the parent's list). The loader
// appends an object it links, so only the parent's last child is looked at: a search of the whole
// list would make loading many siblings quadratic.
class HookProject final : public CNPProject {
public:
    void ApplyInitialValues(const String* key, CNObject* object) override {
        auto* probe = dynamic_cast<Probe*>(object);
        CNObject* parent = object->GetParent();
        const int32_t count = parent ? parent->GetChildCount() : 0;
        const bool linked = count > 0 && parent->GetChild(count - 1) == object;
        hooks.push_back((key ? key->ToUtf8() : std::string("(null)")) + "|" + object->GetName().ToUtf8() + "|" +
                        (probe ? probe->m_caption.ToUtf8() : std::string("-")) + "|" +
                        (linked ? "linked" : "unlinked"));
    }
    std::vector<std::string> hooks;
};

// Collects the message boxes shown while it lives.
class MessageLog final : public core::MessageBoxSink {
public:
    MessageLog() : m_previous(core::GetMessageBoxSink()) { core::SetMessageBoxSink(this); }
    ~MessageLog() override { core::SetMessageBoxSink(m_previous); }
    void ShowMessageBox(const String& text, const String&, core::MessageIcon) override {
        texts.push_back(text.ToUtf8());
    }
    std::vector<std::string> texts;

private:
    core::MessageBoxSink* m_previous;
};

// "Probe" and the real "Group" registered for the test; a root probe "root" on a view whose
// engine records; the fixture text parsed into doc.
class TreeFixture : public ::testing::Test {
protected:
    TreeFixture() : root(new Probe) {
        PropertyLog().clear();
        probeFactory = std::make_unique<CNObjectClassFactoryStandard<Probe>>(u"Probe", u"", 0, u"", 0, 0, u"");
        groupFactory = std::make_unique<CNObjectClassFactoryStandard<CNPCollection>>(u"Group", u"", 0, u"", 0, 0, u"");
        view.engine = &engine;
        root->SetName(u"root");
        root->AttachToView(nullptr, &view, false);
    }
    ~TreeFixture() override {
        root->Release();
        // The last factory takes the registry with it.
        groupFactory.reset();
        probeFactory.reset();
    }

    // Parses the text; the document element.
    platform::XmlNode Parse(std::u16string_view text) {
        EXPECT_TRUE(doc.LoadText(text)) << doc.LastError().reason.ToUtf8();
        return doc.DocumentElement();
    }
    // As Parse, for shapes that may repeat an attribute: the document layer refuses those, so
    // such an element never reaches the tree (a null node then).
    platform::XmlNode ParseShape(std::u16string_view text) {
        if (doc.LoadText(text)) return doc.DocumentElement();
        EXPECT_TRUE(doc.LastError().reason.StartsWith(u"duplicate attribute")) << doc.LastError().reason.ToUtf8();
        return {};
    }

    // "name(child,child(grandchild))" below the object.
    static std::string Shape(CNObject* object) {
        std::string text = object->GetName().ToUtf8();
        if (object->GetChildCount() == 0) return text;
        text += "(";
        for (int32_t i = 0; i < object->GetChildCount(); ++i) {
            if (i) text += ",";
            text += Shape(object->GetChild(i));
        }
        return text + ")";
    }

    std::unique_ptr<CNObjectClassFactoryStandard<Probe>> probeFactory;
    std::unique_ptr<CNObjectClassFactoryStandard<CNPCollection>> groupFactory;
    RecordingEngine engine;
    objects_test::FakeView view;
    Probe* root;
    HookProject project;
    platform::XmlDocument doc;
    MessageLog messages;
};

}  // namespace tree_test
