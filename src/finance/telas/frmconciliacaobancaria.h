#pragma once
// "Conciliação bancária": a bank statement file in the OFC format beside one
// of the accounts; "Conciliar" stamps the movements its lines match and
// shows, line by line, what was linked and what was left for the user. A
// file read again shows its lines' stored links. Another account's statement
// is refused, and a link made in error can be undone.

#include "core/forms/frmauxpadrao.h"
#include "finance/conciliacao.h"
#include "finance/leitorofc.h"

#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace velkor {

class TZNCombo;
class TZNStg;

class TFrmConciliacaoBancaria : public TFrmAuxPadrao {
    Q_OBJECT
public:
    explicit TFrmConciliacaoBancaria(QWidget *owner);

    TZNCombo *cbConta;
    QLineEdit *edArquivo;
    QToolButton *btLocalizar;
    TZNStg *stExtrato;
    QPushButton *btConciliar, *btSair;

    // Reads the file into the grid; a file that cannot be read empties the
    // grid and says why. True when lines were read.
    bool CarregaArquivo(const QString &caminho);

    // The choice among the movements a line may be linked to: the index
    // picked, -1 when the user gave up. Tests put their own answer here.
    static std::function<int(QWidget *dono, const QStringList &opcoes)> EscolheLancamento;

public slots:
    void btLocalizarClick();
    void btConciliarClick();
    void btSairClick();
    // "Cadastrar vinculo" on the current line.
    void CadastrarVinculo();
    // "Excluir vínculo": the current line's link made in error undone.
    void ExcluirVinculo();

private:
    void mostraLinhas();
    void mostraVinculo(size_t linha, const financeiro::VinculoExtrato &v);
    qint64 contaEscolhida() const;

    TYMOFCReader m_leitor;
    financeiro::ExtratoBancario m_extrato;
    std::vector<financeiro::VinculoExtrato> m_vinculos;  // per line: stored, by "Conciliar" or by hand
};

}  // namespace velkor
