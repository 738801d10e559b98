/*
 * Builds a password line edit owned by `padre`; 42 is the asterisk's character code.
 */
#include "companyfiles/CampoClave.h"

#include <QLineEdit>

QLineEdit* nuevoCampoClave(QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    return e;
}
