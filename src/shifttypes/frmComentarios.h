#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The comment of one employee on one day. Opened from the shift entry window
// it hands a changed comment back (the window writes it with the shift);
// opened elsewhere it writes the comment itself.
class frmComentarios : public QDialog {
    Q_OBJECT
public:
    using Entrega = std::function<void(const QString&)>;
    // idEmpleado 0: no target; the dialog can only be closed.
    frmComentarios(int idEmpleado, int dia, Entrega entrega = {}, QWidget* parent = nullptr);

    QPlainTextEdit* texto() const { return text1_; }
    QPushButton* aceptar() const { return aceptar_; }
    // Aceptar: hands over or writes a changed comment and closes.
    void cmdAceptar();
    // The text as the comment to write: leading and trailing blanks off.
    static QString Limpio(const QString& t);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Text1_Change();
    int idEmpleado_;
    int dia_;
    Entrega entrega_;
    QString strComentario_;
    QLabel* label1_;
    QPlainTextEdit* text1_;
    QPushButton* aceptar_;
    QToolButton* borrar_ = nullptr;
};
