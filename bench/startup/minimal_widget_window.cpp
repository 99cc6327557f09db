// The start-up anchor: the smallest Qt widget program that shows a painted window, a top-level
// widget filled with one colour (the demo header's blue), the size of the demo's first form.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class FilledWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x42, 0x85, 0xF4)); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FilledWindow window;
    window.setWindowTitle("minimal");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
