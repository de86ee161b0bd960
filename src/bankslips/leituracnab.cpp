/*
 * Reads a bank's return file line by line and reports its faults without stopping at the first.
 * PercorreRetorno finds where the records end, wraps each line in a CamposLinha, has
 * SequenciaRegistros check its number and hands the detail lines to the caller's function. That
 * function reads fields by position: Trecho cuts them out, digitos converts the numeric ones, and
 * a bad one goes through Rejeita to the container.
 */
#include "bankslips/leituracnab.h"

namespace velkor {

int AnoDoisDigitos(int aa) { return aa > 69 ? 1900 + aa : 2000 + aa; }

// m_texto stays null here, so texto copies each field; the caller keeps the line's characters
// alive while this object is in use.
CamposLinha::CamposLinha(QStringView linha, int numero, TRLBRemessa &cobranca)
    : m_linha(linha), m_numero(numero), m_cobranca(cobranca)
{
}

// m_linha views m_texto, so m_texto must stay declared before it: members are initialised in the
// order of their declaration.
CamposLinha::CamposLinha(const QString &linha, int numero, TRLBRemessa &cobranca)
    : m_texto(linha), m_linha(m_texto), m_numero(numero), m_cobranca(cobranca)
{
}

QString CamposLinha::texto(QStringView t) const
{
    // Text of its own memory only: raw data (QString::fromRawData) may not
    // outlive the line. An empty field stays an empty, not null, text.
    if (t.isEmpty() || !m_texto.data_ptr().isMutable()) return t.toString();
    // Only the start and the size change, so no character is copied. This holds only while `t`
    // lies inside m_texto, whose memory the reference keeps alive.
    QString::DataPointer d = m_texto.data_ptr();  // one more reference to the line's memory
    d.ptr = const_cast<char16_t *>(t.utf16());
    d.size = t.size();
    return QString(std::move(d));
}

namespace {
// QStringView::trimmed, inline: it runs for most fields of every line.
QStringView apara(QStringView t)
{
    const QChar *inicio = t.begin(), *fim = t.end();
    while (inicio < fim && inicio->isSpace()) ++inicio;
    while (fim > inicio && fim[-1].isSpace()) --fim;
    return QStringView(inicio, fim);
}
}  // namespace

QStringView CamposLinha::Trecho(int posicao, int largura) const
{
    // Both ends are held within the line: on a line of 10 characters, position 9 with width 5
    // gives the last 2, and a position past the end gives an empty view.
    const qsizetype inicio = std::min<qsizetype>(posicao - 1, m_linha.size());
    return m_linha.mid(inicio, std::min<qsizetype>(largura, m_linha.size() - inicio));
}

QString CamposLinha::Texto(int posicao, int largura) const { return texto(Trecho(posicao, largura)); }
QString CamposLinha::Aparado(int posicao, int largura) const { return texto(apara(Trecho(posicao, largura))); }

QString CamposLinha::Repetido(int posicao, int largura, QString &anterior, bool aparado) const
{
    const QStringView t = aparado ? apara(Trecho(posicao, largura)) : Trecho(posicao, largura);
    // Compared as a view first, so a repeated field creates no new text and the caller gets
    // another reference to `anterior`.
    if (t != anterior) anterior = texto(t);
    return anterior;
}

void CamposLinha::Rejeita(const QString &motivo)
{
    m_falhou = true;
    m_cobranca.RejeitaLinha(m_numero, motivo);
}

std::optional<qint64> CamposLinha::digitos(QStringView t) const
{
    t = apara(t);
    // Eighteen digits always fit a qint64, so the sum below cannot overflow.
    if (t.isEmpty() || t.size() > 18) return std::nullopt;
    qint64 n = 0;
    for (const QChar c : t) {
        // A character below '0' wraps round to a huge unsigned value, so the one test against 9
        // refuses both sides of the digits.
        const unsigned d = unsigned(c.unicode()) - u'0';
        if (d > 9) return std::nullopt;
        n = n * 10 + d;
    }
    return n;
}

namespace {
QString posicoes(int posicao, int largura)
{
    // Position 109 with width 2 is told as "109-110", a single position as "109".
    return largura == 1 ? QString::number(posicao) : QStringLiteral("%1-%2").arg(posicao).arg(posicao + largura - 1);
}
}  // namespace

std::optional<int> CamposLinha::Codigo(int posicao, int largura, const QString &nome)
{
    const auto n = digitos(Trecho(posicao, largura));
    // Nine digits fit an int. The limit is on the value, not the width, so a wider field with
    // leading zeros still reads.
    if (!n || *n > 999999999) {
        Rejeita(QStringLiteral("%1 (%2) não numérico").arg(nome, posicoes(posicao, largura)));
        return std::nullopt;
    }
    return int(*n);
}

qint64 CamposLinha::NumeroOuZero(int posicao, int largura, const QString &nome)
{
    const QStringView t = apara(Trecho(posicao, largura));
    // Tested before digitos, which gives nothing for a blank field and would have it reported.
    if (t.isEmpty()) return 0;
    const auto n = digitos(t);
    if (!n) Rejeita(QStringLiteral("%1 (%2) não numérico").arg(nome, posicoes(posicao, largura)));
    // A reported field also gives 0; only Falhou tells it from a real zero.
    return n.value_or(0);
}

Money CamposLinha::Valor(int posicao, int largura, const QString &nome)
{
    // The field has no decimal point: "0000012345" is 12345 cents, or 123.45.
    return Money::fromUnits(NumeroOuZero(posicao, largura, nome));
}

QDate CamposLinha::Data(int posicao, int largura, const QString &nome, std::optional<int> seculo)
{
    const QStringView t = Trecho(posicao, largura);
    bool vazio = true;
    for (QChar c : t) vazio = vazio && (c == u' ' || c == u'0');
    // A null date without a report: an unfilled date is no fault.
    if (vazio) return {};
    QDate d;
    // A field cut short by the end of the line fails here, leaves `d` invalid and is reported
    // below.
    bool soDigitos = t.size() == largura && (largura == 6 || largura == 8);
    for (QChar c : t) soDigitos = soDigitos && c >= u'0' && c <= u'9';
    if (soDigitos) {
        const auto num = [&t](int i, int n) {
            int v = 0;
            for (int k = i; k < i + n; ++k) v = v * 10 + (t[k].unicode() - u'0');
            return v;
        };
        const int aa = num(4, largura - 4);
        // With "150399", `seculo` 20 gives 2099, while AnoDoisDigitos gives 1999.
        const int ano = largura == 8 ? aa : seculo ? *seculo * 100 + aa : AnoDoisDigitos(aa);
        d = QDate(ano, num(2, 2), num(0, 2));
    }
    if (!d.isValid()) Rejeita(QStringLiteral("%1 (%2) inválida").arg(nome, posicoes(posicao, largura)));
    return d;
}

SequenciaRegistros::SequenciaRegistros(int posicao, int largura, QString nome)
    : m_posicao(posicao), m_largura(largura), m_nome(std::move(nome))
{
}

void SequenciaRegistros::Confere(CamposLinha &l)
{
    const auto lido = l.Codigo(m_posicao, m_largura, m_nome);
    if (!lido) {
        // The record still takes its place in the run, or the next good line would be reported
        // too.
        ++m_esperado;
        return;
    }
    if (*lido != m_esperado) {
        // Expecting 5 and reading 7 means 2 records are missing; reading 4 gives -1, a record
        // repeated or out of order.
        const qint64 faltam = *lido - m_esperado;
        const QString causa = faltam == 1   ? QStringLiteral("falta um registro antes desta linha")
                              : faltam > 1 ? QStringLiteral("faltam %1 registros antes desta linha").arg(faltam)
                                           : QStringLiteral("registro repetido ou fora de ordem");
        l.Rejeita(QStringLiteral("%1 (%2) esperado %3, encontrado %4: %5")
                      .arg(m_nome, posicoes(m_posicao, m_largura))
                      .arg(m_esperado, m_largura, 10, QChar(u'0'))
                      .arg(*lido, m_largura, 10, QChar(u'0'))
                      .arg(causa));
    }
    // After reading 7 where 5 was expected, the run expects 8.
    m_esperado = *lido + 1;
}

qsizetype RegistrosDoRetorno(const QStringList &linhas)
{
    const auto vazia = [](const QString &linha) {
        for (QChar c : linha)
            if (!c.isSpace() && c != QChar(0x1a)) return false;
        return true;
    };
    // Stops at 1, so the first line counts even when blank; an empty list gives 0.
    qsizetype n = linhas.size();
    while (n > 1 && vazia(linhas[n - 1])) --n;
    return n;
}

void PercorreRetorno(TRLBRemessa &cobranca, const QStringList &linhas, int largura, QChar detalhe, QChar trailer,
                     const std::function<void(CamposLinha &)> &le)
{
    const qsizetype n = RegistrosDoRetorno(linhas);
    for (qsizetype i = 1; i < n; ++i)
        if (linhas[i].size() != largura)
            cobranca.RejeitaLinha(int(i + 1), QStringLiteral("tamanho %1, esperado %2").arg(linhas[i].size()).arg(largura));
    const bool comTrailer = n >= 2 && linhas[n - 1].startsWith(trailer);
    if (!comTrailer) cobranca.RejeitaLinha(0, QStringLiteral("Arquivo incompleto: falta o registro trailer"));
    // Without its trailer the last line is read too: its faults are told as well.
    const qsizetype fim = comTrailer ? n - 1 : n;
    cobranca.Titulos.Reserva(int(fim - 1));  // a title a detail line at most
    // The last six positions: for a width of 400, 395 to 400.
    SequenciaRegistros sequencia(largura - 5, 6, QStringLiteral("número sequencial do registro"));
    for (qsizetype i = 0; i < n; ++i) {
        CamposLinha campos(linhas[i], int(i + 1), cobranca);
        if (linhas[i].size() == largura) sequencia.Confere(campos);
        else sequencia.Pula();
        if (i > 0 && i < fim && linhas[i].startsWith(detalhe)) {
            const int antes = cobranca.Titulos.Count();
            // A detail line of the wrong width is read as well, so its bad fields are reported
            // along with its size.
            le(campos);
            // A line that added no title gets no entry, so LinhasDosTitulos does not point to
            // lines without one.
            if (cobranca.Titulos.Count() > antes) cobranca.LinhasDosTitulos.append(int(i + 1));
        }
    }
}

}  // namespace velkor
