/*
 * Loads, checks and saves a member's record in the table pessoa. A load keeps a snapshot of the
 * record inside it (`lido`); a save turns snapshot, edited record and stored row into the same
 * column map, so an update can tell what changed here from what changed elsewhere. GravaAssociado
 * does the work in order: birth dates, situation, billing day, the member's row, then the
 * dependents, which need the member's code. SalvaAssociado runs it in a transaction of its own.
 * Company, contract generator and age limit come from the session.
 */
#include "members/associado.h"

#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/linhas.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/edicao.h"
#include "members/valoressql.h"
#include "core/database/gravacao.h"
#include "members/dependentes.h"
#include "members/parcelas.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velkor {

namespace {



using Coluna = std::pair<const char *, QVariant>;

// The placeholder of a column: the observation travels as a text blob, since
// a text parameter longer than 8,191 characters does not fit the connection's
// character set.
QString marca(const char *coluna)
{
    return qstrcmp(coluna, "pes_vobs") == 0 ? QStringLiteral("cast(? as blob sub_type text)") : QStringLiteral("?");
}

// The columns an insert and an update both write, in the insert's order.
std::vector<Coluna> colunasComuns(const RegistroAssociado &a, const SituacaoGravada &s)
{
    // This list drives the insert, the update and the names in colunasLidas. A column added here
    // also has to be read in associadoDaLinha, or the record carries its default instead of the
    // stored value, and should get a caption in rotuloAssociado. Values are normalised here (name,
    // upper-case e-mail, cut observation), so both sides of a comparison go through the same
    // rules.
    return {
        {"pes_limite", a.limite.toSql()},
        {"pes_tipo", a.tipo},
        {"pla_codigo", sqlvalor::codigo(a.plano)},
        {"bai_codigo", sqlvalor::codigo(a.bairro)},
        {"cid_codigo", sqlvalor::codigo(a.cidade)},
        {"col_codvendedor", sqlvalor::codigo(a.vendedor)},
        {"col_codcobrador", sqlvalor::codigo(a.cobrador)},
        {"pes_nome", sqlvalor::texto(TextoNome(a.nome))},
        {"pes_endereco", sqlvalor::texto(a.endereco)},
        {"pes_numero", sqlvalor::texto(a.numero)},
        {"pes_fone", sqlvalor::texto(a.fone)},
        {"pes_celular", sqlvalor::texto(a.celular)},
        {"pes_problemacad", a.pendencia ? 1 : 0},
        {"pes_rgie", sqlvalor::texto(a.rgIe)},
        {"pes_cpfcnpj", sqlvalor::texto(a.cpfCnpj)},
        {"pes_dtnascimento", sqlvalor::data(a.nascimento)},
        {"pes_estcivil", a.estCivil},
        {"pes_sexo", a.sexo},
        {"pes_dtcadastro", sqlvalor::data(a.cadastro)},
        {"pes_localcobassoc", a.localCobranca},
        {"pes_referencia", sqlvalor::texto(a.referencia)},
        {"pes_cep", sqlvalor::texto(a.cep)},
        {"pes_email", sqlvalor::texto(EmMaiusculas(a.email))},
        {"pes_naturalidade", sqlvalor::texto(a.naturalidade)},
        {"pes_mensagem", sqlvalor::texto(a.mensagem)},
        {"pes_situacao", s.situacao},
        {"pes_natbloqueio", s.motivo},
        {"pes_profissao", sqlvalor::texto(a.profissao)},
        {"pes_proempresa", sqlvalor::texto(a.proEmpresa)},
        {"pes_crtldocassoc", a.ctrlDocumento},
        {"pes_qtdepcl", a.qtdeParcelas},
        {"pes_cobendereco", sqlvalor::texto(a.cobEndereco)},
        {"pes_cobnumero", sqlvalor::texto(a.cobNumero)},
        {"bai_cobcodigo", sqlvalor::codigo(a.cobBairro)},
        {"pes_cobfone", sqlvalor::texto(a.cobFone)},
        {"pes_dtvencimento", sqlvalor::data(a.vencimento)},
        {"pes_diacobranca", a.diaCobranca > 0 ? QVariant(a.diaCobranca) : QVariant(QMetaType::fromType<int>())},
        {"pes_dtcarencia", sqlvalor::data(a.carencia)},
        {"pes_sel", a.sel},
        {"pes_tpcarne", a.tpCarne},
        {"pes_socionome", sqlvalor::texto(a.socioNome)},
        {"pes_sociorg", sqlvalor::texto(a.socioRg)},
        {"pes_sociossp", sqlvalor::texto(a.socioSsp)},
        {"pes_sociocpf", sqlvalor::texto(a.socioCpf)},
        {"pes_sociodtnasc", sqlvalor::data(a.socioNascimento)},
        {"pes_contrelmennome", sqlvalor::texto(a.contatoNome)},
        {"pes_contrelmenfone1", sqlvalor::texto(a.contatoFone1)},
        {"pes_contrelmenfone2", sqlvalor::texto(a.contatoFone2)},
        {"pes_contrelmenramal", sqlvalor::texto(a.contatoRamal)},
        {"pes_contrelmencel", sqlvalor::texto(a.contatoCelular)},
        {"pes_contrelmenmail", sqlvalor::texto(a.contatoEmail)},
        {"pes_whatsapp", sqlvalor::texto(a.whatsapp)},
        {"cvo_codigo", sqlvalor::codigo(a.convenio)},
        {"set_codigo", sqlvalor::codigo(a.setor)},
        // one limit for insert and update: the memo's
        {"pes_vobs", sqlvalor::texto(CortaComoGravado(a.observacao, TamanhoObservacao))},
        {"pes_foto", sqlvalor::binario(a.foto)},
        {"pes_origem", sqlvalor::texto(a.origem)},
        {"cta_boleto", sqlvalor::codigo(a.contaBoleto)},
        {"pes_appverprecomed", a.appVerPreco},
        {"cvo_responsavel", sqlvalor::texto(a.cvoResponsavel)},
        {"cvo_contrato", sqlvalor::texto(a.cvoContrato)},
        {"cvo_cpf", sqlvalor::texto(a.cvoCpf)},
        {"pes_atcadastro", a.atualizar ? 1 : 0},
        {"lnf_codigo", sqlvalor::codigo(a.lote)},
        {"pes_socionatural", sqlvalor::texto(a.socioNatural)},
    };
}

// The contract generator is named by the company: only an identifier that
// names an existing generator reaches gen_id().
qint64 numeroDoGerador(TDm &dm, const QString &gerador)
{
    // A letter first, then up to 62 letters, digits, "_" or "$": 63 characters at most, with no
    // quotes, blanks or punctuation that could end the name inside a statement.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!identificador.match(gerador).hasMatch())
        throw ErroBanco(QStringLiteral("Gerador de contrato inválido: %1").arg(gerador), QString());
    // The catalogue keeps unquoted names in upper case and may pad them with blanks, hence
    // toUpper() on one side and trim() on the other.
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from rdb$generators where trim(rdb$generator_name) = ?"),
                             {gerador.toUpper()});
    if (!ProximaLinha(dm, q))
        throw ErroBanco(QStringLiteral("Gerador de contrato inexistente: %1").arg(gerador), QString());
    return dm.GeraCodigo(gerador);
}

// Fills code, contract and registration date in the record it is given; GravaAssociado passes its
// working copy, so the screen's record does not get a code from an insert that fails.
void insere(TDm &dm, RegistroAssociado &a, const SituacaoGravada &s, const QString &tela)
{
    const QString gerador = GeradorContratoEmpresa();
    // Asked before any number is drawn, because a generator's value does not go back when the
    // transaction is rolled back.
    if (gerador.isEmpty()) throw ErroBanco(MotivoSemGerador(), QString());
    a.codigo = dm.GeraCodigo(QStringLiteral("gen_associado"));
    // When the company's generator is the one that gives member codes, the contract repeats the
    // code instead of drawing again: code 120 gives contract 120. With another generator the
    // contract follows that one's own count.
    a.contrato = gerador.compare(QStringLiteral("GEN_ASSOCIADO"), Qt::CaseInsensitive) == 0 ? a.codigo
                                                                                            : numeroDoGerador(dm, gerador);
    if (!a.dtCadAux.isValid()) a.dtCadAux = QDate::currentDate();
    std::vector<Coluna> c = {{"pes_codigo", a.codigo},
                             {"pes_contrato", a.contrato},
                             {"pes_dtcadaux", a.dtCadAux},
                             {"pes_titular", a.codigo},
                             {"pes_natureza", NaturezaAssociado},
                             {"emp_codigo", sqlvalor::codigo(a.empresa)},
                             // a new member's cancellation date starts as his registration date
                             {"pes_dtcancelamento", sqlvalor::data(a.cadastro)},
                             {"pes_excluido", 0},
                             {"pes_smsboasvindas", 0},
                             {"pes_emailboasvindas", 0}};
    for (auto &col : colunasComuns(a, s)) c.push_back(std::move(col));
    // Names, placeholders and values are filled in one pass over the same list, so the n-th value
    // belongs to the n-th column. Adding to one of the three elsewhere would shift the values.
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto &[nome, valor] : c) {
        nomes << QString::fromLatin1(nome);
        marcas << marca(nome);
        valores << valor;
    }
    dm.executa(QStringLiteral("insert into pessoa (%1) values (%2)").arg(nomes.join(u','), marcas.join(u',')), valores);
    GravaEventoPessoa(QString::number(a.codigo), tela, QStringLiteral("INCLUSÃO DE CONTRATO"), false,
                      QStringLiteral("1"), EmMaiusculas(a.nome));
}

// The columns an update writes, as it compares them.
ValoresColunas comoGravado(const RegistroAssociado &a, const SituacaoGravada &s)
{
    std::vector<Coluna> c = colunasComuns(a, s);
    // The member is his own holder. As the code does not change in an edit, this value is equal on
    // both sides of the comparison.
    c.push_back({"pes_titular", a.codigo});
    // Unlike the insert, an update writes the cancellation date the record holds. The reason that
    // follows joins the map only when one was loaded: loaded 3 and chosen 5 gives 5, loaded 3 and
    // nothing chosen gives 3, and loaded 0 leaves mco_codigo out of the map.
    c.push_back({"pes_dtcancelamento", sqlvalor::data(a.dtCancelamento)});
    // A reason the list no longer offers stays as it was loaded.
    if (a.motivoCarregado > 0)
        c.push_back({"mco_codigo", a.motivoCancelamento > 0 ? a.motivoCancelamento : a.motivoCarregado});
    ValoresColunas v;
    for (const auto &[nome, valor] : c) v.insert(QString::fromLatin1(nome), valor);
    return v;
}

// The columns a member is read with, by name: a text column of 10,000
// characters comes back as a text blob (read whole, like it is written).
QString colunasLidas()
{
    QStringList lista = {QStringLiteral("pes_codigo"), QStringLiteral("pes_contrato"), QStringLiteral("pes_dtcadaux"),
                         QStringLiteral("emp_codigo"), QStringLiteral("pes_dtcancelamento"),
                         QStringLiteral("mco_codigo")};
    // The empty record and situation serve only to obtain the column names; their values are
    // ignored. Taking the names from the list the writes use keeps the select in step with them.
    for (const auto &c : colunasComuns(RegistroAssociado{}, {Ativo, SemMotivo}))
        lista << (qstrcmp(c.first, "pes_vobs") == 0 ? QStringLiteral("cast(pes_vobs as blob sub_type text) pes_vobs")
                                                     : QString::fromLatin1(c.first));
    return lista.join(u',');
}

// Declared ahead because altera rebuilds a record from the stored row; the definition stands after
// CarregaAssociado.
RegistroAssociado associadoDaLinha(const sqlvalor::Linha &l);

// The captions of the member record's fields, for the messages that name them.
QString rotuloAssociado(const QString &coluna)
{
    static const QMap<QString, QString> rotulos = RotulosDasColunas({
        {"pes_limite", "Limite"},             {"pes_tipo", "Tipo"},                {"pla_codigo", "Plano"},
        {"bai_codigo", "Bairro"},             {"cid_codigo", "Cidade"},            {"col_codvendedor", "Vendedor"},
        {"col_codcobrador", "Cobrador"},      {"pes_nome", "Nome"},                {"pes_endereco", "Endereço"},
        {"pes_numero", "Nº"},                 {"pes_fone", "Fone"},                {"pes_celular", "Celular"},
        {"pes_problemacad", "Pendência"},     {"pes_rgie", "RG"},                  {"pes_cpfcnpj", "CPF"},
        {"pes_dtnascimento", "Nascimento"},   {"pes_estcivil", "Estado civil"},    {"pes_sexo", "Sexo"},
        {"pes_dtcadastro", "Cadastro"},       {"pes_localcobassoc", "Local de cobrança"},
        {"pes_referencia", "Referência"},     {"pes_cep", "CEP"},                  {"pes_email", "E-mail"},
        {"pes_naturalidade", "Naturalidade"}, {"pes_mensagem", "Msg"},             {"pes_situacao", "Situação"},
        {"pes_natbloqueio", "Situação"},      {"pes_profissao", "Profissão"},      {"pes_proempresa", "Empresa"},
        {"pes_crtldocassoc", "Documentação"}, {"pes_qtdepcl", "Nº de parcelas"},   {"pes_cobendereco", "Endereço de cobrança"},
        {"pes_cobnumero", "Nº de cobrança"},  {"bai_cobcodigo", "Bairro de cobrança"}, {"pes_cobfone", "Fone de cobrança"},
        {"pes_dtvencimento", "Vencimento"},   {"pes_diacobranca", "Dia"},          {"pes_dtcarencia", "Carência"},      {"pes_sel", "Sel."},
        {"pes_tpcarne", "Tipo de carnê"},     {"pes_socionome", "Sócio"},          {"pes_sociorg", "RG do sócio"},
        {"pes_sociossp", "Órgão do RG do sócio"}, {"pes_sociocpf", "CPF do sócio"},
        {"pes_sociodtnasc", "Nascimento do sócio"}, {"pes_socionatural", "Naturalidade do sócio"},
        {"pes_contrelmennome", "Contato"},    {"pes_contrelmenfone1", "Fone do contato"},
        {"pes_contrelmenfone2", "Fone 2 do contato"}, {"pes_contrelmenramal", "Ramal do contato"},
        {"pes_contrelmencel", "Celular do contato"}, {"pes_contrelmenmail", "E-mail do contato"},
        {"pes_whatsapp", "WhatsApp"},         {"cvo_codigo", "Convênio"},          {"set_codigo", "Setor"},
        {"pes_vobs", "Obs"},                  {"pes_foto", "Foto"},                {"pes_origem", "Origem"},
        {"cta_boleto", "Conta do boleto"},    {"pes_appverprecomed", "App"},       {"cvo_responsavel", "Responsável"},
        {"cvo_contrato", "Contrato no convênio"}, {"cvo_cpf", "CPF no convênio"},  {"pes_atcadastro", "Atualizar"},
        {"lnf_codigo", "Lote"},               {"pes_titular", "Titular"},          {"pes_dtcancelamento", "Cancelamento"},
        {"mco_codigo", "Motivo"}});
    // A column without a caption is named by its own column name, so a message still points at
    // something. Situation and block reason share one caption.
    return rotulos.value(coluna, coluna);
}

// Hands GravaAlteracaoLinha three views of the row: as loaded, as it should become, and a way to
// turn the row stored now into the same form. All of them pass through comoGravado, so a
// difference that only comes from normalising, such as an e-mail stored in lower case, does not
// look like an edit.
Desfecho altera(TDm &dm, const RegistroAssociado &a, const SituacaoGravada &s, const QString &tela)
{
    AlteracaoLinha alteracao;
    alteracao.tabela = QStringLiteral("pessoa");
    alteracao.chave = QStringLiteral("pes_codigo");
    alteracao.valorChave = a.codigo;
    // The nature narrows the key as it does in CarregaAssociado, so a code belonging to another
    // kind of person does not match.
    alteracao.maisChave = {{QStringLiteral("pes_natureza"), NaturezaAssociado}};
    alteracao.selecao = colunasLidas();
    // Uses the situation and reason the record was loaded with, not the ones decided for this
    // save. A member loaded as Ativo and now over the age limit therefore shows pes_situacao and
    // pes_natbloqueio as changed, and the block gets written.
    const auto comoLido = [](const RegistroAssociado &r) {
        return comoGravado(r, {r.situacao, r.natBloqueioCarregado});
    };
    // A record that did not come from CarregaAssociado has no snapshot, and `lidos` then stays as
    // it was constructed.
    if (a.lido) alteracao.lidos = comoLido(*a.lido);
    alteracao.agora = comoGravado(a, s);
    // The generic row is rebuilt as a QSqlRecord so that it goes through associadoDaLinha, the
    // same reading a load uses. Reading it any other way could make equal values compare as
    // different.
    alteracao.comoLidos = [&](const Linhas &l, int linha) {
        QSqlRecord r;
        for (int i = 0; i < l.campos.size(); ++i) {
            QSqlField f(l.campos[i]);
            f.setValue(l.valores[linha].value(i));
            r.append(f);
        }
        return comoLido(associadoDaLinha(sqlvalor::Linha(r)));
    };
    alteracao.rotulo = rotuloAssociado;
    alteracao.marcador = [](const QString &coluna) { return marca(coluna.toLatin1().constData()); };
    ComandoSql c;
    const Desfecho d = GravaAlteracaoLinha(dm, alteracao, &c);
    // The command comes back through `c`; when it is empty there is nothing to log, and a refused
    // change is not logged either.
    if (d.ok() && !c.sql.isEmpty()) GravaLogSql(c.sql, c.valores, tela);
    return d;
}

}  // namespace

// Empty when no row has this code with the member's nature. The select and associadoDaLinha go
// together: a field read there needs its column in colunasLidas.
std::optional<RegistroAssociado> CarregaAssociado(TDm &dm, qint64 codigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select %1 from pessoa where pes_natureza = ? and pes_codigo = ?")
                                 .arg(colunasLidas()),
                             {NaturezaAssociado, codigo});
    if (!ProximaLinha(dm, q)) return std::nullopt;
    RegistroAssociado a = associadoDaLinha(sqlvalor::Linha(q.record()));
    // The snapshot is taken last, when the fields are filled. altera, DiaCobrancaDoRegistro and
    // ConfereNascimentos compare the edited record with it, so code that edits a record must leave
    // `lido` alone.
    a.lido.guarda(a);
    return a;
}

namespace {
// Reads columns by name, so the order of the select does not matter. It does not set `lido`:
// altera uses it for the row stored now, which is not what the screen loaded.
RegistroAssociado associadoDaLinha(const sqlvalor::Linha &l)
{
    RegistroAssociado a;
    a.codigo = l.numero("PES_CODIGO");
    a.contrato = l.numero("PES_CONTRATO");
    a.empresa = l.inteiro("EMP_CODIGO");
    a.dtCadAux = l.data("PES_DTCADAUX");
    a.dtCancelamento = l.data("PES_DTCANCELAMENTO");
    a.natBloqueioCarregado = l.inteiro("PES_NATBLOQUEIO");
    // Both start equal; the screen may change motivoCancelamento, while motivoCarregado keeps what
    // was stored for comoGravado to fall back on.
    a.motivoCarregado = a.motivoCancelamento = l.numero("MCO_CODIGO");
    a.tipo = l.inteiro("PES_TIPO");
    a.nome = l.texto("PES_NOME");
    a.endereco = l.texto("PES_ENDERECO");
    a.numero = l.texto("PES_NUMERO");
    a.referencia = l.texto("PES_REFERENCIA");
    a.cep = l.texto("PES_CEP");
    a.fone = l.texto("PES_FONE");
    a.celular = l.texto("PES_CELULAR");
    a.whatsapp = l.texto("PES_WHATSAPP");
    a.email = l.texto("PES_EMAIL");
    a.rgIe = l.texto("PES_RGIE");
    a.cpfCnpj = l.texto("PES_CPFCNPJ");
    a.naturalidade = l.texto("PES_NATURALIDADE");
    a.profissao = l.texto("PES_PROFISSAO");
    a.proEmpresa = l.texto("PES_PROEMPRESA");
    a.nascimento = l.data("PES_DTNASCIMENTO");
    a.cadastro = l.data("PES_DTCADASTRO");
    a.carencia = l.data("PES_DTCARENCIA");
    a.vencimento = l.data("PES_DTVENCIMENTO");
    a.diaCobranca = l.inteiro("PES_DIACOBRANCA");
    a.estCivil = l.inteiro("PES_ESTCIVIL");
    a.sexo = l.inteiro("PES_SEXO");
    a.situacao = l.inteiro("PES_SITUACAO");
    a.ctrlDocumento = l.inteiro("PES_CRTLDOCASSOC");
    a.sel = l.inteiro("PES_SEL");
    a.tpCarne = l.inteiro("PES_TPCARNE");
    a.appVerPreco = l.inteiro("PES_APPVERPRECOMED");
    // A null loads as -1 to stay distinct from a stored 0. While nobody picks a place, snapshot
    // and record both hold -1 and compare as equal.
    a.localCobranca = l.valor("PES_LOCALCOBASSOC").isNull() ? -1 : l.inteiro("PES_LOCALCOBASSOC");
    a.plano = l.numero("PLA_CODIGO");
    a.bairro = l.numero("BAI_CODIGO");
    a.cidade = l.numero("CID_CODIGO");
    a.vendedor = l.numero("COL_CODVENDEDOR");
    a.cobrador = l.numero("COL_CODCOBRADOR");
    a.cobBairro = l.numero("BAI_COBCODIGO");
    a.convenio = l.numero("CVO_CODIGO");
    a.setor = l.numero("SET_CODIGO");
    a.contaBoleto = l.numero("CTA_BOLETO");
    a.lote = l.numero("LNF_CODIGO");
    a.qtdeParcelas = l.inteiro("PES_QTDEPCL");
    a.limite = Money::fromVariant(l.valor("PES_LIMITE"));
    // Only a stored 1 counts as ticked; any other value reads as unticked. colunasComuns writes
    // the flags back as 1 or 0.
    a.pendencia = l.inteiro("PES_PROBLEMACAD") == 1;
    a.atualizar = l.inteiro("PES_ATCADASTRO") == 1;
    a.cobEndereco = l.texto("PES_COBENDERECO");
    a.cobNumero = l.texto("PES_COBNUMERO");
    a.cobFone = l.texto("PES_COBFONE");
    a.origem = l.texto("PES_ORIGEM");
    a.mensagem = l.texto("PES_MENSAGEM");
    a.observacao = l.texto("PES_VOBS");
    a.socioNome = l.texto("PES_SOCIONOME");
    a.socioRg = l.texto("PES_SOCIORG");
    a.socioSsp = l.texto("PES_SOCIOSSP");
    a.socioCpf = l.texto("PES_SOCIOCPF");
    a.socioNatural = l.texto("PES_SOCIONATURAL");
    a.socioNascimento = l.data("PES_SOCIODTNASC");
    a.contatoNome = l.texto("PES_CONTRELMENNOME");
    a.contatoFone1 = l.texto("PES_CONTRELMENFONE1");
    a.contatoFone2 = l.texto("PES_CONTRELMENFONE2");
    a.contatoRamal = l.texto("PES_CONTRELMENRAMAL");
    a.contatoCelular = l.texto("PES_CONTRELMENCEL");
    a.contatoEmail = l.texto("PES_CONTRELMENMAIL");
    a.cvoResponsavel = l.texto("CVO_RESPONSAVEL");
    a.cvoContrato = l.texto("CVO_CONTRATO");
    a.cvoCpf = l.texto("CVO_CPF");
    a.foto = l.valor("PES_FOTO").toByteArray();
    return a;
}
}  // namespace

// The billing day follows the due date only when that date was changed. Without a valid date the
// loaded day stays, which is 0 for a new member; with a new date DiaDaData decides, given the
// loaded day as well.
int DiaCobrancaDoRegistro(const RegistroAssociado &a)
{
    const RegistroAssociado *lido = a.lido ? &*a.lido : nullptr;
    const int carregado = lido ? lido->diaCobranca : 0;
    if (!a.vencimento.isValid()) return carregado;
    // The date alone may not tell the day: a member billed on day 31 with a due date of 28/02
    // keeps 31 here as long as the date is untouched, instead of dropping to 28.
    if (lido && carregado > 0 && lido->vencimento == a.vencimento) return carregado;
    return DiaDaData(a.vencimento, carregado);
}

// The limit itself is still accepted: with a limit of 60, an age of 60 passes and 61 exceeds it. A
// limit of zero or less turns the rule off, and a missing birth date does not exceed it.
bool IdadeLimiteExcedida(const QDate &nascimento, int idadeLimite, const QDate &hoje)
{
    if (idadeLimite <= 0 || !nascimento.isValid()) return false;
    return CalculaIdade(nascimento, hoje) > idadeLimite;
}

// Ages outside 1 to 110 give an empty text, so a child under one year shows no age and neither
// does a date mistyped by a century.
QString TextoIdade(const QDate &nascimento, const QDate &hoje)
{
    const int idade = CalculaIdade(nascimento, hoje);
    return idade >= 1 && idade <= 110 ? QString::number(idade) + QStringLiteral(" anos") : QString();
}

// Each date goes to the check together with the one loaded, so that a date typed now can be told
// from one already stored. The holder's date is checked first and its refusal returned at once;
// the partner's is reached only when the holder's passes.
Desfecho ConfereNascimentos(const RegistroAssociado &a, const QDate &hoje)
{
    // Takes a pointer to the field so both dates share the lookup; a record without a snapshot
    // gives nullopt, meaning there is no loaded date to compare with.
    const auto carregado = [&](QDate RegistroAssociado::*data) {
        return a.lido ? std::optional<QDate>((*a.lido).*data) : std::nullopt;
    };
    // The holder's, whose field takes the focus, and the company partner's.
    if (Desfecho d = ConfereNascimentoDigitado(a.nascimento, carregado(&RegistroAssociado::nascimento),
                                               RotuloNascimento, hoje);
        !d.ok())
        return d;
    Desfecho d = ConfereNascimentoDigitado(a.socioNascimento, carregado(&RegistroAssociado::socioNascimento),
                                           RotuloNascimento, hoje);
    // His caption is the holder's too, on another page: no field to focus.
    d.campos.clear();
    return d;
}

// The age rule comes first, on insert and update alike, and its reason replaces any other. With a
// limit of 60, an active member aged 61 is saved as Bloqueado with IdadeExcedida; once his birth
// date is corrected to make him 59, the next save returns him to Ativo.
SituacaoGravada SituacaoAoGravar(ModoCadastro modo, const RegistroAssociado &a, int idadeLimite, const QDate &hoje)
{
    if (IdadeLimiteExcedida(a.nascimento, idadeLimite, hoje)) return {Bloqueado, IdadeExcedida};
    if (modo == ModoCadastro::Alteracao && a.situacao == Bloqueado) {
        // no longer over the limit: the age block is lifted
        if (a.natBloqueioCarregado == IdadeExcedida) return {Ativo, SemMotivo};
        // blocked for instalments or by a user: the reason stays with the block
        return {Bloqueado, a.natBloqueioCarregado};
    }
    // Any other situation is kept as the record has it and carries no block reason, so unblocking
    // a member also clears the reason stored with the block.
    return {a.situacao, SemMotivo};
}

// Trimmed, so a name of blanks counts as no generator and insere refuses with MotivoSemGerador().
QString GeradorContratoEmpresa() { return sessao().InfoEmp.Emp_geradorAssoc.trimmed(); }

// Tells two causes apart by the company's name in the session: filled, the company was loaded and
// just has no generator; empty, the company itself was not loaded, and the message gives its code
// so it can be looked up.
QString MotivoSemGerador()
{
    if (!sessao().InfoEmp.Emp_Razao.trimmed().isEmpty()) return GeradorNaoConfigurado;
    return QStringLiteral("A empresa do usuário (código %1) não foi carregada nesta sessão: confira no cadastro de "
                          "empresas se ela existe e tem a cidade informada, e entre novamente no sistema.")
        .arg(sessao().InfoUsuario.Usr_EmpCodigo);
}

// Opens no transaction of its own, so the caller must already be in one; SalvaAssociado provides
// it. Work goes on in a copy, and `a` is assigned only after member and dependents were written: a
// refusal or an error before that leaves the screen's record as it was. A mode that does not edit
// returns success without writing.
Desfecho GravaAssociado(TDm &dm, ModoCadastro modo, RegistroAssociado &a, CadastroDependentes *dependentes,
                        const QString &tela)
{
    if (!Editando(modo)) return Desfecho::feito();
    if (Desfecho d = ConfereNascimentos(a); !d.ok()) return d;
    const int limite = sessao().InfoCfg.Cfg_idadeLimite;
    const SituacaoGravada s = SituacaoAoGravar(modo, a, limite);
    RegistroAssociado novo = a;
    // Set on the copy before either write, so insert and update both store the day that belongs to
    // the date.
    novo.diaCobranca = DiaCobrancaDoRegistro(a);
    // A text the database refuses is named by the editor's caption.
    const RotulosDaGravacao rotulos(dm, rotuloAssociado);
    if (modo == ModoCadastro::Inclusao) {
        insere(dm, novo, s, tela);
    } else {
        // A date typed gives the day weighed against the day he had when the
        // screen loaded him: a day another desk changed since (its date left
        // as it was) is that desk's, and the save refuses rather than keep a
        // date its day no longer tells. His row is held from this read on, so
        // no change of day commits between it and the update.
        if (a.lido && a.vencimento.isValid() && a.vencimento != a.lido->vencimento) {
            QSqlQuery q = dm.executa(QStringLiteral("select coalesce(pes_diacobranca, 0) from pessoa "
                                                    "where pes_natureza = ? and pes_codigo = ? with lock"),
                                     {NaturezaAssociado, novo.codigo});
            // Loaded with day 10 and given a new date, a member whose stored day is now 20 is
            // refused, while one still on day 10 goes on. When no row is found the decision is
            // left to altera.
            if (ProximaLinha(dm, q) && q.value(0).toInt() != a.lido->diaCobranca)
                return Desfecho::recusado(
                    AlteradoOutraEstacao(u'"' + rotuloAssociado(QStringLiteral("pes_diacobranca")) + u'"'));
        }
        if (Desfecho d = altera(dm, novo, s, tela); !d.ok()) return d;
    }
    // Runs after the member's row because the dependents are stored under his code, which a new
    // member receives only in insere. A null pointer means this save leaves the dependents alone.
    if (dependentes) {
        try {
            if (Desfecho d = dependentes->grava(dm, novo.codigo, tela); !d.ok()) return d;
        } catch (const std::exception &e) {
            // An error that calls for running the write again has to leave this function as an
            // exception; turned into a refusal here, it would end the save instead of repeating
            // it. Other errors are logged and become an outcome for the user.
            if (RecomecaGravacao(dm, e)) throw;
            RegistraFalha(std::runtime_error("Erro ao incluir ou atualizar dependente: " + std::string(e.what())),
                          QString(), tela);
            // A text of his the database cannot keep is named, with its field.
            return DesfechoDaFalha(e, QStringLiteral("Erro ao incluir dependente."));
        }
    }
    // These three assignments are what the caller gets should the reload below find no row;
    // normally the reloaded record replaces them, bringing the normalised texts and a fresh
    // snapshot. Without that snapshot the next save would compare against the values from before
    // this one.
    a = novo;
    a.situacao = s.situacao;
    a.natBloqueioCarregado = s.motivo;
    // The member as stored now is what a further save starts from.
    if (auto gravado = CarregaAssociado(dm, novo.codigo)) a = *gravado;
    // A block for age does not refuse the save: the member is stored as blocked and the outcome
    // succeeds, carrying the notice.
    return Desfecho::feito(s.motivo == IdadeExcedida ? IdadeLimiteAviso : QString());
}

// The entry for a save that stands alone. Work that must commit together with other writes calls
// GravaAssociado inside its own transaction instead.
Desfecho SalvaAssociado(TDm &dm, ModoCadastro modo, RegistroAssociado &a, CadastroDependentes *dependentes,
                        const QString &tela)
{
    return ExecutaGravacao(dm, tela, [&] { return GravaAssociado(dm, modo, a, dependentes, tela); });
}

// A member not saved yet has no code to hang an event on, so a code of zero or less succeeds
// without writing.
Desfecho GravaEventoAssociado(TDm &dm, qint64 codigo, const QString &tela, const QString &evento,
                              const QString &texto)
{
    if (codigo <= 0) return Desfecho::feito();
    return ExecutaGravacao(dm, tela, [&] {
        GravaEventoPessoa(QString::number(codigo), tela, evento, false, QStringLiteral("1"), texto);
        return Desfecho::feito();
    });
}

// Type 1 is checked as a CNPJ of 14 digits, any other type as a CPF of 11. Punctuation is removed
// first, so "123.456.789-09" counts as 11 digits, and a document without digits passes as not
// filled in. The length is tested before the check digits so that a missing digit gets its own
// message.
Desfecho ConfereDocumento(int tipo, const QString &documento)
{
    const QString digitos = SomenteDigitos(documento);
    if (digitos.isEmpty()) return Desfecho::feito();
    if (tipo == 1) {
        if (digitos.size() != 14)
            return Desfecho::recusado(QStringLiteral("CNPJ com quantidade de dígitos incorreta."));
        if (!ValidaCnpj(digitos)) return Desfecho::recusado(QStringLiteral("CNPJ Inválido. Verifique!"), MsgErro);
        return Desfecho::feito();
    }
    if (digitos.size() != 11) return Desfecho::recusado(QStringLiteral("CPF com quantidade de dígitos incorreta."));
    if (!ValidaCpf(digitos)) return Desfecho::recusado(QStringLiteral("CPF inválido, por favor verifique."));
    return Desfecho::feito();
}

}  // namespace velkor
