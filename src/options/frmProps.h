#pragma once

#include "mainwindow/IVista.h"

#include <QWidget>

class QLabel;

// "Propiedades": the figures of the open company, computed once when the
// window opens. Enter, Esc or its close box close it.
class frmProps : public QWidget, public IVista {
    Q_OBJECT
public:
    explicit frmProps(QWidget* parent = nullptr);

    QString nombreClase() const override { return QStringLiteral("frmProps"); }
    QWidget* widget() override { return this; }

    // The value label of a figure by its control name ("Lbl2_4", "Lbl2T1", ...).
    QLabel* etiqueta(const QString& nombre) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void cerrar();
};
