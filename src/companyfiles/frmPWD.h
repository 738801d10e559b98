#pragma once

#include "platform/Mensajes.h"

#include <QDialog>
#include <optional>

class IndicadorBloqMayus;
class QLabel;
class QLineEdit;
class QPushButton;

// "Solicitud de contraseña": asks for the password of one protected file.
// Every hidden prompt of the program (InputBox with oculta) is answered by
// this window once the main window has registered Solicitar as the password
// dialog.
//
// The answer is handed over once (tomarRespuesta) and the window keeps no
// copy: the typed text is wiped from its box when the window closes.
class frmPWD : public QDialog {
    Q_OBJECT
public:
    explicit frmPWD(QWidget* parent = nullptr);
    ~frmPWD() override;

    // Shows the window modally for a prompt: the text typed, exactly as typed
    // (possibly empty), when accepted; nullopt when cancelled or closed.
    static std::optional<QString> Solicitar(const EntradaSolicitud& solicitud);

    // Fills the window from a prompt: its line starting "Introduzca la
    // contraseña" goes to Label1, the other lines (the file's path) to
    // LblArchivo; without such a line Label1 keeps its design caption.
    void ponerSolicitud(const EntradaSolicitud& solicitud);
    // The file's full path (three lines, wrapped at the folder separators).
    void ponerArchivo(const QString& ruta);
    // The prompt line over the box.
    void ponerEtiqueta(const QString& texto);

    // The answer of the last close: the text when accepted, else nullopt.
    // Taking it leaves none behind.
    std::optional<QString> tomarRespuesta();

    void done(int resultado) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void Command1_Click(); // "* * *": shows or hides the typed characters

    QLabel* LblArchivo;
    QLabel* Label1;
    QLineEdit* Text1;
    IndicadorBloqMayus* indicador;
    std::optional<QString> respuesta_;
};
