#pragma once
// The small code tables (districts, teams, plans, products, regions, sectors,
// kinships, cancellation reasons, phone extensions) described once each and
// kept by one set of routines: load, include, alter and delete with its audit
// row, soft or real, refusing real deletes of rows still in use.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace velkor {

class TDm;

enum class TipoRegistro { Bairro, Equipe, Plano, Produto, Regiao, Setor, Parentesco, MotivoCancelamento, Ramal };

enum class TipoCampo {
    Texto,    // trimmed, null when empty
    Memo,     // like Texto, kept as typed (no upper case)
    Valor,    // two decimals, 0 when empty
    Inteiro,  // digits, 0 when empty
    Indice,   // combo item index
};

// A column of the editor beside the key and the description.
struct CampoRegistro {
    QString coluna;
    QString controle;
    QString rotulo;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;  // texts: most characters the edit takes
    bool obrigatorio = false;
    bool maiusculo = false;
    bool somenteInclusao = false;  // written by the insert, never by the update
    QString padrao;                // value of a new record
    QStringList itens;             // combo items
    QString aba;                   // tab when not the first
};

// A grid column of the list screen. pesquisa: 0 not searchable, 1 as number, 2 as text.
struct ColunaLista {
    QString coluna;
    QString titulo;
    int pesquisa = 0;
    QString formato;
};

// Rows of another table that point to a record; a real delete is refused
// while any exists. The condition has one "?" for the record's code.
struct Referencia {
    QString tabela;
    QString coluna;    // checked to exist before counting (tables of later modules)
    QString condicao;
    QString descricao;  // plural noun shown to the user
};

struct DescricaoRegistro {
    TipoRegistro tipo;
    QString tabela;
    QString chave;
    QString descricao;  // the description column
    int tamanhoDescricao = 100;
    QString gerador;
    // Lists and editors.
    QString classeLista;
    QString tituloLista;
    QString classeEditor;
    QString tituloEditor;
    QString menu;
    int linhaPermissao = 0;
    int tipoConsulta = 0;  // lookup kind, 0 none
    QString chavePesquisa;  // the list's search key, the key in upper case
    std::vector<ColunaLista> colunas;
    QString condicaoLista;  // without the not-deleted test
    // Delete.
    bool exclusaoLogica = false;
    QString colunaExcluido;
    QString colunaDataExclusao;
    QString colunaUsuarioExclusao;
    QString perguntaExclusao;
    QString textoEmUso;  // start of the refusal of a real delete
    std::vector<Referencia> referencias;
    bool reautenticaAposPergunta = false;
    // Save.
    bool auditaGravacao = false;
    std::vector<CampoRegistro> campos;
};

const DescricaoRegistro &Registro(TipoRegistro tipo);
const std::vector<DescricaoRegistro> &Registros();

// The editor's texts by column (the description under its column name).
using ValoresRegistro = QMap<QString, QString>;

// The list's condition: its own, the not-deleted test of soft-deleted tables
// and, for products, the kind chosen by TipoProduto (0 funeral, 1 loan).
QString CondicaoListaRegistro(const DescricaoRegistro &d, int tipoProduto = 0);
// The product list's permission line by kind.
int LinhaPermissaoProduto(int tipoProduto);
// The plan's discount tab: character 11 of the company's flag string is "1".
bool MostraAbaDesconto(const QString &empParametro);

// The row by its key, columns in lower case; nothing when missing.
std::optional<QVariantMap> CarregaRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo);

// Captions of the mandatory fields left empty, bracketed ("[Descrição]" first).
QStringList CamposVaziosRegistro(const DescricaoRegistro &d, const ValoresRegistro &valores);

// In the caller's transaction; the statement goes to logsql when the registry
// audits its saves. Include returns the new key. Throw on failure.
qint64 IncluiRegistro(TDm &dm, const DescricaoRegistro &d, const ValoresRegistro &valores, const QString &tela);
void AlteraRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const ValoresRegistro &valores,
                    const QString &tela);

// Region cities, in list order.
struct CidadeRegiao {
    qint64 codigo = 0;
    QString descricao;
};
QList<CidadeRegiao> CarregaCidadesRegiao(TDm &dm, qint64 regiao);
// Rewrites the region's cities with positions 1, 2, ... (caller's transaction).
void GravaCidadesRegiao(TDm &dm, qint64 regiao, const QList<CidadeRegiao> &cidades);
// Appends the city unless it is already listed; returns the refusal, or empty.
QString IncluiCidadeLista(QList<CidadeRegiao> &lista, qint64 codigo, const QString &descricao);
inline const QString RegiaoSemCidade = QStringLiteral("[ Não é possível cadastrar uma região sem cidade ]");

// The editor's save: mandatory check (missing captions in one box), then in
// one transaction the insert or update (and the region's cities); on failure
// everything is undone, the error log gets a line and "Erro ao concluir essa
// operação" shows. Mode 3 writes nothing. codigo receives the new key.
bool GravaRegistro(TDm &dm, const DescricaoRegistro &d, int modo, qint64 &codigo, const ValoresRegistro &valores,
                   const QString &tela, const QList<CidadeRegiao> *cidades = nullptr);

// What still points to the row, as one refusal naming it; empty when free.
QString DescreveUso(TDm &dm, const std::vector<Referencia> &referencias, const QString &inicio, qint64 codigo);

enum class ResultadoExclusao { Excluido, Desistiu, EmUso, Falhou };

// The delete steps every list shares: question, optional second
// re-authentication, refusal while in use (real deletes), the statement and
// its logsql row in one transaction, the closing message.
struct ExclusaoLista {
    QString pergunta;
    std::function<bool()> reautentica;
    std::vector<Referencia> referencias;
    QString textoEmUso;
    QString sql;
    QVariantList dados;
    QString form;  // for the error log
};
ResultadoExclusao ExecutaExclusaoLista(TDm &dm, const ExclusaoLista &e, qint64 codigo, const QString &tela);

// The list's delete after the base's re-authentication: the registry's
// question, the second re-authentication where the registry asks for one, the
// refusal of a real delete still in use, then the soft or real delete with its
// logsql row (the list's caption) in one transaction.
ResultadoExclusao ExcluiRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const QString &tela,
                                 const std::function<bool()> &reautentica = {});

// Phone-extension search: extensions whose description contains the text, by
// description.
struct Ramal {
    QString descricao;
    QString ramal;
};
QList<Ramal> BuscaRamais(TDm &dm, const QString &texto);
inline const QString SemRamais = QStringLiteral("Não foram encontrados ramais com essa descrição.");

}  // namespace velkor
