/*
 * Tells a report screen whether it has rows to show, and warns the user when there are none.
 */
#include "reports/telas/avisorelatorio.h"

#include "core/base/mensagem.h"

#include <QWidget>

namespace velkor {

bool TemLinhasOuAvisa(int linhas, const QString &mensagem, QWidget *foco)
{
    if (linhas > 0) return true;
    Mensagem(mensagem, MsgInformacao);
    if (foco) foco->setFocus();
    return false;
}

}  // namespace velkor
