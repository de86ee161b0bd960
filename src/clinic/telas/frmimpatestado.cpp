#include "clinic/telas/frmimpatestado.h"

#include "clinic/telas/campocid.h"
#include "clinic/telas/frmimpclinica.h"
#include "clinic/telas/saidadocumento.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/funcoescomponentes.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velkor {

TFrmImpAtestado::TFrmImpAtestado(QWidget *owner, const QString &paciente) : TFrmAuxPadrao(owner), m_paciente(paciente)
{
    setObjectName(QStringLiteral("FrmImpAtestado"));
    setWindowTitle(constantes::TituloSistema);
    auto *layout = new QVBoxLayout(corpo);
    layout->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Atestados")));
    auto *form = new QFormLayout;
    layout->addLayout(form);
    const auto campo = [&](const QString &nome, const QString &rotulo, const QString &mascara = {}) {
        auto *e = new QLineEdit(corpo);
        e->setObjectName(nome);
        if (!mascara.isEmpty()) e->setInputMask(mascara);
        form->addRow(rotulo, e);
        return e;
    };
    cbTipo = new QComboBox(corpo);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems(TiposAtestado());
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    edHrInicial = campo(QStringLiteral("edHrInicial"), QStringLiteral("Hora Inicial"), QStringLiteral("99:99"));
    edHrFinal = campo(QStringLiteral("edHrFinal"), QStringLiteral("até"), QStringLiteral("99:99"));
    edAcompanhante = campo(QStringLiteral("edAcompanhante"), QStringLiteral("Acompanhante"));
    ForcaMaiusculas(edAcompanhante);
    edFins = campo(QStringLiteral("edFins"), QStringLiteral("para fins"));
    edFins->setText(QStringLiteral("trabalhistas"));
    connect(edFins, &QLineEdit::textEdited, edFins, [this](const QString &t) {
        if (t != t.toLower()) edFins->setText(t.toLower());
    });
    edTQtdeDias = new QSpinBox(corpo);
    edTQtdeDias->setObjectName(QStringLiteral("edTQtdeDias"));
    edTQtdeDias->setRange(1, 999);
    form->addRow(QStringLiteral("Qtde de dias"), edTQtdeDias);
    edTAPartir = campo(QStringLiteral("edTAPartir"), QStringLiteral("A Partir"), QStringLiteral("99/99/9999"));
    edTAPartir->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edTCid = new TCampoCid(corpo);
    form->addRow(QStringLiteral("CID"), edTCid);
    cbImpressora = new QComboBox(corpo);
    cbImprime = new QComboBox(corpo);
    PreparaSaida(cbImpressora, cbImprime);
    cbImprime->setObjectName(QStringLiteral("cbImprime"));
    form->addRow(QStringLiteral("Selecione a impressora"), cbImpressora);
    form->addRow(QStringLiteral("Gerar"), cbImprime);
    mmAtestado = new QPlainTextEdit(corpo);
    mmAtestado->setObjectName(QStringLiteral("mmAtestado"));
    mmAtestado->setReadOnly(true);
    mmAtestado->hide();
    btGravar->setText(QStringLiteral("&Gerar"));
    btGravar->setToolTip(QStringLiteral("Gerar atestado."));
    btCancelar->setToolTip(QStringLiteral("Sair da tela de atestado."));
    resize(520, 420);
    connect(cbTipo, &QComboBox::currentIndexChanged, this, &TFrmImpAtestado::TipoEscolhido);
    connect(cbImprime, &QComboBox::currentIndexChanged, this,
            [this](int i) { cbImpressora->setEnabled(i != 0); });
    connect(edTCid, &TCampoCid::escolhido, cbImpressora, [this] { cbImpressora->setFocus(); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmImpAtestado::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmImpAtestado::reject);
    TipoEscolhido();
}

void TFrmImpAtestado::TipoEscolhido()
{
    const CamposAtestado c = CamposDoAtestado(TipoAtestado(cbTipo->currentIndex()));
    edTQtdeDias->setEnabled(c.dias);
    edTAPartir->setEnabled(c.dias);
    edHrInicial->setEnabled(c.horas);
    edHrFinal->setEnabled(c.horas);
    edFins->setEnabled(c.fins);
    edAcompanhante->setEnabled(c.acompanhante);
    edTCid->setEnabled(c.cid);
}

DadosAtestado TFrmImpAtestado::dados() const
{
    DadosAtestado d;
    d.tipo = TipoAtestado(cbTipo->currentIndex());
    d.paciente = m_paciente;
    d.dias = edTQtdeDias->text();
    d.aPartir = QDate::fromString(edTAPartir->text(), QStringLiteral("dd/MM/yyyy"));
    d.horaInicial = edHrInicial->text();
    d.horaFinal = edHrFinal->text();
    d.fins = edFins->text();
    d.acompanhante = edAcompanhante->text();
    return d;
}

bool TFrmImpAtestado::btGravarClick()
{
    QString texto;
    const Desfecho d = TextoAtestado(dados(), texto);
    if (!d.ok()) {
        Mensagem(d.texto, d.caixa);
        (d.texto == DataInicioInvalida ? static_cast<QWidget *>(edTAPartir) : edTQtdeDias)->setFocus();
        return false;
    }
    edTCid->MostraDescricao();
    const QStringList cid =
        edTCid->isEnabled() ? BlocoCidAtestado(edTCid->codigo(), edTCid->descricao()) : QStringList();
    mmAtestado->setPlainText(texto + (cid.isEmpty() ? QString() : QStringLiteral("\n") + cid.join(u'\n')));
    return ImprimeAtestado(this, texto, cid, SaidaEscolhida(cbImpressora, cbImprime));
}

}  // namespace velkor
