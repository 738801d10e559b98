#pragma once

#include "generator/FilaTipoGen.h"

#include <QWidget>
#include <array>
#include <vector>

class KVHor;
class QCheckBox;
class QLabel;
class QLineEdit;

// One row of step 1's list: abbreviation, name, staff per day, the ranges on
// a small time bar, rest days, holiday and weekday boxes. A click on the bar
// of an open row asks for the range editor; on a locked row (a company type)
// any attempt on the abbreviation, name or ranges is refused and reported.
class FilaTipoTurno : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColorEmpresa = 0x7120AA;

    explicit FilaTipoTurno(QWidget* parent = nullptr);

    // The row's values, read from its boxes.
    FilaTipoGen datos() const;
    // Shows the values (ranges drawn with their tips).
    void ponerDatos(const FilaTipoGen& d);
    void ponerTramos(const FilaTipoGen::Tramos& tramos);
    void ponerSelector(bool v);
    bool selector() const;
    // Black, the company colour for company types, or red after a failed check.
    void ponerColorTexto(int color);
    KVHor* barra() const { return barra_; }
    QLineEdit* abrev() const { return abrev_; }
    QLineEdit* nombre() const { return nombre_; }
    QLineEdit* num() const { return num_; }
    QLineEdit* descanso() const { return descanso_; }
    // The boxes the keys go through, left to right.
    std::vector<QWidget*> cajas() const;

signals:
    void Change();
    void ClickPict();
    void ChangeLocked();
    void GotFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // `posAnterior`: the caret of the last accepted text (the staff and rest
    // boxes put it back there on a refused key); null for the abbreviation.
    void filtrar(QLineEdit* caja, QString& anterior, int* posAnterior);
    QLabel* selector_;
    QLineEdit* abrev_;
    QLineEdit* nombre_;
    QLineEdit* num_;
    KVHor* barra_;
    QLineEdit* descanso_;
    QCheckBox* fest_;
    std::array<QCheckBox*, 7> dias_{};
    int id_ = -1;
    bool locked_ = false;
    FilaTipoGen::Tramos tramos_;
    QString abrevAnt_, numAnt_ = QStringLiteral("1"), descAnt_ = QStringLiteral("0");
    int numSel_ = 0, descSel_ = 0;
    bool cambiando_ = false;
};
