// CPF, CNPJ and EAN-13 checked against an independent implementation
// (python-stdnum) over generated numbers.
#include "core/base/validacoes.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

using namespace velkor;

namespace {

QString digitos(QRandomGenerator &g, int n)
{
    QString s;
    for (int i = 0; i < n; ++i) s += QChar(u'0' + int(g.bounded(10)));
    return s;
}

// A random tail, or (half of the time) the tail our check accepts, so both
// verdicts are well represented.
QString comSufixo(QRandomGenerator &g, const QString &base, bool (*valida)(const QString &))
{
    // Two digits complete either number: 9 + 2 for a CPF, 12 + 2 for a CNPJ.
    if (g.bounded(2) == 0) return base + digitos(g, 2);
    for (int s = 0; s < 100; ++s) {
        // Padding to two places keeps the length fixed: 7 is tried as "07".
        const QString n = base + QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
        if (valida(n)) return n;
    }
    return base + QStringLiteral("00");
}

// Reads n[0], so n must not be empty.
bool umDigitoRepetido(const QString &n) { return n.count(n[0]) == n.size(); }

}  // namespace

TEST(DocumentosStdnum, CpfCnpjEan13ConferemComImplementacaoIndependente)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    ASSERT_TRUE(QFileInfo::exists(python)) << "python3 do Debian (com python3-stdnum) não encontrado";

    // A fixed seed gives the same numbers on every run, so a mismatch can be reproduced.
    QRandomGenerator g(20261214);
    QStringList linhas;
    QList<QString> esperado;
    for (int i = 0; i < 3000; ++i) {
        const QString cpf = comSufixo(g, digitos(g, 9), ValidaCpf);
        const QString cnpj = comSufixo(g, digitos(g, 12), ValidaCnpj);
        // Skipping before anything is appended keeps linhas and esperado in whole groups of cpf,
        // cnpj and ean, which the i % 3 tests below depend on.
        if (umDigitoRepetido(cpf) || umDigitoRepetido(cnpj)) continue;  // the two rules differ there on purpose
        const QString ean = digitos(g, 12);
        linhas << QStringLiteral("cpf ") + cpf << QStringLiteral("cnpj ") + cnpj << QStringLiteral("ean ") + ean;
        esperado << (ValidaCpf(cpf) ? QStringLiteral("1") : QStringLiteral("0"))
                 << (ValidaCnpj(cnpj) ? QStringLiteral("1") : QStringLiteral("0")) << DigitoEan13(ean);
    }

    // The script prints one line for each line read, in the same order, so answers are matched to
    // questions by index.
    const QString script = QStringLiteral(
        "import sys\n"
        "from stdnum.br import cpf, cnpj\n"
        "from stdnum import ean\n"
        "for l in sys.stdin:\n"
        "    k, n = l.split()\n"
        "    if k == 'cpf': print(1 if cpf.is_valid(n) else 0)\n"
        "    elif k == 'cnpj': print(1 if cnpj.is_valid(n) else 0)\n"
        "    else: print(ean.calc_check_digit(n))\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script});
    ASSERT_TRUE(p.waitForStarted());
    p.write((linhas.join(u'\n') + u'\n').toLatin1());
    // The script's loop ends only at end of input; without this close, the wait below would run to
    // its 60 seconds and fail.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList respostas = QString::fromLatin1(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Must hold before the loop, which indexes respostas by positions of linhas.
    ASSERT_EQ(respostas.size(), linhas.size());

    int validosCpf = 0, validosCnpj = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(esperado[i], respostas[i].trimmed()) << linhas[i].toStdString();
        if (i % 3 == 0 && esperado[i] == QLatin1String("1")) ++validosCpf;
        if (i % 3 == 1 && esperado[i] == QLatin1String("1")) ++validosCnpj;
    }
    // About half of the 3000 rounds seek an accepted tail, so some 1500 valid numbers of each kind
    // are expected. The floor of 1000 stops the test from passing on rejections alone.
    EXPECT_GT(validosCpf, 1000);
    EXPECT_GT(validosCnpj, 1000);
}
