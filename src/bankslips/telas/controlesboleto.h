#pragma once
// What the slip screens build and do alike.

#include "bankslips/contaboleto.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velkor {

namespace relatorio {
class Relatorio;
}

class TFrmAuxPadrao;
class TZNEdit;

// The member lookup of the contract fields.
constexpr int F2AssociadoBoleto = 8;

// The slip accounts of the list in the combo; the list's first row is the
// staff member's cash account and is never offered.
void PreencheContasBoleto(QComboBox *combo, const QList<TInfoCta> &contas);
// A read-only box.
QLineEdit *CampoLeituraBoleto(QWidget *pai, const QString &nome);
// A button that Enter does not press, with its hint.
QPushButton *BotaoBoleto(QWidget *pai, const QString &texto, const QString &nome, const QString &dica);

// The window title of the application, modal, and the title panel; the
// body's layout is returned for the rest.
QVBoxLayout *IniciaTelaBoleto(TFrmAuxPadrao *tela, const QString &nome, const QString &titulo);

// The contract field ("edAssociado", digits only), its lookup button
// ("btConAssociado") and the name found ("edNomeAssociado"), in one row.
struct CampoAssociadoBoleto {
    TZNEdit *contrato;
    QPushButton *consulta;
    QLineEdit *nome;
    QHBoxLayout *linha;
};
CampoAssociadoBoleto CriaCampoAssociadoBoleto(QWidget *pai, const QString &dicaConsulta);

// The work with the button disabled and the wait window up; both come back
// whatever happens.
void AguardandoBoleto(QPushButton *botao, int aguarde, const std::function<void()> &trabalho);

// A column of the slip screens' printed lists: its place and width (mm), its
// title, the data field it shows and whether it is an amount (to the right).
struct ColunaListaBoleto {
    double x, l;
    const char *titulo, *campo;
    bool direita;
};
// The bold column titles over a rule, and one detail line of the fields.
void ColunasListaBoleto(relatorio::Relatorio &r, double largura, std::initializer_list<ColunaListaBoleto> colunas);

}  // namespace velkor
