/*
 * Asks an outside service for the name registered to a CPF, with a captcha typed by the user as
 * the key to the query. AtualizaCaptcha must bring an image before btConsultarClick has anything
 * useful to send. The CPF and birth date come from the caller, and the name goes straight into the
 * caller's line edit before the dialog is accepted.
 */
#include "members/telas/frmconsultacpf.h"

#include "core/base/mensagem.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "members/consultacpf.h"
#include "core/base/textos.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace velkor {

TFrmConsultaCPF::TFrmConsultaCPF(QWidget *owner, QLineEdit *edResp, const QString &dtNasc, const QString &cpf)
    : TDialogoPadrao(owner), tEdResp(edResp), sDtNasc(dtNasc)
{
    setObjectName(QStringLiteral("FrmConsultaCPF"));
    setWindowTitle(QStringLiteral("Consulta CPF"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto *g = new QGridLayout(corpo);
    EditCNPJ = CriaEdit(corpo, QStringLiteral("EditCNPJ"));
    EditCNPJ->setText(cpf);
    EditCNPJ->setReadOnly(true);
    EditCaptcha = CriaEdit(corpo, QStringLiteral("EditCaptcha"), 20, true);
    Image1 = new QLabel(corpo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(200, 60);
    lbAtualizar = new QLabel(QStringLiteral("<a href=\"#\">Atualizar Captcha</a>"), corpo);
    LinhaNaGrade(g, 0, {{QStringLiteral("CPF"), EditCNPJ}});
    g->addWidget(Image1, 1, 1);
    g->addWidget(lbAtualizar, 1, 2);
    LinhaNaGrade(g, 2, {{QStringLiteral("Captcha"), EditCaptcha}});
    btConsultar = AdicionaBotao(QStringLiteral("Consultar"), QStringLiteral("btConsultar"), QString());
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QString());
    DefineTeclas(nullptr, btSair, false);
    connect(btConsultar, &QPushButton::clicked, this, &TFrmConsultaCPF::btConsultarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbAtualizar, &QLabel::linkActivated, this, &TFrmConsultaCPF::AtualizaCaptcha);
    // The first captcha is fetched from the event loop, so the constructor returns without waiting
    // for it.
    QTimer::singleShot(100, this, &TFrmConsultaCPF::AtualizaCaptcha);
}

void TFrmConsultaCPF::AtualizaCaptcha()
{
    QString erro;
    const QByteArray imagem = CaptchaConsultaCpf(&erro);
    QPixmap p;
    // Bytes that arrive but do not decode as an image leave erro empty, hence the fallback text.
    // Either failure keeps the previous image and the typed text.
    if (imagem.isEmpty() || !p.loadFromData(imagem)) {
        Mensagem(erro.isEmpty() ? QStringLiteral("O captcha recebido não pôde ser mostrado.") : erro, MsgAlerta);
        return;
    }
    Image1->setPixmap(p);
    EditCaptcha->clear();
    EditCaptcha->setFocus();
}

void TFrmConsultaCPF::btConsultarClick()
{
    if (EditCaptcha->text().trimmed().isEmpty()) {
        Mensagem(QStringLiteral("É necessário digitar o captcha."), MsgInformacao);
        EditCaptcha->setFocus();
        return;
    }
    const ResultadoConsultaCpf r = ConsultaCpf(EditCNPJ->text(), sDtNasc, EditCaptcha->text().trimmed());
    // An empty name is the sign of failure. The dialog then stays open for another try, and the
    // caller's field is untouched.
    if (r.nome.isEmpty()) {
        Mensagem(r.erro, MsgAlerta);
        return;
    }
    if (tEdResp) tEdResp->setText(EmMaiusculas(r.nome));
    accept();
}

}  // namespace velkor
