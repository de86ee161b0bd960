/*
 * Loads the members of a company and lot into a grid, with their count and total, and exports that
 * load to files for ZN4 NFS. m_carga ties the two steps together: "Carregar" fills it, and
 * "Exportar" works from it and not from the grid or the combos. Exporting therefore needs a load
 * that found members, and changing a combo has no effect until the next load. The same list
 * decides whether cancelling asks first.
 */
#include "partners/telas/frmexportarzn4nfs.h"

#include "core/base/mensagem.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/consultas.h"
#include "core/shell/aguarde.h"

#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TfrmExportarZn4Nfs::TfrmExportarZn4Nfs(QWidget *owner) : TFrmAuxPadrao(owner)
{
    setObjectName(QStringLiteral("frmExportarZn4Nfs"));
    setWindowTitle(QStringLiteral("Velkor - Gerenciamento para planos de assistência familiar"));
    resize(1000, 620);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(new QLabel(QStringLiteral("Exportar para ZN4 NFS"), corpo));
    lbAndamento = new QLabel(QStringLiteral("Andamento da exportação"), corpo);
    v->addWidget(lbAndamento);
    pbAndamento = new QProgressBar(corpo);
    pbAndamento->setObjectName(QStringLiteral("pbAndamento"));
    pbAndamento->setValue(0);
    v->addWidget(pbAndamento);

    auto *filtros = new QHBoxLayout;
    auto *campos = new QFormLayout;
    cbEmpresa = new TZNCombo(corpo);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbLote = new TZNCombo(corpo);
    cbLote->setObjectName(QStringLiteral("cbLote"));
    campos->addRow(QStringLiteral("Empresa"), cbEmpresa);
    campos->addRow(QStringLiteral("Lote"), cbLote);
    filtros->addLayout(campos, 1);
    btCarregar = new QPushButton(QStringLiteral("Carregar"), corpo);
    btCarregar->setObjectName(QStringLiteral("btCarregar"));
    btCarregar->setToolTip(QStringLiteral("Carregar associados da empresa selecionada."));
    filtros->addWidget(btCarregar, 0, Qt::AlignBottom);
    v->addLayout(filtros);

    // The order is shared with the texts built in btCarregarClick, twelve in both; a column
    // inserted here has to be inserted there at the same place.
    const QStringList titulos = {QStringLiteral("Matrícula"), QStringLiteral("Nome"),   QStringLiteral("CPF"),
                                 QStringLiteral("RG"),        QStringLiteral("Endereço"), QStringLiteral("Número"),
                                 QStringLiteral("Vlr.Plano"), QStringLiteral("Cidade"), QStringLiteral("Bairro"),
                                 QStringLiteral("Cep"),       QStringLiteral("Fone"),   QStringLiteral("E-Mail")};
    grdAssociados = new TZNStg(corpo);
    grdAssociados->setObjectName(QStringLiteral("grdAssociados"));
    grdAssociados->setColumnCount(int(titulos.size()));
    grdAssociados->setHorizontalHeaderLabels(titulos);
    grdAssociados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAssociados->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAssociados->verticalHeader()->setVisible(false);
    grdAssociados->setZebrado(true);
    v->addWidget(grdAssociados, 1);
    auto *contadores = new QHBoxLayout;
    lbContratos = new QLabel(QStringLiteral("Contratos selecionados : 0"), corpo);
    lbValorTotal = new QLabel(QStringLiteral("Valor total de contratos : 0,00"), corpo);
    contadores->addWidget(lbContratos);
    contadores->addWidget(lbValorTotal);
    contadores->addStretch();
    v->addLayout(contadores);

    btGravar->setText(QStringLiteral("Exportar"));
    btGravar->setToolTip(QStringLiteral("Gerar arquivo de exportação para o ZN4-NFS."));
    btCancelar->setToolTip(QStringLiteral("Cancelar exportação para o ZN4-NFS."));
    // Begins at the folder held in sDestino, so a later export opens where the earlier one went.
    escolhePasta = [](QWidget *dono, const QString &inicio) {
        return QFileDialog::getExistingDirectory(dono, QStringLiteral("Selecionar diretório"), inicio);
    };
    // Both combos are filled once, when the form is built; loading reads their current choice and
    // does not refresh them.
    CarregaEmpresas(cbEmpresa);
    CarregaLotesNfs(cbLote);

    connect(btCarregar, &QPushButton::clicked, this, &TfrmExportarZn4Nfs::btCarregarClick);
    connect(btGravar, &QPushButton::clicked, this, &TfrmExportarZn4Nfs::btExportarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TfrmExportarZn4Nfs::btCancelarClick);
}

// Vetor holds the codes parallel to the combo's items. With nothing chosen the index is -1,
// value() gives an empty entry and the code comes out as 0.
qint64 TfrmExportarZn4Nfs::empresa() const { return cbEmpresa->Vetor.value(cbEmpresa->currentIndex()).toLongLong(); }
qint64 TfrmExportarZn4Nfs::lote() const { return cbLote->Vetor.value(cbLote->currentIndex()).toLongLong(); }

void TfrmExportarZn4Nfs::btCarregarClick()
{
    btCarregar->setEnabled(false);
    // Replaces the whole earlier load, even when nothing is found, so an empty answer also blocks
    // exporting.
    m_carga = ComAguarde(5, [this] { return CarregaNfs(Dm(), empresa(), lote()); });
    const QList<AssociadoNfs> &lista = m_carga.associados;
    grdAssociados->setRowCount(int(lista.size()));
    // Summed as Money from the values themselves, not from the texts shown in the grid.
    Money total;
    for (int i = 0; i < lista.size(); ++i) {
        const AssociadoNfs &a = lista[i];
        const QStringList c = {QString::number(a.contrato), a.nome, a.cpf, a.rg, a.endereco, a.numero, a.valor.toBr(),
                               a.cidade, a.bairro, a.cep, a.fone, a.email};
        // Creates fresh items for the row; the table owns them and deletes the ones they replace.
        for (int j = 0; j < c.size(); ++j) grdAssociados->setItem(i, j, new QTableWidgetItem(c[j]));
        total += a.valor;
    }
    // Counters are set for an empty answer too, so the figures of the load before do not linger.
    lbContratos->setText(QStringLiteral("Contratos selecionados : %1").arg(lista.size()));
    lbValorTotal->setText(QStringLiteral("Valor total de contratos : ") + total.toBr());
    // Enabled again before the message box, leaving the button usable once that is closed.
    btCarregar->setEnabled(true);
    if (lista.isEmpty())
        Mensagem(QStringLiteral("Não foram encontrados associados para esse filtro."), MsgInformacao);
    else
        grdAssociados->setFocus();
}

void TfrmExportarZn4Nfs::btExportarClick()
{
    // True before the first load and after one that found nobody; either way the user is sent back
    // to the company.
    if (m_carga.associados.isEmpty()) {
        Mensagem(QStringLiteral("Para exportar é necessário primeiro escolher a empresa."), MsgInformacao);
        cbEmpresa->setFocus();
        return;
    }
    // Stays disabled through the dialog and the export, so a second click cannot begin another
    // run.
    btGravar->setEnabled(false);
    const QString pasta = escolhePasta(this, sDestino);
    if (!pasta.isEmpty()) sDestino = pasta;
    if (!sDestino.isEmpty()) {
        // Taken once, so the month checked and the date exported agree even if midnight passes in
        // between.
        const QDate hoje = QDate::currentDate();
        // Company and lot come from the load, as the combos may have changed since. This is a
        // notice only: the export goes on after it.
        if (ExportacaoNfsNoMes(Dm(), m_carga.empresa, m_carga.lote, MesReferenciaNfs(hoje)))
            Mensagem(AvisoMesmoMesNfs, MsgInformacao);
        Progresso p;
        p.passo = [this](const QString &, int pos, int max) {
            pbAndamento->setMaximum(max);
            pbAndamento->setValue(pos);
            // For max 1000 the quotient is 10, so steps 10, 20, 30 paint. Under 100 members each
            // step paints, which also keeps the divisor from being 0.
            if (max < 100 || pos % (max / 100) == 0) DeixaPintar();
        };
        // The date goes in as an argument, and the outcome is shown whether or not the export
        // succeeded.
        Apresenta(ExportaNfs(Dm(), m_carga, sDestino, hoje, p), this);
    }
    btGravar->setEnabled(true);
}

void TfrmExportarZn4Nfs::btCancelarClick()
{
    // With nothing loaded it closes at once. An export does not empty m_carga, so the question is
    // asked after one as well.
    if (m_carga.associados.isEmpty() || Pergunta(QStringLiteral("Deseja cancelar a exportação para o ZN4-NFS ?"))) reject();
}

}  // namespace velkor
