#include "members/telas/saidascampo.h"

#include "core/components/comportamento.h"

#include <QFocusEvent>
#include <QWidget>

namespace velkor {

void SaidasCampo::liga(QWidget *campo, std::function<void()> saida)
{
    m_saidas.insert(campo, std::move(saida));
    campo->installEventFilter(this);
}

bool SaidasCampo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut && SaidaDoUsuario(static_cast<QFocusEvent *>(evento))) {
        const auto i = m_saidas.constFind(objeto);
        if (i != m_saidas.constEnd()) i.value()();
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace velkor
