#pragma once
// The maintenance tools as the main menu opens them: each shows its window
// modally over the owner and frees it.

class QWidget;

namespace velkor {

// "Copiar Historico": question, wait window, the copy and its own result.
void CopiarHistorico(QWidget *owner);
// "Atualização dos nomes "
void AbreCorrecaoParcelas(QWidget *owner);
// "Manutenção cadastral"
void AbreManutencaoEmpresa(QWidget *owner);
// "Atualizar empresa do associado por cobrador"
void AbreAtEmpCadAssoc(QWidget *owner);
// "Transfência de associados entre empresas" (permission line 149)
void AbreTransfAssociadoEmpresa(QWidget *owner);
// "Verificação do banco de dados"
void AbreVerificaBanco(QWidget *owner);

// Makes the tools reachable from the main menu table under the names it
// gives them (TFrmCorrecaoParcelas, TFrmManutencaoEmpresa,
// CopiarHistorico1Click, TFrmAtEmpCadAssoc, TFrmTransfAssociadoEmpresa,
// TFrmVerificaBanco).
void RegistraFerramentas();

}  // namespace velkor
