#pragma once

#include "mainwindow/Sugerencias.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The tips window: one tip of Sugerencias.txt at a time, the next one at
// random, and the option "&Mostrar sugerencias al iniciar" (MostrarTips),
// stored when the window closes. The start-up reuses it as the welcome box of
// the first run.
class FrmTip : public QDialog {
    Q_OBJECT
public:
    // Form_Load: the option's check box and the tips of the file (the program
    // folder's file by default).
    explicit FrmTip(QWidget* parent = nullptr,
                    const QString& rutaTips = Sugerencias::rutaArchivo());

    // Shows the tip drawn at load modally; with no tips file shows nothing.
    // Returns true when the window was shown.
    bool DisplayCurrentTip();
    // The welcome box of the first run: the text in place of the heading, no
    // next-tip button, a larger window; shown modally.
    void MostrarBienvenida(const QString& texto);

    // "&Mostrar sugerencias": load, then DisplayCurrentTip.
    static void MostrarSugerencia();

    const Sugerencias& sugerencias() const { return sugerencias_; }
    QLabel* lblTipText() const { return lblTipText_; }
    QLabel* Label1() const { return label1_; }
    QCheckBox* chkLoadTipsAtStartup() const { return chk_; }
    QPushButton* cmdNextTip() const { return cmdNextTip_; }

    // Form_Unload: stores the check box in glbOpciones.MostrarTips.
    void done(int r) override;

public slots:
    void cmdNextTip_Click();

private:
    Sugerencias sugerencias_;
    QFrame* picture1_;
    QLabel* label1_;
    QLabel* lblTipText_;
    QCheckBox* chk_;
    QPushButton* cmdOK_;
    QPushButton* cmdNextTip_;
};
