#include "bankslips/telas/controlesboleto.h"

#include "core/components/funcoescomponentes.h"

#include <QLineEdit>
#include <QPushButton>

namespace velkor {

QLineEdit *CampoLeituraBoleto(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    SomenteLeitura(e);
    return e;
}

QPushButton *BotaoBoleto(QWidget *pai, const QString &texto, const QString &nome, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

}  // namespace velkor
