/*
 * Gathers the values of a medical certificate, has its text built from them and prints it. The
 * chosen kind rules the screen: TipoEscolhido enables the inputs that CamposDoAtestado names for
 * it. On "Gerar", btGravarClick checks the typed values, builds the paragraph from dados(), adds
 * the CID block when the kind takes one and sends both to the printout. No step closes the dialog,
 * so the values stay for the next certificate.
 */
#include "clinic/telas/frmimpatestado.h"

#include "clinic/telas/campocid.h"
#include "clinic/telas/frmimpclinica.h"
#include "clinic/telas/saidadocumento.h"
#include "core/base/locale.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znhora.h"
#include "core/forms/apresenta.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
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
    const auto campo = [&](const QString &nome, const QString &rotulo) {
        auto *e = new QLineEdit(corpo);
        e->setObjectName(nome);
        form->addRow(rotulo, e);
        return e;
    };
    cbTipo = new QComboBox(corpo);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The position in this list is cast straight to TipoAtestado, here and in dados(), so the
    // texts must keep the order of that enumeration's values.
    cbTipo->addItems(TiposAtestado());
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    edHrInicial = CriaHora(corpo, QStringLiteral("edHrInicial"));
    form->addRow(RotuloHoraInicialAtestado, edHrInicial);
    edHrFinal = CriaHora(corpo, QStringLiteral("edHrFinal"));
    form->addRow(RotuloHoraFinalAtestado, edHrFinal);
    edAcompanhante = campo(QStringLiteral("edAcompanhante"), QStringLiteral("Acompanhante"));
    ForcaMaiusculas(edAcompanhante);
    edFins = campo(QStringLiteral("edFins"), QStringLiteral("para fins"));
    edFins->setText(QStringLiteral("trabalhistas"));
    // Turns what is typed into lower case: "Escolares" becomes "escolares". textEdited is raised
    // by the user's typing and not by setText, so the correction does not call itself. The
    // comparison avoids rewriting text already in lower case, which would throw the cursor to the
    // end on every key.
    connect(edFins, &QLineEdit::textEdited, edFins, [this](const QString &t) {
        if (t != t.toLower()) edFins->setText(t.toLower());
    });
    edTQtdeDias = new QSpinBox(corpo);
    edTQtdeDias->setObjectName(QStringLiteral("edTQtdeDias"));
    edTQtdeDias->setRange(1, 999);
    form->addRow(QStringLiteral("Qtde de dias"), edTQtdeDias);
    edTAPartir = CriaData(corpo, QStringLiteral("edTAPartir"));
    form->addRow(QStringLiteral("A Partir"), edTAPartir);
    edTAPartir->setText(formataData(TData::Hoje()));
    edTCid = new TCampoCid(corpo);
    form->addRow(QStringLiteral("CID"), edTCid);
    cbImpressora = new QComboBox(corpo);
    cbImprime = new QComboBox(corpo);
    PreparaSaida(cbImpressora, cbImprime);
    // Named after PreparaSaida has run, so this is the name that stays.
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
    // The first destination, index 0, needs no printer and disables the list; any other index
    // enables it again.
    connect(cbImprime, &QComboBox::currentIndexChanged, this,
            [this](int i) { cbImpressora->setEnabled(i != 0); });
    connect(edTCid, &TCampoCid::escolhido, cbImpressora, [this] { cbImpressora->setFocus(); });
    connect(btGravar, &QPushButton::clicked, this, &TFrmImpAtestado::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmImpAtestado::reject);
    // The list was filled before the signal was connected, so its first selection went unnoticed.
    // This call sets the inputs for the kind shown at opening.
    TipoEscolhido();
}

// Only enables and disables; a value typed for one kind stays in its field when another is chosen
// and is there again on coming back.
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

// Reads the inputs without looking at whether they are enabled, so "trabalhistas" is handed over
// even for a kind without a purpose. The kind goes along in d.tipo, and values it does not use
// must not be taken as chosen by the doctor.
DadosAtestado TFrmImpAtestado::dados() const
{
    DadosAtestado d;
    d.tipo = TipoAtestado(cbTipo->currentIndex());
    d.paciente = m_paciente;
    d.dias = edTQtdeDias->text();
    d.aPartir = edTAPartir->data();
    d.horaInicial = edHrInicial->displayText();
    d.horaFinal = edHrFinal->displayText();
    d.fins = edFins->text();
    d.acompanhante = edAcompanhante->text();
    return d;
}

bool TFrmImpAtestado::btGravarClick()
{
    // A date or hour its field refuses is named before the certificate is judged.
    if (!ConfereValores(this)) return false;
    QString texto;
    // TextoAtestado fills texto and reports its judgement in one call; a refusal is shown by
    // Apresenta and ends here, leaving mmAtestado with the previous certificate.
    if (!Apresenta(TextoAtestado(dados(), texto), this)) return false;
    // Comes before descricao() is read below, so that the description taken goes with the code now
    // in the field.
    edTCid->MostraDescricao();
    // A disabled field may still hold a code typed for an earlier kind. Testing isEnabled() keeps
    // that diagnosis off a certificate that does not take one.
    const QStringList cid =
        edTCid->isEnabled() ? BlocoCidAtestado(edTCid->codigo(), edTCid->descricao()) : QStringList();
    // The block starts on its own line: two CID lines give the paragraph, a line break, then both
    // lines. With no block there is no trailing break. The printout does not read this memo; it
    // receives the paragraph and the block separately.
    mmAtestado->setPlainText(texto + (cid.isEmpty() ? QString() : QStringLiteral("\n") + cid.join(u'\n')));
    return ImprimeAtestado(this, texto, cid, SaidaEscolhida(cbImpressora, cbImprime));
}

}  // namespace velkor
