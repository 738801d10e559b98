#pragma once

#include <QObject>
#include <vector>

class clsMaskHor;

// The time-range rows of an editor, by index from 0 in the order added. Moves
// the selection arrow to the row that gets the focus and raises one set of
// events for all rows, each naming the row's wrapper.
class clsMasksHors : public QObject {
    Q_OBJECT
public:
    explicit clsMasksHors(QObject* parent = nullptr);
    ~clsMasksHors() override;

    // The wrapper at the index; nullptr outside 0..UBoundArray or in an
    // empty slot.
    clsMaskHor* item(int indice) const;
    // Stores a wrapper at the index, growing the list (empty slots between)
    // and releasing the one that was there. The list takes ownership.
    void setItem(int indice, clsMaskHor* envoltorio);
    int Foco() const { return foco_; }
    int UBoundArray() const { return int(items_.size()) - 1; }
    clsMaskHor* Add();
    void Remove(int indice);
    void RemoveTodo();

    void Notifica_Validate(clsMaskHor* m, bool& cancel);
    void Notifica_LostFocus(clsMaskHor* m) { emit LostFocus(m); }
    void Notifica_GotFocus(clsMaskHor* m);
    void Notifica_cmdClickEliminar(clsMaskHor* m) { emit cmdClickEliminar(m); }
    void Notifica_Change(clsMaskHor* m) { emit Change(m); }
    void ColocaSelector(clsMaskHor* m);

signals:
    void Validate(clsMaskHor* m, bool& cancel);
    void LostFocus(clsMaskHor* m);
    void GotFocus(clsMaskHor* m);
    void Change(clsMaskHor* m);
    void cmdClickEliminar(clsMaskHor* m);

private:
    std::vector<clsMaskHor*> items_;
    int foco_ = 0;
};
