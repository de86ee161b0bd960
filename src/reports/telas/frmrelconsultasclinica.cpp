#include "reports/telas/frmrelconsultasclinica.h"

#include "clinic/procedimentos.h"
#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "reports/telas/avisorelatorio.h"
#include "reports/telas/filtrostela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QScopeGuard>

namespace velkor {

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
    cbStatus->setCurrentIndex(int(StatusRepasse::Todas));
    LinhaFiltro(this, QStringLiteral("Status :"), cbStatus);
    cbConsulta = CriaCombo(corpo, QStringLiteral("cbConsulta"), TextosSituacaoConsulta());
    cbConsulta->setCurrentIndex(int(SituacaoConsulta::Finalizada));
    LinhaFiltro(this, QStringLiteral("Consulta :"), cbConsulta);
}

Linhas TFrmRelConsultasClinica::LeConsultas(Linhas (*leitura)(TDm &, const FiltroConsultasClinica &))
{
    if (!ConfereCodigos(this)) return {};
    FiltroConsultasClinica f;
    f.medico = edMedico->codigo();
    f.procedimento = edProcedimento->codigo();
    f.inicial = edInicial->data();
    f.final = edFinal->data();
    f.status = static_cast<StatusRepasse>(cbStatus->currentIndex());
    f.consulta = static_cast<SituacaoConsulta>(cbConsulta->currentIndex());
    Linhas l = ComAguarde(AguardeRelatorio, [&] { return leitura(Dm(), f); });
    if (!TemLinhasOuAvisa(l.tamanho(), QStringLiteral("Não foram encontradas consultas com esse filtro"),
                          edMedico->edCodigo))
        return {};
    return l;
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

void TFrmRelRepasseMedico::btGerarClick()
{
    TFrmRelatorioPadrao::btGerarClick();
    const auto fim = qScopeGuard([this] { TerminaGeracao(); });
    const Linhas linhas = LeConsultas(RepassesMedicos);
    if (linhas.vazio()) return;
    const auto r = RelatorioRepasse(linhas, Eco(), cbMostraValor->isChecked());
    Visualiza(*r, r->cabecalhoPagina);
}

TFrmRelConsultasPorPeriodo::TFrmRelConsultasPorPeriodo(QWidget *owner)
    : TFrmRelConsultasClinica(owner, QStringLiteral("FrmRelConsultasPorPeriodo"), QStringLiteral("Consultas por período"))
{
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelConsultasPorPeriodo::btGerarClick()
{
    TFrmRelatorioPadrao::btGerarClick();
    const auto fim = qScopeGuard([this] { TerminaGeracao(); });
    const Linhas linhas = LeConsultas(ConsultasPorPeriodo);
    if (linhas.vazio()) return;
    const auto r = RelatorioConsultasPorPeriodo(linhas, Eco());
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
