/*
 * Loads, checks, saves and soft-deletes a company, and draws its contract numbers. One column
 * table, colunasEmpresa, serves the load, the insert and the comparison that finds what an alter
 * has to write. CarregaEmpresa keeps a copy of the record as read; ConfirmaEmpresa validates the
 * edited record, runs GravaEmpresa in a transaction and reads the row again, so the copy is fresh
 * for the next save. The mail password is in clear in the record and enciphered only on its way to
 * the row.
 */
#include "admin/empresa.h"

#include "core/base/textos.h"
#include "core/base/cifra.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/database/edicao.h"
#include "core/base/erros.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velkor {

namespace {

const QString FormEmpresa = QStringLiteral("FrmCadEmpresa");

// The row as the editor shows it.
const ColunasRegistro<Empresa> &colunasEmpresa()
{
    // Built once, on the first call, and shared from then on. A column missing here is neither
    // loaded into the record nor saved from it.
    static const ColunasRegistro<Empresa> c = [] {
        using E = Empresa;
        ColunasRegistro<E> t;
        t.inteiro(QStringLiteral("emp_codigo"), &E::codigo);
        const std::pair<const char *, QString E::*> textos[] = {
            {"emp_razao", &E::razao},       {"emp_fantasia", &E::fantasia},       {"emp_cnpj", &E::cnpj},
            {"emp_ie", &E::ie},             {"emp_endereco", &E::endereco},       {"emp_complemento", &E::complemento},
            {"emp_numero", &E::numero},     {"emp_bairro", &E::bairro},           {"emp_cep", &E::cep},
            {"emp_fone", &E::fone},         {"emp_fax", &E::fax},                 {"emp_mailsmtp", &E::mailSmtp},
            {"emp_mailusuario", &E::mailUsuario}, {"emp_mailporta", &E::mailPorta},
        };
        for (const auto &[coluna, membro] : textos) t.texto(QString::fromLatin1(coluna), membro);
        t.codigo(QStringLiteral("cid_codigo"), &E::cidCodigo);
        t.codigo(QStringLiteral("emp_coltarefa"), &E::colTarefa);
        const std::pair<const char *, int E::*> inteiros[] = {
            {"ctc_codigo", &E::ctcCodigo}, {"emp_diascarcad", &E::diasCarCad},
            {"emp_diascaratraso", &E::diasCarAtraso}, {"emp_guiaconsulta", &E::guiaConsulta}};
        for (const auto &[coluna, membro] : inteiros) t.inteiro(QString::fromLatin1(coluna), membro);
        const std::pair<const char *, bool E::*> marcas[] = {
            {"emp_global", &E::global},   {"emp_alteratxadesao", &E::alteraTxAdesao},
            {"emp_docauxassociado", &E::docAuxAssociado}, {"emp_mailssl", &E::mailSsl}, {"emp_mailtls", &E::mailTls}};
        for (const auto &[coluna, membro] : marcas) t.marca(QString::fromLatin1(coluna), membro);
        t.valor(QStringLiteral("emp_vlrremocao"), &E::vlrRemocao);
        t.valor(QStringLiteral("emp_vlrtxadesao"), &E::vlrTxAdesao);
        // Trimmed on reading so that it matches the names from CarregaGeradores, which are trimmed
        // too.
        t.liga(QStringLiteral("emp_geradorassoc"), [](const E &e) { return ColunaTexto(e.geradorAssoc); },
               [](E &e, const QVariant &v) { e.geradorAssoc = v.toString().trimmed(); });
        // All print options share this one text column, so changing a single contract flag makes
        // the whole column differ.
        t.liga(QStringLiteral("emp_parametro"), [](const E &e) { return QVariant(MontaParametroEmpresa(e.parametro)); },
               [](E &e, const QVariant &v) { e.parametro = LeParametroEmpresa(v.toString()); });
        // Compared in clear (each encipherment differs), enciphered on writing.
        t.liga(QStringLiteral("emp_mailsenha"), [](const E &e) { return ColunaTexto(e.mailSenha); },
               [](E &e, const QVariant &v) { e.mailSenha = Criptografa(QStringLiteral("D"), v.toString()); });
        return t;
    }();
    return c;
}

// Last step before a value reaches the statement, used by both the insert and the alter in
// GravaEmpresa. Only the mail password is changed; leaving this call out would store it in clear.
QVariant paraGravar(const QString &coluna, const QVariant &valor)
{
    if (coluna.compare(QStringLiteral("emp_mailsenha"), Qt::CaseInsensitive) != 0) return valor;
    return ColunaTexto(Criptografa(QStringLiteral("C"), valor.toString()));
}

// Gives the caption the user knows for a column. Without a caption it returns the argument itself,
// so the reference then lives only as long as the string passed in.
const QString &rotuloColuna(const QString &coluna)
{
    static const QMap<QString, QString> rotulos = RotulosDasColunas({
        {"emp_razao", "Razão"},         {"emp_fantasia", "Fantasia"},      {"emp_cnpj", "CNPJ"},
        {"emp_ie", "I.E"},              {"emp_endereco", "Endereço"},      {"emp_complemento", "Complemento"},
        {"emp_numero", "Nº"},           {"emp_bairro", "Bairro"},          {"emp_cep", "CEP"},
        {"emp_fone", "Telefone"},       {"emp_fax", "Fax"},                {"emp_mailsmtp", "SMTP"},
        {"emp_mailusuario", "Usuario"}, {"emp_mailporta", "Porta"},        {"cid_codigo", "Cidade"},
        {"emp_coltarefa", "Col. Tarefa"}, {"ctc_codigo", "C.Custo"},       {"emp_diascarcad", "Carência"},
        {"emp_diascaratraso", "C.Atraso"}, {"emp_guiaconsulta", "Guia de consulta"},
        {"emp_global", "Relatório global"}, {"emp_alteratxadesao", "Altera tx. adesão"},
        {"emp_docauxassociado", "Doc. auxiliar do associado"}, {"emp_mailssl", "SSL"}, {"emp_mailtls", "TLS"},
        {"emp_vlrremocao", "Vlr. Remoção"}, {"emp_vlrtxadesao", "Tx. Adesão"}, {"emp_geradorassoc", "Gerador"},
        {"emp_parametro", "Carnê, carterinha e contratos"}, {"emp_mailsenha", "Senha"}});
    const auto it = rotulos.find(coluna);
    return it == rotulos.end() ? coluna : it.value();
}


}  // namespace

// Packs the options into a text read by position: character 1 is the carnê, 2 the carterinha, 3 to
// 10 are zeros, and the contract flags start at 11. With carne 2, carterinha 1 and only the first
// contract ticked, the text is "21", eight zeros, then "1000000".
QString MontaParametroEmpresa(const ParametroEmpresa &p)
{
    // The clamp keeps each option to one digit: a 12 would take two characters and shift every
    // position after it, so it is written as 9.
    QString s = QString::number(std::clamp(p.carne, 0, 9)) + QString::number(std::clamp(p.carterinha, 0, 9)) +
                QString(8, u'0');
    for (bool c : p.contratos) s += c ? u'1' : u'0';
    return s;
}

ParametroEmpresa LeParametroEmpresa(const QString &parametro)
{
    ParametroEmpresa p;
    p.carne = DigitoNaPosicao(parametro, 1);
    p.carterinha = DigitoNaPosicao(parametro, 2);
    // Positions count from 1, so the seven flags sit at 11 to 17. These offsets must change
    // together with MontaParametroEmpresa.
    for (int i = 0; i < 7; ++i) p.contratos[i] = DigitoNaPosicao(parametro, 11 + i) != 0;
    return p;
}

// Lists the generators whose names begin with GeradorAssociado, in name order. The system table
// pads its names with blanks, hence the trim.
QStringList CarregaGeradores(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select rdb$generator_name from rdb$generators "
                                            "where rdb$generator_name starting with ? order by rdb$generator_name"),
                             {GeradorAssociado});
    QStringList nomes;
    while (ProximaLinha(dm, q)) nomes << q.value(0).toString().trimmed();
    return nomes;
}

// Two steps: the name must consist of capitals, digits, "_" or "$", and a generator of exactly
// that name must exist. An empty name or one in small letters fails the first step without a
// query.
bool GeradorValido(TDm &dm, const QString &nome)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Z0-9_$]+$"));
    if (!identificador.match(nome).hasMatch()) return false;
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from rdb$generators where rdb$generator_name = ?"), {nome});
    return ProximaLinha(dm, q);
}

// Draws the next contract number from the company's own generator. Each call uses up a number, so
// call it only when a contract is really being created.
qint64 GeraContratoEmpresa(TDm &dm, int empCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select emp_geradorassoc from empresa where emp_codigo = ?"), {empCodigo});
    // A missing company and an empty generator column both end as an empty name, which
    // GeradorValido refuses, so both lead to the exception below.
    const QString gerador = ProximaLinha(dm, q) ? q.value(0).toString().trimmed() : QString();
    // The name goes into the statement itself: only a generator the database has.
    if (!GeradorValido(dm, gerador))
        throw ErroBanco(QStringLiteral("A empresa %1 não tem um gerador de contratos válido.").arg(empCodigo), QString());
    return dm.GeraCodigo(gerador);
}

std::optional<Empresa> CarregaEmpresa(TDm &dm, int codigo)
{
    auto e = colunasEmpresa().primeiro(dm, QStringLiteral("select * from empresa where emp_codigo = ?"), {codigo});
    // The copy of the record as read is what GravaEmpresa later compares the edited one with. A
    // company loaded any other way does not have it.
    if (e) e->lido.guarda(*e);
    return e;
}

bool CentroCustoCadastrado(TDm &dm, qint64 codigo)
{
    return dm.executa(QStringLiteral("select 1 from centrocusto where ctc_codigo = ?"), {codigo}).next();
}

// Missing mandatory fields are gathered and reported together; the checks against the database
// come after, one refusal at a time, and so never run with a code of 0.
Desfecho ValidaEmpresa(TDm &dm, const Empresa &empresa)
{
    QStringList faltando;
    if (empresa.razao.trimmed().isEmpty()) faltando << QStringLiteral("Razão");
    if (empresa.cidCodigo == 0) faltando << QStringLiteral("Cidade");
    if (empresa.ctcCodigo == 0) faltando << QStringLiteral("C.Custo");
    if (!faltando.isEmpty()) return Desfecho::faltam(faltando);
    // The session reads its company joined to the city: a company without one
    // would leave every login of its staff without a company.
    if (!dm.executa(QStringLiteral("select 1 from cidade where cid_codigo = ?"), {empresa.cidCodigo}).next())
        return Desfecho::recusado(QStringLiteral("A cidade %1 não está cadastrada.").arg(empresa.cidCodigo));
    // Automatic cost-centre shares of the company's entries point to it.
    if (!CentroCustoCadastrado(dm, empresa.ctcCodigo))
        return Desfecho::recusado(QStringLiteral("Centro de custo não encontrado."));
    // A company may be saved without a generator, but GeraContratoEmpresa will then throw for it.
    if (!empresa.geradorAssoc.isEmpty() && !GeradorValido(dm, empresa.geradorAssoc))
        return Desfecho::recusado(
            QStringLiteral("O gerador \"%1\" não existe no banco de dados, escolha um gerador da lista.")
                .arg(empresa.geradorAssoc));
    return Desfecho::feito();
}

// A code of 0 means a new company and leads to an insert; any other code leads to an alter. It
// neither validates nor opens a transaction: ConfirmaEmpresa does both around it.
Desfecho GravaEmpresa(TDm &dm, Empresa &empresa)
{
    // Works on a copy so that the new code reaches the caller only after the insert went through.
    // If the statement throws, empresa.codigo is still 0 and another attempt is again an insert.
    Empresa e = empresa;
    if (e.codigo == 0) {
        e.codigo = static_cast<int>(dm.GeraCodigo(QStringLiteral("gen_empresa")));
        ColunasValores colunas = colunasEmpresa().valores(e);
        // The values are replaced in place, before the command is built from them.
        for (auto &[coluna, valor] : colunas) valor = paraGravar(coluna, valor);
        const ComandoSql c = ComandoInsercao(QStringLiteral("empresa"), colunas);
        dm.executa(c.sql, c.valores);
    } else {
        // Compares the record with the copy CarregaEmpresa kept; the pointer is null when there is
        // none.
        AlteracaoLinha a = AlteracaoDoRegistro(colunasEmpresa(), QStringLiteral("empresa"), QStringLiteral("emp_codigo"),
                                               e.codigo, e.lido ? &*e.lido : nullptr, e);
        a.rotulo = rotuloColuna;
        // Handed over as a function because the comparison needs the password in clear and only
        // the written value enciphered.
        a.paraGravar = paraGravar;
        // A refusal goes back to the caller unchanged, and empresa stays as it was.
        if (Desfecho d = GravaAlteracaoLinha(dm, a); !d.ok()) return d;
    }
    empresa.codigo = e.codigo;
    return Desfecho::feito();
}

Desfecho ConfirmaEmpresa(TDm &dm, Empresa &empresa)
{
    const Desfecho valida = ValidaEmpresa(dm, empresa);
    if (!valida.ok()) return valida;
    // The save runs on a copy, so a failed one leaves the record being edited exactly as the user
    // typed it.
    Empresa gravada = empresa;
    // The log gets the statement with placeholders only: its values hold the mail password.
    const Desfecho r = ExecutaGravacao(dm, FormEmpresa, [&] { return GravaEmpresa(dm, gravada); });
    if (r.ok()) {
        empresa.codigo = gravada.codigo;
        // Reading back also renews the copy used for comparison; otherwise the next save would be
        // compared with values from before this one. Should the row not be found, the edited
        // record stays, with its code.
        if (auto gravado = CarregaEmpresa(dm, gravada.codigo)) empresa = *gravado;
    }
    return r;
}

QString ConsultaEmpresas()
{
    // A null emp_situacao counts as active. Codes of 0 and below are left out of the list.
    return QStringLiteral("select empresa.emp_codigo, empresa.emp_razao, empresa.emp_fantasia from empresa "
                          "where emp_codigo > 0 and coalesce(emp_situacao,1) = 1");
}

// The row stays and only its status changes to 0, which takes it off ConsultaEmpresas.
// CarregaEmpresa does not filter by status and still finds it. The last argument is ignored.
Desfecho ExcluiEmpresa(TDm &dm, qint64 codigo, const QString &)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmEmpresa");
    o.falha.clear();
    return ExecutaGravacaoRepetindo(dm, o, [&] {
        dm.executa(QStringLiteral("update empresa set emp_situacao = 0 where emp_codigo = ?"), {codigo});
        return Desfecho::feito(ExclusaoEfetuada);
    });
}

// Expects a company from CarregaEmpresa, whose password is already deciphered.
TInfoMailCliente ContaEmailEmpresa(const Empresa &empresa)
{
    TInfoMailCliente m;
    m.Mail_host = empresa.mailSmtp;
    // An empty port, or one that is not a number, becomes 0.
    m.Mail_Port = empresa.mailPorta.trimmed().toInt();
    m.Mail_userName = empresa.mailUsuario;
    m.Mail_password = empresa.mailSenha;
    // As the session's company account is filled at login: the sender's name
    // is the legal name, its address the account.
    m.Mail_Adress = empresa.razao + QStringLiteral(" INFORMA ");
    m.Mail_text = empresa.mailUsuario;
    m.Mail_SSL = empresa.mailSsl;
    m.Mail_TLS = empresa.mailTls;
    return m;
}

}  // namespace velkor
