/*
 * Runs two clinic reports, the doctors' shares and the bookings by period, on one set of filters.
 * The base class builds the common fields and holds the whole sequence in Gera; each derived
 * window passes it a function that reads the rows and another that lays them out. Eco hands the
 * layouts the period and the two chosen texts as they stand on screen.
 */
#include "reports/telas/frmrelconsultasclinica.h"

#include "clinic/procedimentos.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "reports/telas/avisorelatorio.h"
#include "reports/telas/filtrostela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace velkor {

// Adds no stretch row, since a derived window may still append fields below these; each derived
// constructor adds it last.
TFrmRelConsultasClinica::TFrmRelConsultasClinica(QWidget *owner, const QString &nome, const QString &titulo)
    : TFrmRelatorioPadrao(owner)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    edMedico = CampoColaborador(this, QStringLiteral("edMedico"), QStringLiteral("ColaboradorMedico"),
                                QStringLiteral("Médico :"));
    edProcedimento = new TCampoConsulta(corpo, QStringLiteral("edProcedimento"), QStringLiteral("Procedimento"),
                                        ConsultaProcedimento);
    LinhaFiltro(this, QStringLiteral("Proc :"), edProcedimento, edProcedimento->edCodigo);
    AdicionaPeriodo(false);
    cbStatus = CriaCombo(corpo, QStringLiteral("cbStatus"), TextosStatusRepasse());
    // Combo positions double as enum values: Gera casts them back, so the text lists and the enums
    // must keep the same order.
    cbStatus->setCurrentIndex(int(StatusRepasse::Todas));
    LinhaFiltro(this, QStringLiteral("Status :"), cbStatus);
    cbConsulta = CriaCombo(corpo, QStringLiteral("cbConsulta"), TextosSituacaoConsulta());
    cbConsulta->setCurrentIndex(int(SituacaoConsulta::Finalizada));
    LinhaFiltro(this, QStringLiteral("Consulta :"), cbConsulta);
}

// Checks the codes first, so no query runs when that check fails. layout is called only when there
// are rows, and before Gera returns, so its lambda may capture the window. leitura is a plain
// function pointer and can't capture anything.
void TFrmRelConsultasClinica::Gera(Linhas (*leitura)(TDm &, const FiltroConsultasClinica &),
                                   const std::function<std::unique_ptr<relatorio::Relatorio>(const Linhas &)> &layout)
{
    if (!ConfereCodigos(this)) return;
    FiltroConsultasClinica f;
    f.medico = edMedico->codigo();
    f.procedimento = edProcedimento->codigo();
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.status = static_cast<StatusRepasse>(cbStatus->currentIndex());
    f.consulta = static_cast<SituacaoConsulta>(cbConsulta->currentIndex());
    const Linhas l = ComAguarde(AguardeRelatorio, [&] { return leitura(Dm(), f); });
    if (!TemLinhasOuAvisa(l.tamanho(), QStringLiteral("Não foram encontradas consultas com esse filtro"),
                          edMedico->edCodigo))
        return;
    const auto r = layout(l);
    Visualiza(*r, r->cabecalhoPagina);
}

EcoConsultasClinica TFrmRelConsultasClinica::Eco() const
{
    return {TextoPeriodo(), cbStatus->currentText(), cbConsulta->currentText()};
}

TFrmRelRepasseMedico::TFrmRelRepasseMedico(QWidget *owner)
    : TFrmRelConsultasClinica(owner, QStringLiteral("FrmRelRepasseMedico"), QStringLiteral("Relatório de repasse"))
{
    cbMostraValor = CriaCaixa(corpo, QStringLiteral("cbMostraValor"), QStringLiteral("Mostra Valor / Repasse"));
    cbMostraValor->setChecked(true);
    gdFiltros->addWidget(cbMostraValor, gdFiltros->rowCount(), 1, 1, 5);
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelRepasseMedico::GeraRelatorio()
{
    // The check box is read when the layout runs, after the query, and changes only the drawing,
    // not the rows read.
    Gera(RepassesMedicos,
         [this](const Linhas &l) { return RelatorioRepasse(l, Eco(), cbMostraValor->isChecked()); });
}

TFrmRelConsultasPorPeriodo::TFrmRelConsultasPorPeriodo(QWidget *owner)
    : TFrmRelConsultasClinica(owner, QStringLiteral("FrmRelConsultasPorPeriodo"), QStringLiteral("Consultas por período"))
{
    // An empty last row takes the spare height and keeps the filters at the top.
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelConsultasPorPeriodo::GeraRelatorio()
{
    Gera(ConsultasPorPeriodo, [this](const Linhas &l) { return RelatorioConsultasPorPeriodo(l, Eco()); });
}

}  // namespace velkor
