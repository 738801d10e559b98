#include "platform/LimiteTexto.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

void LimitarTexto(QPlainTextEdit* caja, int maximo) {
    QTextDocument* doc = caja->document();
    QObject::connect(doc, &QTextDocument::contentsChange, caja,
                     [caja, doc, maximo](int pos, int, int anadidos) {
                         // Typed or pasted text only: the program's own setPlainText
                         // runs without the box having the keyboard.
                         if (!caja->hasFocus() || anadidos <= 0) return;
                         const int largo = doc->characterCount() - 1; // the closing paragraph mark
                         const int sobra = largo - maximo;
                         if (sobra <= 0) return;
                         const int quitar = std::min(sobra, anadidos);
                         QTextCursor c(doc);
                         c.setPosition(pos + anadidos - quitar);
                         c.setPosition(pos + anadidos, QTextCursor::KeepAnchor);
                         c.removeSelectedText();
                         QTextCursor fin = caja->textCursor();
                         fin.setPosition(pos + anadidos - quitar);
                         caja->setTextCursor(fin);
                     });
}
