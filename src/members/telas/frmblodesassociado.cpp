/*
 * Asks for the reason of a block or unblock and records it. One action code, kept in m_acao, picks
 * the title, the icon, the question and what GravaBloqueio is told to do; the reason must hold
 * more than blanks before OK does anything. The caller can read the result from sConfirmou or from
 * the dialog's return value.
 */
#include "members/telas/frmblodesassociado.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "members/situacaocontrato.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velkor {

TFrmBloDesAssociado::TFrmBloDesAssociado(QWidget *pformulario, int pAcao, qint64 pCodAssoc, const QString &pNomeAssoc,
                                         const QString &)
    : TDialogoPadrao(pformulario), m_acao(pAcao), m_codigo(pCodAssoc)
{
    setObjectName(QStringLiteral("FrmBloDesAssociado"));
    setWindowTitle(constantes::TituloSistema);
    resize(460, 260);
    // Any code other than Bloquear gets the unblock wording, while m_acao goes to GravaBloqueio
    // unchanged.
    const bool bloqueia = pAcao == Bloquear;
    auto *l = new QVBoxLayout(corpo);
    auto *topo = new QHBoxLayout;
    auto *figura = new QLabel(corpo);
    figura->setPixmap(style()->standardIcon(bloqueia ? QStyle::SP_MessageBoxWarning : QStyle::SP_DialogApplyButton).pixmap(24));
    lbTitulo = new QLabel((bloqueia ? QStringLiteral("Bloquear ") : QStringLiteral("Desbloquear ")) + pNomeAssoc, corpo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    topo->addWidget(figura);
    topo->addWidget(lbTitulo, 1);
    l->addLayout(topo);
    l->addWidget(new QLabel(QStringLiteral("Motivo"), corpo));
    edObservacao = new QPlainTextEdit(corpo);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    l->addWidget(edObservacao, 1);
    btOk = AdicionaBotao(QStringLiteral("OK"), QStringLiteral("btOk"), QString());
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QString());
    // The box starts empty and textChanged has not fired yet, so the button has to be disabled by
    // hand.
    btOk->setEnabled(false);
    DefineTeclas(btOk, btSair, false);
    connect(edObservacao, &QPlainTextEdit::textChanged, this,
            [this] { btOk->setEnabled(!edObservacao->toPlainText().trimmed().isEmpty()); });
    connect(btOk, &QPushButton::clicked, this, &TFrmBloDesAssociado::btOkClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmBloDesAssociado::btOkClick()
{
    // Checked again because the slot is public and can be called without the button.
    if (edObservacao->toPlainText().trimmed().isEmpty()) return;
    if (!Pergunta(m_acao == Bloquear ? QStringLiteral("Confirma bloqueio do associado ?")
                                     : QStringLiteral("Confirma desbloqueio do associado ?")))
        return;
    const Desfecho d = GravaBloqueio(Dm(), m_codigo, m_acao, edObservacao->toPlainText(), objectName());
    // Stays false on failure; the dialog then remains open with the reason as typed, and OK can be
    // tried again.
    sConfirmou = d.ok();
    Apresenta(d, this);
    if (sConfirmou) accept();
}

}  // namespace velkor
