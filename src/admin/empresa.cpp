#include "admin/empresa.h"

#include "core/base/cifra.h"
#include "core/database/dm.h"
#include "core/base/erros.h"
#include "core/database/gravacao.h"
#include "core/base/sqlliterals.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace velkor {

namespace {

const QString FormEmpresa = QStringLiteral("FrmCadEmpresa");

// The editor's columns, in the order the insert names them.
const QStringList colunasEmpresa = {
    QStringLiteral("emp_alteratxadesao"), QStringLiteral("emp_geradorassoc"),  QStringLiteral("emp_codigo"),
    QStringLiteral("cid_codigo"),         QStringLiteral("emp_razao"),         QStringLiteral("emp_fantasia"),
    QStringLiteral("emp_cnpj"),           QStringLiteral("emp_ie"),            QStringLiteral("emp_endereco"),
    QStringLiteral("emp_complemento"),    QStringLiteral("emp_numero"),        QStringLiteral("emp_bairro"),
    QStringLiteral("emp_cep"),            QStringLiteral("emp_fone"),          QStringLiteral("emp_fax"),
    QStringLiteral("emp_parametro"),      QStringLiteral("emp_vlrremocao"),    QStringLiteral("emp_coltarefa"),
    QStringLiteral("emp_global"),         QStringLiteral("ctc_codigo"),        QStringLiteral("emp_diascarcad"),
    QStringLiteral("emp_diascaratraso"),  QStringLiteral("emp_docauxassociado"), QStringLiteral("emp_mailsmtp"),
    QStringLiteral("emp_mailusuario"),    QStringLiteral("emp_mailsenha"),     QStringLiteral("emp_mailporta"),
    QStringLiteral("emp_guiaconsulta"),   QStringLiteral("emp_vlrtxadesao"),   QStringLiteral("emp_mailssl"),
    QStringLiteral("emp_mailtls"),
};

QVariant texto(const QString &t) { return TextoValor(t, true); }
QVariant inteiroNulo(int v) { return v == 0 ? QVariant() : QVariant(v); }
QVariant flag(bool b) { return QVariant(b ? 1 : 0); }

QVariantList valoresEmpresa(const Empresa &e)
{
    return {
        flag(e.alteraTxAdesao),
        texto(e.geradorAssoc),
        e.codigo,
        inteiroNulo(e.cidCodigo),
        texto(e.razao),
        texto(e.fantasia),
        texto(e.cnpj),
        texto(e.ie),
        texto(e.endereco),
        texto(e.complemento),
        texto(e.numero),
        texto(e.bairro),
        texto(e.cep),
        texto(e.fone),
        texto(e.fax),
        MontaParametroEmpresa(e.parametro),
        e.vlrRemocao.toVariant(),
        inteiroNulo(e.colTarefa),
        flag(e.global),
        e.ctcCodigo,
        e.diasCarCad,
        e.diasCarAtraso,
        flag(e.docAuxAssociado),
        texto(e.mailSmtp),
        texto(e.mailUsuario),
        texto(Criptografa(QStringLiteral("C"), e.mailSenha)),
        texto(e.mailPorta),
        e.guiaConsulta,
        e.vlrTxAdesao.toVariant(),
        flag(e.mailSsl),
        flag(e.mailTls),
    };
}

int digito(const QString &parametro, int posicao)
{
    if (posicao > parametro.size()) return 0;
    const QChar c = parametro.at(posicao - 1);
    return c.isDigit() ? c.digitValue() : 0;
}

}  // namespace

QString MontaParametroEmpresa(const ParametroEmpresa &p)
{
    QString s = QString::number(std::clamp(p.carne, 0, 9)) + QString::number(std::clamp(p.carterinha, 0, 9)) +
                QString(8, u'0');
    for (bool c : p.contratos) s += c ? u'1' : u'0';
    return s;
}

ParametroEmpresa LeParametroEmpresa(const QString &parametro)
{
    ParametroEmpresa p;
    p.carne = digito(parametro, 1);
    p.carterinha = digito(parametro, 2);
    for (int i = 0; i < 7; ++i) p.contratos[i] = digito(parametro, 11 + i) != 0;
    return p;
}

QStringList CarregaGeradores(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select rdb$generator_name from rdb$generators "
                                            "where rdb$generator_name like ? order by rdb$generator_name"),
                             {QStringLiteral("GEN%")});
    QStringList nomes;
    while (q.next()) nomes << q.value(0).toString().trimmed();
    return nomes;
}

bool GeradorValido(TDm &dm, const QString &nome)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Z0-9_$]+$"));
    if (!identificador.match(nome).hasMatch()) return false;
    QSqlQuery q = dm.executa(QStringLiteral("select 1 from rdb$generators where rdb$generator_name = ?"), {nome});
    return q.next();
}

qint64 GeraContratoEmpresa(TDm &dm, int empCodigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select emp_geradorassoc from empresa where emp_codigo = ?"), {empCodigo});
    const QString gerador = q.next() ? q.value(0).toString().trimmed() : QString();
    // The name goes into the statement itself: only a generator the database has.
    if (!GeradorValido(dm, gerador))
        throw ErroBanco(QStringLiteral("A empresa %1 não tem um gerador de contratos válido.").arg(empCodigo), QString());
    return dm.GeraCodigo(gerador);
}

std::optional<Empresa> CarregaEmpresa(TDm &dm, int codigo)
{
    QSqlQuery q = dm.executa(QStringLiteral("select * from empresa where emp_codigo = ?"), {codigo});
    if (!q.next()) return std::nullopt;
    const auto t = [&q](const char *c) { return q.value(QString::fromLatin1(c)).toString(); };
    const auto i = [&q](const char *c) { return q.value(QString::fromLatin1(c)).toInt(); };
    Empresa e;
    e.codigo = i("emp_codigo");
    e.razao = t("emp_razao");
    e.fantasia = t("emp_fantasia");
    e.cnpj = t("emp_cnpj");
    e.ie = t("emp_ie");
    e.endereco = t("emp_endereco");
    e.numero = t("emp_numero");
    e.complemento = t("emp_complemento");
    e.bairro = t("emp_bairro");
    e.cep = t("emp_cep");
    e.cidCodigo = i("cid_codigo");
    e.fone = t("emp_fone");
    e.fax = t("emp_fax");
    e.vlrRemocao = Money::fromVariant(q.value(QStringLiteral("emp_vlrremocao")));
    e.vlrTxAdesao = Money::fromVariant(q.value(QStringLiteral("emp_vlrtxadesao")));
    e.global = i("emp_global") != 0;
    e.ctcCodigo = i("ctc_codigo");
    e.parametro = LeParametroEmpresa(t("emp_parametro"));
    e.colTarefa = i("emp_coltarefa");
    e.diasCarCad = i("emp_diascarcad");
    e.diasCarAtraso = i("emp_diascaratraso");
    e.geradorAssoc = t("emp_geradorassoc").trimmed();
    e.alteraTxAdesao = i("emp_alteratxadesao") != 0;
    e.docAuxAssociado = i("emp_docauxassociado") != 0;
    e.guiaConsulta = i("emp_guiaconsulta");
    e.mailSmtp = t("emp_mailsmtp");
    e.mailUsuario = t("emp_mailusuario");
    e.mailSenha = Criptografa(QStringLiteral("D"), t("emp_mailsenha"));
    e.mailPorta = t("emp_mailporta");
    e.mailSsl = i("emp_mailssl") != 0;
    e.mailTls = i("emp_mailtls") != 0;
    return e;
}

Desfecho ValidaEmpresa(TDm &dm, const Empresa &empresa)
{
    QStringList faltando;
    if (empresa.razao.trimmed().isEmpty()) faltando << QStringLiteral("Razão");
    if (empresa.ctcCodigo == 0) faltando << QStringLiteral("C.Custo");
    if (!faltando.isEmpty()) return Desfecho::faltam(faltando);
    if (!empresa.geradorAssoc.isEmpty() && !GeradorValido(dm, empresa.geradorAssoc))
        return Desfecho::recusado(
            QStringLiteral("O gerador \"%1\" não existe no banco de dados, escolha um gerador da lista.")
                .arg(empresa.geradorAssoc));
    return Desfecho::feito();
}

void GravaEmpresa(TDm &dm, Empresa &empresa)
{
    Empresa e = empresa;
    QString sql;
    if (e.codigo == 0) {
        e.codigo = static_cast<int>(dm.GeraCodigo(QStringLiteral("gen_empresa")));
        QStringList marcas;
        for (int n = 0; n < colunasEmpresa.size(); ++n) marcas << QStringLiteral("?");
        sql = QStringLiteral("insert into empresa (") + colunasEmpresa.join(u',') + QStringLiteral(") values (") +
              marcas.join(u',') + u')';
        dm.executa(sql, valoresEmpresa(e));
    } else {
        QStringList atribuicoes;
        for (const QString &c : colunasEmpresa) atribuicoes << c + QStringLiteral(" = ?");
        sql = QStringLiteral("update empresa set ") + atribuicoes.join(u',') + QStringLiteral(" where emp_codigo = ?");
        QVariantList valores = valoresEmpresa(e);
        valores << e.codigo;
        if (dm.executaComando(sql, valores) != 1)
            throw ErroBanco(QStringLiteral("Empresa %1 não encontrada.").arg(e.codigo), sql);
    }
    empresa.codigo = e.codigo;
}

Desfecho ConfirmaEmpresa(TDm &dm, Empresa &empresa)
{
    const Desfecho valida = ValidaEmpresa(dm, empresa);
    if (!valida.ok()) return valida;
    Empresa gravada = empresa;
    // The log gets the statement with placeholders only: its values hold the mail password.
    const Desfecho r = ExecutaGravacao(dm, FormEmpresa, [&] {
        GravaEmpresa(dm, gravada);
        return Desfecho::feito();
    });
    if (r.ok()) empresa.codigo = gravada.codigo;
    return r;
}

Desfecho ExcluiEmpresa(TDm &dm, qint64 codigo, const QString &)
{
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmEmpresa");
    o.falha.clear();
    return ExecutaGravacao(dm, o, [&] {
        dm.executa(QStringLiteral("update empresa set emp_situacao = 0 where emp_codigo = ?"), {codigo});
        return Desfecho::feito(ExclusaoEfetuada);
    });
}

TInfoMailCliente ContaEmailEmpresa(const Empresa &empresa)
{
    TInfoMailCliente m;
    m.Mail_host = empresa.mailSmtp;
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
