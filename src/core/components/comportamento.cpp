#include "core/components/comportamento.h"

#include "core/money.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include <algorithm>

namespace velkor {

QString FormataDecimal(const QString &texto, int casas)
{
    casas = std::clamp(casas, 0, 6);
    QString t = texto;
    t.remove(u'.');
    const auto unidades = decimal_detail::parse(t, casas, true);
    if (!unidades) return casas > 0 ? QStringLiteral("0,") + QString(casas, u'0') : QStringLiteral("0");
    return decimal_detail::format(*unidades, casas, true, u',', u'.');
}

namespace {
bool aceitaTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && w->focusProxy() == nullptr;
}
}  // namespace

void VoltaFoco(QWidget *controle)
{
    QWidget *atual = QApplication::focusWidget();
    if (!atual || atual == controle || atual->window() != controle->window()) {
        controle->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget *w = atual->previousInFocusChain(); w && w != atual; w = w->previousInFocusChain()) {
        if (w->window() == controle->window() && aceitaTab(w)) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
    controle->setFocus(Qt::OtherFocusReason);
}

bool SaidaDoUsuario(const QFocusEvent *evento)
{
    return evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason;
}

}  // namespace velkor
