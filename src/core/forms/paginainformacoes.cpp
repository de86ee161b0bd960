#include "core/forms/paginainformacoes.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>

namespace velkor {

QList<QLabel *> PaginaInformacoes(QTabWidget *detalhe, const QStringList &rotulos)
{
    auto *pagina = new QWidget(detalhe);
    auto *form = new QFormLayout(pagina);
    QList<QLabel *> r;
    for (const QString &rotulo : rotulos) {
        r << new QLabel(pagina);
        form->addRow(rotulo, r.back());
    }
    detalhe->addTab(pagina, QStringLiteral("Informações complementares"));
    return r;
}

}  // namespace velkor
