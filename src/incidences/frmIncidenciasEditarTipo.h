#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

// Asks for the name of an incidence type (at most 15 characters).
class frmIncidenciasEditarTipo : public QDialog {
    Q_OBJECT
public:
    explicit frmIncidenciasEditarTipo(QWidget* parent = nullptr);

    void ponerPregunta(const QString& texto);
    QLineEdit* Text1() const { return text1_; }
    // The trimmed name confirmed; "" until one is (and after Cancel).
    const QString& NuevoNombre() const { return nuevoNombre_; }

    // "&Aceptar": a blank name is refused with the click sound.
    void cmdOK_Click();

    // Shows the dialog with a question and a starting text; the trimmed name,
    // or nullopt when cancelled.
    static std::optional<QString> Pedir(QWidget* parent, const QString& pregunta,
                                        const QString& inicial = {});

private:
    void ajustarTamano();

    QLabel* pregunta_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QString nuevoNombre_;
};
