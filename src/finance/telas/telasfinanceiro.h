#pragma once
// Makes the finance screens reachable from the main menu by the names it
// gives them ("TFrmPlanoConta", "TFrmCentroCusto", "TFrmContaCorrente", the
// titles browser "TFrmRecPag" with its kind, "TFrmCadContaPagarLote",
// "TFrmResumoRecPag", the reconciliations "TFrmControleCartoes",
// "TFrmConciliacaoBancaria" and "TFrmConciliacaoBancariaManual", the payment
// "TFrmPgto", the cheque portfolio "TFrmMovCheque", the free receipt
// "TFrmEmissaoRecibo") and from the F2 lookups of kinds 2 (chart of
// accounts), 4 (accounts) and 13 (cost centres).

namespace velkor {

void RegistraTelasFinanceiro();

}  // namespace velkor
