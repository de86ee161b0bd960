/*
 * Moves one member from his current company to another in a modal dialog. Finishing the contract
 * field looks the member up and keeps the result in m_associado, which the start button relies on;
 * the target company comes from the combo. After its checks and a question to the user,
 * btIniciarClick hands both to TransfereAssociadoEmpresa, which reports its phases through a
 * callback that colours the step labels. Success clears the dialog for the next member, while
 * failure leaves it filled in.
 */
#include "admin/frmtransfassociadoempresa.h"

#include "admin/campos.h"
#include "core/shell/aparencia.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace velkor {

TFrmTransfAssociadoEmpresa::TFrmTransfAssociadoEmpresa(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmTransfAssociadoEmpresa"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);
    auto *painel = CriaPainelTitulo(this, QStringLiteral("Transfência de associados entre empresas"));

    edAssociado = new QLineEdit(this);
    edAssociado->setObjectName(QStringLiteral("edAssociado"));
    edAssociado->setValidator(new QIntValidator(0, 999999999, edAssociado));
    btConAssociado = new QPushButton(QStringLiteral("..."), this);
    btConAssociado->setObjectName(QStringLiteral("btConAssociado"));
    // In a QDialog push buttons are auto-default, so without this Enter in an edit could press one
    // of them.
    btConAssociado->setAutoDefault(false);
    connect(btConAssociado, &QPushButton::clicked, this, [this] { ConsultaF2(8, edAssociado); });
    // F2 in the contract edit opens the member lookup.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), edAssociado, nullptr, nullptr, Qt::WidgetShortcut);
    // F2 goes through the button's click, so key and mouse share the one lookup call above.
    connect(f2, &QShortcut::activated, btConAssociado, &QPushButton::click);
    edAssociadoDesc = new QLineEdit(this);
    edAssociadoDesc->setObjectName(QStringLiteral("edAssociadoDesc"));
    edAssociadoDesc->setReadOnly(true);
    edEmpresa = new QLineEdit(this);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setReadOnly(true);
    cbTransferir = new TZNCombo(this);
    cbTransferir->setObjectName(QStringLiteral("cbTransferir"));
    CarregaEmpresas(cbTransferir);
    lbPasso1 = new QLabel(QStringLiteral("> Transferindo cadastro do associado . . ."), this);
    lbPasso2 = new QLabel(QStringLiteral("> Transferindo mensalidades pendentes para a nova empresa . . ."), this);
    btIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    btIniciar->setObjectName(QStringLiteral("btIniciar"));
    btIniciar->setAutoDefault(false);
    btSair = new QPushButton(QStringLiteral("Sair"), this);
    btSair->setObjectName(QStringLiteral("btSair"));
    btSair->setAutoDefault(false);

    auto *form = new QFormLayout;
    auto *linha = new QHBoxLayout;
    linha->addWidget(edAssociado, 1);
    linha->addWidget(btConAssociado);
    linha->addWidget(edAssociadoDesc, 3);
    form->addRow(QStringLiteral("Associado"), linha);
    form->addRow(QStringLiteral("Empresa"), edEmpresa);
    form->addRow(QStringLiteral("Transferir"), cbTransferir);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btIniciar);
    botoes->addWidget(btSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(painel);
    layout->addLayout(form);
    layout->addWidget(lbPasso1);
    layout->addWidget(lbPasso2);
    layout->addLayout(botoes);

    // The signal comes with Enter or when the focus leaves the field, so the member is normally
    // loaded before btIniciar is clicked.
    connect(edAssociado, &QLineEdit::editingFinished, this, &TFrmTransfAssociadoEmpresa::edAssociadoExit);
    connect(btIniciar, &QPushButton::clicked, this, &TFrmTransfAssociadoEmpresa::btIniciarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTransfAssociadoEmpresa::edAssociadoExit()
{
    // The previous member goes before the search: a number that is not found must leave nobody
    // behind for btIniciarClick to transfer.
    m_associado.reset();
    edAssociadoDesc->clear();
    edEmpresa->clear();
    if (edAssociado->text().trimmed().isEmpty()) return;
    m_associado = BuscaAssociadoTransferencia(Dm(), edAssociado->text().toLongLong());
    if (!m_associado) {
        Mensagem(QStringLiteral("Associado não encontrado."), MsgInformacao);
        return;
    }
    edAssociadoDesc->setText(m_associado->nome);
    edEmpresa->setText(m_associado->nomeEmpresa);
}

void TFrmTransfAssociadoEmpresa::btIniciarClick()
{
    // The progress callback below runs the event loop during the transfer, so a second click could
    // otherwise start it again. Each return after this point goes through fim() to enable the
    // button again.
    btIniciar->setEnabled(false);
    const auto fim = [this] { btIniciar->setEnabled(true); };
    const int indice = cbTransferir->currentIndex();
    // Vetor is read by the combo's index: item 2 takes its company code from Vetor[2]. With
    // nothing selected the index is -1 and nova becomes 0.
    const int nova = indice >= 0 && indice < cbTransferir->Vetor.size() ? cbTransferir->Vetor.at(indice).toInt() : 0;
    if (m_associado && nova == m_associado->empresa) {
        Mensagem(QStringLiteral("Selecione uma empresa diferente para transferir o associado."), MsgInformacao);
        cbTransferir->setFocus();
        return fim();
    }
    QStringList faltam;
    if (!m_associado) faltam << QStringLiteral("Associado");
    if (indice < 0) faltam << QStringLiteral("Transferir");
    // The code below dereferences m_associado without another test, so it depends on this
    // returning true whenever the list has an entry.
    if (AvisaObrigatorios(faltam)) return fim();
    const QString nomeNova = cbTransferir->currentText();
    if (!Pergunta(QStringLiteral("Confirma transferir o associado ") + m_associado->nome + u'\n' +
                  QStringLiteral("Vinculado a empresa ") + m_associado->nomeEmpresa + u'\n' + QStringLiteral("Para ") +
                  nomeNova + QStringLiteral(" ?")))
        return fim();

    Progresso p;
    p.fase = [this](const QString &t) {
        // The phase is recognised by its exact text: only lbPasso1's own wording colours the first
        // step, and any other text colours the second. The label and the text the transfer sends
        // must therefore change together.
        QLabel *passo = t == lbPasso1->text() ? lbPasso1 : lbPasso2;
        passo->setStyleSheet(QStringLiteral("color: green"));
        // The transfer runs inside this click handler, so the colour would not be painted until it
        // ended without this call.
        QCoreApplication::processEvents();
    };
    const ResultadoManutencao r = TransfereAssociadoEmpresa(Dm(), *m_associado, nova, nomeNova, objectName(), p);
    if (r.ok) {
        Mensagem(r.mensagem, MsgInformacao);
        limpa();
        edAssociado->setFocus();
    } else {
        Mensagem(r.mensagem, MsgErro);
    }
    fim();
}

// Clears the member and the step colours but keeps the combo's choice, so several members can go
// to the same company in a row. m_associado is reset by hand because QLineEdit::clear does not
// emit editingFinished.
void TFrmTransfAssociadoEmpresa::limpa()
{
    m_associado.reset();
    edAssociado->clear();
    edAssociadoDesc->clear();
    edEmpresa->clear();
    lbPasso1->setStyleSheet(QString());
    lbPasso2->setStyleSheet(QString());
}

}  // namespace velkor
