#include "partners/convenios.h"

#include "core/base/sessao.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"

#include <QSqlQuery>

namespace velkor {

namespace {

const QString EmailInvalido = QStringLiteral("Email inválido, por favor verifique.");

ColunasRegistro<DadosConvenio> &maiusculo(ColunasRegistro<DadosConvenio> &c, const QString &coluna,
                                          QString DadosConvenio::*m)
{
    return c.liga(coluna, [m](const DadosConvenio &r) { return ColunaTexto((r.*m).toUpper()); },
                  [m](DadosConvenio &r, const QVariant &v) { r.*m = LeColunaTexto(v); });
}

// The row's columns (the key apart), in the order the insert writes them.
const ColunasRegistro<DadosConvenio> &colunasConvenio()
{
    static const ColunasRegistro<DadosConvenio> t = [] {
        using C = DadosConvenio;
        ColunasRegistro<C> c;
        c.codigo(QStringLiteral("cvo_pai"), &C::pai).codigo(QStringLiteral("cid_codigo"), &C::cidade);
        maiusculo(c, QStringLiteral("cvo_nome"), &C::nome);
        c.texto(QStringLiteral("cvo_cnpj"), &C::cnpj).texto(QStringLiteral("cvo_cep"), &C::cep);
        maiusculo(c, QStringLiteral("cvo_endereco"), &C::endereco);
        c.texto(QStringLiteral("cvo_obs"), &C::obs);
        maiusculo(c, QStringLiteral("cvo_numero"), &C::numero);
        maiusculo(c, QStringLiteral("cvo_bairro"), &C::bairro);
        maiusculo(c, QStringLiteral("cvo_complemento"), &C::complemento);
        c.texto(QStringLiteral("cvo_fone"), &C::fone)
            .inteiro(QStringLiteral("cvo_opcaocobranca"), &C::opcaoCobranca)
            .inteiro(QStringLiteral("cvo_diafechamento"), &C::diaFechamento)
            .inteiro(QStringLiteral("cvo_diavencimento"), &C::diaVencimento);
        maiusculo(c, QStringLiteral("cvo_email"), &C::email);
        maiusculo(c, QStringLiteral("cvo_emailcc"), &C::emailCc);
        c.liga(QStringLiteral("cvo_recebiveis"), [](const C &r) { return ColunaTexto(TextoRecebiveis(r.recebiveis)); },
               [](C &r, const QVariant &v) { r.recebiveis = LeRecebiveis(LeColunaTexto(v)); })
            .valor(QStringLiteral("cvo_descontoperc"), &C::descontoPerc)
            .texto(QStringLiteral("cvo_fax"), &C::fax);
        return c;
    }();
    return t;
}

const ColunasRegistro<ContatoConvenio> &colunasContato()
{
    static const ColunasRegistro<ContatoConvenio> t = [] {
        using C = ContatoConvenio;
        ColunasRegistro<C> c;
        c.texto(QStringLiteral("cct_nome"), &C::nome)
            .texto(QStringLiteral("cct_cargo"), &C::cargo)
            .texto(QStringLiteral("cct_ramal"), &C::ramal);
        return c;
    }();
    return t;
}

// What the user typed that the save cannot take; empty when all is well.
QString conferencia(const DadosConvenio &c)
{
    for (const QString &email : {c.email, c.emailCc})
        if (!email.trimmed().isEmpty() && !ValidaEmail(email.trimmed())) return EmailInvalido;
    for (int dia : {c.diaFechamento, c.diaVencimento})
        if (dia < 0 || dia > 31) return QStringLiteral("Informe um dia do mês entre 1 e 31.");
    if (c.descontoPerc < Money{} || c.descontoPerc > Money::fromInt(100))
        return QStringLiteral("O percentual de desconto deve estar entre 0 e 100.");
    if (c.opcaoCobranca < 0 || c.opcaoCobranca > 1) return QStringLiteral("Opção de cobrança inválida.");
    for (const PrecoConvenio &p : c.precos)
        if (p.valor.value_or(Money{}) < Money{} || p.repasse.value_or(Money{}) < Money{})
            return QStringLiteral("Valor negativo no procedimento %1.").arg(p.descricao);
    if (c.cidade != 0) {
        const ResultadoBusca r = BuscaDescricao(QStringLiteral("Cidade"), QString::number(c.cidade));
        if (!r.achou) return r.mensagem;
    }
    return {};
}

QList<ContatoConvenio> contatosDoConvenio(TDm &dm, qint64 convenio)
{
    return colunasContato().lista(
        dm, QStringLiteral("select * from conveniocontato where cvo_codigo = ? order by cct_codigo"), {convenio});
}

// The contacts as the save stores them: the filled rows, in capitals.
QList<ContatoConvenio> comoGravados(const QList<ContatoConvenio> &contatos)
{
    QList<ContatoConvenio> r;
    for (const ContatoConvenio &c : contatos)
        if (!c.vazio()) r << ContatoConvenio{c.nome.toUpper(), c.cargo.toUpper(), c.ramal.toUpper()};
    return r;
}

// Replaces the stored contacts only while they are still as the screen read
// them. The agreement's row is already updated in this transaction, so a
// second save of the same agreement waits for this one before reading them.
Desfecho gravaContatos(TDm &dm, qint64 convenio, const QList<ContatoConvenio> &gravar,
                       const QList<ContatoConvenio> &lidos)
{
    if (contatosDoConvenio(dm, convenio) != lidos) return Desfecho::recusado(ContatosAlteradosOutraEstacao());
    dm.executa(QStringLiteral("delete from conveniocontato where cvo_codigo = ?"), {convenio});
    int numero = 0;
    for (const ContatoConvenio &contato : gravar) {
        ColunasValores colunas{{QStringLiteral("cvo_codigo"), convenio}, {QStringLiteral("cct_codigo"), ++numero}};
        for (auto &v : colunasContato().valores(contato)) colunas.push_back(std::move(v));
        const ComandoSql c = ComandoInsercao(QStringLiteral("conveniocontato"), colunas);
        dm.executa(c.sql, c.valores);
    }
    return Desfecho::feito();
}

std::optional<Money> valorOuNada(const QVariant &v)
{
    if (v.isNull()) return std::nullopt;
    return Money::fromVariant(v);
}

QVariant variante(const std::optional<Money> &v) { return v ? v->toVariant() : QVariant(); }

// Only the rows this screen changed, and each only while it is still as the
// screen read it: a stale screen never puts back what another desk typed.
Desfecho gravaPrecos(TDm &dm, qint64 convenio, const QList<PrecoConvenio> &precos)
{
    for (const PrecoConvenio &p : precos) {
        if (!p.alterado()) continue;
        QSqlQuery q = dm.executa(QStringLiteral("select ctp_valor, ctp_repassemedico from convenioprocedimento "
                                                "where cvo_codigo = ? and pto_codigo = ? with lock"),
                                 {convenio, p.procedimento});
        const bool tem = q.next();
        const std::optional<Money> valor = tem ? valorOuNada(q.value(0)) : std::nullopt;
        const std::optional<Money> repasse = tem ? valorOuNada(q.value(1)) : std::nullopt;
        q = QSqlQuery();
        if (valor != p.valorLido || repasse != p.repasseLido)
            return Desfecho::recusado(PrecoAlteradoOutraEstacao(p.descricao));
        const QVariantList valores{variante(p.valor), variante(p.repasse), convenio, p.procedimento};
        if (tem) {
            dm.executa(QStringLiteral("update convenioprocedimento set ctp_valor = ?, ctp_repassemedico = ? "
                                      "where cvo_codigo = ? and pto_codigo = ?"),
                       valores);
            continue;
        }
        dm.executa(QStringLiteral("insert into convenioprocedimento (ctp_valor, ctp_repassemedico, cvo_codigo, "
                                  "pto_codigo, ctp_codigo) values (?, ?, ?, ?, (select coalesce(max(ctp_codigo), 0) + 1 "
                                  "from convenioprocedimento where cvo_codigo = ?))"),
                   valores + QVariantList{convenio});
    }
    return Desfecho::feito();
}

bool existe(TDm &dm, qint64 codigo)
{
    return !LeLinhas(dm, QStringLiteral("select 1 from convenio where cvo_codigo = ?"), {codigo}).vazio();
}

}  // namespace

const QList<int> &NaturezasRecebiveis()
{
    using namespace constantes::natureza;
    static const QList<int> n{Mensalidade, Remocao, TaxaAdesao, Funeral, Renegociacao, Emprestimo};
    return n;
}

QString TextoRecebiveis(const QList<int> &naturezas)
{
    QStringList codigos;
    for (int n : NaturezasRecebiveis())
        if (naturezas.contains(n)) codigos << QString::number(n);
    return codigos.join(u',');
}

QList<int> LeRecebiveis(const QString &texto)
{
    QList<int> lidas;
    for (const QString &parte : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = parte.trimmed().toInt(&ok);
        if (ok && NaturezasRecebiveis().contains(n) && !lidas.contains(n)) lidas << n;
    }
    return lidas;
}

bool ContatoConvenio::vazio() const
{
    return nome.trimmed().isEmpty() && cargo.trimmed().isEmpty() && ramal.trimmed().isEmpty();
}

std::optional<DadosConvenio> CarregaConvenio(TDm &dm, qint64 codigo)
{
    auto c = colunasConvenio().primeiro(dm, QStringLiteral("select * from convenio where cvo_codigo = ?"), {codigo});
    if (!c) return std::nullopt;
    c->codigo = codigo;
    c->contatos = c->contatosLidos = contatosDoConvenio(dm, codigo);
    c->precos = PrecosConvenio(dm, codigo);
    return c;
}

QList<PrecoConvenio> PrecosConvenio(TDm &dm, qint64 convenio)
{
    const Linhas l = LeLinhas(dm,
                              QStringLiteral("select p.pto_codigo, p.pto_descricao, c.ctp_valor, c.ctp_repassemedico "
                                             "from procedimento p left join convenioprocedimento c "
                                             "on c.pto_codigo = p.pto_codigo and c.cvo_codigo = ? "
                                             "where p.pto_codigo > 0 and coalesce(p.pto_excluido, 0) = 0 "
                                             "order by p.pto_descricao, p.pto_codigo"),
                              {convenio});
    QList<PrecoConvenio> r;
    for (const QVariantList &v : l.valores) {
        PrecoConvenio p;
        p.procedimento = v.value(0).toLongLong();
        p.descricao = v.value(1).toString();
        p.valor = p.valorLido = valorOuNada(v.value(2));
        p.repasse = p.repasseLido = valorOuNada(v.value(3));
        r.append(p);
    }
    return r;
}

Desfecho GravaConvenio(TDm &dm, ModoCadastro modo, DadosConvenio &c, const QString &tela)
{
    if (c.nome.trimmed().isEmpty()) return Desfecho::faltam({QStringLiteral("Convênio")});
    if (!Editando(modo)) return Desfecho::feito();
    if (const QString erro = conferencia(c); !erro.isEmpty()) return Desfecho::recusado(erro);
    if (modo == ModoCadastro::Alteracao && c.pai == c.codigo)
        return Desfecho::recusado(QStringLiteral("Um convênio não pode pertencer a ele mesmo."));
    qint64 codigo = c.codigo;
    // A grid still showing the contacts read leaves the stored ones alone,
    // whatever another desk did to them. A new agreement has none yet.
    const QList<ContatoConvenio> lidos = modo == ModoCadastro::Inclusao ? QList<ContatoConvenio>() : c.contatosLidos;
    const QList<ContatoConvenio> contatos = comoGravados(c.contatos);
    const bool mudouContatos = contatos != comoGravados(lidos);
    const Desfecho r = ExecutaGravacao(dm, QStringLiteral("FrmCadConvenio"), [&] {
        // The combo was filled when the screen opened: the parent may be gone since.
        if (c.pai != 0 && !existe(dm, c.pai))
            return Desfecho::recusado(QStringLiteral("O convênio ao qual esse pertence não existe mais."));
        const ColunasValores valores = colunasConvenio().valores(c);
        ComandoSql comando;
        if (modo == ModoCadastro::Inclusao) {
            codigo = dm.GeraCodigo(QStringLiteral("gen_convenio"));
            ColunasValores comChave{{QStringLiteral("cvo_codigo"), codigo}};
            comChave.insert(comChave.end(), valores.begin(), valores.end());
            comando = ComandoInsercao(QStringLiteral("convenio"), comChave);
            dm.executa(comando.sql, comando.valores);
        } else {
            comando = ComandoAlteracao(QStringLiteral("convenio"), valores, QStringLiteral("cvo_codigo"), codigo);
            if (dm.executa(comando.sql, comando.valores).numRowsAffected() == 0)
                return Desfecho::recusado(QStringLiteral("Convênio não encontrado."));
        }
        if (mudouContatos) {
            if (Desfecho d = gravaContatos(dm, codigo, contatos, lidos); !d.ok()) return d;
        }
        if (Desfecho precos = gravaPrecos(dm, codigo, c.precos); !precos.ok()) return precos;
        GravaLogSql(comando.sql, comando.valores, tela);
        return Desfecho::feito();
    });
    if (r.ok()) {
        c.codigo = codigo;
        if (mudouContatos) c.contatosLidos = contatos;
    }
    return r;
}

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

QString PrecoAlteradoOutraEstacao(const QString &procedimento)
{
    return QStringLiteral("O preço do procedimento %1 foi alterado em outra estação depois que esta tela abriu o "
                          "convênio: nada foi gravado. Saia e abra o convênio novamente.")
        .arg(procedimento);
}

QString ContatosAlteradosOutraEstacao()
{
    return QStringLiteral("Os contatos desse convênio foram alterados em outra estação depois que esta tela o abriu: "
                          "nada foi gravado. Saia e abra o convênio novamente.");
}

Desfecho ExcluiConvenio(TDm &dm, qint64 codigo, const QString &tela)
{
    static const DescricaoRegistro d = DescricaoConvenio();
    return ExcluiRegistro(dm, d, codigo, tela);
}

}  // namespace velkor
