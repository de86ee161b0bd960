/*
 * Composes and sends one e-mail from a small modal dialog. The constructor builds the fields and
 * keeps Enviar disabled until there is a recipient; the caller may fill the fields before showing
 * it. A click turns the fields into a MensagemEmail through MontaEmailDialogo, sends it with the
 * account held by the dialog, and lets InformaEnvioEmail report the result. That report's return
 * value decides whether the dialog is accepted or rejected.
 */
#include "admin/telas/frmemail.h"

#include "admin/telas/campos.h"
#include "core/components/funcoescomponentes.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

// Blank CC, CCo and attachment entries are left out instead of being added as empty strings, while
// the recipient is added in any case. Several addresses typed in one field stay a single list
// entry, because nothing is split here.
MensagemEmail MontaEmailDialogo(const QString &para, const QString &cc, const QString &cco, const QString &assunto,
                                const QString &texto, const QStringList &anexos)
{
    MensagemEmail m;
    // Only the recipient is lowered; the two copy fields keep their case and lose just the outer
    // spaces.
    m.para = {para.trimmed().toLower()};
    if (!cc.trimmed().isEmpty()) m.copia << cc.trimmed();
    // A blind copy: the service keeps it to the envelope.
    if (!cco.trimmed().isEmpty()) m.copiaOculta << cco.trimmed();
    m.assunto = assunto;
    m.texto = texto;
    for (const QString &a : anexos)
        if (!a.trimmed().isEmpty()) m.anexos << a.trimmed();
    return m;
}

// The detailed cause goes to the log only, and the user sees a general sentence. The return value
// repeats r.enviado for the caller to act on.
bool InformaEnvioEmail(const ResultadoEmail &r)
{
    if (!r.enviado) {
        GravaLogErro(r.erro, QString(), QStringLiteral("FrmEmail"));
        Mensagem(QStringLiteral("Falha no envio de e-mail."), MsgInformacao);
        return false;
    }
    Mensagem(QStringLiteral("E-Mail enviado com sucesso."), MsgInformacao);
    return true;
}

// The account is copied into m_conta, so the caller's object need not outlive the constructor.
TFrmEmail::TFrmEmail(QWidget *owner, const ContaEmail &conta) : TDialogoPadrao(owner), m_conta(conta)
{
    setObjectName(QStringLiteral("FrmEmail"));
    setWindowTitle(constantes::TituloSistema);
    // CustomizeWindowHint with only the title hint leaves a title bar without a close button, so
    // the mouse leaves the dialog through its own buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *pnTopo = new QWidget(corpo);
    pnTopo->setObjectName(QStringLiteral("pnTopoCaption"));
    auto *lbTopo = new QLabel(QStringLiteral("ZN4 - Mail"), pnTopo);
    lbTopo->setObjectName(QStringLiteral("lbTopoCaption"));
    (new QHBoxLayout(pnTopo))->addWidget(lbTopo);

    const auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(corpo);
        e->setObjectName(QString::fromLatin1(nome));
        ForcaMaiusculas(e);
        return e;
    };
    edtPara = edit("edtPara");
    edtCC = edit("edtCC");
    edtCCO = edit("edtCCO");
    edtAssunto = edit("edtAssunto");
    mmMensagem = new QPlainTextEdit(corpo);
    mmMensagem->setObjectName(QStringLiteral("mmMensagem"));
    // Tab moves on to the next control here instead of being typed into the message.
    mmMensagem->setTabChangesFocus(true);
    mmAnexos = new QPlainTextEdit(corpo);
    mmAnexos->setObjectName(QStringLiteral("mmAnexos"));
    // Disabled for the user; the attachment paths are put in by code, one to a line.
    mmAnexos->setEnabled(false);
    mmAnexos->setMaximumHeight(60);

    btGravar = AdicionaBotao(QStringLiteral("&Enviar"), QStringLiteral("btGravar"), QStringLiteral("Confirmar envio."));
    btGravar->setEnabled(false);
    btCancelar = AdicionaBotao(QStringLiteral("&Sair"), QStringLiteral("btCancelar"), QStringLiteral("Cancelar envio."));
    DefineTeclas(nullptr, btCancelar, true);

    pnAviso = new QWidget(corpo);
    pnAviso->setObjectName(QStringLiteral("pnAviso"));
    lblStatus = new QLabel(pnAviso);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    (new QHBoxLayout(pnAviso))->addWidget(lblStatus);
    pnAviso->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Para"), edtPara);
    form->addRow(QStringLiteral("CC"), edtCC);
    form->addRow(QStringLiteral("CCo"), edtCCO);
    form->addRow(QStringLiteral("Assunto"), edtAssunto);
    form->addRow(QStringLiteral("Texto"), mmMensagem);
    form->addRow(QString(), mmAnexos);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnTopo);
    layout->addLayout(form);
    layout->addWidget(pnAviso);
    FormataFormulario(this);

    // textChanged also fires for setText, so a recipient filled in by the caller enables Enviar
    // just as typing does.
    connect(edtPara, &QLineEdit::textChanged, this,
            [this](const QString &t) { btGravar->setEnabled(!t.isEmpty()); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmEmail::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmEmail::btGravarClick()
{
    btGravar->setEnabled(false);
    lblStatus->setText(QStringLiteral("Enviando email, por favor aguarde . . ."));
    pnAviso->show();
    // The send below holds the event loop, so the notice has to be painted at once or it might not
    // appear until the send is over.
    pnAviso->repaint();
    // The attachments are cut at each line break: "a.pdf", an empty line and "b.pdf" give three
    // pieces, of which MontaEmailDialogo keeps two.
    const MensagemEmail m =
        MontaEmailDialogo(edtPara->text(), edtCC->text(), edtCCO->text(), edtAssunto->text(),
                          mmMensagem->toPlainText(), mmAnexos->toPlainText().split(u'\n'));
    const ResultadoEmail r = EnviaEmail(m_conta, m);
    // The notice goes away before the message box opens, so "por favor aguarde" does not stand
    // behind the result.
    pnAviso->hide();
    const bool enviado = InformaEnvioEmail(r);
    // Sent or not, the dialog closes; nothing is retried.
    enviado ? accept() : reject();
}

}  // namespace velkor
