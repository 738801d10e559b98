#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QLineEdit;
class QToolButton;

// One time range typed as a row: a "from" box and a "to" box (hh:mm), the
// separator between them, the selection arrow in front, and behind them the
// delete button and the red "Tramo incorrecto" shown while the row holds an
// incorrect range. The row checks nothing itself: it keeps its texts and the
// range in minutes (Inner1, Inner2) that its validator writes.
class KVmaskHor : public QWidget {
    Q_OBJECT
public:
    explicit KVmaskHor(QWidget* parent = nullptr);

    QString Text1() const;
    void setText1(const QString& t);
    QString Text2() const;
    void setText2(const QString& t);
    int Inner1() const { return inner1_; }
    void setInner1(int v) { inner1_ = v; }
    int Inner2() const { return inner2_; }
    void setInner2(int v) { inner2_ = v; }
    int indice() const { return indice_; }
    void setIndice(int v) { indice_ = v; }
    bool Borrador() const { return borrador_; }
    void setBorrador(bool v);
    bool Selector() const { return selector_; }
    void setSelector(bool v);
    QString Caption() const;
    void setCaption(const QString& t);
    bool SelecAlEntrar() const { return selecAlEntrar_; }
    void setSelecAlEntrar(bool v) { selecAlEntrar_ = v; }
    // Back colour of a box while it has the focus (program colour value).
    int ColorFoco() const { return colorFoco_; }
    void setColorFoco(int c) { colorFoco_ = c; }
    // Back colour of both boxes; read from the "from" box.
    int BackColor() const { return backColor_; }
    void setBackColor(int c);
    int ForeColor1() const { return foreColor1_; }
    void setForeColor1(int c);
    int ForeColor2() const { return foreColor2_; }
    void setForeColor2(int c);
    // Moving on to the next control when the "to" box is full.
    bool AutoTab() const { return autoTab_; }
    void setAutoTab(bool v) { autoTab_ = v; }
    // The mask of both boxes: "#" a digit, any other character fixed.
    QString Mask() const { return mask_; }
    void setMask(const QString& m);
    // The display format of both boxes ("hh:mm").
    QString Format() const { return format_; }
    void setFormat(const QString& f) { format_ = f; }
    // The character shown in the empty places of the mask.
    QString PromptChar() const { return promptChar_; }
    void setPromptChar(const QString& c);
    // Whether Text1 and Text2 keep the prompt characters of empty places.
    bool PromptInclude() const { return promptInclude_; }
    void setPromptInclude(bool v) { promptInclude_ = v; }
    // Back colour of the separator between the boxes.
    int LblBackColor() const { return lblBackColor_; }
    void setLblBackColor(int c);

    QLineEdit* cajaDesde() const { return desde_; }
    QLineEdit* cajaHasta() const { return hasta_; }
    QToolButton* botonEliminar() const { return eliminar_; }
    QLabel* etiquetaError() const { return error_; }
    QLabel* flecha() const { return flecha_; }
    // True when the widget has the focus in one of its boxes.
    bool contieneFoco() const;
    // The box that had the focus last (the "from" box until one had it).
    QLineEdit* ultimaCaja() const { return ultimaCaja_; }
    // Both boxes without a typed digit.
    bool vacia() const;

signals:
    void cmdEliminarClick();
    void Change();
    // The focus entered the row, or left it for a widget outside it (told
    // as the focus moves, with the widget that gets it and why).
    void entraFoco();
    void saleFoco(QWidget* nuevo, Qt::FocusReason razon);
    // A key in either box or on the row itself. A key code or character the
    // receiver sets to 0 does not reach the box.
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    // The pointer over the row, its labels or its delete button (not over
    // the boxes), in the coordinates of the part under it.
    void MouseMove(int button, int shift, double x, double y);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void pintarCaja(QLineEdit* caja, int fondo, int texto);
    void ponerMascara();
    // Raises the key events; true when the receiver swallowed the key.
    bool teclaAbajo(QKeyEvent* e);
    bool teclaArriba(QKeyEvent* e);
    void ratonMovido(QMouseEvent* e);
    QLabel* flecha_;
    QLineEdit* desde_;
    QLabel* separador_;
    QLineEdit* hasta_;
    QToolButton* eliminar_;
    QLabel* error_;
    QLineEdit* ultimaCaja_;
    int inner1_ = 0, inner2_ = 0, indice_ = 0;
    bool borrador_ = false, selector_ = false, selecAlEntrar_ = true, autoTab_ = true;
    int colorFoco_ = 0xFFFFFF, backColor_ = 0xFFFFFF, foreColor1_ = 0, foreColor2_ = 0;
    // The row's own background, which a box takes back when it loses the focus.
    int fondoPropio_ = 0xFFFFFF;
    int lblBackColor_ = 0xFFFFFF;
    QString mask_ = QStringLiteral("##:##"), format_ = QStringLiteral("hh:mm"), promptChar_ = QStringLiteral("#");
    bool promptInclude_ = true;
};
