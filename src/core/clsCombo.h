#pragma once

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <functional>

// Watches one department combo of the shift-entry window: any click, key
// press or typed character marks the window as modified, and leaving the
// combo keeps the department within 50 characters, trimmed.
class clsCombo : public QObject {
    Q_OBJECT
public:
    static constexpr int LargoMaximo = 50;

    clsCombo(QComboBox* combo, std::function<void()> marcarModificado, QObject* parent = nullptr);
    QComboBox* cCombo() const { return combo_; }
    // What leaving the combo does: the notice and the cut past 50
    // characters, then the trim. Never refuses.
    void cCombo_Validate();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void marcar();
    QPointer<QComboBox> combo_;
    std::function<void()> marcarModificado_;
};
