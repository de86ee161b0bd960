#pragma once
// The lookups as the screens call them on leaving a code field: the
// description goes to the output, or the output is emptied, the focus goes
// back to the field and the not-found message is shown. An empty field does
// nothing. Each returns true when the code was found.

#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"

#include <QString>

class QComboBox;
class QLineEdit;

namespace velkor {

class TZNCombo;
class TZNStg;

bool MostraBusca(const ResultadoBusca &r, QLineEdit *edit, QString &saida);
// The lookup of that name (BuscaDescricao) for the code in the field.
bool BuscaCodigo(const QString &busca, QLineEdit *edit, QString &saida);

// The issuer of the cheque; a missing one is registered through the issuer
// editor. 0 when bank, agency or account is empty.
qint64 BuscaEmitente(QWidget *owner, const QString &banco, const QString &agencia, QLineEdit *rg, QLineEdit *cpf,
                     QLineEdit *nome, const QString &conta);

// A screen's cheque issuer as its bank, agency and account last found him:
// leaving one of those fields as it was looks nothing up again, so what the
// user typed over the issuer stays and no registration is offered twice.
class EmitenteDoCheque {
public:
    void busca(QWidget *owner, const QString &banco, const QString &agencia, const QString &conta, QLineEdit *rg,
               QLineEdit *cpf, QLineEdit *nome);
    void esquece()
    {
        m_codigo = 0;
        m_chave.clear();
    }
    qint64 codigo() const { return m_codigo; }

private:
    qint64 m_codigo = 0;
    QString m_chave;
};

// Combo fillers: codes in Vetor, texts in the items.
// A subsystem's own filler: the first column of each row is the code, the second the text.
void PreencheCombo(TZNCombo *combo, const QString &sql, const QVariantList &valores, bool selecionaPrimeira);
void CarregaLotesNfs(TZNCombo *combo);
void CarregaCidades(TZNCombo *combo);
void CarregaCidadesCombo(TZNCombo *combo);
void CarregaConvenios(TZNCombo *combo, bool branco);
void CarregaMotivosCancelamento(TZNCombo *combo);
void CarregaEquipes(TZNCombo *combo);
void CarregaPlanos(TZNCombo *combo);
void CarregaParentescos(TZNCombo *combo);
void CarregaCentrosCusto(TZNCombo *combo);
void CarregaContasComBoleto(TZNCombo *combo);
void CarregaContasBoletoCombo(TZNCombo *combo);
// tipo "B" banks, "C" cash desks, "L" own account, "T" all but funeral, "F"
// funeral; restricao other than "N": only the user's own account.
void CarregaContas(TZNCombo *combo, const QString &tipo, const QString &restricao, int disponivel, bool qualquer);
void CarregaContasBancoUsuario(TZNCombo *combo);
// condicao: a fixed condition of the calling screen (never typed text).
void CarregaOperadoresCaixa(TZNCombo *combo, const FiltroSql &condicao, bool todos);
void CarregaOperadoresCaixaTodos(TZNCombo *combo, const FiltroSql &condicao);
void CarregaCobradores(TZNCombo *combo, const FiltroSql &condicao);
void CarregaSituacoesCheque(TZNCombo *combo, bool todos);
void CarregaClinicasMedico(TZNCombo *combo, int medico);
void CarregaEspecialidadesMedico(TZNCombo *combo, int medico);
void CarregaConsultasPaciente(TZNStg *grade, qint64 pesCodigo, int depCodigo, int medico);

}  // namespace velkor
