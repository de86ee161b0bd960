#pragma once
// The clinic's booking reports: "Relatório de repasse" and "Consultas por
// período", on the same filters (doctor, procedure, period, share status and
// where the booking stands).

#include "core/forms/frmrelatoriopadrao.h"
#include "reports/consultasclinica.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace velkor {

class TCampoConsulta;

class TFrmRelConsultasClinica : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    TCampoConsulta *edMedico;
    TCampoConsulta *edProcedimento;
    QComboBox *cbStatus;
    QComboBox *cbConsulta;

protected:
    TFrmRelConsultasClinica(QWidget *owner, const QString &nome, const QString &titulo);
    // Gerar of both reports: the bookings of the filters read behind the wait
    // window and previewed in `layout`; nothing after the no-rows message (or
    // an unknown code's message).
    void Gera(Linhas (*leitura)(TDm &, const FiltroConsultasClinica &),
              const std::function<std::unique_ptr<relatorio::Relatorio>(const Linhas &)> &layout);
    EcoConsultasClinica Eco() const;
};

class TFrmRelRepasseMedico : public TFrmRelConsultasClinica {
    Q_OBJECT
public:
    explicit TFrmRelRepasseMedico(QWidget *owner);

    QCheckBox *cbMostraValor;

protected:
    void GeraRelatorio() override;
};

class TFrmRelConsultasPorPeriodo : public TFrmRelConsultasClinica {
    Q_OBJECT
public:
    explicit TFrmRelConsultasPorPeriodo(QWidget *owner);

protected:
    void GeraRelatorio() override;
};

}  // namespace velkor
