#include "grids/monthly/RejillaHorarios.h"

#include "core/Imagenes.h"
#include "core/InfoSistema.h"
#include "grids/monthly/CabecerasHorarios.h"
#include "grids/monthly/DelegadoHorarios.h"
#include "grids/monthly/ModeloHorarios.h"
#include "mainwindow/ArrastreFestivos.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

RejillaHorarios::RejillaHorarios(QWidget* parent)
    : SinBusqueda<QTableView>(parent), modelo_(new ModeloHorarios(this)), dias_(new CabeceraDias(this)),
      nombres_(new CabeceraNombres(this)), editor_(new QLineEdit(viewport())),
      derecho_(this, QString::fromLatin1(kTipoMime)) {
    setObjectName(QStringLiteral("FlxGrdHor"));
    setHorizontalHeader(dias_);
    setVerticalHeader(nombres_);
    setModel(modelo_);
    setItemDelegate(new DelegadoHorarios(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    // Tab leaves the grid; it never moves the current cell (closing the cell
    // editor hands the focus on, which would otherwise step to the next cell).
    setTabKeyNavigation(false);
    // The right button picks a cell up; the pop-up opens at its release.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    QPalette fondo = viewport()->palette();
    fondo.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0)); // the area beyond the cells
    viewport()->setPalette(fondo);
    const int alto = fontMetrics().height() + 4;
    nombres_->setDefaultSectionSize(alto);
    nombres_->setMinimumSectionSize(alto);
    dias_->setFixedHeight(pixeles(450));
    for (QHeaderView* h : {static_cast<QHeaderView*>(dias_), static_cast<QHeaderView*>(nombres_)}) {
        h->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(h, &QWidget::customContextMenuRequested, this,
                [this, h](const QPoint& p) { emit menuContextual(h->mapToGlobal(p)); });
    }
    nombres_->viewport()->installEventFilter(this);

    editor_->setObjectName(QStringLiteral("txtCellEditor"));
    editor_->setFrame(false);
    editor_->setAlignment(Qt::AlignCenter);
    editor_->hide();
    editor_->installEventFilter(this);

    // The top-left corner: the header of the names and of the sort column.
    setCornerButtonEnabled(false);
    esquina_ = findChild<QAbstractButton*>();
    if (esquina_) {
        esquina_->installEventFilter(this);
        esquina_->setMouseTracking(true);
    }
}

int RejillaHorarios::pixeles(int twips) const {
    return (twips * logicalDpiX() + 720) / 1440;
}

void RejillaHorarios::ponerAnchos(const Horario::Anchos& a, const QString& cabeceraOrden) {
    cabeceraOrden_ = cabeceraOrden;
    nombres_->ponerAnchos(pixeles(a[0]), pixeles(a[1]));
    for (int i = 0; i < Horario::kDias; ++i) dias_->resizeSection(i, pixeles(a[std::size_t(i + 2)]));
    // The day headers and the days start where the names end now.
    updateGeometries();
    if (esquina_) esquina_->update();
}

int RejillaHorarios::filaActual() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int RejillaHorarios::diaActual() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

RejillaHorarios::Bloque RejillaHorarios::bloque() const {
    Bloque b;
    const QModelIndex c = currentIndex();
    if (!c.isValid()) return b;
    b = {c.row(), c.row(), c.column(), c.column()};
    const QItemSelection s = selectionModel()->selection();
    for (const QItemSelectionRange& r : s) {
        if (!r.contains(c)) continue;
        b = {r.top(), r.bottom(), r.left(), r.right()};
    }
    return b;
}

void RejillaHorarios::situar(int fila, int dia) {
    const QModelIndex i = modelo_->index(fila, dia);
    if (!i.isValid()) return;
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

void RejillaHorarios::seleccionarBloque(const Bloque& b) {
    const QModelIndex a = modelo_->index(b.fila1, b.dia1);
    const QModelIndex z = modelo_->index(b.fila2, b.dia2);
    if (!a.isValid() || !z.isValid()) return;
    // The block first: the current cell then lands inside it, on its corner.
    selectionModel()->select(QItemSelection(a, z), QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(a, QItemSelectionModel::NoUpdate);
    emit seleccionCambiada(); // told again, now that the block holds the current cell
}

bool RejillaHorarios::abreEditor(QChar c) {
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           u == 0xD1 || u == 0xF1 || u == ',' || u == '.';
}

bool RejillaHorarios::editando() const {
    return editor_->isVisible();
}

void RejillaHorarios::abrirEditor(const QString& primerCaracter) {
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return; // only over a day cell of an employee
    selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
    const QRect r = visualRect(i);
    editor_->setGeometry(r.adjusted(0, 0, -1, -1));
    editor_->setText(i.data().toString());
    filaEditor_ = i.row();
    diaEditor_ = i.column();
    editor_->setText(primerCaracter);
    editor_->setCursorPosition(int(primerCaracter.size()));
    editor_->show();
    editor_->raise();
    editor_->setFocus();
}

bool RejillaHorarios::cerrarEditor(bool cancelar, bool recortar) {
    if (!editor_->isVisible() || cerrando_) return true;
    cerrando_ = true;
    const QString texto = recortar ? editor_->text().trimmed() : editor_->text();
    const bool mantener = confirmador_ && confirmador_(filaEditor_, diaEditor_, texto, cancelar);
    if (focoEnOtraVentana()) {
        // A click on another window closed the entry: the click stands, that
        // window keeps the keyboard, and a refused entry is dropped here.
        editor_->hide();
    } else if (mantener) {
        editor_->setFocus();
        editor_->selectAll();
    } else {
        setFocus();
        editor_->hide();
    }
    cerrando_ = false;
    return !editor_->isVisible();
}

bool RejillaHorarios::focoEnOtraVentana() const {
    const QWidget* foco = QApplication::focusWidget();
    if (!foco) return false;
    const QWidget* ventana = this;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        ventana = w;
        if (qobject_cast<const QMdiSubWindow*>(w) || w->isWindow()) break;
    }
    return foco != ventana && !ventana->isAncestorOf(foco);
}

void RejillaHorarios::moverActual(int dFila, int dDia) {
    const QModelIndex c = currentIndex();
    if (!c.isValid()) return;
    // Arrow keys stay on the day cells of the employees.
    const QModelIndex n = modelo_->index(c.row() + dFila, c.column() + dDia);
    if (n.isValid()) situar(n.row(), n.column());
}

bool RejillaHorarios::extenderBloque(int tecla) {
    int dFila = 0, dDia = 0;
    switch (tecla) {
    case Qt::Key_Left: dDia = -1; break;
    case Qt::Key_Right: dDia = 1; break;
    case Qt::Key_Up: dFila = -1; break;
    case Qt::Key_Down: dFila = 1; break;
    default: return false;
    }
    const Bloque b = bloque();
    if (!b.valido()) return true;
    // A block this did not grow grows from its top left corner.
    const bool esEste = std::min(ancla_.y(), extremo_.y()) == b.fila1 && std::max(ancla_.y(), extremo_.y()) == b.fila2 &&
                        std::min(ancla_.x(), extremo_.x()) == b.dia1 && std::max(ancla_.x(), extremo_.x()) == b.dia2;
    if (!esEste) {
        ancla_ = {b.dia1, b.fila1};
        extremo_ = {b.dia2, b.fila2};
    }
    extremo_ = {std::clamp(extremo_.x() + dDia, 0, modelo_->columnCount() - 1),
                std::clamp(extremo_.y() + dFila, 0, std::max(0, modelo_->rowCount() - 1))};
    seleccionarBloque({std::min(ancla_.y(), extremo_.y()), std::max(ancla_.y(), extremo_.y()),
                       std::min(ancla_.x(), extremo_.x()), std::max(ancla_.x(), extremo_.x())});
    scrollTo(modelo_->index(extremo_.y(), extremo_.x()));
    return true;
}

bool RejillaHorarios::actualAEsquina() {
    const Bloque b = bloque();
    if (!b.valido() || b.unaCelda()) return false;
    const QModelIndex esquina = modelo_->index(b.fila1, b.dia1);
    if (esquina == currentIndex()) return false;
    selectionModel()->setCurrentIndex(esquina, QItemSelectionModel::NoUpdate);
    return true;
}

void RejillaHorarios::keyPressEvent(QKeyEvent* e) {
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier && extenderBloque(e->key())) return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        emit editarCelda();
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && abreEditor(t[0]) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        abrirEditor(t);
        return;
    }
    QTableView::keyPressEvent(e);
}

bool RejillaHorarios::eventFilter(QObject* o, QEvent* e) {
    if (o == editor_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            switch (k->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down: {
                const int key = k->key();
                if (!cerrarEditor(false)) return true;
                moverActual(key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0,
                            key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0);
                return true;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
                cerrarEditor(false);
                return true;
            case Qt::Key_Escape:
                cerrarEditor(true);
                return true;
            default:
                break;
            }
            const QString t = k->text();
            const QString sep = InfoSistema::SeparadorDecimal();
            if ((t == QStringLiteral(",") || t == QStringLiteral(".")) && !sep.isEmpty() && t != sep.left(1)) {
                editor_->insert(sep.left(1));
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            cerrarEditor(false, true);
        }
        return false;
    }
    if (o == esquina_) {
        if (e->type() == QEvent::Paint) {
            pintarEsquina(esquina_);
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && enCabeceraOrden(m->position().toPoint(), esquina_))
                emit ordenInvertido();
            else if (m->button() == Qt::RightButton && m->modifiers() == Qt::NoModifier)
                emit menuContextual(m->globalPosition().toPoint());
            return true;
        }
        if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (enCabeceraOrden(m->position().toPoint(), esquina_))
                esquina_->setCursor(Imagenes::PunteroAbajo());
            else
                esquina_->unsetCursor();
        }
        return false;
    }
    if (o == nombres_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        auto* m = static_cast<QMouseEvent*>(e);
        const int fila = nombres_->logicalIndexAt(m->position().toPoint().y());
        if (fila >= 0) emit fichaEmpleado(fila);
        return true;
    }
    return QTableView::eventFilter(o, e);
}

bool RejillaHorarios::enCabeceraOrden(const QPoint& p, const QWidget* esquina) const {
    if (p.y() >= esquina->height() - pixeles(100)) return false;
    const int w0 = nombres_->anchoNombres();
    const int w1 = nombres_->anchoOrden();
    return w1 > 0 ? (p.x() > w0 && p.x() < w0 + w1) : p.x() < w0;
}

void RejillaHorarios::pintarEsquina(QWidget* esquina) {
    QPainter p(esquina);
    const QRect r = esquina->rect();
    p.fillRect(r, colorFijo(this));
    p.setPen(QColor(160, 160, 160));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    const int w0 = nombres_->anchoNombres();
    p.drawLine(w0 - 1, r.top(), w0 - 1, r.bottom());
    if (nombres_->anchoOrden() > 0) {
        p.setPen(Qt::black);
        p.drawText(QRect(w0 + 3, 0, nombres_->anchoOrden() - 4, r.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, cabeceraOrden_);
    }
    // The sort direction.
    const QRect zona = nombres_->anchoOrden() > 0
                           ? QRect(w0, 0, nombres_->anchoOrden(), r.height())
                           : QRect(0, 0, w0, r.height());
    p.setPen(Qt::darkGray);
    const int x = zona.right() - 10;
    const int y = zona.center().y();
    p.drawText(QRect(x, y - 8, 10, 16), Qt::AlignCenter, QStringLiteral("▾"));
}

void RejillaHorarios::mousePressEvent(QMouseEvent* e) {
    const QModelIndex i = indexAt(e->position().toPoint());
    derecho_.pulsado(e, e->button() == Qt::RightButton && i.isValid());
    if (e->button() == Qt::RightButton) {
        if (!i.isValid()) return;
        if (bloque().unaCelda() || !currentIndex().isValid()) situar(i.row(), i.column());
        emit recogida(i.row(), i.column(), e->modifiers() == Qt::ControlModifier);
        return;
    }
    QTableView::mousePressEvent(e);
}

void RejillaHorarios::mouseMoveEvent(QMouseEvent* e) {
    if (derecho_.movido(e)) return;
    QTableView::mouseMoveEvent(e);
}

void RejillaHorarios::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        if (derecho_.soltado(e)) {
            setFocus();
            emit menuContextual(e->globalPosition().toPoint());
        }
        return;
    }
    QTableView::mouseReleaseEvent(e);
}

void RejillaHorarios::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid()) {
        emit editarCelda();
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void RejillaHorarios::dragEnterEvent(QDragEnterEvent* e) {
    const QMimeData* m = e->mimeData();
    if ((m->hasFormat(QString::fromLatin1(kTipoMime)) && e->source() == this) ||
        !ArrastreFestivos::controlDe(m).isEmpty())
        e->acceptProposedAction();
    else
        e->ignore();
}

void RejillaHorarios::dragMoveEvent(QDragMoveEvent* e) {
    e->acceptProposedAction();
}

void RejillaHorarios::dropEvent(QDropEvent* e) {
    const QString festivo = ArrastreFestivos::controlDe(e->mimeData());
    if (!festivo.isEmpty()) {
        e->acceptProposedAction();
        emit soltadoFestivo(festivo);
        return;
    }
    // Only a cell of this very grid is written; other drags carry no pick-up.
    if (e->source() != this || !e->mimeData()->hasFormat(QString::fromLatin1(kTipoMime))) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid()) emit soltadoEn(i.row(), i.column());
}

void RejillaHorarios::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
    QTableView::currentChanged(actual, previo);
    // A block dragged out has its current cell on its top left corner,
    // wherever the drag ended. A click is no drag: the selection it replaces
    // says nothing of where its current cell goes.
    if (state() == QAbstractItemView::DragSelectingState && actualAEsquina()) return;
    dias_->ponerActual(actual.isValid() ? actual.column() : -1);
    nombres_->ponerActual(actual.isValid() ? actual.row() : -1);
    emit celdaCambiada(actual.isValid() ? actual.row() : -1, actual.isValid() ? actual.column() : -1);
}

void RejillaHorarios::selectionChanged(const QItemSelection& sel, const QItemSelection& desel) {
    QTableView::selectionChanged(sel, desel);
    actualAEsquina();
    emit seleccionCambiada();
}

void RejillaHorarios::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (editando()) editor_->setGeometry(visualRect(modelo_->index(filaEditor_, diaEditor_)).adjusted(0, 0, -1, -1));
    if (dx) emit desplazada();
}
