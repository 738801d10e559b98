#pragma once

class QLineEdit;
class QWidget;

// A password box of the password windows: each typed character shows as "*"
// (not the style's dot) while the box masks its characters.
QLineEdit* nuevoCampoClave(QWidget* padre);
