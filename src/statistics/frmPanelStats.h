#pragma once

#include <QDialog>

class QRadioButton;

// "Tipo de estadística": the one entry to the statistics windows. The user
// picks a kind (shifts, departments worked, incidences, one employee) and a
// period (an interval or a year); Aceptar opens the matching window. The
// choice is remembered for the next opening and, through the settings, the
// next run.
class frmPanelStats : public QDialog {
    Q_OBJECT
public:
    explicit frmPanelStats(QWidget* parent = nullptr);

    // The class of the window a choice opens: kind "Normal", "Dptos",
    // "Incis" or "Emples" (any other is "Normal"), interval or year.
    static QString ClaseElegida(const QString& tipo, bool intervalo);
    // The kind text the options stand for.
    QString tipoElegido() const;
    bool intervaloElegido() const;

    void cmdOK_Click();

    // Shows the chooser modally over the main window.
    static void Mostrar();

protected:
    void done(int r) override;

private:
    void guardar();
    QRadioButton* optNormal_ = nullptr;
    QRadioButton* optDptos_ = nullptr;
    QRadioButton* optIncis_ = nullptr;
    QRadioButton* optEmples_ = nullptr;
    QRadioButton* optIntervalo_ = nullptr;
    QRadioButton* optAnual_ = nullptr;
};
