/*
 * Runs two dialogs that send data to the client app: one drives a guide update step by step and
 * marks progress on its labels, the other reads a text file into memory and sends the list it got.
 * Each send handler carries its outcome out of an inner block, so the send button is enabled again
 * before the outcome is presented. In the medicine dialog a file has to load without error before
 * the button is enabled, and m_medicamentos hands the list from one handler to the other.
 */
#include "partners/telas/frmappatualizacao.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/network/appcliente.h"
#include "core/shell/aparencia.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Only "Sair" is wired here; each constructor connects btGravar to its own handler.
void botoes(TFrmAuxPadrao &f, const QString &dicaEnviar, const QString &dicaSair)
{
    f.btGravar->setText(QStringLiteral("Enviar"));
    f.btGravar->setToolTip(dicaEnviar);
    f.btCancelar->setText(QStringLiteral("Sair"));
    f.btCancelar->setToolTip(dicaSair);
    QObject::connect(f.btCancelar, &QPushButton::clicked, &f, &QDialog::reject);
}

// font() gives a copy, so the changed font has to be set back on the label to show.
void negrito(QLabel *rotulo, bool ligado)
{
    QFont fonte = rotulo->font();
    fonte.setBold(ligado);
    rotulo->setFont(fonte);
}

// The button stays disabled while its handler runs, whatever way it ends.
struct Desabilita {
    QPushButton *botao;
    explicit Desabilita(QPushButton *b) : botao(b) { botao->setEnabled(false); }
    // Enables the button whatever its state was before, so the guard suits only a button that was
    // enabled on entry.
    ~Desabilita() { botao->setEnabled(true); }
};

}  // namespace

TFrmAppAtGuiaMedico::TFrmAppAtGuiaMedico(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmAppAtGuiaMedico"));
    setWindowTitle(constantes::TituloAplicacao);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Atualiza informações do APP")));
    for (const EtapaGuiaApp &e : EtapasGuiaApp()) {
        auto *l = new QLabel(e.rotulo, corpo);
        // The size is read before the label is appended, so names count from 1 while the list
        // counts from 0: "lbEtapa1" is lbEtapas[0].
        l->setObjectName(QStringLiteral("lbEtapa%1").arg(lbEtapas.size() + 1));
        raiz->addWidget(l);
        lbEtapas << l;
    }
    raiz->addStretch(1);
    botoes(*this, QStringLiteral("Iniciar atualização do guia médico."),
           QStringLiteral("Sair da atualização do guia médico."));
    connect(btGravar, &QPushButton::clicked, this, &TFrmAppAtGuiaMedico::btGravarClick);
    resize(420, 340);
}

void TFrmAppAtGuiaMedico::btGravarClick()
{
    Desfecho d;
    {
        Desabilita enquanto(btGravar);
        // Bold marks left by an earlier attempt go before the question, so a "no" leaves every
        // label plain.
        for (QLabel *l : lbEtapas) negrito(l, false);
        if (!Pergunta(QStringLiteral("Deseja atualizar o app cliente ?"))) return;
        const ClienteAppCliente cliente(ConfiguracaoAppClienteInstalacao());
        // The step number is used directly as an index into lbEtapas, so it counts from 0 and must
        // follow the order of EtapasGuiaApp(). A label once bold stays so until the next run
        // clears it.
        d = AtualizaGuiaApp(Dm(), cliente, [this](int etapa) {
            negrito(lbEtapas[etapa], true);
            // repaint() draws at once, without waiting for control to return to the event loop.
            lbEtapas[etapa]->repaint();
        });
    }
    // The dialog closes only when Apresenta returns true; otherwise it stays open for another
    // attempt.
    if (Apresenta(d, this)) accept();
}

TFrmAppAtTabMedicamento::TFrmAppAtTabMedicamento(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("FrmAppAtTabMedicamento"));
    setWindowTitle(constantes::TituloAplicacao);
    auto *raiz = new QVBoxLayout(corpo);
    raiz->addWidget(CriaPainelTitulo(corpo, QStringLiteral("Atualizar tabela de medicamentos")));
    auto *linha = new QGridLayout;
    edArquivo = CriaEdit(corpo, QStringLiteral("edArquivo"));
    edArquivo->setReadOnly(true);
    btDiretorio = new QToolButton(corpo);
    btDiretorio->setObjectName(QStringLiteral("btDiretorio"));
    btDiretorio->setText(QStringLiteral("..."));
    btDiretorio->setToolTip(QStringLiteral("Localizar arquivo para importação."));
    linha->addWidget(CriaRotulo(corpo, QStringLiteral("Arquivo"), edArquivo, false), 0, 0);
    linha->addWidget(edArquivo, 0, 1);
    linha->addWidget(btDiretorio, 0, 2);
    raiz->addLayout(linha);
    lbStatus = new QLabel(corpo);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    raiz->addWidget(lbStatus);
    pbProgresso = new QProgressBar(corpo);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    raiz->addWidget(pbProgresso);
    raiz->addStretch(1);
    botoes(*this, QStringLiteral("Enviar atualização da lista de medicamentos."),
           QStringLiteral("Sair da atualização da lista de medicamentos."));
    btGravar->setEnabled(false);
    escolheArquivo = [](QWidget *dono) {
        return QFileDialog::getOpenFileName(dono, QStringLiteral("Selecione o arquivo com os medicamentos"), QString(),
                                            QStringLiteral("TXT (*.txt)"));
    };
    connect(btDiretorio, &QToolButton::clicked, this, &TFrmAppAtTabMedicamento::btDiretorioClick);
    connect(btGravar, &QPushButton::clicked, this, &TFrmAppAtTabMedicamento::btGravarClick);
    resize(560, 220);
}

void TFrmAppAtTabMedicamento::btDiretorioClick()
{
    btDiretorio->setEnabled(false);
    const QString arquivo = escolheArquivo ? escolheArquivo(this) : QString();
    // Cancelling the choice keeps the path already shown, and that file is then read again; the
    // handler stops only when there is no path at all.
    if (!arquivo.isEmpty()) edArquivo->setText(arquivo);
    if (edArquivo->text().isEmpty()) {
        btDiretorio->setEnabled(true);
        return;
    }
    lbStatus->setText(QStringLiteral("Carregando arquivo . . ."));
    // The old list is dropped and sending is blocked before the read, so a failed load cannot
    // leave the previous file's medicines ready to send.
    m_medicamentos.clear();
    btGravar->setEnabled(false);
    // The scale is the file size, but at least 1: an empty file gives 0 to 1, because Qt shows a
    // range of 0 to 0 as a busy indicator.
    pbProgresso->setRange(0, int(std::max<qint64>(1, QFileInfo(edArquivo->text()).size())));
    pbProgresso->setValue(0);
    // QProgressBar ignores a value outside its range, so the count is capped: 1050 on a scale of
    // 1000 shows as 1000.
    const CargaMedicamentos carga = LeArquivoMedicamentos(
        edArquivo->text(), [this](qint64 lidos) { pbProgresso->setValue(int(std::min<qint64>(lidos, pbProgresso->maximum()))); });
    btDiretorio->setEnabled(true);
    if (!carga.erro.isEmpty()) {
        lbStatus->clear();
        Mensagem(carga.erro, MsgErro);
        return;
    }
    m_medicamentos = carga.medicamentos;
    btGravar->setEnabled(true);
    lbStatus->setText(TextoCargaMedicamentos(carga));
    if (carga.ignoradas > 0) Mensagem(TextoCargaMedicamentos(carga), MsgAlerta);
}

// Sends the list of the last good load. The dialog stays open whatever the result and the list is
// kept, so it can be sent again.
void TFrmAppAtTabMedicamento::btGravarClick()
{
    Desfecho d;
    {
        Desabilita enquanto(btGravar);
        if (!Pergunta(QStringLiteral("Deseja atualizar a lista de medicamentos ?"))) return;
        lbStatus->setText(QStringLiteral("Enviando arquivo para o servidor . . ."));
        lbStatus->repaint();
        d = EnviaListaMedicamentos(ClienteAppCliente(ConfiguracaoAppClienteInstalacao()), m_medicamentos);
    }
    Apresenta(d, this);
}

}  // namespace velkor
