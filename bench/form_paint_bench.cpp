// Painting a form of 1,000 objects (labels, rectangles, ellipses, lines and buttons, 200 of each
// in a grid) through the browser's view into its frame window's picture, the whole form at every
// tick as the "NORMAL" draw mode does, against the same primitives drawn straight into a picture
// of the same size with QPainter. Not measured: putting the picture on a screen (offscreen Qt).
#include <benchmark/benchmark.h>

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <cstdlib>
#include <string>

#include "base/startup_sequence.h"
#include "browser/startup/startup_steps.h"
#include "browser/views/project_base.h"
#include "browser/views/view_browser.h"
#include "builtins/startup_steps.h"
#include "controls/startup_steps.h"
#include "core/class_registry.h"
#include "core/object_class_registrations.h"
#include "objects/startup_steps.h"
#include "platform/window.h"
#include "platform/window_test_input.h"
#include "project/form.h"
#include "project/frame_wnd.h"
#include "project/root_client.h"
#include "project/startup_steps.h"
#include "shapes/startup_steps.h"
#include "util/global.h"
#include "util/resource_text_ops.h"
#include "util/startup_steps.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kCellWidth = 30;
constexpr int kCellHeight = 20;
constexpr int kWidth = kColumns * kCellWidth;
constexpr int kHeight = kRows * kCellHeight;
static_assert(kColumns * kRows == 1000);

void StartOnce() {
    static base::StartupSequence sequence;
    if (sequence.HasRun()) return;
    util::AddStartupSteps(sequence);
    core::AddStartupSteps(sequence);
    objects::AddStartupSteps(sequence);
    project::AddStartupSteps(sequence);
    builtins::AddStartupSteps(sequence);
    browser::AddStartupSteps(sequence);
    controls::AddStartupSteps(sequence);
    shapes::AddStartupSteps(sequence);
    sequence.Run();
    // The built-in texts and theme colours, as the program loads them before any project.
    util::LoadBuiltinTexts(CQGlobal::Instance());
}

class BenchProject : public browser::ProjectBase {
public:
    BenchProject() : root(new CNPRootClient()) {}
    ~BenchProject() override { root->Release(); }
    CNPRootClient* GetRoot() override { return root; }
    bool IsDesignMode() override { return false; }
    CNPRootClient* root;
};

// The cell of object i, one pixel apart from its neighbours.
QRect Cell(int i) {
    return QRect((i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight, kCellWidth - 2, kCellHeight - 2);
}

// The kind of object i: label, rectangle, ellipse, line or button.
int KindOf(int i) { return i % 5; }

const char16_t* const kClassIds[] = {u"Label", u"Rectangle", u"Ellipse", u"Line", u"Button"};

CNValue Number(int n) { return CNValue(static_cast<double>(n)); }

void BM_PaintFormObjects(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    StartOnce();
    platform::WidgetSession session;
    BenchProject project;
    CNPViewBrowser view;
    view.SetProject(&project);
    CNPFrameWnd frame;
    frame.Create(nullptr, platform::Rect{0, 0, kWidth, kHeight}, platform::ws::kVisible);
    frame.AttachView(&view, &frame, nullptr);
    auto* form = new CNPForm();
    form->SetName(u"Busy");
    form->SetRect({0, 0, kWidth, kHeight});
    form->GetSettings().drawMode = CNPForm::kDrawModeNormal;
    project.root->AddChild(form);
    std::vector<CNPObject*> labels;
    for (int i = 0; i < kColumns * kRows; ++i) {
        CNPObject* object = CNPObject::FromObject(CPanelControls::CreateObjectByClassId(kClassIds[KindOf(i)]));
        const QRect c = Cell(i);
        object->SetRect({c.left(), c.top(), c.left() + c.width(), c.top() + c.height()});
        if (KindOf(i) == 3) {
            object->SetPropertyByName(u"X1", Number(c.left()));
            object->SetPropertyByName(u"Y1", Number(c.top()));
            object->SetPropertyByName(u"X2", Number(c.left() + c.width()));
            object->SetPropertyByName(u"Y2", Number(c.top() + c.height()));
        }
        if (KindOf(i) == 1 || KindOf(i) == 2) {
            object->SetPropertyByName(u"FillColor", CNValue(u"#FFFFFF"));
            object->SetPropertyByName(u"BorderColor", CNValue(u"#000000"));
        }
        if (KindOf(i) == 3) object->SetPropertyByName(u"LineColor", CNValue(u"#000000"));
        if (KindOf(i) == 0 || KindOf(i) == 4)
            object->SetPropertyByName(u"Text", CNValue(platform::String(std::to_string(i).c_str())));
        if (KindOf(i) == 0) labels.push_back(object);
        form->AddChild(object);
    }
    form->AttachToView(&frame, &view, true);
    view.SetCurrentForm(form);
    platform::test::ProcessEvents();  // shown, exposed and painted once
    frame.UpdateWindow();

    int tick = 0;
    for (auto _ : state) {
        CNPObject* changed = labels[static_cast<size_t>(tick % labels.size())];
        changed->SetPropertyByName(u"Text", CNValue(platform::String(std::to_string(++tick).c_str())));
        view.RedrawIfDirty();
        frame.UpdateWindow();  // the paint the window system would ask for now
    }
    state.SetItemsProcessed(state.iterations());
    view.SetCurrentForm(nullptr);
    form->AttachToView(nullptr, nullptr, true);
}
BENCHMARK(BM_PaintFormObjects)->Unit(benchmark::kMicrosecond);

// The anchor: each object's primitives drawn directly, anti-aliased where the shapes are.
void BM_PaintQPainterAnchor(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::WidgetSession session;
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    const QFont font(QStringLiteral("Sans Serif"), 8);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(0xF0, 0xF0, 0xF0));
        painter.setFont(font);
        for (int i = 0; i < kColumns * kRows; ++i) {
            const QRect c = Cell(i);
            switch (KindOf(i)) {
                case 0:
                    painter.setPen(Qt::black);
                    painter.drawText(c, Qt::AlignLeft | Qt::AlignVCenter, QString::number(i == 0 ? tick : i));
                    break;
                case 1:
                    painter.fillRect(c, Qt::white);
                    painter.setPen(Qt::black);
                    painter.drawRect(c.adjusted(0, 0, -1, -1));
                    break;
                case 2:
                    painter.setRenderHint(QPainter::Antialiasing, true);
                    painter.setBrush(Qt::white);
                    painter.setPen(Qt::black);
                    painter.drawEllipse(QRectF(c).adjusted(0.5, 0.5, -0.5, -0.5));
                    painter.setBrush(Qt::NoBrush);
                    painter.setRenderHint(QPainter::Antialiasing, false);
                    break;
                case 3:
                    painter.setRenderHint(QPainter::Antialiasing, true);
                    painter.setPen(Qt::black);
                    painter.drawLine(c.topLeft(), c.bottomRight());
                    painter.setRenderHint(QPainter::Antialiasing, false);
                    break;
                default:
                    painter.fillRect(c, QColor(0xF0, 0xF0, 0xF0));
                    painter.setPen(Qt::white);
                    painter.drawLine(c.topLeft(), c.topRight());
                    painter.drawLine(c.topLeft(), c.bottomLeft());
                    painter.setPen(Qt::darkGray);
                    painter.drawLine(c.bottomLeft(), c.bottomRight());
                    painter.drawLine(c.topRight(), c.bottomRight());
                    painter.setPen(Qt::black);
                    painter.drawText(c, Qt::AlignCenter, QString::number(i));
                    break;
            }
        }
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintQPainterAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
