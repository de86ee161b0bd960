/*
 * Moves suppliers between the pessoa table and DadosFornecedor through one column map, which
 * serves the load, the insert, the update and the captions in messages. A save checks the
 * mandatory names and the cost centre, then inserts or updates inside ExecutaGravacao and reads
 * the row back, which also renews the `lido` snapshot for the next alter. The list query and the
 * per-user filter are built apart and joined by the caller. A delete goes through the table of
 * references first.
 */
#include "admin/fornecedores.h"

#include "admin/empresa.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"

#include <tuple>

namespace velkor {

namespace {

// The columns the editor shows and saves (the key and the columns only an
// include writes apart), with the captions of the fields; "Razão" and
// "Fantasia" read "Nome" and "Apelido" for a natural person.
const ColunasRegistro<DadosFornecedor> &colunasFornecedor()
{
    // Built on the first call and shared from then on. Each rotulo call gives its caption to the
    // column added just before it, so the two must stay together.
    static const ColunasRegistro<DadosFornecedor> t = [] {
        using F = DadosFornecedor;
        ColunasRegistro<F> c;
        c.inteiro(QStringLiteral("pes_tipo"), &F::tipo).rotulo(QStringLiteral("Tipo"));
        c.codigo(QStringLiteral("cid_codigo"), &F::cidade).rotulo(QStringLiteral("Cidade"));
        c.codigo(QStringLiteral("ctc_codigo"), &F::centroCusto).rotulo(QStringLiteral("C.Custos"));
        // The last value chooses between maiusculo and texto for the column. A line added here
        // joins the load, the insert and the update at once.
        const std::tuple<const char *, QString F::*, const char *, bool> textos[] = {
            {"pes_razao", &F::razao, "Razão", true},           {"pes_nome", &F::nome, "Fantasia", true},
            {"pes_endereco", &F::endereco, "Endereço", true},  {"pes_numero", &F::numero, "Nº", false},
            {"pes_bairro", &F::bairro, "Bairro", false},       {"pes_fone", &F::fone, "Fone", false},
            {"pes_celular", &F::celular, "Fax", false},        {"pes_sac", &F::sac, "Sac", false},
            {"pes_rgie", &F::rgIe, "IE", true},                {"pes_cpfcnpj", &F::cpfCnpj, "CNPJ", false},
            {"pes_referencia", &F::referencia, "Complemento", false}, {"pes_cep", &F::cep, "CEP", false},
            {"pes_email", &F::email, "E-Mail", true},          {"pes_observacao", &F::observacao, "Observação", true}};
        for (const auto &[coluna, membro, rotulo, maiusculo] : textos) {
            if (maiusculo)
                c.maiusculo(QString::fromLatin1(coluna), membro);
            else
                c.texto(QString::fromLatin1(coluna), membro);
            // Captions hold accented letters and are decoded as UTF-8; the column names are plain
            // ASCII, for which Latin-1 is enough.
            c.rotulo(QString::fromUtf8(rotulo));
        }
        // These two are registered for reading only, because InsereFornecedor names both columns
        // itself and they would otherwise appear twice in its statement.
        c.leitura(QStringLiteral("pes_codigo"), [](F &f, const QVariant &v) { f.codigo = v.toLongLong(); });
        c.leitura(QStringLiteral("pes_dtcadastro"), [](F &f, const QVariant &v) { f.dtCadastro = v.toDate(); });
        return c;
    }();
    return t;
}

// Four captions depend on the person kind and the rest come from the map: for tipo 0, pes_razao
// gives "Nome", while pes_fone gives "Fone" for either kind.
QString rotuloFornecedor(const QString &coluna, int tipo)
{
    const ApresentacaoTipoPessoa r = AjustaTipoPessoa(tipo);
    if (coluna == QStringLiteral("pes_razao")) return r.razao;
    if (coluna == QStringLiteral("pes_nome")) return r.fantasia;
    if (coluna == QStringLiteral("pes_cpfcnpj")) return r.cpfCnpj;
    if (coluna == QStringLiteral("pes_rgie")) return r.rgIe;
    return colunasFornecedor().rotuloDe(coluna);
}

}  // namespace

ApresentacaoTipoPessoa AjustaTipoPessoa(int tipo)
{
    // Only 0 is a natural person; any other value gets the company captions. The masks hold 11
    // digits for a CPF and 14 for a CNPJ.
    if (tipo == 0)
        return {QStringLiteral("Nome"), QStringLiteral("Apelido"), QStringLiteral("CPF"), QStringLiteral("RG"),
                QStringLiteral("999\\.999\\.999\\-99;1;_")};
    return {QStringLiteral("Razão"), QStringLiteral("Fantasia"), QStringLiteral("CNPJ"), QStringLiteral("IE"),
            QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_")};
}

std::optional<DadosFornecedor> CarregaFornecedor(TDm &dm, qint64 codigo)
{
    auto f = colunasFornecedor().primeiro(
        dm, QStringLiteral("select * from pessoa where pes_natureza = ? and pes_codigo = ?"), {NaturezaFornecedor, codigo});
    // Keeps the values as read, so that a later alter can tell the user's changes from those made
    // at another desk.
    if (f) f->lido.guarda(*f);
    return f;
}

qint64 InsereFornecedor(TDm &dm, const DadosFornecedor &f)
{
    const qint64 codigo = dm.GeraCodigo(QStringLiteral("gen_fornecedor"));
    // The supplier is its own holder.
    QStringList colunas{QStringLiteral("pes_codigo"), QStringLiteral("pes_titular"), QStringLiteral("pes_natureza")};
    // Values bind by position, so columns and values must grow in step, first the three fixed ones
    // and then the mapped ones. pes_dtcadastro stays out of both lists, since the database's
    // current_date fills it without a marker.
    QVariantList valores{codigo, codigo, NaturezaFornecedor};
    for (const auto &[coluna, valor] : colunasFornecedor().valores(f)) {
        colunas << coluna;
        valores << valor;
    }
    dm.executa(QStringLiteral("insert into pessoa (%1,pes_dtcadastro) values (%2,current_date)")
                   .arg(colunas.join(u','), MarcadoresSql(colunas.size())),
               valores);
    return codigo;
}

Desfecho GravaFornecedor(TDm &dm, ModoCadastro modo, DadosFornecedor &f)
{
    // Missing fields are named as the editor shows them for this kind: a natural person without
    // pes_nome is told "Apelido", a company "Fantasia".
    const ApresentacaoTipoPessoa rotulos = AjustaTipoPessoa(f.tipo);
    QStringList faltam;
    if (f.razao.trimmed().isEmpty()) faltam << rotulos.razao;
    if (f.nome.trimmed().isEmpty()) faltam << rotulos.fantasia;
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    // Outside an editing mode the names are still checked, but success is returned without
    // touching the database.
    if (!Editando(modo)) return Desfecho::feito();
    // A code of 0 means no cost centre and is accepted without a lookup.
    if (f.centroCusto != 0 && !CentroCustoCadastrado(dm, f.centroCusto))
        return Desfecho::recusado(QStringLiteral("Centro de custo não encontrado."));
    // The new code is held here and reaches `f` only after success, so a failed include leaves the
    // caller's record as it was.
    qint64 codigo = f.codigo;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadFornecedor"), [&] {
        if (modo == ModoCadastro::Inclusao) {
            codigo = InsereFornecedor(dm, f);
            return Desfecho::feito();
        }
        AlteracaoLinha a = AlteracaoDoRegistro(colunasFornecedor(), QStringLiteral("pessoa"),
                                               QStringLiteral("pes_codigo"), codigo, f.lido ? &*f.lido : nullptr, f);
        // The code alone is not unique in pessoa; without the nature in the key, the update could
        // reach a member with the same number.
        a.maisChave = {{QStringLiteral("pes_natureza"), NaturezaFornecedor}};
        a.rotulo = [tipo = f.tipo](const QString &coluna) { return rotuloFornecedor(coluna, tipo); };
        return GravaAlteracaoLinha(dm, a);
    });
    if (r.ok()) {
        // Set before the reload, so `f` carries its new code even if the row cannot be read back.
        f.codigo = codigo;
        if (auto gravado = CarregaFornecedor(dm, codigo)) f = *gravado;
    }
    return r;
}

QString ConsultaFornecedores()
{
    // In SQL a null operand makes the whole concatenation null, hence the coalesce: no street and
    // number 12 gives ",12". The left join keeps suppliers without a city, whose city text is
    // null. The where clause must stay last, because the user filter is appended to it as " and
    // ...".
    return QStringLiteral(
        "select pes_razfant, pes_codigo, pes_razao, pes_nome, "
        "coalesce(pes_endereco,'') || ',' || coalesce(pes_numero,'') as pes_endereco, pes_fone, pes_celular, "
        "pes_rgie, pes_cpfcnpj, cidade.cid_descricao || ' - ' || cidade.cid_uf as cid_descricao, pes_bairro, pes_cep, "
        "pes_sac from pessoa left join cidade on (cidade.cid_codigo = pessoa.cid_codigo) where pes_natureza = 2");
}

FiltroSql FiltroFornecedoresUsuario(TDm &dm, int usuario)
{
    // Looks for a single row only. Without links the returned filter is empty and the user sees
    // every supplier.
    QSqlQuery q = dm.executa(QStringLiteral("select first 1 1 from colaboradorfornecedor where col_codigo = ?"), {usuario});
    if (!ProximaLinha(dm, q)) return {};
    return {QStringLiteral(" and pes_codigo in (select pes_codigo from colaboradorfornecedor where col_codigo = ?)"),
            {usuario}};
}

const std::vector<Referencia> &ReferenciasFornecedor()
{
    // The recpag condition names the nature so that titles of a member with the same code do not
    // block the delete. The texts at the end name what is in use.
    static const std::vector<Referencia> r = {
        {QStringLiteral("recpag"), QStringLiteral("pes_codigo"), QStringLiteral("pes_codigo = ? and pes_natureza = 2"),
         QStringLiteral("títulos")},
        {QStringLiteral("colaborador"), QStringLiteral("pes_codigo"), QStringLiteral("pes_codigo = ?"),
         QStringLiteral("colaboradores")},
        {QStringLiteral("colaboradorfornecedor"), QStringLiteral("pes_codigo"), QStringLiteral("pes_codigo = ?"),
         QStringLiteral("fornecedores permitidos de colaboradores")},
    };
    return r;
}

Desfecho ExcluiFornecedor(TDm &dm, qint64 codigo, const QString &tela)
{
    // The literal 2 here, as in the list query and the recpag condition, must stay equal to
    // NaturezaFornecedor.
    return ExcluiSemUso(dm, QStringLiteral("delete from pessoa where pes_natureza = 2 and pes_codigo = ?"), codigo,
                        ReferenciasFornecedor(), QStringLiteral("Esse fornecedor não pode ser excluído"),
                        QStringLiteral("FrmFornecedor"), tela);
}

}  // namespace velkor
