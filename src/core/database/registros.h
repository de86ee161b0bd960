#pragma once
// The small code tables (cities, districts, teams, plans, products, regions,
// sectors...) described once each as data and kept by one set of routines:
// load, include, alter and delete with its audit row, soft or real, refusing
// real deletes of rows still in use. A subsystem registers the descriptions
// of its tables by name at start-up; the list and editor screens of the
// forms are built from them.

#include "core/base/desfecho.h"
#include "core/base/modocadastro.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace velkor {

class TDm;

enum class TipoCampo {
    Texto,    // trimmed, null when empty
    Memo,     // like Texto, kept as typed (no upper case)
    Valor,    // two decimals, 0 when empty
    Inteiro,  // digits, 0 when empty
    Indice,   // combo item index
    Opcao,    // combo item text (the stored value is the text itself)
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
    bool nuloSeZero = false;       // numbers: an empty or zero value is stored as null (a code pointing nowhere)
};
CampoRegistro CampoEditor(const QString &coluna, const QString &controle, const QString &rotulo, TipoCampo tipo,
                    int tamanho = 0, bool obrigatorio = false);
// A text column of the editor; the names and caption as plain literals keep
// a description's table of fields short.
CampoRegistro CampoTexto(const char *coluna, const char *controle, const char *rotulo, int tamanho, bool maiusculo);
// A mandatory code chosen in a lookup or combo the editor builds itself (no
// control from the description).
CampoRegistro CampoCodigoProprio(const char *coluna, const char *rotulo);

// A grid column of the list screen. pesquisa: 0 not searchable, 1 as number, 2 as text.
struct ColunaLista {
    QString coluna;
    QString titulo;
    int pesquisa = 0;
    QString formato;
    bool visivel = true;  // false: a search field only
};

// Rows of another table that point to a record; a delete is refused while
// any exists. Tables holding the key's column are found by themselves, save
// those whose rows belong to the record (deleted with it by their foreign
// key, as a region's cities); these name the others, or give one its wording. The condition has one "?" for the record's code.
struct Referencia {
    QString tabela;
    QString coluna;  // checked to exist before counting (tables of later modules)
    QString condicao;
    QString descricao;  // plural noun shown to the user
};

struct DescricaoRegistro {
    QString nome;  // the name it is registered and found by ("Cidade")
    QString tabela;
    QString chave;
    QString descricao;  // the description column
    int tamanhoDescricao = 100;
    QString rotuloDescricao = QStringLiteral("Descrição");  // its caption on the editor
    QString gerador;
    // Lists and editors.
    QString classeLista;  // the menu's target and, without its "T", the list's profile name
    QString tituloLista;
    QString classeEditor;
    QString tituloEditor;
    QString menu;
    int linhaPermissao = 0;
    int tipoConsulta = 0;   // lookup kind, 0 none
    QString chavePesquisa;  // the list's search key, the key in upper case
    std::vector<ColunaLista> colunas;
    QStringList colunasOcultas;  // read by the list, not shown
    QString condicaoLista;       // without the not-deleted test
    // What the list reads when it shows more than its own table: a derived
    // table giving the columns above (the condition applies to it).
    QString origemLista;
    // Evaluated when a list opens: a further condition and the permission line
    // (products: by the kind the menu chose).
    std::function<QString()> condicaoVariavel;
    std::function<int()> permissaoVariavel;
    // Delete.
    bool exclusaoLogica = false;
    QString colunaExcluido;
    QString colunaDataExclusao;
    QString colunaUsuarioExclusao;
    QString perguntaExclusao;
    // Soft deletes too are refused while rows point to the record, unless the
    // old rows are meant to keep naming it (a procedure on past bookings).
    bool exclusaoLogicaComUso = false;
    QString textoEmUso;  // start of the refusal of a delete while in use
    std::vector<Referencia> referencias;
    bool reautenticaAposPergunta = false;
    // Save.
    bool auditaGravacao = false;
    QString colunaUsuarioInclusao;  // when named, who included the row (UsuarioLog)
    std::vector<CampoRegistro> campos;

    int permissao() const { return permissaoVariavel ? permissaoVariavel() : linhaPermissao; }
};

// What most registries share: key and description named after the prefix
// ("cid" -> cid_codigo, cid_descricao), generator after the table, classes
// TFrm<Nome> and TFrmCad<Nome>, the two searchable columns Código and Descrição.
DescricaoRegistro DescricaoPadrao(const QString &nome, const QString &tabela, const QString &prefixo);
// Soft delete through <prefixo>_excluido, _dthrexclusao and the user column
// (<prefixo>_micrologexc unless told).
void ExclusaoLogica(DescricaoRegistro &d, const QString &prefixo, const QString &colunaUsuario = {});

void RegistraRegistro(DescricaoRegistro d);
bool RegistroExiste(const QString &nome);
// The description of that name; throws std::out_of_range when none was registered.
const DescricaoRegistro &Registro(const QString &nome);

// The editor's texts by column (the description under its column name).
using ValoresRegistro = QMap<QString, QString>;

// The list's condition: its own, the not-deleted test of soft-deleted tables
// and the variable part; never empty.
QString CondicaoListaRegistro(const DescricaoRegistro &d);
// The list's statement: its columns (and the hidden ones) where the condition holds.
QString ConsultaListaRegistro(const DescricaoRegistro &d);

// The row by its key, columns in lower case; nothing when missing.
std::optional<QVariantMap> CarregaRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo);
// A stored row as the editor shows it: the description and every field (an
// amount "1.234,56", "0,00" when null; a number or index in digits; null
// texts empty).
ValoresRegistro TextosRegistro(const DescricaoRegistro &d, const QVariantMap &linha);
// The row by its key as the editor shows it; nothing when missing.
std::optional<ValoresRegistro> LeRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo);

// Captions of the mandatory fields left empty (the description's first).
QStringList CamposVaziosRegistro(const DescricaoRegistro &d, const ValoresRegistro &valores);

// In the caller's transaction; the statement goes to logsql when the registry
// audits its saves. Include returns the new key. Throw on failure.
qint64 IncluiRegistro(TDm &dm, const DescricaoRegistro &d, const ValoresRegistro &valores, const QString &tela);
// The alter writes only the columns whose texts differ from `lidos` (the
// texts the editor loaded), each only while the stored value is still the
// one loaded (GravaAlteracaoLinha): another desk's change to one of them
// refuses, naming its caption. Without `lidos` (a caller that loaded
// nothing) the columns that differ from what is stored are written.
Desfecho AlteraRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const ValoresRegistro &valores,
                        const ValoresRegistro &lidos, const QString &tela);

// What an editor saves besides the row: lines of the mandatory check (a
// region without cities) and the rows that hang from it, written in the same
// transaction with the record's key, after the record's row (anything but
// done undoes the whole save).
struct GravacaoDependente {
    QStringList faltam;
    std::function<Desfecho(TDm &dm, qint64 chave)> grava;
};

// The editor's save: the mandatory check (every missing field in one text),
// then in one transaction the insert or update and what depends on it. On
// failure everything is undone and the error log gets a line. Other modes
// write nothing. codigo receives the new key. `lidos`: the texts as the
// editor loaded them (AlteraRegistro).
Desfecho GravaRegistro(TDm &dm, const DescricaoRegistro &d, ModoCadastro modo, qint64 &codigo,
                       const ValoresRegistro &valores, const QString &tela, const GravacaoDependente &dependente = {},
                       const ValoresRegistro &lidos = {});

// What still points to the row, as one refusal naming it; empty when free.
QString DescreveUso(TDm &dm, const std::vector<Referencia> &referencias, const QString &inicio, qint64 codigo);

// A list's delete once the user confirmed: the refusal while in use (real
// deletes), the statement and its logsql row in one transaction, the closing
// text. A failure is undone and shows the database's message. A row another
// desk's save of the same moment holds (the record's editor) makes the whole
// delete run again once that save ended, its uses counted anew.
struct ExclusaoLista {
    std::vector<Referencia> referencias;
    QString textoEmUso;
    QString sql;
    QVariantList dados;
    QString form;  // for the error log
    // Further statements of the same delete, after it and in its transaction.
    std::function<void(TDm &dm, qint64 codigo)> junto;
};
Desfecho ExecutaExclusaoLista(TDm &dm, const ExclusaoLista &e, qint64 codigo, const QString &tela);
// The same for a statement whose only value is the row's code, with no uses to check.
Desfecho ExcluiComAuditoria(TDm &dm, const QString &sql, qint64 codigo, const QString &form, const QString &tela);
// The same, refused while rows of `referencias` point to it (`textoEmUso`
// starts the refusal).
Desfecho ExcluiSemUso(TDm &dm, const QString &sql, qint64 codigo, const std::vector<Referencia> &referencias,
                      const QString &textoEmUso, const QString &form, const QString &tela);

// The registry's delete: soft or real (refused while in use), with its logsql
// row under the list's caption.
Desfecho ExcluiRegistro(TDm &dm, const DescricaoRegistro &d, qint64 codigo, const QString &tela);

}  // namespace velkor
