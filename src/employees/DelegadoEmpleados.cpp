#include "employees/DelegadoEmpleados.h"

#include "core/VariosColecciones.h"
#include "core/VariosListas.h"
#include "employees/Empleado.h"
#include "employees/ModeloTablaEmpleados.h"
#include "core/clsErrores.h"
#include "platform/Mensajes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

DelegadoEmpleados::DelegadoEmpleados(QObject* parent) : DelegadoCeldas(parent) {}

const QStringList& DelegadoEmpleados::departamentos() const {
    if (!departamentos_) {
        departamentos_ = QStringList{QString()};
        try {
            departamentos_ = DepartamentosEnUso();
        } catch (...) {
            manejarYSeguir();
        }
    }
    return *departamentos_;
}

QStringList DelegadoEmpleados::DepartamentosEnUso() {
    QComboBox combo;
    Varios::RellenaComboDptos(&combo, false);
    QStringList l{QString()};
    for (int i = 0; i < combo.count(); ++i) l << combo.itemText(i);
    return l;
}

QWidget* DelegadoEmpleados::crearEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const int campo = ModeloTablaEmpleados::campoDeColumna(index.column());
    const int maximo = Empleados::LongitudMaxima(campo);
    if (campo == kvDpto) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("List1"));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(departamentos());
        combo->lineEdit()->setMaxLength(maximo);
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
        return combo;
    }
    auto* editor = qobject_cast<QLineEdit*>(DelegadoCeldas::crearEditor(parent, option, index));
    if (editor && maximo > 0) {
        editor->setMaxLength(maximo);
        connect(editor, &QLineEdit::textEdited, editor, [maximo](const QString& t) {
            if (t.size() >= maximo)
                MsgBox(QStringLiteral("Número máximo de caracteres: %1").arg(maximo),
                       Msg::Information);
        });
    }
    return editor;
}

void DelegadoEmpleados::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString texto = index.data(Qt::EditRole).toString();
        const int i = combo->findText(texto, Qt::MatchFixedString);
        combo->setCurrentIndex(i);
        combo->setEditText(texto);
        return;
    }
    DelegadoCeldas::setEditorData(editor, index);
}
