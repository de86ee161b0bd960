#include "bankslips/titulo.h"

#include "bankslips/calculos.h"
#include "bankslips/codigobarra.h"
#include "bankslips/erroboleto.h"
#include "bankslips/modulobanco.h"

#include <stdexcept>

namespace velkor {

namespace {
// An operation of a module; a module that lacks it fails with `ausente`.
template <class F>
auto chama(F &&operacao, const QString &ausente, const QString &codigo)
{
    try {
        return operacao();
    } catch (const OperacaoAusente &) {
        throw ErroBoleto(ausente.arg(codigo));
    }
}

QString codigoDoBanco(const TRLBTitulo &t) { return FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0'); }

const QString kBoletosIndisponiveis = QStringLiteral("Os boletos para o banco %1 não estão disponíveis");
}  // namespace

void TRLBanco::setCodigo(const QString &codigo)
{
    const QString c = FormatarCampo(codigo, 3, false, u'0');
    m_codigo = c == QStringLiteral("000") ? QString() : c;
}

QString TRLBanco::Digito() const
{
    if (m_codigo.isEmpty()) return {};
    if (m_codigo == QStringLiteral("748")) return QStringLiteral("X");
    return Modulo11(m_codigo, 9, false);
}

QString TRLBanco::Nome() const
{
    const auto modulo = CriaModuloBanco(m_codigo, QStringLiteral("O banco %1 não está disponível"));
    const QString codigo = FormatarCampo(m_codigo, 3, false, u'0');
    const QString nome = chama([&] { return modulo->GetNomeBanco(); },
                               QStringLiteral("O nome do banco %1 não está disponível"), codigo);
    m_imagem = modulo->GetImagem();
    return nome;
}

TRLBTitulo::~TRLBTitulo() = default;

void TRLBTitulo::Assign(const TRLBTitulo &outro)
{
    if (&outro == this) return;
    const TBoletoLayout layout = BoletoLayout;
    *this = outro;
    BoletoLayout = layout;
}

QString TRLBTitulo::DigitoNossoNumero() const
{
    const QString codigo = codigoDoBanco(*this);
    const auto modulo = CriaModuloBancoExato(codigo, kBoletosIndisponiveis);
    return chama([&] { return modulo->CalcularDigitoNossoNumero(*this); },
                 QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível"), codigo);
}

TRLCobCodBar TRLBTitulo::CodigoBarra() const
{
    static const QString semValor = QStringLiteral("0000000000");
    const QString banco = codigoDoBanco(*this);
    QString fator;
    QString valor;
    if (banco == QStringLiteral("104") && Carteira == QStringLiteral("90")) {
        fator = QStringLiteral("0000");
        valor = semValor;
    } else {
        fator = FormatarCampo(CalcularFatorVencimento(DataVencimento), 4, false, u'0');
        const qint64 centavos = ValorDocumento.units();
        if (centavos < 0 || centavos > 9999999999LL)
            throw ErroBoleto(QStringLiteral("O valor %1 do título de nosso número %2 (banco %3) não cabe no código de "
                                            "barras: o limite é 99.999.999,99.")
                                 .arg(ValorDocumento.toBr(), NossoNumero.trimmed(), banco));
        valor = QString::number(centavos);
        valor.prepend(QString(10 - valor.size(), u'0'));
    }
    const auto modulo = CriaModuloBancoExato(banco, kBoletosIndisponiveis);
    const QString livre = chama([&] { return modulo->GetCampoLivreCodigoBarra(*this); },
                                QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível"),
                                banco);
    bool soDigitos = livre.size() == 25;
    for (QChar c : livre) soDigitos = soDigitos && c >= u'0' && c <= u'9';
    if (!soDigitos)
        throw ErroBoleto(QStringLiteral("O campo livre do código de barras do título de nosso número %1 (banco %2) "
                                        "é \"%3\": são precisos 25 dígitos.")
                             .arg(NossoNumero.trimmed(), banco, livre));
    QString codigo;
    codigo.reserve(44);
    codigo += banco;
    codigo += u'9';
    codigo += fator;
    codigo += valor;
    codigo += livre;
    QString dv = Modulo11(codigo, 9, false);
    if (dv == QStringLiteral("0")) dv = QStringLiteral("1");
    codigo.insert(4, dv);
    TRLCobCodBar r;
    r.Codigo = codigo;
    return r;
}

int TRLTituloList::Add(const TRLBTitulo &titulo)
{
    auto novo = std::make_unique<TRLBTitulo>();
    novo->Assign(titulo);
    m_titulos.push_back(std::move(novo));
    return int(m_titulos.size()) - 1;
}

void TRLTituloList::Insert(int indice, std::unique_ptr<TRLBTitulo> titulo)
{
    if (indice < 0 || indice > Count()) throw std::out_of_range("TRLTituloList::Insert");
    m_titulos.insert(m_titulos.begin() + indice, std::move(titulo));
}

void TRLTituloList::Define(int indice, std::unique_ptr<TRLBTitulo> titulo) { m_titulos.at(size_t(indice)) = std::move(titulo); }

int TRLTituloList::IndexOf(const TRLBTitulo *titulo) const
{
    for (size_t i = 0; i < m_titulos.size(); ++i)
        if (m_titulos[i].get() == titulo) return int(i);
    return -1;
}

int TRLTituloList::Remove(const TRLBTitulo *titulo)
{
    const int i = IndexOf(titulo);
    if (i >= 0) m_titulos.erase(m_titulos.begin() + i);
    return i;
}

}  // namespace velkor
