/*
 * Takes a cash desk through its day with five dialogs: opening, closing or its preview, counting
 * notes and coins, reopening, and closing for another user. All but the counting dialog get their
 * frame from iniciaJanelaCaixa, which has to run before their own fields are added. Opening,
 * closing and reopening call a finance function that returns a Desfecho, and accept the dialog
 * only when Apresenta reports success. The screen for other users just finds the number of the
 * caixa and passes it to the closing dialog, which does the work.
 */
#include "finance/telas/frmcaixadiario.h"

#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/database/listagem.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "core/shell/titulopainel.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

using namespace financeiro;

namespace {
constexpr int F2Colaborador = 5;
constexpr int AguardeFechamento = 50;

// Code and name of the logged-in user: code 7 with the name ANA gives "7 - ANA".
QString usuarioDoCaixa()
{
    const auto &u = sessao().InfoUsuario;
    return QString::number(u.Usr_Codigo) + QStringLiteral(" - ") + u.Usr_Nome;
}

// A caption in its group box with the value below it.
QLabel *valorCaixaEmGrupo(QWidget *pai, QGridLayout *g, int linha, int coluna, const QString &titulo, const QString &nome)
{
    // The label belongs to the group box and the box to pai, so Qt deletes them with the window
    // and the returned pointer is only borrowed. The object name goes on the label, so a search by
    // name finds the value and not the box.
    auto *grupo = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(grupo);
    auto *v = new QLabel(grupo);
    v->setObjectName(nome);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(v);
    g->addWidget(grupo, linha, coluna);
    return v;
}

// Installs the QVBoxLayout on corpo that the constructors fetch again with a cast, so it must be
// called first. It wires btCancelar to close without a question; btGravar is left for each dialog
// to connect.
void iniciaJanelaCaixa(TFrmAuxPadrao *f, const QString &nome, const QString &titulo)
{
    f->setObjectName(nome);
    f->setWindowTitle(constantes::TituloSistema);
    auto *l = new QVBoxLayout(f->corpo);
    l->addWidget(CriaTituloPainel(titulo, f->corpo));
    QObject::connect(f->btCancelar, &QPushButton::clicked, f, &QDialog::reject);
}
}  // namespace

// Opening

TFrmAberturaCaixa::TFrmAberturaCaixa(QWidget *owner) : TFrmAuxPadrao(owner)
{
    iniciaJanelaCaixa(this, QStringLiteral("FrmAberturaCaixa"), QStringLiteral("Abertura de caixa"));
    // Taken once, so the time shown is also the time saved: a dialog opened at 08:00:05 and
    // confirmed ten minutes later still records 08:00:05.
    m_hora = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    auto *g = new QGridLayout;
    // The cast holds because iniciaJanelaCaixa has just put a QVBoxLayout there; another layout
    // type in that helper would break it here and in the other constructors.
    static_cast<QVBoxLayout *>(corpo->layout())->addLayout(g);
    lbData = valorCaixaEmGrupo(corpo, g, 0, 0, QStringLiteral("Data da abertura"), QStringLiteral("lbData"));
    lbHora = valorCaixaEmGrupo(corpo, g, 0, 1, QStringLiteral("Hora da abertura"), QStringLiteral("lbHora"));
    lbSaldo = valorCaixaEmGrupo(corpo, g, 1, 0, QStringLiteral("Saldo"), QStringLiteral("lbSaldo"));
    lbUsuario = valorCaixaEmGrupo(corpo, g, 1, 1, QStringLiteral("Usuário"), QStringLiteral("lbUsuario"));
    lbData->setText(formataData(QDate::currentDate()));
    lbHora->setText(m_hora);
    // Fixed text: a caixa starts at zero here, and no balance is passed to AbreCaixa.
    lbSaldo->setText(QStringLiteral("0,00"));
    lbUsuario->setText(usuarioDoCaixa());
    btGravar->setText(QStringLiteral("Gravar"));
    connect(btGravar, &QPushButton::clicked, this, &TFrmAberturaCaixa::btGravarClick);
}

void TFrmAberturaCaixa::btGravarClick()
{
    // Disabled during the work so that a second opening cannot start should events be processed
    // meanwhile. After a refusal the dialog stays open with the button usable again.
    btGravar->setEnabled(false);
    int codigo = -1;
    const Desfecho d = AbreCaixa(Dm(), sessao().InfoUsuario.Usr_Codigo, QDate::currentDate(), m_hora, &codigo);
    DefineCaixaDaSessao(Dm(), codigo);
    btGravar->setEnabled(true);
    if (Apresenta(d, this)) accept();
}

// Closing and preview

TFrmFechamentoCaixa::TFrmFechamentoCaixa(QWidget *pformulario, const QString &pTptela, int pCodCaixa)
    : TFrmAuxPadrao(pformulario), m_caixa(pCodCaixa), m_fechamento(pTptela == QStringLiteral("F"))
{
    // One class serves both screens, and m_fechamento decides the title and whether saving is
    // possible. The comparison with "F" is exact, so a lower-case "f" gives the preview.
    iniciaJanelaCaixa(this, QStringLiteral("FrmFechamentoCaixa"),
                 m_fechamento ? QStringLiteral("Fechamento de caixa") : QStringLiteral("Prévia de fechamento de caixa"));
    auto *g = new QGridLayout;
    static_cast<QVBoxLayout *>(corpo->layout())->addLayout(g);
    lbData = valorCaixaEmGrupo(corpo, g, 0, 0, QStringLiteral("Data da abertura"), QStringLiteral("lbData"));
    lbHrAbertura = valorCaixaEmGrupo(corpo, g, 0, 1, QStringLiteral("Hora da abertura"), QStringLiteral("lbHrAbertura"));
    lbHrFechamento = valorCaixaEmGrupo(corpo, g, 0, 2, QStringLiteral("Hora do fechamento"), QStringLiteral("lbHrFechamento"));
    lbCDin = valorCaixaEmGrupo(corpo, g, 1, 0, QStringLiteral("( + ) Total de crédito: Em dinheiro"), QStringLiteral("lbCDin"));
    lbCChe = valorCaixaEmGrupo(corpo, g, 1, 1, QStringLiteral("( + ) Total de crédito: Em cheque"), QStringLiteral("lbCChe"));
    lbCCar = valorCaixaEmGrupo(corpo, g, 1, 2, QStringLiteral("( + ) Total de crédito: Em cartão"), QStringLiteral("lbCCar"));
    lbMensalidade = valorCaixaEmGrupo(corpo, g, 2, 0, QStringLiteral("( + ) Total de recebimentos "),
                                 QStringLiteral("lbMensalidade"));
    lbDeb = valorCaixaEmGrupo(corpo, g, 2, 1, QStringLiteral("( - ) Total de Débito"), QStringLiteral("lbDeb"));
    lbComissao = valorCaixaEmGrupo(corpo, g, 2, 2, QStringLiteral("( - ) Total de Comissão"), QStringLiteral("lbComissao"));
    lbSaldo = valorCaixaEmGrupo(corpo, g, 3, 0, QStringLiteral("( = ) Total em caixa"), QStringLiteral("lbSaldo"));
    lbusuario = valorCaixaEmGrupo(corpo, g, 3, 1, QStringLiteral("Usuário"), QStringLiteral("lbusuario"));
    btContagem = AdicionaBotao(QStringLiteral("Contagem"), QStringLiteral("btContagem"),
                               QStringLiteral("Assitente para contagem de cédulas e moedas."));
    connect(btContagem, &QPushButton::clicked, this, &TFrmFechamentoCaixa::btContagemClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmFechamentoCaixa::btGravarClick);
    // Hiding alone would still let a click() from code through; a disabled button ignores it.
    if (!m_fechamento) {
        btGravar->setVisible(false);
        btGravar->setEnabled(false);
    }

    // When no totals can be read the screen still opens, showing those of a default TotaisCaixa.
    m_totais = LeTotaisCaixa(Dm(), m_caixa).value_or(TotaisCaixa{});
    lbData->setText(formataData(m_totais.abertura));
    lbHrAbertura->setText(m_totais.hrAbertura);
    // This label is also the source of the closing time: btGravarClick passes its text to
    // FechaCaixa. It stays at the moment the screen opened, and changing its format would change
    // the value handed over.
    lbHrFechamento->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    lbCDin->setText(m_totais.dinheiro.toBr());
    lbCChe->setText(m_totais.cheque.toBr());
    lbCCar->setText(m_totais.cartao.toBr());
    lbDeb->setText(m_totais.debito.toBr());
    lbMensalidade->setText(m_totais.recebimentos().toBr());
    lbComissao->setText(m_totais.comissao.toBr());
    lbSaldo->setText(m_totais.saldo().toBr());
    // This is the person doing the closing. When the dialog comes from the screen for other users,
    // it is not the owner of the caixa.
    lbusuario->setText(usuarioDoCaixa());
}

void TFrmFechamentoCaixa::btGravarClick()
{
    // The slot is public, so the preview is also refused here and not just by its hidden button.
    if (!m_fechamento) return;
    // A nonzero setting lets the desk close with whatever balance it has. Otherwise the balance
    // seen on screen is tested first, which spares the user the question and the wait when it is
    // already known to be refused.
    const bool qualquerSaldo = sessao().InfoCfg.Cfg_fechaCaixaNeg != 0;
    if (!qualquerSaldo && !SaldoPermiteFechamento(m_totais.saldo())) {
        Mensagem(SaldoNaoPermiteFechar, MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Confirma fechamento de caixa ?"))) return;
    btGravar->setEnabled(false);
    MostraAguarde(AguardeFechamento);
    // The totals are read again inside the closing: money booked since this
    // screen opened is counted, and tested.
    const Desfecho d = FechaCaixa(Dm(), m_caixa, lbHrFechamento->text(), qualquerSaldo);
    // The wait notice comes down before the outcome is presented, so that it does not stand over a
    // message the user has to answer.
    FechaAguarde();
    btGravar->setEnabled(true);
    if (Apresenta(d, this)) accept();
}

// The count is only an aid: its total is not brought back, compared with the balance or saved.
void TFrmFechamentoCaixa::btContagemClick()
{
    TFrmConfCedulaMoeda contagem(this);
    contagem.exec();
}

// Counting aid

TFrmConfCedulaMoeda::TFrmConfCedulaMoeda(QWidget *owner) : TDialogoPadrao(owner)
{
    setObjectName(QStringLiteral("FrmConfCedulaMoeda"));
    setWindowTitle(constantes::TituloSistema);
    auto *l = new QVBoxLayout(corpo);
    l->addWidget(CriaTituloPainel(QStringLiteral("Conferência de cédulas e moedas"), corpo));
    auto *g = new QGridLayout;
    l->addLayout(g);
    // Field i, Denominacoes[i] and the i-th quantity in Soma belong together, so the order must be
    // the same in all three. The object names start at 1: index 0 is edQtde1 and index 11 is
    // edQtde12.
    for (size_t i = 0; i < edQuantidades.size(); ++i) {
        TZNEdit *e = CriaEditNumero(corpo, QStringLiteral("edQtde%1").arg(i + 1), 6);
        // The zero is set before the signal is connected. The other way round, Soma would run
        // during construction, while later entries of edQuantidades are still null and lbTotal has
        // not been created.
        e->setText(QStringLiteral("0"));
        edQuantidades[i] = e;
        g->addWidget(new QLabel(Denominacoes[i].toBr(), corpo), int(i), 0);
        g->addWidget(e, int(i), 1);
        connect(e, &QLineEdit::textChanged, this, &TFrmConfCedulaMoeda::Soma);
    }
    auto *linha = new QFrame(corpo);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Plain);
    linha->setLineWidth(1);
    linha->setStyleSheet(QStringLiteral("border-top: 1px dashed black;"));
    l->addWidget(linha);
    lbTotal = new QLabel(QStringLiteral("0,00"), corpo);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setAlignment(Qt::AlignRight);
    l->addWidget(lbTotal);
    btSair = AdicionaBotao(QStringLiteral("Sair"), QStringLiteral("btSair"), QStringLiteral("Sair do assistente de conferência."));
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    DefineTeclas(nullptr, btSair, false);
}

// Adds everything up again on each change of text, so no running total can drift: typing 12 gives
// the total for 1 and then for 12. An emptied field converts to 0 and simply counts for nothing.
void TFrmConfCedulaMoeda::Soma()
{
    std::array<qint64, 12> q{};
    for (size_t i = 0; i < q.size(); ++i) q[i] = edQuantidades[i]->text().trimmed().toLongLong();
    lbTotal->setText(TotalContagem(q).toBr());
}

// Reopening

TFrmReaberturaCaixa::TFrmReaberturaCaixa(QWidget *owner) : TFrmAuxPadrao(owner)
{
    iniciaJanelaCaixa(this, QStringLiteral("FrmReaberturaCaixa"), QStringLiteral("Reabertura de caixa"));
    auto *g = new QGridLayout;
    static_cast<QVBoxLayout *>(corpo->layout())->addLayout(g);
    edColaborador = new TCampoConsulta(corpo, QStringLiteral("edColaborador"), QStringLiteral("Caixa"), F2Colaborador);
    edColaborador->btConsulta->setToolTip(QStringLiteral("Consulta colaborador."));
    // Checked by VerificaObrigatorios when saving, which returns true, and so stops the save, when
    // a required field is missing.
    edColaborador->edCodigo->Obrigatorio = true;
    edData = CriaData(corpo, QStringLiteral("edData"));
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Colaborador :"), edColaborador->edCodigo), 0, 0);
    g->addWidget(edColaborador, 0, 1);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Data :"), edData), 1, 0);
    g->addWidget(edData, 1, 1);
    connect(btGravar, &QPushButton::clicked, this, &TFrmReaberturaCaixa::btGravarClick);
}

void TFrmReaberturaCaixa::btGravarClick()
{
    if (VerificaObrigatorios(this)) return;
    // Read once, so that the day searched and the day named in the question are the same.
    const QDate dia = edData->data();
    // An empty result means there is no closed caixa for this person on that day, and so nothing
    // to reopen. The number found here is the one reopened after the question.
    const std::optional<int> caixa = CaixaFechadoDoDia(Dm(), int(edColaborador->codigo()), dia);
    if (!caixa) {
        Mensagem(SemCaixaFechado, MsgInformacao);
        return;
    }
    if (!Pergunta(QStringLiteral("Deseja realmente reabrir o caixa do colaborador ") + edColaborador->edDescricao->text() +
                  QStringLiteral(" do dia ") + formataData(dia) + QStringLiteral(" ?")))
        return;
    // Nothing has been changed up to this point; answering no above leaves the caixa closed and
    // the dialog open.
    btGravar->setEnabled(false);
    const Desfecho d = ReabreCaixa(Dm(), *caixa, windowTitle());
    btGravar->setEnabled(true);
    if (Apresenta(d, this)) accept();
}

// Retroactive closing

TFrmFechaCxRetroativo::TFrmFechaCxRetroativo(QWidget *owner) : TFrmAuxPadrao(owner)
{
    iniciaJanelaCaixa(this, QStringLiteral("FrmFechaCxRetroativo"), QStringLiteral("Fechamento de caixa de outros usuários"));
    auto *g = new QGridLayout;
    static_cast<QVBoxLayout *>(corpo->layout())->addLayout(g);
    edUsuario = new TCampoConsulta(corpo, QStringLiteral("edUsuario"), QStringLiteral("Usuario"), F2Colaborador);
    edUsuario->edCodigo->Obrigatorio = true;
    edData = CriaData(corpo, QStringLiteral("edData"));
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Usuário"), edUsuario->edCodigo), 0, 0);
    g->addWidget(edUsuario, 0, 1);
    g->addWidget(CriaRotulo(corpo, QStringLiteral("Data"), edData), 1, 0);
    g->addWidget(edData, 1, 1);
    // Once a user is found, the day of his open caixa is suggested. If there is none the returned
    // date is invalid and whatever the date field holds is kept.
    connect(edUsuario, &TCampoConsulta::conferido, this, [this](bool achou) {
        if (!achou) return;
        const QDate dia = DiaDeCaixaAberto(Dm(), int(edUsuario->codigo()));
        if (dia.isValid()) edData->setText(formataData(dia));
    });
    connect(btGravar, &QPushButton::clicked, this, &TFrmFechaCxRetroativo::btGravarClick);
}

void TFrmFechaCxRetroativo::btGravarClick()
{
    if (VerificaObrigatorios(this)) return;
    int caixa = 0;
    // The outcome tells whether a caixa can be closed for this user and day, and its number comes
    // back through the last argument. A refusal is shown and the focus returns to the user field,
    // so that another one can be tried.
    const Desfecho d = CaixaParaFechamentoRetroativo(Dm(), int(edUsuario->codigo()), edData->data(), &caixa);
    if (!d.ok()) {
        Apresenta(d, this);
        edUsuario->edCodigo->setFocus();
        return;
    }
    // "F" opens the real closing, with its own balance test and question. The result is not looked
    // at and this screen stays open, ready for the next user.
    TFrmFechamentoCaixa fechamento(this, QStringLiteral("F"), caixa);
    fechamento.exec();
}

}  // namespace velkor
