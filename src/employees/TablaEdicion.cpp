/*
 * Makes a table view work cell by cell like a spreadsheet, with one delegate that opens the
 * editors and reports how each was left. Keys and clicks that would leave a cell first go through
 * terminarEdicion, and are swallowed when it returns false. A finished editor reaches salirDe
 * through the delegate's salir signal, Enter without an open editor calls it directly, and it
 * picks the target through the virtual moveCursor. Since several views may share the delegate,
 * commits and closings are taken only for editors that sit in this view's viewport.
 */
#include "employees/TablaEdicion.h"

#include <QKeyEvent>
#include <QMouseEvent>

TablaEdicion::TablaEdicion(QWidget* parent) : SinBusqueda<QTableView>(parent) {}

void TablaEdicion::ponerDelegado(DelegadoCeldas* delegado, bool mueve) {
    setItemDelegate(delegado);
    delegado_ = delegado;
    if (mueve) connect(delegado, &DelegadoCeldas::salir, this, &TablaEdicion::salirDe);
}

// Item views create their editors as children of the viewport, so the parent tells which of the
// views sharing a delegate an editor belongs to.
bool TablaEdicion::propio(const QWidget* editor) const {
    return editor && editor->parentWidget() == viewport();
}

void TablaEdicion::commitData(QWidget* editor) {
    if (propio(editor)) QTableView::commitData(editor);
}

void TablaEdicion::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (propio(editor)) QTableView::closeEditor(editor, hint);
}

bool TablaEdicion::mueveCelda(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    // Other keys leave the cell where it is, so keyPressEvent does not write the open editor for
    // them.
    default:
        return false;
    }
}

void TablaEdicion::keyPressEvent(QKeyEvent* e) {
    // A key the editor left for the table that moves to another cell (a row
    // up or down) first writes it.
    if (editando() && mueveCelda(e) && !terminarEdicion()) {
        e->accept();
        return;
    }
    // Enter goes the same way as Enter inside an editor. The event is accepted even without a
    // current cell, so it does not travel on to the window around the table; with Ctrl held it is
    // left to QTableView.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & Qt::ControlModifier)) {
        if (currentIndex().isValid()) salirDe(currentIndex(), DelegadoCeldas::Salida::Enter);
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TablaEdicion::mousePressEvent(QMouseEvent* e) {
    // The press must be stopped before QTableView sees it, because that would make the clicked
    // cell current and leave the refused value behind.
    if (editando() && !terminarEdicion()) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void TablaEdicion::mouseDoubleClickEvent(QMouseEvent* e) {
    if (editando() && !terminarEdicion()) {
        e->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

QModelIndex TablaEdicion::moveCursor(CursorAction accion, Qt::KeyboardModifiers mods) {
    const QModelIndex actual = currentIndex();
    if ((accion == MoveNext || accion == MovePrevious) && actual.isValid() && model()) {
        // Along the row only; past its ends the cell stays.
        const int paso = accion == MoveNext ? 1 : -1;
        // Hidden columns are stepped over. With columns 0 to 3 and column 2 hidden, a step forward
        // from 1 gives 3, and from 3 the loop finds nothing and the same cell comes back.
        for (int c = actual.column() + paso; c >= 0 && c < model()->columnCount(); c += paso)
            if (!isColumnHidden(c)) return model()->index(actual.row(), c);
        return actual;
    }
    return QTableView::moveCursor(accion, mods);
}

void TablaEdicion::salirDe(const QModelIndex& desde, DelegadoCeldas::Salida salida) {
    if (!desde.isValid() || !model()) return;
    // moveCursor starts from the current cell, so the cell just left must be current before the
    // target is worked out.
    if (currentIndex() != desde) setCurrentIndex(desde);
    using S = DelegadoCeldas::Salida;
    const QModelIndex destino = moveCursor(salida == S::Anterior ? MovePrevious : MoveNext, {});
    if (salida == S::Enter) {
        // An unchanged target means the row has ended. Enter then goes to column 0 of the next row
        // if that is switched on and there is one; it opens no editor.
        if (destino != desde) setCurrentIndex(destino);
        else if (enterPasaDeFila_ && desde.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(desde.row() + 1, 0));
        return;
    }
    // Tab past either end of the row stays put and opens nothing; elsewhere the target cell
    // becomes current and its editor opens at once.
    if (destino == desde) return;
    setCurrentIndex(destino);
    edit(destino);
}
