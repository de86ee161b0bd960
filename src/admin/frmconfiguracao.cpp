/*
 * Edits the system configuration as one record spread over three tabs: account codes, pictures and
 * parameters. The constructor just builds and connects the widgets; the first show loads the
 * record into them through CarregaConfiguracao(). Saving goes the other way: configuracaoDaTela()
 * collects a complete Configuracao from the widgets and ConfirmaConfiguracao() receives it. The
 * pictures are the exception, since their bytes live in m_imagens and the labels hold scaled
 * previews. A new setting therefore needs a widget, a line in the load and a line in the collect
 * step.
 */
#include "admin/frmconfiguracao.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/consultaf2.h"
#include "core/forms/teclado.h"
#include "core/forms/consultas.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Code and count fields share these two input flags because inteiro() later reads them as whole
// numbers.
TZNEdit *editNumero(QWidget *pai, const char *nome)
{
    auto *e = new TZNEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SomenteNumero = true;
    e->BloqueiaVirgula = true;
    return e;
}

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QComboBox *combo(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

// Lookup kind of the chart-of-accounts list.
constexpr int F2PlanoConta = 2;

// toInt() gives 0 for empty text, for text that isn't a number and for a value too large for int,
// so an empty field is saved as 0.
int inteiro(const QLineEdit *e) { return e->text().trimmed().toInt(); }
// Counterpart of inteiro() for fields where 0 means nothing was entered: 0 is shown as an empty
// field and read back as 0, while 15 is shown as "15" and read back as 15.
QString textoInteiro(int v) { return v == 0 ? QString() : QString::number(v); }

}  // namespace

TFrmConfiguracao::TFrmConfiguracao(QWidget *owner, TDm &dm) : QDialog(owner), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmConfiguracao"));
    setWindowTitle(constantes::TituloSistema);
    setModal(true);

    auto *pnTopo = new QWidget(this);
    pnTopo->setObjectName(QStringLiteral("pnTopoCaption"));
    auto *lbTopo = new QLabel(QStringLiteral("Configuração "), pnTopo);
    lbTopo->setObjectName(QStringLiteral("lbTopoCaption"));
    (new QHBoxLayout(pnTopo))->addWidget(lbTopo);

    pcItens = new QTabWidget(this);
    pcItens->setObjectName(QStringLiteral("pcItens"));
    tsPlanoConta = new QWidget;
    tsPlanoConta->setObjectName(QStringLiteral("tsPlanoConta"));
    tsImagem = new QWidget;
    tsImagem->setObjectName(QStringLiteral("tsImagem"));
    tsParametros = new QWidget;
    tsParametros->setObjectName(QStringLiteral("tsParametros"));
    pcItens->addTab(tsPlanoConta, QStringLiteral("&1 - Plano de contas"));
    pcItens->addTab(tsImagem, QStringLiteral("&2 - Imagem"));
    pcItens->addTab(tsParametros, QStringLiteral("&3 - Parametros"));
    // The parameters and module switches belong to the support session.
    pcItens->setTabVisible(2, sessao().SessaoSuporte);

    // 1 - chart-of-accounts entries
    auto *gradePlc = new QGridLayout(tsPlanoConta);
    // Shared by reference with the lambda below, which moves it on by one per account row. After
    // the seven calls it is 7, the row where the combo for the request model goes.
    int linha = 0;
    // Builds one account row: label, code, search button and read-only description. The two
    // pointers come in by reference because the lambda creates the widgets and stores them in the
    // caller's members. The connected lambdas copy the pointer values, so they stay valid after
    // the constructor returns.
    const auto planoConta = [&](TZNEdit *&edit, QLineEdit *&descricao, const char *nome, const char *nomeDesc,
                                const QString &rotulo) {
        edit = editNumero(tsPlanoConta, nome);
        descricao = new QLineEdit(tsPlanoConta);
        descricao->setObjectName(QString::fromLatin1(nomeDesc));
        descricao->setReadOnly(true);
        descricao->setFocusPolicy(Qt::NoFocus);
        auto *botao = new QToolButton(tsPlanoConta);
        botao->setText(QStringLiteral("..."));
        botao->setToolTip(QStringLiteral("Consulta plano de contas."));
        botao->setFocusPolicy(Qt::NoFocus);
        edit->btConsulta = botao;
        // The chart-of-accounts list in selection mode; the chosen code runs the exit check.
        connect(botao, &QToolButton::clicked, this, [edit] { ConsultaF2(F2PlanoConta, edit); });
        gradePlc->addWidget(new QLabel(rotulo, tsPlanoConta), linha, 0);
        gradePlc->addWidget(edit, linha, 1);
        gradePlc->addWidget(botao, linha, 2);
        gradePlc->addWidget(descricao, linha, 3);
        ++linha;
        // editingFinished comes on Enter or when the field loses focus, so the lookup runs once
        // per entry and not at each key.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, descricao] { atualizaDescricao(edit, descricao); });
    };
    planoConta(edPlcMen, edDescPlcMen, "edPlcMen", "edDescPlcMen", QStringLiteral("Plc. Mensalidade"));
    planoConta(edPlcAdesao, edDescPlcAdesao, "edPlcAdesao", "edDescPlcAdesao", QStringLiteral("Plc. Adesão"));
    planoConta(edPlcRem, edDescPlcRem, "edPlcRem", "edDescPlcRem", QStringLiteral("Plc. Remoção"));
    planoConta(edPlcFun, edDescPlcFun, "edPlcFun", "edDescPlcFun", QStringLiteral("Plc. Funeral"));
    planoConta(edPlcTarBanco, edDescPlcTarBanco, "edPlcTarBanco", "edDescPlcTarBanco",
               QStringLiteral("Plc. Tarifas Banco"));
    planoConta(edPlcAbona, edDescPlcAbona, "edPlcAbona", "edDescPlcAbona", QStringLiteral("Plc Abonar"));
    planoConta(edPlcEmprestimo, edDescPlcEmprestimo, "edPlcEmprestimo", "edDescPlcEmprestimo",
               QStringLiteral("Plc. Emprestimo"));
    cbModReqMedica = combo(tsPlanoConta, "cbModReqMedica",
                           {QStringLiteral("DIRETA (BEMATECH 4200)"), QStringLiteral("JATO DE TINTA")});
    gradePlc->addWidget(new QLabel(QStringLiteral("Modelo requisição"), tsPlanoConta), linha, 0);
    gradePlc->addWidget(cbModReqMedica, linha, 1, 1, 3);
    // The empty row below the combo takes the spare height (row 8 when the combo is in row 7),
    // which keeps the account rows together at the top.
    gradePlc->setRowStretch(linha + 1, 1);

    // 2 - pictures
    auto *caixaImagens = new QHBoxLayout(tsImagem);
    // The index i into these arrays is cast to Imagem below, and the same value indexes m_imagens.
    // Titles and object names must therefore keep the order of that enum.
    const QString grupos[3] = {QStringLiteral("Logo marca central"), QStringLiteral("Imagem auxliar 1"),
                               QStringLiteral("Remoção / Requisição Médica")};
    const char *nomes[3] = {"imLogo", "imAux", "imReqMedica"};
    for (int i = 0; i < 3; ++i) {
        auto *grupo = new QGroupBox(grupos[i], tsImagem);
        auto *v = new QVBoxLayout(grupo);
        imagens[i] = new QLabel(grupo);
        imagens[i]->setObjectName(QString::fromLatin1(nomes[i]));
        imagens[i]->setMinimumSize(150, 120);
        imagens[i]->setAlignment(Qt::AlignCenter);
        v->addWidget(imagens[i], 1);
        if (i == ImReqMedica) v->addWidget(new QLabel(QStringLiteral("largura máxima 150 pixel."), grupo));
        btLocalizar[i] = new QPushButton(QStringLiteral("Localizar"), grupo);
        btDesvincular[i] = new QPushButton(QStringLiteral("Desvincular"), grupo);
        auto *botoes = new QHBoxLayout;
        botoes->addWidget(btLocalizar[i]);
        botoes->addWidget(btDesvincular[i]);
        v->addLayout(botoes);
        caixaImagens->addWidget(grupo);
        // The lambdas keep their own copy of qual. Capturing the loop counter by reference would
        // leave them with a variable that no longer exists when a button is clicked.
        const auto qual = static_cast<Imagem>(i);
        connect(btLocalizar[i], &QPushButton::clicked, this, [this, qual] { localiza(qual); });
        connect(btDesvincular[i], &QPushButton::clicked, this, [this, qual] { desvinculaImagem(qual); });
    }

    // 3 - parameters
    auto *formPar = new QFormLayout;
    edQtdePclAut = editNumero(tsParametros, "edQtdePclAut");
    edIdadeLimite = editNumero(tsParametros, "edIdadeLimite");
    edWebSms = new QLineEdit(tsParametros);
    edWebSms->setObjectName(QStringLiteral("edWebSms"));
    cbTpAgenda = combo(tsParametros, "cbTpAgenda",
                       {QStringLiteral("SOMENTE CONVENIO PROPRIO"), QStringLiteral("VARIOS CONVENIOS")});
    cbTpOrdemCarne = combo(tsParametros, "cbTpOrdemCarne",
                           {QStringLiteral("PRIMEIRAS 15 PARCELAS"), QStringLiteral("ULTIMAS 15 PARCELAS")});
    edQtdeDiaAtCad = editNumero(tsParametros, "edQtdeDiaAtCad");
    edPermLctoRetroativo = editNumero(tsParametros, "edPermLctoRetroativo");
    formPar->addRow(QStringLiteral("Parcelas"), edQtdePclAut);
    formPar->addRow(QStringLiteral("Limt. Idade"), edIdadeLimite);
    formPar->addRow(QStringLiteral("WebServiceSMS"), edWebSms);
    formPar->addRow(QStringLiteral("Tp.Agendamento"), cbTpAgenda);
    formPar->addRow(QStringLiteral("Ordem Carne"), cbTpOrdemCarne);
    formPar->addRow(QStringLiteral("Dias para at. cad. automática"), edQtdeDiaAtCad);
    formPar->addRow(QStringLiteral("Qtde de dias retroativo"), edPermLctoRetroativo);

    const QString recibo = QStringLiteral("Imprimir recibo após recebimento");
    ckCxNegativo = caixa(tsParametros, "ckCxNegativo", QStringLiteral("Fechar caixa negativo"));
    ckRecAposRec = caixa(tsParametros, "ckRecAposRec", recibo);
    ckImpRecMen = caixa(tsParametros, "ckImpRecMen", recibo);
    ckInfAdRelFec = caixa(tsParametros, "ckInfAdRelFec", QStringLiteral("Informações adi. no relatório de fechamento"));
    ckCpfObrigatorio = caixa(tsParametros, "ckCpfObrigatorio", QStringLiteral("CPF obrigatório no cad. associado"));
    ckDescRecebimento = caixa(tsParametros, "ckDescRecebimento", QStringLiteral("Permite desconto no recebimento"));
    ckDtConcTransf = caixa(tsParametros, "ckDtConcTransf",
                           QStringLiteral("Dt. da conciliação aut. na transf de caixa ( Nível cx simples )"));
    ckPermiteTrocaConvenio = caixa(tsParametros, "ckPermiteTrocaConvenio",
                                   QStringLiteral("Permite trocar de convênio no cad. associado."));
    ckSmsBoasVindas = caixa(tsParametros, "ckSmsBoasVindas", QStringLiteral("SMS boas vindas"));
    ckPermiteAltCarencia = caixa(tsParametros, "ckPermiteAltCarencia", QStringLiteral("Permite alterar data de carência"));
    ckBuscarTodosAssociados = caixa(tsParametros, "ckBuscarTodosAssociados",
                                    QStringLiteral("Trazer todos associados com a tecla enter"));
    ckReaberturaCaixa = caixa(tsParametros, "ckReaberturaCaixa", QStringLiteral("Permite reabertura de caixa"));
    auto *caixas = new QVBoxLayout;
    // A new check box must be added to this list as well, or it gets no place in the layout.
    for (QCheckBox *c : {ckCxNegativo, ckRecAposRec, ckImpRecMen, ckInfAdRelFec, ckCpfObrigatorio, ckDescRecebimento,
                         ckDtConcTransf, ckPermiteTrocaConvenio, ckSmsBoasVindas, ckPermiteAltCarencia,
                         ckBuscarTodosAssociados, ckReaberturaCaixa})
        caixas->addWidget(c);

    auto *grupoBloqueio = new QGroupBox(QStringLiteral("Bloq. Aut. de parcelas"), tsParametros);
    auto *formBloqueio = new QFormLayout(grupoBloqueio);
    edQtdePclMon = editNumero(grupoBloqueio, "edQtdePclMon");
    edHoraMon = new QLineEdit(grupoBloqueio);
    edHoraMon->setObjectName(QStringLiteral("edHoraMon"));
    // The mask keeps its colons in the text, so a field without digits reads "::" and not an empty
    // string. configuracaoDaTela() allows for this.
    edHoraMon->setInputMask(QStringLiteral("99:99:99;_"));
    formBloqueio->addRow(QStringLiteral("Qtde de parcela"), edQtdePclMon);
    formBloqueio->addRow(QStringLiteral("Hora do monitor"), edHoraMon);

    auto *grupoModulos = new QGroupBox(QStringLiteral("Módulos"), tsParametros);
    auto *modulos = new QVBoxLayout(grupoModulos);
    ckModAgenda = caixa(grupoModulos, "ckModAgenda", QStringLiteral("Agenda"));
    ckModFuntalivex = caixa(grupoModulos, "ckModFuntalivex", QStringLiteral("Funeral Talivex"));
    ckModConvenio = caixa(grupoModulos, "ckModConvenio", QStringLiteral("Convênio"));
    ckModVenda = caixa(grupoModulos, "ckModVenda", QStringLiteral("Vendas"));
    for (QCheckBox *c : {ckModAgenda, ckModFuntalivex, ckModConvenio, ckModVenda}) modulos->addWidget(c);

    auto *direita = new QVBoxLayout;
    direita->addWidget(grupoBloqueio);
    direita->addWidget(grupoModulos);
    direita->addStretch();
    auto *gradePar = new QGridLayout(tsParametros);
    gradePar->addLayout(formPar, 0, 0);
    gradePar->addLayout(caixas, 1, 0);
    // Spans both rows of the grid, so the lock and module groups stand beside the form and the
    // check boxes.
    gradePar->addLayout(direita, 0, 1, 2, 1);

    btGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btGravar->setObjectName(QStringLiteral("btGravar"));
    btGravar->setToolTip(QStringLiteral("Confirmação configuração."));
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setToolTip(QStringLiteral("Cancelar configurações."));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them. Turning this off on all the buttons leaves the keys to
    // keyPressEvent().
    for (QPushButton *b : {btGravar, btCancelar}) b->setAutoDefault(false);
    for (auto *b : btLocalizar) b->setAutoDefault(false);
    for (auto *b : btDesvincular) b->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btGravar);
    botoes->addWidget(btCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnTopo);
    layout->addWidget(pcItens, 1);
    layout->addLayout(botoes);
    FormataFormulario(this);

    connect(btGravar, &QPushButton::clicked, this, &TFrmConfiguracao::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// A dialog can be shown more than once. The flag limits loading to the first time, so a later show
// doesn't overwrite what the user has typed.
void TFrmConfiguracao::showEvent(QShowEvent *e)
{
    if (!m_carregado) {
        m_carregado = true;
        CarregaConfiguracao();
    }
    QDialog::showEvent(e);
}

void TFrmConfiguracao::CarregaConfiguracao()
{
    // Set here too, so that a direct call before the dialog is shown counts as the load and
    // showEvent() doesn't repeat it.
    m_carregado = true;
    // The velkor:: prefix is needed: inside the class the plain name finds this method, which
    // takes no argument, and hides the free function that reads the record.
    const std::optional<Configuracao> lida = velkor::CarregaConfiguracao(m_dm);
    if (!lida) return;  // no row 1: the screen stays empty and saving reports the failure
    const Configuracao &c = *lida;
    edPlcMen->setText(textoInteiro(c.plcMensalidade));
    edPlcAdesao->setText(textoInteiro(c.plcTxAdesao));
    edPlcRem->setText(textoInteiro(c.plcRemocao));
    edPlcFun->setText(textoInteiro(c.plcFuneral));
    edPlcTarBanco->setText(textoInteiro(c.plcTarBancaria));
    edPlcAbona->setText(textoInteiro(c.plcAbona));
    edPlcEmprestimo->setText(textoInteiro(c.plcEmprestimo));
    cbModReqMedica->setCurrentIndex(c.tpImpReqMedica);

    // The order must match Imagem: configuracaoDaTela() takes the bytes out again by ImLogo, ImAux
    // and ImReqMedica. Loading the bytes here also means that saving without touching a picture
    // passes it on unchanged.
    m_imagens = {c.logo, c.imAux, c.imReqMedica};
    for (int i = 0; i < 3; ++i) mostraImagem(static_cast<Imagem>(i));

    // Here a stored 0 is shown as "0", unlike the account codes above, which go through
    // textoInteiro() and appear empty. Both forms are read back as 0.
    edQtdePclAut->setText(QString::number(c.qtdePclAut));
    edIdadeLimite->setText(QString::number(c.idadeLimite));
    edWebSms->setText(c.webSms);
    cbTpAgenda->setCurrentIndex(c.tpAgendamento);
    cbTpOrdemCarne->setCurrentIndex(c.tpOrdemCarne);
    edQtdeDiaAtCad->setText(textoInteiro(c.qtdeDiaAtCad));
    edPermLctoRetroativo->setText(QString::number(c.permLctoRetroativo));
    edQtdePclMon->setText(QString::number(c.qtdePclMon));
    edHoraMon->setText(c.horaMon);
    ckCxNegativo->setChecked(c.cxNegativo);
    ckRecAposRec->setChecked(c.recAposRec);
    ckImpRecMen->setChecked(c.impRecMen);
    ckInfAdRelFec->setChecked(c.infAdRelFec);
    ckCpfObrigatorio->setChecked(c.cpfObrigatorio);
    ckDescRecebimento->setChecked(c.descRecebimento);
    ckModAgenda->setChecked(c.modAgenda);
    ckModFuntalivex->setChecked(c.modFuntalivex);
    ckModConvenio->setChecked(c.modConvenio);
    ckModVenda->setChecked(c.modVenda);
    ckDtConcTransf->setChecked(c.dtConcTransf);
    ckPermiteTrocaConvenio->setChecked(c.permiteTrocaConvenio);
    ckSmsBoasVindas->setChecked(c.smsBoasVindas);
    ckPermiteAltCarencia->setChecked(c.permiteAltCarencia);
    ckBuscarTodosAssociados->setChecked(c.buscarTodosAssociados);
    ckReaberturaCaixa->setChecked(c.reaberturaCaixa);

    // setText() doesn't emit editingFinished, so the codes loaded above haven't triggered their
    // lookup. The loop runs it once for each pair to fill the descriptions.
    const std::pair<TZNEdit *, QLineEdit *> planos[] = {
        {edPlcMen, edDescPlcMen}, {edPlcAdesao, edDescPlcAdesao}, {edPlcRem, edDescPlcRem},
        {edPlcFun, edDescPlcFun}, {edPlcTarBanco, edDescPlcTarBanco}, {edPlcAbona, edDescPlcAbona},
        {edPlcEmprestimo, edDescPlcEmprestimo}};
    for (const auto &[edit, descricao] : planos) atualizaDescricao(edit, descricao);
}

// Builds the whole record from the screen and m_imagens without changing either. Each field set by
// CarregaConfiguracao() has its counterpart here; one left out would be passed on with the default
// of Configuracao instead of its stored value.
Configuracao TFrmConfiguracao::configuracaoDaTela() const
{
    Configuracao c;
    c.plcMensalidade = inteiro(edPlcMen);
    c.plcTxAdesao = inteiro(edPlcAdesao);
    c.plcRemocao = inteiro(edPlcRem);
    c.plcFuneral = inteiro(edPlcFun);
    c.plcTarBancaria = inteiro(edPlcTarBanco);
    c.plcAbona = inteiro(edPlcAbona);
    c.plcEmprestimo = inteiro(edPlcEmprestimo);
    // A combo without a selection reports -1. The lower limit turns that into 0, its first entry;
    // the other two combos are treated the same way.
    c.tpImpReqMedica = std::max(0, cbModReqMedica->currentIndex());
    c.logo = m_imagens[ImLogo];
    c.imAux = m_imagens[ImAux];
    c.imReqMedica = m_imagens[ImReqMedica];
    c.qtdePclAut = inteiro(edQtdePclAut);
    c.idadeLimite = inteiro(edIdadeLimite);
    c.webSms = edWebSms->text();
    c.tpAgendamento = std::max(0, cbTpAgenda->currentIndex());
    c.tpOrdemCarne = std::max(0, cbTpOrdemCarne->currentIndex());
    c.qtdeDiaAtCad = inteiro(edQtdeDiaAtCad);
    c.permLctoRetroativo = inteiro(edPermLctoRetroativo);
    c.qtdePclMon = inteiro(edQtdePclMon);
    QString hora = edHoraMon->text();
    // Removing the colons shows whether any digit was typed: "::" becomes empty and is stored as
    // an empty string, while "08:30:00" leaves "083000" and is stored as typed. remove() changes
    // the string it works on, hence the temporary copy of hora.
    c.horaMon = QString(hora).remove(u':').trimmed().isEmpty() ? QString() : hora;
    c.cxNegativo = ckCxNegativo->isChecked();
    c.recAposRec = ckRecAposRec->isChecked();
    c.impRecMen = ckImpRecMen->isChecked();
    c.infAdRelFec = ckInfAdRelFec->isChecked();
    c.cpfObrigatorio = ckCpfObrigatorio->isChecked();
    c.descRecebimento = ckDescRecebimento->isChecked();
    c.modAgenda = ckModAgenda->isChecked();
    c.modFuntalivex = ckModFuntalivex->isChecked();
    c.modConvenio = ckModConvenio->isChecked();
    c.modVenda = ckModVenda->isChecked();
    c.dtConcTransf = ckDtConcTransf->isChecked();
    c.permiteTrocaConvenio = ckPermiteTrocaConvenio->isChecked();
    c.smsBoasVindas = ckSmsBoasVindas->isChecked();
    c.permiteAltCarencia = ckPermiteAltCarencia->isChecked();
    c.buscarTodosAssociados = ckBuscarTodosAssociados->isChecked();
    c.reaberturaCaixa = ckReaberturaCaixa->isChecked();
    return c;
}

// Limits what the file dialog offers: bitmaps for the request picture, JPEG for the other two.
// carregaImagem() itself goes by whether the content can be decoded.
QString TFrmConfiguracao::filtroImagem(Imagem qual)
{
    return qual == ImReqMedica ? QStringLiteral("Arquivo Bmp (*.Bmp *.bmp *.BMP)")
                               : QStringLiteral("Arquivo Jpg (*.Jpg *.jpg *.JPG)");
}

void TFrmConfiguracao::localiza(Imagem qual)
{
    QFileDialog dialogo(this, QStringLiteral("Selecione a imagem"), QString(), filtroImagem(qual));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(qual == ImReqMedica ? QStringLiteral("bmp") : QStringLiteral("jpg"));
    // Cancelling the dialog leaves the current picture as it is.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    carregaImagem(qual, dialogo.selectedFiles().first());
}

// Replaces one picture in memory and refreshes its preview. The new bytes are decoded before they
// are stored, so after a false result the previous picture is still in m_imagens and on the
// screen.
bool TFrmConfiguracao::carregaImagem(Imagem qual, const QString &arquivo)
{
    QFile f(arquivo);
    QByteArray dados;
    if (f.open(QIODevice::ReadOnly)) dados = f.readAll();
    QPixmap teste;
    // A file that can't be opened leaves dados empty, so this one test covers an unreadable file,
    // an empty file and content that isn't a picture.
    if (dados.isEmpty() || !teste.loadFromData(dados)) {
        Mensagem(QStringLiteral("Não foi possível carregar a imagem ") + arquivo + QStringLiteral("."), MsgInformacao);
        return false;
    }
    // The file's own bytes are stored, in the format it came in.
    m_imagens[qual] = dados;
    mostraImagem(qual);
    return true;
}

// Empties the bytes in memory only. The stored configuration changes when btGravarClick() runs, so
// Cancelar still keeps the linked picture.
void TFrmConfiguracao::desvinculaImagem(Imagem qual)
{
    m_imagens[qual].clear();
    mostraImagem(qual);
}

// Draws the preview from m_imagens, so call it after each change there. Empty bytes and bytes that
// can't be decoded both leave figura null, which clears the label.
void TFrmConfiguracao::mostraImagem(Imagem qual)
{
    QPixmap figura;
    if (!m_imagens[qual].isEmpty()) figura.loadFromData(m_imagens[qual]);
    if (figura.isNull())
        imagens[qual]->clear();
    else
        imagens[qual]->setPixmap(figura.scaled(imagens[qual]->minimumSize(), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
}

void TFrmConfiguracao::atualizaDescricao(TZNEdit *edit, QLineEdit *descricao)
{
    // Only posting accounts with a nature; the lookup tells what is wrong.
    QString texto;
    // texto starts empty, so when the lookup puts nothing in it the old description is wiped and
    // can't remain beside a different code.
    BuscaPlanoConta(edit, texto, false);
    descricao->setText(texto);
}

// Passes the complete screen to ConfirmaConfiguracao() and closes only if that succeeds; otherwise
// the dialog stays open with its values. The button is disabled meanwhile, which also blocks the
// save key, because keyPressEvent() checks the same state.
void TFrmConfiguracao::btGravarClick()
{
    btGravar->setEnabled(false);
    const bool gravou = ConfirmaConfiguracao(m_dm, configuracaoDaTela());
    btGravar->setEnabled(true);
    if (gravou) accept();
}

void TFrmConfiguracao::keyPressEvent(QKeyEvent *e)
{
    const auto salvar = [this] {
        if (btGravar->isEnabled()) btGravarClick();
    };
    // The shared dialog keys get the event first, with the save action as a callback. QDialog sees
    // just the keys that TeclaDeDialogo() reports as not handled.
    if (!TeclaDeDialogo(this, e, salvar)) QDialog::keyPressEvent(e);
}

void AbreConfiguracao(QWidget *owner)
{
    // exec() blocks until the dialog closes, so it can live on the stack and is destroyed on
    // return.
    TFrmConfiguracao tela(owner, Dm());
    tela.exec();
}

}  // namespace velkor
