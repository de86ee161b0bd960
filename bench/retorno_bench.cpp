// A return file of bank 341 read through the container's LerRetorno (file,
// lines, header, every field of every detail, a title per detail) against
// the bare read of the same file: its bytes, their text split into lines.
// An office reads its return once a day, so every read timed is the first of
// a fresh process, paying for its memory as a real one does: the program runs
// itself once per read (`--le retorno|linhas FILE LINES`), the two sides in
// turn, and prints the medians of the read alone and the median of the
// ratios LerRetorno / bare read, pair by pair.
// Goal: LerRetorno at most 3 times the bare read of the same file.
// Files of 5,000 lines (a day's return) and of 100,000; VELKOR_BENCH_LINHAS
// sets one other count, VELKOR_BENCH_VEZES the pairs timed (7).
// `--arquivo FILE LINES` only writes a file, for timing or profiling one
// read of it by hand (`--le retorno FILE LINES` under valgrind, say).

#include "bankslips/bancos.h"
#include "bankslips/remessa.h"

#include "retorno341.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace velkor;
using bench::campo;

namespace {
// Header, paid details, trailer, each line at its fields' positions.
QByteArray retorno(int linhas)
{
    QByteArray a;
    a.reserve(qsizetype(linhas) * 402);
    a += bench::CabecalhoRetorno341();
    for (int i = 2; i < linhas; ++i) {
        QByteArray d(400, ' ');
        d = campo(d, 1, "10212345678000195005700123457");
        d = campo(d, 38, "PARC " + QByteArray::number(i));
        d = campo(d, 63, QByteArray::number(10000000 + i));
        d = campo(d, 108, "I06101226");
        d = campo(d, 147, "0512260000000010000");
        d = campo(d, 174, "010000000000250");
        d = campo(d, 215, "000000000000000000000000000000000000000000000000000000010000000000000035000000000000000");
        d = campo(d, 296, "111226");
        d = campo(d, 325, "MARIA DA SILVA");
        d = campo(d, 395, QByteArray::number(i).rightJustified(6, '0'));
        a += d + "\r\n";
    }
    a += bench::RodapeRetorno341(linhas);
    return a;
}

// The whole read, the titles freed with the container.
bool leRetorno(const QString &arquivo, int linhas)
{
    TRLBRemessa r;
    r.NomeArquivo = arquivo;
    return r.LerRetorno() && r.Titulos.Count() == linhas - 2;
}

bool bytesELinhas(const QString &arquivo, int linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QStringList lista = QString::fromLatin1(f.readAll()).split(u'\n');
    for (QString &l : lista)
        if (l.endsWith(u'\r')) l.chop(1);
    return lista.size() >= linhas;
}

// One read in this process: prints its milliseconds, or fails.
int leUmaVez(const QString &lado, const QString &arquivo, int linhas)
{
    RegistraBancos();
    QElapsedTimer relogio;
    relogio.start();
    const bool ok = lado == QLatin1String("retorno") ? leRetorno(arquivo, linhas) : bytesELinhas(arquivo, linhas);
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    if (!ok) return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

struct Vez {
    double leitura = 0;   // the read alone, in ms
    double processo = 0;  // the whole process, in ms
};

// A fresh process of this program reading the file once.
std::optional<Vez> processoNovo(const QString &lado, const QString &arquivo, int linhas)
{
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--le"), lado, arquivo, QString::number(linhas)});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    Vez v;
    v.processo = double(relogio.nsecsElapsed()) / 1e6;
    bool ok = false;
    v.leitura = p.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

bool escreve(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

bool compara(const QTemporaryDir &pasta, int linhas, int vezes)
{
    const QString arquivo = pasta.filePath(QStringLiteral("RETORNO%1.RET").arg(linhas));
    const QByteArray dados = retorno(linhas);
    if (!escreve(arquivo, dados)) return false;
    std::vector<double> leitura, base, razao, processoLeitura, processoBase;
    for (int i = -1; i < vezes; ++i) {  // the first pair only warms the system's cache of the file
        const auto a = processoNovo(QStringLiteral("retorno"), arquivo, linhas);
        const auto b = processoNovo(QStringLiteral("linhas"), arquivo, linhas);
        if (!a || !b) return false;
        if (i < 0) continue;
        leitura.push_back(a->leitura);
        base.push_back(b->leitura);
        razao.push_back(a->leitura / b->leitura);
        processoLeitura.push_back(a->processo);
        processoBase.push_back(b->processo);
    }
    const double l = mediana(leitura);
    std::printf("%d linhas (%.1f MB), primeira leitura de um processo novo, medianas de %d:\n", linhas,
                double(dados.size()) / (1 << 20), vezes);
    std::printf("  LerRetorno: %.1f ms, %.0f linhas por segundo\n", l, linhas * 1000.0 / l);
    std::printf("  Bytes e linhas: %.1f ms\n", mediana(base));
    std::printf("  Razao LerRetorno / bytes e linhas: %.2f (meta: no maximo 3)\n", mediana(razao));
    std::printf("  Processo inteiro: %.0f ms / %.0f ms\n", mediana(processoLeitura), mediana(processoBase));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--le")) return leUmaVez(args[2], args[3], args[4].toInt());
    if (args.size() == 4 && args[1] == QLatin1String("--arquivo")) return escreve(args[2], retorno(args[3].toInt())) ? 0 : 1;

    const int vezes = qEnvironmentVariableIntValue("VELKOR_BENCH_VEZES") > 0
                          ? qEnvironmentVariableIntValue("VELKOR_BENCH_VEZES") : 7;
    std::vector<int> tamanhos{5000, 100000};
    if (qEnvironmentVariableIntValue("VELKOR_BENCH_LINHAS") >= 3)
        tamanhos = {qEnvironmentVariableIntValue("VELKOR_BENCH_LINHAS")};
    QTemporaryDir pasta;
    for (int linhas : tamanhos)
        if (!compara(pasta, linhas, vezes)) {
            std::fprintf(stderr, "a leitura de %d linhas falhou\n", linhas);
            return 1;
        }
    return 0;
}
