#pragma once

#include <QDialog>

class QLabel;

// The about box: the product, its version, a link to the product's page and
// the system report.
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit FrmAbout(QWidget* parent = nullptr);
    // "Versión " and the major, minor and revision numbers joined by ".".
    static QString lineaVersion(int mayor, int menor, int revision);
    static void Mostrar();

public slots:
    void cmdSysInfo_Click();
    void Label6_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Shows the program's own system report (no outside program is started).
    void StartSysInfo();
};
