/*
 * Builds a tab of captions and empty labels and, for a list, keeps the labels in step with the
 * grid's current row. The list version splits its pairs into captions and field names and has the
 * first function build the page; label i and field i belong together from then on.
 */
#include "core/forms/paginainformacoes.h"

#include "core/components/znstg.h"
#include "core/forms/frmpadrao.h"

#include <QFormLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace velkor {

QList<QLabel *> PaginaInformacoes(QTabWidget *detalhe, const QStringList &rotulos, const QString &titulo)
{
    auto *pagina = new QWidget(detalhe);
    auto *form = new QFormLayout(pagina);
    QList<QLabel *> r;
    for (const QString &rotulo : rotulos) {
        r << new QLabel(pagina);
        form->addRow(rotulo, r.back());
    }
    detalhe->addTab(pagina, titulo);
    return r;
}

QList<QLabel *> PaginaInformacoes(TFrmPadrao &lista, const std::vector<std::pair<QString, QString>> &rotulosCampos,
                                  const QString &titulo)
{
    QStringList rotulos, campos;
    for (const auto &[rotulo, campo] : rotulosCampos) {
        rotulos << rotulo;
        campos << campo;
    }
    lista.btDetalhe->setVisible(true);
    const QList<QLabel *> l = PaginaInformacoes(lista.pcDetalhe, rotulos, titulo);
    // The selection model is taken once, here, so the grid needs its model beforehand. Setting
    // another model later gives the grid a new selection model, and the labels stop following.
    // With no current row they go blank.
    QObject::connect(lista.dbResultado->selectionModel(), &QItemSelectionModel::currentChanged, &lista,
                     [&lista, l, campos](const QModelIndex &atual) {
                         for (int i = 0; i < l.size(); ++i)
                             l[i]->setText(atual.isValid() ? lista.valor(atual.row(), campos[i]) : QString());
                     });
    return l;
}

void GuardaRotulos(const QList<QLabel *> &rotulos, std::initializer_list<QLabel **> membros)
{
    int i = 0;
    // value gives nullptr when there are fewer labels than members.
    for (QLabel **membro : membros) *membro = rotulos.value(i++);
}

}  // namespace velkor
