// A project file shaped like the ones plants run, for the benchmarks of the open and the tick:
// forms of 500 objects (19 groups of 25 and 5 loose objects), labels, rectangles, ellipses and
// buttons, every object with a three-line event script, and binds as real panels write them:
// plain tags, number formats through B.In, colour thresholds, blinking colours on $BLINK tags and
// waves on $HSIN tags. The tags are 1,000 memory tags ($D0..$D999) and, unless left out, 20
// periodic ones (ten $HSIN and ten $BLINK periods). The first form is the default form, the second
// the root's hidden form and the third a form marked hidden.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace benchproject {

constexpr int kGroupsPerForm = 19;
constexpr int kChildrenPerGroup = 25;
constexpr int kLoosePerForm = 5;
constexpr int kObjectsPerForm = 1 + kGroupsPerForm * (1 + kChildrenPerGroup) + kLoosePerForm;
static_assert(kObjectsPerForm == 500);
constexpr int kMemoryTags = 1000;
constexpr int kPeriodicTags = 20;

struct Shape {
    int objects = 10000;
    // $HSIN and $BLINK binds; without them those objects bind memory tags the same way.
    bool periodic = true;
};

inline std::string MemoryTag(int n) { return "$D" + std::to_string(n % kMemoryTags); }
inline std::string WaveTag(int n) { return "$HSIN" + std::to_string(2000 + 1000 * (n % 10)); }
inline std::string BlinkTag(int n) { return "$BLINK" + std::to_string(250 * (1 + n % 10)); }

// The class and the bind of the n-th leaf object, in the file's escaping (the attribute is
// written between single quotes). About 10 % waves, 15 % blinking colours, 20 % number formats,
// 15 % colour thresholds, 5 % both ways and 35 % plain tags.
inline void LeafKind(int n, bool periodic, std::string& classId, std::string& bind) {
    const std::string tag = MemoryTag(n * 7 + n / kMemoryTags);
    switch (n % 20) {
        case 0:
        case 1:
            classId = "Label";
            bind = "[Text]B.In(&quot;N:@NUMBER.1&quot;, T, T, " + (periodic ? WaveTag(n / 20) : tag) + ")";
            return;
        case 2:
        case 3:
        case 4:
            classId = "Ellipse";
            bind = "[FillColor]{" + (periodic ? BlinkTag(n / 20) : tag + " &gt; 50") +
                   "}{&quot;#FF4040&quot;},{default}{&quot;#402020&quot;}";
            return;
        case 5:
        case 6:
        case 7:
        case 8:
            classId = "Label";
            bind = "[Text]B.In(&quot;N:@NUMBER.2&quot;, T, T, " + tag + ")";
            return;
        case 9:
        case 10:
        case 11:
            classId = "Rectangle";
            bind = "[FillColor]{" + tag + " &gt; 800}{&quot;#FF0000&quot;},{" + tag +
                   " &gt; 500}{&quot;#FFFF00&quot;},{default}{&quot;#00C000&quot;}";
            return;
        case 12:
            classId = "Label";
            bind = "[Text]INOUT:" + tag;
            return;
        case 13:
            classId = "Button";
            bind = "[Text]" + tag;
            return;
        default:
            classId = "Label";
            bind = "[Text]" + tag;
            return;
    }
}

// Where an object lies on its form.
struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The groups in five columns of four, their 25 children in five rows of five inside them, the
// loose objects in a row below.
inline Frame GroupFrame(int g) { return {5 + (g % 5) * 200, 5 + (g / 5) * 180, 5 * 38 - 2, 5 * 34 - 4}; }
inline Frame ChildFrame(int g, int c) {
    const Frame group = GroupFrame(g);
    return {group.left + (c % 5) * 38, group.top + (c / 5) * 34, 36, 30};
}
inline Frame LooseFrame(int c) { return {5 + c * 200, 730, 190, 30}; }
constexpr Frame kFormFrame{0, 0, 1000, 780};

// One object element; the children follow when it is left open.
inline void AppendObject(std::string& out, const std::string& classId, const std::string& name, int n,
                         const Frame& frame, const std::string& bind, const std::string& extra, bool close) {
    const std::string k = std::to_string(n);
    out += "<OBJ clid=\"" + classId + "\" Name=\"" + name + "\" Left=\"" + std::to_string(frame.left) + "\" Top=\"" +
           std::to_string(frame.top) + "\" Width=\"" + std::to_string(frame.width) + "\" Height=\"" +
           std::to_string(frame.height) + "\" Comment=\"object " + k + "\" ToolTipText=\"" + name + "\"" + extra;
    if (!bind.empty()) out += " Bind='" + bind + "'";
    out += " Event=\"function OnClick() {&#10;  this.Comment = &quot;clicked " + k +
           "&quot;;&#10;}&#10;function OnMouseMove(x, y) { if (x &gt; " + std::to_string(n % 90) +
           ") this.Left = this.Left; }\"";
    out += close ? "/>\n" : ">\n";
}

inline std::string FormName(int f) { return "Form" + std::to_string(f); }

inline std::string ProjectXml(const Shape& shape) {
    const int forms = shape.objects / kObjectsPerForm;
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n<FORMROOT clid=\"Client\" Name=\"bench\" "
        "DefaultForm=\"Form0\" HiddenForm=\"" +
        FormName(forms > 1 ? 1 : 0) + "\" RefreshRate=\"100\">\n";
    int n = 0;
    std::string classId;
    std::string bind;
    const auto leaf = [&](const std::string& name, const Frame& frame) {
        LeafKind(n, shape.periodic, classId, bind);
        AppendObject(xml, classId, name, n, frame, bind, classId == "Label" ? " TextAlignX=\"LEFT\"" : "", true);
        ++n;
    };
    for (int f = 0; f < forms; ++f) {
        AppendObject(xml, "Form", FormName(f), n++, kFormFrame, "", f == 2 ? " HiddenForm=\"T\"" : "", false);
        for (int g = 0; g < kGroupsPerForm; ++g) {
            AppendObject(xml, "Group", "Group" + std::to_string(g), n++, GroupFrame(g), "", "", false);
            for (int c = 0; c < kChildrenPerGroup; ++c) leaf("Item" + std::to_string(c), ChildFrame(g, c));
            xml += "</OBJ>\n";
        }
        for (int c = 0; c < kLoosePerForm; ++c) leaf("Loose" + std::to_string(c), LooseFrame(c));
        xml += "</OBJ>\n";
    }
    xml += "</FORMROOT>\n</ROOT>\n";
    return xml;
}

// The file of that shape in the temporary folder, written at the first call and removed when the
// program ends.
inline const std::string& ProjectFile(const Shape& shape) {
    struct Written {
        std::string path;
        ~Written() {
            if (!path.empty()) std::remove(path.c_str());
        }
    };
    static Written files[2][2];
    Written& file = files[shape.objects > 10000 ? 1 : 0][shape.periodic ? 1 : 0];
    if (file.path.empty()) {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("realistic_project_" + std::to_string(getpid()) + "_" +
                                            std::to_string(shape.objects) + (shape.periodic ? "" : "_still") + ".xml");
        std::ofstream(path, std::ios::binary) << ProjectXml(shape);
        file.path = path.string();
    }
    return file.path;
}

}  // namespace benchproject
