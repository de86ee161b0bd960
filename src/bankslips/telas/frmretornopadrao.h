#pragma once
// What the two return-file screens share: the account of the file, the path
// with its locate button, and the grid of the titles read, one row a line of
// the file (importacaoretorno.h reads and matches them).

#include "bankslips/contaboleto.h"
#include "bankslips/retorno/importacaoretorno.h"
#include "core/forms/frmauxpadrao.h"

#include <QList>

#include <functional>

class QComboBox;
class QLineEdit;
class QVBoxLayout;

namespace velkor {

class TZNStg;

class TFrmRetornoPadrao : public TFrmAuxPadrao {
    Q_OBJECT
public:
    // The grid's columns; the status screen shows the first 17. "Vlr.Pago" is
    // what the member paid and "Tarifa" the bank's charge on it, apart, as
    // the import books them, whichever shape the bank's file gives them in.
    enum Coluna {
        NossoNumero, Docto, Vencto, Cliente, Valor, Pagamento, VlrPago, Ocorrencia, RpgCodigo, RpgParcela, CtaCodigo,
        Desc, MaxDesc, Col13, DtLimiteDesc, DescAutorizado, Juros, PesCodigo, Contrato, EmpCodigo, Situacao, Tarifa,
        Colunas
    };

    QComboBox *cbConta;
    QLineEdit *edLocal;
    QPushButton *btLocalizar;
    TZNStg *stTitulos;

    // The open-file dialog; tests answer it.
    std::function<QString(QWidget *dono)> escolheArquivo;

    const retorno::LeituraRetorno &leitura() const { return m_leitura; }

protected:
    TFrmRetornoPadrao(QWidget *owner, const QString &nome, const QString &titulo, const QString &filtro,
                      const QStringList &titulos, const QList<int> &larguras);

    QVBoxLayout *layout() const { return m_layout; }
    const TInfoCta &contaAtual() const;
    // Empties the grid and the reading.
    void limpaGrade();
    // The file dialog, then the reading under the wait window with the locate
    // button disabled; the outcome is shown. True with a file read.
    bool leArquivo(retorno::Modo modo);
    // The grid's cells of a line.
    static QStringList celulas(const retorno::LinhaRetorno &l, retorno::Modo modo);
    void mostraLinhas(retorno::Modo modo);

    QList<TInfoCta> m_contas;
    retorno::LeituraRetorno m_leitura;

private:
    QVBoxLayout *m_layout;
};

}  // namespace velkor
