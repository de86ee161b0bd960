/*
 * Brings contracts from the sales service into the precontrato table. BaixaContratos fetches the
 * address made by EnderecoContratosVenda and hands the body to LeContratos, which yields JSON
 * objects with lower-case keys or an error text. ImportaPreContratos then turns each object into a
 * row through linhaPreContrato, sets aside the ones that cannot be stored, and inserts those whose
 * code the table does not have yet. ColunasPreContrato ties it together: its order fixes both the
 * insert's column list and the order of the bound values.
 */
#include "members/precontratos.h"

#include "core/base/carimbos.h"
#include "core/base/instalacao.h"
#include "core/base/locale.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/rotinasbanco.h"
#include "core/network/servicos.h"
#include "members/valoressql.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

#include <map>

namespace velkor {

namespace {
// Selects how linhaPreContrato reads, checks and binds a key's value.
enum class TipoValor { Texto, Numero, Data };
// One column and the contract key it is read from, which may differ: col_vendedor is filled from
// pes_vendedor, while the column pes_vendedor takes pes_vendedornome. The pes_codigo entry must
// stay first, because the import looks for an existing contract by the first value of the row.
struct ColunaPreContrato {
    const char *coluna, *chave;
    TipoValor tipo;
};
// The table's columns in order with the contract key that fills each;
// pes_dtdownload and pes_micrologdownload are the import's own.
const ColunaPreContrato ColunasPreContrato[] = {
    {"pes_codigo", "pes_codigo", TipoValor::Texto},
    {"pes_tipo", "pes_tipo", TipoValor::Numero},
    {"pes_titular", "cod_titular", TipoValor::Texto},
    {"pes_nome", "pes_nome", TipoValor::Texto},
    {"pes_endereco", "pes_endereco", TipoValor::Texto},
    {"pes_numero", "pes_numerocasa", TipoValor::Texto},
    {"par_codigo", "par_codigo", TipoValor::Numero},
    {"cid_codigo", "cid_codigo", TipoValor::Numero},
    {"pes_cep", "pes_cep", TipoValor::Texto},
    {"pes_email", "pes_email", TipoValor::Texto},
    {"pes_bairro", "pes_bairro", TipoValor::Texto},
    {"pes_empresa", "pes_empresa", TipoValor::Texto},
    {"pes_natural", "pes_naturalidade", TipoValor::Texto},
    {"pes_dtnascimento", "pes_dtnascimento", TipoValor::Data},
    {"pes_rg", "pes_rg", TipoValor::Texto},
    {"pes_ssp", "pes_ssp", TipoValor::Texto},
    {"pes_cpf", "pes_cpf", TipoValor::Texto},
    {"pes_estadocivil", "pes_estadocivil", TipoValor::Numero},
    {"pes_profissao", "pes_profissao", TipoValor::Texto},
    {"pes_fone", "pes_fonefixo", TipoValor::Texto},
    {"pes_celular", "pes_celular", TipoValor::Texto},
    {"pes_whatsapp", "pes_whatsapp", TipoValor::Texto},
    {"pes_observacao", "pes_observacao", TipoValor::Texto},
    {"pes_assinatura", "pes_assinatura", TipoValor::Texto},
    {"pes_dtcadastro", "pes_dtcadastro", TipoValor::Data},
    {"pes_dtprimeiropgto", "pes_dtprimeiropagamento", TipoValor::Data},
    {"pla_codigo", "pla_codigo", TipoValor::Numero},
    {"pes_tpcontrato", "pes_tpcontrato", TipoValor::Numero},
    {"pes_usarenderecotituar", "pes_usarenderecotitular", TipoValor::Numero},
    {"pes_possuideficiencia", "pes_possuideficiencia", TipoValor::Numero},
    {"pes_complemento", "pes_complemento", TipoValor::Texto},
    {"pes_vendedor", "pes_vendedornome", TipoValor::Texto},
    {"col_vendedor", "pes_vendedor", TipoValor::Numero},
};

// Brings a JSON value to text, so a key may arrive as a string, a number or a boolean and still be
// read the same way.
QString textoDoJson(const QJsonValue &v)
{
    if (v.isString()) return v.toString();
    // Format 'f' with no decimals writes a long number out in full: 11999998888 stays
    // "11999998888" and does not turn into exponent form.
    if (v.isDouble()) return QString::number(v.toDouble(), 'f', 0);
    if (v.isBool()) return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Null, a missing key, a list or an object all end as empty text, which the callers treat as
    // no value.
    return {};
}

// A number key: empty is null; anything else must be a whole number.
bool numeroDoJson(const QJsonValue &v, QVariant *saida)
{
    // Trimmed first, so " 42 " is read as 42 and a text of spaces counts as empty.
    const QString t = textoDoJson(v).trimmed();
    if (t.isEmpty()) {
        *saida = QVariant(QMetaType::fromType<qint64>());
        // An empty value succeeds with a typed null, so the column still gets its place in the
        // bound list.
        return true;
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Text such as "12a", or a number beyond 64 bits, returns false and leaves saida as it was;
    // the caller then refuses the contract.
    if (ok) *saida = n;
    return ok;
}

// How the office calls a contract's field (the member editor's captions);
// empty for a key it does not show.
QString rotuloCampo(const char *chave)
{
    // Built once, on the first call. The entries go by the contract's key and not by the table's
    // column, so a key added to ColunasPreContrato needs its own entry here to be named in
    // messages.
    static const std::map<QString, QString> rotulos{
        {QStringLiteral("pes_dtnascimento"), QStringLiteral("Nascimento")},
        {QStringLiteral("pes_dtcadastro"), QStringLiteral("Cadastro")},
        {QStringLiteral("pes_dtprimeiropagamento"), QStringLiteral("Primeiro pagamento")},
        {QStringLiteral("pes_codigo"), QStringLiteral("Contrato")},
        {QStringLiteral("cod_titular"), QStringLiteral("Titular")},
        {QStringLiteral("pes_nome"), QStringLiteral("Nome")},
        {QStringLiteral("pes_endereco"), QStringLiteral("Endereço")},
        {QStringLiteral("pes_numerocasa"), QStringLiteral("Nº")},
        {QStringLiteral("pes_cep"), QStringLiteral("CEP")},
        {QStringLiteral("pes_email"), QStringLiteral("E-mail")},
        {QStringLiteral("pes_bairro"), QStringLiteral("Bairro")},
        {QStringLiteral("pes_empresa"), QStringLiteral("Empresa")},
        {QStringLiteral("pes_naturalidade"), QStringLiteral("Naturalidade")},
        {QStringLiteral("pes_rg"), QStringLiteral("RG")},
        {QStringLiteral("pes_ssp"), QStringLiteral("Órgão do RG")},
        {QStringLiteral("pes_cpf"), QStringLiteral("CPF")},
        {QStringLiteral("pes_profissao"), QStringLiteral("Profissão")},
        {QStringLiteral("pes_fonefixo"), QStringLiteral("Fone")},
        {QStringLiteral("pes_celular"), QStringLiteral("Celular")},
        {QStringLiteral("pes_whatsapp"), QStringLiteral("WhatsApp")},
        {QStringLiteral("pes_observacao"), QStringLiteral("Observação")},
        {QStringLiteral("pes_assinatura"), QStringLiteral("Assinatura")},
        {QStringLiteral("pes_complemento"), QStringLiteral("Complemento")},
        {QStringLiteral("pes_vendedornome"), QStringLiteral("Vendedor")},
        {QStringLiteral("pes_tipo"), QStringLiteral("Tipo")},
        {QStringLiteral("par_codigo"), QStringLiteral("Parentesco")},
        {QStringLiteral("cid_codigo"), QStringLiteral("Cidade")},
        {QStringLiteral("pes_estadocivil"), QStringLiteral("Estado civil")},
        {QStringLiteral("pla_codigo"), QStringLiteral("Plano")},
        {QStringLiteral("pes_tpcontrato"), QStringLiteral("Tipo de contrato")},
        {QStringLiteral("pes_usarenderecotitular"), QStringLiteral("Usar endereço do titular")},
        {QStringLiteral("pes_possuideficiencia"), QStringLiteral("Possui deficiência")},
        {QStringLiteral("pes_vendedor"), QStringLiteral("Vendedor")},
    };
    const auto r = rotulos.find(QString::fromLatin1(chave));
    return r == rotulos.end() ? QString() : r->second;
}

// The caption a refused date is named by.
QString rotuloData(const char *chave)
{
    // A date message needs some name for the field, so a key without a caption falls back to
    // "Data".
    const QString r = rotuloCampo(chave);
    return r.isEmpty() ? QStringLiteral("Data") : r;
}

// " em \"Observação\"": where a refused text was, when the office has a name for it.
QString noCampo(const char *chave)
{
    // The result starts with a space and may be empty, so a message places its marker directly
    // after the word before it, as in "valor inválido%1", and reads well in both cases.
    const QString r = rotuloCampo(chave);
    return r.isEmpty() ? QString() : QStringLiteral(" em \"%1\"").arg(r);
}

// Expects keys already in lower case, as LeContratos leaves them. The code may come as text or
// number: "15 " and 15 both give "15".
QString codigoContrato(const QJsonObject &c) { return textoDoJson(c.value(QStringLiteral("pes_codigo"))).trimmed(); }
}  // namespace

// Without a configured base the result is an empty address, which BaixaContratos reports as not
// configured.
QUrl EnderecoContratosVenda(const QString &codCliente)
{
    const QString base = Instalacao::valor(QStringLiteral("servicos/appvenda")).toString().trimmed();
    if (base.isEmpty()) return {};
    // The client code is encoded to stay a single step of the path: "a/b" goes out as "a%2Fb" and
    // does not open a further level.
    return QUrl(base + QStringLiteral("/ws/appvenda/") +
                QString::fromLatin1(QUrl::toPercentEncoding(codCliente.trimmed())) +
                QStringLiteral("/getanexo.php"));
}

// The list is accepted whole or not at all: one item that is not an object, or has no code,
// empties the result and sets erro. Problems in a contract's other fields are left for
// linhaPreContrato, which refuses just that contract.
DownloadContratos LeContratos(const QByteArray &resposta)
{
    DownloadContratos d;
    // A blank body means there are no contracts to fetch; it is not an error.
    if (resposta.trimmed().isEmpty()) return d;
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &e);
    if (e.error != QJsonParseError::NoError || !doc.isArray()) {
        d.erro = QStringLiteral("A resposta do servidor de vendas não é uma lista de contratos válida.");
        return d;
    }
    for (const QJsonValue &v : doc.array()) {
        if (!v.isObject()) {
            d.erro = QStringLiteral("A resposta do servidor de vendas contém um contrato inválido.");
            // Contracts read before the bad one are dropped too, so an error never comes with a
            // partial list.
            d.contratos.clear();
            return d;
        }
        // Keys are brought to lower case once here, so "PES_NOME" and "pes_nome" are found by the
        // same lookup later. If an object has both, the one visited later replaces the other.
        QJsonObject minusculas;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) minusculas.insert(it.key().toLower(), it.value());
        // The code is required because the import finds repeated contracts by it and names refused
        // ones with it.
        if (codigoContrato(minusculas).isEmpty()) {
            d.erro = QStringLiteral("A resposta do servidor de vendas contém um contrato sem código.");
            d.contratos.clear();
            return d;
        }
        d.contratos << minusculas;
    }
    return d;
}

// Each failure returns an empty list with a text for the user. The address is checked before the
// request, so nothing is sent to one that is refused.
DownloadContratos BaixaContratos(const QUrl &endereco)
{
    // Members' data: https only, as the client app's service.
    if (!endereco.isValid() || endereco.host().isEmpty())
        return {{}, QStringLiteral("O endereço do serviço de vendas não está configurado.")};
    if (const QString recusa = RecusaEnderecoHttps(endereco.toString(), QStringLiteral("de vendas")); !recusa.isEmpty())
        return {{}, recusa};
    const RespostaHttp r = RequisicaoHttp("GET", endereco, {},
                                          Instalacao::valor(QStringLiteral("servicos/appvendaca")).toString());
    // Only status 200 goes on to be parsed; any other answer, a redirect included, is reported as
    // a failure.
    if (r.status != 200) {
        // Status 0 carries its cause in r.erro; any other status is shown by its number, such as
        // "HTTP 404".
        const QString motivo = r.status == 0 ? r.erro : QStringLiteral("HTTP ") + QString::number(r.status);
        return {{}, QStringLiteral("Não foi possível baixar os contratos do servidor de vendas (") + motivo +
                        QStringLiteral(").")};
    }
    return LeContratos(r.corpo);
}

namespace {
// A contract's row for the insert, or why it cannot be stored as received.
struct LinhaPreContrato {
    // In the order of ColunasPreContrato, then the user for pes_micrologdownload. Complete only
    // while recusa is empty, since a refusal stops the filling midway.
    QVariantList valores;
    // Empty when the row can be stored; otherwise the first problem found.
    QString recusa;
};

// Goes through the column table and adds exactly one value per entry, nulls included, because the
// values are bound by position. It returns at the first value that does not fit, so a contract is
// refused with one cause even if it has several.
LinhaPreContrato linhaPreContrato(const QJsonObject &c, const QHash<QString, int> &larguras, const QDate &hoje)
{
    LinhaPreContrato l;
    for (const ColunaPreContrato &col : ColunasPreContrato) {
        // A key the contract lacks gives an undefined value, which becomes empty text and ends as
        // a null or as no date.
        const QJsonValue v = c.value(QString::fromLatin1(col.chave).toLower());
        switch (col.tipo) {
        case TipoValor::Texto: {
            // Stored as received, with a phone keyboard's quotes and dashes
            // plain: the service's text is data, never part of the statement.
            const QString t = TextoPlano(textoDoJson(v));
            // Zero means no limit: value() returns it for a column missing from the map, and a
            // column without a character length is stored in the map as zero. With a width of 40,
            // a text of 52 is refused and one of exactly 40 passes.
            const int largura = larguras.value(QString::fromLatin1(col.coluna));
            if (largura > 0 && t.size() > largura) {
                // Quotes at most the first 30 characters, with an ellipsis when the text is
                // longer, so a long observation does not flood the message.
                l.recusa = QStringLiteral("texto longo demais%1 (\"%2\": %3 caracteres; cabem %4).")
                               .arg(noCampo(col.chave), t.left(30).trimmed() + (t.size() > 30 ? QStringLiteral("…") : QString()))
                               .arg(t.size())
                               .arg(largura);
                return l;
            }
            // The signature's text blob too keeps the database's character set.
            if (const QString fora = CaractereForaDoBanco(t); !fora.isEmpty()) {
                l.recusa = QStringLiteral("o caractere %1%2 (\"%3\") não existe no conjunto de caracteres do "
                                          "banco de dados.")
                               .arg(DescreveCaractere(fora), noCampo(col.chave),
                                    TextoComCaractereVisivel(t.trimmed(), fora));
                return l;
            }
            // Empty text is stored as null, not as an empty string.
            l.valores << (t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t));
            break;
        }
        case TipoValor::Data: {
            // blank is no date; a date given but unreadable is refused
            const QString t = textoDoJson(v);
            // The text as received is kept in t so that a refusal can show what was sent.
            const DataLida d = interpretaData(t);
            if (d.invalida()) {
                l.recusa = MensagemDataInvalida(rotuloData(col.chave), t);
                return l;
            }
            // A birth date after today or before 1900 is a typing slip of the sale, not a member's.
            if (QLatin1String(col.coluna) == QLatin1String("pes_dtnascimento"))
                if (const QString recusa = RecusaNascimento(d.data, rotuloData(col.chave), hoje); !recusa.isEmpty()) {
                    l.recusa = recusa;
                    return l;
                }
            l.valores << sqlvalor::data(d.data);
            break;
        }
        case TipoValor::Numero: {
            QVariant n;
            if (!numeroDoJson(v, &n)) {
                // The value is quoted as received, so the office can find it in the sales
                // application.
                l.recusa = QStringLiteral("valor inválido%1 (\"%2\").").arg(noCampo(col.chave), textoDoJson(v).trimmed());
                return l;
            }
            l.valores << n;
            break;
        }
        }
    }
    // Comes last to meet the final "?" of the insert; current_timestamp before it is written in
    // the statement and takes no value.
    l.valores << UsuarioLog();
    return l;
}
}  // namespace

// Works in two passes: first every contract is converted and checked, then the accepted rows go
// through ExecutaGravacao. The outcome's text and box depend on how many were refused, inserted or
// already there.
Desfecho ImportaPreContratos(TDm &dm, const QList<QJsonObject> &contratos, const QString &tela, const QDate &hoje)
{
    QStringList colunas;
    for (const ColunaPreContrato &c : ColunasPreContrato) colunas << QString::fromLatin1(c.coluna);
    colunas << QStringLiteral("pes_dtdownload") << QStringLiteral("pes_micrologdownload");
    // The table's 33 entries plus the two columns of the import make 35 names, but each contract
    // binds 34 values, because the download time is the database's own clock.
    const QString sql = QStringLiteral("insert into precontrato (") + colunas.join(QStringLiteral(", ")) +
                        QStringLiteral(") values (") + MarcadoresSql(qsizetype(std::size(ColunasPreContrato))) +
                        QStringLiteral(", current_timestamp, ?)");
    // every contract checked before anything is written, texts against the
    // room their columns have
    QHash<QString, int> larguras;
    try {
        // Firebird keeps unquoted names in upper case and padded with blanks, so the table is
        // asked for as 'PRECONTRATO' and the column names are trimmed and lowered to match those
        // in ColunasPreContrato. The length is counted in characters, not bytes.
        const Linhas l = LeLinhas(dm, QStringLiteral("select trim(lower(rf.rdb$field_name)), f.rdb$character_length "
                                                     "from rdb$relation_fields rf join rdb$fields f "
                                                     "on f.rdb$field_name = rf.rdb$field_source "
                                                     "where rf.rdb$relation_name = 'PRECONTRATO'"));
        for (int i = 0; i < l.tamanho(); ++i) larguras.insert(l.valores[i][0].toString(), l.valores[i][1].toInt());
    } catch (const ErroBanco &e) {
        // Without the widths no text can be checked, so the import ends here with nothing written.
        RegistraFalha(e, e.sql(), tela);
        return Desfecho::erro(QStringLiteral("Erro ao importar cadastros."));
    }
    // A contract that cannot be stored as received is named with its cause
    // and left out; the others go in.
    QList<QVariantList> linhas;
    QStringList recusados;
    // linhas and recusados split the contracts between them: each one ends in exactly one of the
    // two lists, in the order received.
    for (const QJsonObject &c : contratos) {
        LinhaPreContrato l = linhaPreContrato(c, larguras, hoje);
        if (l.recusa.isEmpty())
            linhas << std::move(l.valores);
        else
            recusados << QStringLiteral("Contrato ") + codigoContrato(c) + QStringLiteral(": ") + l.recusa;
    }
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Erro ao importar cadastros.");
    // Declared outside the block because the messages below need the count after the writing is
    // done.
    int novos = 0;
    const Desfecho d = ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // Counting restarts with the block, so if it is run more than once the number is that of
        // the latest run and not a sum.
        novos = 0;
        for (const QVariantList &valores : linhas) {
            // Looked up just before each insert, so a code repeated within the same download is
            // found too: the first goes in, the second is skipped. A contract already in the table
            // is left as it is, not updated.
            QSqlQuery q = dm.executa(QStringLiteral("select 1 from precontrato where pes_codigo = ?"), {valores.first()});
            const bool existe = ProximaLinha(dm, q);
            // The query is finished before the insert, so its cursor does not stay open during the
            // write.
            q.finish();
            if (existe) continue;
            dm.executa(sql, valores);
            ++novos;
        }
        return Desfecho::feito();
    });
    // A failed write returns its own outcome; the refused contracts are not listed then.
    if (!d.ok()) return d;
    // Accepted rows that were not inserted were already in the table: with 10 accepted and 7 new,
    // 3 are reported as imported before.
    const int antes = int(linhas.size()) - novos;
    if (!recusados.isEmpty()) {
        QString texto = recusados.size() == 1 ? QStringLiteral("1 contrato não foi importado")
                                              : QStringLiteral("%1 contratos não foram importados").arg(recusados.size());
        // One refusal per line, each with its contract's code and cause, followed by the totals.
        // With 12 contracts, 2 of them refused and 7 of the rest new, the last line is
        // "Importado(s): 7 novo(s); 3 já importado(s) antes."
        texto += QStringLiteral(" (corrija-os no aplicativo de vendas e baixe de novo):\r") +
                 recusados.join(QStringLiteral("\r"));
        texto += QStringLiteral("\r\rImportado(s): %1 novo(s)").arg(novos);
        if (antes > 0) texto += QStringLiteral("; %1 já importado(s) antes").arg(antes);
        texto += u'.';
        // When every contract was refused the outcome is itself a refusal, shown as an error.
        if (linhas.isEmpty()) return Desfecho::recusado(texto, MsgErro);
        Desfecho r = Desfecho::feito(texto);
        // If at least one contract was accepted, the import counts as done, but the box is an
        // alert so that the refusals are noticed.
        r.caixa = MsgAlerta;
        return r;
    }
    // Nothing was refused from here on; the counts are shown only if some contracts were already
    // there, otherwise the plain success text is enough.
    if (antes > 0)
        return Desfecho::feito(QStringLiteral("Pré-Contratos importados com sucesso.\r") + QString::number(novos) +
                               QStringLiteral(" novo(s); ") + QString::number(antes) +
                               QStringLiteral(" já importado(s) antes."));
    return Desfecho::feito(QStringLiteral("Pré-Contratos importados com sucesso."));
}

}  // namespace velkor
