#pragma once
// Base of the registry lists: a search row (field, match mode, text), a grid
// whose columns, sort and search settings are kept per user and screen, a
// toolbar gated by the user's permission line, the edit form of a row, the
// delete of a row and a selection mode in which the list serves as a lookup.
//
// A screen describes itself in a ConfiguracaoLista and hands it to the
// constructor; nothing else is needed for a plain list. After an include, an
// alter or a delete the list searches again; a saved row it no longer shows
// is brought back by listing without the search text.

#include "core/base/desfecho.h"
#include "core/database/rotinasbanco.h"
#include "core/forms/abreformulario.h"
#include "core/database/pesquisa.h"
#include "core/shell/dialogopadrao.h"

#include <QPointer>
#include <QVariantList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTabWidget;
class QToolButton;

namespace velkor {

class ModeloLista;
class TDm;
class TZNDBGrid;

struct ConfiguracaoLista {
    QString nome;    // the screen's name ("FrmCidade"): its profile key
    QString titulo;  // shown in the title bar ("Cidade")
    // The base statement, ending in a where clause so the search can append
    // " and ...", with its bound values.
    QString sql;
    QVariantList valores;
    std::vector<CampoLista> campos;
    QString chave;      // the key field ("CID_CODIGO")
    int permissao = 0;  // the permission line; 0: not gated
    FabricaCadastro editor;
    // Before every search: a condition of the screen's own (the codes the user may use).
    std::function<FiltroSql()> filtro;
    // The delete, after the re-authentication: a check that may refuse before
    // anything is asked, the question (none when empty), optionally a second
    // re-authentication, then the rule with the list's title.
    std::function<Desfecho(TDm &dm, qint64 codigo)> podeExcluir;
    QString perguntaExclusao;
    bool reautenticaAposPergunta = false;
    std::function<Desfecho(TDm &dm, qint64 codigo, const QString &tela)> exclui;
    // A list of many rows reads them in pages of `pagina` rows in the order
    // of `chaveSql` (the key's SQL, "pessoa.pes_codigo"): the first page is
    // shown at once, the next ones are read after it while the screen is idle,
    // each in a short read of its own. Whatever needs every row (counting,
    // finding, a report) reads the rest first. 0: all rows at once.
    int pagina = 0;
    QString chaveSql;
};

class TFrmPadrao : public TDialogoPadrao {
    Q_OBJECT
public:
    TFrmPadrao(QWidget *owner, ConfiguracaoLista configuracao);
    ~TFrmPadrao() override;

    const ConfiguracaoLista &configuracao() const { return m_cfg; }
    // Selection mode: opened with a Tag starting with 1 (the F2 lookups).
    bool modoSelecao() const;
    // Every row of the search (the pages not yet read are read first).
    int linhas() const;
    // Key of the current row; 0 without rows.
    qint64 codigoAtual() const;
    // Moves to the row of that key; false when it is not listed.
    bool localiza(qint64 codigo);
    // Text of a field in a row of the grid's current order.
    QString valor(int linha, const QString &campo) const;
    // The sort column's field name.
    QString campoOrdem() const { return m_campoOrdem; }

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

    FiltroSql sSqlCondicao;  // the condition of the last search
    QString sultQry;         // the statement last run
    int SOrdemPadrao = 0;    // sort column, in grid order
    int sDirecao = 0;        // non-zero ascending
    bool bClearPerfil = false;

    // The search row's condition, then the search. A number field refuses text.
    virtual void Pesquisa();
    // The search with the condition already built; false, the grid left as
    // it was, when a field of the descendant's filter area (DefineFiltrosProprios)
    // holds what it refuses (a date left as "31/11/2026"), which is said
    // naming it: a refused filter is never read as one left empty.
    bool ExecutaPesquisa();
    void OrdenacaoTitulo(int coluna);
    // A descendant's own search edit: Enter in it runs the search.
    void mefinalKeyDown(QLineEdit *edit) { m_editsPesquisa << edit; }

public slots:
    virtual void btIncluirClick();
    virtual void btAlterarClick();
    virtual void btLeituraClick();
    void tbexcluirClick();
    virtual void dbResultadoDblClick();
    void SpeedButton1Click();

protected:
    // The delete of the current row after the re-authentication; by default
    // the configured question and rule.
    virtual void Excluir();
    virtual void Incluir();
    virtual void Alterar();
    virtual void SomenteLeitura();
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

    // Movement lists keep no search field or mode in their profile.
    bool semLinhaPesquisa = false;
    // The panel of the descendant's own filters, checked before every search.
    void DefineFiltrosProprios(QWidget *painel) { m_filtrosProprios = painel; }
    // Fills the grid with the rows of a statement (the search's own part).
    void CarregaConsulta(const QString &sql, const QVariantList &valores);
    // After a descendant's own search: the message when nothing was found,
    // otherwise the profile's sort and the grid focused.
    void AplicaOrdenacao(const QString &mensagem);
    // After a save or a delete: the same search again, and the saved row found.
    void RefazPesquisa(qint64 localizar);
    // The title of a field's column, for a view that shows other data in it.
    void DefineTituloColuna(const QString &campo, const QString &titulo);
    // Double click or Enter on a row: "Alterar" when allowed, else "Leitura"
    // when allowed, else nothing.
    void AbrePeloBotaoPermitido();
    // Buttons are disabled while their action runs, then left as they were.
    static void EnquantoDesabilitado(QToolButton *b, const std::function<void()> &acao);

private:
    const CampoLista *campo(const QString &nome) const;
    int colunaVisual(const QString &campo) const;
    void carregaPerfil();
    void gravaPerfil();
    QStringList montaInfoGrid() const;
    void montaGrade(const QStringList &linhas);
    void configuraMascara();
    void mostraDetalhe();
    void marcaOrdenacao();
    void ordena();
    void abreCadastro(ModoCadastro modo, qint64 chave);
    // The paged read: the next page, and all that is left.
    void proximaPagina();
    void agendaPagina();
    void completaLeitura() const;

    ConfiguracaoLista m_cfg;
    QWidget *m_filtrosProprios = nullptr;
    ModeloLista *m_modelo;
    QSortFilterProxyModel *m_ordem;
    QList<QLineEdit *> m_editsPesquisa;
    QStringList m_campoFiltro;
    QString m_campoOrdem;
    bool m_mostrado = false;
    // The paged search under way: its statement and values, the last key read.
    QString m_sqlPaginas;
    QVariantList m_valoresPaginas;
    QVariant m_ultimaChave;
    bool m_faltamPaginas = false;
};

}  // namespace velkor
