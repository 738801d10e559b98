/*
 * Shows the first column of a table in a second view, fija_, laid over the table's left edge, so
 * that it stays in sight while the other columns scroll sideways. Both views share one model, one
 * selection model and one delegate, and signals between headers and scroll bars carry sizes and
 * positions from one to the other. setModel has to join the selections and then run
 * columnasDelModelo, which hides the other columns in fija_ and places it through colocar. Editing
 * of column 0 is passed to fija_, while cursor moves stay with the table.
 */
#include "employees/TablaColumnaFija.h"

#include <QHeaderView>
#include <QScrollBar>

TablaColumnaFija::TablaColumnaFija(QWidget* parent) : TablaEdicion(parent), fija_(new VistaColumnaFija(this)) {
    fija_->setObjectName(QStringLiteral("DGridFija"));
    fija_->setFocusPolicy(Qt::NoFocus);
    fija_->verticalHeader()->hide();
    fija_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fija_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setVerticalScrollMode(ScrollPerPixel);
    // Both views scroll by pixels, so a value copied from one vertical bar to the other means the
    // same place, and moveCursor can add pixel widths to the horizontal value.
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    // Keeps the fixed view above the table's own cells; under the viewport it would be covered by
    // the column it stands for.
    viewport()->stackUnder(fija_);
    fija_->setStyleSheet(QStringLiteral("QTableView { border: none; background-color: #F7F4EE; "
                                        "selection-background-color: palette(highlight); }"));
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int seccion, int, int nuevo) {
                if (seccion == 0) {
                    fija_->setColumnWidth(0, nuevo);
                    colocar();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int seccion, int, int nuevo) { fija_->setRowHeight(seccion, nuevo); });
    // The two bars drive each other without going round for ever, because setValue with the value
    // already held emits nothing.
    connect(fija_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fija_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on the fixed column's header sorts like the table's own.
    connect(fija_->horizontalHeader(), &QHeaderView::sectionClicked, horizontalHeader(),
            &QHeaderView::sectionClicked);
    connect(fija_, &QTableView::doubleClicked, this, &QTableView::doubleClicked);
}

void TablaColumnaFija::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    fija_->setModel(model);
    // Has to follow both setModel calls, since each gives its view a selection model of its own.
    // Sharing the table's makes the current cell and the selection one for both.
    fija_->setSelectionModel(selectionModel());
    fija_->setEditTriggers(editTriggers());
    columnasDelModelo();
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &TablaColumnaFija::columnasDelModelo);
        connect(model, &QAbstractItemModel::layoutChanged, this, &TablaColumnaFija::columnasDelModelo);
    }
}

void TablaColumnaFija::ponerDelegado(DelegadoCeldas* delegado, bool mueve) {
    TablaEdicion::ponerDelegado(delegado, mueve);
    // Passes false so that salir is acted on by the table alone; with both views connected, one
    // Enter would move twice.
    fija_->ponerDelegado(delegado, false);
    // The keyboard stays with the table when an editor of the fixed column closes.
    connect(delegado, &QAbstractItemDelegate::closeEditor, this, [this] { setFocus(); });
}

bool TablaColumnaFija::edit(const QModelIndex& index, EditTrigger trigger, QEvent* e) {
    // The visible copy of column 0 is the one in fija_, so its editor must open there; in the
    // table it would lie underneath. Other columns take the usual way.
    if (index.isValid() && index.column() == 0 && fija_->isVisible())
        return fija_->editar(index, trigger, e);
    return QTableView::edit(index, trigger, e);
}

void TablaColumnaFija::columnasDelModelo() {
    if (!model()) return;
    fija_->setEditTriggers(editTriggers());
    fija_->setSelectionBehavior(selectionBehavior());
    fija_->setSelectionMode(selectionMode());
    fija_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // Run again after each model reset or layout change, as columns that come with the new layout
    // would otherwise show up in the fixed view.
    for (int c = 1; c < model()->columnCount(); ++c) fija_->setColumnHidden(c, true);
    fija_->setColumnWidth(0, columnWidth(0));
    colocar();
}

void TablaColumnaFija::colocar() {
    // Starts right of the row header and below the frame, and covers column header and rows. With
    // a row header of 18, a frame of 1 and a column of 80, the view goes to x 19, y 1, 80 wide.
    fija_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                       viewport()->height() + horizontalHeader()->height());
    fija_->show();
}

void TablaColumnaFija::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    colocar();
}

QModelIndex TablaColumnaFija::moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) {
    const QModelIndex actual = TablaEdicion::moveCursor(accion, mods);
    // Moving left onto a column hidden under the fixed one scrolls it into view.
    if ((accion == MoveLeft || accion == MovePrevious) && actual.column() > 0 &&
        visualRect(actual).topLeft().x() < fija_->columnWidth(0)) {
        // Scrolls back just enough for the cell to start where the fixed column ends. With the bar
        // at 200, the cell at x 30 and a fixed width of 80, the new value is 150 and the cell
        // lands at x 80.
        const int nuevo = horizontalScrollBar()->value() + visualRect(actual).topLeft().x() -
                          fija_->columnWidth(0);
        horizontalScrollBar()->setValue(nuevo);
    }
    return actual;
}

void TablaColumnaFija::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A cell of column 0 is reached through column 1 of the same row, so the table scrolls to that
    // row and fija_ follows through the linked bars. An invalid index does nothing.
    if (index.column() > 0) QTableView::scrollTo(index, hint);
    else if (index.isValid()) QTableView::scrollTo(model()->index(index.row(), 1), hint);
}
