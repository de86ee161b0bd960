#pragma once
// The purple title band at the top of the program's small windows.

#include <QString>

class QWidget;
class QLabel;

namespace velkor {

// A band in the title colour with the text in white bold; the label is named "Label1".
QWidget *CriaTituloPainel(const QString &texto, QWidget *parent, const QString &icone = QString());
// The label of a band made above.
QLabel *RotuloTituloPainel(QWidget *painel);

}  // namespace velkor
