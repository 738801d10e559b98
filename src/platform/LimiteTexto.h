#pragma once

class QPlainTextEdit;

// The most characters a text box of several lines takes while the user types
// or pastes, as a one-line box's maximum length does: what would pass the
// limit is not entered (a paste keeps the part that fits). Text set by the
// program is not cut.
void LimitarTexto(QPlainTextEdit* caja, int maximo);
