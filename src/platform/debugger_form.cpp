// The script debugger's window over Qt widgets: a top-level dialog with the toolbar row, and
// below it splitters holding the tree, the two grids and the source view. Bar places are read
// and set as the handles' edges in the dialog's coordinates, so they survive as plain numbers.
#include "platform/debugger_form.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

#include "platform/debugger_source_view_qt.h"
#include "platform/dialog_qt.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

using detail::FromQString;
using detail::ToQString;

constexpr int kMargin = 10;
constexpr int kToolIconSize = 20;

// The toolbar's pictures, drawn here: a red dot, and arrows for run and the steps.
QIcon ToolIcon(int32_t id) {
    QPixmap picture(kToolIconSize, kToolIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 0, 160);
    switch (id) {
        case kDebuggerIdBreakpoint:
            painter.setBrush(QColor(220, 0, 0));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(4, 4, 12, 12));
            break;
        case kDebuggerIdRun: {
            QPainterPath arrow;
            arrow.moveTo(5, 3);
            arrow.lineTo(16, 10);
            arrow.lineTo(5, 17);
            arrow.closeSubpath();
            painter.fillPath(arrow, QColor(0, 150, 0));
            break;
        }
        case kDebuggerIdStepIn:
        case kDebuggerIdSingleStep:
        case kDebuggerIdStepOut: {
            painter.setPen(QPen(blue, 2));
            if (id == kDebuggerIdSingleStep) {
                painter.drawArc(QRectF(3, 4, 14, 12), 0, 180 * 16);
                painter.drawLine(QPointF(17, 10), QPointF(14, 7));
                painter.drawLine(QPointF(17, 10), QPointF(19, 6));
            } else {
                const bool in = id == kDebuggerIdStepIn;
                painter.drawLine(QPointF(10, in ? 2 : 18), QPointF(10, in ? 14 : 6));
                painter.drawLine(QPointF(10, in ? 14 : 6), QPointF(6, in ? 10 : 10));
                painter.drawLine(QPointF(10, in ? 14 : 6), QPointF(14, in ? 10 : 10));
            }
            painter.fillRect(QRectF(3, 16, 14, 2), QColor(80, 80, 80));
            break;
        }
        default:
            break;
    }
    return QIcon(picture);
}

// Reports the end of every edit, committed or cancelled, once the view has settled.
class EditEndDelegate final : public QStyledItemDelegate {
public:
    EditEndDelegate(QObject* parent, std::function<void(int)> ended)
        : QStyledItemDelegate(parent), m_ended(std::move(ended)) {}

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        QStyledItemDelegate::destroyEditor(editor, index);
        const int row = index.row();
        QMetaObject::invokeMethod(
            parent(), [ended = m_ended, row] { ended(row); }, Qt::QueuedConnection);
    }

private:
    std::function<void(int)> m_ended;
};

// Gives the rows from `first` on their cells: empty, read-only.
void FillRows(QTableWidget* table, int first) {
    for (int row = first; row < table->rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(row, column, item);
        }
    }
}

class DebuggerDialog final : public QDialog {
public:
    DebuggerFormListener* listener = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        listener->OnDebuggerCloseRequest();
    }
    void reject() override { listener->OnDebuggerCloseRequest(); }
};

class QtDebuggerForm final : public DebuggerForm {
public:
    QtDebuggerForm(DebuggerFormListener& listener, const DebuggerLayout& layout);
    ~QtDebuggerForm() override { delete m_dialog.data(); }

    void SetTitle(const String& title) override { m_dialog->setWindowTitle(ToQString(title.view())); }
    String GetTitle() const override { return FromQString(m_dialog->windowTitle()); }
    void ShowAndRaise() override;
    void Hide() override {
        m_last = GetLayout();
        m_dialog->hide();
    }
    bool IsVisible() const override { return m_dialog->isVisible(); }
    DebuggerLayout GetLayout() const override;
    void EnableCommand(int32_t id, bool enable) override {
        if (QAbstractButton* button = Button(id)) button->setEnabled(enable);
    }

    void AddTreeItem(uint64_t key, uint64_t parent, const String& text, DebuggerTreeIcon icon) override;
    void RemoveTreeItem(uint64_t key) override;
    void SelectTreeItem(uint64_t key) override;

    void EnsureGridRows(DebuggerGrid grid, int32_t rows) override;
    void SetGridCell(DebuggerGrid grid, int32_t row, int32_t column, const String& text, bool editable,
                     uint32_t colour) override;

    void SetSource(const String& text, const std::vector<ScriptStyleSpan>& spans) override {
        m_source->SetScript(ToQString(text.view()), spans);
    }
    int32_t GetCaretLine() const override { return m_source->CaretLine(); }
    void ShowSourceLine(int32_t line) override { m_source->ShowLine(line); }
    void SetGutterMarks(const std::vector<int32_t>& breakpointLines, int32_t stopLine) override {
        m_source->SetMarks(breakpointLines, stopLine);
    }

private:
    QTableWidget* MakeGrid(DebuggerGrid grid, const QString& nameHeading);
    QAbstractButton* Button(int32_t id) const;
    QTableWidget* Grid(DebuggerGrid grid) const {
        return grid == DebuggerGrid::Properties ? m_propertyGrid : m_watchGrid;
    }
    // Moves the bars to the layout's places; the widgets must have their geometry.
    void PlaceBars(const DebuggerLayout& layout);
    void UpdateRootIcon(QTreeWidgetItem* item);

    DebuggerFormListener& m_listener;
    QPointer<DebuggerDialog> m_dialog;
    std::map<int32_t, QAbstractButton*> m_buttons;
    QSplitter* m_columns = nullptr;
    QSplitter* m_rows = nullptr;
    QTreeWidget* m_tree = nullptr;
    QTableWidget* m_propertyGrid = nullptr;
    QTableWidget* m_watchGrid = nullptr;
    detail::ScriptSourceView* m_source = nullptr;
    std::map<uint64_t, QTreeWidgetItem*> m_items;
    DebuggerLayout m_last;
    bool m_barsPending = true;
    bool m_selecting = false;
};

QtDebuggerForm::QtDebuggerForm(DebuggerFormListener& listener, const DebuggerLayout& layout)
    : m_listener(listener), m_dialog(new DebuggerDialog), m_last(layout) {
    m_dialog->listener = &listener;
    m_dialog->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMinMaxButtonsHint);
    m_dialog->setSizeGripEnabled(true);
    m_dialog->setMinimumSize(300, 200);
    auto* outer = new QVBoxLayout(m_dialog);
    outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    outer->setSpacing(kMargin);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(0);
    // The toolbar's order: breakpoint, run, step in, single step, step out.
    const std::pair<int32_t, const char*> tools[] = {{kDebuggerIdBreakpoint, "Insert/Remove Breakpoint"},
                                                     {kDebuggerIdRun, "Run"},
                                                     {kDebuggerIdStepIn, "Step in"},
                                                     {kDebuggerIdSingleStep, "Single step"},
                                                     {kDebuggerIdStepOut, "Step out"}};
    for (const auto& [id, tip] : tools) {
        auto* button = new QToolButton(m_dialog);
        button->setIcon(ToolIcon(id));
        button->setIconSize(QSize(kToolIconSize, kToolIconSize));
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(tip));
        button->setFixedSize(kToolIconSize + 8, kToolIconSize + 6);
        detail::SetControlId(button, id);
        toolbar->addWidget(button);
        m_buttons[id] = button;
    }
    m_buttons[kDebuggerIdStepOut]->hide();  // the command exists, its button does not show
    toolbar->addStretch(1);
    for (const auto& [id, text] : {std::pair<int32_t, const char*>{kDebuggerIdOfflineAndClose, "Offline && Close"},
                                   {kDebuggerIdClose, "Close "}}) {
        auto* button = new QPushButton(QString::fromLatin1(text), m_dialog);
        button->setAutoDefault(false);
        detail::SetControlId(button, id);
        toolbar->addWidget(button);
        toolbar->addSpacing(id == kDebuggerIdOfflineAndClose ? kMargin : 0);
        m_buttons[id] = button;
    }
    for (const auto& [id, button] : m_buttons)
        QObject::connect(button, &QAbstractButton::clicked, m_dialog,
                         [this, id = id] { m_listener.OnDebuggerCommand(id); });
    outer->addLayout(toolbar);

    m_columns = new QSplitter(Qt::Horizontal, m_dialog);
    m_columns->setChildrenCollapsible(false);
    m_rows = new QSplitter(Qt::Vertical, m_columns);
    m_rows->setChildrenCollapsible(false);

    m_tree = new QTreeWidget(m_rows);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    QPalette treeColours = m_tree->palette();
    treeColours.setColor(QPalette::Base, QColor(225, 225, 225));
    m_tree->setPalette(treeColours);
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_dialog, [this](QTreeWidgetItem* item) {
        if (m_selecting || !item) return;
        m_listener.OnDebuggerTreeSelection(item->data(0, Qt::UserRole).toULongLong());
    });
    QObject::connect(m_tree, &QTreeWidget::itemExpanded, m_dialog, [this](QTreeWidgetItem* i) { UpdateRootIcon(i); });
    QObject::connect(m_tree, &QTreeWidget::itemCollapsed, m_dialog, [this](QTreeWidgetItem* i) { UpdateRootIcon(i); });

    m_propertyGrid = MakeGrid(DebuggerGrid::Properties, QStringLiteral("Property"));
    m_watchGrid = MakeGrid(DebuggerGrid::Watches, QStringLiteral("Variable"));
    m_propertyGrid->horizontalHeader()->resizeSection(0, layout.propertyNameWidth);
    m_watchGrid->horizontalHeader()->resizeSection(0, layout.watchNameWidth);

    m_source = new detail::ScriptSourceView(m_columns);
    outer->addWidget(m_columns, 1);

    m_dialog->resize(layout.width, layout.height);
    m_dialog->layout()->activate();
    PlaceBars(layout);
}

QTableWidget* QtDebuggerForm::MakeGrid(DebuggerGrid grid, const QString& nameHeading) {
    auto* table = new QTableWidget(kGridRows, 2, m_rows);
    table->setHorizontalHeaderLabels({nameHeading, QStringLiteral("Value")});
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    table->horizontalHeader()->setHighlightSections(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->setWordWrap(false);
    QPalette colours = table->palette();
    colours.setColor(QPalette::Base, Qt::white);
    table->setPalette(colours);
    FillRows(table, 0);
    table->setItemDelegate(new EditEndDelegate(table, [this, table, grid](int row) {
        const QTableWidgetItem* edited = table->item(row, table->currentColumn());
        m_listener.OnDebuggerCellEdited(grid, row, edited ? FromQString(edited->text()) : String());
    }));
    // A value too long for its cell is shown whole in a box; an editable cell edits instead.
    QObject::connect(table, &QTableWidget::cellDoubleClicked, m_dialog, [this, table](int row, int column) {
        const QTableWidgetItem* cell = table->item(row, column);
        if (column != 1 || !cell || (cell->flags() & Qt::ItemIsEditable) || cell->text().isEmpty()) return;
        detail::ShowOwnMessage(m_dialog, String(), FromQString(cell->text()));
    });
    return table;
}

QAbstractButton* QtDebuggerForm::Button(int32_t id) const {
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void QtDebuggerForm::ShowAndRaise() {
    if (!m_dialog->isVisible()) {
        m_dialog->show();
        if (m_barsPending) {
            // The window's first layout may move the bars the constructor placed.
            m_dialog->layout()->activate();
            PlaceBars(m_last);
            m_barsPending = false;
        }
    }
    m_dialog->raise();
    m_dialog->activateWindow();
}

DebuggerLayout QtDebuggerForm::GetLayout() const {
    if (!m_dialog->isVisible()) return m_last;
    DebuggerLayout layout;
    layout.width = m_dialog->width();
    layout.height = m_dialog->height();
    layout.columnBar = m_columns->handle(1)->mapTo(m_dialog.data(), QPoint(0, 0)).x();
    layout.treeBar = m_rows->handle(1)->mapTo(m_dialog.data(), QPoint(0, 0)).y();
    layout.gridBar = m_rows->handle(2)->mapTo(m_dialog.data(), QPoint(0, 0)).y();
    layout.propertyNameWidth = m_propertyGrid->horizontalHeader()->sectionSize(0);
    layout.watchNameWidth = m_watchGrid->horizontalHeader()->sectionSize(0);
    return layout;
}

void QtDebuggerForm::PlaceBars(const DebuggerLayout& layout) {
    const int left = m_columns->mapTo(m_dialog.data(), QPoint(0, 0)).x();
    const int columnHandle = m_columns->handleWidth();
    const int width = m_columns->width();
    const int first = std::clamp(layout.columnBar - left, 20, std::max(20, width - columnHandle - 40));
    m_columns->setSizes({first, std::max(40, width - columnHandle - first)});

    const int top = m_rows->mapTo(m_dialog.data(), QPoint(0, 0)).y();
    const int rowHandle = m_rows->handleWidth();
    const int height = m_rows->height();
    const int tree = std::clamp(layout.treeBar - top, 20, std::max(20, height - 2 * rowHandle - 40));
    const int grid =
        std::clamp(layout.gridBar - top - tree - rowHandle, 20, std::max(20, height - 2 * rowHandle - tree - 20));
    m_rows->setSizes({tree, grid, std::max(20, height - 2 * rowHandle - tree - grid)});
}

void QtDebuggerForm::UpdateRootIcon(QTreeWidgetItem* item) {
    if (item->parent() || item->data(0, Qt::UserRole + 1).toInt() != static_cast<int>(DebuggerTreeIcon::Root)) return;
    QStyle* style = m_tree->style();
    item->setIcon(0, style->standardIcon(item->isExpanded() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
}

void QtDebuggerForm::AddTreeItem(uint64_t key, uint64_t parent, const String& text, DebuggerTreeIcon icon) {
    if (m_items.count(key)) return;
    QTreeWidgetItem* parentItem = nullptr;
    if (parent != 0) {
        const auto it = m_items.find(parent);
        if (it == m_items.end()) return;
        parentItem = it->second;
    }
    auto* item = new QTreeWidgetItem(QStringList{ToQString(text.view())});
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(key));
    item->setData(0, Qt::UserRole + 1, static_cast<int>(icon));
    QStyle* style = m_tree->style();
    switch (icon) {
        case DebuggerTreeIcon::Root:
            item->setIcon(0, style->standardIcon(QStyle::SP_ComputerIcon));
            break;
        case DebuggerTreeIcon::Form:
            item->setIcon(0, style->standardIcon(QStyle::SP_FileDialogDetailedView));
            break;
        case DebuggerTreeIcon::Object:
            item->setIcon(0, style->standardIcon(QStyle::SP_FileIcon));
            break;
    }
    m_selecting = true;
    if (parentItem) {
        parentItem->addChild(item);
        parentItem->sortChildren(0, Qt::AscendingOrder);
        parentItem->setExpanded(true);
    } else {
        m_tree->addTopLevelItem(item);
        item->setExpanded(true);
    }
    m_selecting = false;
    m_items[key] = item;
}

void QtDebuggerForm::RemoveTreeItem(uint64_t key) {
    const auto it = m_items.find(key);
    if (it == m_items.end()) return;
    QTreeWidgetItem* item = it->second;
    // Forget the item and everything below it before Qt deletes them.
    std::vector<QTreeWidgetItem*> stack{item};
    while (!stack.empty()) {
        QTreeWidgetItem* next = stack.back();
        stack.pop_back();
        m_items.erase(next->data(0, Qt::UserRole).toULongLong());
        for (int i = 0; i < next->childCount(); ++i) stack.push_back(next->child(i));
    }
    m_selecting = true;
    delete item;
    m_selecting = false;
}

void QtDebuggerForm::SelectTreeItem(uint64_t key) {
    const auto it = m_items.find(key);
    if (it == m_items.end()) return;
    m_selecting = true;
    m_tree->setCurrentItem(it->second);
    m_tree->scrollToItem(it->second);
    m_selecting = false;
}

void QtDebuggerForm::SetGridCell(DebuggerGrid grid, int32_t row, int32_t column, const String& text, bool editable,
                                 uint32_t colour) {
    QTableWidget* table = Grid(grid);
    if (row < 0 || row >= table->rowCount() || column < 0 || column > 1) return;
    QTableWidgetItem* item = table->item(row, column);
    item->setText(ToQString(text.view()));
    item->setForeground(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    item->setFlags(editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void QtDebuggerForm::EnsureGridRows(DebuggerGrid grid, int32_t rows) {
    QTableWidget* table = Grid(grid);
    const int had = table->rowCount();
    if (rows <= had) return;
    table->setRowCount(rows);
    FillRows(table, had);
}

}  // namespace

std::unique_ptr<DebuggerForm> DebuggerForm::Create(DebuggerFormListener& listener, const DebuggerLayout& layout) {
    if (!detail::OwnDialogsUsable()) return nullptr;
    return std::make_unique<QtDebuggerForm>(listener, layout);
}

}  // namespace platform
