#pragma once
// Base of the registry lists: a search row (field, match mode, text), a grid
// whose columns, sort and search settings are kept per user and screen, a
// toolbar gated by the user's permission line, the edit form of a row and a
// selection mode in which the list serves as a lookup.
//
// A descendant, in its constructor: sets objectName ("FrmCidade", the profile
// key), the caption (the screen's name), sSqlQAux (the base statement ending
// in a WHERE clause, so the search can append " and ..."), Campos,
// SVarConsulta (key field), sTagPermissao, SAcaoClasse (Fabrica<TFrmCadX>())
// and sSqlExtra where needed, then calls Inicializa(). It overrides Excluir
// and, where needed, AntesPesquisa.

#include "core/forms/abreformulario.h"
#include "core/forms/pesquisa.h"

#include <QDialog>
#include <QPointer>
#include <QVariantList>

class QComboBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QToolButton;

namespace velkor {

struct Linhas;

class TZNDBGrid;

class TFrmPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPadrao(QWidget *owner);
    ~TFrmPadrao() override;

    // Selection mode: opened with a Tag starting with 1 (the F2 lookups).
    bool modoSelecao() const;
    int linhas() const;
    // Key (SVarConsulta) of the current row; 0 without rows.
    qint64 codigoAtual() const;
    // Moves to the row of that key; false when it is not listed.
    bool localiza(qint64 codigo);
    // Text of a field in a row of the grid's current order.
    QString valor(int linha, const QString &campo) const;

    QWidget *pnImagem;
    QLabel *Label16;
    QWidget *tbPadrao;
    QToolButton *btIncluir, *btAlterar, *btLeitura, *tbexcluir, *btDetalhe, *btImprimir, *btAux1, *btAux2, *btAux3,
        *TbSair;
    QWidget *pnFiltros;
    QComboBox *CbFiltro;
    QComboBox *Cbparamconsulta;
    QLineEdit *EdConteudo;
    QLabel *LbResultados;
    QToolButton *SpeedButton1;
    TZNDBGrid *dbResultado;
    QTabWidget *pcDetalhe;

    // Settings of the descendant.
    QString SVarConsulta;
    int sTagPermissao = 0;
    FabricaCadastro SAcaoClasse;
    QString sSqlQAux;
    QVariantList sValoresBase;
    std::vector<CampoLista> Campos;
    QString sSqlExtra;
    QVariantList sValoresExtra;

    // State.
    QPointer<TFrmCadPadrao> SAcaoFrm;
    FiltroSql sSqlCondicao;
    QString sultQry;
    int SOrdemPadrao = 0;  // sort column, in grid order
    int sDirecao = 0;      // non-zero ascending
    qint64 iBookMark = 0;
    bool bClearPerfil = false;
    bool semLinhaPesquisa = false;  // movement lists: profile keeps field and mode 0

    virtual void Pesquisa();
    void ExecutaPesquisa();
    void OrdenacaoTitulo(int coluna);
    void CarregaPerfil();
    void GravaPerfil();
    QStringList MontaInfoGrid() const;
    void MontaGrade(const QStringList &linhas);
    void AplicaPermissoes();
    void MarcaOrdenacao();
    void RestauraTitulos();
    void ConfiguraMascara();
    void MostraDetalhe();
    // A descendant's own search edit: Enter in it runs the search.
    void mefinalKeyDown(QLineEdit *edit) { m_editsPesquisa << edit; }
    // The sort column's field name.
    QString campoOrdem() const;

public slots:
    virtual void btIncluirClick();
    virtual void btAlterarClick();
    virtual void btLeituraClick();
    void tbexcluirClick();
    virtual void dbResultadoDblClick();
    void SpeedButton1Click();

protected:
    // The base creation; descendants call it at the end of their constructor.
    void Inicializa();
    virtual void Excluir() {}
    virtual void AntesPesquisa() {}
    virtual void Incluir();
    virtual void Alterar();
    virtual void SomenteLeitura();
    virtual bool FormKeyDown(QWidget *alvo, QKeyEvent *e);

    void showEvent(QShowEvent *e) override;
    void done(int r) override;
    // Fills the grid with the rows of a statement (the search's own part).
    void CarregaConsulta(const QString &sql, const QVariantList &valores);
    // After a descendant's own search: the message when nothing was found,
    // otherwise the profile's sort and the grid focused.
    void AplicaOrdenacao(const QString &mensagem);
    // Buttons are disabled while their action runs.
    static void EnquantoDesabilitado(QToolButton *b, const std::function<void()> &acao);

private:
    const CampoLista *campo(const QString &nome) const;
    int colunaVisual(const QString &campo) const;
    void ordena();
    void preenche(const Linhas &linhas);

    QStandardItemModel *m_modelo;
    QSortFilterProxyModel *m_ordem;
    QStringList m_colunas;  // field of each model column
    QList<QLineEdit *> m_editsPesquisa;
    QStringList m_campoFiltro;
    QList<int> m_tagFiltro;
    QString m_campoOrdem;
    bool m_mostrado = false;
};

}  // namespace velkor
