#pragma once
// The instalment screens by name: "TFrmRenegociacaoTitulos" and
// "TFrmAtVlrMensalidade" from the main menu; "TFrmGerarParcela",
// "TFrmAbonarParcelas", "TFrmTrocaDiaCobranca" and "TFrmReagendamentoPeriodo"
// from the member list and record, with a map holding "pes_codigo" (or the
// plain code); "TFrmTrocaValorMensalidade" with "pes_codigo", "rpg_codigo"
// and "rpg_parcela".
// Called once at start-up.

namespace velkor {

void RegistraTelasParcelas();

}  // namespace velkor
