/*
 * Loads, checks, saves and deletes agreements together with their contacts and their prices per
 * procedure. Column tables tie struct members to database columns and drive the saving, and for
 * the agreement and its contacts the loading too. CarregaConvenio fills a record and keeps a copy
 * of it in lido; GravaConvenio checks the edited record, takes that copy as the base for
 * comparison and writes the agreement, then its contacts, then its prices. After a successful save
 * the record is loaded again, so that a further save compares against what is now stored.
 */
#include "partners/convenios.h"

#include "core/base/sessao.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {

const QString EmailInvalido = QStringLiteral("Email inválido, por favor verifique.");

// The row's columns (the key apart), in the order the insert writes them,
// with the captions of their fields.
const ColunasRegistro<DadosConvenio> &colunasConvenio()
{
    // Built on the first call and then shared. A column added here takes part in both the load and
    // the save, since CarregaConvenio and GravaConvenio use this same table.
    static const ColunasRegistro<DadosConvenio> t = [] {
        using C = DadosConvenio;
        ColunasRegistro<C> c;
        c.codigo(QStringLiteral("cvo_pai"), &C::pai).rotulo(QStringLiteral("Convênio"));
        c.codigo(QStringLiteral("cid_codigo"), &C::cidade).rotulo(QStringLiteral("Cidade"));
        c.maiusculo(QStringLiteral("cvo_nome"), &C::nome).rotulo(QStringLiteral("Convênio"));
        c.texto(QStringLiteral("cvo_cnpj"), &C::cnpj).rotulo(QStringLiteral("CNPJ"));
        c.texto(QStringLiteral("cvo_cep"), &C::cep).rotulo(QStringLiteral("CEP"));
        c.maiusculo(QStringLiteral("cvo_endereco"), &C::endereco).rotulo(QStringLiteral("Endereço"));
        c.texto(QStringLiteral("cvo_obs"), &C::obs).rotulo(QStringLiteral("Observação"));
        c.maiusculo(QStringLiteral("cvo_numero"), &C::numero).rotulo(QStringLiteral("Nº"));
        c.maiusculo(QStringLiteral("cvo_bairro"), &C::bairro).rotulo(QStringLiteral("Bairro"));
        c.maiusculo(QStringLiteral("cvo_complemento"), &C::complemento).rotulo(QStringLiteral("Compl."));
        c.texto(QStringLiteral("cvo_fone"), &C::fone).rotulo(QStringLiteral("Fone"));
        c.inteiro(QStringLiteral("cvo_opcaocobranca"), &C::opcaoCobranca).rotulo(QStringLiteral("Opção"));
        c.inteiro(QStringLiteral("cvo_diafechamento"), &C::diaFechamento).rotulo(QStringLiteral("Fechamento"));
        c.inteiro(QStringLiteral("cvo_diavencimento"), &C::diaVencimento).rotulo(QStringLiteral("Vencimento"));
        c.maiusculo(QStringLiteral("cvo_email"), &C::email).rotulo(QStringLiteral("Email"));
        c.maiusculo(QStringLiteral("cvo_emailcc"), &C::emailCc).rotulo(QStringLiteral("CC"));
        // The member is a list of numbers and the column is text, so this column needs its own
        // pair of conversions instead of a plain member pointer.
        c.liga(QStringLiteral("cvo_recebiveis"), [](const C &r) { return ColunaTexto(TextoRecebiveis(r.recebiveis)); },
               [](C &r, const QVariant &v) { r.recebiveis = LeRecebiveis(LeColunaTexto(v)); })
            .rotulo(QStringLiteral("Recebiveis"));
        c.valor(QStringLiteral("cvo_descontoperc"), &C::descontoPerc).rotulo(QStringLiteral("% Desc."));
        c.texto(QStringLiteral("cvo_fax"), &C::fax).rotulo(QStringLiteral("Fax"));
        return c;
    }();
    return t;
}

// A contact as stored: its number and the three texts in capitals.
const ColunasRegistro<ContatoConvenio> &colunasContato()
{
    static const ColunasRegistro<ContatoConvenio> t = [] {
        using C = ContatoConvenio;
        ColunasRegistro<C> c;
        // The number takes part in the row because gravaContatos uses it as the key that pairs a
        // contact on the screen with the stored one.
        c.codigo(QStringLiteral("cct_codigo"), &C::numero);
        c.maiusculo(QStringLiteral("cct_nome"), &C::nome).rotulo(QStringLiteral("Nome"));
        c.maiusculo(QStringLiteral("cct_cargo"), &C::cargo).rotulo(QStringLiteral("Cargo"));
        c.maiusculo(QStringLiteral("cct_ramal"), &C::ramal).rotulo(QStringLiteral("Ramal"));
        return c;
    }();
    return t;
}

// A procedure's price row as the save compares it: the procedure, the price
// and the share (a price never typed is null).
const ColunasRegistro<PrecoConvenio> &colunasPreco()
{
    static const ColunasRegistro<PrecoConvenio> t = [] {
        using P = PrecoConvenio;
        // Makes the reading and writing halves for an optional amount. An empty amount becomes a
        // null and a null becomes an empty amount, so "never typed" stays distinct from a typed
        // zero in both directions.
        const auto dinheiro = [](std::optional<Money> P::*m) {
            return std::pair{[m](const P &p) { return p.*m ? (p.*m)->toVariant() : QVariant(); },
                             [m](P &p, const QVariant &v) {
                                 p.*m = v.isNull() ? std::nullopt : std::optional(Money::fromVariant(v));
                             }};
        };
        ColunasRegistro<P> c;
        c.codigo(QStringLiteral("pto_codigo"), &P::procedimento);
        const auto valor = dinheiro(&P::valor);
        c.liga(QStringLiteral("ctp_valor"), valor.first, valor.second).rotulo(QStringLiteral("Valor"));
        const auto repasse = dinheiro(&P::repasse);
        c.liga(QStringLiteral("ctp_repassemedico"), repasse.first, repasse.second).rotulo(QStringLiteral("Repasse"));
        return c;
    }();
    return t;
}

// What the user typed that the save cannot take; empty when all is well.
QString conferencia(const DadosConvenio &c)
{
    // Both addresses may stay blank; only one with text in it is validated, without its outer
    // spaces. The checks run in sequence and the first failure is the one reported.
    for (const QString &email : {c.email, c.emailCc})
        if (!email.trimmed().isEmpty() && !ValidaEmail(email.trimmed())) return EmailInvalido;
    // 0 passes along with 1 to 31; -1 and 32 are refused.
    for (int dia : {c.diaFechamento, c.diaVencimento})
        if (dia < 0 || dia > 31) return QStringLiteral("Informe um dia do mês entre 1 e 31.");
    // Both limits are accepted: 0 and 100 pass, 100.01 does not.
    if (c.descontoPerc < Money{} || c.descontoPerc > Money::fromInt(100))
        return QStringLiteral("O percentual de desconto deve estar entre 0 e 100.");
    if (c.opcaoCobranca < 0 || c.opcaoCobranca > 1) return QStringLiteral("Opção de cobrança inválida.");
    // An amount never typed counts as zero here, so it passes; the message names the procedure of
    // the first negative price or share.
    for (const PrecoConvenio &p : c.precos)
        if (p.valor.value_or(Money{}) < Money{} || p.repasse.value_or(Money{}) < Money{})
            return QStringLiteral("Valor negativo no procedimento %1.").arg(p.descricao);
    // City 0 means none was chosen and skips the lookup. Any other code must be found, and the
    // lookup's own message is what the user gets when it is not.
    if (c.cidade != 0) {
        const ResultadoBusca r = BuscaDescricao(QStringLiteral("Cidade"), QString::number(c.cidade));
        if (!r.achou) return r.mensagem;
    }
    return {};
}

// Keeps a null apart from zero. gravaPrecos relies on this: a typed 0 is a figure and creates a
// row, an empty amount does not.
std::optional<Money> valorOuNada(const QVariant &v)
{
    if (v.isNull()) return std::nullopt;
    return Money::fromVariant(v);
}

QList<ContatoConvenio> contatosDoConvenio(TDm &dm, qint64 convenio)
{
    return colunasContato().lista(
        dm, QStringLiteral("select * from conveniocontato where cvo_codigo = ? order by cct_codigo"), {convenio});
}

// The contacts the save keeps: the rows that hold something.
QList<ContatoConvenio> preenchidos(const QList<ContatoConvenio> &contatos)
{
    // gravaContatos filters both the loaded and the current list through this. A stored contact
    // whose three texts the user cleared is therefore missing from the current list and counts as
    // removed, while a blank line added on the screen is never inserted.
    QList<ContatoConvenio> r;
    for (const ContatoConvenio &c : contatos)
        if (!c.vazio()) r << c;
    return r;
}

// Only the rows the screen added, changed or removed, each only while it is
// still as the screen loaded it.
Desfecho gravaContatos(TDm &dm, qint64 convenio, const QList<ContatoConvenio> &agora,
                       const QList<ContatoConvenio> &lidos)
{
    // Limits the comparison to this agreement's rows, and gives new ones their cvo_codigo.
    const ColunasValores registro{{QStringLiteral("cvo_codigo"), convenio}};
    AlteracaoLista a = AlteracaoDaLista(colunasContato(), QStringLiteral("conveniocontato"), QStringLiteral("Contato"),
                                        registro, {QStringLiteral("cct_codigo")},
                                        std::optional(preenchidos(lidos)), preenchidos(agora));
    a.descreve = [](const ValoresColunas &l) { return l.value(QStringLiteral("cct_nome")).toString(); };
    a.insercao = NumeroSeguinte(QStringLiteral("conveniocontato"), QStringLiteral("cct_codigo"), registro);
    return GravaAlteracaoLista(dm, a);
}

// The price grid as rows: those the agreement had when loaded, and those it
// has now (a procedure without a row gets one once a figure is typed; a
// procedure the screen does not list keeps its row as it is).
Desfecho gravaPrecos(TDm &dm, qint64 convenio, const QList<PrecoConvenio> &agora, const QList<PrecoConvenio> &lidos)
{
    // PrecosConvenio returns an entry for procedures without a price row too. Only those with a
    // row may count as the earlier state, otherwise a first price would be taken for a change to a
    // row that does not exist.
    QList<PrecoConvenio> comLinha, gravar;
    for (const PrecoConvenio &p : lidos)
        if (p.gravado) comLinha << p;
    const auto listado = [&](qint64 procedimento) {
        return std::any_of(agora.begin(), agora.end(), [&](const PrecoConvenio &p) { return p.procedimento == procedimento; });
    };
    for (const PrecoConvenio &p : agora) {
        const bool tinha = std::any_of(comLinha.begin(), comLinha.end(),
                                       [&](const PrecoConvenio &l) { return l.procedimento == p.procedimento; });
        // A procedure that had a row stays in the list even when both figures were cleared: a row
        // at 100.00 that is emptied is kept with nulls, not removed. One that had no row enters
        // once either figure is present.
        if (tinha || p.valor || p.repasse) gravar << p;
    }
    // Puts back the loaded rows that the screen's list lacks, unchanged. Left out, they would look
    // like rows the user removed.
    for (const PrecoConvenio &p : comLinha)
        if (!listado(p.procedimento)) gravar << p;
    const ColunasValores registro{{QStringLiteral("cvo_codigo"), convenio}};
    AlteracaoLista a = AlteracaoDaLista(colunasPreco(), QStringLiteral("convenioprocedimento"),
                                        QStringLiteral("Procedimentos"), registro, {QStringLiteral("pto_codigo")},
                                        std::optional(comLinha), gravar);
    // Looks for the procedure's description in the current list, then in the loaded one, and falls
    // back to its number. It captures the lists by reference, which holds because the save
    // finishes before this function returns.
    a.descreve = [&](const ValoresColunas &l) {
        const qint64 procedimento = l.value(QStringLiteral("pto_codigo")).toLongLong();
        for (const QList<PrecoConvenio> *lista : {&agora, &lidos})
            for (const PrecoConvenio &p : *lista)
                if (p.procedimento == procedimento) return p.descricao;
        return QString::number(procedimento);
    };
    // The rows are paired by procedure, so ctp_codigo is not among the compared columns and is
    // supplied only for inserts.
    a.insercao = NumeroSeguinte(QStringLiteral("convenioprocedimento"), QStringLiteral("ctp_codigo"), registro);
    return GravaAlteracaoLista(dm, a);
}

// Looks at the code alone, so an agreement flagged as deleted still counts as existing.
bool existe(TDm &dm, qint64 codigo)
{
    return !LeLinhas(dm, QStringLiteral("select 1 from convenio where cvo_codigo = ?"), {codigo}).vazio();
}

}  // namespace

const QList<int> &NaturezasRecebiveis()
{
    using namespace constantes::natureza;
    // "FUNERAL" is kept as 7, the nature funerals write; the closing bills
    // by it the titles of a funeral's series only.
    static const QList<int> n{Mensalidade, Remocao, TaxaAdesao, Digitado, Renegociacao, Emprestimo};
    return n;
}

QString DescricaoRecebivel(int natureza)
{
    namespace n = constantes::natureza;
    // Digitado borrows the label of Funeral, because under this setting the stored 7 stands for
    // the funeral entry.
    return DescricaoNatureza(natureza == n::Digitado ? n::Funeral : natureza);
}

// Walks the fixed list rather than the argument, so the same choice gives the same text whatever
// the order it was ticked in. Repeated and unlisted numbers drop out: {7, 7, 4} gives "7". With
// nothing chosen the text is empty.
QString TextoRecebiveis(const QList<int> &naturezas)
{
    QStringList codigos;
    for (int n : NaturezasRecebiveis())
        if (naturezas.contains(n)) codigos << QString::number(n);
    return codigos.join(u',');
}

// Accepts text with spaces, repeats and unknown entries and keeps what it can recognise. "4, 7,x"
// gives {7}: the 4 is turned into 7, the second 7 is already there, and "x" is not a number.
QList<int> LeRecebiveis(const QString &texto)
{
    QList<int> lidas;
    for (const QString &parte : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        int n = parte.trimmed().toInt(&ok);
        // "FUNERAL" stored as 4, its label's code, is the entry the screen keeps as 7.
        if (n == constantes::natureza::Funeral) n = constantes::natureza::Digitado;
        if (ok && NaturezasRecebiveis().contains(n) && !lidas.contains(n)) lidas << n;
    }
    return lidas;
}

bool ContatoConvenio::vazio() const
{
    // The number is left out of the test: a row with a number but three blank texts still counts
    // as empty.
    return nome.trimmed().isEmpty() && cargo.trimmed().isEmpty() && ramal.trimmed().isEmpty();
}

std::optional<DadosConvenio> CarregaConvenio(TDm &dm, qint64 codigo)
{
    auto c = colunasConvenio().primeiro(dm, QStringLiteral("select * from convenio where cvo_codigo = ?"), {codigo});
    if (!c) return std::nullopt;
    // The key is not among the columns of the table, so it is set by hand.
    c->codigo = codigo;
    c->contatos = contatosDoConvenio(dm, codigo);
    c->precos = PrecosConvenio(dm, codigo);
    // Must come last: the copy is the base for the next save, and taken before the contacts and
    // prices were filled in it would make them look newly added.
    c->lido.guarda(*c);
    return c;
}

// Returns every procedure in use, priced or not. The agreement's code is tested in the join
// condition; moved to the where clause, it would drop the procedures that have no price row for
// this agreement.
QList<PrecoConvenio> PrecosConvenio(TDm &dm, qint64 convenio)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select p.pto_codigo, p.pto_descricao, c.ctp_valor, c.ctp_repassemedico, "
                                             "c.ctp_codigo from procedimento p left join convenioprocedimento c "
                                             "on c.pto_codigo = p.pto_codigo and c.cvo_codigo = ? "
                                             "where p.pto_codigo > 0 and coalesce(p.pto_excluido, 0) = 0 "
                                             "order by p.pto_descricao, p.pto_codigo"),
                              {convenio});
    QList<PrecoConvenio> r;
    for (const QVariantList &v : l.valores) {
        PrecoConvenio p;
        p.procedimento = v.value(0).toLongLong();
        p.descricao = v.value(1).toString();
        p.valor = valorOuNada(v.value(2));
        p.repasse = valorOuNada(v.value(3));
        // Whether a row exists is read from its own key, since a stored row may have both amounts
        // null.
        p.gravado = !v.value(4).isNull();
        r.append(p);
    }
    return r;
}

Desfecho GravaConvenio(TDm &dm, ModoCadastro modo, DadosConvenio &c, const QString &tela)
{
    if (c.nome.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Convênio")});
    // The name is required in any mode; beyond that, a mode that is not an edit succeeds without
    // writing.
    if (!Editando(modo)) return Desfecho::feito();
    if (const QString erro = conferencia(c); !erro.isEmpty()) return Desfecho::recusado(erro);
    // Tested only on a change, because a new agreement has no code of its own until the save
    // generates one. This catches an agreement that is its own direct parent, not longer loops.
    if (modo == ModoCadastro::Alteracao && c.pai == c.codigo)
        return Desfecho::recusado(QStringLiteral("Um convênio não pode pertencer a ele mesmo."));
    const bool inclui = modo == ModoCadastro::Inclusao;
    // A record nobody loaded states the whole agreement as it should be now.
    DadosConvenio base;
    if (!inclui) {
        // The copy from loading is preferred over a fresh read, because it is what the user saw:
        // differences from it are the user's own changes. On an insert the base stays a default
        // record with no contacts or prices.
        if (c.lido) {
            base = *c.lido;
        } else if (auto gravado = CarregaConvenio(dm, c.codigo)) {
            base = *gravado;
        } else {
            return Desfecho::recusado(QStringLiteral("Convênio não encontrado."));
        }
    }
    // A generated code goes into this local and reaches c only through the reload after a
    // successful save.
    qint64 codigo = c.codigo;
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadConvenio"), [&] {
        // The combo was filled when the screen opened: the parent may be gone since.
        if (c.pai != 0 && !existe(dm, c.pai))
            return Desfecho::recusado(QStringLiteral("O convênio ao qual esse pertence não existe mais."));
        // Generated after the parent check and before any write, because the agreement's row, the
        // contacts and the prices all carry this code.
        if (inclui) codigo = dm.GeraCodigo(QStringLiteral("gen_convenio"));
        ComandoSql comando;
        if (Desfecho d = GravaLinhaDoRegistro(dm, inclui, colunasConvenio(), QStringLiteral("convenio"),
                                              QStringLiteral("cvo_codigo"), codigo, &base, c, &comando);
            !d.ok())
            return d;
        // The agreement's row is written first since contacts and prices refer to it by foreign
        // key. The first step that refuses ends the block with its own reason, and the later ones
        // do not run.
        if (Desfecho d = gravaContatos(dm, codigo, c.contatos, base.contatos); !d.ok()) return d;
        if (Desfecho d = gravaPrecos(dm, codigo, c.precos, base.precos); !d.ok()) return d;
        // The log entry waits until contacts and prices have been accepted, and is skipped when
        // the row's save left no statement.
        if (!comando.sql.isEmpty()) GravaLogSql(comando.sql, comando.valores, tela);
        return Desfecho::feito();
    });
    // The reload brings in the numbers given to new contacts, the flags of new price rows and a
    // new copy in lido. Without it, a second save from the same screen would compare against the
    // state before the first. If nothing comes back, c stays as it was and the outcome is still a
    // success.
    if (r.ok())
        if (auto gravado = CarregaConvenio(dm, codigo)) c = *gravado;
    return r;
}

// Describes the agreement's list and its deletion; members and closings are the two references
// named as still using an agreement.
DescricaoRegistro DescricaoConvenio()
{
    DescricaoRegistro d = DescricaoPadrao(QStringLiteral("Convenio"), QStringLiteral("convenio"), QStringLiteral("cvo"));
    d.descricao = QStringLiteral("cvo_nome");
    d.tamanhoDescricao = 80;
    d.rotuloDescricao = QStringLiteral("Convênio");
    d.tituloLista = QStringLiteral("Convênio");
    d.tituloEditor = QStringLiteral("Cadastro de convênio");
    d.linhaPermissao = PermissaoConvenio;
    d.tipoConsulta = ConsultaConvenio;
    // The flag is set by no screen here, yet rows carrying it stay out.
    d.condicaoLista = QStringLiteral("cvo_codigo > 0 and coalesce(cvo_excluido, 0) = 0");
    d.colunas = {{QStringLiteral("cvo_codigo"), QStringLiteral("Código"), 1, {}},
                 {QStringLiteral("cvo_nome"), QStringLiteral("Convênio"), 2, {}},
                 {QStringLiteral("cvo_fone"), QStringLiteral("Fone"), 0, {}},
                 {QStringLiteral("cvo_fax"), QStringLiteral("Fax"), 0, {}}};
    d.perguntaExclusao = QStringLiteral("Deseja realmente excluir ?");
    d.textoEmUso = QStringLiteral("Esse convênio não pode ser excluído");
    // Contacts and procedure prices belong to the agreement: their foreign
    // keys take them with it, in the delete's own statement.
    d.referencias = {{QStringLiteral("pessoa"), QStringLiteral("cvo_codigo"), QStringLiteral("cvo_codigo = ?"),
                      QStringLiteral("associados")},
                     {QStringLiteral("fechamentoconvenio"), QStringLiteral("cvo_codigo"),
                      QStringLiteral("cvo_codigo = ?"), QStringLiteral("fechamentos")}};
    return d;
}

Desfecho ExcluiConvenio(TDm &dm, qint64 codigo, const QString &tela)
{
    // Built once, on the first deletion, and reused afterwards, so the description must not depend
    // on anything that changes while the program runs.
    static const DescricaoRegistro d = DescricaoConvenio();
    return ExcluiRegistro(dm, d, codigo, tela);
}

}  // namespace velkor
