/*
 * Loads, checks, saves and deletes the bank accounts in conta, along with the three database
 * generators that belong to each account. CarregaConta keeps a copy of what it read, and
 * GravaConta hands that copy over with the edited account so the update can be worked out column
 * by column. The remittance folder lives in a column of its own per colCodigo, created on demand,
 * and that column must be committed before the row is written. A successful save reloads the
 * account, so the caller ends up with the stored form.
 */
#include "finance/contas.h"

#include "core/base/erros.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/listagem.h"
#include "core/database/rotinasbanco.h"

#include <QSqlQuery>

#include <algorithm>

namespace velkor {

namespace {
QVariant texto(const QString &t) { return TextoValor(t, true); }
QVariant maiusculo(const QString &t) { return TextoValor(EmMaiusculas(t), true); }
// Flags are stored as 1 or 0; contaDaLinha reads any non-zero value back as true.
int marca(bool b) { return b ? 1 : 0; }
}  // namespace

// Built once, on the first call, and shared by reference afterwards. An entry's position equals
// its index, which BancoDoIndice relies on.
const std::vector<BancoConta> &BancosConta()
{
    static const std::vector<BancoConta> bancos = [] {
        // The position in this list is the number stored in cta_banco and passed to CodigoBanco:
        // BRADESCO is 3. A new bank goes at the end, since inserting or reordering would change
        // the meaning of stored accounts.
        const char *nomes[] = {"",     "BANCO DO BRASIL", "CAIXA ECONÔMICA", "BRADESCO", "ITAÚ",
                               "REAL", "HSBC",            "SICOOB",          "SICREDI",  "SANTANDER"};
        std::vector<BancoConta> r;
        // Entry 0 stands for no bank. It has an empty text and asks for no agreement, and it keeps
        // the other positions equal to their indexes.
        for (int i = 0; i < int(std::size(nomes)); ++i) {
            const QString codigo = CodigoBanco(i);
            const QString item = i == 0 ? QString() : codigo + QStringLiteral(" - ") + QString::fromUtf8(nomes[i]);
            r.push_back({i, codigo, item, CarteirasBanco(codigo), i > 0 && BancoUsaConvenio(codigo)});
        }
        return r;
    }();
    return bancos;
}

// With the ten names above, only 1 to 9 give a bank. Zero, negative numbers and anything past the
// end return nothing, so callers need no range check of their own.
std::optional<BancoConta> BancoDoIndice(int indice)
{
    if (indice < 1 || indice >= int(BancosConta().size())) return std::nullopt;
    return BancosConta()[size_t(indice)];
}

// The first choice is always blank, and it is the only one when the index names no bank.
QStringList CarteirasDoBanco(int indice)
{
    QStringList r{QString()};
    if (const auto b = BancoDoIndice(indice)) r += b->carteiras;
    return r;
}

bool BancoPedeConvenio(int indice)
{
    const auto b = BancoDoIndice(indice);
    return b && b->convenio;
}

QString ContaCorrente::codigoBanco() const { return CodigoBanco(banco); }

// The generator names carry the account's code: account 12 owns GEN_NNCTA12, GEN_REMCTA12 and
// GEN_RETCTA12. GravaConta creates them and ExcluiConta drops them, so changing a prefix would cut
// existing accounts off from their counters.
QString GeradorNossoNumero(qint64 conta) { return QStringLiteral("GEN_NNCTA%1").arg(conta); }
QString GeradorRemessa(qint64 conta) { return QStringLiteral("GEN_REMCTA%1").arg(conta); }
QString GeradorRetorno(qint64 conta) { return QStringLiteral("GEN_RETCTA%1").arg(conta); }
// Each colCodigo has its own folder column in conta; for 7 it is CTA_DIRREM7.
QString ColunaPastaRemessa(int colCodigo) { return QStringLiteral("CTA_DIRREM%1").arg(colCodigo); }

// Firebird keeps unquoted names in upper case in its system tables, hence the conversion before
// comparing.
bool GeradorExiste(TDm &dm, const QString &gerador)
{
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from rdb$generators where rdb$generator_name = ?"),
                             {gerador.toUpper()});
    return ProximaLinha(dm, q);
}

bool ColunaExiste(TDm &dm, const QString &tabela, const QString &coluna)
{
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = ? "
                                            "and rdb$field_name = ?"),
                             {tabela.toUpper(), coluna.toUpper()});
    return ProximaLinha(dm, q);
}

// Usually only the lookup runs. Otherwise the column is added and committed in a transaction of
// its own. A database error is swallowed only when the column turns out to exist after all; any
// other failure reaches the caller.
void GaranteColunaPastaRemessa(TDm &dm, int colCodigo)
{
    const QString coluna = ColunaPastaRemessa(colCodigo);
    if (ColunaExiste(dm, QStringLiteral("CONTA"), coluna)) return;
    try {
        Transacao t(dm);
        // A folder path, not the 5000 characters a row of many users could not hold.
        dm.executa(QStringLiteral("alter table conta add %1 varchar(1000) character set ISO8859_1 collate PT_BR")
                       .arg(coluna));
        t.confirma();
    } catch (const ErroBanco &) {
        // Another workstation added it first.
        if (!ColunaExiste(dm, QStringLiteral("CONTA"), coluna)) throw;
    }
}

namespace {
// Turns one row of conta into the account. It serves both the normal load and the update in
// GravaConta, so a column the editor writes must also be read here.
ContaCorrente contaDaLinha(const Linhas &l, int linha, int colCodigo)
{
    const auto v = [&l, linha](const char *campo) { return l.valor(linha, QString::fromLatin1(campo)); };
    const auto t = [&v](const char *campo) { return v(campo).toString(); };
    ContaCorrente c;
    c.codigo = v("cta_codigo").toLongLong();
    c.descricao = t("cta_descricao");
    c.tipo = v("cta_tipo").toInt();
    c.relGlobal = v("cta_relglobal").toInt() != 0;
    c.boleto = v("cta_boleto").toInt() != 0;
    c.funeraria = v("cta_funeraria").toInt() != 0;
    c.disponivelUso = v("cta_disponiveluso").toInt() != 0;
    c.empVisualiza = t("emp_visualiza");
    // A null bank is mapped by hand, because toInt would turn it into 0.
    c.banco = v("cta_banco").isNull() ? ContaSemBanco : v("cta_banco").toInt();
    c.agencia = t("cta_agencia");
    c.conta = t("cta_conta");
    c.carteira = t("cta_carteira");
    c.cobranca = t("cta_cobranca");
    c.juros = Money::fromVariant(v("cta_juros"));
    c.multa = Money::fromVariant(v("cta_multa"));
    c.diasProtesto = v("cta_diasprotesto").toInt();
    c.convenio = t("cta_convenio");
    c.instrucoes = t("cta_instrucoes");
    c.cedente = t("cta_cedente");
    c.cedenteCnpj = t("cta_cedentecnpj");
    c.cedenteEndereco = t("cta_cedenteendereco");
    c.cedenteNumero = t("cta_cedentenumero");
    c.cedenteBairro = t("cta_cedentebairro");
    c.cedenteCidade = t("cta_cedentecidade");
    c.cedenteEstado = t("cta_cedenteestado");
    c.cnab = v("cta_cnab").toInt();
    c.tipoImpresso = v("cta_tpimpresso").toInt();
    // The folder column may not exist yet for this colCodigo. The folder then stays empty instead
    // of the load failing.
    if (l.coluna(ColunaPastaRemessa(colCodigo)) >= 0)
        c.pastaRemessa = l.valor(linha, ColunaPastaRemessa(colCodigo)).toString();
    return c;
}
}  // namespace

// The select takes every column because the folder column's name varies and may be absent; naming
// it would make the statement fail. No row gives an empty result.
std::optional<ContaCorrente> CarregaConta(TDm &dm, qint64 codigo, int colCodigo)
{
    const Linhas l = LeLinhas(dm, QStringLiteral("select * from conta where cta_codigo = ?"), {codigo});
    if (l.vazio()) return std::nullopt;
    ContaCorrente c = contaDaLinha(l, 0, colCodigo);
    // The copy is taken once all fields are filled, so it matches the row as read. GravaConta uses
    // it as the "before" side of an update.
    c.lido.guarda(c);
    return c;
}

// Returns the labels of the fields left blank, in screen order; an empty list means the account
// may be saved. Text made only of spaces counts as blank. The agreement number is required only
// for banks that use one.
QStringList CamposVaziosConta(const ContaCorrente &c)
{
    QStringList r;
    if (c.descricao.trimmed().isEmpty()) r << QStringLiteral("Descrição");
    if (c.empVisualiza.trimmed().isEmpty()) r << QStringLiteral("Disp.");
    if (BancoPedeConvenio(c.banco) && c.convenio.trimmed().isEmpty()) r << QStringLiteral("Convênio");
    return r;
}

namespace {
// The columns the editor writes, in one order for the insert and the update.
QStringList colunasConta(int colCodigo)
{
    // Pairs by position with valoresConta, 27 entries in each. A column added, removed or moved
    // here needs the same change there, or values land in the wrong columns.
    return {QStringLiteral("cta_descricao"),       QStringLiteral("cta_tipo"),
            QStringLiteral("cta_banco"),           QStringLiteral("cta_agencia"),
            QStringLiteral("cta_conta"),           QStringLiteral("cta_cobranca"),
            QStringLiteral("cta_juros"),           QStringLiteral("cta_multa"),
            QStringLiteral("cta_diasprotesto"),    QStringLiteral("cta_instrucoes"),
            QStringLiteral("cta_carteira"),        QStringLiteral("cta_cedente"),
            QStringLiteral("cta_cedentecnpj"),     QStringLiteral("cta_cedenteendereco"),
            QStringLiteral("cta_cedentenumero"),   QStringLiteral("cta_cedentebairro"),
            QStringLiteral("cta_cedentecidade"),   QStringLiteral("cta_cedenteestado"),
            ColunaPastaRemessa(colCodigo).toLower(), QStringLiteral("emp_visualiza"),
            QStringLiteral("cta_relglobal"),       QStringLiteral("cta_disponiveluso"),
            QStringLiteral("cta_boleto"),          QStringLiteral("cta_cnab"),
            QStringLiteral("cta_funeraria"),       QStringLiteral("cta_tpimpresso"),
            QStringLiteral("cta_convenio")};
}

// The order must follow colunasConta. Most texts are stored in upper case, so what was typed may
// differ from what is stored; GravaConta reloads the account for that reason among others.
QVariantList valoresConta(const ContaCorrente &c)
{
    return {maiusculo(c.descricao),
            c.tipo,
            c.banco,
            maiusculo(c.agencia),
            maiusculo(c.conta),
            maiusculo(c.cobranca),
            c.juros.toVariant(),
            c.multa.toVariant(),
            c.diasProtesto,
            texto(c.instrucoes),
            texto(c.carteira),
            maiusculo(c.cedente),
            maiusculo(c.cedenteCnpj),
            maiusculo(c.cedenteEndereco),
            maiusculo(c.cedenteNumero),
            maiusculo(c.cedenteBairro),
            maiusculo(c.cedenteCidade),
            maiusculo(c.cedenteEstado),
            // A folder is kept as chosen: the case of a path matters.
            texto(c.pastaRemessa),
            texto(c.empVisualiza),
            marca(c.relGlobal),
            marca(c.disponivelUso),
            marca(c.boleto),
            c.cnab,
            marca(c.funeraria),
            c.tipoImpresso,
            texto(c.convenio)};
}

// Joins the two parallel lists into a map keyed by column, the form in which the update compares
// accounts.
ValoresColunas porColuna(const ContaCorrente &c, int colCodigo)
{
    const QStringList colunas = colunasConta(colCodigo);
    const QVariantList valores = valoresConta(c);
    ValoresColunas v;
    for (int i = 0; i < colunas.size(); ++i) v.insert(colunas[i], valores.value(i));
    return v;
}

// Gives the screen label for a column. Folder columns end in a varying number, so they are matched
// by prefix, in lower case as colunasConta writes them. A column without a label comes back as its
// own name.
QString rotuloConta(const QString &coluna)
{
    static const QMap<QString, QString> rotulos = RotulosDasColunas({
        {"cta_descricao", "Descrição"},     {"cta_tipo", "Tipo"},             {"cta_banco", "Banco"},
        {"cta_agencia", "Agência"},         {"cta_conta", "Nº Conta"},        {"cta_cobranca", "Cobrança"},
        {"cta_juros", "Juros"},             {"cta_multa", "Multa"},           {"cta_diasprotesto", "Protesto"},
        {"cta_instrucoes", "Instruções"},   {"cta_carteira", "Carteira"},     {"cta_cedente", "Cedente"},
        {"cta_cedentecnpj", "CPF / CNPJ"},  {"cta_cedenteendereco", "Endereço"}, {"cta_cedentenumero", "Nº"},
        {"cta_cedentebairro", "Bairro"},    {"cta_cedentecidade", "Cidade"},  {"cta_cedenteestado", "UF"},
        {"emp_visualiza", "Disp."},         {"cta_relglobal", "Relatório Global"}, {"cta_disponiveluso", "Disp.Uso"},
        {"cta_boleto", "Boleto"},           {"cta_cnab", "CNAB"},             {"cta_funeraria", "Funerária"},
        {"cta_tpimpresso", "Tipo"},         {"cta_convenio", "Convênio"}});
    if (coluna.startsWith(QStringLiteral("cta_dirrem"))) return QStringLiteral("Dir.");
    return rotulos.value(coluna, coluna);
}
}  // namespace

// The blank fields are checked first, so an account that would be refused anyway does not cause a
// column to be added. A caller that wraps GravaConta in its own transaction must run this before
// opening it.
Desfecho PreparaGravacaoConta(TDm &dm, const ContaCorrente &c, int colCodigo)
{
    if (const QStringList faltam = CamposVaziosConta(c); !faltam.isEmpty()) return Desfecho::faltam(faltam);
    // Committed on its own: the row's statement only sees the column afterwards.
    return ExecutaGravacao(dm, QStringLiteral("FrmCadContaCorrente"), [&] {
        GaranteColunaPastaRemessa(dm, colCodigo);
        return Desfecho::feito();
    });
}

// Outside the editing modes it reports success and writes nothing. The checks run before any
// write, and the account passed in is replaced only after the save has succeeded.
Desfecho GravaConta(TDm &dm, ModoCadastro modo, ContaCorrente &c, int colCodigo)
{
    if (!Editando(modo)) return Desfecho::feito();
    if (const QStringList faltam = CamposVaziosConta(c); !faltam.isEmpty()) return Desfecho::faltam(faltam);
    // A list that cannot be read as company codes is refused here, since emp_visualiza is stored
    // as text and the database would accept it.
    if (!CodigosDaLista(c.empVisualiza)) return Desfecho::recusado(QStringLiteral("Lista de empresas inválida."));
    if (TextoPlano(c.instrucoes).size() > TamanhoInstrucoes)  // counted as stored
        return Desfecho::recusado(
            QStringLiteral("As instruções do boleto passam de %1 caracteres; por favor, resuma-as.").arg(TamanhoInstrucoes));
    // Inside a caller's transaction this step is skipped, because the new column has to be
    // committed separately. The folder column must then already exist, as both the insert and the
    // update name it.
    if (!dm.emTransacao()) {
        if (const Desfecho p = PreparaGravacaoConta(dm, c, colCodigo); !p.ok()) return p;
    }

    const QString form = QStringLiteral("FrmCadContaCorrente");
    const QStringList colunas = colunasConta(colCodigo);
    const QVariantList valores = valoresConta(c);
    // The new code goes into a local first, so a failed insert leaves the account in memory with
    // the code it had.
    qint64 codigo = c.codigo;
    const bool sicredi = c.codigoBanco() == QStringLiteral("748");
    const Desfecho r = ExecutaGravacao(dm, form, [&] {
        if (modo == ModoCadastro::Inclusao) {
            // The code is drawn before anything is written, because the row and the names of its
            // three generators all depend on it.
            codigo = dm.GeraCodigo(QStringLiteral("gen_conta"));
            // The extra placeholder is for cta_codigo, which colunasConta leaves out: 27 columns
            // plus the code make 28 values, with the code first.
            dm.executa(QStringLiteral("insert into conta (cta_codigo,%1) values (%2)")
                           .arg(colunas.join(u','), MarcadoresSql(colunas.size() + 1)),
                       QVariantList{codigo} + valores);
            for (const QString &g : {GeradorNossoNumero(codigo), GeradorRemessa(codigo), GeradorRetorno(codigo)})
                dm.executa(QStringLiteral("create generator %1").arg(g));
            if (sicredi)
                dm.executa(QStringLiteral("alter sequence %1 restart with %2")
                               .arg(GeradorNossoNumero(codigo))
                               .arg(InicioNossoNumeroSicredi));
        } else {
            // The two functions convert in opposite directions, account to columns and row to
            // account, so both sides can be compared in the same form. An account that was not
            // loaded through CarregaConta has no earlier copy, and a null pointer goes in its
            // place.
            const AlteracaoLinha a = AlteracaoPorForma<ContaCorrente>(
                QStringLiteral("conta"), QStringLiteral("cta_codigo"), codigo, c.lido ? &*c.lido : nullptr, c,
                [colCodigo](const ContaCorrente &x) { return porColuna(x, colCodigo); },
                [colCodigo](const Linhas &l, int linha) { return contaDaLinha(l, linha, colCodigo); }, rotuloConta);
            // A refused update returns here, before the counter is touched.
            if (Desfecho d = GravaAlteracaoLinha(dm, a); !d.ok()) return d;
            // An account turned to Sicredi: its numbers move up to the bank's range, never back.
            if (sicredi && GeradorExiste(dm, GeradorNossoNumero(codigo))) {
                const QString g = GeradorNossoNumero(codigo);
                // A step of 0 reads the counter without moving it.
                QSqlQuery q = dm.executa(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(g));
                const qint64 atual = ProximaLinha(dm, q) ? q.value(0).toLongLong() : 0;
                // gen_id runs when its row is fetched.
                if (atual < InicioNossoNumeroSicredi) {
                    // The step is just the missing distance: a counter 40 short of the start moves
                    // by 40. Firebird generators stand outside transaction control, so a later
                    // rollback does not undo this move.
                    QSqlQuery salto = dm.executa(QStringLiteral("select gen_id(%1, %2) from rdb$database")
                                                     .arg(g)
                                                     .arg(InicioNossoNumeroSicredi - atual));
                    ProximaLinha(dm, salto);
                }
            }
        }
        return Desfecho::feito();
    });
    // The reload brings back the stored texts, the new code and a fresh copy of the row, so a
    // second save compares with what is now in the database. If the row cannot be found, the
    // account keeps its edited values.
    if (r.ok())
        if (auto gravada = CarregaConta(dm, codigo, colCodigo)) c = *gravada;
    return r;
}

// Ends in a where clause so that the condition from FiltroContasUsuario can be appended directly.
QString ConsultaContas() { return QStringLiteral("select cta_codigo,cta_descricao from conta where cta_codigo > 0"); }

// An explicit list of accounts for the user takes precedence; without one, the accounts are
// limited by the companies in emp_visualiza. A list of "3,7" gives " and cta_codigo in (3,7)" with
// nothing to bind.
FiltroSql FiltroContasUsuario()
{
    // Whole numbers read from the database (see ListaContasUsuario).
    const QString lista = ListaContasUsuario().trimmed();
    if (!lista.isEmpty()) return {QStringLiteral(" and cta_codigo in (") + lista + u')', {}};
    return MontaFiltroEmpresas(QStringLiteral("emp_visualiza"));
}

// The places where an account may be in use, handed to the deletion in ExcluiConta with the word
// that describes each. bancocaixa appears twice because an account can be on either side of a
// transfer. A new table that points to conta needs an entry here.
const std::vector<Referencia> &ReferenciasConta()
{
    static const std::vector<Referencia> r = {
        {QStringLiteral("bancocaixa"), QStringLiteral("cta_codigo"), QStringLiteral("cta_codigo = ?"),
         QStringLiteral("movimentações")},
        {QStringLiteral("bancocaixa"), QStringLiteral("bcx_ctaaux"), QStringLiteral("bcx_ctaaux = ?"),
         QStringLiteral("transferências")},
        {QStringLiteral("recpag"), QStringLiteral("cta_codigo"), QStringLiteral("cta_codigo = ?"),
         QStringLiteral("títulos")},
        {QStringLiteral("pessoa"), QStringLiteral("cta_boleto"), QStringLiteral("cta_boleto = ? and pes_natureza = 1"),
         QStringLiteral("associados")},
        {QStringLiteral("colaborador"), QStringLiteral("cta_codigo"), QStringLiteral("cta_codigo = ?"),
         QStringLiteral("colaboradores")},
        {QStringLiteral("colaboradorconta"), QStringLiteral("cta_codigo"), QStringLiteral("cta_codigo = ?"),
         QStringLiteral("contas permitidas a colaboradores")},
    };
    return r;
}

// Deletes the account together with its generators, passing the references along so that use can
// be detected. Only a refusal gets the extra advice line; other outcomes keep their text
// unchanged.
Desfecho ExcluiConta(TDm &dm, qint64 codigo, const QString &tela)
{
    ExclusaoLista e;
    e.referencias = ReferenciasConta();
    e.textoEmUso = ContaEmUso;
    e.sql = QStringLiteral("delete from conta where cta_codigo = ?");
    e.dados = {codigo};
    e.form = QStringLiteral("FrmContaCorrente");
    e.junto = [](TDm &dm, qint64 conta) {
        // A generator already missing does not keep the account.
        for (const QString &g : {GeradorNossoNumero(conta), GeradorRemessa(conta), GeradorRetorno(conta)})
            if (GeradorExiste(dm, g)) dm.executa(QStringLiteral("drop generator %1").arg(g));
    };
    Desfecho d = ExecutaExclusaoLista(dm, e, codigo, tela);
    if (d.recusou()) d.texto += u'\n' + ContaForaDeUso;
    return d;
}

// Merges the ticked companies with stored ones the screen did not list, so saving does not drop
// companies the user could not see. With "1,4,9" stored, "2,1" ticked and 1 to 4 listed, 4 goes
// because it was listed but left unticked, 9 stays, and the result is "1,2,9".
QString EmpresasVisualizaMescladas(const QString &armazenadas, const QString &marcadas, const QStringList &listadas)
{
    QList<int> codigos;
    // Pieces that are not whole numbers and repeated codes are skipped. The exclusion compares the
    // number written back as text, so a stored " 04" still matches a listed "4".
    const auto junta = [&codigos](const QString &lista, const QStringList *fora) {
        for (const QString &p : lista.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int c = p.trimmed().toInt(&ok);
            if (!ok || codigos.contains(c)) continue;
            if (fora && fora->contains(QString::number(c))) continue;
            codigos << c;
        }
    };
    junta(marcadas, nullptr);
    junta(armazenadas, &listadas);
    // Sorting the numbers rather than the text puts 2 before 10, and the same set of companies
    // always yields the same string.
    std::sort(codigos.begin(), codigos.end());
    QStringList t;
    for (int c : codigos) t << QString::number(c);
    return t.join(u',');
}

}  // namespace velkor
