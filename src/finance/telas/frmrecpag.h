#pragma once
// The titles browser "Contas a pagar" / "Contas a receber" on the movement
// list base: the typed titles open ("Pendente", a line per instalment) or
// settled ("Baixado", a line per settlement row), filtered, printed, opened
// in the title editor, deleted while unpaid (payables only), and the
// settlement detail "Detalhamento da baixa" of one instalment.

#include "core/forms/frmpadraomov.h"
#include "finance/consultatitulos.h"

#include <QVariantList>

#include <vector>

class QComboBox;
class QLabel;
class QTabWidget;

namespace velkor {

class TData;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmRecPag : public TFrmPadraoMov {
    Q_OBJECT
public:
    // pOperacao: 0 payables, 1 receivables.
    TFrmRecPag(QWidget *owner, int pOperacao);

    int sOperacao() const { return m_tipo; }

    TZNEdit *edNome;
    TZNEdit *edDocumento;
    TData *edEmissaoDe, *edEmissaoAte;
    QLabel *lbEmissao, *lbVencimento;
    TData *edVencimentoDe, *edVencimentoAte;
    QComboBox *cbStatus;  // "Pendente", "Baixado"
    TZNEdit *edValorDe, *edValorAte;
    TZNCombo *cbEmpresa;
    QLabel *lbNome, *lbEndereco, *lbCpfCnpj, *lbRgIe, *lbBairro, *lbCidade, *lbFone, *lbFax, *lbSac, *lbEmpresa;

    bool baixados() const;
    // The filter the fields describe.
    FiltroTitulos filtro() const;
    // The search's statement from the fields, noting what the printout's
    // header will say was searched.
    FiltroSql consultaPesquisada();
    void Pesquisa() override;
    // The instalment of the current line: code and instalment; 0 without lines.
    qint64 codigoLinha() const;
    int parcelaLinha() const;
    // Moves to the first line of that instalment; false when it is not listed.
    bool localizaParcela(qint64 codigo, int parcela);

    void btImprimirClick();
    void btVerBaixaClick();
    // A settled line opens nothing on Enter or double-click; the buttons still work.
    void dbResultadoDblClick() override;
    void cbStatusChange();
    // The listed lines for the printout: code, instalment, due, document, name, value.
    std::vector<QVariantList> linhasListadas() const;
    // The printout's header: the filter of the search that listed the lines,
    // whatever the fields hold since (a date typed and not searched, one its
    // field refuses).
    QStringList linhasFiltro() const { return m_filtroPesquisado; }

protected:
    void Incluir() override;
    void Alterar() override;
    void SomenteLeitura() override;
    void Excluir() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;

private:
    void abreEditor(ModoCadastro modo);
    void mostraDetalheLinha();
    QString campoLinha(const QString &campo) const;
    Money valorLinha(const QString &campo) const;
    QStringList filtroNaTela() const;
    int m_tipo;
    QStringList m_filtroPesquisado;
};

class TFrmDetBaixa : public TDialogoPadrao {
    Q_OBJECT
public:
    TFrmDetBaixa(QWidget *owner, qint64 pRpgCodigo, int pRpgParcela);

    TZNStg *sgBaixas;
    QTabWidget *pcInfo;
    QLabel *lbRemData, *lbRemHora, *lbRemUsuario, *lbRemArquivo;
    QLabel *lbRetData, *lbRetHora, *lbRetUsuario, *lbRetArquivo;

private:
    void mostraArquivos(int linha);
    Linhas m_linhas;
};


}  // namespace velkor
