#pragma once
// The controls the slip screens build alike.

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace velkor {

// The member lookup of the contract fields.
constexpr int F2AssociadoBoleto = 8;

// A read-only box.
QLineEdit *CampoLeituraBoleto(QWidget *pai, const QString &nome);
// A button that Enter does not press, with its hint.
QPushButton *BotaoBoleto(QWidget *pai, const QString &texto, const QString &nome, const QString &dica);

}  // namespace velkor
