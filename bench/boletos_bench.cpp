// Barcode and digitable line of 100,000 slips through the title's CodigoBarra
// (the module looked up by name for every slip, its free field, the factor,
// the check digits), against joining the same 44 digits from parts computed
// beforehand. Prints the time per slip of both and their ratio.
// Goal: under 2 µs per slip.

#include "bankslips/calculos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/modulobanco.h"
#include "bankslips/titulo.h"

#include "relator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <vector>

using namespace velkor;

namespace {
constexpr int kTitulos = 100000;

// A module whose free field is portfolio, slip number, agency and account,
// the way the banks lay theirs out.
class ModuloBench : public TRLBancoModulo {
public:
    int GetImagem() const override { return 0; }
    QString GetCampoLivreCodigoBarra(const TRLBTitulo &t) const override
    {
        const TRLContaBancaria &c = t.Cedente.ContaBancaria;
        return FormatarCampo(t.Carteira, 3, false, u'0') + FormatarCampo(t.NossoNumero, 8, false, u'0') +
               FormatarCampo(c.CodigoAgencia, 4, false, u'0') + FormatarCampo(c.NumeroConta, 6, false, u'0') +
               FormatarCampo(c.DigitoConta, 1, false, u'0') + QStringLiteral("000");
    }
};

std::vector<TRLBTitulo> &titulos()
{
    static std::vector<TRLBTitulo> t = [] {
        std::vector<TRLBTitulo> v(kTitulos);
        for (int i = 0; i < kTitulos; ++i) {
            TRLBTitulo &t = v[size_t(i)];
            t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
            t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
            t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
            t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
            t.Carteira = QStringLiteral("109");
            t.NossoNumero = QString::number(1000000 + i);
            t.DataVencimento = QDate(2026, 1, 10).addDays(i % 365);
            t.ValorDocumento = Money::fromUnits(8990 + i % 5000);
        }
        return v;
    }();
    return t;
}

// The parts of every code, computed once: what a bare join starts from.
struct Partes {
    QString banco, dv, fator, valor, livre;
};
std::vector<Partes> &partes()
{
    static std::vector<Partes> p = [] {
        std::vector<Partes> v;
        v.reserve(kTitulos);
        for (const TRLBTitulo &t : titulos()) {
            const QString c = t.CodigoBarra().Codigo;
            v.push_back({c.left(3), c.mid(4, 1), c.mid(5, 4), c.mid(9, 10), c.mid(19)});
        }
        return v;
    }();
    return p;
}

void BM_CodigoBarraELinha(benchmark::State &state)
{
    const auto &ts = titulos();
    for (auto _ : state) {
        for (const TRLBTitulo &t : ts) {
            const TRLCobCodBar c = t.CodigoBarra();
            QString linha = c.LinhaDigitavel();
            benchmark::DoNotOptimize(linha);
        }
    }
    state.counters["us/boleto"] = benchmark::Counter(double(kTitulos) * state.iterations(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
}

void BM_JuncaoDePartesProntas(benchmark::State &state)
{
    const auto &ps = partes();
    for (auto _ : state) {
        for (const Partes &p : ps) {
            QString codigo;
            codigo.reserve(44);
            codigo += p.banco;
            codigo += u'9';
            codigo += p.dv;
            codigo += p.fator;
            codigo += p.valor;
            codigo += p.livre;
            benchmark::DoNotOptimize(codigo);
        }
    }
}

BENCHMARK(BM_CodigoBarraELinha)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_JuncaoDePartesProntas)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegistraModuloBanco(QStringLiteral("TRLBanco341"), [] { return std::make_unique<ModuloBench>(); });
    partes();
    benchmark::Initialize(&argc, argv);
    velkor::bench::Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    const double codigo = relator.tempo("BM_CodigoBarraELinha"), juncao = relator.tempo("BM_JuncaoDePartesProntas");
    if (codigo > 0 && juncao > 0) {
        // Times are per iteration of 100,000 slips, in milliseconds.
        const double porBoleto = codigo * 1000.0 / kTitulos, base = juncao * 1000.0 / kTitulos;
        std::printf("Codigo de barras e linha: %.3f us por boleto (meta: abaixo de 2 us)\n", porBoleto);
        std::printf("Juncao de partes prontas: %.3f us por boleto\n", base);
        std::printf("Razao codigo / juncao: %.1f\n", porBoleto / base);
    }
    benchmark::Shutdown();
    return 0;
}
