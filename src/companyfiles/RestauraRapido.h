#pragma once

#include "companyfiles/MenusCopias.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The list of the backup folder's copies (manual and automatic), newest first,
// from which one is restored.
class RestauraRapido : public QDialog {
    Q_OBJECT
public:
    explicit RestauraRapido(QWidget* parent = nullptr);

private:
    int filaElegida() const; // the copy picked in the list, -1 for none
    void File1_Click();
    void Command1_Click(); // "&Restaurar"

    QList<CopiasSeguridad::Copia> copias_;
    QListWidget* File1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
};
