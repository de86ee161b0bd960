/*
 * Lets the user type a CID code or pick one in the lookup and shows the matching description
 * beside it. Both ways end in MostraDescricao, which reads the normalised code and keeps the
 * description for the owner of the field.
 */
#include "clinic/telas/campocid.h"

#include "clinic/tabelacid.h"
#include "clinic/telas/frmconcid.h"
#include "core/components/funcoescomponentes.h"
#include "core/database/dm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velkor {

std::function<void(TFrmConCid &)> TCampoCid::ExibeConsulta = [](TFrmConCid &d) { d.exec(); };

TCampoCid::TCampoCid(QWidget *parent) : QWidget(parent)
{
    edCid = new QLineEdit(this);
    edCid->setObjectName(QStringLiteral("edCid"));
    edCid->setMaxLength(4);
    edCid->setMaximumWidth(70);
    ForcaMaiusculas(edCid);
    // Lets eventFilter see F2 while the focus is in the edit.
    edCid->installEventFilter(this);
    btConsulta = new QPushButton(QStringLiteral("..."), this);
    btConsulta->setObjectName(QStringLiteral("btConsultaCid"));
    btConsulta->setToolTip(QStringLiteral("Consulta Cid."));
    edCidDesc = new QLabel(this);
    edCidDesc->setObjectName(QStringLiteral("edCidDesc"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(edCid);
    l->addWidget(btConsulta);
    l->addWidget(edCidDesc, 1);
    connect(btConsulta, &QPushButton::clicked, this, &TCampoCid::Consulta);
    connect(edCid, &QLineEdit::editingFinished, this, &TCampoCid::MostraDescricao);
}

QString TCampoCid::codigo() const
{
    // Spaces and case do not matter: " j45" is read as "J45".
    return edCid->text().trimmed().toUpper();
}

void TCampoCid::Consulta()
{
    TFrmConCid consulta(this);
    ExibeConsulta(consulta);
    // An empty code means nothing was chosen, so the typed text stays and escolhido is not
    // emitted.
    if (consulta.sCodCid.isEmpty()) return;
    edCid->setText(consulta.sCodCid);
    // setText does not emit editingFinished, so the description is refreshed by hand, before
    // escolhido tells others about the choice.
    MostraDescricao();
    emit escolhido();
}

void TCampoCid::MostraDescricao()
{
    // A blank field and an unknown code both leave m_descricao empty; only the label tells them
    // apart.
    m_descricao = codigo().isEmpty() ? QString() : DescricaoCid(Dm(), codigo());
    edCidDesc->setText(codigo().isEmpty() ? QString() : m_descricao.isEmpty() ? CidNaoEncontrado : m_descricao);
}

bool TCampoCid::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edCid && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        Consulta();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace velkor
