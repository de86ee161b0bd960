#pragma once
// "Importar retorno bancário": reads a bank's return file of a slip account
// and settles its paid titles in the user's open desk of the day
// (importacaoretorno.h); prints the consolidated statement of the file.
// Opened from the cash-desk movement screen.

#include "bankslips/telas/frmretornopadrao.h"
#include "core/report/relatorio.h"

#include <functional>
#include <memory>

class QLabel;

namespace velkor {

// "Extrato consolidado do Retorno": one line per title found.
std::unique_ptr<relatorio::Relatorio> RelatorioRetornoBanco(const QList<retorno::LinhaRetorno> &linhas,
                                                            const QString &usuario);

class TFrmRetornoBanco : public TFrmRetornoPadrao {
    Q_OBJECT
public:
    explicit TFrmRetornoBanco(QWidget *owner);

    QLabel *lbTitulos, *lbTotal, *lbConta, *lbSemValor;
    QPushButton *btImprimir;

    // The preview of the statement; tests take the document instead.
    std::function<void(const relatorio::Documento &doc, QWidget *dono)> visualiza;

    void btLocalizarClick();
    void btGravarClick();
    void btImprimirClick();
    // The titles of the last file read, kept for the statement after the import.
    const QList<retorno::LinhaRetorno> &impressao() const { return m_impressao; }

private:
    void zeraTotais();

    QList<retorno::LinhaRetorno> m_impressao;
};

}  // namespace velkor
