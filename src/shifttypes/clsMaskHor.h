#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class KVmaskHor;
class clsMasksHors;

// Wraps one time-range row: validates and rounds its texts when the focus
// leaves it, writes Inner1/Inner2, and reports the row's focus, changes and
// delete clicks to the list that holds it.
class clsMaskHor : public QObject {
    Q_OBJECT
public:
    explicit clsMaskHor(clsMasksHors* parent);
    KVmaskHor* Mask() const { return mask_; }
    void setMask(KVmaskHor* mask);
    clsMasksHors* Parent() const { return parent_; }
    // Validation as the focus leaves the row; true when the row was refused
    // (by its texts or by the list's Validate handler).
    bool Mask_Validate();

private:
    // Whether the focus going to `nuevo` for `razon` checks the row.
    bool CausaValidacion(const QWidget* nuevo, Qt::FocusReason razon) const;
    QPointer<KVmaskHor> mask_;
    clsMasksHors* parent_;
};
