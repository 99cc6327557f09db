// Fuzz driver: project files as bytes (any encoding mark or declaration) through the project
// loader's parse and checks, then the object loader building every object below FORMROOT with
// a logging test class and the real group class.
#include <cstddef>
#include <cstdint>
#include <span>

#include "project/project_xml.h"
#include "project/tree_test_support.h"

namespace {

// The classes and the root the objects load into, made once for the run.
struct LoaderRig {
    LoaderRig() : root(new tree_test::Probe) {
        probe = std::make_unique<CNObjectClassFactoryStandard<tree_test::Probe>>(u"Probe", u"", 0, u"", 0, 0, u"");
        group = std::make_unique<CNObjectClassFactoryStandard<CNPCollection>>(u"Group", u"", 0, u"", 0, 0, u"");
        view.engine = &engine;
        root->SetName(u"root");
        root->AttachToView(nullptr, &view, false);
    }
    std::unique_ptr<CNObjectClassFactoryStandard<tree_test::Probe>> probe;
    std::unique_ptr<CNObjectClassFactoryStandard<CNPCollection>> group;
    tree_test::RecordingEngine engine;
    objects_test::FakeView view;
    tree_test::Probe* root;
    tree_test::HookProject project;
    tree_test::MessageLog messages;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LoaderRig* rig = new LoaderRig();  // lives to the end of the run
    CNPXml xml;
    if (!xml.LoadResourceXml(std::span<const uint8_t>(data, size))) return 0;
    const platform::XmlNodeList forms = xml.GetFormRoot().ChildNodes();
    for (size_t i = 0; i < forms.Length() && i < 16; ++i) {
        const platform::XmlNode node = forms.Item(i);
        if (node.Type() != platform::XmlNodeType::Element) continue;
        CNObject* object = rig->project.LoadObjectFromNode(0, node, rig->root, nullptr, &rig->view, nullptr, nullptr);
        if (object) (void)rig->project.LoadObjectChildren(0, node, object, nullptr, &rig->view);
    }
    rig->root->RemoveAllChildren();
    rig->engine.log.clear();
    rig->project.hooks.clear();
    rig->messages.texts.clear();
    tree_test::PropertyLog().clear();
    return 0;
}
