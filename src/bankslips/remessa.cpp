#include "bankslips/remessa.h"

#include "bankslips/calculos.h"
#include "bankslips/erroboleto.h"
#include "bankslips/leituracnab.h"
#include "bankslips/modulobanco.h"
#include "core/base/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace velkor {

namespace {
// The lines of the first `tamanho` bytes of a Latin-1 text without their CR
// LF or LF. The text is
// converted once into one block and every line is a QString sharing it: a
// return of 100,000 lines costs one allocation, not one a line, and a line a
// module keeps holds the block alive.
QStringList linhasDoTexto(const QByteArray &dados, qsizetype tamanho)
{
    QString texto(tamanho, Qt::Uninitialized);
    QString::DataPointer &bloco = texto.data_ptr();
    QStringDecoder latin1(QStringDecoder::Latin1, QStringDecoder::Flag::Stateless);
    latin1.appendToBuffer(reinterpret_cast<QChar *>(bloco.data()), QByteArrayView(dados).first(tamanho));
    QStringList lista;
    lista.reserve(tamanho / 240 + 1);  // the narrowest layout's count, at most
    for (qsizetype inicio = 0; inicio < tamanho;) {
        qsizetype fim = dados.indexOf('\n', inicio);
        if (fim < 0 || fim > tamanho) fim = tamanho;
        qsizetype n = fim - inicio;
        if (n > 0 && dados[fim - 1] == '\r') --n;
        QString::DataPointer linha = bloco;  // one more reference to the block
        linha.ptr += inicio;
        linha.size = n;
        lista.append(QString(std::move(linha)));
        inicio = fim + 1;
    }
    return lista;
}

const QString kSemModulo = QStringLiteral("Processamento de arquivos remessa / retorno para o banco %1 não está disponível");

// Every line exactly of the layout's width, in characters a Latin-1 byte can hold.
void confereLinhas(const QStringList &linhas, TLayoutArquivo layout, const QString &banco)
{
    const int largura = TRLBRemessa::LarguraLayout(layout);
    if (largura == 0)
        throw ErroBoleto(QStringLiteral("O banco %1 não gerou a remessa em CNAB240 nem em CNAB400: o arquivo não foi "
                                        "gravado.")
                             .arg(banco));
    if (linhas.isEmpty())
        throw ErroBoleto(QStringLiteral("O banco %1 não gerou nenhuma linha de remessa: o arquivo não foi gravado.").arg(banco));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        if (l.size() != largura)
            throw ErroBoleto(QStringLiteral("A linha %1 da remessa tem %2 posições, mas o layout CNAB%3 pede %3: o "
                                            "arquivo não foi gravado.")
                                 .arg(i + 1)
                                 .arg(l.size())
                                 .arg(largura));
        for (QChar c : l)
            if (c.unicode() > 0xff || c.unicode() < 0x20 || c.unicode() == 0x7f)
                throw ErroBoleto(QStringLiteral("A linha %1 da remessa tem o caractere \"%2\", que o arquivo não "
                                                "comporta: o arquivo não foi gravado.")
                                     .arg(i + 1)
                                     .arg(c));
    }
}

// The message of a file that could not be written.
[[noreturn]] void recusaGravacao(const QString &nome, const ArquivoTexto::Erro &e)
{
    switch (e.tipo()) {
    case ArquivoTexto::Erro::Tipo::PastaInexistente:
        throw ErroBoleto(QStringLiteral("A pasta %1 não existe: o arquivo remessa não foi gravado.")
                             .arg(QDir::toNativeSeparators(QFileInfo(nome).absolutePath())));
    case ArquivoTexto::Erro::Tipo::NomeOcupado:
        throw ErroBoleto(QStringLiteral("Já existe um arquivo %1: a remessa não foi gravada.").arg(nome));
    case ArquivoTexto::Erro::Tipo::Gravacao:
    case ArquivoTexto::Erro::Tipo::Largura: break;
    }
    throw ErroBoleto(QStringLiteral("Não foi possível gravar o arquivo remessa %1: %2").arg(nome, e.detalhe()));
}

// Written whole and durable beside its final name, which it does not take yet.
std::unique_ptr<ArquivoTexto> gravaPendente(const QString &nome, const QStringList &linhas, const QString &marca)
{
    try {
        auto arquivo = std::make_unique<ArquivoTexto>(nome, ArquivoTexto::Existente::Recusa, marca);
        for (const QString &l : linhas) arquivo->escreve(l);
        arquivo->tornaDuravel();
        return arquivo;
    } catch (const ArquivoTexto::Erro &e) {
        recusaGravacao(nome, e);
    }
}
}  // namespace

QString TextoLinhaRejeitada(const LinhaRejeitada &l)
{
    return l.linha > 0 ? QStringLiteral("Linha %1: %2").arg(l.linha).arg(l.motivo) : l.motivo;
}

int TRLBRemessa::LarguraLayout(TLayoutArquivo layout)
{
    switch (layout) {
    case TLayoutArquivo::laCNAB240: return 240;
    case TLayoutArquivo::laCNAB400: return 400;
    case TLayoutArquivo::laOutro: break;
    }
    return 0;
}

bool TRLBRemessa::GerarRemessa()
{
    const std::unique_ptr<ArquivoTexto> arquivo = GerarRemessaPendente({});
    if (!arquivo) return false;
    ConcluiRemessa(*arquivo);
    return true;
}

void TRLBRemessa::ConcluiRemessa(ArquivoTexto &arquivo) const
{
    try {
        arquivo.conclui();
    } catch (const ArquivoTexto::Erro &e) {
        recusaGravacao(NomeArquivo, e);
    }
}

std::unique_ptr<ArquivoTexto> TRLBRemessa::GerarRemessaPendente(const QString &marca)
{
    if (Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    if (TipoMovimento != TTipoMovimento::tmRemessa && TipoMovimento != TTipoMovimento::tmRemessaTeste)
        TipoMovimento = TTipoMovimento::tmRemessa;
    const QString banco = FormatarCampo(Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    const auto modulo = CriaModuloBancoExato(banco, kSemModulo);
    if (NomeArquivo.trimmed().isEmpty()) throw ErroBoleto(QStringLiteral("Informe o nome do arquivo remessa."));
    if (QFileInfo::exists(NomeArquivo))
        throw ErroBoleto(QStringLiteral("Já existe um arquivo %1: a remessa não foi gravada.").arg(NomeArquivo));
    QStringList linhas;
    static const QString ausente = QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível");
    const bool gerou = ChamaOperacao([&] { return modulo->GerarRemessa(*this, linhas); }, ausente, banco);
    if (!gerou) return nullptr;
    confereLinhas(linhas, LayoutArquivo, banco);
    return gravaPendente(NomeArquivo, linhas, marca);
}

bool TRLBRemessa::LerRetorno()
{
    Titulos.Clear();
    LinhasRejeitadas.clear();
    QFile arquivo(NomeArquivo);
    if (NomeArquivo.isEmpty() || !arquivo.exists())
        throw ErroBoleto(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroBoleto(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(NomeArquivo, arquivo.errorString()));
    // Read where the system keeps the file, rather than copied into fresh
    // memory; the map ends with `arquivo`.
    const qint64 tamanho = arquivo.size();
    if (const uchar *mapa = tamanho > 0 ? arquivo.map(0, tamanho) : nullptr)
        return LerRetornoDados(QByteArray::fromRawData(reinterpret_cast<const char *>(mapa), qsizetype(tamanho)));
    return LerRetornoDados(arquivo.readAll());
}

bool TRLBRemessa::LerRetornoDados(const QByteArray &dados)
{
    Titulos.Clear();
    LinhasDosTitulos.clear();
    LinhasRejeitadas.clear();
    // An end-of-file mark right after the trailer's last position is no part of it.
    qsizetype tamanho = dados.size();
    while (tamanho > 0 && dados[tamanho - 1] == '\x1a') --tamanho;
    QStringList linhas = linhasDoTexto(dados, tamanho);
    linhas.resize(RegistrosDoRetorno(linhas));
    if (linhas.size() == 1 && linhas.front().trimmed().isEmpty()) linhas.clear();
    Cabecalho = linhas.isEmpty() ? QString() : linhas.front();
    CabecalhoLote = Cabecalho.size() == 240 && linhas.size() > 1 ? linhas[1] : QString();
    Linhas = linhas;
    if (linhas.size() < 3) return false;

    const QString &cabecalho = linhas.front();
    QString banco;
    if (cabecalho.size() == 240) {
        LayoutArquivo = TLayoutArquivo::laCNAB240;
        if (cabecalho[142] != u'2')
            throw ErroBoleto(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        banco = cabecalho.left(3);
    } else if (cabecalho.size() == 400) {
        LayoutArquivo = TLayoutArquivo::laCNAB400;
        if (!cabecalho.startsWith(QStringLiteral("02RETORNO01COBRANCA")))
            throw ErroBoleto(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        banco = cabecalho.mid(76, 3);
    } else {
        LayoutArquivo = TLayoutArquivo::laOutro;
        throw ErroBoleto(NomeArquivo +
                         QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    TipoMovimento = TTipoMovimento::tmRetorno;
    const auto modulo = CriaModuloBancoExato(banco, kSemModulo);
    // A NUL byte is no character of a bank file: a field holding one (a
    // payer's name) would be stored cut short or with a byte the database
    // keeps and no screen shows.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (const qsizetype nulo = linhas[i].indexOf(QChar(0)); nulo >= 0)
            RejeitaLinha(int(i + 1), QStringLiteral("byte nulo (NUL) na posição %1").arg(nulo + 1));
    if (!LinhasRejeitadas.isEmpty()) return false;
    try {
        static const QString ausente =
            QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível");
        ChamaOperacao([&] { return modulo->LerRetorno(*this, linhas); }, ausente, banco);
    } catch (...) {
        Titulos.Clear();
        LinhasDosTitulos.clear();
        throw;
    }
    if (!LinhasRejeitadas.isEmpty()) {
        Titulos.Clear();
        LinhasDosTitulos.clear();
        // In the file's order, what concerns the whole file first.
        std::stable_sort(LinhasRejeitadas.begin(), LinhasRejeitadas.end(),
                         [](const LinhaRejeitada &a, const LinhaRejeitada &b) { return a.linha < b.linha; });
        return false;
    }
    return true;
}

}  // namespace velkor
