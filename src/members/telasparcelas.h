#pragma once
// The instalment screens by name: "TFrmRenegociacaoTitulos" and
// "TFrmAtVlrMensalidade" from the main menu; "TFrmGerarParcela",
// "TFrmAbonarParcelas", "TFrmTrocaDiaCobranca" and "TFrmReagendamentoPeriodo"
// with the member's code as argument (the member list and record);
// "TFrmTrocaValorMensalidade" with the list {member, series, instalment}.
// Called once at start-up.

namespace velkor {

void RegistraTelasParcelas();

}  // namespace velkor
