#include "finance/leitorofc.h"

#include <QFile>
#include <QStringList>

namespace velkor {

namespace {

// Largest amount a line or a balance may carry: what the accounts store
// (15 digits, 2 of them decimals).
constexpr int64_t LimiteCentavos = 999'999'999'999'999;

// A bad value as a message quotes it: its start alone when it is long (a
// whole file on one line would otherwise go into the message).
QString citado(const QString &valor)
{
    constexpr qsizetype Maximo = 40;
    if (valor.size() <= Maximo) return QStringLiteral("\"%1\"").arg(valor);
    return QStringLiteral("\"%1…\" (%2 caracteres)").arg(valor.left(Maximo)).arg(valor.size());
}

QStringList linhas(const QString &texto)
{
    // CR LF, LF and a lone CR all end a line.
    QStringList r;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != u'\n' && c != u'\r') continue;
        r << texto.mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < n) r << texto.mid(inicio);
    return r;
}

class Linha {
public:
    Linha(const QString &texto, int numero) : m_texto(texto), m_maiusculo(texto.toUpper()), m_numero(numero) {}

    bool tem(QStringView tag) const { return m_maiusculo.contains(tag); }
    // After the first ">", a closing tag on the same line included.
    QString valor() const
    {
        const QString t = m_texto.trimmed();
        const qsizetype fecha = t.indexOf(u'>');
        return fecha < 0 ? QString() : t.mid(fecha + 1);
    }
    // The value up to a closing tag: numbers and dates have nothing after it.
    QString valorNumerico() const
    {
        QString v = valor();
        const qsizetype tag = v.indexOf(u'<');
        if (tag >= 0) v.truncate(tag);
        return v.trimmed();
    }
    int inteiro() const
    {
        bool ok = false;
        const int i = valorNumerico().toInt(&ok);
        return ok ? i : 0;
    }
    Money dinheiro() const
    {
        // "." and "," are both the decimal point; a thousands group makes
        // two of them, which is no number; a third decimal is never rounded.
        QString v = valorNumerico();
        v.replace(u',', u'.');
        const auto m = v.count(u'.') <= 1 ? Money::fromSql(v) : std::nullopt;
        if (!m || m->units() > LimiteCentavos || m->units() < -LimiteCentavos)
            throw ErroOFC(QStringLiteral("Linha %1 do extrato: o valor %2 não é um número válido.")
                              .arg(m_numero)
                              .arg(citado(valor())));
        return *m;
    }
    QDate data() const
    {
        const QString v = valorNumerico();
        auto parte = [&](int inicio, int tamanho) {
            bool ok = false;
            const int i = v.mid(inicio, tamanho).toInt(&ok);
            return ok ? i : 0;
        };
        const QDate d(parte(0, 4), parte(4, 2), parte(6, 2));
        if (!d.isValid())
            throw ErroOFC(QStringLiteral("Linha %1 do extrato: a data %2 não é uma data válida.")
                              .arg(m_numero)
                              .arg(citado(valor())));
        return d;
    }
    int numero() const { return m_numero; }

private:
    QString m_texto;
    QString m_maiusculo;
    int m_numero;
};

void somaSemEstouro(int64_t &total, int64_t parcela, int linha)
{
    if (__builtin_add_overflow(total, parcela, &total))
        throw ErroOFC(QStringLiteral("Linha %1 do extrato: a soma dos lançamentos excede o limite.").arg(linha));
}

// Whether the line gave the item its amount.
bool leItem(const Linha &l, TOFCItem &item)
{
    if (l.tem(u"<TRNTYPE>")) item.MovType = l.inteiro();
    if (l.tem(u"<DTPOSTED>")) item.MovDate = l.data();
    if (l.tem(u"<FITID>")) item.ID = l.valor();
    if (l.tem(u"<CHKNUM>")) item.Document = l.valor();
    if (l.tem(u"<MEMO>")) item.Desc = l.valor();
    if (!l.tem(u"<TRNAMT>")) return false;
    item.Value = l.dinheiro();
    return true;
}

}  // namespace

QString TextoWindows1252(const QByteArray &bytes)
{
    static constexpr char16_t faixa80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *saida = r.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        saida[i] = (b >= 0x80 && b <= 0x9F) ? QChar(faixa80[b - 0x80]) : QChar(char16_t(b));
    }
    return r;
}

void TYMOFCReader::limpa()
{
    m_itens.clear();
    BankID = 0;
    AccountID.clear();
    AccountType.clear();
    FinalBalance = InitialBalance = Money{};
}

bool TYMOFCReader::Process()
{
    limpa();
    QFile f(OFCFile);
    if (OFCFile.isEmpty() || !f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) throw ErroOFC(OFCArquivoIlegivel.arg(OFCFile));
    return ProcessaDados(f.readAll());
}

bool TYMOFCReader::ProcessaDados(const QByteArray &dados)
{
    limpa();
    const QStringList texto = linhas(TextoWindows1252(dados));
    std::vector<TOFCItem> itens;
    int64_t soma = 0;
    Money final;
    int banco = 0;
    QString conta, tipoConta;
    bool achou = false;
    int linhaSaldo = 0;  // the line of <LEDGER>, once read
    const int n = int(texto.size());
    for (int i = 0; i < n; ++i) {
        const Linha l(texto.at(i), i + 1);
        if (l.tem(u"<OFC>")) achou = true;
        if (!achou) continue;
        if (l.tem(u"<CLTID>")) banco = l.inteiro();
        if (l.tem(u"<ACCTID>")) conta = l.valor();
        if (l.tem(u"<ACCTTYPE>")) tipoConta = l.valor();
        if (l.tem(u"<LEDGER>")) {
            // Two balances: which one closes the statement is anybody's guess.
            if (linhaSaldo > 0)
                throw ErroOFC(QStringLiteral("Linha %1 do extrato: um segundo saldo (<LEDGER>); o extrato já deu o "
                                             "saldo na linha %2.")
                                  .arg(i + 1)
                                  .arg(linhaSaldo));
            final = l.dinheiro();
            linhaSaldo = i + 1;
        }
        if (!l.tem(u"<STMTTRN>")) continue;
        // The block's own line carries no line values; its end line does.
        TOFCItem item;
        const int inicioBloco = i + 1;
        bool fechado = l.tem(u"</STMTTRN>");
        bool comValor = false;
        while (!fechado) {
            if (++i >= n)
                throw ErroOFC(QStringLiteral("Linha %1 do extrato: o lançamento aberto com <STMTTRN> não foi "
                                             "fechado com </STMTTRN> antes do fim do arquivo.")
                                  .arg(inicioBloco));
            const Linha item_l(texto.at(i), i + 1);
            comValor = leItem(item_l, item) || comValor;
            fechado = item_l.tem(u"</STMTTRN>");
        }
        // A line without its amount is no line of 0,00.
        if (!comValor)
            throw ErroOFC(QStringLiteral("Linha %1 do extrato: o lançamento aberto com <STMTTRN> não traz o valor "
                                         "(<TRNAMT>).")
                              .arg(inicioBloco));
        // The line's amount as kept: a block with two amounts counts its last.
        somaSemEstouro(soma, -item.Value.units(), i + 1);
        itens.push_back(std::move(item));
    }
    int64_t inicial = final.units();
    somaSemEstouro(inicial, soma, n);
    // Kept only once the whole file was read: a bad file leaves nothing.
    m_itens = std::move(itens);
    BankID = banco;
    AccountID = conta;
    AccountType = tipoConta;
    FinalBalance = final;
    InitialBalance = Money::fromUnits(inicial);
    return achou;
}

const TOFCItem &TYMOFCReader::Get(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw ErroOFC(QStringLiteral("Lançamento %1 fora do extrato (%2 lançamentos).").arg(indice).arg(Count()));
    return m_itens[size_t(indice)];
}

}  // namespace velkor
